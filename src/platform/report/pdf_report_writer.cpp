/*
 * Writes a prepared report directly as PDF bytes: filled and framed rectangles, lines and text in
 * embedded fonts. writes() turns down reports whose content is known beforehand not to fit;
 * write() can still answer NotWritten when a font or a text proves unsuitable on the way.
 * PageContent appends a page's operators to a buffer and remembers the colours, line width and
 * font already set, while Faces collects the glyphs used across pages. Font objects therefore
 * follow the last page, and the cross-reference table comes at the very end, when the offsets are
 * known.
 */
#include "platform/report/pdf_report_writer.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/report/pdf_embedded_font.h"
#include "platform/report/pdf_numbers.h"
#include "platform/report/pdf_stream_level.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_pdf_metadata.h"
#include "platform/report/report_text_glyphs.h"
#include "platform/report/report_text_lines.h"

namespace tavil::platform::report {

namespace {

bool opaque(const QColor &c)
{
    // An invalid colour means none was given, so it counts as opaque.
    return !c.isValid() || c.alpha() == 255;
}

QColor orBlack(const QColor &c)
{
    return c.isValid() ? c : QColor(Qt::black);
}

// A place as the painter hands it to its PDF page: in 64ths of a pixel, cut toward zero.
double toPainterPlace(double v)
{
    // 10.99 becomes 703 / 64 = 10.984375, and -0.01 becomes 0.
    return double(int(v * 64.0)) / 64.0;
}

void appendHex4(QByteArray &out, quint32 v)
{
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(v >> 12) & 0xF], digits[(v >> 8) & 0xF], digits[(v >> 4) & 0xF],
                         digits[v & 0xF]};
    out.append(hex, 4);
}

// A glyph's id as the two bytes of a PDF string (the string's delimiters, its escape and a carriage return
// escaped); the bytes written.
int appendGlyphId(char *out, quint32 glyph)
{
    int n = 0;
    // The high byte goes first. Glyph 0x0128 ends in the code of "(", so it takes three bytes; the
    // most an id can take is four. A bare carriage return in a string would be read back as a line
    // feed.
    for (const char byte : {char((glyph >> 8) & 0xFF), char(glyph & 0xFF)}) {
        if (byte == '(' || byte == ')' || byte == '\\') {
            out[n++] = '\\';
            out[n++] = byte;
        } else if (byte == '\r') {
            out[n++] = '\\';
            out[n++] = 'r';
        } else {
            out[n++] = byte;
        }
    }
    return n;
}

// The faces the pages' texts use, one PDF font each whatever their sizes.
class Faces
{
public:
    // The face's number, -1 where it cannot be embedded.
    int of(const QRawFont &font)
    {
        // The size is left out of the key, so all sizes of a face share one embedded font.
        const QString key = font.familyName() + u'/' + font.styleName() + u'/' +
                            QString::number(font.weight()) + u'/' + QString::number(int(font.style()));
        const auto found = m_index.constFind(key);
        if (found != m_index.constEnd())
            return *found;
        std::optional<PdfEmbeddedFont> face = PdfEmbeddedFont::of(font);
        const int n = face ? int(m_faces.size()) : -1;
        if (face)
            m_faces.push_back(std::move(*face));
        // A refused face is remembered as -1 too, so its tables are not read again for every text.
        m_index.insert(key, n);
        return n;
    }
    // The reference holds only until of() adds another face, which may move the vector's elements.
    PdfEmbeddedFont &at(int n) { return m_faces[std::size_t(n)]; }
    int count() const { return int(m_faces.size()); }

private:
    QHash<QString, int> m_index;
    std::vector<PdfEmbeddedFont> m_faces;
};

// What a glyph of a face at one size is written as: its id, and the placement after it where the next
// glyph comes at the advance it came at last.
struct GlyphCode
{
    // NaN equals nothing, itself included, so the first comparison with a real advance fails and
    // the placement gets built.
    double advance = std::nan("");
    // A length of 0 marks a code not built yet. idLength covers the id alone, length the id and
    // the placement after it.
    int length = 0, idLength = 0;
    char bytes[28];
};
using SizedGlyphs = std::vector<GlyphCode>;

// Mirrors the graphics state of the page so that a repeated setting is not written again. Code
// that writes a Q through out() must call restored() afterwards, or a colour the viewer has
// dropped would count as still set. Anything that is not text needs endText() first.
class PageContent
{
public:
    // The glyphs' look-ups serve every page of the document.
    PageContent(Faces &faces, QPaintDevice *device) : m_faces(faces), m_device(device) {}

    // A page's content from here on, in `out`, with the graphics state of a new page.
    void beginPage(QByteArray *out)
    {
        m_out = out;
        m_inText = false;
        // A new page starts from PDF's default state, so nothing remembered from the page before
        // may count. The glyph and shaping caches stay.
        restored();
        m_textColor = QColor();
    }

    // The font and measurements of a style from here on: found again only when the style changes (most
    // texts of a page share the style of the one before).
    void useStyle(const TextStyle &style)
    {
        // The colour is not compared, as text() gets it with every piece.
        if (m_style && m_style->fontName == style.fontName && m_style->fontSize == style.fontSize &&
            m_style->bold == style.bold && m_style->italic == style.italic)
            return;
        m_style = style;
        m_font = reportFont(style, 1.0);
        m_measure.emplace(style);
        // The plain glyphs belong to the old font; the next plain text looks them up again.
        m_plain = nullptr;
    }
    // Needs an earlier useStyle(), since there is no measure before it.
    const StyleMeasure &measure() const { return *m_measure; }

    // One piece of a text in the current style's font with its baseline at `at`; false where it needs what
    // the writer does not draw.
    bool text(const QPointF &at, const QString &text, const QColor &color)
    {
        if (text.isEmpty())
            return true;
        const QFont &font = m_font;
        // Plain text skips the shaping and passes its characters along with the glyphs. If the
        // font is not valid or append() refuses, the text is shaped below like any other.
        if (isPlainText(text)) {
            if (!m_plain)
                m_plain = plainGlyphsOf(font, m_device);
            PlainGlyphs *plain = m_plain;
            if (plain->font().isValid()) {
                m_glyphs.clear();
                m_places.clear();
                if (plain->append(text, at, m_glyphs, m_places))
                    return glyphs(plain->font(), color, &text);
            }
        }
        // The separator keeps the font's key and the text apart, so that two different pairs do
        // not run together into one key.
        auto shaped = m_shaped.find(font.key() + u'\x1f' + text);
        if (shaped == m_shaped.end()) {
            if (m_shaped.size() >= 20000) // a bound on what a long report keeps
                m_shaped.clear();
            shaped = m_shaped.insert(font.key() + u'\x1f' + text,
                                     shapedTextLine(text, font, m_device, Qt::LayoutDirectionAuto));
            // Done before the glyphs are drawn, because a glyph keeps the first character noted
            // for it. Lines found in the cache were noted when they were shaped.
            for (const QGlyphRun &run : std::as_const(*shaped))
                noteCharacters(run, text);
        }
        for (const QGlyphRun &run : std::as_const(*shaped)) {
            // A flag stands for a decoration or for right-to-left text, which the operators below
            // do not express.
            if (run.flags() != QGlyphRun::GlyphRunFlags())
                return false;
            m_glyphs = run.glyphIndexes();
            m_places = run.positions();
            // The run's places are relative to the line. m_places is a copy, so the cached run
            // stays as it was for the next use.
            for (QPointF &p : m_places)
                p += at;
            if (!glyphs(run.rawFont(), color))
                return false;
        }
        return true;
    }

    // Texts end before anything else is drawn.
    void endText()
    {
        if (m_inText)
            m_out->append("ET\n");
        // With the flag down, the next text opens a new text object and sets its font again.
        m_inText = false;
    }

    void fillColor(const QColor &c)
    {
        const QColor k = orBlack(c);
        // The first colour after restored() is written in any case, as the invalid colour kept
        // there equals nothing orBlack() returns.
        if (m_fill == k)
            return;
        m_fill = k;
        rgb(k);
        m_out->append(" rg\n");
    }
    void strokeColor(const QColor &c)
    {
        const QColor k = orBlack(c);
        if (m_stroke == k)
            return;
        m_stroke = k;
        rgb(k);
        m_out->append(" RG\n");
    }
    void lineWidth(double w)
    {
        if (m_width == w)
            return;
        m_width = w;
        number(w);
        m_out->append(" w\n");
    }
    void number(double v, int decimals = 4) { appendPdfNumber(*m_out, v, decimals); }
    void numbers(std::initializer_list<double> values)
    {
        for (const double v : values) {
            number(v);
            m_out->append(' ');
        }
    }
    QByteArray &out() { return *m_out; }
    // The graphics state is back to what it was at the last save.
    void restored()
    {
        m_fill = m_stroke = QColor();
        m_width = -1;
    }

private:
    void rgb(const QColor &c)
    {
        // PDF takes components from 0 to 1: 255 is written as 1 and 128 as 0.502.
        number(c.redF(), 4);
        m_out->append(' ');
        number(c.greenF(), 4);
        m_out->append(' ');
        number(c.blueF(), 4);
    }

    SizedGlyphs &sized(int face, double pixelSize)
    {
        // Texts in a row mostly share face and size, and this check spares them building the key
        // string.
        if (m_lastSized && m_lastSizedFace == face && m_lastSizedSize == pixelSize)
            return *m_lastSized;
        // 17 significant digits tell any two doubles apart, so different sizes do not share a
        // table.
        const QString key = QString::number(face) + u'/' + QString::number(pixelSize, 'g', 17);
        SizedGlyphs &s = m_sized[key];
        m_lastSized = &s;
        m_lastSizedFace = face;
        m_lastSizedSize = pixelSize;
        // One entry for every two-byte id, so a glyph indexes the table directly. At about 48
        // bytes an entry, each pair of face and size costs some 3 MB.
        if (s.empty())
            s.resize(0x10000);
        return s;
    }

    // The characters of a text that a run draws with their own glyphs (a glyph of a ligature or a mark
    // placed by the layout stands for what the face says).
    void noteCharacters(const QGlyphRun &run, const QString &text)
    {
        const int face = m_faces.of(run.rawFont());
        if (face < 0)
            return;
        std::vector<quint32> own(std::size_t(text.size()), 0);
        int count = int(own.size());
        // Where the font does not give one glyph per character, as with surrogate pairs, nothing
        // is noted and the text map falls back on the face.
        if (!run.rawFont().glyphIndexesForChars(text.constData(), int(text.size()), own.data(), &count) ||
            count != text.size())
            return;
        const QList<quint32> drawn = run.glyphIndexes();
        for (qsizetype c = 0; c < text.size(); ++c) {
            // For "fi" drawn as a ligature, neither letter's own glyph is among those drawn, so
            // the ligature is not noted as "f" or "i".
            if (own[std::size_t(c)] != 0 && drawn.contains(own[std::size_t(c)]))
                m_faces.at(face).use(own[std::size_t(c)], text.at(c).unicode());
        }
    }

    // The glyphs gathered in m_glyphs at m_places, those of the plain text `drawn` one per character where
    // it is given.
    bool glyphs(const QRawFont &font, const QColor &color, const QString *drawn = nullptr)
    {
        // Face numbers do not change once given, so the last one can be reused while the font
        // stays the same.
        if (!m_lastFont || !(*m_lastFont == font)) {
            m_lastFont = font;
            m_lastFace = m_faces.of(font);
        }
        const int face = m_lastFace;
        if (face < 0)
            return false;
        const qsizetype n = std::min(m_glyphs.size(), m_places.size());
        if (n == 0)
            return true;
        for (qsizetype i = 0; i < n; ++i) {
            // Checked before anything is written: a larger id neither fits two bytes nor has an
            // entry in the table.
            if (m_glyphs.at(i) > 0xFFFF)
                return false;
        }
        // Stays valid to the end of the method, as nothing below adds a face.
        PdfEmbeddedFont &embedded = m_faces.at(face);
        const double size = font.pixelSize();
        // An open text object still has its colour, because rectangles and lines end the text
        // before they change the state. So only a change of face, size or text colour needs a new
        // one.
        if (!m_inText || m_face != face || m_size != size || m_textColor != orBlack(color)) {
            endText();
            fillColor(color);
            m_textColor = orBlack(color);
            m_out->append("BT\n/F");
            m_out->append(QByteArray::number(face));
            m_out->append(' ');
            number(size, 6);
            m_out->append(" Tf\n");
            m_inText = true;
            m_face = face;
            m_size = size;
        }
        SizedGlyphs &s = sized(face, size);
        // room for the operations and for each glyph's code
        const qsizetype start = m_out->size();
        // An operation with one glyph takes at most 90 bytes: 9 for the matrix, 64 for two
        // numbers, 1 between them, 12 around the string and 4 for the id. A further glyph on the
        // line adds at most 28, so 96 per glyph are enough.
        m_out->resize(start + 96 * (n + 1));
        char *out = m_out->data() + start;
        const auto put = [&out](const char *text, int length) {
            std::memcpy(out, text, std::size_t(length));
            out += length;
        };
        qsizetype i = 0;
        while (i < n) {
            // one text operation for the glyphs on one baseline
            const double y = toPainterPlace(m_places.at(i).y());
            // The page's y axis points down, so the matrix flips the glyphs back upright.
            put("1 0 0 -1 ", 9);
            out += writePdfNumber(out, toPainterPlace(m_places.at(i).x()), 6);
            *out++ = ' ';
            out += writePdfNumber(out, y, 6);
            put(" Tm [(", 6);
            for (; i < n; ++i) {
                const quint32 g = m_glyphs.at(i);
                GlyphCode &code = s[g];
                // The first use at this size tells the face about the glyph; later ones only copy
                // the bytes.
                if (code.length == 0) {
                    embedded.use(g, drawn ? drawn->at(i).unicode() : char16_t(0));
                    code.idLength = appendGlyphId(code.bytes, g);
                    code.length = code.idLength;
                }
                // The last glyph on a baseline has no neighbour to place, so its id goes out alone
                // and the next glyph starts an operation of its own.
                if (i + 1 == n || toPainterPlace(m_places.at(i + 1).y()) != y) {
                    put(code.bytes, code.idLength);
                    ++i;
                    break;
                }
                const double advance =
                    toPainterPlace(m_places.at(i + 1).x()) - toPainterPlace(m_places.at(i).x());
                // The placement is built again only when the advance differs from the last one.
                // With width 600, size 10 and the next glyph 6.5 further, back is 600 - 650 = -50,
                // which moves the next glyph 0.5 to the right.
                if (!(code.advance == advance)) {
                    // what the text moves back by after the glyph, in thousandths of the size, so that the
                    // next glyph lands at its place
                    code.advance = advance;
                    const double back = embedded.width(g) - advance * 1000.0 / size;
                    QByteArray placement;
                    // A smaller value would round to 0 at six decimals, so the string simply goes
                    // on.
                    if (std::abs(back) >= 5e-7) {
                        placement = ")";
                        appendPdfNumber(placement, back, 6);
                        placement += '(';
                    }
                    if (placement.size() > qsizetype(sizeof(code.bytes)) - code.idLength)
                        return false; // (a move no text of a page makes)
                    std::memcpy(code.bytes + code.idLength, placement.constData(),
                                std::size_t(placement.size()));
                    code.length = code.idLength + int(placement.size());
                }
                put(code.bytes, code.length);
            }
            put(")] TJ\n", 6);
            if (i < n && out - m_out->data() + 96 * (n - i + 1) > m_out->size()) {
                const qsizetype used = out - m_out->data();
                m_out->resize(used + 96 * (n - i + 1));
                out = m_out->data() + used;
            }
        }
        // Cuts off the room that was not used.
        m_out->resize(out - m_out->data());
        return true;
    }

    Faces &m_faces;
    QPaintDevice *m_device;
    // Null until beginPage() hands over a buffer, which stays the caller's.
    QByteArray *m_out = nullptr;
    QList<quint32> m_glyphs;
    QList<QPointF> m_places;
    QHash<QString, QList<QGlyphRun>> m_shaped;
    std::unordered_map<QString, SizedGlyphs> m_sized; // (its values stay where they are as others come)
    SizedGlyphs *m_lastSized = nullptr;
    int m_lastSizedFace = -1;
    double m_lastSizedSize = 0;
    std::optional<QRawFont> m_lastFont;
    int m_lastFace = -1;
    std::optional<TextStyle> m_style;
    QFont m_font;
    std::optional<StyleMeasure> m_measure;
    PlainGlyphs *m_plain = nullptr;
    bool m_inText = false;
    int m_face = -1;
    double m_size = 0;
    QColor m_textColor, m_fill, m_stroke;
    double m_width = -1;
};

// The pen a painter strokes with: square ends and bevelled corners.
void strokeLine(PageContent &page, const QPointF &a, const QPointF &b, const QColor &color, double width)
{
    // Colour and width come before the path, because PDF allows no such settings between building
    // a path and painting it.
    page.strokeColor(color);
    page.lineWidth(width);
    page.numbers({a.x(), a.y()});
    page.out().append("m ");
    page.numbers({b.x(), b.y()});
    page.out().append("l S\n");
}

void rect(PageContent &page, const QRectF &r)
{
    // Only adds the rectangle to the path; the caller appends the operator that fills, strokes or
    // clips with it.
    page.numbers({r.x(), r.y(), r.width(), r.height()});
    page.out().append("re ");
}

bool drawText(PageContent &page, const PreparedObject &o)
{
    // The background goes first, under the text, and is not turned with it.
    if (o.fill.isValid()) {
        page.endText();
        page.fillColor(o.fill);
        rect(page, o.rect);
        page.out().append("f\n");
    }
    if (!o.lines.isEmpty()) {
        page.useStyle(o.style);
        const StyleMeasure &measure = page.measure();
        QRectF r = o.rect;
        const bool turned = o.rotation != 0;
        if (turned) {
            page.endText();
            page.out().append("q\n");
            page.restored();
            // The angle is negated because y points down: a rotation of 90 sends the text's
            // direction to (0, -1), so it reads upwards. The origin moves to the centre first, so
            // the turn is about the middle of the object.
            const double a = -o.rotation * M_PI / 180.0;
            page.numbers({1, 0, 0, 1, o.rect.center().x(), o.rect.center().y()});
            page.out().append("cm\n");
            page.numbers({std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0});
            page.out().append("cm\n");
            // From here on, the clip and the lines are given in the turned coordinates.
            r = turnedTextRect(o);
        }
        const bool clip = textLinesClipped(o, measure, r);
        if (clip) {
            page.endText();
            // Turned text has saved the state already. Both cases share one q, matched by the
            // single Q after the text.
            if (!turned)
                page.out().append("q\n");
            rect(page, r);
            // W takes the rectangle as the clip and n ends the path without painting it.
            page.out().append("W n\n");
        }
        bool written = true;
        placeTextLines(o, measure, r, [&](const QPointF &at, const QString &text) {
            // The callback cannot stop the placing, so after a failure it skips the remaining
            // lines and keeps the false.
            written = written && page.text(at, text, o.style.color);
        });
        // This leaves a q open, which does not matter, as write() then gives up the whole file.
        if (!written)
            return false;
        if (turned || clip) {
            page.endText();
            page.out().append("Q\n");
            // Q has undone the colours and width set since the q, so they must be written again.
            page.restored();
        }
    }
    // Drawn last and outside the turned state, so the frame lies over the text and follows the
    // object's own rectangle.
    if (o.frame != FrameNone) {
        page.endText();
        const QRectF r = o.rect;
        const QColor c = o.frameColor.isValid() ? o.frameColor : QColor(Qt::black);
        if (o.frame & FrameLeft)
            strokeLine(page, r.topLeft(), r.bottomLeft(), c, o.frameWidth);
        if (o.frame & FrameTop)
            strokeLine(page, r.topLeft(), r.topRight(), c, o.frameWidth);
        if (o.frame & FrameRight)
            strokeLine(page, r.topRight(), r.bottomRight(), c, o.frameWidth);
        if (o.frame & FrameBottom)
            strokeLine(page, r.bottomLeft(), r.bottomRight(), c, o.frameWidth);
    }
    return true;
}

bool pageContent(PageContent &page, const PreparedPage &p, int heightPoints)
{
    // Turns 96 units an inch into 72 points and puts the origin at the top left: on a page 842
    // points high, y = 100 lands at 842 - 75 = 767.
    page.out().append("0.75 0 0 -0.75 0 ");
    page.out().append(QByteArray::number(heightPoints));
    page.out().append(" cm\n2 J 2 j\n");
    for (const PreparedBand &band : p.bands) {
        // Painted before the band's objects, which it would otherwise cover.
        if (band.fill.isValid()) {
            page.endText();
            page.fillColor(band.fill);
            rect(page, QRectF(band.left, band.top, band.width, band.height));
            page.out().append("f\n");
        }
        for (const PreparedObject &o : band.objects) {
            switch (o.kind) {
            case ObjectKind::Text:
                if (!drawText(page, o))
                    return false;
                break;
            case ObjectKind::Line:
                page.endText();
                strokeLine(page, o.rect.topLeft(), o.rect.bottomRight(), o.color, o.penWidth);
                break;
            case ObjectKind::Shape:
                page.endText();
                page.strokeColor(o.color);
                page.lineWidth(o.penWidth);
                if (o.fill.isValid())
                    page.fillColor(o.fill);
                rect(page, o.rect);
                // B fills and strokes the rectangle, S only strokes it.
                page.out().append(o.fill.isValid() ? "B\n" : "S\n");
                break;
            case ObjectKind::Picture:
            case ObjectKind::Custom:
                // writes() already turns these kinds down; this holds for a caller that did not
                // ask it first.
                return false;
            }
        }
    }
    page.endText();
    return true;
}

QByteArray pdfText(const QString &text)
{
    // UTF-16 in hexadecimal after a byte order mark, so no character needs escaping: "A" becomes
    // <FEFF0041>.
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    return out + '>';
}

// The objects of the file in the order of their numbers, each at its offset.
class PdfFile
{
public:
    PdfFile() { m_bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
    void object(int number, const QByteArray &body)
    {
        // Objects may come in any order, since offsets are kept by number. Each number up to the
        // highest must have been written before finish(), or its entry would point to offset 0.
        if (m_offsets.size() <= std::size_t(number))
            m_offsets.resize(std::size_t(number) + 1, 0);
        m_offsets[std::size_t(number)] = m_bytes.size();
        m_bytes += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    void stream(int number, const QByteArray &content, int level)
    {
        const QByteArray packed = pdfDeflate(content, level);
        if (m_offsets.size() <= std::size_t(number))
            m_offsets.resize(std::size_t(number) + 1, 0);
        // Taken just before the object's header is appended, as the table must point to its first
        // byte.
        m_offsets[std::size_t(number)] = m_bytes.size();
        m_bytes += QByteArray::number(number) + " 0 obj\n<< /Length " + QByteArray::number(packed.size()) +
                   " /Filter /FlateDecode >>\nstream\n";
        m_bytes += packed;
        m_bytes += "\nendstream\nendobj\n";
    }
    QByteArray finish(int root, int info)
    {
        const qsizetype xref = m_bytes.size();
        // The count includes entry 0, the head of the free list, which has no object.
        m_bytes += "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
        // Each entry is exactly 20 bytes, line end included, so a reader can jump to an object by
        // its number.
        for (std::size_t i = 1; i < m_offsets.size(); ++i)
            m_bytes += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        m_bytes += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size())) + " /Root " +
                   QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) +
                   " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        // Gives the bytes away, so the object is of no use after this call.
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_offsets;
};

bool cancelled(const ProgressCallback &progress, int done, int total)
{
    // An empty callback never cancels; one that returns false does.
    return progress && !progress(done, total);
}

} // namespace

bool PdfReportWriter::writes(const PreparedReport &report)
{
    for (const PreparedPage &page : report.pages) {
        for (const PreparedBand &band : page.bands) {
            // Colours are written as plain RGB, which would lose any transparency.
            if (!opaque(band.fill))
                return false;
            for (const PreparedObject &o : band.objects) {
                if (o.kind == ObjectKind::Picture || o.kind == ObjectKind::Custom)
                    return false;
                if (!opaque(o.fill) || !opaque(o.color) || !opaque(o.frameColor) || !opaque(o.style.color))
                    return false;
                if (o.kind == ObjectKind::Text && (o.style.underline || o.style.strikeOut))
                    return false;
            }
        }
    }
    // A report without pages is turned down too.
    return !report.pages.empty();
}

PdfReportWriter::Result PdfReportWriter::write(const PreparedReport &report, const ProgressCallback &progress,
                                               QByteArray &file)
{
    const int level = FastPdfStreams::fastLevel();
    // the texts are laid out for a PDF page of 96 dots per inch, as the painter lays them out on one
    QBuffer none;
    QPdfWriter device(&none);
    device.setResolution(96);
    Faces faces;
    PdfFile pdf;
    const int total = report.pageCount();
    // Fixed numbers let a page refer to the page tree and the resources before those are written.
    // Page i takes 5 + 2i and its content the number after: the third page gets 9 and 10.
    constexpr int catalog = 1, pages = 2, info = 3, resources = 4, firstPage = 5;
    QByteArray kids;
    QByteArray content;
    PageContent writer(faces, &device);
    for (int i = 0; i < total; ++i) {
        // `file` is set only at the very end, so a cancelled or refused report leaves it as it
        // was.
        if (cancelled(progress, i, total))
            return Result::Cancelled;
        const PreparedPage &page = report.pages[std::size_t(i)];
        // the paper in whole points, as a PDF page of the painter's gets it
        const QSize points = QPageSize(QSizeF(page.width / UnitsPerMm, page.height / UnitsPerMm),
                                       QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                                 .sizePoints();
        const int width = points.width(), height = points.height();
        content.resize(0); // (its room kept from page to page)
        writer.beginPage(&content);
        if (!pageContent(writer, page, height))
            return Result::NotWritten;
        const int object = firstPage + 2 * i;
        pdf.object(object, "<< /Type /Page /Parent " + QByteArray::number(pages) + " 0 R /MediaBox [0 0 " +
                               QByteArray::number(width) + ' ' + QByteArray::number(height) + "] /Contents " +
                               QByteArray::number(object + 1) + " 0 R /Resources " +
                               QByteArray::number(resources) + " 0 R >>");
        pdf.stream(object + 1, content, level);
        kids += QByteArray::number(object) + " 0 R ";
    }
    // The faces now know every glyph of the document, so their objects can be written; after 3
    // pages they start at 11.
    int next = firstPage + 2 * total;
    QByteArray fonts;
    for (int f = 0; f < faces.count(); ++f) {
        // next must advance by one for each body, because the bodies refer to each other by
        // numbers counted from it.
        const PdfEmbeddedFont::Objects objects = faces.at(f).objects(next, level);
        fonts += "/F" + QByteArray::number(f) + ' ' + QByteArray::number(next) + " 0 R ";
        for (const QByteArray &body : objects.bodies)
            pdf.object(next++, body);
    }
    // The names F0, F1 and so on are those the page contents select their fonts by.
    pdf.object(resources, "<< /Font << " + fonts + ">> >>");
    pdf.object(pages, "<< /Type /Pages /Kids [ " + kids + "] /Count " + QByteArray::number(total) + " >>");
    const QString creator = report.creator.isEmpty() ? QStringLiteral("TAVIL") : report.creator;
    QByteArray catalogBody = "<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R";
    if (!report.author.isEmpty() || !report.subject.isEmpty() || !report.keywords.isEmpty() ||
        !report.producer.isEmpty()) {
        const QByteArray xmp = pdfXmpMetadata(report, creator);
        // The number is advanced only where the catalogue refers to it, so both lines use the same
        // one.
        pdf.object(next, "<< /Type /Metadata /Subtype /XML /Length " + QByteArray::number(xmp.size()) +
                             " >>\nstream\n" + xmp + "\nendstream");
        catalogBody += " /Metadata " + QByteArray::number(next++) + " 0 R";
    }
    pdf.object(catalog, catalogBody + " >>");
    QByteArray infoBody = "<< /Title " + pdfText(report.title) + " /Creator " + pdfText(creator);
    if (!report.author.isEmpty())
        infoBody += " /Author " + pdfText(report.author);
    if (!report.subject.isEmpty())
        infoBody += " /Subject " + pdfText(report.subject);
    if (!report.keywords.isEmpty())
        infoBody += " /Keywords " + pdfText(report.keywords);
    if (!report.producer.isEmpty())
        infoBody += " /Producer " + pdfText(report.producer);
    // The time is taken in UTC, which the closing Z states.
    infoBody += " /CreationDate (D:" +
                QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                "Z) >>";
    pdf.object(info, infoBody);
    file = pdf.finish(catalog, info);
    return Result::Written;
}

} // namespace tavil::platform::report
