#pragma once

#include <memory>

#include <QDate>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de contas recebidas e pagas por conta" without widgets: every write-off of receivables and of
// payables in a period (one row each), the sums per chart account and the balance received − paid.
namespace tavil::backoffice {

struct TDadosRecebPagConta
{
    // frxDBDSRel (DOCUMENTO, NOME, DT_BAIXA, VLR_RECEB, DESCRICAO), frxDBDSPag (... VLR_PAGO ...),
    // frxDBDSGroupRec (DESCRICAO, VLR_RECEB), frxDBDSGroupPag (DESCRICAO, VLR_PAGO)
    std::shared_ptr<platform::report::TableReportData> recebidas, pagas, porContaRec, porContaPag;
    platform::Currency totalRecebido, totalPago;
    platform::Currency Valor() const { return totalRecebido - totalPago; }
    bool Vazio() const { return recebidas->rowCount() == 0 && pagas->rowCount() == 0; }
};

// `porConta`: ordered by the account and then the date, otherwise by the date.
TDadosRecebPagConta CarregaRecebPagConta(platform::db::Connection &conexao, const QDate &inicial,
                                         const QDate &final, bool porConta);

void MontaRelRecebPagConta(platform::report::Report &relatorio);
void ConfiguraRelRecebPagConta(platform::report::Report &relatorio, const TDadosRecebPagConta &d);

} // namespace tavil::backoffice
