#pragma once

#include <vector>

#include "backoffice/reports/accounts/results_options.h"
#include "backoffice/reports/accounts/results_statement.h"

namespace tavil::platform::db {
class Connection;
}

// The month-by-month sections of "Relatório de Resultados" without widgets: receivables, payables, their
// overdue amounts, the balances of the till and the bank accounts and the stock at cost. Each walks the
// months from the initial date's month to the final date's month number, in the initial date's year (a
// final month before the initial one queries nothing); the other months stay zero.
namespace tavil::backoffice {

struct TSecoesMensaisResultados
{
    TLinhaResultado receber, vencidasReceber, pagar, vencidasPagar, estoques;
    std::vector<TLinhaResultado> saldoContas; // "Caixa", then each active bank account
};

// The sections the options tick (every date bound):
//  - "Total a receber": receivables with nothing received, due in the month;
//  - receivables "Contas Vencidas": not received, due from the section's "de" date up to the month's end (or
//    the section's "Até" date when the period ends after it) and not after today;
//  - "Total a pagar": payables issued by the month's end, due in it and not settled by then (cancellations,
//    reversals and bills left out); payables "Contas Vencidas" as the receivables' with the payables' dates;
//  - "Caixa": the balance of the till's account (parameter CTA_CAIXA) after its last movement up to the
//    month's end (a credit balance negative); each active bank account: its movements up to the month's end;
//  - "Total estoques": the stock at cost at the month's end, municipal services left out.
TSecoesMensaisResultados CarregaSecoesMensaisResultados(platform::db::Connection &conexao,
                                                        const TOpcoesResultados &opcoes);

// Appends the printed lines of those sections: "SALDO DAS CONTAS" (rows, "Sub Total", "Variação acumulada";
// in the summarised layout one line "Total contas" with the accounts' month balances),
// "CLIENTES A RECEBER", "CONTAS A PAGAR", "ESTOQUES" and, with balances, receivables and stock together,
// "TOTAL GERAL DISPONIBILIDADES".
void AcrescentaSecoesMensaisResultados(std::vector<TLinhaImpressaResultado> &linhas,
                                       const TOpcoesResultados &opcoes, const TSecoesMensaisResultados &secoes);

} // namespace tavil::backoffice
