#pragma once

#include <QByteArray>

#include <cmath>
#include <cstdint>

namespace tavil::platform::report {

// The longest number writePdfNumber writes: a sign, 19 digits, the point and 9 decimals.
constexpr int kPdfNumberRoom = 32;

// A number as a PDF file writes it: rounded to `decimals` places (at most 9), without trailing zeros; written
// at `out` (kPdfNumberRoom bytes at least), its length returned.
inline int writePdfNumber(char *out, double v, int decimals)
{
    static constexpr std::int64_t powers[] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
    const std::int64_t scale = powers[decimals];
    std::int64_t n = std::llround(v * double(scale));
    int length = 0;
    if (n < 0) {
        out[length++] = '-';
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
        out[length++] = digits[--at];
    if (part == 0)
        return length;
    int places = decimals;
    while (part % 10 == 0) {
        part /= 10;
        --places;
    }
    out[length++] = '.';
    for (int i = places - 1; i >= 0; --i)
        out[length + i] = char('0' + part % 10), part /= 10;
    return length + places;
}

inline void appendPdfNumber(QByteArray &out, double v, int decimals)
{
    char text[kPdfNumberRoom];
    out.append(text, writePdfNumber(text, v, decimals));
}

inline QByteArray pdfNumber(double v, int decimals)
{
    QByteArray out;
    appendPdfNumber(out, v, decimals);
    return out;
}

} // namespace tavil::platform::report
