#include "platform/report/report_text_glyphs.h"

#include <QFont>
#include <QRawFont>
#include <QTextLayout>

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
                           u == u'_' || (u >= 0xC0 && u <= 0xDD && u != 0xD7);
        if (!plain)
            return false;
    }
    return !text.isEmpty();
}

QGlyphRun plainTextLine(const QString &text, const QRawFont &font)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF &advance : advances) {
        positions.append(QPointF(x, 0));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

} // namespace tavil::platform::report
