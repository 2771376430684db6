#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Movimento por Conta" without widgets: the revenues and expenses per account and day, then
// the till and bank accounts.
namespace tavil::backoffice {

enum class TLayoutMovimentoConta { Padrao, Detalhado, DetalhadoPorConta, EntradasSaidas };

struct TMovimentoConta
{
    std::shared_ptr<platform::report::TableReportData> consulta; // frxDBDConsulta
    std::shared_ptr<platform::report::TableReportData> bancos;   // frxDBDBancos (none by entries and exits)
    bool vazio() const;
};

// The rows of the layout; `dataReal`: the day of the receipt or payment (DT_MOVTO_REAL) and no hour.
// SALDO is RECEITAS − DESPESAS and TOTAL its running sum (restarted per account when grouped by account).
TMovimentoConta CarregaMovimentoConta(platform::db::Connection &conexao, const QDate &inicial,
                                      const QDate &final, TLayoutMovimentoConta layout, bool dataReal);

void MontaRelMovimentoConta(platform::report::Report &relatorio, TLayoutMovimentoConta layout);
void ConfiguraRelMovimentoConta(platform::report::Report &relatorio, const TMovimentoConta &dados,
                                TLayoutMovimentoConta layout);

} // namespace tavil::backoffice
