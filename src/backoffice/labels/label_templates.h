#pragma once

#include <memory>
#include <vector>

#include <QMap>
#include <QStringList>

#include "backoffice/labels/label_sources.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
class TableReportData;
} // namespace tavil::platform::report

// The report-template labels of the label form: the model files of "EtiquetasFR" in the local folder, the
// two standard models the system ships, and the data the models receive (product labels, or the address
// labels of a sale invoice's volumes). No widgets.
namespace tavil::backoffice::labels {

// The dataset names the models read.
inline constexpr char kDadosEtiquetaFast[] = "frxDBDataset1";
inline constexpr char kDadosRemetente[] = "frxDBDatasetRemetente";
inline constexpr char kDadosDestinatario[] = "frxDBDatasetDestinatario";
inline constexpr char kDadosVolumes[] = "frxDBDatasetVolumes";

// The file names of the two standard models.
inline constexpr char kModeloPadraoProduto[] = "Etiqueta_Produto_Kv.fr3";
inline constexpr char kModeloPadraoEnderecamento[] = "Etiqueta_ENDERECAMENTO_Kv.fr3";

// `PastaLocal` + "EtiquetasFR".
QString PastaModelosEtiquetaFR();
// Writes the standard models into the folder (created when missing) when they are missing; an existing
// file is never overwritten. False when a missing one could not be written.
bool InstalaModelosPadraoEtiqueta(const QString &pasta);
// The two standard models as definitions (their file names above).
std::unique_ptr<platform::report::Report> ModeloPadraoProdutoEtiqueta();
std::unique_ptr<platform::report::Report> ModeloPadraoEnderecamentoEtiqueta();

// One row of the template list.
struct TModeloFast
{
    QString arquivo; // the file's path
    QString nome;    // the display name
    bool padrao = false;
};
// Whether a model file is listed in a mode: names holding "VORSEN" never; the address mode lists the names
// holding "ENDERECAMENTO", the product mode the others (the words with their case).
bool ModeloDoModo(const QString &arquivo, bool enderecamento);
// The templates of `ListaModelosEtiquetaFR` listed in the mode, in its order.
std::vector<TModeloFast> CarregaModelosFast(bool enderecamento);

// The fields of the product labels' dataset, in order.
QStringList CamposEtiquetaFast();

// What the product labels are made of: the selected source's rows and how many labels each gives.
struct TFonteEtiquetaFast
{
    TFonteProdutos fonte = TFonteProdutos::Estoque;
    const std::vector<TProdutoFonte> *produtos = nullptr;
    bool quantidadeEmEstoque = false; // stock source: "Quantidade em estoque" (else `umParaCada` each)
    int umParaCada = 1;
    const std::vector<TLoteEtiqueta> *lotes = nullptr; // related products: one row per label of a lot
    int idNfCompra = 0;                                // purchase-invoice source
    QString numeroNf;
};
// One row per label (a product whose count is below 1 gives none). Related products take the lot rows
// of their identifier one per label, in order (the last one again when they run out); the other sources
// carry no lot data.
std::shared_ptr<platform::report::TableReportData> PreparaDadosEtiquetaFast(const TFonteEtiquetaFast &f);

// Gives the report the product labels' variables: "ImprimirParcelamento" a truth value, "Parcelas" and
// "Juro" the texts (the quoted constants of `VariaveisRelatorioEtiqueta` taken as their values).
void AplicaVariaveisEtiquetaFast(platform::report::Report &relatorio,
                                 const QMap<QString, QString> &variaveis);

// The address labels of a sale invoice: the store, the recipient (the customer's delivery address with
// the city as CIDADE and UF, then the customer's columns; the customer's columns alone when there is no
// delivery address) and one row per volume (TRANSPORTADORA, NF_NUMERO, NF_SERIE, QTD_VOLUME, and VOLUME,
// the volume's own number). Every value is bound.
struct TDadosEnderecamento
{
    std::shared_ptr<platform::report::TableReportData> remetente, destinatario, volumes;
    int quantidadeVolumes = 0;
};
TDadosEnderecamento PreparaDadosEnderecamento(platform::db::Connection &conexao, int idNFe);
// Gives the report the three address datasets.
void AplicaDadosEnderecamento(platform::report::Report &relatorio, const TDadosEnderecamento &dados);

} // namespace tavil::backoffice::labels
