#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Contas Recebidas Automaticamente" without widgets: the write-offs of the receivables received
// automatically (RECEB_AUT 1), one row per write-off, by receipt date or by issue date.
namespace tavil::backoffice {

// DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, DT_BAIXA, VLR_RECEB; by issue date a receivable not yet
// written off gives one row without receipt values.
std::shared_ptr<platform::report::TableReportData>
CarregaRecebimentoAutomatico(platform::db::Connection &conexao, const QDate &inicial, const QDate &final,
                             bool porEmissao);
void MontaRelRecebimentoAutomatico(platform::report::Report &relatorio);
void ConfiguraRelRecebimentoAutomatico(platform::report::Report &relatorio,
                                       const std::shared_ptr<platform::report::TableReportData> &dados);

} // namespace tavil::backoffice
