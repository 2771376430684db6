#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Movimento Diário" and "Relatório de Plano de Contas - Resumido" without widgets.
namespace tavil::backoffice {

// The daily movements of the period by date, time and history, with their account (frxDBDSMovDiario:
// ID_MOVTO, DT_MOVTO, HR_MOVTO, HISTORICO, TIP_MOVTO, VLR_MOVTO, ID_CTAPLA, CTA_REFERE (the account's code),
// DESCRICAO (its description), VLR_CREDITO, VLR_DEBITO).
std::shared_ptr<platform::report::TableReportData> CarregaMovDiario(platform::db::Connection &conexao,
                                                                    const QDate &inicial, const QDate &final);
void MontaRelMovDiario(platform::report::Report &relatorio);
void ConfiguraRelMovDiario(platform::report::Report &relatorio,
                           const std::shared_ptr<platform::report::TableReportData> &movimentos);

// The kind of account by the first character of its parent's code, as the standard chart groups them:
// "1" Ativo, "2" Passivo, "3" Receita, "4" Despesa; anything else empty.
QString TipoContaPlano(const QString &codigoPai);

// The revenues ("ENTRADAS") and expenses ("SAIDAS") per account of the period (SP_PLANO_CONTAS_SIMPLI), or,
// with `manuais`, only the entries typed by hand in the daily movement, by side ("SAIDAS" the debits),
// with TIPO_CONTA. frxDBDSPlanodeContas: TIPO, COD_CONTA, DESCRICAO, VALOR[, TIPO_CONTA].
std::shared_ptr<platform::report::TableReportData>
CarregaPlanoContasResumido(platform::db::Connection &conexao, const QDate &inicial, const QDate &final,
                           bool manuais);
void MontaRelPlanoContasResumido(platform::report::Report &relatorio);
// Totals of revenues, expenses and the balance; `manuais` (bManuais) shows "Tipo Conta".
void ConfiguraRelPlanoContasResumido(platform::report::Report &relatorio,
                                     const std::shared_ptr<platform::report::TableReportData> &contas,
                                     bool manuais);

} // namespace tavil::backoffice
