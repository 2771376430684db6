#include "platform/report/report_text_glyphs.h"

#include <QFont>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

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
    const QPointF base(0, line.ascent());
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &pos : positions)
            pos -= base;
        run.setPositions(positions);
    }
    return runs;
}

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

bool appendPlainTextLine(const QString &text, const QRawFont &font, const QPointF &at, QList<quint32> &glyphs,
                         QList<QPointF> &positions)
{
    // one glyph per character: a plain text has no surrogate pair
    const qsizetype first = glyphs.size();
    const int n = int(text.size());
    glyphs.resize(first + n);
    int count = n;
    if (!font.glyphIndexesForChars(text.constData(), n, glyphs.data() + first, &count) || count != n ||
        std::find(glyphs.cbegin() + first, glyphs.cend(), 0u) != glyphs.cend()) {
        glyphs.resize(first);
        return false;
    }
    positions.resize(first + n);
    QPointF *places = positions.data() + first;
    // the advances first in the places, then each place the sum of the advances before it
    font.advancesForGlyphIndexes(glyphs.constData() + first, places, n);
    double x = 0;
    for (int i = 0; i < n; ++i) {
        const double advance = places[i].x();
        places[i] = QPointF(at.x() + x, at.y());
        x += advance;
    }
    return true;
}

QGlyphRun plainTextLine(const QString &text, const QRawFont &font)
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    appendPlainTextLine(text, font, QPointF(0, 0), glyphs, positions);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

} // namespace tavil::platform::report
