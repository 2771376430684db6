/*
 * Implements the rounding, parsing and formatting of a fixed-point amount held as an integer count
 * of ten-thousandths. Conversions from double and from text, products, quotients and rounding to
 * fewer places each build an exact integer fraction and pass it to one shared function, which
 * applies the rounding mode and checks the 64-bit range. The intermediate values are 128 bits
 * wide, so scaling up before the division loses nothing.
 */
#include "platform/core/currency.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <QStringList>

namespace tavil::platform {

std::int64_t roundedQuotient(__int128 num, __int128 den, RoundingMode mode)
{
    if (den == 0)
        throw std::domain_error("division by zero");
    // Makes the denominator positive so that the sign of the result can be read from the numerator
    // alone.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den; // truncated towards zero
    __int128 r = num % den; // same sign as num
    if (r == 0) {
        if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
            throw std::overflow_error("value out of the money range");
        return std::int64_t(q);
    }
    // Taken from num because q may be 0 and carry no sign, as in -1/2.
    const bool negative = num < 0;
    // Comparing twice the remainder with den finds the half without fractions. For 25/10, q is 2
    // and twice equals den: HalfEven keeps 2, HalfUp and HalfAwayFromZero give 3. For -25/10,
    // HalfUp keeps -2 and HalfAwayFromZero gives -3.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    switch (mode) {
    case RoundingMode::Truncate:
        break;
    case RoundingMode::Ceiling:
        if (!negative)
            ++q;
        break;
    case RoundingMode::Floor:
        if (negative)
            --q;
        break;
    case RoundingMode::HalfAwayFromZero:
        if (twice >= den)
            q += negative ? -1 : 1;
        break;
    case RoundingMode::HalfUp:
        if (twice > den || (twice == den && !negative))
            q += negative ? -1 : 1;
        break;
    case RoundingMode::HalfEven:
        if (twice > den || (twice == den && (q % 2) != 0))
            q += negative ? -1 : 1;
        break;
    }
    // Checked after the rounding, since the step of one can itself leave the range.
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("value out of the money range");
    return std::int64_t(q);
}

// Reached from the inline sums and differences of the header. It is not constexpr, so an overflow
// in a constant expression is a compile error.
void Currency::throwOutOfRange()
{
    throw std::overflow_error("value out of the money range");
}

Currency Currency::fromDouble(double value, RoundingMode mode)
{
    Currency c;
    if (!tryFromDouble(value, &c, mode))
        throw std::overflow_error("value out of the money range");
    return c;
}

bool Currency::tryFromDouble(double value, Currency *out, RoundingMode mode)
{
    // The limit of 9.2e14 units is 9.2e18 as a raw count, just under the 64-bit maximum of about
    // 9.22e18.
    if (!std::isfinite(value) || std::fabs(value) > 9.2e14)
        return false;
    if (value == 0) {
        *out = Currency();
        return true;
    }
    // Go through the decimal text of the double at eight places so that 0.1 stays 0.1000 and
    // 2.675 (stored as 2.67499999...) keeps the value a person typed.
    char text[64];
    // At most 15 integer digits, a sign, the point and 8 decimals, so the buffer has ample room.
    const auto [fim, erro] = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 8);
    if (erro != std::errc())
        return false;
    const char *p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Skipping the point reads the text as a count of 1e-8 units: "2.67500000" becomes 267500000,
    // and dividing by 10000 gives the raw value 26750.
    __int128 num = 0;
    for (; p != fim; ++p) {
        if (*p != '.')
            num = num * 10 + (*p - '0');
    }
    if (negative)
        num = -num;
    // Round the 8-digit fraction to 4 digits.
    *out = fromRaw(roundedQuotient(num, 10000, mode));
    return true;
}

bool Currency::tryParse(const QString &input, Currency *out)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    QString intPart;
    QString frac;
    // A comma decides the meaning of the points: "1.234,56" is 1234.56, but "1.234" alone is
    // 1.234. Several points without a comma stay in intPart and fail the digit check.
    if (t.contains(QLatin1Char(','))) {
        const int comma = t.lastIndexOf(QLatin1Char(','));
        intPart = t.left(comma);
        frac = t.mid(comma + 1);
        // thousands separators: "." in groups of three
        if (intPart.contains(QLatin1Char('.'))) {
            const QStringList groups = intPart.split(QLatin1Char('.'));
            for (int i = 1; i < groups.size(); ++i)
                if (groups[i].size() != 3)
                    return false;
            if (groups[0].isEmpty() || groups[0].size() > 3)
                return false;
            intPart = groups.join(QString());
        }
    } else if (t.count(QLatin1Char('.')) == 1) {
        const int dot = t.indexOf(QLatin1Char('.'));
        intPart = t.left(dot);
        frac = t.mid(dot + 1);
    } else {
        intPart = t;
    }
    if (intPart.isEmpty() && frac.isEmpty())
        return false; // "-", "," and the like hold no number
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // isDigit() also accepts digits of other scripts, which the arithmetic with '0' below could
    // not read.
    for (QChar c : intPart)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    for (QChar c : frac)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // Fourteen digits times Scale stay below 1e18, within 64 bits.
    if (intPart.size() > 14)
        return false;
    // Digits past the fourth place are rounded half away from zero.
    __int128 num = intPart.toLongLong();
    __int128 den = 1;
    // For "1234,56" this ends with num 123456 and den 100, giving the raw value 12345600. More
    // than 18 decimals are refused, which keeps num * Scale within 128 bits.
    for (QChar c : frac) {
        num = num * 10 + (c.unicode() - '0');
        den *= 10;
        if (den > __int128(1000000000000000000LL))
            return false;
    }
    if (negative)
        num = -num;
    *out = fromRaw(roundedQuotient(num * Scale, den, RoundingMode::HalfAwayFromZero));
    return true;
}

Currency Currency::rounded(int decimals, RoundingMode mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    // The step is the raw size of one unit in the last place kept: 100 for two decimals. 12.3450
    // is raw 123450; divided by 100 and rounded half away from zero it is 1235, and times 100 it
    // is 12.3500.
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return fromRaw(roundedQuotient(m_raw, step, mode) * step);
}

Currency Currency::multiplied(Currency o, RoundingMode mode) const
{
    // Both factors carry Scale, so one is divided out: 1.5 * 2.5 is 15000 * 25000 / 10000 = 37500.
    return fromRaw(roundedQuotient(__int128(m_raw) * o.m_raw, Scale, mode));
}

Currency Currency::divided(Currency o, RoundingMode mode) const
{
    if (o.m_raw == 0)
        throw std::domain_error("division by zero");
    // The scales would cancel, so the dividend is scaled once more: 1 / 3 is 10000 * 10000 /
    // 30000, raw 3333.
    return fromRaw(roundedQuotient(__int128(m_raw) * Scale, o.m_raw, mode));
}

QString Currency::toPlainString() const
{
    const std::int64_t a = m_raw < 0 ? -m_raw : m_raw;
    // The sign is written separately because the whole part may be 0: raw -500 gives "-0.0500",
    // with the fraction padded to four digits.
    return QStringLiteral("%1%2.%3")
        .arg(m_raw < 0 ? QStringLiteral("-") : QString())
        .arg(a / Scale)
        .arg(a % Scale, 4, 10, QLatin1Char('0'));
}

} // namespace tavil::platform
