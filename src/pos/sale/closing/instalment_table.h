#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/gerador_parcelas.h"

// The instalment table of an amount of the sale at closing, without widgets: the rows a plan gives (the
// interest, the due dates from the plan's day list, the customer's preferred day, the same day of the
// month and the working-day rule), the new dates after the first one is typed, and the checks before the
// table is confirmed.
namespace tavil::pos::fechamento {

struct TRegrasTabelaParcelas
{
    QString forma;                // "3", "4" or the payment form's description
    bool temCliente = false;
    int diaMelhorVencto = 0;      // the customer's preferred day, 0 none
    bool vctoMesmoDia = false;    // VCTO_MESMO_DIA "S"
    QString vctoDiaUtil = QStringLiteral("P"); // "P" next working day, "A" previous, anything else none
    QDate hoje;
    // Moves a date to a working day ("P" forward, "A" back); the national calendar by default.
    std::function<QDate(const QDate &data, const QString &modo)> ajustaDiaUtil;
};

struct TLinhaParcela
{
    int numero = 0;        // 0: a row the day list did not reach (left empty)
    QDate vencimento;
    platform::Currency valor;
};

struct TTabelaParcelas
{
    QString recusa;                  // "Opção de parcelamento inválida." when the plan gives no table
    std::vector<TLinhaParcela> linhas;
    platform::Currency totalComJuros; // the amount plus the plan's interest
    QStringList entradas;            // the day list after the down payment was dropped
};

// The amount the instalments of a plan add up to: `valorParcelar` plus `percentualJuros` percent of it, kept
// at four places, rounded to the cent with halves to the even cent (100,15 at 10 % is 110,16).
platform::Currency TotalComJurosParcelamento(platform::Currency valorParcelar, double percentualJuros);

// The rows of `valorParcelar` under the plan. For form "3" a down payment ("S") is not listed; a plan
// with a down payment and a single instalment, or without instalments, is refused.
TTabelaParcelas MontaTabelaParcelas(const shared::TPlanoParcelas &plano, platform::Currency valorParcelar,
                                    const TRegrasTabelaParcelas &regras);

// The due dates after the first row's date was typed as `primeira` in monthly mode: the first row and
// every row whose entry is not "030" take the typed date, a "030" row one calendar month after the
// previous row's date (before its shift; the day lowered to fit a shorter month); each one is then moved
// by the working-day rule.
void RedataMesmoDia(TTabelaParcelas &tabela, const QDate &primeira, const TRegrasTabelaParcelas &regras);

// The value of row `linha` (0-based) typed as `valor` and ended with Enter: refused (false, nothing
// changed) when the rows up to it pass the total; otherwise the rows after it share what is left evenly and
// the first row takes the rounding difference, so that the table adds up to the total with interest.
bool EspalhaValor(TTabelaParcelas &tabela, int linha, platform::Currency valor);

// The refusal of the table on confirmation, empty when it may be confirmed: dates, today's date for the
// instant forms without a customer, values above 0, and the sum against `total`.
QString ConfereTabelaParcelas(const TTabelaParcelas &tabela, platform::Currency total,
                              const TRegrasTabelaParcelas &regras);

} // namespace tavil::pos::fechamento
