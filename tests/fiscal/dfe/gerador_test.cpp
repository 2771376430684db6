/*
 * Checks how TGerador turns field values into XML elements, fixed-layout TXT records and alert
 * lines, along with the free functions it is tested next to: date-time text, text conversion and
 * decimal formatting. Most tests walk a table of inputs and expected texts, building a new
 * generator per row because the output and the alert list grow with every call. Groups are opened
 * and closed through wGrupo, and the groups still open decide the path shown in an alert. The
 * conversion and formatting routines are also compared with a second, slower way of reaching the
 * same text, over large or boundary-heavy sets of inputs. A bad value usually still reaches the
 * output, so the rows check the written text and the alerts separately.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <ctime>

#include <QRegularExpression>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/gerador.h"
#include "platform/core/currency.h"
#include "shared/routines/text/text_normalization.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::platform::TDateTime;
using T = TfscTipoCampo;

namespace {

// One wCampo call with its expected result. The output is compared whole, while the alert is
// compared without its "TAG:... ID:...(...) - " prefix and without the final period, which the
// loop adds.
struct Formato
{
    const char *caso;
    T tipo;
    // Passed to wCampo in this order. With ocorrencias 1 an empty or zero value is still written,
    // with 0 it is left out.
    int min, max, ocorrencias;
    QVariant valor;
    bool suprimir;
    const char *esperado; // the whole output
    const char *alerta;   // start of the alert message, "" for none
};

TDateTime momento(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return TDateTime::fromDateTime(QDate(a, m, d), QTime(h, mi, s));
}

// Wraps the project's own date-time type in a QVariant, so that date rows fit the same valor
// column as numbers and texts.
QVariant dt(TDateTime v)
{
    return QVariant::fromValue(v);
}

// Cuts an alert line down to its message. The first ") - " closes the field description, so
// "ID:X01/v(Valor) - Nenhum valor informado." gives "Nenhum valor informado."; the 4 is the length
// of that separator. A line without the separator comes back whole, which makes the comparison
// fail with the full text visible. A description that itself held ") - " would be cut too early.
QString mensagem(const QString &linha)
{
    const qsizetype p = linha.indexOf(QLatin1String(") - "));
    return p < 0 ? linha : linha.mid(p + 4);
}

} // namespace

TEST(TGerador, FormatsByFieldKind)
{
    // All the rows that use this instant differ only in the field kind, so each shows which part
    // of the same moment that kind writes.
    const TDateTime instante = momento(2024, 3, 15, 10, 20, 30);
    // The size limits count digits and not the decimal point: 1234567890123.45 has 13 + 2 = 15
    // digits and fits a maximum of 15, though it is 16 characters long, while 12345678901234.50
    // has 16 digits and is alerted. The alert quotes the value as given, ending in ".5", not the
    // formatted text. 2.675 has no exact binary form and is stored slightly below the half, yet
    // must give 2.68, so rounding has to follow the decimal digits. A raw Currency of 12345678
    // means 1234.5678.
    const Formato casos[] = {
        {"de2 rounds half away", T::tcDe2, 1, 15, 1, 12.3456, false, "<v>12.35</v>", ""},
        {"de2 binary half", T::tcDe2, 1, 15, 1, 2.675, false, "<v>2.68</v>", ""},
        {"de2 negative half", T::tcDe2, 1, 15, 1, -1.005, false, "<v>-1.01</v>", ""},
        {"de2 currency exact", T::tcDe2, 1, 15, 1, QVariant::fromValue(Currency::fromRaw(12345678)), false,
         "<v>1234.57</v>", ""},
        {"de3 weight", T::tcDe3, 1, 15, 1, 0.5, false, "<v>0.500</v>", ""},
        {"de4 mandatory zero", T::tcDe4, 1, 15, 1, 0.0, false, "<v>0.0000</v>", ""},
        {"de4 optional zero", T::tcDe4, 1, 15, 0, 0.0, false, "", ""},
        {"de10 unit value", T::tcDe10, 1, 21, 1, 1.23456789012, false, "<v>1.2345678901</v>", ""},
        {"suppressed whole", T::tcDe2, 1, 15, 1, 15, true, "<v>15</v>", ""},
        {"suppressed fraction", T::tcDe2, 1, 15, 1, 15.5, true, "<v>15.50</v>", ""},
        {"not a number", T::tcDe2, 1, 15, 1, QStringLiteral("abc"), false, "<v>0.00</v>", ""},
        {"thirteen digits fit", T::tcDe2, 1, 15, 1, 1234567890123.45, false, "<v>1234567890123.45</v>", ""},
        {"fourteen digits too long", T::tcDe2, 1, 15, 1, 12345678901234.5, false, "<v>12345678901234.50</v>",
         "Tamanho maior que o máximo permitido [12345678901234.5]"},
        {"int padded", T::tcInt, 3, 3, 1, 7, false, "<v>007</v>", ""},
        {"int zero mandatory", T::tcInt, 1, 9, 1, 0, false, "<v>0</v>", ""},
        {"int zero optional", T::tcInt, 1, 9, 0, 0, false, "", ""},
        {"int not a number", T::tcInt, 1, 9, 1, QStringLiteral("x"), false, "<v>0</v>", ""},
        {"int64", T::tcInt64, 1, 15, 1, Q_INT64_C(123456789012), false, "<v>123456789012</v>", ""},
        {"numstr padded", T::tcNumStr, 8, 8, 1, QStringLiteral(" 123 "), false, "<v>00000123</v>", ""},
        {"esp digits", T::tcEsp, 14, 14, 1, QStringLiteral("12345678000195"), false, "<v>12345678000195</v>",
         ""},
        {"esp letters", T::tcEsp, 1, 14, 1, QStringLiteral("12A"), false, "<v>12A</v>", "Conteúdo inválido"},
        {"str mandatory empty", T::tcStr, 1, 60, 1, QString(), false, "<v/>", "Nenhum valor informado"},
        {"str optional blanks", T::tcStr, 1, 60, 0, QStringLiteral("   "), false, "", ""},
        {"str too short", T::tcStr, 2, 60, 1, QStringLiteral("A"), false, "<v>A</v>",
         "Tamanho menor que o mínimo permitido [A]"},
        {"str too long", T::tcStr, 1, 3, 1, QStringLiteral("ABCD"), false, "<v>ABCD</v>",
         "Tamanho maior que o máximo permitido [ABCD]"},
        {"strorig keeps blanks", T::tcStrOrig, 1, 60, 1, QStringLiteral(" a "), false, "<v>a</v>", ""},
        {"bool", T::tcBoolStr, 1, 5, 1, true, false, "<v>true</v>", ""},
        {"date", T::tcDat, 10, 10, 1, dt(instante), false, "<v>2024-03-15</v>", ""},
        {"date cfe", T::tcDatCFe, 8, 8, 1, dt(instante), false, "<v>20240315</v>", ""},
        {"date-time", T::tcDatHor, 19, 19, 1, dt(instante), false, "<v>2024-03-15T10:20:30</v>", ""},
        {"date-time cfe", T::tcDatHorCFe, 14, 14, 1, dt(instante), false, "<v>20240315102030</v>", ""},
        {"time", T::tcHor, 8, 8, 1, dt(instante), false, "<v>10:20:30</v>", ""},
        {"time cfe", T::tcHorCFe, 6, 6, 1, dt(instante), false, "<v>102030</v>", ""},
        {"due date", T::tcDatVcto, 10, 10, 1, QVariant(QDate(2024, 3, 5)), false, "<v>05/03/2024</v>", ""},
        {"date from text", T::tcDat, 10, 10, 1, QStringLiteral("05/03/2024"), false, "<v>2024-03-05</v>", ""},
        {"zero date optional", T::tcDat, 10, 10, 0, dt(TDateTime()), false, "", ""},
        {"zero date mandatory", T::tcDat, 10, 10, 1, dt(TDateTime()), false, "<v/>",
         "Nenhum valor informado"},
    };
    for (const Formato &c : casos) {
        TGerador g;
        g.Opcoes.SuprimirDecimais = c.suprimir;
        g.wCampo(c.tipo, QStringLiteral("X01"), QStringLiteral("v"), c.min, c.max, c.ocorrencias, c.valor,
                 QStringLiteral("Valor"));
        EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.esperado)) << c.caso;
        // An empty alerta demands an empty list, so an unexpected alert fails the row as well. The
        // size is asserted before first() is called, because first() on an empty list is
        // undefined; a failed assertion also ends the whole test, leaving the later rows unrun.
        if (*c.alerta) {
            ASSERT_EQ(g.ListaDeAlertas.size(), 1) << c.caso;
            EXPECT_EQ(mensagem(g.ListaDeAlertas.first()), QString::fromUtf8(c.alerta) + QLatin1Char('.'))
                << c.caso;
        } else {
            EXPECT_TRUE(g.ListaDeAlertas.isEmpty())
                << c.caso << ": " << g.ListaDeAlertas.join('|').toStdString();
        }
    }
}

// The offset depends on both the state and the date. São Paulo is at -02:00 in December 2018 but
// at -03:00 in December 2019, when Brazil no longer had summer time, and Acre moves from -04:00 in
// 2010 to -05:00 in 2024. A fixed offset per state would therefore break several rows.
TEST(TGerador, DateTimeWithTheStatesOffsetIncludingSummerTime)
{
    struct Caso
    {
        TFusoHorario fuso;
        TDateTime quando;
        const char *esperado;
    };
    // The rows cover three ways to obtain a zone: by state letters, by numeric state code and by a
    // manual offset. A manual offset is used as given on any date, so "-03:00" stays -03:00 in
    // December 2018, when São Paulo was at -02:00. Bahia and Tocantins have summer time only in
    // some years, hence Bahia's -02:00 in 2011 against -03:00 in 2018.
    const Caso casos[] = {
        {TFusoHorario::PorUF("SP"), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-02:00"},
        {TFusoHorario::PorUF("SP"), momento(2019, 12, 15, 10, 0, 0), "2019-12-15T10:00:00-03:00"},
        {TFusoHorario::PorUF("SP"), momento(2018, 6, 15, 10, 0, 0), "2018-06-15T10:00:00-03:00"},
        {TFusoHorario::PorUF("MT"), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-03:00"},
        {TFusoHorario::PorUF("MT"), momento(2019, 12, 15, 10, 0, 0), "2019-12-15T10:00:00-04:00"},
        {TFusoHorario::PorUF("MS"), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-03:00"},
        {TFusoHorario::PorUF("AM"), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-04:00"},
        {TFusoHorario::PorUF("BA"), momento(2011, 12, 15, 10, 0, 0), "2011-12-15T10:00:00-02:00"},
        {TFusoHorario::PorUF("BA"), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-03:00"},
        {TFusoHorario::PorUF("TO"), momento(2012, 12, 15, 10, 0, 0), "2012-12-15T10:00:00-02:00"},
        {TFusoHorario::PorUF("PE"), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-03:00"},
        {TFusoHorario::PorUF("AC"), momento(2010, 6, 15, 10, 0, 0), "2010-06-15T10:00:00-04:00"},
        {TFusoHorario::PorUF("AC"), momento(2024, 6, 15, 10, 0, 0), "2024-06-15T10:00:00-05:00"},
        {TFusoHorario::PorCodigoUF(91), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-02:00"},
        {TFusoHorario::PorCodigoUF(13), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-04:00"},
        {TFusoHorario::Manual("-03:00"), momento(2018, 12, 15, 10, 0, 0), "2018-12-15T10:00:00-03:00"},
        {TFusoHorario::Manual("+05:30"), momento(2024, 1, 2, 3, 4, 5), "2024-01-02T03:04:05+05:30"},
    };
    for (const Caso &c : casos) {
        TGerador g;
        // The date-time goes in as plain text with minimum and maximum both 25, the exact length
        // of "2018-12-15T10:00:00-02:00" (19 characters plus 6 for the offset). A missing or
        // malformed offset would change the length and raise an alert, which the second check
        // below catches.
        g.wCampo(T::tcStr, QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1,
                 DataHoraComFuso(c.quando, c.fuso));
        EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<dhEmi>%1</dhEmi>").arg(QLatin1String(c.esperado)))
            << c.fuso.UF.toStdString() << " " << c.esperado;
        EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << c.esperado;
    }
}

// The wall-clock date-time of the document is written as it is, whatever zone the machine runs in: the
// hour that summer time skipped on the machine's clock (00:00 to 00:59 of 4 November 2018 in São Paulo)
// is still a valid time in another state.
TEST(TGerador, DateTimeTextDoesNotDependOnTheMachinesZone)
{
    // The zone is a setting of the whole process, so it is kept here and put back below; otherwise
    // later tests would run in São Paulo time.
    const QByteArray anterior = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // Makes the C library read TZ again; changing the variable alone may leave the earlier zone in
    // force.
    tzset();
    // 00:30 does not exist on the machine's clock at this point. Any detour through local time
    // would move it, typically to 01:30 or 23:30, and the expected texts would no longer match.
    const TDateTime quando = momento(2018, 11, 4, 0, 30, 0);
    const QString semFuso = DataHoraSemFuso(quando);
    const QString comFuso = DataHoraComFuso(quando, TFusoHorario::PorUF("AM"));
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. Testing for null keeps the two apart, so an unset TZ is removed again instead of
    // being left behind empty.
    if (anterior.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", anterior);
    tzset();
    // Compared after the zone is restored; both strings were already built while the São Paulo
    // zone was active.
    EXPECT_EQ(semFuso, QStringLiteral("2018-11-04T00:30:00"));
    EXPECT_EQ(comFuso, QStringLiteral("2018-11-04T00:30:00-04:00"));
}

TEST(TGerador, TextConversionEscapesStripsAndCollapses)
{
    struct Caso
    {
        const char *entrada;
        const char *esperado;
    };
    // "\r\n" has to count as one break, giving a single ";" between Linha1 and Linha2, and a lone
    // "\r" counts as a break too. The emoji takes two UTF-16 units but must become one "?", so a
    // surrogate pair is replaced as a whole. Its row also shows the outer blanks being dropped.
    const Caso casos[] = {
        {"A & B <x>", "A &amp; B &lt;x&gt;"},
        {"São  João", "Sao Joao"},
        {"Ação \"já\" d'água", "Acao &quot;ja&quot; d&#39;agua"},
        {"Linha1\r\nLinha2\rLinha3", "Linha1;Linha2;Linha3"},
        {"  emoji \xF0\x9F\x98\x80 fim  ", "emoji ? fim"},
    };
    for (const Caso &c : casos) {
        TGerador g;
        // Line breaks in the text are replaced by this string, so the third row can tell one break
        // from two.
        g.Opcoes.QuebraLinha = QStringLiteral(";");
        g.wCampo(T::tcStr, QStringLiteral("Z03"), QStringLiteral("infCpl"), 1, 5000, 1,
                 QString::fromUtf8(c.entrada));
        EXPECT_EQ(g.ArquivoFormatoXML,
                  QStringLiteral("<infCpl>%1</infCpl>").arg(QString::fromUtf8(c.esperado)))
            << c.entrada;
    }
    TGerador semConversao;
    // The last argument switches the text conversion off. The markup must come through unescaped,
    // since an escaped "<" would turn the CDATA section into ordinary text. Only the output is
    // checked here, not the alerts.
    semConversao.wCampo(T::tcStr, {}, QStringLiteral("x"), 0, 10, 1, QStringLiteral("<![CDATA[a]]>"), {},
                        false);
    EXPECT_EQ(semConversao.ArquivoFormatoXML, QStringLiteral("<x><![CDATA[a]]></x>"));
}

namespace {

// The text conversion step by step, each step over the whole text: accents out, the code page, escaping,
// blanks squeezed, line breaks, the ends trimmed.
QString ConversaoPassoAPasso(const QString &texto, const OpcoesTexto &o)
{
    // Accents go first, so the code page step below receives letters already reduced to their
    // plain form where the option asks for it.
    QString s = o.retirarAcentos ? RetiraAcentos(texto) : texto;
    s = NoCodigoAnsi(s);
    // Escaping follows the code page step, so the entities it adds are not themselves converted.
    if (o.escapar)
        s = EscapaXML(s);
    // Static, so the pattern is compiled once for the many thousands of calls. It matches runs of
    // two or more ordinary spaces; tabs and line breaks are left alone.
    static const QRegularExpression brancos(QStringLiteral(" {2,}"));
    if (o.retirarEspacos)
        s.replace(brancos, QStringLiteral(" "));
    // The pair must be reduced before the lone "\r". In the other order "a\r\nb" would become
    // "a\n\nb" and end up as "a;;b" instead of "a;b".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Breaks are plain "\n" by now, so there is nothing to replace when that is also the wanted
    // break.
    if (o.quebraLinha != QLatin1String("\n"))
        s.replace(QLatin1Char('\n'), o.quebraLinha);
    // Trimming comes last and sees the breaks already replaced: with ";" as the break, "a\n"
    // arrives here as "a;".
    return tavil::shared::TiraEspacos(s);
}

} // namespace

// The conversion gives what the steps give one after the other over the whole text: for every pair of
// characters below U+0100 (accented letters, symbols, controls, blanks, the five escaped ones), and for
// random texts of them with combining accents, characters beyond them and astral ones mixed in, under
// every choice of the options.
TEST(TGerador, TextConversionEqualsItsStepsOverTheWholeText)
{
    // Eight sets cover each on/off combination of accents, blanks and escaping with ";" as the
    // break. The ninth has all three on and keeps "\n", the case in which breaks are only
    // normalised.
    std::vector<OpcoesTexto> opcoes;
    for (bool acentos : {true, false})
        for (bool espacos : {true, false})
            for (bool escapar : {true, false})
                opcoes.push_back({acentos, espacos, QStringLiteral(";"), escapar});
    opcoes.push_back({true, true, QStringLiteral("\n"), true});
    int comparados = 0;
    for (const OpcoesTexto &o : opcoes) {
        for (char16_t a = 0; a < 0x100; ++a) {
            // The second character takes each of the 256 values only for the two option sets with
            // accents, blanks and escaping all on; the other seven sets sample every seventh value
            // to keep the run short. That makes 2 * 65536 + 7 * 256 * 37 = 197376 pairs.
            for (char16_t b = 0; b < 0x100;
                 b += (o.retirarAcentos && o.escapar && o.retirarEspacos) ? 1 : 7) {
                // Built from two QChar values and not from a C string, so U+0000 is an ordinary
                // character here and does not end the text.
                const QString texto = QString(QChar(a)) + QChar(b);
                ASSERT_EQ(ConverteTextoXML(texto, o), ConversaoPassoAPasso(texto, o))
                    << int(a) << ' ' << int(b) << ' ' << o.retirarAcentos << o.retirarEspacos << o.escapar;
                ++comparados;
            }
        }
    }
    // Random texts: mostly Latin-1, with blanks, line breaks, a combining acute (U+0301), letters beyond
    // U+00FF (U+0152 Œ, U+1EBD ẽ) and an emoji now and then.
    const QString extras =
        QStringLiteral("  \r\n&<>\"'\u0301\u0152\u1EBD") + QString::fromUcs4(U"\U0001F600");
    // A fixed seed makes the random texts the same on every run, so a failure can be reproduced.
    std::uint32_t semente = 12345;
    // A linear congruential generator; the unsigned product wraps modulo 2^32, which is well
    // defined. The low bits of such a generator repeat after short cycles, so the lowest 8 are
    // dropped and the next 16 returned, a value from 0 to 65535.
    const auto proximo = [&semente] {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 8) & 0xFFFF;
    };
    for (int n = 0; n < 20000; ++n) {
        QString texto;
        // Lengths run from 0 to 11, so the empty text is tried as well.
        const int tamanho = int(proximo() % 12);
        for (int i = 0; i < tamanho; ++i) {
            const std::uint32_t r = proximo();
            // About one character in five comes from extras, the rest from U+0000 to U+00FF.
            // extras has 14 UTF-16 units, the emoji taking the last two, and mid copies a single
            // unit. Half of a surrogate pair can therefore land in the text alone, and both ways
            // of converting must agree on that too.
            if (r % 5 == 0)
                texto += extras.mid(qsizetype((r / 5) % std::uint32_t(extras.size())), 1);
            else
                texto += QChar(char16_t(r % 0x100));
        }
        // The texts take the nine option sets in turn, so each set gets over 2200 of them.
        const OpcoesTexto &o = opcoes[std::size_t(n) % opcoes.size()];
        ASSERT_EQ(ConverteTextoXML(texto, o), ConversaoPassoAPasso(texto, o)) << texto.toStdString();
        ++comparados;
    }
    // Guards against loops that silently compare nothing, for example after a change to the steps
    // or the option list. The count is now 197376 + 20000 = 217376.
    EXPECT_GT(comparados, 100000);
}

// A group name starting with "/" closes the group. The path in an alert lists the groups open at
// that moment with their attributes, so "ide" must be gone from the second alert and "det" from
// the third.
TEST(TGerador, AlertLineCarriesTheGroupPath)
{
    TGerador g;
    g.wGrupo(QStringLiteral("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    g.wCampo(T::tcStr, QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1, QString(),
             QStringLiteral("Data de emissão"));
    g.wGrupo(QStringLiteral("/ide"));
    g.wGrupo(QStringLiteral("det nItem=\"1\""));
    g.wCampo(T::tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, QString(),
             QStringLiteral("Descrição"));
    g.wGrupo(QStringLiteral("/det"));
    // Two characters against a maximum of 1 raise the third alert, this time with only the NFe
    // group open.
    g.wCampo(T::tcStr, QStringLiteral("W01"), QStringLiteral("x"), 1, 1, 1, QStringLiteral("ab"));
    // Asserted, since the checks below index the list and would read past its end if an alert were
    // missing.
    ASSERT_EQ(g.ListaDeAlertas.size(), 3);
    EXPECT_EQ(
        g.ListaDeAlertas[0],
        QStringLiteral(
            "TAG:<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><ide> ID:B09/dhEmi(Data de emissão) - "
            "Nenhum valor informado."));
    EXPECT_EQ(g.ListaDeAlertas[1],
              QStringLiteral("TAG:<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><det nItem=\"1\"> "
                             "ID:I04/xProd(Descrição) - Nenhum valor informado."));
    EXPECT_TRUE(g.ListaDeAlertas[2].startsWith(
        QStringLiteral("TAG:<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"> ID:W01")));

    TGerador ignorando;
    // The entry between the bars is the start of the group text, up to its "=". The matching group
    // is left out of the path, which leaves nothing between "TAG:" and " ID:".
    ignorando.IgnorarTagNivel = QStringLiteral("|NFe xmlns|");
    ignorando.wGrupo(QStringLiteral("NFe xmlns=\"x\""));
    ignorando.wCampo(T::tcStr, QStringLiteral("A"), QStringLiteral("y"), 1, 1, 1, QString());
    EXPECT_TRUE(ignorando.ListaDeAlertas.first().startsWith(QStringLiteral("TAG: ID:A/y")));
}

TEST(TGerador, EmptyElementFormsAndNegativeOccurrence)
{
    TGerador g;
    // The attribute must survive in the short form, giving <a k="1"/>. The option changed after
    // this call affects only later fields, so both forms of an empty element end up in one output.
    g.wCampo(T::tcStr, {}, QStringLiteral("a"), 1, 10, 1, QString(), {}, true, QStringLiteral("k=\"1\""));
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.wCampo(T::tcStr, {}, QStringLiteral("b"), 1, 10, 1, QString());
    EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<a k=\"1\"/><b></b>"));
    EXPECT_EQ(g.ListaDeAlertas.size(), 2);

    // An occurrence of -1 drops the field completely: the text stays as it was and the alert count
    // stays at 2, although the value is empty and the minimum is 1.
    const QString antes = g.ArquivoFormatoXML;
    g.wCampo(T::tcStr, {}, QStringLiteral("c"), 1, 10, -1, QString());
    EXPECT_EQ(g.ArquivoFormatoXML, antes);
    EXPECT_EQ(g.ListaDeAlertas.size(), 2);

    TGerador validar;
    // With this option the field is still checked and its alert recorded, but no XML is written.
    validar.Opcoes.SomenteValidar = true;
    validar.wCampo(T::tcStr, {}, QStringLiteral("c"), 1, 10, 1, QString());
    EXPECT_TRUE(validar.ArquivoFormatoXML.isEmpty());
    EXPECT_EQ(validar.ListaDeAlertas.size(), 1);
}

TEST(TGerador, IndentedLayout)
{
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.wGrupo(QStringLiteral("NFe"));
    g.wCampo(T::tcStr, {}, QStringLiteral("x"), 1, 10, 1, QStringLiteral("a"));
    g.wGrupo(QStringLiteral("ide"));
    // The value is empty, but the element is still written with its attribute and indented one
    // level deeper than its group.
    g.wCampo(T::tcStr, {}, QStringLiteral("y"), 0, 10, 1, QString(), {}, true, QStringLiteral("k=\"1\""));
    g.wGrupo(QStringLiteral("/ide"));
    g.wGrupo(QStringLiteral("/NFe"));
    // Each open group adds three spaces, and every line ends in "\r\n", including the last.
    EXPECT_EQ(
        g.ArquivoFormatoXML,
        QStringLiteral("<NFe>\r\n   <x>a</x>\r\n   <ide>\r\n      <y k=\"1\"/>\r\n   </ide>\r\n</NFe>\r\n"));
    // The level lives in the options, so each closing group has to take back what its opening
    // added; otherwise the next document would start indented.
    EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);
}

TEST(TGerador, CnpjOrCpfByDigits)
{
    struct Caso
    {
        const char *entrada;
        bool obrigatorio, zeros;
        const char *esperado;
        int alertas;
    };
    // Punctuation is dropped and the digits counted: up to 11 make a CPF, more make a CNPJ, and a
    // mandatory empty value is written as a CNPJ. With zeros set, the number is padded, so ten
    // digits become 01234567890. The check digits 09 of the first row follow from its weighted
    // sums: 210 mod 11 = 1 gives 0, and 255 mod 11 = 2 gives 9. Ending in 00 the number fails but
    // is written all the same, with one alert.
    const Caso casos[] = {
        {"123.456.789-09", true, true, "<CPF>12345678909</CPF>", 0},
        {"11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", 0},
        {"", true, true, "<CNPJ>00000000000000</CNPJ>", 1}, // fourteen zeros fail the check digits
        {"", false, true, "", 0},
        {"112223330001", true, false, "<CNPJ>112223330001</CNPJ>", 2}, // CNPJ alert and the CNPJ-CPF alert
        {"1234567890", true, true, "<CPF>01234567890</CPF>", 0},
        {"123.456.789-00", true, true, "<CPF>12345678900</CPF>", 1},
    };
    for (const Caso &c : casos) {
        TGerador g;
        g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), QString::fromUtf8(c.entrada),
                        c.obrigatorio, c.zeros);
        EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.esperado)) << c.entrada;
        EXPECT_EQ(g.ListaDeAlertas.size(), c.alertas)
            << c.entrada << ": " << g.ListaDeAlertas.join('|').toStdString();
    }
    TGerador doze;
    // The joint alert comes after the CNPJ one and names both field IDs, so it is looked up as the
    // last entry.
    doze.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), QStringLiteral("112223330001"), true,
                       false);
    EXPECT_TRUE(doze.ListaDeAlertas.last().contains(
        QStringLiteral("ID:E02-E03/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido")));

    TGerador exterior;
    // The third argument is the country code. With 1600 the element is written empty and "123"
    // raises no alert, while 1058 below writes the digits as usual.
    exterior.wCampoCNPJ(QStringLiteral("C02"), QStringLiteral("123"), 1600, true);
    EXPECT_EQ(exterior.ArquivoFormatoXML, QStringLiteral("<CNPJ/>"));
    EXPECT_TRUE(exterior.ListaDeAlertas.isEmpty());
    TGerador brasil;
    brasil.wCampoCPF(QStringLiteral("C02a"), QStringLiteral("123.456.789-09"), 1058, true);
    EXPECT_EQ(brasil.ArquivoFormatoXML, QStringLiteral("<CPF>12345678909</CPF>"));
    EXPECT_TRUE(brasil.ListaDeAlertas.isEmpty());
}

TEST(TGerador, TxtImageFromTemplate)
{
    TGerador g;
    // Each template line starts with the group ID in angle brackets, followed by the record. A
    // name ending in U+00A8 is a slot for the field of that name, and ^ID^ is a slot filled at the
    // end by gtAjustarRegistros.
    g.LayoutArquivoTXT = {QStringLiteral("<A01>A|versao\u00A8|^ID^|"),
                          QStringLiteral("<B01>B|cUF\u00A8|cNF\u00A8|xx\u00A8|"),
                          QStringLiteral("<C01>C02A|xNome\u00A8|"), QStringLiteral("<D01>D|xFant\u00A8|")};
    // The versao slot is filled from the group's own attribute, not from a wCampo call.
    g.wGrupo(QStringLiteral("infNFe versao=\"4.00\""), QStringLiteral("A01"));
    g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    g.wCampo(T::tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, 35);
    g.wCampo(T::tcInt, QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1, 12345678);
    g.wGrupo(QStringLiteral("/ide"));
    g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    g.wCampo(T::tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1, QStringLiteral("Loja"));
    g.wGrupo(QStringLiteral("/emit"));
    // Opened and closed without any field, so its D record must not appear in the result.
    g.wGrupo(QStringLiteral("avulsa"), QStringLiteral("D01"));
    g.wGrupo(QStringLiteral("/avulsa"));
    g.wGrupo(QStringLiteral("/infNFe"));
    // Called once the groups are closed; its argument replaces ^ID^ in the first record.
    g.gtAjustarRegistros(QStringLiteral("NFe35"));
    // The slot xx never received a field and is left empty, which gives the double bar at the end
    // of the B record. The template's C02A comes out as C02a.
    EXPECT_EQ(g.ArquivoFormatoTXT, QStringLiteral("A|4.00|NFe35|\r\nB|35|12345678||\r\nC02a|Loja|\r\n"));
}

TEST(TGerador, SavesXmlInUtf8AndTxtInTheSingleByteCodePage)
{
    // Removes the directory and the files in it when the test ends, even after a failed assertion.
    QTemporaryDir dir;
    TGerador g;
    g.ArquivoFormatoXML = QStringLiteral("<x>João</x>");
    g.ArquivoFormatoTXT = QStringLiteral("A|João|");
    const QString xml = dir.filePath(QStringLiteral("a.xml"));
    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    // Without a second argument the XML text is saved; the TXT text has to be asked for.
    EXPECT_TRUE(g.SalvarArquivo(xml));
    EXPECT_TRUE(g.SalvarArquivo(txt, TfscFormatoGravacao::fgTXT));
    QFile fx(xml), ft(txt);
    ASSERT_TRUE(fx.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ft.open(QIODevice::ReadOnly));
    // The letter ã takes two bytes in UTF-8 (C3 A3) and one in the code page file (E3). Saving
    // also adds a closing "\r\n" that neither text had.
    EXPECT_EQ(fx.readAll(), QByteArray("<x>Jo\xC3\xA3o</x>\r\n"));
    EXPECT_EQ(ft.readAll(), QByteArray("A|Jo\xE3o|\r\n"));
    // The parent directory does not exist. A failed save throws, so a caller cannot rely on the
    // returned bool alone.
    EXPECT_THROW(g.SalvarArquivo(dir.filePath(QStringLiteral("nao/existe/a.xml"))), EFscException);
}

// Money values are formatted from their whole ten-thousandths; the result is the one their decimal text
// gives (rounding half away from zero on the next digit, zero without a sign, decimals suppressed only
// when they are all zeros), for every number of places.
TEST(TGerador, MoneyFormatsAsItsDecimalText)
{
    // Raw ten-thousandths placed on both sides of the rounding limits: 49 is 0.0049 and gives 0.00
    // at two places, 50 is 0.0050 and gives 0.01. The largest value times ten is
    // 9223372036854775800, just 7 below the qint64 maximum.
    const qint64 brutos[] = {0,
                             1,
                             4,
                             5,
                             49,
                             50,
                             99,
                             125,
                             4999,
                             5000,
                             9999,
                             10000,
                             15000,
                             123456789,
                             -1,
                             -5,
                             -4999,
                             -5000,
                             -125,
                             -15000,
                             999999999,
                             -999999999,
                             922337203685477580,
                             -922337203685477580};
    for (const qint64 bruto : brutos) {
        const Currency c = Currency::fromRaw(bruto);
        // The magnitude is taken in unsigned arithmetic, which wraps and is also defined for the
        // smallest qint64, whose negation does not fit the signed type.
        const quint64 a = bruto < 0 ? quint64(0) - quint64(bruto) : quint64(bruto);
        // The fraction is padded to four digits; otherwise raw 125 would read "0.125" instead of
        // "0.0125".
        const QString texto = (bruto < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10000) +
                              QLatin1Char('.') + QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
        // Below four places digits are rounded away, above four zeros are added, so both paths are
        // covered.
        for (int casas = 0; casas <= 10; ++casas) {
            for (const bool suprimir : {false, true}) {
                // Declared inside the loop, so a flag left over from an earlier round cannot hide
                // one that was not set. Both inputs must agree on whether the value counts as
                // zero.
                bool zeroMoeda = false, zeroTexto = false, okMoeda = false, okTexto = false;
                const QString moeda = FormataDecimal(QVariant::fromValue(c), casas, QLatin1Char(','),
                                                     suprimir, &zeroMoeda, &okMoeda);
                const QString comoTexto =
                    FormataDecimal(QVariant(texto), casas, QLatin1Char(','), suprimir, &zeroTexto, &okTexto);
                EXPECT_EQ(moeda, comoTexto) << texto.toStdString() << " " << casas << " " << suprimir;
                EXPECT_EQ(zeroMoeda, zeroTexto) << texto.toStdString() << " " << casas;
                EXPECT_TRUE(okMoeda && okTexto);
            }
        }
    }
    // The sign depends on the rounded result: -0.0049 becomes 0.00 without a minus, while -0.0050
    // rounds away from zero to -0.01.
    EXPECT_EQ(FormataDecimal(QVariant::fromValue(Currency::fromRaw(-49)), 2, QLatin1Char('.'), false),
              QStringLiteral("0.00"));
    EXPECT_EQ(FormataDecimal(QVariant::fromValue(Currency::fromRaw(-50)), 2, QLatin1Char('.'), false),
              QStringLiteral("-0.01"));
}

// Doubles (quantities, unit prices) give what the shortest fixed notation that reads back as the same
// double gives as text, for every number of places.
TEST(TGerador, DoubleFormatsAsItsShortestDecimalText)
{
    // Mostly values with no exact binary form near a rounding limit, plus carries (99.995), both
    // zeros and very small or large magnitudes.
    const double valores[] = {0.0,
                              -0.0,
                              1.0,
                              0.005,
                              0.995,
                              -0.004,
                              -0.005,
                              2.675,
                              1.005,
                              0.045,
                              1e-7,
                              -1e-7,
                              99.995,
                              9.99999,
                              123456.7891,
                              1234567.123456,
                              0.30000000000000004,
                              -999.9999,
                              1e15,
                              4.35,
                              -2.5e-5,
                              0.1 + 0.2};
    for (const double v : valores) {
        char texto[400];
        // Without a precision, to_chars writes the fewest digits that read back as the same
        // double: 2.675 gives "2.675", and -0.0 gives "-0".
        const auto r = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed);
        ASSERT_EQ(r.ec, std::errc());
        // to_chars adds no terminating zero, so the length has to come from the returned pointer.
        const QString comoTexto = QString::fromLatin1(texto, r.ptr - texto);
        for (int casas = 0; casas <= 10; ++casas) {
            for (const bool suprimir : {false, true}) {
                bool zeroDouble = false, zeroTexto = false;
                EXPECT_EQ(FormataDecimal(QVariant(v), casas, QLatin1Char(','), suprimir, &zeroDouble),
                          FormataDecimal(QVariant(comoTexto), casas, QLatin1Char(','), suprimir, &zeroTexto))
                    << comoTexto.toStdString() << " " << casas << " " << suprimir;
                EXPECT_EQ(zeroDouble, zeroTexto) << comoTexto.toStdString() << " " << casas;
            }
        }
    }
    // The carry runs through both decimals into the whole part. In the lines below, suppressing
    // decimals touches only fractions that are all zeros: 2.5 keeps "2.50", 3.0 becomes "3".
    EXPECT_EQ(FormataDecimal(QVariant(0.995), 2, QLatin1Char('.'), false), QStringLiteral("1.00"));
    EXPECT_EQ(FormataDecimal(QVariant(-0.004), 2, QLatin1Char('.'), false), QStringLiteral("0.00"));
    EXPECT_EQ(FormataDecimal(QVariant(2.5), 2, QLatin1Char('.'), true), QStringLiteral("2.50"));
    EXPECT_EQ(FormataDecimal(QVariant(3.0), 2, QLatin1Char('.'), true), QStringLiteral("3"));
}

// An optional field without a value writes nothing; a zero still too long for its maximum is alerted, with
// decimals kept or suppressed.
TEST(TGerador, OptionalFieldsWithoutValue)
{
    TGerador g;
    g.wCampo(T::tcStr, {}, QStringLiteral("a"), 1, 10, 0, QStringLiteral("   "));
    g.wCampo(T::tcDe2, {}, QStringLiteral("b"), 1, 15, 0, Currency());
    // A minimum of 5 raises no alert because the zero is measured as "0.0000", which has five
    // digits.
    g.wCampo(T::tcDe4, {}, QStringLiteral("c"), 5, 15, 0, Currency());
    EXPECT_TRUE(g.ArquivoFormatoXML.isEmpty());
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

    // The length is checked even though the optional zero is not written, so an alert can exist
    // without any output.
    g.wCampo(T::tcDe2, {}, QStringLiteral("d"), 1, 2, 0, Currency()); // "0.00" passes 2 digits
    EXPECT_TRUE(g.ArquivoFormatoXML.isEmpty());
    EXPECT_EQ(g.ListaDeAlertas.size(), 1);

    TGerador s;
    s.Opcoes.SuprimirDecimais = true;
    s.wCampo(T::tcDe2, {}, QStringLiteral("e"), 1, 1, 0, Currency()); // "0"
    EXPECT_TRUE(s.ListaDeAlertas.isEmpty());
    // The suppressed zero is first padded to the minimum of 3 and only then measured against the
    // maximum of 2.
    s.wCampo(T::tcDe2, {}, QStringLiteral("f"), 3, 2, 0, Currency()); // "000" passes 2
    EXPECT_EQ(s.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(s.ArquivoFormatoXML.isEmpty());
}
