#pragma once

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
// Prepares the report and writes it as a PDF to `caminho` (replaced); false when nothing was written.
bool GravaPdf(platform::report::Report &relatorio, const QString &caminho);

} // namespace tavil::backoffice::purchasing
