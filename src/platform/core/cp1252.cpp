#include "platform/core/cp1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The leading characters of `s` (at most `n`) that are ASCII other than CR and LF, written to `d` as bytes
// sixteen at a time; returns how many were written. The sixteen characters where the first other one lies
// are written too (their plain ones count; `d` has room for the sixteen).
qsizetype narrowPlainAscii([[maybe_unused]] const char16_t *s, [[maybe_unused]] qsizetype n,
                           [[maybe_unused]] char *d)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + 8));
        // per character: 0xFF when it is ASCII (a character of 0x100 or more packs to 0xFF, never to CR
        // or LF)
        const __m128i ascii = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, high), zero),
                                              _mm_cmpeq_epi16(_mm_and_si128(b, high), zero));
        const __m128i bytes = _mm_packus_epi16(a, b);
        const __m128i outros =
            _mm_or_si128(_mm_cmpeq_epi8(ascii, _mm_setzero_si128()),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), bytes);
        if (const int mascara = _mm_movemask_epi8(outros))
            return i + std::countr_zero(unsigned(mascara));
    }
#endif
    return i;
}

// The leading bytes of `s` (at most `n`) below 0x80, written to `d` as characters sixteen at a time;
// returns how many were written. The sixteen bytes where the first other one lies are written too (their
// bytes below 0x80 count; `d` has room for the sixteen).
qsizetype widenAscii([[maybe_unused]] const char *s, [[maybe_unused]] qsizetype n,
                     [[maybe_unused]] char16_t *d)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 8), _mm_unpackhi_epi8(bytes, zero));
        if (const int mascara = _mm_movemask_epi8(bytes))
            return i + std::countr_zero(unsigned(mascara));
    }
#endif
    return i;
}

} // namespace

QString fromUtf8OrCp1252(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : texto;
}

QString fromCp1252(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const char *s = bytes.constData();
    const qsizetype n = bytes.size();
    const auto umPorUm = [&](qsizetype i) {
        const unsigned char u = static_cast<unsigned char>(s[i]);
        d[i] = u >= 0x80 && u < 0xA0 ? High[u - 0x80] : char16_t(u);
    };
    for (qsizetype i = 0; i < n;) {
        i += widenAscii(s + i, n - i, d + i);
        if (i + 16 > n) {
            // the last bytes, fewer than sixteen from here, one by one
            for (; i < n; ++i)
                umPorUm(i);
            break;
        }
        // the byte that stopped the sixteen at a time
        umPorUm(i++);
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

namespace {

// The bytes kept before they are written to the device.
constexpr qsizetype kPiece = 64 * 1024;

} // namespace

Cp1252Lines::Cp1252Lines(QIODevice &device) : m_device(&device)
{
    m_bytes.resize(2 * kPiece);
}

void Cp1252Lines::flush()
{
    if (!m_failed && m_size > 0 && m_device->write(m_bytes.constData(), m_size) != m_size)
        m_failed = true;
    m_size = 0;
}

void Cp1252Lines::append(QStringView part)
{
    if (m_size >= kPiece)
        flush();
    const qsizetype n = part.size();
    if (m_bytes.size() < m_size + 2 * n) // a break may take two bytes
        m_bytes.resize(std::max(m_size + 2 * n, 2 * m_bytes.size()));
    char *d = m_bytes.data() + m_size;
    const char16_t *s = part.utf16();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype plain = narrowPlainAscii(s + i, n - i, d);
        if (plain > 0) {
            i += plain;
            d += plain;
            m_afterCr = false;
            m_open = true;
        }
        // one by one up to the first that is no plain ASCII (a break, a letter of another code)
        for (const qsizetype fim = std::min(n, i + 16); i < fim; ++i) {
            const char16_t c = s[i];
            if (c < 0x80 && c != u'\r' && c != u'\n') {
                *d++ = char(c);
                m_afterCr = false;
                m_open = true;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' || !m_afterCr) {
                    *d++ = '\r';
                    *d++ = '\n';
                }
                m_afterCr = c == u'\r';
                m_open = false;
                ++i;
                break;
            }
            m_afterCr = false;
            m_open = true;
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                *d++ = '?';
                ++i;
            } else {
                const int b = byteOf(c);
                *d++ = b < 0 ? '?' : char(b);
            }
            ++i;
            break;
        }
    }
    m_size = d - m_bytes.data();
}

void Cp1252Lines::finish()
{
    if (m_open) {
        if (m_bytes.size() < m_size + 2)
            m_bytes.resize(m_size + 2);
        m_bytes[m_size++] = '\r';
        m_bytes[m_size++] = '\n';
        m_open = false;
    }
    m_afterCr = false;
    flush();
}

} // namespace tavil::platform
