#pragma once

#include <QByteArray>

#include <cmath>
#include <cstdint>

namespace tavil::platform::report {

// A number as a PDF file writes it: rounded to `decimals` places (at most 9), without trailing zeros.
inline void appendPdfNumber(QByteArray &out, double v, int decimals)
{
    static constexpr std::int64_t powers[] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
    const std::int64_t scale = powers[decimals];
    std::int64_t n = std::llround(v * double(scale));
    if (n < 0) {
        out.append('-');
        n = -n;
    }
    std::int64_t whole = n / scale, part = n % scale;
    char digits[24];
    int at = 0;
    do {
        digits[at++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (at > 0)
        out.append(digits[--at]);
    if (part == 0)
        return;
    int places = decimals;
    while (part % 10 == 0) {
        part /= 10;
        --places;
    }
    out.append('.');
    for (int i = places - 1; i >= 0; --i)
        digits[i] = char('0' + part % 10), part /= 10;
    out.append(digits, places);
}

inline QByteArray pdfNumber(double v, int decimals)
{
    QByteArray out;
    appendPdfNumber(out, v, decimals);
    return out;
}

} // namespace tavil::platform::report
