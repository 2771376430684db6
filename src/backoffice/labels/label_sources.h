#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include "backoffice/labels/epl2/epl2_values.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The product sources of the roll-label form without widgets: the stock browse's list, the related
// products found by a search (with their lots), and the items of one purchase invoice; the label counts
// and the promotional-price check.
namespace tavil::backoffice::labels {

// A product of a source, with the columns the grids, the writers and the report templates read.
struct TProdutoFonte
{
    int identificador = 0;
    QString produto;   // the description with " - " level 1 and " / " level 2 (related products)
    QString descricao; // the stock item's description (the stock source and the purchase invoice)
    platform::Currency prcVenda;
    QString codBarra;
    double quantidade = 0; // stock (stock and related sources) or the invoice item's quantity
    QString referencia;
    platform::Currency prcPromocional;
    QString uniMedida;
    double peso = 0;
    platform::Currency prcAtacado;
    double qtdAtacado = 0;
    double quantidadeRef = 0;
    QString unidadeMedidaRef;
    QString controlaLoteVenda; // "S": lot-controlled
    QString adicional1;
    QString adicional2;
    QString descCmpl;
    int idEstoque = 0; // the stock item the product belongs to
};

// A quantity as a whole number: to the nearest, a half to the even neighbour (2,5 gives 2, 3,5 gives 4).
int ArredondaQuantidade(double quantidade);

// The labels of a product: the typed number ("1 para cada produto", 1 to 9999) or the stock quantity for
// the stock source; the quantity of the related row or of the invoice item otherwise.
int QuantidadeEtiquetasItem(TFonteProdutos fonte, bool quantidadeEmEstoque, int umParaCada,
                            double quantidade);

// The record the engine prints (its description field by source).
TProdutoEtiqueta ProdutoEtiqueta(const TProdutoFonte &p, TFonteProdutos fonte, int quantidade);

// --- the queries ---

// The base select of the related products (alias tei for TB_EST_IDENTIFICADOR), without a condition.
QString SqlProdutosRelacionar();

// The products of the stock browse's list, in the list's order (an identifier no longer found is left
// out).
std::vector<TProdutoFonte> ProdutosEstoque(platform::db::Connection &conexao,
                                           const QList<int> &identificadores);

// The search of "Procura:": 1 to 6 digits search the codes holding them; 8, 12, 13, 14 or 18 digits without
// letters the bar code; any other text the descriptions holding it (as stored); when that finds nothing,
// the reference equal to the text. The text is bound, never spliced ("%" and "_" match themselves); every
// product holding the bar code or reference is listed. An empty text finds nothing.
std::vector<TProdutoFonte> ProcuraProdutosRelacionar(platform::db::Connection &conexao, const QString &texto);

struct TNotaCompra
{
    int idNfCompra = 0;
    QString nota;
    QString serie;
    QString modelo;
    QString fornecedor;
};
// The purchase invoices not cancelled, by number; only those of the number when given (its digits).
std::vector<TNotaCompra> NotasCompra(platform::db::Connection &conexao, const QString &numero = QString());
// The supplier's code of a purchase invoice (0 when it has none).
int FornecedorNotaCompra(platform::db::Connection &conexao, int idNfCompra);
// The items of a purchase invoice, with their quantity; none for 0.
std::vector<TProdutoFonte> ProdutosNotaCompra(platform::db::Connection &conexao, int idNfCompra);

// --- lots ---

struct TLoteProduto
{
    int idLote = 0;
    QString numLote;
    QDate dataFabricacao;
    QDate dataValidade;
    double qtdAtual = 0;
    double qtd = 0; // labels to print, typed in the lot picker
};
std::vector<TLoteProduto> LotesProduto(platform::db::Connection &conexao, int identificador);
// The refusal of a typed quantity (both taken as whole numbers), or an empty text.
QString ValidaQuantidadeLote(double digitada, double atual);

// One label of a related lot-controlled product.
struct TLoteEtiqueta
{
    int identificador = 0;
    QString numLote;
    QString dataFabricacao; // "dd/mm/yyyy"
    QString dataValidade;
};
// One row per label of the lots chosen (QTD above 0); `total` gets the number of rows.
std::vector<TLoteEtiqueta> LinhasLotes(int identificador, const std::vector<TLoteProduto> &lotes, int *total);

// --- checks ---

// The first product of the list whose promotional price is 0, or nothing.
std::optional<std::size_t> ProdutoForaDaPromocao(const std::vector<TProdutoFonte> &produtos);
QString MensagemForaPromocaoEstoque();
QString MensagemForaPromocaoRelacionar();

// The variables of a report-template product label: "ImprimirParcelamento" (a truth value), "Parcelas"
// and "Juro" as quoted string expressions ('3', single quotes doubled).
QMap<QString, QString> VariaveisRelatorioEtiqueta(bool imprimirParcelamento, const QString &parcelas,
                                                  const QString &juro);

} // namespace tavil::backoffice::labels
