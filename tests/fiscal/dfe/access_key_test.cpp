/*
 * Checks the access key of electronic fiscal documents, the field validators and the helpers
 * around the XML signature. The key tests build a key from its parts, compare its check digit with
 * a separate calculation, take the parts out again and then try wrong digits, issuers and states.
 * Random numeric codes can't be compared with fixed values, so they are drawn thousands of times
 * and held against the rules. The remaining tests are tables of accepted and rejected inputs,
 * often a valid value next to one that differs in a single digit.
 */
#include <gtest/gtest.h>

#include <set>

#include <QDate>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/signature_helpers.h"

using namespace tavil::fiscal;
using tavil::platform::TDateTime;

namespace {

// The layout's rule written out independently: weights 2 to 9 from the rightmost digit, again and again.
int digitoModulo11(const std::string &corpo)
{
    int soma = 0, peso = 2;
    for (auto it = corpo.rbegin(); it != corpo.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return r < 2 ? 0 : 11 - r;
}

// Year and month enter the key as "2403"; the day does not.
const TDateTime kMarco2024 = TDateTime::fromDate(QDate(2024, 3, 15));

} // namespace

// The issuer is given with punctuation on purpose: the key must hold its 14 bare digits.
TEST(ChaveAcesso, BuiltFromItsPartsWithTheLayoutsCheckDigit)
{
    const QString chave =
        MontaChaveAcesso(35, kMarco2024, QStringLiteral("11.222.333/0001-81"), 55, 1, 123, 1, 12345678);
    const std::string corpo = "35"
                              "2403"
                              "11222333000181"
                              "55"
                              "001"
                              "000000123"
                              "1"
                              "12345678";
    // For this body the weighted sum is 476, 476 % 11 = 3, and the check digit is 11 - 3 = 8.
    EXPECT_EQ(chave.toStdString(), corpo + std::to_string(digitoModulo11(corpo)));
    EXPECT_TRUE(ChaveAcessoValida(chave));
    EXPECT_TRUE(ChaveAcessoValida(FormataChaveAcesso(chave)));

    QString trocada = chave;
    // Raises the check digit by one, wrapping 9 to 0, so the result is still a digit but a wrong
    // one, whatever the right one was.
    trocada[43] = QChar('0' + (chave.at(43).digitValue() + 1) % 10);
    EXPECT_FALSE(ChaveAcessoValida(trocada));
    // One digit short of the 44 a key needs.
    EXPECT_FALSE(ChaveAcessoValida(chave.left(43)));
    // A key whose issuer number fails its own check digits is rejected even with a right key digit.
    EXPECT_FALSE(ChaveAcessoValida(
        MontaChaveAcesso(35, kMarco2024, QStringLiteral("11222333000182"), 55, 1, 123, 1, 12345678)));
    // State code 10 does not exist. The key digit is computed over it correctly, so the state
    // check is what rejects the key.
    EXPECT_FALSE(ChaveAcessoValida(
        MontaChaveAcesso(10, kMarco2024, QStringLiteral("11222333000181"), 55, 1, 123, 1, 12345678)));

    EXPECT_EQ(ExtraiCodigoUFChave(chave), 35);
    EXPECT_EQ(ExtraiModeloChave(chave), QStringLiteral("55"));
    EXPECT_EQ(ExtraiSerieChave(chave), 1);
    EXPECT_EQ(ExtraiNumeroChave(chave), 123);
    EXPECT_EQ(ExtraiTipoEmissaoChave(chave), 1);
    EXPECT_EQ(ExtraiCodigoNumericoChave(chave), 12345678);
    EXPECT_EQ(ExtraiDigitoChave(chave), digitoModulo11(corpo));
    EXPECT_EQ(ExtraiCNPJCPFChave(chave), QStringLiteral("11222333000181"));
    // A key of another model (a CF-e) gives the issuer from its digits, even when written in groups.
    QString cfe = chave;
    // The model sits at offset 20, after 2 digits of state, 4 of year and month and 14 of issuer.
    cfe.replace(20, 2, QStringLiteral("59"));
    EXPECT_EQ(ExtraiCNPJCPFChave(cfe), QStringLiteral("11222333000181"));
    EXPECT_EQ(ExtraiCNPJCPFChave(FormataChaveAcesso(chave)), QStringLiteral("11222333000181"));

    // Extra digit form: one digit and a seven-digit code.
    const QString extra =
        MontaChaveAcesso(35, kMarco2024, QStringLiteral("11222333000181"), 55, 1, 123, 1, 1234567, 9);
    // The numeric code starts at offset 35 (2 + 4 + 14 + 2 + 3 + 9 + 1). The extra digit 9 takes
    // its first place and 1234567 the other seven.
    EXPECT_EQ(extra.mid(35, 8), QStringLiteral("91234567"));
    // A CPF issuer in the series reserved for individuals.
    const QString pf =
        MontaChaveAcesso(35, kMarco2024, QStringLiteral("123.456.789-09"), 55, 920, 5, 1, 11223344);
    // The issuer slot is 14 digits wide, so the 11 digits of a CPF must come back without the
    // filling.
    EXPECT_EQ(ExtraiCNPJCPFChave(pf), QStringLiteral("12345678909"));
    EXPECT_TRUE(ChaveAcessoValida(pf));
}

// Feeds bodies that differ in the trailing number until each remainder from 0 to 10 has come up.
// Remainder 1 appears at n = 6 (6 x 2 = 12), and remainder 0 at n = 14 (4 x 2 + 1 x 3 = 11), where
// the loop ends.
TEST(ChaveAcesso, CheckDigitOverEveryRemainder)
{
    std::set<int> restos;
    for (int n = 1; n < 400 && restos.size() < 11; ++n) {
        // 34 zeros and a number padded to nine places make the 43 digits that precede the check
        // digit.
        const std::string corpo =
            std::string(34, '0') + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')).toStdString();
        int digito = -1;
        ASSERT_TRUE(CalculaDigitoChave(QString::fromStdString(corpo), digito));
        EXPECT_EQ(digito, digitoModulo11(corpo)) << corpo;
        // The sum is repeated here because the digit alone can't tell remainder 0 from remainder
        // 1.
        int soma = 0, peso = 2;
        for (auto it = corpo.rbegin(); it != corpo.rend(); ++it, peso = peso == 9 ? 2 : peso + 1)
            soma += (*it - '0') * peso;
        restos.insert(soma % 11);
    }
    EXPECT_EQ(restos.size(), 11u);
    int d = -1;
    EXPECT_FALSE(CalculaDigitoChave(QStringLiteral("123"), d));
    // A body of the wrong length also resets the output to 0, so the caller's earlier value does
    // not survive a failure.
    EXPECT_EQ(d, 0);
}

// The arguments are the code, the document number and the width in digits. Width matters because a
// code is judged with its leading zeros: 1234567 is refused at eight digits as 01234567.
TEST(ChaveAcesso, NumericCodeIsNeverTheNumberNorAForbiddenRun)
{
    const int proibidos[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                             77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                             56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
    for (int p : proibidos)
        EXPECT_FALSE(CodigoNumericoPermitido(p, 5, 8)) << p;
    // 4242 is no forbidden run; it is refused only while it equals the document number.
    EXPECT_FALSE(CodigoNumericoPermitido(4242, 4242, 8));
    EXPECT_TRUE(CodigoNumericoPermitido(4242, 4243, 8));
    EXPECT_FALSE(CodigoNumericoPermitido(123456, 1, 7)); // 0123456
    EXPECT_FALSE(CodigoNumericoPermitido(7777777, 1, 7));

    // A one-digit code has nine possible values: the document number must never come out, the
    // others all must.
    for (int numero : {0, 3, 8}) {
        std::set<int> vistos;
        for (int i = 0; i < 2000; ++i) {
            const int c = GeraCodigoNumerico(numero, 1);
            ASSERT_NE(c, numero);
            ASSERT_GE(c, 0);
            // The upper limit is exclusive, so 9 is never drawn. That leaves 0 to 8, and without
            // the document number eight values, the count expected below.
            ASSERT_LT(c, 9);
            vistos.insert(c);
        }
        // With eight candidates, 2000 draws make it practically impossible for a fair source to
        // miss one.
        EXPECT_EQ(vistos.size(), 8u) << numero;
    }
    // Full-length codes for a small set of document numbers, including forbidden-looking ones.
    std::set<int> codigos;
    for (int numero : {1, 12345678, 99999999, 42}) {
        for (int i = 0; i < 5000; ++i) {
            const int c = GeraCodigoNumerico(numero, 8);
            ASSERT_TRUE(CodigoNumericoPermitido(c, numero, 8)) << c;
            ASSERT_LT(c, 99999999);
            codigos.insert(c);
        }
    }
    // 4 x 5000 draws give 20000 codes. Out of about 100 million values a couple of chance repeats
    // are normal, so up to 99 are tolerated.
    EXPECT_GT(codigos.size(), 19900u); // no visible repetition: the source is not a fixed sequence
    // A zero code in the key is drawn, never left zero.
    const QString chave =
        MontaChaveAcesso(35, kMarco2024, QStringLiteral("11222333000181"), 55, 1, 123, 1, 0);
    // The drawn code is unknown to the test, so it is read back from the key and held against the
    // rules for document number 123.
    EXPECT_TRUE(CodigoNumericoPermitido(ExtraiCodigoNumericoChave(chave), 123, 8));
    EXPECT_TRUE(ChaveAcessoValida(chave));
}

TEST(ChaveAcesso, PrintedForms)
{
    const QString chave = QStringLiteral("35240311222333000181550010000001231123456786");
    const QString formatada = FormataChaveAcesso(chave);
    // 44 digits in groups of four make 11 groups.
    EXPECT_EQ(formatada.split(QLatin1Char(' ')).size(), 11);
    EXPECT_EQ(formatada, QStringLiteral("3524 0311 2223 3300 0181 5500 1000 0001 2311 2345 6786"));
    // An incomplete key is still grouped; the last group is shorter and no blank follows it.
    EXPECT_TRUE(FormataChaveAcesso(chave.left(43)).endsWith(QStringLiteral(" 678")));
    EXPECT_EQ(FormataNumeroNF(QStringLiteral("123")), QStringLiteral("000.000.123"));
    // Numbers are padded to nine digits, and beyond nine the rest is dropped: the final 0 is lost
    // here.
    EXPECT_EQ(FormataNumeroNF(QStringLiteral("1234567890")), QStringLiteral("123.456.789"));
}

TEST(Validadores, LayoutCodes)
{
    // 90 and 91 are accepted although no state has them, while 10 is refused.
    EXPECT_TRUE(CodigoUFValido(90));
    EXPECT_TRUE(CodigoUFValido(91));
    EXPECT_TRUE(CodigoUFValido(35));
    EXPECT_FALSE(CodigoUFValido(10));
    EXPECT_TRUE(UFValida(QStringLiteral("EX")));
    EXPECT_TRUE(UFValida(QStringLiteral("SP")));
    EXPECT_FALSE(UFValida(QStringLiteral("sp")));
    // The text is year and month in four digits, so month 13 and a three-digit text both fail.
    EXPECT_TRUE(AnoMesValido(QStringLiteral("2412")));
    EXPECT_FALSE(AnoMesValido(QStringLiteral("2413")));
    EXPECT_FALSE(AnoMesValido(QStringLiteral("241")));

    EXPECT_TRUE(CodigoMunicipioValido(9999999));
    // The last digit is a check digit: 3, 5, 5, 0, 3, 0 weighted 1 and 2 in turn, with the digits
    // of 10 added up, give 12, and 8 completes 20.
    EXPECT_TRUE(CodigoMunicipioValido(3550308)); // São Paulo
    EXPECT_FALSE(CodigoMunicipioValido(3550307));
    // Accepted as an exception, since the calculation would give 1 for 220191. The whole code has
    // to match the exception, as the next line shows.
    EXPECT_TRUE(CodigoMunicipioValido(2201919));
    EXPECT_FALSE(CodigoMunicipioValido(2201910)); // shares only the first six digits with an exception
    EXPECT_FALSE(CodigoMunicipioValido(3500001));

    // Three results: 1 for a listed country, 0 for an unlisted code whose check digit holds, -1
    // for a wrong check digit.
    EXPECT_EQ(CodigoPaisValido(1058), 1);
    EXPECT_EQ(CodigoPaisValido(19), 0); // 0019: not listed, check digit holds
    EXPECT_EQ(CodigoPaisValido(18), -1);

    EXPECT_TRUE(CodigoListaServicoValido(101));
    EXPECT_FALSE(CodigoListaServicoValido(714));
    // Model 2 depends on the layout version: accepted from the given 4.0, refused for 3.10.
    EXPECT_TRUE(ModeloNFReferenciadaValido(2, 4.0));
    EXPECT_FALSE(ModeloNFReferenciadaValido(2, 3.10));

    // An empty number and one of zeros count as not informed and pass. Otherwise the first two
    // digits are compared with the year, and a sequence of zeros is refused.
    EXPECT_TRUE(NumeroREValido(QString()));
    EXPECT_TRUE(NumeroREValido(QStringLiteral("000000000000")));
    EXPECT_TRUE(NumeroREValido(QStringLiteral("240000000001"), 2024));
    EXPECT_FALSE(NumeroREValido(QStringLiteral("200000000001"), 2024));
    EXPECT_FALSE(NumeroREValido(QStringLiteral("240000000000"), 2024));
    // Two letters and four digits, with nothing before or after.
    EXPECT_TRUE(NVEValido(QStringLiteral("AB1234")));
    EXPECT_FALSE(NVEValido(QStringLiteral("AB12345")));
    EXPECT_FALSE(NVEValido(QStringLiteral("1B1234")));
    EXPECT_TRUE(TextoNumerico(QStringLiteral("0123")));
    EXPECT_FALSE(TextoNumerico(QString()));
    EXPECT_FALSE(TextoNumerico(QStringLiteral("12a")));

    // Drawback: nine digits, the ninth the modulo-11 digit of the first eight.
    const QString base = QStringLiteral("24123456");
    const QString drawback = base + QString::number(Modulo11(base));
    EXPECT_TRUE(NumeroDrawbackValido(drawback, 2024));
    // The same number filled with zeros to eleven digits is accepted too.
    EXPECT_TRUE(NumeroDrawbackValido(QStringLiteral("00") + drawback, 2024));
    EXPECT_FALSE(NumeroDrawbackValido(drawback, 2030));

    QString recopi = QStringLiteral("201201010000000001");
    recopi += QString::number(Modulo11(recopi, 1, 18));
    // The second check digit also covers the first, so the two have to be appended in this order.
    recopi += QString::number(Modulo11(recopi, 1, 19));
    EXPECT_TRUE(NumeroRECOPIValido(recopi));
    // Changes one digit from 1 to 9 and leaves both check digits as they were, so they no longer
    // match.
    recopi[5] = QLatin1Char('9');
    EXPECT_FALSE(NumeroRECOPIValido(recopi));

    EXPECT_TRUE(CNPJValido(QStringLiteral("11.222.333/0001-81")));
    EXPECT_FALSE(CNPJValido(QStringLiteral("11.222.333/0001-82")));
    EXPECT_TRUE(CPFValido(QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(CNPJCPFValido(QStringLiteral("12345678909")));
    EXPECT_TRUE(CNPJCPFValido(QStringLiteral("11222333000181")));
    // Weights 1 and 3 in turn give 73, and the check digit 7 completes 80.
    EXPECT_TRUE(GTINValido(QStringLiteral("7891000315507")));
    EXPECT_FALSE(GTINValido(QStringLiteral("7891000315508")));
    EXPECT_TRUE(PrefixoGTINValido(QStringLiteral("7891000315507")));
    // The check digit is right here (97 + 3 = 100), so the prefix alone causes the refusal.
    EXPECT_FALSE(PrefixoGTINValido(QStringLiteral("2001234567893")));
}

TEST(AssinaturaAuxiliar, SignedMeansASignatureElement)
{
    const QString assinado =
        QStringLiteral("<NFe><infNFe Id=\"NFe1\"/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                       "<SignedInfo/></Signature></NFe>");
    EXPECT_TRUE(XmlAssinado(assinado));
    // A namespace prefix on the element makes no difference.
    EXPECT_TRUE(XmlAssinado(QStringLiteral("<NFe><ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/"
                                           "xmldsig#\"/></NFe>")));
    // Text that only mentions the tag is not a signature.
    EXPECT_FALSE(XmlAssinado(QStringLiteral("<NFe><!-- <Signature> --><infNFe/></NFe>")));
    EXPECT_FALSE(
        XmlAssinado(QStringLiteral("<NFe><infAdic><![CDATA[<Signature></Signature>]]></infAdic></NFe>")));
    EXPECT_FALSE(XmlAssinado(QStringLiteral("<NFe obs=\"&lt;Signature\"><infNFe/></NFe>")));
    // The name has to match in full; SignatureValue only begins with it.
    EXPECT_FALSE(XmlAssinado(QStringLiteral("<NFe><SignatureValue/></NFe>")));
    // Text that is not well-formed XML is not a signed document.
    EXPECT_FALSE(XmlAssinado(QStringLiteral("<NFe><Signature>")));
    EXPECT_FALSE(XmlAssinado(QString()));
}

TEST(AssinaturaAuxiliar, UriNamespaceAndHash)
{
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe><NFe><infNFe versao=\"4.00\" "
                       "Id=\"NFe123\"><ide/></infNFe></NFe></enviNFe>");
    EXPECT_EQ(ExtraiURI(xml, QStringLiteral("infNFe")), QStringLiteral("NFe123"));
    // Without an element name the first Id in the text is taken.
    EXPECT_EQ(ExtraiURI(xml, QString()), QStringLiteral("NFe123"));
    EXPECT_EQ(ExtraiURI(xml, QStringLiteral("nada")), QString());
    // infNFe has a versao attribute but ide does not, and the search must not borrow it from the
    // neighbour.
    EXPECT_EQ(ExtraiURI(xml, QStringLiteral("ide"), QStringLiteral("versao")), QString());
    // Gives the exception's message, or "(nada)" when nothing is thrown, so a missing exception
    // shows up as a readable difference.
    const auto falha = [](const QString &texto) {
        try {
            ExtraiURI(texto, QStringLiteral("a"));
        } catch (const EFscException &e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada)");
    };
    EXPECT_EQ(falha(QStringLiteral("<a Id=b/>")),
              QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    EXPECT_EQ(falha(QStringLiteral("<a Id=\"b/>")),
              QStringLiteral("Não encontrei inicio do URI: aspas final"));

    // The enviNFe wrapper disappears: the result is the XML declaration followed by the NFe
    // element with the namespace.
    const QString comNs = InsereNamespace(xml, QStringLiteral("NFe"), kNamespaceNFe);
    EXPECT_EQ(
        comNs,
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
            "<infNFe versao=\"4.00\" Id=\"NFe123\"><ide/></infNFe></NFe>"));
    // A second call changes nothing, so the namespace is never inserted twice.
    EXPECT_EQ(InsereNamespace(comNs, QStringLiteral("NFe"), kNamespaceNFe), comNs);

    // SHA-1 of "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + key, in Base64.
    EXPECT_EQ(CalculaHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                              QStringLiteral("41180678393592000146558900000006041028190697")),
              QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
}
