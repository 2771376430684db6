#include "platform/core/cp1252.h"

namespace tavil::platform {

namespace {

// Characters of the bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// The byte of a character, or -1.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (High[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (char b : bytes) {
        const unsigned char u = static_cast<unsigned char>(b);
        *d++ = u >= 0x80 && u < 0xA0 ? High[u - 0x80] : char16_t(u);
    }
    return out;
}

QByteArray toCp1252(const QString &text)
{
    // (one byte per character at most: a surrogate pair becomes one '?')
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *fim = s + text.size();
    while (s < fim) {
        const char16_t c = *s++;
        if (c < 0x80) {
            *d++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && s < fim && QChar::isLowSurrogate(*s)) {
            *d++ = '?';
            ++s;
            continue;
        }
        const int b = byteOf(c);
        *d++ = b < 0 ? '?' : char(b);
    }
    out.truncate(d - out.data());
    return out;
}

bool fitsCp1252(const QString &text)
{
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace tavil::platform
