#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/cashback_history.h"
#include "shared/routines/finance/cashback_types.h"

namespace tavil::platform::db {
class Connection;
}

// The cash-back postings typed by hand in the cash-back window of both programs: a manual credit or debit
// of the customer's programme and the reversal of a manual credit.
namespace tavil::shared {

// The posting typed: credit or debit, money or whole points.
struct LancamentoCashbackManual
{
    int idCliente = 0;
    int idCashback = 0;       // the customer's programme
    TOper_Cashback fator = tocash_Cashback;
    int diasValidade = 0;     // the programme's DIAS_VENC (credits)
    bool debito = false;
    platform::Currency valor; // money, or the points (whole) of a points programme
    QString obs;
};

// What the window needs of the customer's programme (TB_CASHBACK): its kind (FATOR, 0 money, 1 points)
// and its validity days (DIAS_VENC); 0 for a null column or a programme not found. A failed read raises.
struct ProgramaCashbackManual
{
    int fator = 0;
    int diasVenc = 0;
};
ProgramaCashbackManual LeProgramaCashbackManual(platform::db::Connection &conexao, int idCashback);

// The refusal of a posting before anything is asked, empty when it may go on; `saldo` is the balance of
// the programme's kind (money or points). "Informe o valor do Crédito do Cashback." (money) or "Informe a
// pontuação do Crédito do Cashback." (points) for a value of 0 or less; "Informe uma observação para o
// Débito do Cashback." for a blank text; "O valor do Débito é maior do que o saldo disponível." for a
// debit above the balance.
QString RecusaLancamentoCashback(const LancamentoCashbackManual &lancamento, platform::Currency saldo);

// Writes the posting in one transaction of the posting object: a credit with the programme's validity
// days, a debit taken from the customer's open credits. True when written; otherwise the reason is shown
// and nothing is kept.
bool GravaLancamentoCashback(platform::db::Connection &conexao, const LancamentoCashbackManual &lancamento);

// The refusal of the reversal of history row `linha`, in this order, empty when it may go on: a debit, a
// credit from a sale, a reversed credit, a credit past its validity (`hoje`), a rest (credit less used)
// above `saldo` (the balance of the row's kind), a credit used in full.
QString RecusaEstornoCashback(const TLinhaHistoricoCashback &linha, platform::Currency saldo, const QDate &hoje);

// Asks whether the rest of the credit is to be reversed ("Tem certeza que deseja estornar o Cashback
// \"<obs>\"?", or with the part used "Já foi usado <used> desse crédito.\r\nTem certeza que deseja estornar
// o saldo restante de <rest> do Cashback \"<obs>\"?") and the supervisor's password (`senha`); then writes
// the debit of the rest ("Estorno - \"<obs>\"" or "Estorno parcial - \"<obs>\"") pointing at the credit,
// in a transaction of its own. True when written.
bool EstornaCashback(platform::db::Connection &conexao, const TLinhaHistoricoCashback &linha,
                     const std::function<bool()> &senha);

} // namespace tavil::shared
