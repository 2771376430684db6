#pragma once

#include <compare>
#include <cstdint>

#include <QString>

namespace tavil::platform {

// How a value is brought to fewer decimals.
enum class RoundingMode {
    HalfEven,         // banker's rounding: the platform's default for money arithmetic
    HalfAwayFromZero, // commercial rounding ("arredondamento comercial")
    HalfUp,           // half towards +infinity
    Truncate,         // drop the digits (towards zero)
    Ceiling,          // towards +infinity
    Floor             // towards -infinity
};

// Money, prices and quantities: a signed 64-bit count of ten-thousandths.
// Arithmetic is exact; multiplication and division round back to four places, half-even (banker's
// rounding: 0.00005 goes to the even neighbour), unless a rounding mode is named.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (12 -> 12,0000).
    constexpr Currency(int units) : m_raw(std::int64_t(units) * Scale) {}
    constexpr Currency(long units) : m_raw(std::int64_t(units) * Scale) {}
    constexpr Currency(long long units) : m_raw(std::int64_t(units) * Scale) {}

    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // From a double, rounded to four places with `mode` (half-even by default, as every conversion of
    // money here). NaN, infinities and values beyond the range throw std::overflow_error.
    static Currency fromDouble(double value, RoundingMode mode = RoundingMode::HalfEven);
    // The same without throwing: false (and *out untouched) for NaN, infinities and values beyond the range.
    static bool tryFromDouble(double value, Currency *out, RoundingMode mode = RoundingMode::HalfEven);
    // Parses "1234,56", "1.234,56", "-0,5" (Brazilian form) and also "1234.56" when no comma is present.
    // Returns false (and leaves *out untouched) on anything else.
    static bool tryParse(const QString &text, Currency *out);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // Truncated whole units.
    constexpr std::int64_t units() const { return m_raw / Scale; }

    // Rounds to `decimals` places (0..4).
    Currency rounded(int decimals, RoundingMode mode = RoundingMode::HalfAwayFromZero) const;

    // Sums, differences and the negation are exact; a result beyond the range throws std::overflow_error
    // (never a wrapped value).
    constexpr Currency operator-() const { return fromRaw(checkedSub(0, m_raw)); }
    constexpr Currency &operator+=(Currency o)
    {
        m_raw = checkedAdd(m_raw, o.m_raw);
        return *this;
    }
    constexpr Currency &operator-=(Currency o)
    {
        m_raw = checkedSub(m_raw, o.m_raw);
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b)
    {
        return fromRaw(checkedAdd(a.m_raw, b.m_raw));
    }
    friend constexpr Currency operator-(Currency a, Currency b)
    {
        return fromRaw(checkedSub(a.m_raw, b.m_raw));
    }

    // Exact product rounded back to four places. A result beyond the range throws std::overflow_error
    // (as do divided() and rounded()).
    Currency multiplied(Currency o, RoundingMode mode = RoundingMode::HalfEven) const;
    // Quotient rounded to four places; division by zero throws std::domain_error.
    Currency divided(Currency o, RoundingMode mode = RoundingMode::HalfEven) const;
    friend Currency operator*(Currency a, Currency b) { return a.multiplied(b); }
    friend Currency operator/(Currency a, Currency b) { return a.divided(b); }
    Currency &operator*=(Currency o) { return *this = multiplied(o); }
    Currency &operator/=(Currency o) { return *this = divided(o); }

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr Currency abs() const { return m_raw < 0 ? -*this : *this; }

    // Plain text with "." and exactly four decimals ("-12.3400"): for SQL literals and logs.
    QString toPlainString() const;

private:
    [[noreturn]] static void throwOutOfRange();
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
            throwOutOfRange();
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) [[unlikely]]
            throwOutOfRange();
        return r;
    }

    std::int64_t m_raw = 0;
};

// Divides a 128-bit numerator by a non-zero denominator with the given rounding; throws
// std::domain_error for a zero denominator and std::overflow_error when the result leaves 64 bits.
std::int64_t roundedQuotient(__int128 numerator, __int128 denominator, RoundingMode mode);

} // namespace tavil::platform
