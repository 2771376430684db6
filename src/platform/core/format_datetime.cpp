/*
 * Turns a date-time value into Brazilian text by walking a display mask from left to right.
 * FormatDateTime() hands the value to a DateTimeWriter, which splits it once into date and time;
 * write() then consumes the mask run by run and appends the text for each run. The short forms c,
 * t, ddddd and dddddd are expanded by a nested write() with a fixed mask, one level deep.
 * DateToStr, TimeToStr and DateTimeToStr take the same path with a preset mask, so a change in
 * write() reaches them too.
 */
#include "platform/core/format.h"

#include <array>

namespace tavil::platform {

namespace {

const std::array<const char16_t *, 7> ShortDays = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
const std::array<const char16_t *, 7> LongDays = {u"domingo",      u"segunda-feira", u"terça-feira",
                                                  u"quarta-feira", u"quinta-feira",  u"sexta-feira",
                                                  u"sábado"};
const std::array<const char16_t *, 12> ShortMonths = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                                      u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
const std::array<const char16_t *, 12> LongMonths = {u"janeiro",  u"fevereiro", u"março",    u"abril",
                                                     u"maio",     u"junho",     u"julho",    u"agosto",
                                                     u"setembro", u"outubro",   u"novembro", u"dezembro"};

// Callers count from 1 and the arrays from 0. A number outside 1..N, such as month 13, gives an
// empty string instead of reading past the array.
template <size_t N> QString nameAt(const std::array<const char16_t *, N> &names, int oneBased)
{
    if (oneBased < 1 || oneBased > int(N))
        return QString();
    return QString::fromUtf16(names[size_t(oneBased - 1)]);
}

// Pads with zeros on the left up to `width` and never cuts: 5 at width 2 is "05", 123 at width 2
// stays "123".
QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool startsWithCi(const QString &text, qsizetype pos, QLatin1StringView what)
{
    return QStringView(text).mid(pos).startsWith(what, Qt::CaseInsensitive);
}

class DateTimeWriter
{
public:
    // Both parts round to the millisecond in the same way, so 23:59:59.9996 becomes 00:00 of the
    // next day in the date as well as in the time.
    explicit DateTimeWriter(TDateTime value) : m_date(value.date()), m_time(value.time()) {}

    // `depth` is 0 for the caller's mask and 1 inside an expanded short form. The short forms
    // expand at depth 0 only, which keeps the recursion from running on.
    QString write(const QString &mask, int depth = 0)
    {
        QString out;
        // The last letter run seen, in upper case. Separators, blanks and quoted text leave it
        // alone, so the "mm" in "hh:mm" still counts as coming right after the hours.
        QChar lastToken;
        qsizetype i = 0;
        // Repeats of the character at i (case-insensitive), consumed.
        auto takeCount = [&](QChar c) {
            qsizetype n = 0;
            while (i < mask.size() && mask[i].toUpper() == c.toUpper()) {
                ++n;
                ++i;
            }
            return int(n);
        };
        while (i < mask.size()) {
            const QChar c = mask[i];
            QChar token = c.toUpper();
            if (token.unicode() >= 'A' && token.unicode() <= 'Z') {
                // An M after an H means minutes. It is remembered as N, so in "hh:mm mm" the
                // second "mm" is the month again. The run is still counted with the original
                // character `c`, because the mask holds an "m" there.
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            switch (token.unicode()) {
            case 'Y': {
                const int n = takeCount(c);
                // One or two letters give the last two digits of the year (1899 as "99"); three or
                // more give four digits.
                out += n <= 2 ? number(m_date.year() % 100, 2) : number(m_date.year(), 4);
                break;
            }
            case 'M': {
                const int n = takeCount(c);
                const int month = m_date.month();
                // The run length doubles as the width: July is "7" with "m" and "07" with "mm".
                out += n <= 2 ? number(month, n) : n == 3 ? ShortMonthName(month) : LongMonthName(month);
                break;
            }
            case 'D': {
                const int n = takeCount(c);
                // Qt counts Monday as 1 and Sunday as 7, while the name tables start at Sunday: 7
                // % 7 + 1 = 1, and Saturday 6 becomes 7.
                const int dow = m_date.dayOfWeek() % 7 + 1; // 1 = Sunday
                if (n <= 2)
                    out += number(m_date.day(), n);
                else if (n == 3)
                    out += ShortDayName(dow);
                else if (n == 4)
                    out += LongDayName(dow);
                else if (depth == 0)
                    out += write(QString::fromUtf16(n == 5 ? ShortDateFormat : LongDateFormat), depth + 1);
                break;
            }
            case 'H': {
                const int n = takeCount(c);
                int hour = m_time.hour();
                // `i` already stands after the hour run, so the search covers the rest of the
                // mask. On the 12-hour clock 13 becomes 1, and both 0 and 12 are written as 12.
                if (twelveHourAhead(mask, i)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += number(hour, n == 1 ? 1 : 2);
                break;
            }
            case 'N':
                out += number(m_time.minute(), takeCount(c) == 1 ? 1 : 2);
                break;
            case 'S':
                out += number(m_time.second(), takeCount(c) == 1 ? 1 : 2);
                break;
            case 'Z':
                out += number(m_time.msec(), takeCount(c) == 1 ? 1 : 3);
                break;
            case 'T': {
                const int n = takeCount(c);
                if (depth == 0)
                    out += write(QString::fromUtf16(n == 1 ? ShortTimeFormat : LongTimeFormat), depth + 1);
                break;
            }
            case 'C':
                takeCount(c);
                if (depth == 0) {
                    // With "c", 1.5 gives "31/12/1899 12:00:00" and 2.0 gives just "01/01/1900".
                    // The test is on milliseconds, so half a second past midnight still adds "
                    // 00:00:00".
                    out += write(QString::fromUtf16(ShortDateFormat), depth + 1);
                    if (m_time.msecsSinceStartOfDay() != 0)
                        out += QLatin1Char(' ') + write(QString::fromUtf16(LongTimeFormat), depth + 1);
                }
                break;
            case 'A':
                out += amPm(mask, &i);
                break;
            case '/':
                out += DateSeparator;
                ++i;
                break;
            case ':':
                out += TimeSeparator;
                ++i;
                break;
            case '"':
            case '\'': {
                // The text ends at the next quote of the same kind, so the other kind can stand
                // inside it. Without a closing quote the rest of the mask is literal, and `i`
                // moves past the end, which stops the loop.
                const qsizetype end = mask.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? mask.size() : end;
                out += mask.mid(i + 1, stop - i - 1);
                i = stop + 1;
                break;
            }
            default:
                out += c;
                ++i;
            }
        }
        return out;
    }

private:
    // Whether an am/pm marker (outside quotes) follows in the mask: the hours are then 1..12.
    static bool twelveHourAhead(const QString &mask, qsizetype from)
    {
        // A null character means that no quote is open; otherwise this holds the quote that will
        // close the text, so an "a/p" inside a literal does not switch the clock.
        QChar quote;
        for (qsizetype p = from; p < mask.size(); ++p) {
            const QChar c = mask[p];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c.toUpper() == u'A' && (startsWithCi(mask, p, QLatin1StringView("am/pm")) ||
                                               startsWithCi(mask, p, QLatin1StringView("a/p")) ||
                                               startsWithCi(mask, p, QLatin1StringView("ampm")))) {
                return true;
            }
        }
        return false;
    }

    // The am/pm marker at *pos, written in the case of the mask; a lone "a" stands as written.
    QString amPm(const QString &mask, qsizetype *pos) const
    {
        const bool pm = m_time.hour() >= 12;
        const qsizetype p = *pos;
        // `p` keeps the start of the marker, since *pos moves past it before the text is cut out.
        // For "am/pm" the afternoon half begins three characters in.
        if (startsWithCi(mask, p, QLatin1StringView("am/pm"))) {
            *pos += 5;
            return pm ? mask.mid(p + 3, 2) : mask.mid(p, 2);
        }
        if (startsWithCi(mask, p, QLatin1StringView("a/p"))) {
            *pos += 3;
            return pm ? mask.mid(p + 2, 1) : mask.mid(p, 1);
        }
        if (startsWithCi(mask, p, QLatin1StringView("ampm"))) {
            *pos += 4;
            // This form has no separate halves to copy, so it is in capitals whatever the case of
            // the mask.
            return pm ? QStringLiteral("PM") : QStringLiteral("AM");
        }
        *pos += 1;
        return mask.mid(p, 1);
    }

    QDate m_date;
    QTime m_time;
};

} // namespace

QString ShortDayName(int dayOfWeek)
{
    return nameAt(ShortDays, dayOfWeek);
}

QString LongDayName(int dayOfWeek)
{
    return nameAt(LongDays, dayOfWeek);
}

QString ShortMonthName(int month)
{
    return nameAt(ShortMonths, month);
}

QString LongMonthName(int month)
{
    return nameAt(LongMonths, month);
}

QString FormatDateTime(const QString &mask, TDateTime value)
{
    // The writer has no meaning of its own for an empty mask and would return an empty text, so
    // the default is put in here.
    return DateTimeWriter(value).write(mask.isEmpty() ? QStringLiteral("c") : mask);
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(QString::fromUtf16(ShortDateFormat), value);
}

QString TimeToStr(TDateTime value)
{
    return FormatDateTime(QString::fromUtf16(LongTimeFormat), value);
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

} // namespace tavil::platform
