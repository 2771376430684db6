/*
 * Runs the card mode service fee through a table of cases, comparing the amount and the label
 * shown with it, then checks the caption for a percentage fee and for a fixed one. No database is
 * needed.
 */
#include <gtest/gtest.h>

#include "pos/sale/imports/restaurant_fees.h"

namespace {

using namespace tavil::pos;
using tavil::platform::Currency;

Currency C(double v)
{
    return Currency::fromDouble(v);
}

TEST(TaxaCartao, CardModeFee)
{
    struct Caso
    {
        // A non-zero tx replaces the percentage. Otherwise services leave the base and adicional
        // is added afterwards: 10% of 120 - 20 is 10, and 10% of 100 plus 2 is 12.
        double tx, adicional, total, servico;
        const char *parametro;
        double taxa;
        const char *rotulo;
    } casos[] = {
        {0, 0, 100, 0, "10", 10, "Taxa de Serviço: R$ 10,00 - Total: R$ 110,00"},
        {12, 0, 100, 0, "10", 12, "Taxa de Serviço: R$ 12,00 - Total: R$ 112,00"}, // the table's own fee
        {0, 0, 120, 20, "10", 10, "Taxa de Serviço: R$ 10,00 - Total: R$ 110,00"}, // services out of the base
        {0, 0, 33.35, 0, "10", 3.34, "Taxa de Serviço: R$ 3,34 - Total: R$ 36,69"}, // 3,335 up
        {0, 0, 100, 0, "12,5", 12.5, "Taxa de Serviço: R$ 12,50 - Total: R$ 112,50"},
        {0, 2, 100, 0, "10", 12, "Taxa de Serviço: R$ 12,00 - Total: R$ 112,00"},
        {0, 0, 100, 0, "", 0, ""},
        {0, 0, 100, 0, "N", 0, ""},
    };
    for (const Caso &c : casos) {
        const auto r = TaxaServicoCartao(C(c.tx), C(c.adicional), C(c.total), C(c.servico), QString::fromUtf8(c.parametro));
        EXPECT_EQ(r.taxa, C(c.taxa)) << c.total << c.parametro;
        EXPECT_EQ(r.rotulo, QString::fromUtf8(c.rotulo)) << c.total << c.parametro;
    }
    // The caption names the percentage only when tx is zero.
    EXPECT_EQ(TaxaServicoCartao(C(0), C(0), C(100), C(0), QStringLiteral("10")).legenda, QStringLiteral("Taxa de  10%:"));
    EXPECT_EQ(TaxaServicoCartao(C(5), C(0), C(100), C(0), QStringLiteral("10")).legenda, QStringLiteral("Taxa de Serviço:"));
}

} // namespace
