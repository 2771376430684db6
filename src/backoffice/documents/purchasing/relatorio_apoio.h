#pragma once

#include <initializer_list>
#include <memory>

#include <QString>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db
namespace tavil::platform::report {
class Band;
class Report;
class TableReportData;
class TextObject;
} // namespace tavil::platform::report

// What the order's and the quotation request's reports share: an open query copied into a report dataset,
// the company dataset of the base header, the supplier's address line and the text cells of a row.
namespace tavil::backoffice::purchasing {

// Every row of the open query (NUMERIC as Currency), the field names its columns.
std::shared_ptr<platform::report::TableReportData> DadosDaConsulta(platform::db::Query &consulta);
// The base design with the company dataset read from V_EMITENTE and the title given.
void PreparaRelatorioBase(platform::report::Report &relatorio, platform::db::Connection &conexao,
                          const QString &titulo);
// The SQL of the supplier's address line as the reports show it (alias of TB_FORNECEDOR given).
QString SqlEnderecoFornecedor(const QString &alias);
// A one-line text cell of a row (no wrap), right-aligned when asked, bold when asked.
platform::report::TextObject &Celula(platform::report::Band &banda, const QString &nome, double esquerda,
                                     double largura, const QString &texto, bool direita = false,
                                     bool negrito = false, double topo = 0);
// "[dataset.FIELD]", with " #mask" when a mask (or a variable holding one) is given.
QString CampoRelatorio(const QString &dataSet, const char *campo, const char *mascara = nullptr);

// A column of a listing: its title in the header band and its field in the data band.
struct TColunaRelatorio
{
    const char *nome, *titulo, *campo, *mascara;
    double esquerda, largura;
    bool direita;
};
// Adds each column's title (bold, at `topoTitulos`) and cell (from `dataSet`).
void AdicionaColunas(platform::report::Band &titulos, platform::report::Band &linhas, const QString &dataSet,
                     std::initializer_list<TColunaRelatorio> colunas, double topoTitulos);

// Prepares the report and writes it as a PDF to `caminho` (replaced); false when nothing was written.
bool GravaPdf(platform::report::Report &relatorio, const QString &caminho);

} // namespace tavil::backoffice::purchasing
