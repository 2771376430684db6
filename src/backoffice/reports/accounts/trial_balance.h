#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Balancete" without widgets: the debits and credits of every active analytic account of the chart in a
// period, from the daily movement or from the settlements of receivables and payables.
namespace tavil::backoffice {

// An account is analytic when its code is longer than this.
inline constexpr int kTamanhoCodigoSintetico = 12;

struct TOpcoesBalancete
{
    QDate inicial, final;
    bool apenasPagosRecebidos = false; // chbxPagRec: receipts debit, payments credit the settling account
    bool ocultarSemMovimento = false;  // chbxOcultarSemMov
    bool ordemDescricao = false;       // rbOrdemDesc (otherwise rbOrdemCodigo)
};

struct TLinhaBalancete
{
    QString codigo, conta;
    platform::Currency debito, credito;
    platform::Currency Saldo() const { return debito - credito; }
    // "D" when the balance is above zero, otherwise "C"
    QString DC() const;
};

std::vector<TLinhaBalancete> CarregaBalancete(platform::db::Connection &conexao, const TOpcoesBalancete &o);

// cdsBalancete as frxDBDSBalancete: CODIGO, CONTA, DEBITO, CREDITO, SALDO (signed), DC and the printed
// absolute values VLR_DEBITO, VLR_CREDITO, VLR_SALDO.
std::shared_ptr<platform::report::TableReportData> DadosBalancete(const std::vector<TLinhaBalancete> &linhas);

void MontaRelBalancete(platform::report::Report &relatorio);
// The dataset and the footer's totals (absolute values; "D" when the debits are at least the credits).
void ConfiguraRelBalancete(platform::report::Report &relatorio, const std::vector<TLinhaBalancete> &linhas);

} // namespace tavil::backoffice
