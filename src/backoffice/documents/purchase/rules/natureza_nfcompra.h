#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/documents/purchase/rules/pesquisa_fornecedor.h"

namespace tavil::platform::db {
class Connection;
}

// The nature of operation of the purchase invoice without widgets: the search of the nature panel (entry
// natures only; four digits search the CFOP, anything else the description in the checked mode without regard
// to case or accents, every value bound), the row Enter takes, the billing lock of natures without payables,
// and what leaving the panel decides: the items' CFOP after a change of nature, the invoice CFOP from the
// states of supplier, store and delivery address, the items' CFOP of a new purchase, and the nature's text in
// the additional data.
namespace tavil::backoffice::purchase_form {

// A row of TB_NAT_OPERACAO.
struct TNaturezaCompra
{
    int id = 0;
    QString descricao, cfop, gfr, observacao;
    int idPlanoCta = 0; // 0: none
};

TPesquisaPainel MontaPesquisaNaturezaCompra(const QString &texto, const std::optional<TModoPesquisa> &modo);
// The rows of that search, ordered by description.
QList<TNaturezaCompra> PesquisaNaturezasCompra(platform::db::Connection &conexao, const QString &texto,
                                               const std::optional<TModoPesquisa> &modo);
// The active entry nature of that exact description (the list reopened on the nature taken).
std::optional<TNaturezaCompra> NaturezaCompraPorDescricao(platform::db::Connection &conexao,
                                                          const QString &descricao);
// Whether Enter takes the first row: the text is exactly its description or its CFOP (else the user picks
// from the grid).
bool NaturezaCorresponde(const QString &texto, const TNaturezaCompra &linha);
// A nature whose GFR is not "F" has no payables: payment form 1 and plan 1, both locked.
bool NaturezaFixaPagamento(const QString &gfr);
// The row of the list a text left in the edit names: the first whose description starts with the trimmed
// text (case-insensitive), when the current row's description is not the text itself; then the text must be
// contained in the row's description. Empty: "É necessário selecionar a natureza de operação...".
std::optional<TNaturezaCompra> NaturezaDoTexto(const QList<TNaturezaCompra> &lista, int atual,
                                               const QString &texto);

// The CFOP of another nature for the items: the nature's last three digits after "2" when the supplier is in
// another state than the store, else "1". `pergunta` when the items may take it (the invoice has items, the
// nature applied to them last is another one, and the new and old CFOPs move stock alike).
struct TTrocaNaturezaItens
{
    bool pergunta = false;
    QString cfopItens;
};
TTrocaNaturezaItens CFOPItensTrocaNatureza(platform::db::Connection &conexao, const QString &cfopAntigo,
                                           const QString &cfopNatureza, const QString &ufFornecedor,
                                           const QString &ufEmitente, bool temItens);

// The invoice CFOP from the nature and the parties.
struct TPartesCFOP
{
    QString cfopAtual;    // what the CFOP edit shows
    QString cfopNatureza; // the nature's CFOP
    QString ufFornecedor, ufEmitente;
    bool fornecedorInformado = false; // a supplier typed and settled
    QString cnpjFornecedor, cnpjEmitente;
    bool entregaMarcada = false; // the delivery-address box, on an NF-e issued by the store
    bool notaPropria = false;    // bNFC_Eletronica
    QString ufEnderecoEntrega;   // UF_ENDERECO_ENTREGA
    QString enderecoEntrega;     // ENDERECO_ENTREGA ("N": none)
};
struct TCFOPNota
{
    QString cfop;
    // An entry CFOP of the store's state was forced: the nature list is reopened on its exact description.
    bool forcadoEstadual = false;
};
TCFOPNota CFOPNotaPelaNatureza(const TPartesCFOP &p);

// The items' CFOPs of a new purchase after the invoice CFOP: each first digit becomes the invoice's
// (an item without CFOP keeps none); `diferentes` when the last three digits of some item then differ, and
// `atribuidos` the CFOPs after "Sim" to "CFOP da nota diferente dos itens..." (every differing item takes the
// invoice's).
struct TCFOPItens
{
    QStringList cfops, atribuidos;
    bool diferentes = false;
};
TCFOPItens AjustaCFOPItens(const QStringList &cfopsItens, const QString &cfopNota);

// CODIGO_BASE of an import: "Imposto Importação", "IPI" and "Desconto" (binary 000111).
inline constexpr int kCodigoBaseImportacao = 7;
// An import nature: CFOP beginning with "3".
bool NaturezaImportacao(const QString &cfopNatureza);

// The nature's text in the additional data, once per nature.
struct TTextoNatureza
{
    int iNatOperacao_Anterior = 0;
    QString stexto_nat_operacao_anterior;
};
struct TTextoNaturezaAplicado
{
    QStringList linhasEdit, linhasFixa;
    TTextoNatureza estado;
};
// When the nature is another than the one whose text was added last: its OBSERVACAO added as lines of the
// editable data unless one of them already holds its first line; the previous nature's text removed from
// the fixed data.
TTextoNaturezaAplicado AplicaTextoNatureza(int idNatope, const QString &observacao, const TTextoNatureza &estado,
                                           const QStringList &linhasEdit, const QStringList &linhasFixa);

} // namespace tavil::backoffice::purchase_form
