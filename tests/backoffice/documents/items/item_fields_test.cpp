#include <gtest/gtest.h>

#include "backoffice/documents/items/item_fields.h"

using namespace tavil::backoffice::items;
using tavil::platform::Currency;

namespace {
Currency C(double v)
{
    return Currency::fromDouble(v);
}
} // namespace

TEST(CamposDaLinha, DescontoEmValorOuPercentual)
{
    struct Caso
    {
        const char *texto;
        double qtd, unit;
        std::optional<Currency> esperado;
    } casos[] = {
        {"", 3, 33.33, Currency()},   {"5,50", 3, 33.33, C(5.5)},
        {"-10", 3, 33.33, C(10)},     // 9,999 to two decimals
        {"-0,001", 1, 1, Currency()}, // rounds to nothing
        {"-12,5", 2, 8, C(2)},        {"abc", 1, 1, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DescontoDigitado(QString::fromLatin1(c.texto), C(c.qtd), C(c.unit)), c.esperado) << c.texto;
    EXPECT_TRUE(DescontoExcedeTotal(C(99.99), C(3), C(33.33)));
    EXPECT_FALSE(DescontoExcedeTotal(C(99.98), C(3), C(33.33)));
    EXPECT_FALSE(DescontoExcedeTotal(C(5), Currency(), C(33.33)));
    EXPECT_TRUE(UnitarioForaDoLimite(C(-0.01)));
    EXPECT_TRUE(UnitarioForaDoLimite(Currency(1000000000)));
    EXPECT_FALSE(UnitarioForaDoLimite(Currency(999999999)));
}

TEST(CamposDaLinha, ObservacaoAteQuinhentosCaracteres)
{
    EXPECT_EQ(AnexaAteLimite(QString(495, QLatin1Char('a')), QStringLiteral("123456789")),
              QString(495, QLatin1Char('a')) + QStringLiteral("12345"));
    EXPECT_EQ(AnexaAteLimite(QString(500, QLatin1Char('a')), QStringLiteral("x")).size(), 500);
    EXPECT_EQ(AnexaAteLimite(QStringLiteral("ab"), QStringLiteral("cd")), QStringLiteral("abcd"));
}

TEST(CamposDaLinha, VeiculoETributaveis)
{
    EXPECT_EQ(ValidaChassi(QString(16, QLatin1Char('9'))), QString::fromUtf8(kMsgChassi));
    EXPECT_TRUE(ValidaChassi(QString(17, QLatin1Char('9'))).isEmpty());
    EXPECT_EQ(ValidaAno(QStringLiteral("202")), QString::fromUtf8(kMsgAno));
    EXPECT_TRUE(ValidaAno(QStringLiteral("2024")).isEmpty());
    EXPECT_TRUE(SoDigitos(QStringLiteral("0123")));
    EXPECT_FALSE(SoDigitos(QStringLiteral("12a")));
    EXPECT_FALSE(AceitaCaracterTributavel(QStringLiteral("1,5"), QLatin1Char(',')));
    EXPECT_TRUE(AceitaCaracterTributavel(QStringLiteral("1,5"), QLatin1Char('.')));
    EXPECT_TRUE(AceitaCaracterTributavel(QStringLiteral("15"), QLatin1Char(',')));
    EXPECT_FALSE(AceitaCaracterTributavel(QStringLiteral("15"), QLatin1Char('x')));
}

TEST(CamposDaLinha, AtalhoDoCadastroSoComAcessoCompleto)
{
    EXPECT_TRUE(PodeAbrirCadastroProduto(QStringLiteral("11100000")));
    EXPECT_TRUE(PodeAbrirCadastroProduto(QStringLiteral("11110000")));
    EXPECT_FALSE(PodeAbrirCadastroProduto(QStringLiteral("10000000")));
}
