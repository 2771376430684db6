/*
 * Does calendar arithmetic, decides which days are working days and reads ISO date texts. The
 * movable feasts all derive from one Easter computation; EhDiaUtil combines them with weekends and
 * fixed holidays, and AjustaDiaUtil steps day by day until EhDiaUtil agrees. Functions that build
 * a date from a calendar day return it at midnight through meiaNoite, while failed ISO texts end
 * in one shared exception. No state is kept between calls.
 */
#include "shared/routines/text/dates.h"

#include "shared/routines/text/text_normalization.h"

#include "platform/core/convert_error.h"
#include "platform/core/format.h"

namespace tavil::shared {

using platform::TDateTime;

namespace {

// Marked noreturn because the parsers call it in the middle of their checks and then use the
// parsed values without an else branch.
[[noreturn]] void erroConversao(const QString &texto)
{
    throw platform::EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
}

TDateTime meiaNoite(const QDate &data)
{
    return TDateTime::fromDate(data);
}

// Anonymous Gregorian computation of Easter Sunday.
QDate domingoDePascoa(int y)
{
    const int a = y % 19;
    const int b = y / 100;
    const int c = y % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    // For 2024, a is 10 and h is 4, l becomes 5 and m is 0. Then 4 + 5 + 114 = 123, so the month
    // is 123 / 31 = 3 and the day is 123 % 31 + 1 = 31: March 31.
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = ((h + l - 7 * m + 114) % 31) + 1;
    return QDate(y, mes, dia);
}

bool mesmoDiaEMes(const QDate &a, const QDate &b)
{
    return a.day() == b.day() && a.month() == b.month();
}

} // namespace

bool AnoBissexto(int ano)
{
    // 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int QuantidadeDiasMes(int ano, int mes)
{
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    if (mes == 2 && AnoBissexto(ano))
        return 29;
    return dias[mes - 1];
}

TDateTime SomaDias(int quantidade, TDateTime data)
{
    // Negative quantities are raised to 0, so this never goes back in time; SomaMeses does the
    // same.
    return meiaNoite(data.date().addDays(qMax(quantidade, 0)));
}

TDateTime SomaMeses(int quantidade, TDateTime data)
{
    return meiaNoite(data.date().addMonths(qMax(quantidade, 0)));
}

int AnoDaData(TDateTime data)
{
    const QString texto = data.date().toString(QStringLiteral("dd/MM/yyyy"));
    return (texto.size() == 10 ? texto.mid(6, 4) : texto.mid(6, 2)).toInt();
}

QString NomeMes(int mes)
{
    // The padding counts characters, not bytes: "Março" takes six bytes in UTF-8, so the names
    // must be decoded with fromUtf8 to come out nine long.
    static const char *const nomes[] = {"Janeiro  ", "Fevereiro", "Março    ", "Abril    ",
                                        "Maio     ", "Junho    ", "Julho    ", "Agosto   ",
                                        "Setembro ", "Outubro  ", "Novembro ", "Dezembro "};
    if (mes < 1 || mes > 12)
        return QString();
    return QString::fromUtf8(nomes[mes - 1]);
}

TDateTime DataPascoaRelativa(const QString &ano, int tipo)
{
    // Offsets are days from Easter Sunday. With Easter on March 31, 2024 they give February 13,
    // March 29, March 31 and May 30.
    int deslocamento = 0;
    switch (tipo) {
    case 1:
        deslocamento = -47;
        break;
    case 2:
        deslocamento = -2;
        break;
    case 3:
        deslocamento = 0;
        break;
    case 4:
        deslocamento = 60;
        break;
    default:
        // Returns before the year is parsed, so an unknown kind never throws, whatever the year
        // text holds.
        return TDateTime::today();
    }
    bool ok = false;
    const int y = ano.trimmed().toInt(&ok);
    if (!ok)
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(ano));
    return meiaNoite(domingoDePascoa(y).addDays(deslocamento));
}

bool EhDiaUtil(TDateTime data)
{
    const QDate d = data.date();
    // Qt numbers Monday as 1 and Sunday as 7, so this one comparison covers both weekend days.
    if (d.dayOfWeek() >= Qt::Saturday)
        return false;
    // Pairs are day first, then month.
    static constexpr int feriados[][2] = {{1, 1},  {21, 4},  {1, 5},   {7, 9},  {12, 10},
                                          {2, 11}, {15, 11}, {20, 11}, {25, 12}};
    for (const auto &f : feriados) {
        if (d.day() == f[0] && d.month() == f[1])
            return false;
    }
    const QString ano = QString::number(AnoDaData(data));
    // Kind 3, Easter itself, is left out because it falls on a Sunday, which the weekend test has
    // already refused.
    for (int tipo : {1, 2, 4}) {
        if (mesmoDiaEMes(d, DataPascoaRelativa(ano, tipo).date()))
            return false;
    }
    return true;
}

TDateTime AjustaDiaUtil(const QString &direcao, TDateTime data)
{
    const double passo = MaiusculasAscii(direcao) == QLatin1String("ANTERIOR") ? -1.0 : 1.0;
    // Each step is one whole day, and consecutive days off are crossed one by one. From Sunday,
    // March 31, 2024, "ANTERIOR" passes Saturday and Good Friday and stops on Thursday the 28th;
    // any other direction stops on Monday, April 1.
    while (!EhDiaUtil(data))
        data = data + passo;
    return data;
}

TDateTime DataISOParaData(const QString &texto)
{
    bool okAno = false, okMes = false, okDia = false;
    // Fields are read by position (0, 5 and 8), so the characters between them are not examined
    // and anything after the tenth is ignored.
    const int ano = texto.mid(0, 4).toInt(&okAno);
    const int mes = texto.mid(5, 2).toInt(&okMes);
    const int dia = texto.mid(8, 2).toInt(&okDia);
    const QDate data(ano, mes, dia);
    if (!okAno || !okMes || !okDia || !data.isValid())
        erroConversao(texto);
    return meiaNoite(data);
}

TDateTime TextoISOParaDataHora(const QString &texto)
{
    // Cutting at 19 characters drops fractions of a second and any zone offset, so the time is
    // kept as written: "2024-03-31T10:20:30-03:00" gives 10:20:30 with no conversion.
    const QString s = texto.left(19);
    const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        erroConversao(texto);
    // Must come before the separator is read, since a date alone has no character at index 10.
    if (s.size() <= 10)
        return meiaNoite(d);
    const QChar separador = s.at(10);
    const QTime t = QTime::fromString(s.mid(11), QStringLiteral("hh:mm:ss"));
    if ((separador != QLatin1Char('T') && separador != QLatin1Char(' ')) || !t.isValid())
        erroConversao(texto);
    return TDateTime::fromDateTime(d, t);
}

bool TextoDataHoraValido(const QString &texto)
{
    // Looks at characters only, not at their order or values: "99/99/9999" passes, and so does an
    // empty text.
    for (const QChar c : texto) {
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char(' ') &&
            c != QLatin1Char(':') && c != QLatin1Char('/'))
            return false;
    }
    return true;
}

} // namespace tavil::shared
