#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

#include "backoffice/documents/sale/imports/pesquisa_devolucao.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The search of the return picker of a customer's return ("Pesquisa do documento fiscal de origem da
// venda"): the sale's fiscal coupon or invoice by its number, its items with the quantities still
// returnable, the item filter and the checks of the quantities typed. Every typed value is bound.
namespace tavil::backoffice::purchase_returns {

using platform::Currency;

// A coupon ("Cupom Fiscal") or sale invoice ("Nota Fiscal") found.
struct TDocumentoVenda
{
    bool cupom = false;
    int ID_CUPOM = 0, ID_NFVENDA = 0;
    int numero = 0; // the coupon's COO or the invoice's NF_NUMERO
    QString NF_SERIE, NF_MODELO, CAIXA;
    QDate data;
    QTime hora;
    Currency VLR_DESC, VLR_TOTAL;
    int ID_CLIENTE = 0, ID_VENDEDOR = 0, ID_FMAPGTO = 0, N_PARCELAS = 0;
    QString NOME, CPF_CNPJ;
    // A coupon's fiscal printer and surcharge.
    int ID_IFS = 0;
    Currency VLR_ACRES;
};

// A serial chosen to come back (the sale's serial record and its product).
struct TSerialDevolvido
{
    int ID_SERIAL = 0, ID_IDENTIFICADOR = 0;
};

// Whether the text is made of digits only (and not empty).
bool SoDigitos(const QString &texto);

// The documents with that number, newest first: coupons not cancelled whose COO contains it; invoices issued
// or printed ("E"/"I"), of a model other than "GR", numbered exactly so. A number that is not made of digits
// finds nothing (the caller first refuses one that is not a number: "Número inválido.").
std::vector<TDocumentoVenda> PesquisaDocumentoOrigem(platform::db::Connection &conexao, const QString &numero,
                                                     bool cupom);
// The information shown when nothing is found: "Cupom não encontrado." / "Nota fiscal não encontrada.".
QString MensagemNaoEncontrado(bool cupom);

// An item of the chosen document. QTD_DISPONIVEL is the quantity to return (editable); QTD_ORIGINAL the
// quantity still returnable as loaded.
struct TItemDevolucao
{
    int ID_ITEM = 0; // ID_ITEMCUP or ID_NFVITEM
    int NUM_ITEM = 0;
    int ID_IDENTIFICADOR = 0, ID_ESTOQUE = 0;
    QString REFERENCIA, COD_BARRA, DESC_GRADE;
    Currency QTD_ITEM, QTD_DEVOLVIDA, QTD_RETORNADA, QTD_DISPONIVEL, QTD_ORIGINAL;
    bool grade_serie = false;
};

// The items of the document not cancelled, with what earlier returns took (TB_NFC_ITEM_DEVOLUCAO, kind "C"
// for coupon items, "V" for invoice items). `retorno`: the remittance's return ("Retorno"): everything sent
// is returnable less what was sold out of it (the non-cancelled invoices of presence indicator 5 linked to
// it), taken from the product's items in order; what was already returned shows as QTD_RETORNADA.
std::vector<TItemDevolucao> ItensDocumentoOrigem(platform::db::Connection &conexao,
                                                 const TDocumentoVenda &doc, bool retorno);

// The items the filter box keeps: blank all; digits, fewer than 7, the identifier, reference or product
// code; 7 or more digits, the bar code or reference; any other text, the description containing it (any
// case) or the reference equal to it.
std::vector<int> FiltraItens(const std::vector<TItemDevolucao> &itens, const QString &texto);

// The OK press over the items: empty when the quantities may be taken, else the message
// ("Selecione um item", "A quantidade a devolver não pode ser maior que a quantidade disponível.",
// "Este campo não pode aceitar valor negativo.\r: Qtd. Devolver"). `total` answers whether every item goes
// back whole.
QString ConfereQuantidades(const std::vector<TItemDevolucao> &itens, bool *total = nullptr);

// The serials of a sale line that are sold (the newest record of each serial and product is "V"), by
// number: the ones a return may bring back.
std::vector<sale_imports::TSerialDevolucao>
SeriaisVendidosItem(platform::db::Connection &conexao, int idNFVenda, int idNFVItem, int idIdentificador);

// "Devolução total": every quantity to return becomes the returnable one; "Zerar todos": 0.
void DevolveTudo(std::vector<TItemDevolucao> &itens);
void ZeraQuantidades(std::vector<TItemDevolucao> &itens);

// The number of the sale invoice a partial return starts from; nothing for an unknown invoice or one without
// a number.
std::optional<int> NumeroNotaVenda(platform::db::Connection &conexao, int idNFVenda);

} // namespace tavil::backoffice::purchase_returns
