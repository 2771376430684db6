/*
 * Checks single values of fiscal documents, such as taxpayer numbers, bar codes, dates and table
 * codes, without touching any document. The functions keep no state beyond constant tables and
 * mostly work in two stages: the text is reduced to digits or tested for them, then a length,
 * table, year window or check digit decides. Generic check-digit arithmetic is left to the shared
 * routines, while the rules particular to one code are computed here. Some functions accept
 * punctuation and others refuse it, so the choice between ApenasNumeros and soDigitos in each one
 * is part of its rule.
 */
#include "fiscal/dfe/field_validators.h"

#include <algorithm>
#include <array>

#include <QDate>
#include <QRegularExpression>

#include "fiscal/enums/state_codes.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/state_registration.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// True when ApenasNumeros removes nothing, so a space or punctuation mark makes it false. Empty
// text is refused explicitly, since its size would be equal too.
bool soDigitos(const QString &s)
{
    return !s.isEmpty() && shared::ApenasNumeros(s).size() == s.size();
}

// A positive year given by the caller wins; zero or a negative one means the year of the system
// clock.
int anoCorrente(int ano)
{
    return ano > 0 ? ano : QDate::currentDate().year();
}

// Assigned GS1 prefixes (first three digits of the 13-digit form), as inclusive ranges; restricted
// circulation numbers, coupons and refund receipts are left out.
struct Faixa
{
    // Both ends are included; a single prefix is written with de equal to ate.
    int de, ate;
};
constexpr Faixa kPrefixosGS1[] = {
    {0, 19},    {30, 39},   {60, 139},  {300, 379}, {380, 380}, {383, 383}, {385, 385}, {387, 387},
    {389, 389}, {400, 440}, {450, 459}, {460, 469}, {470, 471}, {474, 482}, {484, 489}, {490, 499},
    {500, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590},
    {594, 594}, {599, 601}, {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 616}, {618, 629},
    {640, 649}, {680, 681}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773},
    {775, 775}, {777, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865},
    {867, 880}, {883, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896}, {899, 919}, {930, 950},
    {955, 955}, {958, 958}, {960, 969}, {977, 979},
};

// The size must match the number of codes: with a larger one the array would be padded with zeros,
// and CodigoUFValido would accept 0.
constexpr std::array<int, 29> kCodigosUF = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25,
                                            41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17, 90, 91};

} // namespace

// The two weights are narrowed to quint8, so they must lie between 0 and 255. A result that is not
// a number comes back as 0.
int Modulo11(const QString &numero, int primeiro, int ultimo)
{
    return shared::DigitoModulo11Pesos(numero, quint8(primeiro), quint8(ultimo)).toInt();
}

bool CNPJValido(const QString &cnpj)
{
    // Punctuation is dropped first, so a formatted number passes like a bare one. The length test
    // is what tells a CNPJ from a CPF, as the shared routine takes either.
    const QString d = shared::ApenasNumeros(cnpj);
    return d.size() == 14 && cnpj.trimmed().size() > 0 && shared::ValidaCnpjCpf(d);
}

bool CPFValido(const QString &cpf)
{
    const QString d = shared::ApenasNumeros(cpf);
    return d.size() == 11 && shared::ValidaCnpjCpf(d);
}

bool CNPJCPFValido(const QString &documento)
{
    // The digit count picks the rule: 12 or more are judged as a CNPJ, and 11 or fewer as a CPF.
    // In-between lengths such as 12 or 13 then fail the exact length test there.
    return shared::ApenasNumeros(documento).size() > 11 ? CNPJValido(documento) : CPFValido(documento);
}

bool IEValida(const QString &ie, const QString &uf)
{
    // Blank text is refused here, whatever the state, and does not reach the shared routine.
    return !ie.trimmed().isEmpty() && shared::ValidaInscricaoEstadual(ie, uf);
}

// Covers length and check digit only. PrefixoGTINValido covers the prefix and does not look at the
// check digit, so a full check needs both calls.
bool GTINValido(const QString &gtin)
{
    const QString t = gtin.trimmed();
    if (!soDigitos(t))
        return false;
    const qsizetype n = t.size();
    return (n == 8 || n == 12 || n == 13 || n == 14) && shared::ValidaCodigoBarras(t);
}

bool PrefixoGTINValido(const QString &gtin)
{
    const QString t = gtin.trimmed();
    if (!soDigitos(t))
        return false;
    // The longer forms are brought to 13 digits, so that one table serves them all. Twelve digits
    // gain a leading zero, so 789... is looked up as 078; fourteen lose their first digit, so
    // 1789... is looked up as 789.
    QString treze;
    switch (t.size()) {
    case 8:
        // Eight digits are not looked up in the table; only the first digit decides.
        return !t.startsWith(QLatin1Char('0')) && !t.startsWith(QLatin1Char('2')); // restricted GTIN-8
    case 12:
        treze = QLatin1Char('0') + t;
        break;
    case 13:
        treze = t;
        break;
    case 14:
        treze = t.mid(1);
        break;
    default:
        return false;
    }
    // Leading zeros vanish in the conversion, which is why the table starts at 0: "001" becomes 1
    // and falls in 0 to 19, while "020" becomes 20 and falls in no range.
    const int prefixo = treze.left(3).toInt();
    return std::any_of(std::begin(kPrefixosGS1), std::end(kPrefixosGS1),
                       [prefixo](const Faixa &f) { return prefixo >= f.de && prefixo <= f.ate; });
}

bool AnoMesValido(const QString &anoMes)
{
    if (anoMes.size() != 4 || !soDigitos(anoMes))
        return false;
    // The text is two digits of year and two of month. Any year passes; "2412" is accepted, while
    // "2400" and "2413" are not.
    const int mes = anoMes.mid(2).toInt();
    return mes >= 1 && mes <= 12;
}

bool CodigoUFValido(int codigo)
{
    return std::find(kCodigosUF.begin(), kCodigosUF.end(), codigo) != kCodigosUF.end();
}

bool UFValida(const QString &uf)
{
    // "EX" is let through by name, in capitals only, without asking for a state code.
    return uf == QLatin1String("EX") || UFToCodigoUF(uf) > 0;
}

bool CodigoMunicipioValido(int codigo)
{
    // Must come first, because this value would fail the state test below.
    if (codigo == 9999999)
        return true;
    // These nine codes do not satisfy the check digit computed below, so they are recognised by
    // list.
    static const int excecoes[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                   3152131, 4305871, 5203939, 5203962};
    const QString texto = QString::number(codigo);
    for (int e : excecoes) {
        // Once the first six digits match a listed code, only that exact code is accepted. 2201911
        // would satisfy the arithmetic below, but it shares 220191 with 2201919 and is refused.
        if (QString::number(e).startsWith(texto.left(6)) && texto.size() >= 6) {
            return std::find(std::begin(excecoes), std::end(excecoes), codigo) != std::end(excecoes);
        }
    }
    // The first two digits must be a known state. This also turns away a negative number, whose
    // minus sign would be part of them, so the loop meets only digits.
    if (texto.size() != 7 || !CodigoUFValido(texto.left(2).toInt()) ||
        texto.mid(2, 4) == QLatin1String("0000"))
        return false;
    int soma = 0;
    static const int pesos[] = {1, 2, 1, 2, 1, 2};
    for (int i = 0; i < 6; ++i) {
        const int p = texto.at(i).digitValue() * pesos[i];
        // A two-digit product counts as the sum of its digits. For 3550308 the terms are 3, 1, 5,
        // 0, 3 and 0, total 12; the remainder 2 gives check digit 8, which matches the last digit.
        soma += p / 10 + p % 10;
    }
    const int r = soma % 10;
    const int dv = r == 0 ? 0 : 10 - r;
    return texto.at(6).digitValue() == dv;
}

// Has three results: 1 for a listed code, 0 for an unlisted code whose check digit is right, and
// -1 otherwise. Callers must compare the number, since -1 used as a condition counts as true.
int CodigoPaisValido(int codigo)
{
    static const QString lista = QStringLiteral(
        "9946 0132 7560 0175 0230 0370 0400 0418 0434 0477 0531 0590 0639 0647 0655 0698 0728 0736 0779 0809 "
        "9950 0817 0833 0850 0876 0884 2291 0906 0973 0990 0981 1015 1058 1082 1112 0310 1155 1198 1279 1457 "
        "1414 1490 1511 1546 1376 1538 7889 1589 1600 1635 5118 7412 1651 1694 1732 1775 8885 1830 1872 1902 "
        "1937 1961 1988 1953 1996 2003 2321 7838 2356 2402 6874 2445 2399 2437 2470 2461 2453 2496 2518 7544 "
        "2534 2550 2593 8702 2674 2712 1619 2755 2810 2852 2895 2917 2933 2976 3018 3050 3093 3131 3174 1504 "
        "3379 3255 3298 3344 3310 3417 3450 3514 3557 3573 3611 3654 3727 3697 3751 3794 3832 3867 3913 3999 "
        "1508 3964 4030 4111 4200 4235 4260 4278 4316 4340 4383 4405 4421 4456 4472 4499 4502 4525 4553 4588 "
        "4618 4642 4677 3595 4723 4740 4766 4774 4855 4880 4885 4936 0930 4995 4901 5053 4944 4952 4979 4985 "
        "5010 5070 5088 5177 5215 5258 5282 5312 5355 5380 5428 5487 5568 9970 5665 5738 5754 5780 5800 5452 "
        "5762 5860 5894 5932 5991 6033 6114 6076 9903 6238 6254 6289 6408 6475 6602 6700 6750 6769 6858 6781 "
        "6777 6904 6912 6971 7102 7153 6955 6980 6998 0699 7005 7200 7056 7285 7358 7370 7315 7447 7480 7501 "
        "7595 7600 7641 7676 7706 7722 7765 7803 7919 7820 7951 8001 8109 8052 8150 8206 8230 8249 8273 8281 "
        "8311 8338 8451 8478 5517 8486 8508 8583 8630 8664 8737 8907 6653 8958");
    static const QStringList codigos = lista.split(QLatin1Char(' ')); // (split once per process)
    // The list holds four-character entries and is searched for whole ones, so 132 has to become
    // "0132" to be found.
    const QString c = QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
    if (c.size() == 4 && codigos.contains(c))
        return 1;
    // A negative number keeps its minus sign in the padded text and is refused here.
    if (c.size() < 4 || !soDigitos(c))
        return -1;
    // For 19, padded to "0019", the sum is 1 times 2; the remainder 2 gives check digit 9, which
    // matches, so the unlisted code returns 0. Remainders 0 and 1 both give check digit 0.
    const int s = c.at(0).digitValue() * 4 + c.at(1).digitValue() * 3 + c.at(2).digitValue() * 2;
    const int r = s % 11;
    const int dv = r > 1 ? 11 - r : 0;
    return c.at(3).digitValue() == dv ? 0 : -1;
}

bool CodigoListaServicoValido(int item)
{
    // The numbering has gaps, for example 714, 715, 1301 and 1707, so a range test could not
    // replace the list.
    static const int itens[] = {
        101,  102,  103,  104,  105,  106,  107,  108,  201,  302,  303,  304,  305,  401,  402,  403,  404,
        405,  406,  407,  408,  409,  410,  411,  412,  413,  414,  415,  416,  417,  418,  419,  420,  421,
        422,  423,  501,  502,  503,  504,  505,  506,  507,  508,  509,  601,  602,  603,  604,  605,  701,
        702,  703,  704,  705,  706,  707,  708,  709,  710,  711,  712,  713,  716,  717,  718,  719,  720,
        721,  722,  801,  802,  901,  902,  903,  1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
        1101, 1102, 1103, 1104, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213,
        1214, 1215, 1216, 1217, 1302, 1303, 1304, 1305, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1409,
        1410, 1411, 1412, 1413, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1512, 1513,
        1514, 1515, 1516, 1517, 1518, 1601, 1701, 1702, 1703, 1704, 1705, 1706, 1708, 1709, 1710, 1711, 1712,
        1713, 1714, 1715, 1716, 1717, 1718, 1719, 1720, 1721, 1722, 1723, 1724, 1801, 1901, 2001, 2002, 2003,
        2101, 2201, 2301, 2401, 2501, 2502, 2503, 2504, 2601, 2701, 2801, 2901, 3001, 3101, 3201, 3301, 3401,
        3501, 3601, 3701, 3801, 3901, 4001};
    return std::find(std::begin(itens), std::end(itens), item) != std::end(itens);
}

bool ModeloNFReferenciadaValido(int modelo, double versaoLayout)
{
    // Layout 3.10 takes model 1 only; from 4.00 on, model 2 is accepted as well.
    if (versaoLayout < 4.0)
        return modelo == 1;
    return modelo == 1 || modelo == 2;
}

bool NumeroREValido(const QString &re, int anoAtual)
{
    // Empty text and twelve zeros both pass as "no number given", so true does not mean that a
    // number is present.
    if (re.isEmpty() || re == QLatin1String("000000000000"))
        return true;
    if (re.size() != 12 || !soDigitos(re))
        return false;
    const int ano = anoCorrente(anoAtual) % 100;
    const int doRE = re.left(2).toInt();
    const int seq = re.right(3).toInt();
    // The first two digits must be within one year of the reference: for 2024 they may be 23, 24
    // or 25. Of the three-digit endings, only 000 is refused.
    return doRE >= ano - 1 && doRE <= ano + 1 && seq >= 1 && seq <= 999;
}

bool NumeroDrawbackValido(const QString &ato, int anoAtual)
{
    QString d = shared::ApenasNumeros(ato);
    // The 11-digit form starts with a four-digit year; keeping the last nine digits leaves two of
    // them, so 2024... becomes 24... and both forms share the checks below.
    if (d.size() == 11)
        d = d.right(9);
    if (d.size() != 9)
        return false;
    const int ano = anoCorrente(anoAtual) % 100;
    const int doAto = d.left(2).toInt();
    // The window here is two years either way: for 2024, from 22 to 26.
    if (doAto < ano - 2 || doAto > ano + 2)
        return false;
    // The ninth digit is checked against the first eight, with weights from 2 to 9.
    return d.at(8).digitValue() == Modulo11(d.left(8), 2, 9);
}

bool NumeroRECOPIValido(const QString &recopi)
{
    const QString d = shared::ApenasNumeros(recopi);
    if (d.size() != 20)
        return false;
    // Two check digits in sequence: the 19th covers the first 18 digits, and the 20th covers the
    // first 19, including the check digit before it. The last weight grows with the length, 18 and
    // then 19.
    return d.at(18).digitValue() == Modulo11(d.left(18), 1, 18) &&
           d.at(19).digitValue() == Modulo11(d.left(19), 1, 19);
}

bool NVEValido(const QString &nve)
{
    // Two letters in either case and four digits, as in "AB1234". The expression is static, so it
    // is built once and reused.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{2}[0-9]{4}$"));
    return re.match(nve).hasMatch();
}

bool ISUFValida(const QString &isuf)
{
    const QString d = shared::ApenasNumeros(isuf);
    if (d.size() < 9)
        return false;
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += d.at(i).digitValue() * (9 - i);
    int dv = 11 - soma % 11;
    if (dv > 9)
        dv = 0;
    return d.at(8).digitValue() == dv;
}

// Gives other units the file's digit test: empty text is false, and nothing is trimmed first, so
// "12 " is false as well.
bool TextoNumerico(const QString &texto)
{
    return soDigitos(texto);
}

} // namespace tavil::fiscal
