// The bank fields of a boleto: full and printed nosso número, free field, bar code and typeable line for each
// bank, with the refusals that leave a boleto without codes. The check digits inside the expected texts are
// worked out by the small modulo routines of this file, written apart from the library's.

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "shared/routines/text/check_digits.h"

using namespace tavil::backoffice::boleto;
using tavil::platform::TDateTime;

namespace {

// Takes day, month and year in the Brazilian order and turns them round for QDate: data(10, 3,
// 2025) is 10 March 2025.
TDateTime data(int d, int m, int a)
{
    return TDateTime::fromDate(QDate(a, m, d));
}

// Sum of the digits weighted from the right with weights cycling from 2 up to `maximo`.
int soma(const QString &s, int maximo)
{
    // For 123 the sum is 3*2 + 2*3 + 1*4 = 16. The text must hold digits only, since each
    // character is turned into a number by subtracting '0'.
    int total = 0, peso = 2;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        total += (s[i].unicode() - '0') * peso;
        // With a maximum of 7 the weights repeat every six digits, with 9 every eight, so the
        // seventh digit from the right weighs 2 again in the first case.
        peso = peso == maximo ? 2 : peso + 1;
    }
    return total;
}

// Modulo 11 weights 2..9: remainders 0 and 1 give `baixo`, else 11 - remainder.
QString mod11(const QString &s, int baixo = 0)
{
    // Remainders 0 and 1 would give 11 and 10, which don't fit in one character. The caller
    // chooses what replaces them: 0 by default, 1 for the general digit of the bar code and some
    // Caixa numbers.
    const int r = soma(s, 9) % 11;
    return QString::number(r <= 1 ? baixo : 11 - r);
}

// As mod11, but remainder 1 prints X instead of a digit, so the result is a text and can't always
// be read back as a number.
QString mod11X(const QString &s)
{
    const int r = soma(s, 9) % 11;
    return r == 1 ? QStringLiteral("X") : QString::number(r == 0 ? 0 : 11 - r);
}

// Weights 2 and 1 alternate from the right and the digits of each product are added. For 123412345
// the total is 29, so the digit is 1.
QString mod10(const QString &s)
{
    int total = 0, peso = 2;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const int p = (s[i].unicode() - '0') * peso;
        // A product is at most 18, so its two digits are the quotient and the remainder by 10.
        total += p / 10 + p % 10;
        peso = 3 - peso;
    }
    // The outer remainder turns 10 into 0 when the total is a multiple of 10.
    return QString::number((10 - total % 10) % 10);
}

// Banrisul's two digits: modulo 10, then modulo 11 weights 2..7 over the number and the first digit, where
// remainder 1 raises the first digit (9 becomes 0) and tries again.
QString duplo(const QString &s)
{
    // The first digit is provisional: the second calculation may change it, so both are returned
    // together.
    int d1 = mod10(s).toInt();
    for (;;) {
        const int r = soma(s + QString::number(d1), 7) % 11;
        if (r == 1) {
            // The loop ends on the second pass at the latest. The first digit weighs 2, so raising
            // it takes the remainder from 1 to 3; going from 9 to 0 takes 18 off the sum and
            // leaves remainder 5.
            d1 = (d1 + 1) % 10;
            continue;
        }
        return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
    }
}

// The bar code the typeable line stands for.
QString codigoDaLinha(const QString &linha)
{
    // Undoes the order of the typeable line. Without dots and spaces it has 47 digits: bank and
    // currency, the free field in pieces of 5, 10 and 10, the general digit at index 32, then due
    // factor and amount. Indexes 9, 20 and 31 are the digits of the three groups; the bar code has
    // no place for them, so they are skipped and 44 digits remain.
    QString d = linha;
    d.remove(u'.').remove(u' ');
    return d.mid(0, 4) + d.mid(32, 1) + d.mid(33, 14) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10);
}

// Every boleto here starts with the same due date and amount, so the bar code test can write 1016
// and 0000123456 as constants. Changing either value here means changing them there.
TRegistroBoleto base(const char *banco)
{
    TRegistroBoleto b;
    b.banco = QString::fromUtf8(banco);
    b.dtVencimento = data(10, 3, 2025);
    b.valorTituloCentavos = 123456;
    return b;
}

// One boleto with the texts expected of it. The entries are filled by position, so the order of
// the fields matters: label for failures, input, full nosso número, printed nosso número, free
// field.
struct Fixture
{
    const char *nome;
    TRegistroBoleto boleto;
    QString completo;
    QString impresso;
    QString livre;
};

// Builds one or more boletos per bank, with the free field spelt out piece by piece so that its 25
// digits can be followed. The first entry must stay the Banco do Brasil wallet of 17 positions,
// because EntradaRuimRecusadaSemCodigos copies it with front() and spoils one field.
std::vector<Fixture> fixtures()
{
    std::vector<Fixture> f;
    {
        // The bank field may carry the name after the code; only its first three characters
        // identify the bank.
        auto b = base("001 - Banco do Brasil");
        b.tipoCarteira = QStringLiteral("1 (nosso n.c/17 posições)");
        b.nossoNumero = QStringLiteral("12345670000000001");
        b.carteira = QStringLiteral("17");
        f.push_back({"001 17", b, b.nossoNumero, b.nossoNumero, "000000" + b.nossoNumero + "17"});
    }
    {
        // Free field of 11 + 4 + 8 + 2 digits. The wallet 17-019 contributes only its first two
        // characters.
        auto b = base("001");
        b.tipoCarteira = QStringLiteral("1 (nosso n.c/11 posições)");
        b.nossoNumero = QStringLiteral("12345678901");
        b.carteira = QStringLiteral("17-019");
        b.codigoAgencia = QStringLiteral("1234-5"); // without its last 2 characters: 1234
        b.codigoConta = QStringLiteral("123456");   // without its last character: 00012345
        f.push_back({"001 11", b, b.nossoNumero, b.nossoNumero,
                     "12345678901"
                     "1234"
                     "00012345"
                     "17"});
    }
    {
        // The number is printed with a hyphen before its last digit and the wallet after five
        // spaces. In the free field account and number are padded to 8 digits: 4 + 8 + 8 + 2 + 3.
        auto b = base("004");
        b.nossoNumero = QStringLiteral("1234567");
        b.carteira = QStringLiteral("21");
        b.codigoAgencia = QStringLiteral("0123");
        b.codigoConta = QStringLiteral("1234567");
        f.push_back({"004", b, "1234567", "123456-7     21",
                     "0123"
                     "01234567"
                     "01234567"
                     "21"
                     "000"});
    }
    {
        auto b = base("021");
        b.nossoNumero = QStringLiteral("12345678");
        b.codigoConta = QStringLiteral("1234567");
        const QString c = "12345678"
                          "00001234567"
                          "4"
                          "021";
        // The 23 digits of c get two check digits, and the second also covers the first. Here
        // modulo 10 gives 2; with it the modulo 11 sum is 367, remainder 4, digit 7, so the free
        // field ends in 27.
        const QString c10 = c + mod10(c);
        f.push_back({"021", b, "12345678", "12345678", c10 + mod11(c10)});
    }
    {
        auto b = base("027");
        b.nossoNumero = QStringLiteral("1234567890123");
        b.codigoCedente = QStringLiteral("12345");
        // The sum for the first digit is 286, remainder 0, so it is 0. After the 3 is appended the
        // second sum is 290, remainder 4, digit 7: the number ends in 037, which the printed form
        // shows as its last group.
        const QString d1 = mod11X("1234567890123");
        const QString n = "1234567890123" + d1 + "3" + mod11X("1234567890123" + d1 + "3");
        const QString c = "12345"
                          "123"
                          "25"
                          "4567890123"
                          "027";
        const QString c10 = c + mod10(c);
        f.push_back({"027", b, n, "12345.6789.0123." + n.mid(13, 3), c10 + mod11(c10)});
    }
    {
        // The number is padded to 13 digits, and the wallet code 101 is read from the start of the
        // wallet type text: 1 + 7 + 13 + 1 + 3 digits.
        auto b = base("033");
        b.nossoNumero = QStringLiteral("123");
        b.codCedenteCarteira = QStringLiteral("1234567");
        b.tipoCarteira = QStringLiteral("101 - Cobrança simples");
        f.push_back({"033", b, "0000000000123", "0000000000123",
                     "9"
                     "1234567"
                     "0000000000123"
                     "0"
                     "101"});
    }
    {
        auto b = base("041");
        b.nossoNumero = QStringLiteral("1234567890");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoCedente = QStringLiteral("1234567");
        // The free field takes only the first eight digits of the number; the final 90 appears
        // just in print. For these 23 digits modulo 10 gives 3, then the sum is 372, remainder 9,
        // digit 2, so the field ends in 32.
        const QString c = "21"
                          "1234"
                          "1234567"
                          "12345678"
                          "40";
        f.push_back({"041", b, "1234567890", "12345678-90", c + duplo(c)});
    }
    // The three banks share one free field and one check digit; only 237 prints the number with
    // separators. The check digit belongs to the full number and stays out of the free field.
    for (const char *banco : {"237", "084", "133"}) {
        auto b = base(banco);
        b.nossoNumero = QStringLiteral("123");
        b.carteira = QStringLiteral("09");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoCedente = QStringLiteral("1234567"); // without its last digit: 0123456
        // 0900000000123 weights 2..7 from the right: 3*2 + 2*3 + 1*4 + 9*7 = 79; 79 mod 11 = 2; 11 - 2 = 9.
        const QString n = "0900000000123"
                          "9";
        f.push_back({banco, b, n, QString::fromUtf8(banco) == u"237" ? "09/00000000123-9" : n,
                     "1234"
                     "09"
                     "00000000123"
                     "0123456"
                     "0"});
    }
    {
        // The 17-digit number goes in whole between the agreement and the wallet: 6 + 17 + 2
        // digits.
        auto b = base("085");
        b.nossoNumero = QStringLiteral("12345678000000001");
        b.convenio = QStringLiteral("123456");
        b.codigoConta = QStringLiteral("12345678");
        b.carteira = QStringLiteral("01");
        f.push_back({"085", b, b.nossoNumero, b.nossoNumero,
                     "123456"
                     "12345678"
                     "000000001"
                     "01"});
    }
    {
        auto b = base("097");
        b.nossoNumero = QStringLiteral("42");
        b.cnpjEmitente = QStringLiteral("12.345.678/0001-95");
        b.codigoAgencia = QStringLiteral("1234");
        b.convenio = QStringLiteral("123456");
        // The digit after the bank code comes from the issuer's CNPJ without its punctuation: the
        // sum is 245, remainder 3, digit 8. The number then has 20 digits, and five zeros complete
        // the free field.
        const QString n = "097" + mod11("12345678000195") +
                          "1234"
                          "123456"
                          "000042";
        f.push_back({"097", b, n, n, "00000" + n});
    }
    {
        auto b = base("104");
        b.nossoNumero = QStringLiteral("5");
        b.carteira = QStringLiteral("SIGCB SR");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoCedente = QStringLiteral("123456");
        // 24000000000000005: 5*2 + 4*9 + 2*2 = 50; 50 mod 11 = 6; 11 - 6 = 5.
        const QString n = "240000000000000055";
        // The number is spread over the field, its two leading digits 2 and 4 standing between
        // groups of three. The digit of 123456 is 0, as its sum is 77; the closing digit is also
        // 0, as the sum of c is 155, remainder 1.
        const QString c = "123456" + mod11("123456") +
                          "000"
                          "2"
                          "000"
                          "4"
                          "000000005";
        f.push_back({"104 SIGCB SR", b, n, "24000000000000005-5", c + mod11(c)});
    }
    {
        auto b = base("104");
        b.nossoNumero = QStringLiteral("123");
        b.carteira = QStringLiteral("SICOB CR");
        b.codigoAgencia = QStringLiteral("1234");
        b.convenio = QStringLiteral("1234567");
        b.codigoCedente = QStringLiteral("12345");
        // The number gets a leading 9 and is padded to 10 digits. The sum is 43, remainder 10,
        // digit 1. On this wallet remainders 0 and 1 would give 1, hence the second argument.
        const QString n = "9000000123" + mod11("9000000123", 1);
        f.push_back({"104 SICOB CR", b, n, "9000000123-" + n.right(1),
                     "9000000123"
                     "1234"
                     "567"
                     "00012345"});
    }
    {
        auto b = base("104");
        b.nossoNumero = QStringLiteral("123");
        // The flag alone selects this layout; no wallet is set. The free field takes the 18 digits
        // before the check digit, which only the full and printed numbers show: 1 + 6 + 18.
        b.nossoNumeroCaixa17Posicoes = true;
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoCedente = QStringLiteral("123456");
        const QString n = "900000000000000123" + mod11("900000000000000123", 1);
        f.push_back({"104 17", b, n, n.chopped(1) + "-" + n.right(1),
                     "1"
                     "123456" +
                         n.left(18)});
    }
    {
        auto b = base("104");
        b.nossoNumero = QStringLiteral("123");
        b.carteira = QStringLiteral("CR");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoCedente = QStringLiteral("123456");
        // The sum is 8*8 + 16 = 80, remainder 3, digit 8. The free field uses the 14 digits after
        // the leading 8 and only the first five of the beneficiary code.
        const QString n = "800000000000123" + mod11("800000000000123", 1);
        f.push_back({"104 CR", b, n, n.chopped(1) + "-" + n.right(1),
                     "12345"
                     "1234"
                     "87" +
                         n.mid(1, 14)});
    }
    {
        auto b = base("136");
        b.nossoNumero = QStringLiteral("00123456789");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoConta = QStringLiteral("12345-6");
        // The stored number has 11 digits and loses its first zero before the digit is worked out.
        // The sum is 202, remainder 4, digit 7, so the full number is 01234567897.
        const QString n = "0123456789" + mod11("0123456789");
        f.push_back({"136", b, n, "0123456789-" + n.right(1),
                     "1234"
                     "0000123456" +
                         n});
    }
    {
        auto b = base("341");
        b.nossoNumero = QStringLiteral("109123456780");
        b.carteira = QStringLiteral("109");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoConta = QStringLiteral("123456"); // without its last character: 12345
        // Two modulo 10 digits are embedded. The one over agency, account, wallet and number is 4,
        // the one over agency and account is 1. The 0 that ends the stored number is printed as it
        // stands and takes no part in the field.
        const QString c = "109"
                          "12345678" +
                          mod10("1234"
                                "12345"
                                "109"
                                "12345678") +
                          "1234"
                          "12345" +
                          mod10("1234"
                                "12345") +
                          "000";
        f.push_back({"341", b, b.nossoNumero, "109/12345678-0", c});
    }
    {
        auto b = base("399");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoCedente = QStringLiteral("1234567");
        // The due date and beneficiary are arguments, so both must be set before this call. The
        // expected text is also pinned by NossoNumeroHsbcEDigitoSicoob, where the sum is traced.
        b.nossoNumero = NossoNumeroHSBC(QStringLiteral("0000000000123"), b.codigoCedente, b.dtVencimento);
        // 10/03/2025 is day 31 + 28 + 10 = 69 of its year.
        f.push_back({"399", b, "0000000000123649", "0000000000123-649",
                     "1234567"
                     "0000000000123"
                     "069"
                     "5"
                     "2"});
    }
    {
        // The number is printed as typed, 123, but padded to nine digits in the free field: 1 + 5
        // + 9 + 9 + 1.
        auto b = base("422");
        b.nossoNumero = QStringLiteral("123");
        b.codigoAgencia = QStringLiteral("01234");
        b.codigoConta = QStringLiteral("123456789");
        f.push_back({"422", b, "123", "123",
                     "7"
                     "01234"
                     "123456789"
                     "000000123"
                     "2"});
    }
    {
        auto b = base("748");
        b.nossoNumero = QStringLiteral("252000421");
        b.codigoAgencia = QStringLiteral("0123");
        b.postoBeneficiario = QStringLiteral("5");
        b.codigoCedente = QStringLiteral("12345");
        // The one-digit post is padded to 05. These 24 digits sum to 280, remainder 5, so the
        // closing digit is 6. The printed form only inserts separators into the nine digits.
        const QString c = "11"
                          "252000421"
                          "0123"
                          "05"
                          "12345"
                          "10";
        f.push_back({"748", b, "252000421", "25/200042-1", c + mod11(c)});
    }
    {
        // The number is padded to 8 digits and gets no check digit in either form. The free field
        // is 1 + 4 + 2 + 7 + 8 + 1 + 2 digits.
        auto b = base("756");
        b.nossoNumero = QStringLiteral("1234567");
        b.carteira = QStringLiteral("1");
        b.tipoCarteira = QStringLiteral("1 - Simples com registro");
        b.codigoAgencia = QStringLiteral("4321");
        b.codigoCedente = QStringLiteral("123456");
        b.numeroDocumento = QStringLiteral("100-01");
        f.push_back({"756", b, "01234567", "01234567",
                     "1"
                     "4321"
                     "01"
                     "0123456"
                     "01234567"
                     "0"
                     "01"});
    }
    return f;
}

} // namespace

// Runs each boleto through the separate functions and through ComporCodigosBoleto, and rebuilds
// the bar code and the line independently. A failure shows the label of the boleto because of the
// trace.
TEST(BoletoCampos, CadaBancoCompoeCampoLivreCodigoELinha)
{
    const QRegularExpression forma(QStringLiteral(R"(^\d{5}\.\d{5} \d{5}\.\d{6} \d{5}\.\d{6} \d \d{14}$)"));
    for (const Fixture &f : fixtures()) {
        SCOPED_TRACE(f.nome);
        EXPECT_EQ(NossoNumeroCompleto(f.boleto), f.completo);
        EXPECT_EQ(FormataNossoNumero(f.boleto), f.impresso);
        // Checks the expected text itself: a piece miscounted in the table stops the test here,
        // before it can be compared with the library.
        ASSERT_EQ(f.livre.size(), 25);
        EXPECT_EQ(CampoLivre(f.boleto), f.livre);

        const TCodigosBoleto c = ComporCodigosBoleto(f.boleto);
        ASSERT_TRUE(c.ok) << c.mensagem.toStdString();
        // Bank, currency 9, due factor, amount in ten digits and free field, 43 digits in all. The
        // factor restarted at 1000 on 22/02/2025, and 10/03/2025 is 16 days later, hence 1016.
        const QString semDigito = f.boleto.banco.left(3) + "9" + "1016" + "0000123456" + f.livre;
        // The general digit goes in as the fifth character, which makes 44. Remainders 0 and 1
        // give 1, since the bar code never uses 0 there.
        EXPECT_EQ(c.codigoBarras, semDigito.left(4) + mod11(semDigito, 1) + semDigito.mid(4));
        EXPECT_TRUE(forma.match(c.linhaDigitavel).hasMatch()) << c.linhaDigitavel.toStdString();
        EXPECT_EQ(codigoDaLinha(c.linhaDigitavel), c.codigoBarras);
        EXPECT_EQ(CodigoBarrasBoleto(f.boleto), c.codigoBarras);
        EXPECT_EQ(LinhaDigitavelBoleto(f.boleto), c.linhaDigitavel);
    }
}

TEST(BoletoCampos, NossoNumeroBradescoComDigitoP)
{
    auto b = base("237");
    b.carteira = QStringLiteral("09");
    b.nossoNumero = QStringLiteral("2");
    // 0900000000002: 2*2 + 9*7 = 67; 67 mod 11 = 1; 11 - 1 = 10 prints P.
    EXPECT_EQ(FormataNossoNumero(b), QStringLiteral("09/00000000002-P"));
}

// The printed wallet is not always the text of the boleto. The 17-position flag wins over it, so
// SIGCB SR prints 01 with the flag and SR without, while SIGCB CR prints RG. Other banks print
// their wallet unchanged.
TEST(BoletoCampos, CarteirasDaCaixa)
{
    struct Caso
    {
        const char *carteira;
        bool posicoes17;
        const char *impressa;
    };
    const Caso casos[] = {
        {"SIGCB SR", true, "01"},  {"SIGCB CR", false, "RG"}, {"SIGCB SR", false, "SR"},
        {"SICOB CR", false, "CR"}, {"CR", false, "CR"},
    };
    for (const Caso &c : casos) {
        auto b = base("104");
        b.carteira = QString::fromUtf8(c.carteira);
        b.nossoNumeroCaixa17Posicoes = c.posicoes17;
        EXPECT_EQ(CarteiraFormatada(b), QString::fromUtf8(c.impressa)) << c.carteira;
    }
    // "SIGCB CR" 5: 14000000000000005 gives 5*2 + 4*9 + 1*2 = 48; 48 mod 11 = 4; 11 - 4 = 7.
    auto sigcbCr = base("104");
    sigcbCr.carteira = QStringLiteral("SIGCB CR");
    sigcbCr.nossoNumero = QStringLiteral("5");
    EXPECT_EQ(NossoNumeroCompleto(sigcbCr), QStringLiteral("140000000000000057"));
    EXPECT_EQ(FormataNossoNumero(sigcbCr), QStringLiteral("14000000000000005-7"));
    auto outro = base("237");
    outro.carteira = QStringLiteral("09");
    EXPECT_EQ(CarteiraFormatada(outro), QStringLiteral("09"));
}

// Each bank picks different fields for the same printed box: 237 and 001 the account with a hyphen
// before its last digit, 756 and 748 the beneficiary code, 033 the code held for the wallet.
TEST(BoletoCampos, AgenciaCodigoBeneficiario)
{
    struct Caso
    {
        const char *banco, *carteira, *agencia, *conta, *cedente, *convenio, *posto, *esperado;
    };
    const Caso casos[] = {
        {"237", "09", "1234-5", "1234567", "", "", "", "1234-5/0123456-7"},
        {"756", "1", "4321", "", "123456", "", "", "4321/123456"},
        {"748", "A", "0123", "", "12345", "", "5", "0123.05.12345"},
        {"001", "17", "1234-5", "123456", "", "", "", "1234-5/12345-6"},
        {"104", "SIGCB SR", "1234", "", "123456", "", "", "1234/123456-"},
    };
    for (const Caso &c : casos) {
        auto b = base(c.banco);
        b.carteira = QString::fromUtf8(c.carteira);
        b.codigoAgencia = QString::fromUtf8(c.agencia);
        b.codigoConta = QString::fromUtf8(c.conta);
        b.codigoCedente = QString::fromUtf8(c.cedente);
        b.convenio = QString::fromUtf8(c.convenio);
        b.postoBeneficiario = QString::fromUtf8(c.posto);
        QString esperado = QString::fromUtf8(c.esperado);
        // A table entry ending in a hyphen still lacks its check digit, which is worked out here:
        // the sum for 123456 is 77, remainder 0, digit 0.
        if (esperado.endsWith(u'-'))
            esperado += mod11(QStringLiteral("123456"));
        EXPECT_EQ(AgenciaCodigoBeneficiario(b), esperado) << c.banco;
    }
    auto caixa = base("104");
    caixa.carteira = QStringLiteral("CR");
    caixa.codigoAgencia = QStringLiteral("1234");
    caixa.convenio = QStringLiteral("1234567");
    caixa.codigoCedente = QStringLiteral("123");
    // Agency, the last three digits of the agreement and the beneficiary padded to eight are
    // joined for the digit: the sum is 128, remainder 7, digit 4. The dots are only for print.
    EXPECT_EQ(AgenciaCodigoBeneficiario(caixa),
              QStringLiteral("1234.567.00000123-") + mod11(QStringLiteral("123456700000123")));
    auto santander = base("033");
    santander.codigoAgencia = QStringLiteral("1234");
    santander.codCedenteCarteira = QStringLiteral("7654321");
    EXPECT_EQ(AgenciaCodigoBeneficiario(santander), QStringLiteral("1234/7654321"));
}

TEST(BoletoCampos, NossoNumeroHsbcEDigitoSicoob)
{
    // 0000000000123: 3*2 + 2*3 + 1*4 = 16; 16 mod 11 = 5; digit 6; S = 000000000012364.
    // S + beneficiary 1234567 + date 100325, digit by digit from the right with carry: T = 000000001347256;
    // 6*2 + 5*3 + 2*4 + 7*5 + 4*6 + 3*7 + 1*8 = 123; 123 mod 11 = 2; digit 9.
    EXPECT_EQ(NossoNumeroHSBC(QStringLiteral("0000000000123"), QStringLiteral("1234567"), data(10, 3, 2025)),
              QStringLiteral("0000000000123649"));
    // 123: 3*3 + 2*7 + 1*9 = 32, remainder 10, digit 1; 1: 3, digit 8; 4: 12, remainder 1, digit 0.
    EXPECT_EQ(tavil::shared::DigitoNossoNumeroSicoob(QStringLiteral("123")), QStringLiteral("1"));
    EXPECT_EQ(tavil::shared::DigitoNossoNumeroSicoob(QStringLiteral("1")), QStringLiteral("8"));
    EXPECT_EQ(tavil::shared::DigitoNossoNumeroSicoob(QStringLiteral("4")), QStringLiteral("0"));
}

// Each boleto has one reason to be refused. A bad or missing field is named in the message; where
// no 25-digit free field can be formed, the message is about the length of the line instead.
TEST(BoletoCampos, EntradaRuimRecusadaSemCodigos)
{
    auto safra = base("422");
    safra.nossoNumero = QStringLiteral("1");
    safra.codigoAgencia = QStringLiteral("12A4");
    safra.codigoConta = QStringLiteral("1");
    auto caixa = base("104");
    caixa.nossoNumero = QStringLiteral("5");
    caixa.carteira = QStringLiteral("SIGCB SR");
    caixa.codigoAgencia = QStringLiteral("1234");
    // The vector is a temporary, so the boleto is copied out of it and can be changed freely.
    auto caro = fixtures().front().boleto;
    // Eleven digits of centavos, one more than the bar code has room for; the highest amount that
    // fits is 9999999999.
    caro.valorTituloCentavos = Q_INT64_C(10000000000); // 100.000.000,00
    auto desconhecido = base("999");
    desconhecido.nossoNumero = QStringLiteral("1");
    auto curto = fixtures().front().boleto;
    curto.nossoNumero = QStringLiteral("123"); // a 17-position wallet with a short number

    auto caixa17 = base("104");
    caixa17.nossoNumero = QStringLiteral("5");
    caixa17.nossoNumeroCaixa17Posicoes = true;
    caixa17.codigoAgencia = QStringLiteral("1234");
    caixa17.codigoCedente = QStringLiteral("12-3456"); // read as a whole number on this wallet
    auto sicob = caixa17;
    // With the flag off the wallet text decides again. The beneficiary code is made valid below,
    // so the missing agreement is the one thing left to refuse.
    sicob.nossoNumeroCaixa17Posicoes = false;
    sicob.carteira = QStringLiteral("SICOB CR");
    sicob.codigoCedente = QStringLiteral("123456");

    const QString linha =
        QStringLiteral("Tamanho da linha digitável inválido.\rVerifique a configuração do boleto.");
    struct Caso
    {
        TRegistroBoleto boleto;
        QString mensagem;
    };
    const Caso casos[] = {
        {safra, QStringLiteral("Configuração da carteira inválida para o boleto: agência.")},
        {caixa, QStringLiteral("Configuração da carteira inválida para o boleto: código do beneficiário.")},
        {caixa17, QStringLiteral("Configuração da carteira inválida para o boleto: código do beneficiário.")},
        {sicob, QStringLiteral("Configuração da carteira inválida para o boleto: convênio.")},
        {caro,
         QStringLiteral("Valor do boleto acima do limite do código de barras (10 dígitos de centavos).")},
        {desconhecido, linha},
        {curto, linha},
    };
    for (const Caso &c : casos) {
        // A refusal comes back as a result, with ok false, a message and both texts empty.
        // CodigoBarrasBoleto has no message to give, so its caller sees only an empty text.
        const TCodigosBoleto r = ComporCodigosBoleto(c.boleto);
        EXPECT_FALSE(r.ok) << c.boleto.banco.toStdString();
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_TRUE(r.codigoBarras.isEmpty());
        EXPECT_TRUE(r.linhaDigitavel.isEmpty());
        EXPECT_TRUE(CodigoBarrasBoleto(c.boleto).isEmpty());
    }
    // An unknown bank has no free field, and that is why its message above is the one about the
    // line.
    EXPECT_TRUE(CampoLivre(desconhecido).isEmpty());
}
