/*
 * Reads numbers, money, dates and times from text in the regional form. The Try functions do the
 * work with the scanners of the anonymous namespace; on failure they return false and leave *out
 * as it was. The StrTo functions wrap them, either throwing EConvertError or returning a default.
 * Date and time scanners advance a shared cursor, *pos, and accept text left over behind their
 * match, so a caller must finish with atEnd to refuse it.
 */
#include "platform/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tavil::platform {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// ASCII digits only, unlike QChar::isDigit, which accepts digits of other scripts: the casts to
// char and the subtractions of '0' in the scanners depend on it.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// A number in the regional form taken apart: sign, the digits with the decimal point removed, how many
// of them stood after the point, and the exponent.
struct NumberText
{
    bool negative = false;
    std::string digits;
    int fractionDigits = 0;
    int exponent = 0;
};

// Takes blanks, a sign, digits with an optional decimal separator, an exponent and blanks again.
// With a comma as the separator, "-1,25e3" gives negative, digits "125", fractionDigits 2 and
// exponent 3. Thousands separators are not accepted. After a false return *out may be partly
// filled.
bool scanNumber(const QString &text, NumberText *out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        out->negative = text[i++] == u'-';
    bool anyDigit = false;
    while (i < n && isDigit(text[i])) {
        out->digits += char(text[i++].unicode());
        anyDigit = true;
    }
    if (i < n && text[i] == DecimalSeparator) {
        ++i;
        while (i < n && isDigit(text[i])) {
            out->digits += char(text[i++].unicode());
            ++out->fractionDigits;
            anyDigit = true;
        }
    }
    // One digit on either side of the separator is enough: "5," and ",5" pass, a lone "," or an
    // empty text does not.
    if (!anyDigit)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            negativeExponent = text[i++] == u'-';
        if (i >= n || !isDigit(text[i]))
            return false;
        int exponent = 0;
        while (i < n && isDigit(text[i])) {
            exponent = exponent * 10 + (text[i++].unicode() - '0');
            // Tested after each digit, so exponent is at most 100000 before the next
            // multiplication and the int cannot overflow.
            if (exponent > 100000)
                return false;
        }
        out->exponent = negativeExponent ? -exponent : exponent;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    return i == n;
}

// Reads a decimal number, or a hexadecimal one after "$" or "0x", and checks it against the
// caller's range. Blanks are accepted in front only; one behind the digits fails the digit test.
bool parseInteger(const QString &text, std::int64_t minValue, std::int64_t maxValue, std::int64_t *out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the sign or prefix, as in "", "-", "$" or "0x".
    if (i >= n)
        return false;
    unsigned __int128 value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * unsigned(base) + unsigned(digit);
        // Stops long texts early: value is at most 2^64 before each step, so multiplying by 16
        // stays well within 128 bits. The exact range is tested at the end.
        if (value > (unsigned __int128)(1) << 64)
            return false;
    }
    __int128 signedValue = negative ? -__int128(value) : __int128(value);
    // Hexadecimal texts may name the bit pattern of a negative number ("$FFFFFFFF" is -1).
    if (base == 16 && !negative) {
        // The number of values in the range, 2^32 for int. The upper half wraps to the negatives:
        // "$80000000" is 2147483648, less 4294967296 gives -2147483648. A minus sign in front
        // turns the wrapping off.
        const unsigned __int128 span = (unsigned __int128)(maxValue) - (unsigned __int128)(minValue) + 1;
        if (value > (unsigned __int128)(maxValue) && value < span)
            signedValue -= __int128(span);
    }
    if (signedValue < minValue || signedValue > maxValue)
        return false;
    *out = std::int64_t(signedValue);
    return true;
}

// Reads 1 to 4 digits at *pos.
bool readNumber(const QString &text, qsizetype *pos, int *value, int *length)
{
    *value = 0;
    *length = 0;
    // A fifth digit stays at *pos for the caller to refuse. The callers use *length to limit the
    // width and to tell a short year from a full one.
    while (*pos < text.size() && isDigit(text[*pos]) && *length < 4) {
        *value = *value * 10 + (text[*pos].unicode() - '0');
        ++*pos;
        ++*length;
    }
    return *length > 0;
}

void skipBlanks(const QString &text, qsizetype *pos)
{
    while (*pos < text.size() && isBlank(text[*pos]))
        ++*pos;
}

// "d/m/y" or "d/m" starting at *pos.
bool scanDate(const QString &text, qsizetype *pos, QDate *out)
{
    skipBlanks(text, pos);
    int day, month, year, length;
    // The separator after the day is required, so a plain number or "10:30" fails here, which lets
    // TryStrToDateTime go on to try a time.
    if (!readNumber(text, pos, &day, &length) || *pos >= text.size() || text[*pos] != DateSeparator)
        return false;
    ++*pos;
    if (!readNumber(text, pos, &month, &length))
        return false;
    const int thisYear = QDate::currentDate().year();
    // A date without a year is taken in the current year of the system clock.
    year = thisYear;
    if (*pos < text.size() && text[*pos] == DateSeparator) {
        ++*pos;
        if (!readNumber(text, pos, &year, &length))
            return false;
        if (length <= 2) {
            // One- and two-digit years fall in the hundred years that begin fifty years ago. In
            // 2025 the pivot is 1975: "80" becomes 1980, while "30" becomes 1930, lies before the
            // pivot and moves to 2030. Longer years are taken as written.
            const int pivot = thisYear - 50;
            year += pivot / 100 * 100;
            if (year < pivot)
                year += 100;
        }
    }
    // Refuses a number longer than readNumber takes, such as a five-digit year, instead of cutting
    // it short.
    if (*pos < text.size() && isDigit(text[*pos]))
        return false;
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return false;
    *out = date;
    return true;
}

// "h:n", "h:n:s", "h:n:s,z" with an optional AM/PM starting at *pos.
bool scanTime(const QString &text, qsizetype *pos, QTime *out)
{
    skipBlanks(text, pos);
    int hour, minute, second = 0, msec = 0, length;
    if (!readNumber(text, pos, &hour, &length) || length > 2 || *pos >= text.size() ||
        text[*pos] != TimeSeparator)
        return false;
    ++*pos;
    if (!readNumber(text, pos, &minute, &length) || length > 2)
        return false;
    if (*pos < text.size() && text[*pos] == TimeSeparator) {
        ++*pos;
        if (!readNumber(text, pos, &second, &length) || length > 2)
            return false;
        // The digits here count milliseconds and are not a decimal fraction: "10:20:30,5" means 5
        // ms.
        if (*pos < text.size() && (text[*pos] == DecimalSeparator || text[*pos] == u'.')) {
            ++*pos;
            if (!readNumber(text, pos, &msec, &length) || length > 3)
                return false;
        }
    }
    skipBlanks(text, pos);
    const QStringView rest = QStringView(text).mid(*pos);
    int marker = 0; // 1 am, 2 pm
    // The two-letter words must come first: matching "A" in "AM" would leave the "M" behind and
    // atEnd would then refuse the text.
    for (const auto &[word, kind] :
         {std::pair{QLatin1StringView("AM"), 1}, std::pair{QLatin1StringView("PM"), 2},
          std::pair{QLatin1StringView("A"), 1}, std::pair{QLatin1StringView("P"), 2}}) {
        if (rest.startsWith(word, Qt::CaseInsensitive)) {
            marker = kind;
            *pos += word.size();
            break;
        }
    }
    if (marker != 0) {
        // With a marker the hour is on the twelve-hour clock, so "13:00 PM" and "0:30 AM" are
        // refused.
        if (hour < 1 || hour > 12)
            return false;
        // The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
        hour = hour % 12 + (marker == 2 ? 12 : 0);
    }
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return false;
    *out = time;
    return true;
}

// Works on its own copy of pos, so the caller's cursor still stands right behind the last match;
// TryStrToDateTime looks at that character next.
bool atEnd(const QString &text, qsizetype pos)
{
    skipBlanks(text, &pos);
    return pos == text.size();
}

// The pointer type has two parameters, which selects the TryStrToCurr overload without a rounding
// mode.
template <typename T> T orThrow(bool (*tryParse)(const QString &, T *), const QString &text, const char *what)
{
    T value{};
    if (!tryParse(text, &value))
        throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1StringView(what)));
    return value;
}

template <typename T> T orDefault(bool (*tryParse)(const QString &, T *), const QString &text, T defaultValue)
{
    T value = defaultValue;
    return tryParse(text, &value) ? value : defaultValue;
}

} // namespace

bool TryStrToFloat(const QString &text, double *out)
{
    NumberText n;
    if (!scanNumber(text, &n))
        return false;
    // Rebuilt without a decimal separator, because from_chars knows only the point: "-1,25e3"
    // becomes "-125e1". A plus sign is dropped, as from_chars does not accept one.
    const std::string c =
        (n.negative ? "-" : "") + n.digits + "e" + std::to_string(n.exponent - n.fractionDigits);
    double value = 0;
    const auto res = std::from_chars(c.data(), c.data() + c.size(), value);
    // A number too large for a double, such as "1e400", is a failure and not infinity.
    if (res.ec != std::errc() || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

// Halves move away from zero: "0,00005" gives 0,0001 and "-0,00005" gives -0,0001.
bool TryStrToCurr(const QString &text, Currency *out)
{
    return TryStrToCurr(text, out, RoundingMode::HalfAwayFromZero);
}

// Works on the decimal digits and never through a double, so the text is rounded once, from its
// exact value.
bool TryStrToCurr(const QString &text, Currency *out, RoundingMode mode)
{
    NumberText n;
    if (!scanNumber(text, &n))
        return false;
    // Leading zeros would count as digits in the length test below. A text of zeros only is zero
    // whatever its exponent, so "0e9999" succeeds.
    const auto first = n.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        *out = Currency();
        return true;
    }
    const std::string digits = n.digits.substr(first);
    // raw = digits x 10^scale: the first `whole` digits are the whole ten-thousandths, the rest is rounded.
    // Every step is bounded before it is taken: a raw value of more than 19 digits cannot fit.
    const long long scale = static_cast<long long>(n.exponent) - n.fractionDigits + 4;
    // For "1,23456" scale is -1 and whole is 5: raw becomes 12345, the last 6 is dropped as 60,
    // and 1234560 / 100 rounds to 12346, which is 1,2346.
    const long long whole = static_cast<long long>(digits.size()) + scale;
    if (whole > 19)
        return false;
    __int128 raw = 0;
    // Positions beyond the last digit add zeros: "5" has scale 4 and becomes 50000.
    for (long long i = 0; i < whole; ++i)
        raw = raw * 10 + (i < static_cast<long long>(digits.size()) ? digits[size_t(i)] - '0' : 0);
    // What lies past the fourth decimal is folded into two digits, its first one and a sticky one for any
    // other, which decides every rounding mode the same way the whole tail would.
    int dropped = 0;
    if (whole < static_cast<long long>(digits.size())) {
        // A negative whole means that zeros stand between the fourth decimal and the first digit.
        // For "0,000001" whole is -1, so the first dropped digit is 0 and the digits count only as
        // the sticky part.
        const size_t from = size_t(std::max(whole, 0LL));
        const int firstDropped = whole >= 0 ? digits[from] - '0' : 0;
        const bool restNonZero =
            digits.find_first_not_of('0', whole >= 0 ? from + 1 : 0) != std::string::npos;
        dropped = firstDropped * 10 + (restNonZero ? 1 : 0);
    }
    __int128 scaled = raw * 100 + dropped;
    if (n.negative)
        scaled = -scaled;
    // Some 19-digit raw values pass the length test and still exceed 64 bits; the overflow_error
    // they raise becomes an ordinary false.
    try {
        *out = Currency::fromRaw(roundedQuotient(scaled, 100, mode));
    } catch (const std::overflow_error &) {
        return false;
    }
    return true;
}

// The limits also set the width of hexadecimal texts: "$FFFFFFFF" is -1 here and 4294967295 in
// TryStrToInt64.
bool TryStrToInt(const QString &text, int *out)
{
    std::int64_t value = 0;
    if (!parseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &value))
        return false;
    *out = int(value);
    return true;
}

bool TryStrToInt64(const QString &text, std::int64_t *out)
{
    return parseInteger(text, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max(), out);
}

double StrToFloat(const QString &text)
{
    return orThrow<double>(TryStrToFloat, text, "floating point value");
}

Currency StrToCurr(const QString &text)
{
    return orThrow<Currency>(TryStrToCurr, text, "floating point value");
}

int StrToInt(const QString &text)
{
    return orThrow<int>(TryStrToInt, text, "integer value");
}

std::int64_t StrToInt64(const QString &text)
{
    return orThrow<std::int64_t>(TryStrToInt64, text, "integer value");
}

double StrToFloatDef(const QString &text, double defaultValue)
{
    return orDefault(TryStrToFloat, text, defaultValue);
}

Currency StrToCurrDef(const QString &text, Currency defaultValue)
{
    return orDefault(TryStrToCurr, text, defaultValue);
}

int StrToIntDef(const QString &text, int defaultValue)
{
    return orDefault(TryStrToInt, text, defaultValue);
}

std::int64_t StrToInt64Def(const QString &text, std::int64_t defaultValue)
{
    return orDefault(TryStrToInt64, text, defaultValue);
}

bool TryStrToDate(const QString &text, TDateTime *out)
{
    qsizetype pos = 0;
    QDate date;
    if (!scanDate(text, &pos, &date) || !atEnd(text, pos))
        return false;
    *out = TDateTime::fromDate(date);
    return true;
}

bool TryStrToTime(const QString &text, TDateTime *out)
{
    qsizetype pos = 0;
    QTime time;
    if (!scanTime(text, &pos, &time) || !atEnd(text, pos))
        return false;
    *out = TDateTime::fromTime(time);
    return true;
}

// Accepts a date, a date and a time, or a time alone. When no date can be read, the whole text is
// tried again from its start as a time.
bool TryStrToDateTime(const QString &text, TDateTime *out)
{
    qsizetype pos = 0;
    QDate date;
    if (!scanDate(text, &pos, &date))
        return TryStrToTime(text, out);
    // A date alone means midnight.
    QTime time(0, 0);
    if (!atEnd(text, pos)) {
        // The time must be set off from the date by at least one blank.
        if (pos < text.size() && !isBlank(text[pos]))
            return false;
        if (!scanTime(text, &pos, &time) || !atEnd(text, pos))
            return false;
    }
    *out = TDateTime::fromDateTime(date, time);
    return true;
}

TDateTime StrToDate(const QString &text)
{
    return orThrow<TDateTime>(TryStrToDate, text, "date");
}

TDateTime StrToTime(const QString &text)
{
    return orThrow<TDateTime>(TryStrToTime, text, "time");
}

TDateTime StrToDateTime(const QString &text)
{
    return orThrow<TDateTime>(TryStrToDateTime, text, "date and time");
}

TDateTime StrToDateDef(const QString &text, TDateTime defaultValue)
{
    return orDefault(TryStrToDate, text, defaultValue);
}

TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue)
{
    return orDefault(TryStrToTime, text, defaultValue);
}

TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue)
{
    return orDefault(TryStrToDateTime, text, defaultValue);
}

} // namespace tavil::platform
