/*
 * Turns a line of text into glyphs placed from its baseline, so that it can be drawn again without
 * a new layout. shapedTextLine does this for any text through QTextLayout, while PlainGlyphs only
 * looks up glyphs and adds their advances. That shortcut holds for texts that isPlainText accepts,
 * so callers test this first: append() itself checks only that the font has the glyphs.
 */
#include "platform/report/report_text_glyphs.h"

#include <QFont>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace tavil::platform::report {

QList<QGlyphRun> shapedTextLine(const QString &text, const QFont &font, QPaintDevice *device,
                                Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = line.glyphRuns(0, int(text.size()));
    // The layout measures from the line's top; taking off the ascent puts the baseline at 0, so
    // with an ascent of 12 a glyph at y = 12 moves to 0.
    const QPointF base(0, line.ascent());
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &pos : positions)
            pos -= base;
        run.setPositions(positions);
    }
    return runs;
}

// "f" is left out because fonts often join it with the next letter, as in "fi": "Maria" is plain,
// "Sofia" is not. An empty text isn't plain either.
bool isPlainText(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'!' && u <= u'/') || (u >= u':' && u <= u'@') || u == u'[' || u == u']' ||
                           u == u'_' || (u >= 0xC0 && u <= 0xDD && u != 0xD7) ||
                           (u >= u'a' && u <= u'z' && u != u'f') || (u >= 0xDF && u <= 0xFD && u != 0xF7);
        if (!plain)
            return false;
    }
    return !text.isEmpty();
}

PlainGlyphs::PlainGlyphs(const QRawFont &font) : m_font(font)
{
    m_known.fill(false);
}

bool PlainGlyphs::lookUp(char16_t c)
{
    quint32 glyph = 0;
    int count = 1;
    const QChar ch(c);
    if (!m_font.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1)
        glyph = 0;
    QPointF advance;
    if (glyph != 0)
        m_font.advancesForGlyphIndexes(&glyph, &advance, 1);
    // A miss is kept too, as glyph 0, so the font is asked only once for each character.
    m_glyphs[c] = glyph;
    m_advances[c] = advance.x();
    m_known[c] = true;
    return glyph != 0;
}

bool PlainGlyphs::append(const QString &text, const QPointF &at, QList<quint32> &glyphs,
                         QList<QPointF> &positions)
{
    // one glyph per character, each with its own advance: a plain text has no surrogate pair, no ligature
    // and no kerning
    const qsizetype first = glyphs.size();
    const qsizetype n = text.size();
    // All characters are checked before the lists grow. On false they are untouched, which
    // PageFonts relies on, as its lists already hold other texts.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= m_known.size() || (!m_known[c] && !lookUp(c)) || m_glyphs[c] == 0)
            return false;
    }
    glyphs.resize(first + n);
    positions.resize(first + n);
    // Taken after resize(), which may move the data.
    quint32 *ids = glyphs.data() + first;
    QPointF *places = positions.data() + first;
    double x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        ids[i] = m_glyphs[c];
        places[i] = QPointF(at.x() + x, at.y());
        // With advances of 7 and 5 from x = 100, the glyphs stand at 100 and 107 and the next at
        // 112.
        x += m_advances[c];
    }
    return true;
}

QGlyphRun plainTextLine(const QString &text, const QRawFont &font)
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    // If a glyph is lacking, the lists stay empty and so does the run.
    PlainGlyphs(font).append(text, QPointF(0, 0), glyphs, positions);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

PlainGlyphs *plainGlyphsOf(const QFont &font, QPaintDevice *device)
{
    // The cache owns the entries and removes none, and each stays at its address as the map grows,
    // so PageFonts can keep the pointer, within this thread.
    thread_local std::unordered_map<QString, std::unique_ptr<PlainGlyphs>> cache;
    auto &glyphs = cache[font.key() + u'/' + QString::number(device->logicalDpiY())];
    if (!glyphs) {
        // Shaping a "0" shows which raw font the layout uses on this device. Unless that gives
        // exactly one run, an invalid font is stored, which the caller must check for.
        const QList<QGlyphRun> sample = shapedTextLine(QStringLiteral("0"), font, device, Qt::LeftToRight);
        glyphs = std::make_unique<PlainGlyphs>(sample.size() == 1 ? sample.front().rawFont() : QRawFont());
    }
    return glyphs.get();
}

} // namespace tavil::platform::report
