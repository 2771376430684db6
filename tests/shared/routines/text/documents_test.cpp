/*
 * Checks the routines that validate and lay out Brazilian documents, phones, e-mail addresses,
 * states and postal codes, mostly by walking tables of input and expected result. Check digits are
 * worked out a second time by local helpers, so the routines are compared with a separate
 * calculation and not with themselves. Those helpers build valid numbers from a counter, and
 * changing one digit gives the matching invalid ones. Generation has no randomness, so a failure
 * repeats with the same number.
 */
#include "shared/routines/text/documents.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tavil::shared;

namespace {

// CPF and CNPJ digits by the Receita Federal's published weights (left to right): sum, then
// (sum x 10) mod 11, 10 counting as 0.
int DigitoReceita(const std::string &base, const std::vector<int> &pesos)
{
    int soma = 0;
    for (std::size_t i = 0; i < base.size(); ++i)
        soma += (base[i] - '0') * pesos[i];
    // For 123456789 the first CPF sum is 210, and 2100 mod 11 is 10, which the last step turns
    // into 0.
    return soma * 10 % 11 % 10;
}

std::string CpfCompleto(const std::string &nove)
{
    const int d1 = DigitoReceita(nove, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // The first digit takes part in the second sum, so the order is fixed. For 123456789 the
    // digits are 0 and then 9: the second sum is 255 and 2550 mod 11 is 9.
    const int d2 = DigitoReceita(nove + std::to_string(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return nove + std::to_string(d1) + std::to_string(d2);
}

std::string CnpjCompleto(const std::string &doze)
{
    // The weights run 2 to 9 from the right and start again at 2. For 112223330001 the sums are
    // 102 and 120, which give the digits 8 and 1.
    const int d1 = DigitoReceita(doze, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = DigitoReceita(doze + std::to_string(d1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return doze + std::to_string(d1) + std::to_string(d2);
}

// Turns a counter into a repeatable run of digits of fixed length. Seed 1 gives 136066, and for
// nine digits it is filled on the left to 777136066; a longer number would keep its last digits.
std::string Base(long long semente, int tamanho)
{
    std::string s = std::to_string(semente * 104729 + 31337);
    while (int(s.size()) < tamanho)
        s = "7" + s;
    return s.substr(s.size() - tamanho);
}

// Moves the last digit up by one, 9 going round to 0, so the result has the same length and a
// different check digit. The text must not be empty.
QString TrocaUltimo(const std::string &numero)
{
    std::string s = numero;
    s.back() = char('0' + (s.back() - '0' + 1) % 10);
    return QString::fromStdString(s);
}

} // namespace

TEST(ValidaCnpjCpf, PublishedNumbers)
{
    struct Caso
    {
        const char *documento;
        bool valido;
    };
    // Runs of one digit such as 111.111.111-11 satisfy the CPF sums (54 and 65 both give 1) yet
    // must be refused, so the sums alone are not enough.
    const Caso casos[] = {
        {"123.456.789-09", true},
        {"529.982.247-25", true},
        {"111.444.777-35", true},
        {"123.456.789-08", false},
        {"123.456.789-19", false},
        {"111.111.111-11", false},
        {"000.000.000-00", false},
        {"999.999.999-99", false},
        {"11.222.333/0001-81", true},
        {"11.444.777/0001-61", true},
        {"33.000.167/0001-01", true},
        {"00.000.000/0001-91", true},
        {"11.222.333/0001-80", false},
        {"11.222.333/0001-18", false},
        {"00.000.000/0000-00", false},
        {"11111111111111", true}, // accepted as a CNPJ although its digits do not match
        {"22222222222222", false},
        {"1122233300018", false}, // 13 digits
        {"123456789090", false},  // 12 digits
        {"", false},
        {"abc", false},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(ValidaCnpjCpf(QString::fromUtf8(caso.documento)), caso.valido) << caso.documento;
}

TEST(ValidaCnpjCpf, GeneratedNumbersAndOneWrongDigit)
{
    for (int i = 1; i <= 200; ++i) {
        const std::string cpf = CpfCompleto(Base(i, 9));
        const std::string cnpj = CnpjCompleto(Base(i * 3, 8) + "0001");
        EXPECT_TRUE(ValidaCnpjCpf(QString::fromStdString(cpf))) << cpf;
        EXPECT_TRUE(ValidaCnpjCpf(QString::fromStdString(cnpj))) << cnpj;
        EXPECT_FALSE(ValidaCnpjCpf(TrocaUltimo(cpf))) << cpf;
        EXPECT_FALSE(ValidaCnpjCpf(TrocaUltimo(cnpj))) << cnpj;
    }
}

TEST(FormataCnpjCpf, LayoutsDigits)
{
    EXPECT_EQ(FormataCnpjCpf(QStringLiteral("12345678000195")), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(FormataCnpjCpf(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(FormataCnpjCpf(QStringLiteral("123.456.789-09")), QStringLiteral("123.456.789-09"));
    // Characters other than digits are dropped first, and with none left the result is empty, not
    // a bare mask.
    EXPECT_EQ(FormataCnpjCpf(QStringLiteral("abc")), QString());
    // Too few digits still go through the CPF mask, and its signs stay in place.
    EXPECT_EQ(FormataCnpjCpf(QStringLiteral("12345")), QStringLiteral("123.45.-"));

    EXPECT_EQ(MascaraCnpjCpf(QStringLiteral("12345678000195")), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(MascaraCnpjCpf(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(MascaraCnpjCpf(QString()), QString());
}

TEST(FormataDocumento, EveryKind)
{
    struct Caso
    {
        const char *texto;
        int tipo;
        const char *esperado;
    };
    // Kind 5 depends on the last digit: 7480 ends in 0 and gets 0X, 0011 ends in 1 and stays 1.
    // Kind 99 is laid out like kind 7, so an unknown kind does not fail, and an empty text gets no
    // mask.
    const Caso casos[] = {
        {"1133334444", 0, "(11)3333-4444"},
        {"17033259504", 1, "170.33259.50/4"},
        {"12345678909", 2, "123.456.789-09"},
        {"12345678", 3, "12345-678"},
        {"12345678000195", 4, "12.345.678/0001-95"},
        {"7480", 5, "748-0X"},
        {"0011", 5, "001-1"},
        {"123456", 6, "12345-6"},
        {"12345678", 7, "1234567-8"},
        {"12345678", 99, "1234567-8"},
        {"", 2, ""},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(FormataDocumento(QString::fromLatin1(caso.texto), caso.tipo),
                  QString::fromLatin1(caso.esperado))
            << caso.texto << " " << caso.tipo;
}

TEST(ValidaPIS, CheckDigitAndExactLength)
{
    // The products for 1703325950 add up to 150, which leaves 7 when divided by 11, and 11 - 7 is
    // the final 4.
    EXPECT_TRUE(ValidaPIS(QStringLiteral("17033259504")));
    EXPECT_TRUE(ValidaPIS(QStringLiteral("12345678919")));
    EXPECT_FALSE(ValidaPIS(QStringLiteral("17033259505")));
    EXPECT_FALSE(ValidaPIS(QStringLiteral("170.33259.50-4"))); // no digit extraction
    EXPECT_FALSE(ValidaPIS(QStringLiteral("1703325950")));
    EXPECT_FALSE(ValidaPIS(QStringLiteral("1703325950A")));
    EXPECT_FALSE(ValidaPIS(QString()));
    // Remainder 0 or 1 gives the digit 0: find one by the published weights 3,2,9,...,2.
    const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The loop has no upper bound but does end: seed 7 gives 7777764440 with sum 287, remainder 1,
    // and it stops there.
    for (long long semente = 1;; ++semente) {
        const std::string base = Base(semente, 10);
        int soma = 0;
        for (int i = 0; i < 10; ++i)
            soma += (base[i] - '0') * pesos[i];
        // 11 minus a remainder of 0 or 1 is 11 or 10, which is no single digit; other bases would
        // not reach this case.
        if (soma % 11 > 1)
            continue;
        EXPECT_TRUE(ValidaPIS(QString::fromStdString(base + "0"))) << base;
        EXPECT_FALSE(ValidaPIS(QString::fromStdString(base + "1"))) << base;
        break;
    }
}

TEST(ValidaEmail, Rules)
{
    struct Caso
    {
        const char *email;
        bool valido;
    };
    const Caso casos[] = {
        {"ab@c.de", true},
        {"joao.silva+loja@exemplo.com.br", true},
        {"a_b-c{x}~'*=?^&/@dominio.com", true},
        {"A@c.de", false},     // one character before "@"
        {"ab@cde", false},     // no dot in the domain
        {"ab@cde.", false},    // dot as the last character
        {"ab@.cd.ef", false},  // dot right after "@"
        {"ab..c@d.ef", false}, // two dots in a row
        {"ab@c..de", false},
        {".ab@c.de", false}, // leading dot
        {"ab@c.de ", false}, // trailing blank
        {" ab@c.de", false},
        {"ab@c@d.ef", false},       // second "@"
        {"joão@c.de", false},       // accented letter
        {"ab@c.de;cd@e.fg", false}, // list separator
        {"ab,c@d.ef", false},
        {"", false},
        {"   ", false},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(caso.email)), caso.valido) << caso.email;

    // The domain with its @ has 15 characters, so 235 letters before it make 250, which is
    // accepted; one more letter is refused.
    const QString dominio = QStringLiteral("@exemplo.com.br");
    const QString com250 = QString(250 - dominio.size(), QLatin1Char('a')) + dominio;
    EXPECT_TRUE(ValidaEmail(com250));
    EXPECT_FALSE(ValidaEmail(QLatin1Char('a') + com250));
}

TEST(FormataTelefoneExibicao, Layouts)
{
    struct Caso
    {
        const char *telefone;
        const char *esperado;
    };
    // Length alone does not choose the layout. Eleven digits are a 0800 number, a number after a
    // leading 0, or an area code with nine digits, depending on how they start. An empty input
    // still gives the two separating blanks.
    const Caso casos[] = {
        {"(11) 98765-4321", "11 98765 4321"},
        {"(11) 3333-4444", "11 3333 4444"},
        {"33334444", "3333 4444"},
        {"987654321", "98765 4321"},
        {"08001234567", "0800 123 4567"},
        {"0800123456", "0800 12 3456"},
        {"01133334444", "11 3333 4444"}, // leading 0 before an 8-digit number
        {"0113333444", "11 333 3444"},   // leading 0, 10 digits
        {"1133334444123", "11 3333 4444 r. 123"},
        {"", "  "},
        {"0800", "0800"}, // no layout for this length: the digits as they are
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(FormataTelefoneExibicao(QString::fromLatin1(caso.telefone)),
                  QString::fromLatin1(caso.esperado))
            << caso.telefone;
}

TEST(FormataNumeroWhatsApp, Layouts)
{
    EXPECT_EQ(FormataNumeroWhatsApp(QStringLiteral("11987654321"), QStringLiteral("+55")),
              QStringLiteral("+55 (11) 9.8765-4321"));
    // In area 41 the number starting 99 loses its first 9, while the one starting 97 keeps it and
    // gets a point after it. An empty country code leaves the blank before the bracket.
    EXPECT_EQ(FormataNumeroWhatsApp(QStringLiteral("41999887766"), QStringLiteral("+55")),
              QStringLiteral("+55 (41) 9988-7766"));
    EXPECT_EQ(FormataNumeroWhatsApp(QStringLiteral("(41) 97654-3210"), QStringLiteral("+55")),
              QStringLiteral("+55 (41) 9.7654-3210"));
    EXPECT_EQ(FormataNumeroWhatsApp(QStringLiteral("4133334444"), QString()),
              QStringLiteral(" (41) 3333-4444"));
    EXPECT_EQ(FormataNumeroWhatsApp(QStringLiteral("30988887777"), QString()),
              QStringLiteral(" (30) 9.8888-7777"));
}

TEST(UfValida, AbbreviationsExAndBlanks)
{
    // Case does not matter here, and EX and two blanks pass as well as the 27 units; one blank or
    // an empty text does not.
    for (const char *uf :
         {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB", "PE",
          "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX", "sc", "Sp", "  "})
        EXPECT_TRUE(UfValida(QString::fromLatin1(uf))) << uf;
    for (const char *uf : {"XX", "", " ", "S", "BR"})
        EXPECT_FALSE(UfValida(QString::fromLatin1(uf))) << uf;
}

TEST(NomeEstado, ExactAbbreviation)
{
    EXPECT_EQ(NomeEstado(QStringLiteral("SP")), QStringLiteral("São Paulo"));
    EXPECT_EQ(NomeEstado(QStringLiteral("AP")), QStringLiteral("Amapá"));
    EXPECT_EQ(NomeEstado(QStringLiteral("RO")), QStringLiteral("Rondônia"));
    EXPECT_EQ(NomeEstado(QStringLiteral("MS")), QStringLiteral("Mato Grosso do Sul"));
    // Unlike UfValida, the lookup wants capitals, and EX has no name. QString compares null and
    // empty as equal, so these lines settle just that no text comes back.
    EXPECT_EQ(NomeEstado(QStringLiteral("sc")), QString());
    EXPECT_EQ(NomeEstado(QStringLiteral("EX")), QString());
    EXPECT_EQ(NomeEstado(QString()), QString());
}

TEST(Cep, StateRanges)
{
    // AM, DF and GO each have two ranges, split by a neighbour: 69300 to 69399 belongs to RR,
    // between the two parts of AM.
    struct Caso
    {
        const char *cep;
        const char *uf;
    };
    // One CEP at each end of every range.
    const Caso casos[] = {
        {"01000-000", "SP"}, {"19999-999", "SP"}, {"20000-000", "RJ"}, {"28999-999", "RJ"},
        {"29000-000", "ES"}, {"29999-999", "ES"}, {"30000-000", "MG"}, {"39999-999", "MG"},
        {"40000-000", "BA"}, {"48999-999", "BA"}, {"49000-000", "SE"}, {"49999-999", "SE"},
        {"50000-000", "PE"}, {"56999-999", "PE"}, {"57000-000", "AL"}, {"57999-999", "AL"},
        {"58000-000", "PB"}, {"58999-999", "PB"}, {"59000-000", "RN"}, {"59999-999", "RN"},
        {"60000-000", "CE"}, {"63999-999", "CE"}, {"64000-000", "PI"}, {"64999-999", "PI"},
        {"65000-000", "MA"}, {"65999-999", "MA"}, {"66000-000", "PA"}, {"68899-999", "PA"},
        {"68900-000", "AP"}, {"68999-999", "AP"}, {"69000-000", "AM"}, {"69299-999", "AM"},
        {"69400-000", "AM"}, {"69899-999", "AM"}, {"69300-000", "RR"}, {"69399-999", "RR"},
        {"69900-000", "AC"}, {"69999-999", "AC"}, {"70000-000", "DF"}, {"72799-999", "DF"},
        {"73000-000", "DF"}, {"73699-999", "DF"}, {"72800-000", "GO"}, {"72999-999", "GO"},
        {"73700-000", "GO"}, {"76799-999", "GO"}, {"76800-000", "RO"}, {"76999-999", "RO"},
        {"77000-000", "TO"}, {"77999-999", "TO"}, {"78000-000", "MT"}, {"78899-999", "MT"},
        {"79000-000", "MS"}, {"79999-999", "MS"}, {"80000-000", "PR"}, {"87999-999", "PR"},
        {"88000-000", "SC"}, {"89999-999", "SC"}, {"90000-000", "RS"}, {"99999-999", "RS"},
    };
    for (const Caso &caso : casos) {
        const QString cep = QString::fromLatin1(caso.cep);
        const QString uf = QString::fromLatin1(caso.uf);
        EXPECT_EQ(UfDoCep(cep), uf) << caso.cep;
        EXPECT_TRUE(CepPertenceUF(cep, uf)) << caso.cep;
        EXPECT_FALSE(
            CepPertenceUF(cep, uf == QLatin1String("SP") ? QStringLiteral("RJ") : QStringLiteral("SP")))
            << caso.cep;
        EXPECT_TRUE(CepPertenceUF(cep, QStringLiteral("EX"))) << caso.cep;
    }
}

TEST(Cep, EdgeCases)
{
    EXPECT_TRUE(CepPertenceUF(QStringLiteral("88000-000"), QStringLiteral("SC")));
    EXPECT_FALSE(CepPertenceUF(QStringLiteral("88000-000"), QStringLiteral("PR")));
    // A bare mask counts as no CEP given and fits the state asked for, whereas UfDoCep answers it
    // with an empty text.
    EXPECT_TRUE(CepPertenceUF(QStringLiteral("-"), QStringLiteral("SC")));
    EXPECT_TRUE(CepPertenceUF(QStringLiteral(" - "), QStringLiteral("AM")));
    EXPECT_FALSE(CepPertenceUF(QStringLiteral("1234"), QStringLiteral("SP")));
    EXPECT_FALSE(CepPertenceUF(QStringLiteral("78950-000"), QStringLiteral("MT")));
    EXPECT_FALSE(CepPertenceUF(QStringLiteral("78950-000"), QStringLiteral("RO")));
    // Below 01000-000 the two routines differ: CepPertenceUF refuses 00999-999 for SP, while
    // UfDoCep gives SP for 00500-000.
    EXPECT_FALSE(CepPertenceUF(QStringLiteral("00999-999"), QStringLiteral("SP")));
    EXPECT_TRUE(CepPertenceUF(QStringLiteral("12345"), QStringLiteral("EX")));

    EXPECT_EQ(UfDoCep(QStringLiteral("01001-000")), QStringLiteral("SP"));
    EXPECT_EQ(UfDoCep(QStringLiteral("00500-000")), QStringLiteral("SP"));
    EXPECT_EQ(UfDoCep(QStringLiteral("78950-000")), QString());
    EXPECT_EQ(UfDoCep(QStringLiteral("12345")), QString());
    EXPECT_EQ(UfDoCep(QStringLiteral("-")), QString());
}
