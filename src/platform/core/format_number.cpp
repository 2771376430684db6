/*
 * Formats doubles and Currency values as Brazilian number text, either in a general form or
 * through a display mask. Both kinds are first turned into a Decimal, a string of decimal digits
 * with an exponent, so that rounding and layout work on digits instead of binary fractions. For a
 * mask, formatDecimal() fetches the parsed sections from a per-thread cache, picks one by sign and
 * zero, rounds to its decimals and lets applySection() write the tokens. Values too large for a
 * plain mask, empty masks and non-finite doubles leave that path early.
 */
#include "platform/core/format.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace tavil::platform {

namespace {

// A decimal number: |value| = 0.d1d2d3... x 10^exponent. `digits` has no leading or trailing zeros;
// empty digits mean zero.
struct Decimal
{
    // 123.45 is held as digits "12345" with exponent 3, and 0.05 as "5" with exponent -1.
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }

    void normalise()
    {
        // Each leading zero removed lowers the exponent by one: "00123" with exponent 5 becomes
        // "123" with exponent 3. Trailing zeros go without a change, since the point stands before
        // the first digit.
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            exponent = 0;
            return;
        }
        digits.erase(0, first);
        exponent -= int(first);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `count` significant digits, rounding the rest half away from zero.
    void roundToDigits(int count)
    {
        if (isZero() || count >= int(digits.size()))
            return;
        // The rounding place lies more than one position left of the first digit, so the value is
        // under a tenth of the last kept unit and cannot round up. A count of 0 is different: 0.6
        // to no decimals still looks at the "6" and becomes 1.
        if (count < 0) {
            digits.clear();
            exponent = 0;
            return;
        }
        const bool up = digits[size_t(count)] >= '5';
        digits.resize(size_t(count));
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
                --i;
            }
            // All kept digits were nines, or none were kept, so the carry makes a new leading
            // digit. 9.96 to one decimal goes from "99" to "100" with exponent 2, which is 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[size_t(i)];
            }
        }
        // A carry leaves zeros at the end, and dropping digits can leave nothing; both must be
        // tidied for isZero() and the digit counts to hold.
        normalise();
    }

    // Rounds to `decimals` places after the decimal point.
    void roundToDecimals(int decimals) { roundToDigits(exponent + decimals); }

    // The digit at place `index` after the decimal point (1 = tenths); 0 and negative go left of it.
    char digitAt(int index) const
    {
        // For 0.05 (exponent -1) place 1 gives position -1, hence "0", and place 2 gives position
        // 0, hence "5". Places outside the stored digits read as zeros.
        const int pos = exponent + index - 1;
        return pos >= 0 && pos < int(digits.size()) ? digits[size_t(pos)] : '0';
    }

    // The integer digits without leading zeros (empty when below 1).
    std::string integerDigits() const
    {
        std::string out;
        // An exponent beyond the stored digits is filled with zeros: "12" with exponent 5 gives
        // "12000".
        for (int i = 0; i < exponent; ++i)
            out += i < int(digits.size()) ? digits[size_t(i)] : '0';
        return out;
    }
};

// Needs a finite value, because infinity and NaN have no exponent to read; the callers sort those
// out first.
Decimal decimalOf(double value, int precision)
{
    Decimal d;
    d.negative = std::signbit(value);
    // Catches -0.0 as well, which compares equal to 0.0 but carries a sign bit.
    if (value == 0.0)
        return Decimal();
    char buf[64];
    // Scientific form puts one digit before the point, so `precision - 1` decimals make
    // `precision` significant digits. At 15 digits, 2.675 comes out as 2.67500000000000e+00 and
    // not as the slightly smaller binary value.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision - 1);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    // The written exponent assumes a digit before the point, while Decimal has its point before
    // the first digit, hence the extra 1.
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    d.normalise();
    if (d.isZero())
        d.negative = false;
    return d;
}

Decimal decimalOf(Currency value)
{
    Decimal d;
    d.negative = value.raw() < 0;
    // Negated as unsigned, because the lowest signed 64-bit value has no positive counterpart and
    // would overflow.
    const std::uint64_t magnitude =
        d.negative ? std::uint64_t(0) - std::uint64_t(value.raw()) : std::uint64_t(value.raw());
    d.digits = std::to_string(magnitude);
    // The raw number counts ten-thousandths: raw 12345 has five digits, so the exponent is 1 and
    // the value 1.2345. Raw 5 gives exponent -3, which is 0.0005.
    d.exponent = int(d.digits.size()) - 4;
    d.normalise();
    return d;
}

QString nonFinite(double value)
{
    // NaN must be tested first; it compares false with 0 and would otherwise come out as "INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// General form with at most `precision` significant digits (already rounded).
QString generalText(const Decimal &d, int precision)
{
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const int e = d.exponent;
    // With 15 digits, 1E14 is still written out and 1E15 is not; at the small end 0,00001
    // (exponent -4) is the last fixed form before "1E-6".
    if (e > precision || e < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1) {
            out += DecimalSeparator;
            out += QString::fromLatin1(d.digits.substr(1));
        }
        out += QLatin1Char('E');
        out += QString::number(e - 1);
        return out;
    }
    const std::string integer = d.integerDigits();
    out += integer.empty() ? QStringLiteral("0") : QString::fromLatin1(integer);
    if (int(d.digits.size()) > e) {
        out += DecimalSeparator;
        // Runs to the last stored digit, zeros after the point included: 0.05 has one digit and
        // exponent -1, so two places are written, "05".
        for (int i = 1; i <= int(d.digits.size()) - e; ++i)
            out += QLatin1Char(d.digitAt(i));
    }
    return out;
}

// One section of a display mask, taken apart.
struct Section
{
    // Tokens keep the order of the mask, so literals can stand between digit places. The counts
    // below are taken over the whole section and are needed before the first token is written.
    enum class Kind { Literal, IntDigit, Point, FracDigit, Exponent };
    struct Token
    {
        Kind kind;
        QString text; // literal text, or the exponent letter
    };
    std::vector<Token> tokens;
    bool thousands = false;
    int intDigits = 0;    // placeholders before the point
    int minIntDigits = 0; // from the first "0" before the point
    int decimals = 0;     // placeholders after the point
    int minDecimals = 0;  // up to the last "0" after the point
    bool scientific = false;
    bool exponentPlus = false;
    int exponentDigits = 0;

    void addLiteral(const QString &text)
    {
        if (!tokens.empty() && tokens.back().kind == Kind::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Kind::Literal, text});
    }
};

// Splits a mask into its sections at ";" outside quotes.
QStringList splitSections(const QString &mask)
{
    // Starts with one empty section, so even an empty mask yields one. The quotes stay in the
    // pieces, because parseSection() needs them to tell literals from placeholders.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

Section parseSection(const QString &text)
{
    Section s;
    bool afterPoint = false;
    // Index of the first "0" among the integer places. From there on the places are filled with
    // zeros: "#,##0" has four places with the zero at index 3, so at least one digit; "0##" gives
    // at least three.
    int firstZero = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const int end = text.indexOf(c, i + 1);
            const int stop = end < 0 ? int(text.size()) : end;
            s.addLiteral(text.mid(i + 1, stop - i - 1));
            // Stops on the closing quote itself; the loop's own step then moves past it.
            i = stop;
        } else if ((c == u'0' || c == u'#') && !s.scientific) {
            if (afterPoint) {
                ++s.decimals;
                if (c == u'0')
                    s.minDecimals = s.decimals;
                s.tokens.push_back({Section::Kind::FracDigit, QString()});
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = s.intDigits;
                ++s.intDigits;
                s.tokens.push_back({Section::Kind::IntDigit, QString()});
            }
        } else if (c == u'.' && !afterPoint && !s.scientific) {
            afterPoint = true;
            s.tokens.push_back({Section::Kind::Point, QString()});
        } else if (c == u',') {
            s.thousands = true;
        } else if ((c == u'E' || c == u'e') && !s.scientific && i + 1 < text.size() &&
                   (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            s.scientific = true;
            s.exponentPlus = text[i + 1] == u'+';
            i += 2;
            while (i < text.size() && text[i] == u'0') {
                ++s.exponentDigits;
                ++i;
            }
            // The inner loop ended one character after the last zero, so one step back balances
            // the loop's increment.
            --i;
            s.exponentDigits = std::min(s.exponentDigits, 4);
            s.tokens.push_back({Section::Kind::Exponent, QString(c)});
        } else {
            s.addLiteral(QString(c));
        }
    }
    if (firstZero >= 0)
        s.minIntDigits = s.intDigits - firstZero;
    return s;
}

// Writes `value` (its sign already dealt with) into the section's layout.
QString applySection(const Section &s, Decimal value, bool minus)
{
    std::string integer;
    std::string fraction;
    int exponentValue = 0;
    if (s.scientific) {
        const int intPlaces = std::max(1, s.intDigits);
        // Rounding comes before the exponent is read, since a carry can raise it: 9.999 with
        // "0.00E+00" becomes "1,00E+01". 12345 keeps three digits with the same mask and gives
        // "1,23E+04".
        value.roundToDigits(intPlaces + s.decimals);
        if (!value.isZero())
            exponentValue = value.exponent - intPlaces;
        for (int i = 0; i < intPlaces; ++i)
            integer += i < int(value.digits.size()) ? value.digits[size_t(i)] : '0';
        // For zero this leaves the integer part empty, as in the plain form, so minIntDigits alone
        // decides whether a "0" appears. With no digit other than zero the search returns npos,
        // and min() turns that into the whole length.
        integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
        for (int i = intPlaces; i < intPlaces + s.decimals; ++i)
            fraction += i < int(value.digits.size()) ? value.digits[size_t(i)] : '0';
    } else {
        integer = value.integerDigits();
        for (int i = 1; i <= s.decimals; ++i)
            fraction += value.digitAt(i);
    }
    // Optional places lose their closing zeros and required ones keep them: 2.5 with "0.0##" goes
    // from "500" to "5".
    while (int(fraction.size()) > s.minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    while (int(integer.size()) < s.minIntDigits)
        integer.insert(integer.begin(), '0');

    // The minus stands ahead of everything in the section, literal text included.
    QString out = minus ? QStringLiteral("-") : QString();
    const int count = int(integer.size());
    int nextDigit = 0; // index into `integer`
    int placeholder = 0;
    size_t fracIndex = 0;
    auto putDigit = [&](int index) {
        // Digits from this one to the units. In 1234567 a separator goes before the digits with 6
        // and 3 left, giving "1.234.567".
        const int fromRight = count - index;
        if (s.thousands && index > 0 && fromRight % 3 == 0)
            out += ThousandSeparator;
        out += QLatin1Char(integer[size_t(index)]);
    };
    // Digits are written only by placeholders or the point, so a section made of literals alone
    // shows just its text.
    for (const Section::Token &t : s.tokens) {
        switch (t.kind) {
        case Section::Kind::Literal:
            out += t.text;
            break;
        case Section::Kind::IntDigit: {
            // The first placeholder takes every digit that the placeholders to its right cannot hold.
            const int last = count - (s.intDigits - placeholder); // digits up to this index go here
            while (nextDigit <= last && nextDigit < count)
                putDigit(nextDigit++);
            ++placeholder;
            break;
        }
        case Section::Kind::Point:
            while (nextDigit < count) // a mask with no digit before the point
                putDigit(nextDigit++);
            // The separator goes with the fraction: 3 with "0.##" is "3", not "3,".
            if (!fraction.empty())
                out += DecimalSeparator;
            break;
        case Section::Kind::FracDigit:
            if (fracIndex < fraction.size())
                out += QLatin1Char(fraction[fracIndex++]);
            break;
        case Section::Kind::Exponent:
            out += t.text;
            if (exponentValue < 0)
                out += QLatin1Char('-');
            else if (s.exponentPlus)
                out += QLatin1Char('+');
            out += QStringLiteral("%1").arg(std::abs(exponentValue), s.exponentDigits, 10, QLatin1Char('0'));
            break;
        }
    }
    return out;
}

// A mask taken apart once: its sections and each one's layout. A report formats the same few masks on every
// line.
struct ParsedMask
{
    QStringList sections;
    std::vector<Section> parsed; // one per section

    const Section &section(int index) const
    {
        // A section that is absent or empty falls back to the first, which exists for every mask.
        return index < sections.size() && !sections[index].isEmpty() ? parsed[size_t(index)] : parsed[0];
    }
};

const ParsedMask &parsedMask(const QString &mask)
{
    // One cache per thread, so no lock is needed. The returned reference points into it and holds
    // only until the next call on the same thread, which may insert or clear.
    thread_local QHash<QString, ParsedMask> cache;
    auto it = cache.constFind(mask);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 512) // a bound on what masks built from data could keep
        cache.clear();
    ParsedMask m;
    m.sections = splitSections(mask);
    for (const QString &section : m.sections)
        m.parsed.push_back(parseSection(section));
    return *cache.insert(mask, std::move(m));
}

QString formatDecimal(const QString &mask, const Decimal &value, int precision)
{
    const ParsedMask &m = parsedMask(mask);
    const bool hasZeroSection = m.sections.size() >= 3 && !m.sections[2].isEmpty();
    const bool hasNegativeSection = m.sections.size() >= 2 && !m.sections[1].isEmpty();

    // The section is chosen by the value before rounding, because the number of decimals to round
    // to is not known until then.
    int chosen = 0;
    if (value.isZero())
        chosen = hasZeroSection ? 2 : 0;
    else if (value.negative && hasNegativeSection)
        chosen = 1;
    const Section *s = &m.section(chosen);
    // From 10^18 upwards a double ignores the mask, its literals included, and is written as
    // "1E18". Currency never gets here: its raw number has at most 20 digits, four of them
    // decimals.
    if (!s->scientific && value.exponent > 18)
        return generalText(value, precision);

    Decimal rounded = value;
    if (!s->scientific)
        rounded.roundToDecimals(s->decimals);
    if (rounded.isZero() && !value.isZero()) {
        // A value shown as zero takes the zero section and no minus sign.
        rounded.negative = false;
        // -0.004 with "0.00;(0.00)" first picks the negative section, then rounds to zero and
        // returns to the first one, giving "0,00".
        if (chosen != 0 || hasZeroSection) {
            chosen = hasZeroSection ? 2 : 0;
            s = &m.section(chosen);
        }
    }
    // A negative section of its own supplies the sign, so -5 with "0.00;(0.00)" is "(5,00)"
    // without a minus.
    const bool minus = chosen == 0 && rounded.negative && !rounded.isZero();
    return applySection(*s, rounded, minus);
}

// Fifteen decimal digits hide the binary noise of a double: 0.1 + 0.2 is written "0,3".
constexpr int DoublePrecision = 15;
// Currency digits are exact and not rounded to this limit. It only feeds the choice between fixed
// and scientific form, and no Currency value is large or small enough for the latter.
constexpr int CurrencyPrecision = 19;

} // namespace

QString FormatFloat(const QString &mask, double value)
{
    // Has to come before decimalOf(); no mask applies to infinity or NaN.
    if (!std::isfinite(value))
        return nonFinite(value);
    if (mask.isEmpty())
        return FloatToStr(value);
    return formatDecimal(mask, decimalOf(value, DoublePrecision), DoublePrecision);
}

QString FormatFloat(const QString &mask, Currency value)
{
    if (mask.isEmpty())
        return CurrToStr(value);
    return formatDecimal(mask, decimalOf(value), CurrencyPrecision);
}

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return generalText(decimalOf(value, DoublePrecision), DoublePrecision);
}

QString CurrToStr(Currency value)
{
    return generalText(decimalOf(value), CurrencyPrecision);
}

} // namespace tavil::platform
