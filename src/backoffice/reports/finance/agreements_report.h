#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The agreements report ("Relatório de Convênios") without widgets: per customer agreement and customer the
// open receivables due in the period with their amount updated by fine and interest and, on request, the
// items sold to those customers in the period (sale invoices and coupons, cancelled ones left out).
namespace tavil::backoffice {

// The agreement an opener selects: " = <code>" one agreement, anything else (the openers pass "> 0") every
// agreement with a code above 0. Returns the code, 0 for all.
int ConvenioSelecionado(const QString &sIDConvenio);

struct TDadosConvenios
{
    // receivables (TIPO "C") and items (TIPO "I"), the same columns: ID_CONVENIO, DESCRICAO, ID_CLIENTE, NOME,
    // TIPO, DOCUMENTO, HISTORICO, DT_EMISSAO, VLR_CTAREC, DT_VENCTO, NUMERO, PRODUTO, QTD_ITEM, VLR_UNIT,
    // VLR_TOTAL, VLR_DESC, ID_NFVITEM, VLR_ATUAL; by agreement, customer, date and number
    std::shared_ptr<platform::report::TableReportData> contas, itens;
};
// `convenio` 0: every agreement.
TDadosConvenios CarregaConvenios(platform::db::Connection &conexao, const QDate &inicio, const QDate &fim,
                                 int convenio);

void MontaRelConvenios(platform::report::Report &relatorio);
void ConfiguraRelConvenios(platform::report::Report &relatorio, const TDadosConvenios &dados, bool itens);

} // namespace tavil::backoffice
