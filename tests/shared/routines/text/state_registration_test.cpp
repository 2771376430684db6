/*
 * Verifies the length and check-digit rules for Brazilian state registrations. Published samples
 * go through both the length test and the full validation, then must fail once their last digit
 * changes. For states with special rules, the tests recompute the digits with the small helpers
 * here and build numbers from them, so the expected values do not come from the routines being
 * tested. Several digit routines are also called directly, to reach remainders that a sample would
 * seldom hit.
 */
#include "shared/routines/text/state_registration.h"

#include <string>
#include <vector>

#include <QStringList>
#include <gtest/gtest.h>

using namespace tavil::shared;

namespace {

// Weighted sum with the weights listed from left to right, as the state authorities publish them.
int Soma(const std::string &digitos, const std::vector<int> &pesos)
{
    int soma = 0;
    // The weights must be at least as many as the digits, and the text must hold plain digits
    // without punctuation. For "25104085" with weights 9 to 2 the sum is 18+40+7+0+20+0+24+10 =
    // 119.
    for (std::size_t i = 0; i < digitos.size(); ++i)
        soma += (digitos[i] - '0') * pesos[i];
    return soma;
}

int Modulo11(int soma)
{
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0. A
    // sum of 119 leaves 9 and gives 2, the last digit of 251.040.852.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Makes a wrong number by raising its last digit by one, with 9 wrapping to 0. The search runs
// backwards past any trailing punctuation, so the layout is kept: "251.040.852" becomes
// "251.040.853". A text without digits is returned unchanged.
QString TrocaUltimo(const QString &numero)
{
    QString s = numero;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s[i].isDigit()) {
            s[i] = QChar('0' + (s[i].unicode() - '0' + 1) % 10);
            break;
        }
    }
    return s;
}

// Pairs a state code with a number in its printed layout. The dots, dashes, slashes and blanks are
// kept, so the samples also show that the validation ignores them.
struct Inscricao
{
    const char *uf;
    const char *numero;
};

// The sample numbers that the state authorities publish with their check-digit rules (the São Paulo
// rural-producer sample, whose last digits are not checked, has a test of its own).
const Inscricao kPublicadas[] = {
    {"AC", "01.004.823/001-12"}, {"AL", "240000048"},          {"AP", "030123459"},
    {"AM", "99.999.999-0"},      {"BA", "123456-63"},          {"BA", "612345-57"},
    {"BA", "1000003-06"},        {"CE", "06000001-5"},         {"DF", "07300001001-09"},
    {"ES", "999999990"},         {"GO", "10.987.654-7"},       {"MA", "12000038-5"},
    {"MT", "0013000001-9"},      {"MS", "283115947"},          {"MG", "062.307.904/0081"},
    {"PA", "15-999999-5"},       {"PB", "06000001-5"},         {"PR", "123.45678-50"},
    {"PE", "0321418-40"},        {"PE", "18.1.001.0000004-9"}, {"PI", "012345679"},
    {"RJ", "99.999.99-3"},       {"RN", "20.040.040-1"},       {"RN", "20.0.040.040-0"},
    {"RS", "224/3658792"},       {"RO", "101.62521-3"},        {"RO", "0000000062521-3"},
    {"RR", "24006628-1"},        {"SC", "251.040.852"},        {"SP", "110.042.490.114"},
    {"SE", "27123456-3"},        {"TO", "29 01 022783 6"},     {"TO", "29.022.783-6"},
};

} // namespace

TEST(ValidaInscricaoEstadual, PublishedSampleOfEveryStateAndAWrongDigit)
{
    QStringList cobertos;
    for (const Inscricao &caso : kPublicadas) {
        const QString numero = QString::fromUtf8(caso.numero);
        const QString uf = QString::fromLatin1(caso.uf);
        EXPECT_TRUE(TamanhoInscricaoEstadualValido(numero, uf)) << caso.uf << " " << caso.numero;
        EXPECT_TRUE(ValidaInscricaoEstadual(numero, uf)) << caso.uf << " " << caso.numero;
        EXPECT_FALSE(ValidaInscricaoEstadual(TrocaUltimo(numero), uf)) << caso.uf << " " << caso.numero;
        if (!cobertos.contains(uf))
            cobertos << uf;
    }
    // The 26 states and the Federal District. A state dropped from the table fails here instead of
    // silently losing its coverage.
    EXPECT_EQ(cobertos.size(), 27);
}

TEST(ValidaInscricaoEstadual, LeadingDigits)
{
    // Valid check digit (general rule) but a leading pair the state does not issue.
    struct Caso
    {
        const char *uf;
        const char *base; // 8 digits
    };
    for (const Caso &caso :
         {Caso{"AL", "25000004"}, Caso{"AP", "04012345"}, Caso{"GO", "12987654"}, Caso{"MA", "13000038"},
          Caso{"MS", "29311594"}, Caso{"PA", "16999999"}, Caso{"RN", "21040040"}}) {
        const std::string base = caso.base;
        // The check digit is computed to be right, so the leading pair is what causes the
        // rejection.
        const std::string numero = base + std::to_string(Modulo11(Soma(base, {9, 8, 7, 6, 5, 4, 3, 2})));
        EXPECT_FALSE(ValidaInscricaoEstadual(QString::fromStdString(numero), QString::fromLatin1(caso.uf)))
            << caso.uf << " " << numero;
    }
    // The same rule with an accepted pair passes (GO "11", "15" and "20", DF "08").
    for (const char *base : {"11987654", "15987654", "20987654"}) {
        // "20987654" sums to 211, remainder 2, so its digit is 9.
        const std::string numero =
            std::string(base) + std::to_string(Modulo11(Soma(base, {9, 8, 7, 6, 5, 4, 3, 2})));
        const int resto = Soma(base, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (resto != 1) { // remainder 1 follows the Goiás range rule, tested below
            EXPECT_TRUE(ValidaInscricaoEstadual(QString::fromStdString(numero), QStringLiteral("GO")))
                << numero;
        }
    }
    const std::string df = "08300001001";
    // The second digit also covers the first, so d1 must be computed before d2. Here the sums are
    // 37 and 64, with remainders 4 and 9, giving 7 and 2: the full number is 0830000100172.
    const int d1 = Modulo11(Soma(df, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = Modulo11(Soma(df + std::to_string(d1), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_TRUE(ValidaInscricaoEstadual(QString::fromStdString(df + std::to_string(d1) + std::to_string(d2)),
                                        QStringLiteral("DF")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("0930000100109"), QStringLiteral("DF")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("0200482300112"), QStringLiteral("AC")));
}

TEST(ValidaInscricaoEstadual, StateTextAndInput)
{
    // Blanks around the state code and its letter case do not matter.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("251.040.852"), QStringLiteral("sc ")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("251.040.852"), QStringLiteral(" Sc")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("251.040.852"), QStringLiteral("EX")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("251.040.852"), QString()));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("251.040.852"), QStringLiteral("XX")));
    // A text without digits fails both the validation and the length test.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("SC")));
    EXPECT_FALSE(TamanhoInscricaoEstadualValido(QStringLiteral("ISENTO"), QStringLiteral("SC")));
    // A fragment of the list is taken as a state with the general nine-digit rule.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("251040852"), QStringLiteral("C")));
}

TEST(TamanhoInscricaoEstadualValido, LengthsPerState)
{
    struct Caso
    {
        const char *uf;
        int tamanho;
        bool valido;
    };
    // Some states accept two lengths with a gap between them, such as 9 and 14 for PE, so the
    // table tries a value in the gap as well. The 11-digit form of TO is left to
    // TocantinsTypeCode, since its length test also looks at the type code.
    const Caso casos[] = {
        {"MT", 8, false},  {"MT", 9, true},   {"MT", 11, true}, {"DF", 13, true}, {"DF", 9, false},
        {"MG", 13, true},  {"MG", 12, false}, {"PE", 9, true},  {"PE", 14, true}, {"PE", 10, false},
        {"RO", 14, true},  {"RO", 13, false}, {"RJ", 8, true},  {"RJ", 9, false}, {"BA", 8, true},
        {"BA", 9, true},   {"BA", 10, false}, {"RS", 10, true}, {"RS", 9, false}, {"SP", 12, true},
        {"SP", 13, false}, {"PR", 8, true},   {"PR", 10, true}, {"PR", 9, false}, {"AC", 9, true},
        {"AC", 13, true},  {"AC", 11, false}, {"RN", 9, true},  {"RN", 10, true}, {"RN", 11, false},
        {"SC", 9, true},   {"SC", 10, false}, {"TO", 9, true},  {"AM", 8, false},
    };
    for (const Caso &caso : casos) {
        // A run of ones has the wanted length and no regard for check digits, because the length
        // test does not verify them.
        const QString numero(caso.tamanho, QLatin1Char('1'));
        EXPECT_EQ(TamanhoInscricaoEstadualValido(numero, QString::fromLatin1(caso.uf)), caso.valido)
            << caso.uf << " " << caso.tamanho;
    }
}

TEST(ValidaInscricaoEstadual, Bahia)
{
    // Modulo 10 or 11 chosen by the first digit (8 digits) or the second digit (9 digits); the last
    // digit is computed first over the base and enters the other one.
    auto completa = [](const std::string &base, bool modulo10) {
        auto digito = [modulo10](const std::string &x) {
            // The weights run from the length plus one down to 2, so the same code serves bases of
            // 6, 7 and 8 digits.
            std::vector<int> pesos;
            for (int p = int(x.size()) + 1; p >= 2; --p)
                pesos.push_back(p);
            const int soma = Soma(x, pesos);
            return modulo10 ? (soma % 10 == 0 ? 0 : 10 - soma % 10) : Modulo11(soma);
        };
        // The order of calculation is the reverse of the order of writing. For "123456" in modulo
        // 10 the first sum is 77, giving 3; then "1234563" sums to 104, giving 6. The number is
        // written 12345663, as in the published sample 123456-63.
        const int segundo = digito(base);
        const int primeiro = digito(base + std::to_string(segundo));
        return QString::fromStdString(base + std::to_string(primeiro) + std::to_string(segundo));
    };
    struct Caso
    {
        const char *base;
        bool modulo10;
    };
    // A deciding digit of 6, 7 or 9 selects modulo 11 and the others modulo 10. "6012345" has
    // seven digits, so its second digit, 0, decides and the leading 6 does not.
    const Caso casos[] = {
        {"012345", true},   {"234567", true},   {"512345", true},   {"812345", true},  {"612345", false},
        {"712345", false},  {"912345", false},  {"1012345", true},  {"1512345", true}, {"1812345", true},
        {"0612345", false}, {"1712345", false}, {"9912345", false}, {"6012345", true},
    };
    for (const Caso &caso : casos) {
        const QString certo = completa(caso.base, caso.modulo10);
        const QString outroModulo = completa(caso.base, !caso.modulo10);
        EXPECT_TRUE(ValidaInscricaoEstadual(certo, QStringLiteral("BA"))) << certo.toStdString();
        // Both moduli can produce the same two digits for a base. The number is then valid and
        // cannot serve as a wrong example.
        if (outroModulo != certo) {
            EXPECT_FALSE(ValidaInscricaoEstadual(outroModulo, QStringLiteral("BA")))
                << outroModulo.toStdString();
        }
    }
}

TEST(ValidaInscricaoEstadual, SaoPaulo)
{
    // Industry and commerce: digits 9 and 12 are both checked.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("110042490114"), QStringLiteral("SP")));
    // The ninth digit changes from 0 to 1 while the twelfth stays, so a matching final digit is
    // not enough.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("110042491114"), QStringLiteral("SP")));
    // Rural producer, typed with "P": only digit 9 is checked.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("P-01100424.3/002"), QStringLiteral("SP")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("p011004243002"), QStringLiteral("SP")));
    // The three digits after the slash may be anything, here 999 in place of 002.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("P-01100424.3/999"), QStringLiteral("SP")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("P-01100424.4/002"), QStringLiteral("SP")));
    // The same digits without the "P" are checked as industry and commerce.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("011004243002"), QStringLiteral("SP")));
    // A remainder of 10 gives the digit 0 (the last character of "10").
    EXPECT_EQ(DigitoIESaoPaulo(QStringLiteral("00000000"), 1), QStringLiteral("0"));
    EXPECT_EQ(DigitoIESaoPaulo(QStringLiteral("00000001"), 1), QStringLiteral("0"));
    // The eighth digit has weight 10: a 1 leaves remainder 10, whose last character is 0, and a 3
    // makes 30, remainder 8.
    EXPECT_EQ(DigitoIESaoPaulo(QStringLiteral("00000003"), 1), QStringLiteral("8"));
}

TEST(ValidaInscricaoEstadual, GoiasRange)
{
    auto resto = [](const std::string &base) { return Soma(base, {9, 8, 7, 6, 5, 4, 3, 2}) % 11; };
    // Remainder 1 inside 10103105..10119997 gives 1, outside it gives 0.
    std::string dentro;
    // The search is needed because the range matters only for remainder 1. The first base already
    // qualifies: 10103105 sums to 45, remainder 1, so 101031051 is the valid number.
    for (int b = 10103105; b <= 10119997 && dentro.empty(); ++b) {
        if (resto(std::to_string(b)) == 1)
            dentro = std::to_string(b);
    }
    std::string fora;
    // This base keeps the accepted pair "10" but lies above the range, so the range alone explains
    // the different digit. 10200000 sums to 23, remainder 1, and takes 0.
    for (int b = 10200000; fora.empty(); ++b) {
        if (resto(std::to_string(b)) == 1)
            fora = std::to_string(b);
    }
    ASSERT_FALSE(dentro.empty());
    EXPECT_TRUE(ValidaInscricaoEstadual(QString::fromStdString(dentro + "1"), QStringLiteral("GO")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QString::fromStdString(dentro + "0"), QStringLiteral("GO")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QString::fromStdString(fora + "0"), QStringLiteral("GO")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QString::fromStdString(fora + "1"), QStringLiteral("GO")));
    // The one registration the authority issued with either digit.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("110944020"), QStringLiteral("GO")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("110944021"), QStringLiteral("GO")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("110944022"), QStringLiteral("GO")));
    // A base with a letter yields "0" and does not throw.
    EXPECT_EQ(DigitoIEGoias(QStringLiteral("1A")), QStringLiteral("0"));
}

TEST(ValidaInscricaoEstadual, AmapaRanges)
{
    // An independent model of the Amapá rule. The range of the base sets p, which is added to the
    // weighted sum, and d, the digit used when the result is 11. For 03012345, p is 5 and the sum
    // 74; 79 leaves 2, so the digit is 9, as in the published 030123459.
    auto digito = [](const std::string &base) {
        const int n = std::stoi(base);
        int p = 0;
        int d = 0;
        if (n >= 3000001 && n <= 3017000) {
            p = 5;
        } else if (n >= 3017001 && n <= 3019022) {
            p = 9;
            d = 1;
        }
        const int v = 11 - (p + Soma(base, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
        return v == 10 ? 0 : (v == 11 ? d : v);
    };
    int vistosOnze = 0;
    // The step of 97 samples both special ranges and the numbers above them without trying all of
    // them. The "0" in front restores the eighth digit that an integer cannot hold.
    for (int n = 3000001; n <= 3100000; n += 97) {
        const std::string base = "0" + std::to_string(n);
        const std::string numero = base + std::to_string(digito(base));
        EXPECT_TRUE(ValidaInscricaoEstadual(QString::fromStdString(numero), QStringLiteral("AP"))) << numero;
        EXPECT_FALSE(
            ValidaInscricaoEstadual(TrocaUltimo(QString::fromStdString(numero)), QStringLiteral("AP")))
            << numero;
    }
    // The fallback digit of each range (11 - remainder = 11).
    for (int n = 3017001; n <= 3019022; ++n) {
        const std::string base = "0" + std::to_string(n);
        // With p = 9, a total divisible by 11 gives 11 - 0 = 11, the case where this range answers
        // 1 and not 0.
        if ((9 + Soma(base, {9, 8, 7, 6, 5, 4, 3, 2})) % 11 == 0) {
            EXPECT_EQ(DigitoIEAmapa(QString::fromStdString(base)), QStringLiteral("1")) << base;
            ++vistosOnze;
        }
    }
    // Proves that the loop met such a base; otherwise its expectation would pass without having
    // run.
    EXPECT_GT(vistosOnze, 0);
}

TEST(ValidaInscricaoEstadual, RondoniaOldAndNewForms)
{
    // Old form: municipality code, five digits and a digit over those five (weights 6..2).
    EXPECT_TRUE(TamanhoInscricaoEstadualValido(QStringLiteral("101.62521-3"), QStringLiteral("RO")));
    // The code 101 takes no part in the sum: 62521 gives 36+10+20+6+2 = 74, remainder 8, digit 3.
    // That is why 999 in its place is valid too.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("101.62521-3"), QStringLiteral("RO")));
    EXPECT_TRUE(
        ValidaInscricaoEstadual(QStringLiteral("999.62521-3"), QStringLiteral("RO"))); // code not in it
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("101.62521-4"), QStringLiteral("RO")));
    // The new form has 14 digits. Its last five weights are also 6 to 2, so zeros in front leave
    // the sum at 74 and the digit at 3. The next number has 13 digits and is rejected.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("00000000625213"), QStringLiteral("RO")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("0000000062521"), QStringLiteral("RO")));
    // Remainder 0 gives 1 and remainder 1 gives 0.
    for (int n = 0; n < 3000; n += 7) {
        // The largest n adds under 24 million, so the base keeps its 13 digits.
        std::string base = std::to_string(1000000000000LL + n * 7919LL).substr(0, 13);
        const int resto = Soma(base, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // The modulo 10 folds both special cases into one formula: remainder 0 gives 11 % 10 = 1,
        // remainder 1 gives 10 % 10 = 0, and remainder 2 gives 9.
        const int esperado = (11 - resto) % 10;
        EXPECT_TRUE(ValidaInscricaoEstadual(QString::fromStdString(base + std::to_string(esperado)),
                                            QStringLiteral("RO")))
            << base;
    }
}

TEST(ValidaInscricaoEstadual, TocantinsTypeCode)
{
    for (const char *tipo : {"01", "02", "03", "99"}) {
        // The type code is left out of the check digit, so the final 6 suits all four types and
        // also the nine-digit 290227836. Its sum is 170, remainder 5, and 11 - 5 = 6.
        const QString numero = QStringLiteral("29") + QLatin1String(tipo) + QStringLiteral("0227836");
        EXPECT_TRUE(ValidaInscricaoEstadual(numero, QStringLiteral("TO"))) << tipo;
    }
    // Type 05 is refused by the length test already, though the number has 11 digits like the
    // accepted ones.
    EXPECT_FALSE(TamanhoInscricaoEstadualValido(QStringLiteral("29050227836"), QStringLiteral("TO")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("29050227836"), QStringLiteral("TO")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("290227836"), QStringLiteral("TO")));
}

TEST(ValidaInscricaoEstadual, PernambucoAndParana)
{
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("0321418-40"), QStringLiteral("PE")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("0321418-30"), QStringLiteral("PE")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("18.1.001.0000004-9"), QStringLiteral("PE")));
    // Old form: remainder 0 gives 1, remainder 1 gives 0 (weights 5,4,3,2,1,9,...,2).
    int vistos = 0;
    for (long long n = 0; n < 4000 && vistos < 40; ++n) {
        const std::string base = std::to_string(1810010000000LL + n * 613);
        // The weight after 1 restarts at 9. For the sample 1810010000004 the sum is 5+32+3+9+8 =
        // 57, remainder 2, digit 9.
        const int resto = Soma(base, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // Remainders 2 to 10 follow the plain 11 - remainder, so the loop keeps to the two
        // exceptions and stops after 40 of them.
        if (resto > 1)
            continue;
        EXPECT_EQ(DigitoIEPernambuco(QString::fromStdString(base)), QString::number(resto == 0 ? 1 : 0));
        ++vistos;
    }
    EXPECT_GT(vistos, 0);

    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("123.45678-50"), QStringLiteral("PR")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("123.45678-51"), QStringLiteral("PR")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("123.45678-40"), QStringLiteral("PR")));
    // Passing the length test does not make a number valid: eight digits are an accepted length
    // for PR, yet this one fails validation.
    EXPECT_TRUE(TamanhoInscricaoEstadualValido(QStringLiteral("12345678"), QStringLiteral("PR")));
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("12345678"), QStringLiteral("PR")));
}

TEST(ValidaInscricaoEstadual, MinasGerais)
{
    // First digit over the number with "0" after the municipality code, weights 1,2,...; the digits
    // of the products added. Second digit: weights 3,2,11,...,2.
    for (long long n = 0; n < 200; ++n) {
        const std::string onze = std::to_string(10000000000LL + n * 48271).substr(0, 11);
        // The inserted zero shifts the alternating weights of what follows, and it serves the
        // first digit only. For the published 062.307.904/0081 the text is 062030790400; the digit
        // sums of the products total 32, so the first digit is 8.
        const std::string com0 = onze.substr(0, 3) + "0" + onze.substr(3);
        int soma = 0;
        for (std::size_t i = 0; i < com0.size(); ++i) {
            const int produto = (com0[i] - '0') * (i % 2 == 0 ? 1 : 2);
            soma += produto / 10 + produto % 10;
        }
        const int primeiro = (10 - soma % 10) % 10;
        // This sum uses the eleven digits without the inserted zero, plus the first check digit.
        // For the same sample it is 219, remainder 10, digit 1.
        const int segundo =
            Modulo11(Soma(onze + std::to_string(primeiro), {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
        const QString numero =
            QString::fromStdString(onze + std::to_string(primeiro) + std::to_string(segundo));
        EXPECT_TRUE(ValidaInscricaoEstadual(numero, QStringLiteral("MG"))) << numero.toStdString();
        QString primeiroErrado = numero;
        // Index 11 is the first check digit, right after the eleven base digits. The second is
        // left as it was.
        primeiroErrado[11] = QChar('0' + (primeiro + 1) % 10);
        EXPECT_FALSE(ValidaInscricaoEstadual(primeiroErrado, QStringLiteral("MG"))) << numero.toStdString();
    }
}

TEST(DigitRoutines, RoraimaAndModulo10)
{
    // Roraima: position weights from the left, modulo 9.
    EXPECT_EQ(DigitoIERoraima(QStringLiteral("24006628")), QStringLiteral("1"));
    EXPECT_EQ(DigitoIERoraima(QStringLiteral("24000000")), QString::number((2 * 1 + 4 * 2) % 9));
    EXPECT_EQ(DigitoIEModulo10(QStringLiteral("123456")), QStringLiteral("3"));
    // The weights grow from 2 at the right and restart at 2 after the maximum, 7. Seven nines
    // weigh 9 * (2+3+4+5+6+7+2) = 261, remainder 8, digit 3.
    EXPECT_EQ(DigitoModulo11PesoMaximo(QStringLiteral("9999999"), 7), QStringLiteral("3"));
    EXPECT_EQ(DigitoIERondonia(QStringLiteral("0000000062521")), QStringLiteral("3"));
}
