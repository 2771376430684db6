#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The cash flow ("Fluxo de Caixa") without widgets: today's money (active bank accounts and the cash account
// less the cheques still to clear) and, day by day up to a final date, what falls due with a running balance.
namespace tavil::backoffice {

struct TOpcoesFluxoCaixa
{
    QDate inicial, final;
    int contaCaixa = 0;
    platform::Currency saldoCaixa; // brought by the opener (debit positive); exactly 0: read from the account
};

struct TDadosFluxoCaixa
{
    platform::Currency saldoCaixa, chequesCompensar, totalBancos;
    int diasCarencia = 0, diasCompensacao = 0;
    // frxDBDSBancos (DESCRICAO, AGENCIA, CONTA, SD_TALAO), frxDBDSFluxo (DATA, VLR_REC, VLR_PAG, VLR_DIF,
    // SALDO) and frxDBDSContas (DT_VENCTO, TIPO, DOCUMENTO, DT_VENCTO_1, VLR_CTAREC, NOME, DESCRICAO,
    // TIPO_DESC, GRUPO: day and kind)
    std::shared_ptr<platform::report::TableReportData> bancos, fluxo, contas;
    platform::Currency TotalCaixa() const { return saldoCaixa - chequesCompensar; }
    platform::Currency TotalGeral() const { return totalBancos + TotalCaixa(); }
};

// The signed balance of an account from its movements (debits in, credits out).
platform::Currency SaldoContaCaixa(platform::db::Connection &conexao, int conta);

TDadosFluxoCaixa CarregaFluxoCaixa(platform::db::Connection &conexao, const TOpcoesFluxoCaixa &o);

// "(*) Considerando N dia(s) de carência + M de compensação".
QString TextoCarenciaFluxo(int diasCarencia, int diasCompensacao);

void MontaRelFluxoCaixa(platform::report::Report &relatorio);
void ConfiguraRelFluxoCaixa(platform::report::Report &relatorio, bool detalhado, const TDadosFluxoCaixa &d);

} // namespace tavil::backoffice
