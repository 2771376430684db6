// The shared instalment generator as the point of sale's and the back office's instalment dialogs use it:
// amounts with and without interest and the customer's preferred day.
#include <gtest/gtest.h>

#include "shared/routines/finance/gerador_parcelas.h"

namespace {

using namespace tavil::shared;
using tavil::platform::Currency;

Currency C(double v)
{
    return Currency::fromDouble(v);
}

// 100 in three gives 33.33 each, or 99.99; the cent left over goes to the first or the last row as
// the flag says. With 10% interest the split is of 110, and 110 / 4 = 27.50 leaves nothing over.
TEST(GeradorParcelasCompartilhado, AmountsSplitInCentsAndAddUp)
{
    struct
    {
        double total;
        int quantidade;
        double juros;
        bool sobraNaPrimeira;
        std::vector<double> esperado;
    } casos[] = {
        {100, 3, 0, true, {33.34, 33.33, 33.33}},
        {100, 3, 0, false, {33.33, 33.33, 33.34}},
        {100, 4, 10, false, {27.50, 27.50, 27.50, 27.50}},
    };
    for (const auto &c : casos) {
        const auto v = ValoresParcelas(C(c.total), c.quantidade, c.juros, c.sobraNaPrimeira);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // `v`.
        ASSERT_EQ(v.size(), c.esperado.size());
        Currency soma;
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i], C(c.esperado[i])) << c.total << " row " << i;
            soma = soma + v[i];
        }
        // Catches a lost or doubled cent even where the single rows look plausible.
        EXPECT_EQ(soma, C(c.total) + JurosParcelamento(C(c.total), c.juros));
    }
    EXPECT_EQ(JurosParcelamento(C(100), 10), C(10));
}

TEST(GeradorParcelasCompartilhado, ThePreferredDayAndAMonthThatLacksIt)
{
    TPlanoParcelas plano;
    plano.N_PARCELAS = 2;
    plano.INTERVALO_VAR = QStringLiteral("030 030");
    TRegrasVencimento regras;
    regras.hoje = QDate(2025, 1, 15);
    regras.diaMelhorVencto = 10;
    EXPECT_EQ(VencimentosParcelas(plano, QDate(2025, 1, 15), regras),
              (std::vector<QDate>{QDate(2025, 2, 10), QDate(2025, 3, 10)}));
    // February 2025 has no 31st, so the date falls back to the 28th. March returns to the 31st:
    // the shortened day is not carried into the following month.
    regras.diaMelhorVencto = 31;
    EXPECT_EQ(VencimentosParcelas(plano, QDate(2025, 1, 15), regras),
              (std::vector<QDate>{QDate(2025, 2, 28), QDate(2025, 3, 31)}));
}

} // namespace
