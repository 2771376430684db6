/*
 * Reads the tables of a TrueType face, records which glyphs are drawn and builds the PDF objects
 * that embed the face with those glyphs. A face comes out of of() only after read() has checked
 * its tables, and the later methods rely on those checks for sizes and divisors. use() marks
 * glyphs while pages are written; objects() turns the marks into widths, font file and text map,
 * so it belongs after the last use(). Glyph ids stay unchanged throughout, which lets page
 * content, widths and font file share one numbering.
 */
#include "platform/report/pdf_embedded_font.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <map>

#include "platform/report/pdf_numbers.h"

namespace tavil::platform::report {

namespace {

quint16 u16(const QByteArray &t, qsizetype at)
{
    // Font tables are big-endian. A read past the end gives 0, so an absent table reads as zeros.
    return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0;
}

qint16 s16(const QByteArray &t, qsizetype at)
{
    return qint16(u16(t, at));
}

quint32 u32(const QByteArray &t, qsizetype at)
{
    return at + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + at) : 0;
}

void put16(QByteArray &t, qsizetype at, quint16 v)
{
    // Unlike the readers, the writers check no range: the caller must have made the bytes already.
    qToBigEndian<quint16>(v, t.data() + at);
}

void put32(QByteArray &t, qsizetype at, quint32 v)
{
    qToBigEndian<quint32>(v, t.data() + at);
}

quint32 checksum(const QByteArray &t)
{
    quint32 sum = 0;
    QByteArray padded = t;
    // The outer % 4 turns a padding of 4 into 0: 6 bytes get 2 zeros, 8 bytes none. The sum then
    // wraps modulo 2^32.
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += u32(padded, i);
    return sum;
}

// The PostScript name of the face (its name record 6), letters and digits only.
QByteArray postscriptName(const QByteArray &name, const QString &family)
{
    const quint16 count = u16(name, 2), strings = u16(name, 4);
    QByteArray found;
    for (int i = 0; i < count && found.isEmpty(); ++i) {
        // Records of 12 bytes follow a 6-byte header; a record's offset counts from the string
        // storage, not from the table's start.
        const qsizetype r = 6 + 12 * i;
        const quint16 platform = u16(name, r), id = u16(name, r + 6), length = u16(name, r + 8),
                      offset = u16(name, r + 10);
        if (id != 6)
            continue;
        const QByteArray raw = name.mid(strings + offset, length);
        if (platform == 3 || platform == 0) {
            // These platforms store UTF-16 with the high byte first, so every second byte is
            // enough for ASCII names.
            for (qsizetype c = 1; c < raw.size(); c += 2)
                found.append(raw.at(c));
        } else {
            found = raw;
        }
    }
    if (found.isEmpty())
        found = family.toLatin1();
    QByteArray clean;
    for (const char c : std::as_const(found)) {
        // The result follows a slash in the PDF, where a space or bracket would end the name.
        // Hyphens are kept too.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            clean.append(c);
    }
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

} // namespace

QByteArray pdfDeflate(const QByteArray &data, int level)
{
    // Room for the worst case; compress2 writes the real length back into size, which then cuts
    // the array.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), level) != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

std::optional<PdfEmbeddedFont> PdfEmbeddedFont::of(const QRawFont &font)
{
    PdfEmbeddedFont f(font);
    if (!font.isValid() || !f.read())
        return std::nullopt;
    return f;
}

bool PdfEmbeddedFont::read()
{
    m_head = m_font.fontTable("head");
    m_hhea = m_font.fontTable("hhea");
    m_hmtx = m_font.fontTable("hmtx");
    m_maxp = m_font.fontTable("maxp");
    m_loca = m_font.fontTable("loca");
    m_glyf = m_font.fontTable("glyf");
    m_post = m_font.fontTable("post");
    m_os2 = m_font.fontTable("OS/2");
    // These sizes cover the fixed offsets read below, such as 50 in head and 34 in hhea.
    if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_loca.isEmpty() || m_glyf.isEmpty())
        return false;
    m_unitsPerEm = u16(m_head, 18);
    m_longLoca = s16(m_head, 50) == 1;
    m_numGlyphs = u16(m_maxp, 4);
    m_numMetrics = u16(m_hhea, 34);
    // loca has one entry more than there are glyphs, so that the end of the last glyph can be
    // read: 100 glyphs need 404 bytes in the long form, 202 in the short one.
    if (m_unitsPerEm == 0 || m_numMetrics == 0 || m_hmtx.size() < 4 * m_numMetrics ||
        m_loca.size() < (m_numGlyphs + 1) * (m_longLoca ? 4 : 2))
        return false;
    const quint16 fsType = u16(m_os2, 8);
    if (fsType & 0x0202) // restricted licence, or bitmaps only
        return false;
    // a weight or slant the face has not: made up by the font engine
    if (m_font.weight() >= QFont::DemiBold && m_os2.size() >= 6 && u16(m_os2, 4) < 600)
        return false;
    // With neither an italic angle in post nor the italic bit in head, the outlines are upright,
    // and embedding them would lose the slant seen on screen.
    if (m_font.style() != QFont::StyleNormal && u32(m_post, 4) == 0 && !(u16(m_head, 44) & 0x2))
        return false;
    m_used.assign(std::size_t(m_numGlyphs), false);
    m_drawn.assign(std::size_t(m_numGlyphs), 0);
    // Glyph 0 is the face's fallback for characters it lacks, so it stays in the subset even when
    // undrawn.
    m_used[0] = true;
    m_postscriptName = postscriptName(m_font.fontTable("name"), m_font.familyName());
    return true;
}

void PdfEmbeddedFont::use(quint32 glyph, char16_t drawn)
{
    // Both vectors hold one entry per glyph of the face; an id beyond them is ignored.
    if (glyph >= m_used.size())
        return;
    m_used[glyph] = true;
    if (drawn != 0 && m_drawn[glyph] == 0)
        m_drawn[glyph] = drawn;
}

int PdfEmbeddedFont::width(quint32 glyph) const
{
    // Glyphs after the last full metric share its advance: with 3 metrics, glyph 7 reads entry 2.
    // An advance of 1229 in an em of 2048 gives 600.
    const int metric = int(std::min<quint32>(glyph, quint32(m_numMetrics - 1)));
    return int(std::lround(u16(m_hmtx, 4 * metric) * 1000.0 / m_unitsPerEm));
}

QByteArray PdfEmbeddedFont::subset() const
{
    // The short form of loca stores half the offset, hence the doubling.
    const auto offset = [&](int g) -> quint32 {
        return m_longLoca ? u32(m_loca, 4 * g) : quint32(u16(m_loca, 2 * g)) * 2;
    };
    // the glyphs used and the parts of the composite ones
    std::vector<bool> keep = m_used;
    // A glyph enters this list once, when its keep flag is set, so composites that refer to each
    // other cannot loop forever.
    std::vector<int> pending;
    for (int g = 0; g < m_numGlyphs; ++g) {
        if (keep[std::size_t(g)])
            pending.push_back(g);
    }
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        const quint32 start = offset(g), end = offset(g + 1);
        // A contour count of zero or more means a simple glyph, which has no parts to follow;
        // equal offsets mean an empty one.
        if (end <= start || end > quint32(m_glyf.size()) || s16(m_glyf, start) >= 0)
            continue;
        // Skips the contour count and the bounding box, 10 bytes, to reach the first part.
        qsizetype at = start + 10;
        for (;;) {
            const quint16 flags = u16(m_glyf, at), part = u16(m_glyf, at + 2);
            if (part < m_numGlyphs && !keep[part]) {
                keep[part] = true;
                pending.push_back(part);
            }
            // Flags and part id take 4 bytes, the arguments 2 or 4, and an optional scale 2, 4 or
            // 8. Flags 0x21 thus put the next part 8 bytes on.
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                at += 2;
            else if (flags & 0x40)
                at += 4;
            else if (flags & 0x80)
                at += 8;
            // The glyph's end stops the walk even where the flags announce another part.
            if (!(flags & 0x20) || at >= end)
                break;
        }
    }
    QByteArray glyf, loca(qsizetype(4) * (m_numGlyphs + 1), '\0');
    for (int g = 0; g < m_numGlyphs; ++g) {
        // Written for dropped glyphs too: an offset equal to the next one marks an empty glyph,
        // and the ids after it keep their places.
        put32(loca, 4 * g, quint32(glyf.size()));
        const quint32 start = offset(g), end = offset(g + 1);
        if (keep[std::size_t(g)] && end > start && end <= quint32(m_glyf.size())) {
            glyf.append(m_glyf.constData() + start, end - start);
            // Padding keeps the next glyph's offset a multiple of 4.
            glyf.append(QByteArray((4 - glyf.size() % 4) % 4, '\0'));
        }
    }
    put32(loca, 4 * m_numGlyphs, quint32(glyf.size()));
    // the advances of the glyphs left out are of no use
    QByteArray hmtx = m_hmtx;
    for (int g = 0; g < m_numGlyphs; ++g) {
        if (keep[std::size_t(g)])
            continue;
        // Advances are zeroed, not removed, since the table is indexed by glyph id.
        if (g + 1 < m_numMetrics) // (the last advance serves the glyphs after it too)
            put32(hmtx, 4 * g, 0);
        else if (g >= m_numMetrics && 4 * m_numMetrics + 2 * (g - m_numMetrics) + 2 <= hmtx.size())
            put16(hmtx, 4 * m_numMetrics + 2 * (g - m_numMetrics), 0);
    }
    QByteArray head = m_head;
    put16(head, 50, 1); // long offsets
    put32(head, 8, 0);  // the file's checksum adjustment, worked out below
    // The map sorts by tag, which the font's table directory requires; "OS/2" comes before "cvt "
    // because capitals have lower codes.
    std::map<QByteArray, QByteArray> tables{{"head", head},   {"hhea", m_hhea}, {"hmtx", hmtx},
                                            {"maxp", m_maxp}, {"loca", loca},   {"glyf", glyf}};
    for (const char *tag : {"cvt ", "fpgm", "prep"}) {
        const QByteArray t = m_font.fontTable(tag);
        if (!t.isEmpty())
            tables.emplace(tag, t);
    }
    if (!m_os2.isEmpty())
        tables.emplace("OS/2", m_os2);
    const int n = int(tables.size());
    int power = 1, log = 0;
    // Finds the largest power of two within n for the directory's search fields: 10 tables give
    // power 8 and log 3, so the fields hold 128, 3 and 32.
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    // The directory's room is made first, so file.size() is the offset of the next table in the
    // loop below.
    QByteArray file(12 + 16 * n, '\0');
    put32(file, 0, 0x00010000);
    put16(file, 4, quint16(n));
    put16(file, 6, quint16(power * 16));
    put16(file, 8, quint16(log));
    put16(file, 10, quint16(n * 16 - power * 16));
    int i = 0;
    qsizetype headAt = 0;
    for (const auto &[tag, data] : tables) {
        const qsizetype entry = 12 + 16 * i++;
        std::copy(tag.begin(), tag.end(), file.begin() + entry);
        put32(file, entry + 4, checksum(data));
        put32(file, entry + 8, quint32(file.size()));
        // The length leaves out the padding that is appended after the table.
        put32(file, entry + 12, quint32(data.size()));
        if (tag == "head")
            headAt = file.size();
        file.append(data);
        file.append(QByteArray((4 - file.size() % 4) % 4, '\0'));
    }
    // Must be the last change to the file: taken while the adjustment is 0, it makes the words of
    // the finished file add up to this constant.
    put32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

QByteArray PdfEmbeddedFont::toUnicode() const
{
    // each glyph stands for the character it was drawn for, else for the lowest character of the Basic
    // Multilingual Plane the face draws with it
    std::map<quint32, char16_t> text;
    for (std::size_t g = 1; g < m_drawn.size(); ++g) {
        if (m_drawn[g] != 0)
            text.emplace(quint32(g), m_drawn[g]);
    }
    bool unknown = false;
    // The costly look-up of the whole plane runs only if a used glyph has no character noted;
    // otherwise chars stays empty.
    for (std::size_t g = 1; g < m_used.size() && !unknown; ++g)
        unknown = m_used[g] && m_drawn[g] == 0;
    QString chars;
    if (unknown)
        chars.reserve(0x10000 - 0x800);
    for (char32_t c = 0; unknown && c < 0x10000; ++c) {
        // Surrogates are not characters by themselves; leaving them out gives the 63488 characters
        // reserved above.
        if (c < 0xD800 || c > 0xDFFF)
            chars.append(QChar(char16_t(c)));
    }
    std::vector<quint32> glyphs(std::size_t(chars.size()), 0);
    int count = int(glyphs.size());
    if (m_font.glyphIndexesForChars(chars.constData(), int(chars.size()), glyphs.data(), &count)) {
        for (int i = 0; i < count && i < chars.size(); ++i) {
            const quint32 g = glyphs[std::size_t(i)];
            // Characters come in ascending order, so the first one found for a glyph is the
            // lowest, and later ones are passed over.
            if (g != 0 && g < m_used.size() && m_used[g] && !text.count(g))
                text.emplace(g, chars.at(i).unicode());
        }
    }
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = text.begin();
    while (it != text.end()) {
        QByteArray block;
        int inBlock = 0;
        // A block holds at most 100 entries: 250 glyphs make blocks of 100, 100 and 50. Glyph 36
        // drawn for "A" becomes <0024> <0041>.
        for (; it != text.end() && inBlock < 100; ++it, ++inBlock)
            block += '<' + QByteArray::number(it->first, 16).rightJustified(4, '0').toUpper() + "> <" +
                     QByteArray::number(uint(it->second), 16).rightJustified(4, '0').toUpper() + ">\n";
        map += QByteArray::number(inBlock) + " beginbfchar\n" + block + "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

PdfEmbeddedFont::Objects PdfEmbeddedFont::objects(int first, int compressionLevel) const
{
    const double scale = 1000.0 / m_unitsPerEm;
    // Six letters and a plus sign before the name mark a subset font in PDF.
    const QByteArray name = "AAAAAA+" + m_postscriptName;
    const auto num = [](double v) { return pdfNumber(v, 4); };
    // the face's heights as its horizontal header gives them (its typographic ones where it has none)
    double ascent = s16(m_hhea, 4), descent = s16(m_hhea, 6);
    if (ascent == 0 && descent == 0 && m_os2.size() >= 72) {
        ascent = s16(m_os2, 68);
        descent = s16(m_os2, 70);
    }
    QByteArray widths = "[";
    for (int g = 0; g < m_numGlyphs; ++g) {
        if (!m_used[std::size_t(g)])
            continue;
        // Neighbouring used glyphs share one array: glyphs 0, 3 and 4 give "0 [w]" and "3 [w w]".
        int last = g;
        while (last + 1 < m_numGlyphs && m_used[std::size_t(last + 1)])
            ++last;
        widths += QByteArray::number(g) + " [";
        for (int k = g; k <= last; ++k)
            widths += QByteArray::number(width(quint32(k))) + (k < last ? " " : "");
        widths += "]\n";
        g = last;
    }
    widths += "]";
    Objects o;
    // The bodies must be pushed in the order the references assume: CID font at first + 1,
    // descriptor at + 2, font file at + 3 and text map at + 4.
    o.bodies.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                       " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(first + 1) +
                       " 0 R] /ToUnicode " + QByteArray::number(first + 4) + " 0 R >>");
    o.bodies.push_back("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                       " /FontDescriptor " +
                       QByteArray::number(first + 2) + " 0 R /CIDToGIDMap /Identity /W " + widths + " >>");
    o.bodies.push_back("<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" +
                       num(s16(m_head, 36) * scale) + ' ' + num(s16(m_head, 38) * scale) + ' ' +
                       num(s16(m_head, 40) * scale) + ' ' + num(s16(m_head, 42) * scale) +
                       "] /ItalicAngle 0 /Ascent " + num(ascent * scale) + " /Descent " +
                       num(descent * scale) + " /CapHeight " + num(ascent * scale) + " /StemV " +
                       num(s16(m_post, 10) * scale) + " /FontFile2 " + QByteArray::number(first + 3) +
                       " 0 R >>");
    const QByteArray file = subset();
    const QByteArray packed = pdfDeflate(file, compressionLevel);
    // Length counts the compressed bytes, Length1 those of the font file once unpacked.
    o.bodies.push_back("<< /Length " + QByteArray::number(packed.size()) + " /Length1 " +
                       QByteArray::number(file.size()) + " /Filter /FlateDecode >>\nstream\n" + packed +
                       "\nendstream");
    const QByteArray map = toUnicode();
    o.bodies.push_back("<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map +
                       "\nendstream");
    return o;
}

} // namespace tavil::platform::report
