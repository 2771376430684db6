/*
 * Checks the Portuguese price-per-unit label against a table of types, prices and contents, and a
 * 1-based search for the first character that is not a digit.
 */
#include "shared/routines/text/price_texts.h"

#include <gtest/gtest.h>

using namespace tavil::shared;
using tavil::platform::Currency;

TEST(PriceTexts, TextoPrecoPorUnidade)
{
    struct Caso
    {
        int tipo;
        const char *preco;
        const char *conteudo;
        QString esperado;
    };
    // Types 1 and 4 scale the result by 1000: 5 / 500 * 1000 = 10,00 and 7.5 / 250 * 1000 = 30,00.
    // Types 2, 3, 5 and 6 divide directly. Types 0 and 7, a zero content, or a zero or negative
    // price give an empty text.
    const Caso casos[] = {
        {1, "5", "500", QStringLiteral("Preço por Quilo: R$ 10,00")},
        {3, "10", "4", QStringLiteral("Preço por Unidade: R$ 2,50")},
        {4, "7.5", "250", QStringLiteral("Preço por Litro: R$ 30,00")},
        {2, "12000", "2", QStringLiteral("Preço por Quilo: R$ 6.000,00")},
        {5, "9.9", "1", QStringLiteral("Preço por Litro: R$ 9,90")},
        {6, "3", "2", QStringLiteral("Preço por Metro: R$ 1,50")},
        {0, "5", "500", QString()},
        {3, "10", "0", QString()},
        {3, "0", "4", QString()},
        {3, "-1", "4", QString()},
        {7, "10", "4", QString()},
    };
    for (const Caso &caso : casos) {
        Currency preco, conteudo;
        ASSERT_TRUE(Currency::tryParse(QString::fromLatin1(caso.preco), &preco));
        ASSERT_TRUE(Currency::tryParse(QString::fromLatin1(caso.conteudo), &conteudo));
        EXPECT_EQ(TextoPrecoPorUnidade(caso.tipo, preco, conteudo), caso.esperado) << caso.tipo << caso.preco;
    }
}

TEST(PriceTexts, PosicaoPrimeiroNaoDigito)
{
    EXPECT_EQ(PosicaoPrimeiroNaoDigito(QStringLiteral("123A5")), 4);
    // With digits alone the result is the length, here 5, but an empty text gives 255 and 300
    // digits stop at 255.
    EXPECT_EQ(PosicaoPrimeiroNaoDigito(QStringLiteral("12345")), 5);
    EXPECT_EQ(PosicaoPrimeiroNaoDigito(QString()), 255);
    EXPECT_EQ(PosicaoPrimeiroNaoDigito(QStringLiteral("A")), 1);
    EXPECT_EQ(PosicaoPrimeiroNaoDigito(QString(300, QLatin1Char('1'))), 255);
}
