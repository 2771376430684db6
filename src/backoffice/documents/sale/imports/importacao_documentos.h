#pragma once

#include "backoffice/documents/sale/model/vinculos_nfvenda.h"
#include "platform/core/currency.h"

#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}
namespace tavil::backoffice::items {
class TDMComposicao;
}

namespace tavil::backoffice::sale_imports {

// Origins of the import picker.
enum TOrigemImportacao {
    oiCupom = 0,
    oiNFCeSAT = 1,
    oiDAV = 2,
    oiPreVenda = 3,
    oiDAVOS = 4,
    oiNFe = 6,
    oiKit = 7,
    oiLocacao = 8,
    oiReceita = 11,
};

// A marked row of the picker's list.
struct TDocumentoMarcado
{
    int ID = 0; // ID_CUPOM, ID_PEDIDO, ...
    int ID_CLIENTE = 0;
    int ID_VENDEDOR = 0;
    QString CLIENTE; // pre-sales: the customer's name
};

// What the window does around the lines: its customer look-up, the tax computation, the updates after the
// lines, the instalments and the take-over of a document's payments. Each may be left empty.
struct TPassosImportacao
{
    std::function<void(int idCliente)> DefineCliente;
    std::function<void()> CalculaImpostos;
    std::function<void(int origem)> AtualizaAposItens;
    std::function<void()> EntraFaturamento; // the billing section entered (a cash sale's payment form)
    std::function<void()> AtualizaParcelas; // "Atualizar parcelas"
    // ("DAV", id, ...): the document's payment forms and instalments into the invoice.
    std::function<void(const QString &tipo, int id)> ImportaPagamentosDocumento;
    std::function<void(int idVendedor)> DefineVendedor;
    // Pre-sales name their customer: the window looks the name up.
    std::function<void(const QString &nome)> DefineClientePorNome;
    // "Selecione os itens a serem importados": 3 products, 4 services, 5 all (also when left empty).
    std::function<int()> EscolheItens;
    // A kept line of a product whose lots are chosen by hand (and that brought none from its DAV): the item
    // editor on the current line, for the user to choose them.
    std::function<void()> EscolheLotesItem;
    // A kept DAV line of a product with stock locations: the DAV line's locations become the line's
    // (idPedido, idIdentificador, quantity, ID_ITEMPED, NUM_ITEM).
    std::function<void(int idPedido, int idIdentificador, platform::Currency qtd, int idItemPedido,
                       int numItem)>
        ImportaLocaisItemDAV;
    // Kits under a price table: whether the invoice applies one (its frame uses tables and one is chosen),
    // the notice before the first kit, and the table applied to kit line `recNo` (the line's unit price or
    // discount written, what changed answered).
    std::function<bool()> TabelaPrecosEscolhida;
    std::function<void()> AvisaTabelaPrecosKit;
    std::function<sale::TResult_Aplicacao(int recNo)> AplicaTabelaPrecosLinha;
    // Prescriptions: whether the chosen table discounts the lines (and the nature applies tables), and the
    // table's result on line `recNo` as a trial, nothing written.
    std::function<bool()> TabelaPrecosDescontaLinhas;
    // The price table a prescription was priced by becomes the invoice's chosen one (no question, also an
    // inactive one).
    std::function<void(int idTabela)> SelecionaTabelaPrecos;
    std::function<sale::TResult_Aplicacao(int recNo)> TestaTabelaPrecosLinha;
    // The invoice's sale-time compositions: a DAV, service-order or kit line of a product made at sale skips
    // the stock checks and has what it must produce recorded there; raw materials missing end the import
    // (null: nothing is made at sale).
    items::TDMComposicao *Composicao = nullptr;
};

struct TOpcoesImportacao
{
    bool VincularXped = false;          // "Vincular Xped/nItem"
    bool DescontoNoTotalDAV = true;     // NFV_Importacao_DAV_Desconto other than "N"
    bool NaturezaGeraFinanceiro = true; // the nature's GFR "F": the DAV's payment form and plan
    bool ImportarObservacoes = false;   // "Importar observações para a nota"
    int QtdeKit = 1;                    // how many of each marked kit (1 to 99)
    bool UsaTabelaPrecos = false;       // the invoice uses price tables: no agreement discount
};

struct TResultadoImportacao
{
    int documentosTomados = 0;
    QString mensagem;        // the message that ended the import (empty when it ran to the end)
    bool fechamento = false; // the closing steps ran
    bool pagamentosDoDocumento = false;
    // Coupons, NFC-e/SAT sales and rentals: the invoice took payment form and plan 1 and the billing choices
    // are locked.
    bool pagamentoTravado = false;
    // NFC-e/SAT: the several-payment-forms button is locked too.
    bool formasPagamentoTravadas = false;
    // Documents whose import was cancelled by themselves (a kit or prescription without stock), their lines
    // removed; the walk went on with the next one.
    int documentosCancelados = 0;
    // The reservation question answered No: the lines of this import were removed, nothing else ran.
    bool importacaoCancelada = false;
    // Lines refused for lack of stock (DAV, pre-sale and service-order lines).
    int itensRecusados = 0;
    // DAVs and service orders taken without any line, every one refused for lack of stock.
    std::set<int> documentosSemQuantidade;
    // NF-e: the document recorded as the invoice's reference (no line is added).
    int nfeReferenciada = 0;
    // DAVs and service orders: the last marked one's delivery address, now the invoice's.
    int enderecoEntrega = 0;
    // The price-table notice's word when a document taken named a price table ("DAV", "DAV-OS", "Receita"),
    // else when one of their lines did ("Itens do DAV", "Itens do DAV-OS", "Itens da receita"); empty
    // otherwise.
    QString tabelaPrecos;
    // Rentals: the items taken, each at its cost (a price table is not applied to them).
    int itensLocacao = 0;
};

// Walks the marked documents of one origin (coupons, NFC-e/SAT sales, DAVs, pre-sales, service-order DAVs,
// kits, rentals and prescriptions) and appends their
// lines to the invoice. A document found already imported ends the walk with its message; the lines of the
// documents taken before stay, and the closing steps (taxes, updates after the lines, instalments, seller)
// run for them, so the totals and instalments agree with the lines.
TResultadoImportacao ImportaDocumentos(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                                       int origem, const std::vector<TDocumentoMarcado> &documentos,
                                       const TPassosImportacao &passos, const TOpcoesImportacao &opcoes = {});

// One use of the invoice's import of origin `origem` recorded (coupons, NFC-e/SAT, DAVs, pre-sales, service
// orders and the items of a purchase; the other origins record nothing).
void RegistraUsoImportacao(int origem);

// The "já foi importado" checks: empty when the document may be imported.
QString CupomJaImportado(platform::db::Connection &conexao, const sale::TDadosNFVenda &dados, int idCupom);
QString DAVJaImportado(platform::db::Connection &conexao, int idPedido);
QString NFCeSATJaImportado(platform::db::Connection &conexao, const sale::TDadosNFVenda &dados,
                           int idNFVenda);
QString PreVendaJaImportada(platform::db::Connection &conexao, int idPreVenda);
QString OSJaImportada(platform::db::Connection &conexao, int idOS);
QString LocacaoJaImportada(platform::db::Connection &conexao, int idLocacao);
QString ReceitaJaImportada(platform::db::Connection &conexao, int idReceita);

} // namespace tavil::backoffice::sale_imports
