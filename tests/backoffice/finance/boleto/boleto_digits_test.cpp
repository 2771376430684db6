// The boleto digits: the due-date factor with its restart at 1000, the bar code with its general digit and
// the typeable line with its three modulo-10 digits.

#include <gtest/gtest.h>

#include <QDate>

#include "backoffice/finance/boleto/digits/boleto_digits.h"

using namespace tavil::backoffice::boleto;
using tavil::platform::TDateTime;

namespace {

TDateTime data(int d, int m, int a)
{
    return TDateTime::fromDate(QDate(a, m, d));
}

} // namespace

TEST(BoletoDigitos, FatorVencimentoContaDiasEReiniciaEm1000)
{
    struct Caso
    {
        TDateTime vencimento;
        const char *fator;
    };
    const Caso casos[] = {
        {data(3, 7, 2000), "1000"},
        {data(21, 2, 2025), "9999"},
        {data(22, 2, 2025), "1000"},
        {data(10, 3, 2025), "1016"},
        {data(8, 10, 1997), "0001"},
        {data(6, 10, 1997), "0000"},
        {TDateTime(), "0000"},
        // The next cycle: 9000 days after 22/02/2025 the factor is 1000 again.
        {data(22, 2, 2025) + 9000, "1000"},
        {data(22, 2, 2025) + 8999, "9999"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FatorVencimento(c.vencimento), QString::fromLatin1(c.fator))
            << c.vencimento.date().toString().toStdString();
}

TEST(BoletoDigitos, CodigoBarrasELinhaDigitavel)
{
    // 999 + 9 + 1016 + 0000123456 + free field: general digit 2 (modulo 11 of the 43 digits, worked out
    // by hand); the three fields' digits by modulo 10.
    const QString barras =
        CodigoBarrasBoleto(QStringLiteral("999"), QStringLiteral("1016"), QStringLiteral("0000123456"),
                           QStringLiteral("1234567890123456789012345"));
    EXPECT_EQ(barras, QStringLiteral("99992101600001234561234567890123456789012345"));
    EXPECT_TRUE(LinhaDigitavelValida(barras));
    EXPECT_EQ(LinhaDigitavelBoleto(barras),
              QStringLiteral("99991.23459 67890.123457 67890.123457 2 10160000123456"));
}

TEST(BoletoDigitos, DigitoGeralDosRestos0E1EhUm)
{
    // With these free fields the modulo-11 sum of the 43 digits leaves 0 and 1 (11 and 10 as results):
    // both are written 1.
    for (const char *campoLivre : {"0000000000000000000000002", "0000000000000000000000008"}) {
        const QString barras =
            CodigoBarrasBoleto(QStringLiteral("999"), QStringLiteral("1016"), QStringLiteral("0000123456"),
                               QString::fromLatin1(campoLivre));
        ASSERT_EQ(barras.size(), 44);
        EXPECT_EQ(barras.mid(4, 1), QStringLiteral("1")) << campoLivre;
    }
}

TEST(BoletoDigitos, CodigoCurtoDaLinhaInvalida)
{
    const QString barras = CodigoBarrasBoleto(QStringLiteral("999"), QStringLiteral("1016"),
                                              QStringLiteral("0000123456"), QStringLiteral("123"));
    EXPECT_FALSE(LinhaDigitavelValida(barras));
    EXPECT_EQ(MensagemLinhaDigitavelInvalida(),
              QStringLiteral("Tamanho da linha digitável inválido.\rVerifique a configuração do boleto."));
    EXPECT_FALSE(LinhaDigitavelBoleto(barras).isEmpty());
}
