/*
 * Checks the check-digit routines against independent reference sums, published codes and
 * hand-picked carries. The helpers build numbers by a fixed formula, so each run tests the same
 * ones, and compute the expected digit with plain integers before the routine's text result is
 * compared.
 */
#include "shared/routines/text/check_digits.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tavil::shared;

namespace {

// Reference calculations written straight from the published rules, position by position, so that the
// routines are not checked against themselves.

// Weighted sum where `pesos` lists the weights from the rightmost digit leftwards, repeated as needed.
int Soma(const std::string &numero, const std::vector<int> &pesos)
{
    // Expects digits only and at least one weight. With eight weights, the ninth digit from the
    // right starts again at the first weight.
    int soma = 0;
    for (std::size_t i = 0; i < numero.size(); ++i) {
        const char c = numero[numero.size() - 1 - i];
        soma += (c - '0') * pesos[i % pesos.size()];
    }
    return soma;
}

int Resto11Pesos2a9(const std::string &numero)
{
    return Soma(numero, {2, 3, 4, 5, 6, 7, 8, 9}) % 11;
}

// Luhn: weights 2 and 1 from the right, digits of each product added.
int Luhn(const std::string &numero)
{
    // For "7" the product is 14, its digits add to 5 and the check digit is 5. The outer remainder
    // turns 10 into 0 when the sum ends in 0.
    int soma = 0;
    for (std::size_t i = 0; i < numero.size(); ++i) {
        int produto = (numero[numero.size() - 1 - i] - '0') * (i % 2 == 0 ? 2 : 1);
        soma += produto / 10 + produto % 10;
    }
    return (10 - soma % 10) % 10;
}

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Pads to ten digits: 0 gives 0000012345 and 1 gives 0000020264. The index must stay small enough
// for the product to fit an int.
std::string Numero(int i)
{
    std::string s = std::to_string(i * 7919 + 12345);
    return std::string(10 - s.size(), '0') + s;
}

// First generated number whose modulo-11 remainder (weights 2..9) is `resto`.
std::string NumeroComResto(int resto)
{
    // The loop has no limit and ends only on a match, so the argument must be a possible
    // remainder, 0 to 10.
    for (int i = 0;; ++i) {
        if (Resto11Pesos2a9(Numero(i)) == resto)
            return Numero(i);
    }
}

} // namespace

// Covers all eleven remainders. Remainder 5 gives 6 in the three variants; they differ only at 0
// and 1, where 11 minus the remainder has two digits. The plain one answers 0 for both, the second
// 1 for both, and the third X for 1 and 0 for 0.
TEST(DigitoModulo11, FamilyFollowsTheRemainder)
{
    for (int resto = 0; resto <= 10; ++resto) {
        const std::string numero = NumeroComResto(resto);
        SCOPED_TRACE(numero);
        const QString comum = resto < 2 ? QStringLiteral("0") : QString::number(11 - resto);
        EXPECT_EQ(DigitoModulo11(Q(numero)), comum);
        EXPECT_EQ(DigitoModulo11Minimo1(Q(numero)), resto < 2 ? QStringLiteral("1") : comum);
        EXPECT_EQ(DigitoModulo11X(Q(numero)),
                  resto == 1 ? QStringLiteral("X") : (resto == 0 ? QStringLiteral("0") : comum));
    }
}

TEST(DigitoModulo11, TrimsAndRefusesNonDigits)
{
    EXPECT_EQ(DigitoModulo11(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(DigitoModulo11(QStringLiteral(" 123 ")), DigitoModulo11(QStringLiteral("123")));
    EXPECT_EQ(DigitoModulo11(QStringLiteral("123")), QStringLiteral("6")); // 3*2 + 2*3 + 1*4 = 16, r 5
}

TEST(DigitoModulo11, NonDigitGivesZeroForTheWholeFamily)
{
    // "12A" would otherwise give a non-zero digit; "1" is the never-zero variant's usual answer.
    for (const QString &texto : {QStringLiteral("12A"), QStringLiteral("1.2"), QStringLiteral("9 9")}) {
        // The blank inside "9 9" counts as a non-digit, while blanks around a number are trimmed.
        EXPECT_EQ(DigitoModulo11(texto), QStringLiteral("0")) << texto.toStdString();
        EXPECT_EQ(DigitoModulo11Minimo1(texto), QStringLiteral("0")) << texto.toStdString();
        EXPECT_EQ(DigitoModulo11X(texto), QStringLiteral("0")) << texto.toStdString();
    }
}

TEST(DigitoModulo11Pesos, CyclesTheGivenWeightsAndSkipsNonDigits)
{
    // Banco do Nordeste: weights 2..8.
    for (int i = 0; i < 40; ++i) {
        // Seven digits use the weights 2 to 8 once each, so the cycling itself is exercised by the
        // ten-digit number at the end of this test.
        const std::string numero = Numero(i).substr(3); // 7 digits
        const int resto = Soma(numero, {2, 3, 4, 5, 6, 7, 8}) % 11;
        const QString esperado = resto < 2 ? QStringLiteral("0") : QString::number(11 - resto);
        EXPECT_EQ(DigitoModulo11Pesos(Q(numero), 2, 8), esperado) << numero;
    }
    // A non-digit counts as nothing but still takes its weight.
    EXPECT_EQ(DigitoModulo11Pesos(QStringLiteral("4-7"), 2, 9),
              DigitoModulo11Pesos(QStringLiteral("407"), 2, 9));
    // Weights 2..9 give the plain modulo-11 digit.
    EXPECT_EQ(DigitoModulo11Pesos(QStringLiteral("2612345678"), 2, 9),
              DigitoModulo11(QStringLiteral("2612345678")));
}

TEST(DigitoModulo10, LuhnDigit)
{
    EXPECT_EQ(DigitoModulo10(QStringLiteral("7992739871")), QStringLiteral("3")); // the classic Luhn sample
    EXPECT_EQ(DigitoModulo10(QStringLiteral("7")), QStringLiteral("5"));
    EXPECT_EQ(DigitoModulo10(QStringLiteral("0")), QStringLiteral("0"));
    for (int i = 0; i < 50; ++i) {
        const std::string numero = Numero(i);
        EXPECT_EQ(DigitoModulo10(Q(numero)), QString::number(Luhn(numero))) << numero;
        // Despite its name, this variant returns the finished check digit as a number, not the
        // sum.
        EXPECT_EQ(DigitoModulo10Soma(Q(numero)), Luhn(numero)) << numero;
    }
}

// The second digit comes from a modulo-11 sum, weights 2 to 7, over the number plus its first
// digit. A remainder of 1 would need a digit of 10, so the first digit is raised and the sum
// redone. The published sample takes this path too: its Luhn digit is 2, the sum 111 leaves 1, and
// with 3 the sum 113 leaves 3, giving 38.
TEST(DuploDigitoVerificador, PublishedSampleAndCarry)
{
    // Banrisul's own example: number 00009194, control digits 38.
    EXPECT_EQ(DuploDigitoVerificador(QStringLiteral("00009194")), QStringLiteral("38"));
    // Modulo-10 digit 7 meets remainder 1, so it becomes 8.
    EXPECT_EQ(Luhn("00001001"), 7);
    // With 7 the sum is 23, remainder 1; with 8 it is 25, remainder 3, so the second digit is 8.
    EXPECT_EQ(DuploDigitoVerificador(QStringLiteral("00001001")), QStringLiteral("88"));
    // Modulo-10 digit 9 meets remainder 1, so it wraps to 0.
    EXPECT_EQ(Luhn("00000265"), 9);
    // With 9 the sum is 67, remainder 1; with 0 it is 49, remainder 5, so the second digit is 6.
    EXPECT_EQ(DuploDigitoVerificador(QStringLiteral("00000265")), QStringLiteral("06"));

    // The first digit is passed by reference and corrected by the carry, so callers must use the
    // variable after the call, not the value they passed.
    int primeiro = 7;
    EXPECT_EQ(SegundoDigitoDuplo(QStringLiteral("00001001"), primeiro), 8);
    EXPECT_EQ(primeiro, 8);
}

TEST(DuploDigitoVerificador, MatchesTheRuleAndIsAlwaysTwoDigits)
{
    for (int i = 0; i < 300; ++i) {
        const std::string numero = Numero(i);
        int d1 = Luhn(numero);
        int r = Soma(numero + std::to_string(d1), {2, 3, 4, 5, 6, 7}) % 11;
        if (r == 1) {
            d1 = (d1 + 1) % 10;
            r = Soma(numero + std::to_string(d1), {2, 3, 4, 5, 6, 7}) % 11;
        }
        // One correction is enough. The first digit has weight 2, so raising it moves the
        // remainder from 1 to 3, and wrapping from 9 to 0 takes off 18 and moves it to 5.
        ASSERT_NE(r, 1);
        const QString esperado = QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
        EXPECT_EQ(DuploDigitoVerificador(Q(numero)), esperado) << numero;
    }
    EXPECT_EQ(DuploDigitoVerificador(QString()).size(), 2);
}

// The second argument is the highest weight, from 2 upwards. The flag chooses between the raw
// remainder and the digit, where remainders 0 and 1 both give 0.
TEST(RestoModulo11, RemainderOrDigit)
{
    for (int i = 0; i < 30; ++i) {
        const std::string numero = Numero(i);
        const int resto = Soma(numero, {2, 3, 4, 5, 6, 7}) % 11;
        EXPECT_EQ(RestoModulo11(Q(numero), 7, false), resto);
        EXPECT_EQ(RestoModulo11(Q(numero), 7, true), resto > 1 ? 11 - resto : 0);
    }
}

TEST(Gtin, PublishedCodes)
{
    // GS1 / manufacturers' published samples of each length.
    for (const char *codigo : {"96385074", "036000291452", "7891234567895", "4006381333931", "7896004000015",
                               "106141412345678908"}) {
        const QString valido = QString::fromLatin1(codigo);
        EXPECT_TRUE(ValidaDigitoGTIN(valido)) << codigo;
        QString errado = valido;
        // Raises only the check digit, with 9 wrapping to 0, so the code keeps its length and
        // stays numeric.
        errado[errado.size() - 1] = QChar('0' + (errado.back().unicode() - '0' + 1) % 10);
        EXPECT_FALSE(ValidaDigitoGTIN(errado)) << errado.toStdString();
    }
    EXPECT_FALSE(ValidaDigitoGTIN(QStringLiteral("1234567890")));     // 10 digits
    EXPECT_FALSE(ValidaDigitoGTIN(QStringLiteral("10012345678902"))); // 14 digits have their own routine
    EXPECT_FALSE(ValidaDigitoGTIN(QStringLiteral("789123456789X")));  // a letter is refused, not raised

    EXPECT_TRUE(ValidaGTIN14(QStringLiteral("10012345678902")));
    EXPECT_TRUE(ValidaGTIN14(QStringLiteral("00012345600012")));
    EXPECT_FALSE(ValidaGTIN14(QStringLiteral("10012345678903")));
    EXPECT_FALSE(ValidaGTIN14(QStringLiteral("1001234567890A")));
    EXPECT_FALSE(ValidaGTIN14(QStringLiteral("7891234567895")));
}

TEST(Gtin, BarCodeByLength)
{
    EXPECT_TRUE(ValidaCodigoBarras(QStringLiteral("7891234567895")));
    // Separators are dropped before the length decides which check applies.
    EXPECT_TRUE(ValidaCodigoBarras(QStringLiteral("789-1234-56789-5")));
    EXPECT_FALSE(ValidaCodigoBarras(QStringLiteral("7891234567896")));
    EXPECT_TRUE(ValidaCodigoBarras(QStringLiteral("96385074")));
    EXPECT_FALSE(ValidaCodigoBarras(QStringLiteral("96385075")));
    EXPECT_TRUE(ValidaCodigoBarras(QStringLiteral("036000291452")));
    EXPECT_FALSE(ValidaCodigoBarras(QStringLiteral("036000291453")));
    EXPECT_TRUE(ValidaCodigoBarras(QStringLiteral("10012345678902")));
    EXPECT_FALSE(ValidaCodigoBarras(QStringLiteral("10012345678901")));
    // Accepted although its digit does not match: thirteen nines weighted 3 and 1 add up to 243,
    // which calls for 7, not 9.
    EXPECT_TRUE(ValidaCodigoBarras(QStringLiteral("99999999999999")));
    // 18 digits: only the first 13 are checked, as a GTIN-13.
    EXPECT_TRUE(ValidaCodigoBarras(QStringLiteral("789123456789512345")));
    // Differs from the code above only in the thirteenth digit, 6 instead of 5.
    EXPECT_FALSE(ValidaCodigoBarras(QStringLiteral("789123456789612345")));
    EXPECT_FALSE(ValidaCodigoBarras(QStringLiteral("123")));
    EXPECT_FALSE(ValidaCodigoBarras(QString()));
}

TEST(Cmc7, ThreeCheckDigits)
{
    const std::string bancoAgencia = "3411234";   // digits 1-7
    const std::string compensacao = "0180001235"; // digits 9-18
    const std::string conta = "0000123456";       // digits 20-29
    // The first two check digits are crossed: the one after the bank block covers the ten-digit
    // block, and the one after that block covers the bank block. Only the account is followed by
    // its own.
    const std::string linha = "<" + bancoAgencia + std::to_string(Luhn(compensacao)) + "<" + compensacao +
                              ">" + std::to_string(Luhn(bancoAgencia)) + conta + std::to_string(Luhn(conta)) +
                              ":";
    EXPECT_TRUE(ValidaCMC7(Q(linha))) << linha;

    QString digitos;
    for (char c : linha) {
        if (c >= '0' && c <= '9')
            digitos += QLatin1Char(c);
    }
    ASSERT_EQ(digitos.size(), 30);
    // Zero-based places of the three check digits once the separators are gone: 7 digits, check,
    // 10 digits, check, 10 digits, check.
    for (int posicao : {7, 18, 29}) {
        QString errado = digitos;
        errado[posicao] = QChar('0' + (errado[posicao].unicode() - '0' + 1) % 10);
        EXPECT_FALSE(ValidaCMC7(errado)) << posicao;
    }
    EXPECT_FALSE(ValidaCMC7(digitos.left(29)));
    EXPECT_FALSE(ValidaCMC7(digitos + QLatin1Char('0')));
}
