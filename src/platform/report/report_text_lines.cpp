/*
 * Places the already wrapped lines of a text in a rectangle and hands each piece to a callback, so
 * nothing is drawn here. The vertical alignment gives the first baseline, and each line then steps
 * down by one line height. Justified text is wrapped a second time to learn which lines close a
 * paragraph, and the rest are spread word by word.
 */
#include "platform/report/report_text_lines.h"

#include <QList>
#include <QStringList>

#include "platform/report/prepared_report.h"
#include "platform/report/report_fonts.h"

namespace tavil::platform::report {

namespace {

// Which wrapped lines of a text end a paragraph (they stay as they are when justified).
QList<bool> paragraphEnds(const PreparedObject &o, double width)
{
    QString normal = o.text;
    // Replaced before the lone "\r": the other way round, one "\r\n" would become two breaks and
    // add an empty paragraph.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QList<bool> ends;
    for (const QString &paragraph : normal.split(u'\n')) {
        const qsizetype n = wrapText(o.style, paragraph, width, true).size();
        for (qsizetype i = 0; i < n; ++i)
            ends.append(i + 1 == n);
    }
    return ends;
}

// One line spread to `inner`: the gap left shared among its blanks.
void placeJustified(const StyleMeasure &measure, const QString &line, double x, double y, double inner,
                    const DrawTextPiece &draw)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    // A single word has no blank to widen, and the division below would be by zero.
    if (words.size() < 2) {
        draw(QPointF(x, y), line);
        return;
    }
    double used = 0;
    for (const QString &w : words)
        used += measure.width(w);
    // With an inner width of 100 and words of 20, 30 and 20, the gap is (100 - 70) / 2 = 15: the
    // words start at 0, 35 and 80, and the last ends at 100.
    const double gap = (inner - used) / double(words.size() - 1);
    for (const QString &w : words) {
        draw(QPointF(x, y), w);
        x += measure.width(w) + gap;
    }
}

} // namespace

bool textLinesClipped(const PreparedObject &o, const StyleMeasure &measure, const QRectF &r)
{
    return o.lines.size() * measure.lineHeight() + 2 * TextGapY > r.height() + 0.5;
}

void placeTextLines(const PreparedObject &o, const StyleMeasure &measure, const QRectF &r,
                    const DrawTextPiece &draw)
{
    const double lh = measure.lineHeight();
    const double textHeight = o.lines.size() * lh;
    double y = r.top() + TextGapY;
    // Centring ignores TextGapY, and a text taller than `r` starts above it: 60 in a height of 40
    // starts 10 above the top.
    if (o.vAlign == VAlign::Center)
        y = r.top() + (r.height() - textHeight) / 2;
    else if (o.vAlign == VAlign::Bottom)
        y = r.bottom() - TextGapY - textHeight;
    const double ascent = measure.ascent();
    const double inner = r.width() - 2 * TextGapX;
    const QList<bool> ends = o.hAlign == HAlign::Justify ? paragraphEnds(o, inner) : QList<bool>{};
    for (qsizetype i = 0; i < o.lines.size(); ++i) {
        const QString &line = o.lines.at(i);
        double x = r.left() + TextGapX;
        if (o.hAlign == HAlign::Justify) {
            // Unless the second wrapping gives as many lines as the first, the flags in `ends`
            // don't match and the line stays at the left; so does a line of at most half the
            // width, whose gaps would become huge.
            if (ends.size() == o.lines.size() && !ends.at(i) && measure.width(line) > inner / 2)
                placeJustified(measure, line, x, y + ascent, inner, draw);
            else
                draw(QPointF(x, y + ascent), line);
            y += lh;
            continue;
        }
        if (o.hAlign != HAlign::Left) {
            const double w = measure.width(line);
            x += o.hAlign == HAlign::Right ? inner - w : (inner - w) / 2;
        }
        draw(QPointF(x, y + ascent), line);
        y += lh;
    }
}

QRectF turnedTextRect(const PreparedObject &o)
{
    // A quarter turn swaps the sides: a 100 by 20 object at 90 degrees is laid out in 20 by 100,
    // from (-10, -50).
    const bool deitado = o.rotation % 180 != 0;
    const QSizeF tamanho = deitado ? o.rect.size().transposed() : o.rect.size();
    return QRectF(QPointF(-tamanho.width() / 2, -tamanho.height() / 2), tamanho);
}

} // namespace tavil::platform::report
