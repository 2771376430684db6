/*
 * Pins two phrases used when collecting a debt: one chosen by comparing the due date with today,
 * the other quoting the updated amount when there is one to quote. Both take the current day or
 * moment as an argument, so the cases run on fixed dates and do not depend on the clock.
 */
#include "shared/routines/messaging/collection_texts.h"

#include <gtest/gtest.h>

using namespace tavil::shared;
using tavil::platform::Currency;

TEST(CollectionTexts, DueDateSituation)
{
    const QDate hoje(2026, 3, 10);
    EXPECT_EQ(TextoSituacaoVencimento(hoje.addDays(-1), hoje), "venceu em");
    EXPECT_EQ(TextoSituacaoVencimento(hoje, hoje), "está vencendo HOJE");
    EXPECT_EQ(TextoSituacaoVencimento(hoje.addDays(1), hoje), "estará vencendo em");
}

TEST(CollectionTexts, UpdatedAmount)
{
    const QDate vencimento(2026, 3, 10);
    const Currency valor = Currency::fromDouble(100);
    const Currency atualizado = Currency::fromDouble(1234.5);
    const QString frase = "Valor atualizado com juros/multa em %1 R$ 1.234,50.";
    // On the due day itself (after midnight) the phrase already comes; the day before it does not.
    EXPECT_EQ(TextoValorAtualizado(vencimento, atualizado, valor, QDateTime(vencimento, QTime(8, 30))),
              frase.arg("10/03/2026"));
    // The date in the phrase is that of the current moment, 15/03/2026, and not the due date.
    EXPECT_EQ(
        TextoValorAtualizado(vencimento, atualizado, valor, QDateTime(vencimento.addDays(5), QTime(0, 0))),
        frase.arg("15/03/2026"));
    EXPECT_EQ(
        TextoValorAtualizado(vencimento, atualizado, valor, QDateTime(vencimento.addDays(-1), QTime(23, 59))),
        "");
    // Five days late, but the updated amount equals the original, so there is nothing to announce.
    EXPECT_EQ(TextoValorAtualizado(vencimento, valor, valor, QDateTime(vencimento.addDays(5), QTime(9, 0))),
              "");
}
