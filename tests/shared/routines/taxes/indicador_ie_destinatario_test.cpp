#include <gtest/gtest.h>

#include "shared/routines/taxes/indicador_ie_destinatario.h"

namespace tavil::test {
namespace {

// The recipient's ICMS situation: the invoice's own when the store keeps it and it is one of the three
// codes, else the registration's; "9" exactly when the sale is to one who is not a contributor.
TEST(IndicadorIEDestinatario, PelaNotaOuPeloCadastro)
{
    struct Caso
    {
        const char *documento, *inscricao, *nota;
        bool notaDecide;
        const char *esperado;
    };
    const Caso casos[] = {
        {"111.444.777-35", "", "", false, "9"},                  // a person
        {"111.444.777-35", "PR1234567", "", false, "1"},         // a rural producer with his registration
        {"111.444.777-35", "PR", "", false, "9"},                // a rural producer without its digits
        {"45.997.418/0001-53", "0623079040081", "", false, "1"}, // a company with its registration
        {"45.997.418/0001-53", "isento", "", false, "2"},
        {"45.997.418/0001-53", "ISENTA", "", false, "2"},
        {"45.997.418/0001-53", "", "", false, "9"},  // a company with no registration
        {"45.997.418/0001-53", "", "1", false, "9"}, // its marked situation does not decide
        {"45.997.418/0001-53", "0623079040081", "9", false, "1"},
        {"45.997.418/0001-53", "", "1", true, "1"}, // the store keeps the invoice's
        {"45.997.418/0001-53", "0623079040081", "9", true, "9"},
        {"111.444.777-35", "", "2", true, "2"},
        {"45.997.418/0001-53", "", "", true, "9"},               // none kept: the registration's
        {"45.997.418/0001-53", "0623079040081", "X", true, "1"}, // no code: the registration's
    };
    for (const Caso &c : casos) {
        const shared::TDestinatarioICMS d{QString::fromLatin1(c.documento), QString::fromLatin1(c.inscricao),
                                          QString::fromLatin1(c.nota), c.notaDecide};
        EXPECT_EQ(shared::IndicadorIEDestinatario(d), QString::fromLatin1(c.esperado))
            << c.documento << " " << c.inscricao << " " << c.nota << " " << c.notaDecide;
        EXPECT_EQ(shared::DestinatarioNaoContribuinte(d), QByteArray(c.esperado) == "9");
    }
    EXPECT_TRUE(shared::IndicadorDaNotaDecide(QStringLiteral("N")));
    EXPECT_FALSE(shared::IndicadorDaNotaDecide(QStringLiteral("S")));
    EXPECT_FALSE(shared::IndicadorDaNotaDecide(QString()));
}

} // namespace
} // namespace tavil::test
