#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "backoffice/labels/sheet_labels.h"

namespace tavil::platform::report {
class Band;
class Report;
} // namespace tavil::platform::report

// The product labels of a pre-cut sheet without widgets: the label records (blank positions first, then
// each product's copies by code), what each label shows (the per-label rules: bar code or code text, the
// description's slices, price, instalments, additional text) and the report that flows them over the
// sheet, left to right and then down, with the model's stored margins and font sizes.
namespace tavil::backoffice::labels {

// The colour of a stored colour name ("clRed") or number (blue-green-red, "$" for hexadecimal); black
// for anything else.
QColor CorDoNomeEtiqueta(const QString &nome);

enum class TFonteFolha { Estoque, Relacionar, Nota };

struct TOpcoesFolha
{
    bool barras = true;      // "Imprimir etiqueta de código de barras"
    bool preco = true;       // "Imprimir o preço"
    bool prazo = false;      // "Imprimir informações de parcelamento"
    bool referencia = false; // "Utilizar a referência do produto"
    bool refBarras = false;  // "Imprimir a referência em formato de barras"
    QString parcelas = QStringLiteral("1");
    QString juro = QStringLiteral("0");
    int casasPreco = 2;
    QString textoAdicional;
    int tamanhoAdicional = 8;
    int alinhamentoAdicional = 0; // 0 left, 1 right, 2 centre
    QString corAdicional;         // a colour name or number; black when empty
};

// One label record; identifier 0 is a blank position.
struct TEtiquetaFolha
{
    int identificador = 0;
    QString descricao;
    QString codBarra;
    QString referencia;
    double preco = 0;
    QString nfNumero;     // the invoice-and-supplier label: the purchase invoice's number
    int idFornecedor = 0; // and its supplier's code
    int idEstoque = 0;    // the stock source: its labels go in the order of the stock items
};

// A product with the number of its labels.
struct TProdutoFolha
{
    TEtiquetaFolha etiqueta;
    double quantidade = 0; // rounded to a whole number, halves to even; 0 or less gives none
};

// The blank positions, then every product's copies: ordered by stock item when the labels carry one (the
// stock source; a stock item's products in the order given), else by product code.
std::vector<TEtiquetaFolha> EtiquetasFolha(const std::vector<TProdutoFolha> &produtos, int colunas, int linha,
                                           int coluna);

// The labels without a bar code (blank positions not counted), and the warning for them.
int EtiquetasSemCodigoBarras(const std::vector<TEtiquetaFolha> &etiquetas);
QString AvisoSemCodigoBarras(int quantidade);

enum class TBarrasFolha { Nenhuma, Code39, Code128, Ean8, Ean13 };

// What one label shows.
struct TConteudoEtiquetaFolha
{
    bool branco = false;
    TBarrasFolha barras = TBarrasFolha::Nenhuma;
    QString valorBarras;
    bool barrasNaMargem = false; // the reference bar code, moved to the label's left edge
    double escalaBarras = 1;     // 0.9 (0.85 on the 20- and 21-label sheets) for 18-character codes
    QString codigo;              // the code text; empty when the bar code shows
    bool codigoItalico = false;  // the reference
    QStringList descricao;       // the slices that fit the sheet's lines
    QString preco;               // empty: not shown
    QString prazo, juros;        // the instalment lines; empty: not shown
    bool adicional = false;      // the additional text shows
    bool adicionalNaMargem = false;
};

TConteudoEtiquetaFolha ConteudoEtiquetaFolha(const TFolhaEtiqueta &folha, TFonteFolha fonte,
                                             const TOpcoesFolha &opcoes, const TEtiquetaFolha &etiqueta);

// The page of a sheet in an empty report: the model's paper and stored margins (`GeometriaFolha`; the right
// margin no wider than the sheet leaves) and its one columned data band of the label's size over `dados`.
platform::report::Band &PaginaFolha(platform::report::Report &relatorio, const TFolhaEtiqueta &folha,
                                    const TModeloEtiqueta &modelo, const QString &dados);

// Builds the sheet's report into an empty report: one page with the model's paper and stored margins
// (`GeometriaFolha`), one columned data band of the label's size over the records.
void MontaRelatorioFolha(platform::report::Report &relatorio, const TFolhaEtiqueta &folha,
                         const TModeloEtiqueta &modelo, TFonteFolha fonte, const TOpcoesFolha &opcoes,
                         const std::vector<TEtiquetaFolha> &etiquetas);

// The customised labels ("Personalizar"): up to five lines per label, line n the text of the stock browse's
// column n; `campos` names them, and a column the grid hides has no name: its line stays empty on every
// label while the others keep their places. Prices are written with 2 decimals and a comma, and so are the
// stock, minimum and weight; a promotional or wholesale price of "0" is not printed. A blank position
// prints nothing (marked as such, so a hidden first column still prints the real labels).
struct TLinhaPersonalizada
{
    QStringList textos;    // one per slot
    bool emBranco = false; // a blank position before the first label
};
struct TOpcoesPersonalizar
{
    QStringList campos; // five slots
    bool negrito[5] = {false, false, false, false, false};
    bool colorido[5] = {false, false, false, false, false};
    QString cor; // the highlight colour (a name or number)
    TOpcoesFolha folha;
};
// The text of a browse value in a customised line ("PRC_VENDA" 12.5 gives "12,50").
QString TextoPersonalizado(const QString &campo, const QVariant &valor);
void MontaRelatorioPersonalizado(platform::report::Report &relatorio, const TFolhaEtiqueta &folha,
                                 const TModeloEtiqueta &modelo, const TOpcoesPersonalizar &opcoes,
                                 const std::vector<TLinhaPersonalizada> &linhas);

// The invoice-and-supplier labels of a purchase invoice on the 65-label sheet: code (or reference in
// italics), description, price, "Nº Nota:" and "Fornec:" with the invoice's number and the supplier's code,
// the additional text; blank positions print nothing.
void MontaRelatorioGarantia(platform::report::Report &relatorio, const TFolhaEtiqueta &folha,
                            const TModeloEtiqueta &modelo, const TOpcoesFolha &opcoes,
                            const std::vector<TEtiquetaFolha> &etiquetas);

} // namespace tavil::backoffice::labels
