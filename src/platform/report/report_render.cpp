#include "platform/report/report_render.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/report/prepared_report.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_text_glyphs.h"
#include "platform/report/report_text_lines.h"

namespace tavil::platform::report {

namespace {

void drawFrame(QPainter &p, const PreparedObject &o)
{
    if (o.frame == FrameNone)
        return;
    p.setPen(QPen(o.frameColor.isValid() ? o.frameColor : QColor(Qt::black), o.frameWidth));
    const QRectF r = o.rect;
    if (o.frame & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (o.frame & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

// The glyphs each text takes in a font on a PDF page, shaped the second time the text is drawn: a report
// draws the same numbers, dates and names on thousands of lines, and the writer shapes a text anew at each
// draw.
using TextGlyphs = QHash<QString, QList<QGlyphRun>>;

TextGlyphs &glyphsOf(const QString &fontKey)
{
    thread_local QHash<QString, TextGlyphs> cache;
    return cache[fontKey];
}

// The font of the last text drawn on a page, kept while the next texts share its style (most lines of a
// report do): a font built anew for each text costs as much as a tenth of drawing it.
//
// On a PDF page the glyphs of the texts drawn one after the other in one font and colour are gathered and
// drawn together, each at its own place, when anything else is to be drawn (or the font or the colour
// changes, or the page ends): the page shows the same glyphs at the same places in the same order against
// everything else, and the writer pays once what it pays for each text drawn.
class PageFonts
{
public:
    PageFonts(double scale, QPainter &painter)
        : m_scale(scale), m_pdf(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
    {
    }
    const QFont &of(const TextStyle &style)
    {
        if (!m_valid || style.fontName != m_style.fontName || style.fontSize != m_style.fontSize ||
            style.bold != m_style.bold || style.italic != m_style.italic ||
            style.underline != m_style.underline || style.strikeOut != m_style.strikeOut) {
            m_font = reportFont(style, m_scale);
            m_style = style;
            m_valid = true;
            m_glyphs = nullptr;
            m_set = false;
            m_measure.reset();
            m_plain = nullptr;
        }
        return m_font;
    }
    // The measurements of the style last given to of() or use().
    const StyleMeasure &measure()
    {
        if (!m_measure)
            m_measure.emplace(m_style);
        return *m_measure;
    }
    // The painter draws texts in `color` from here on: one pen kept per colour (a pen made for each text
    // costs an allocation; the painter compares it with its own as it would a new one).
    void usePen(QPainter &p, const QColor &color)
    {
        const QColor c = color.isValid() ? color : QColor(Qt::black);
        if (!m_penValid || m_pen.color() != c) {
            flush(p);
            m_pen = QPen(c);
            m_penValid = true;
        }
        p.setPen(m_pen);
    }
    // The painter draws the style's font from here on (set only when it changed: setting a font resolves it
    // anew against the device).
    void use(QPainter &p, const TextStyle &style)
    {
        of(style);
        if (!m_set)
            p.setFont(m_font);
        m_set = true;
    }

    // A line of the current font with its baseline at `at`. On a PDF page a text without decoration or
    // trailing blanks is drawn from its glyphs: those of a plain text taken from the font, those of another
    // text met again as it was shaped once (the same glyphs at the same places).
    void draw(QPainter &p, const QPointF &at, const QString &text)
    {
        if (!m_pdf || text.isEmpty() || text.back().isSpace() || m_font.underline() || m_font.strikeOut() ||
            m_font.overline()) {
            drawLaidOut(p, at, text);
            return;
        }
        // (a painter's automatic direction lays a plain text out from left to right)
        if (p.layoutDirection() != Qt::RightToLeft && isPlainText(text)) {
            if (!m_plain)
                m_plain = plainGlyphsOf(m_font, p.device());
            if (m_plain->font().isValid()) {
                if (!m_pending.isEmpty() && !(m_pendingFont == m_plain->font()))
                    flush(p);
                if (m_pending.isEmpty())
                    m_pendingFont = m_plain->font();
                if (m_plain->append(text, at, m_pending, m_pendingAt))
                    return;
            }
        }
        if (!m_glyphs)
            m_glyphs = &glyphsOf(m_font.key() + u'/' + QString::number(p.device()->logicalDpiY()));
        // a text met for the first time is only noted: most texts met once (a name, a code) are never met
        // again
        auto it = m_glyphs->find(text);
        if (it == m_glyphs->end()) {
            if (m_glyphs->size() >= 20000) // a bound on what a long report keeps
                m_glyphs->clear();
            m_glyphs->insert(text, {});
            drawLaidOut(p, at, text);
            return;
        }
        if (it->isEmpty())
            *it = shapedTextLine(text, m_font, p.device(), p.layoutDirection());
        if (it->isEmpty()) {
            drawLaidOut(p, at, text);
            return;
        }
        for (const QGlyphRun &run : *it)
            gather(p, at, run);
    }

    // The glyphs gathered so far drawn, before the painter draws anything else.
    void flush(QPainter &p)
    {
        if (m_pending.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_pendingFont);
        run.setGlyphIndexes(m_pending);
        run.setPositions(m_pendingAt);
        p.setPen(m_pen);
        p.drawGlyphRun(QPointF(0, 0), run);
        m_pending.clear();
        m_pendingAt.clear();
    }

private:
    void drawLaidOut(QPainter &p, const QPointF &at, const QString &text)
    {
        flush(p);
        p.drawText(at, text);
    }
    void gather(QPainter &p, const QPointF &at, const QGlyphRun &run)
    {
        if (run.flags() != QGlyphRun::GlyphRunFlags()) {
            flush(p);
            p.drawGlyphRun(at, run);
            return;
        }
        if (!m_pending.isEmpty() && !(run.rawFont() == m_pendingFont))
            flush(p);
        if (m_pending.isEmpty())
            m_pendingFont = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype n = std::min(glyphs.size(), positions.size());
        for (qsizetype i = 0; i < n; ++i) {
            m_pending.append(glyphs.at(i));
            m_pendingAt.append(at + positions.at(i));
        }
    }

    double m_scale;
    bool m_pdf;
    bool m_valid = false;
    bool m_set = false;
    TextStyle m_style;
    QFont m_font;
    TextGlyphs *m_glyphs = nullptr;
    std::optional<StyleMeasure> m_measure;
    PlainGlyphs *m_plain = nullptr; // those of the current font
    QPen m_pen;
    bool m_penValid = false;
    QRawFont m_pendingFont;
    QList<quint32> m_pending;
    QList<QPointF> m_pendingAt;
};

// The lines of a text laid out in `r` (the object's rectangle, or the turned one about the origin).
void drawLines(QPainter &p, PageFonts &fonts, const PreparedObject &o, const QRectF &r)
{
    const StyleMeasure &measure = fonts.measure();
    const bool clip = textLinesClipped(o, measure, r);
    if (clip) {
        fonts.flush(p);
        p.save();
        p.setClipRect(r);
    }
    placeTextLines(o, measure, r, [&](const QPointF &at, const QString &text) { fonts.draw(p, at, text); });
    if (clip) {
        fonts.flush(p);
        p.restore();
    }
}

void drawText(QPainter &p, const PreparedObject &o, PageFonts &fonts)
{
    if (o.fill.isValid()) {
        fonts.flush(p);
        p.fillRect(o.rect, o.fill);
    }
    if (!o.lines.isEmpty()) {
        fonts.use(p, o.style);
        fonts.usePen(p, o.style.color);
        if (o.rotation == 0) {
            drawLines(p, fonts, o, o.rect);
        } else {
            // turned about the centre: counter-clockwise on the page is a negative angle on the painter
            fonts.flush(p);
            p.save();
            p.translate(o.rect.center());
            p.rotate(-o.rotation);
            drawLines(p, fonts, o, turnedTextRect(o));
            fonts.flush(p);
            p.restore();
        }
    }
    if (o.frame != FrameNone)
        fonts.flush(p);
    drawFrame(p, o);
}

void drawPicture(QPainter &p, const PreparedObject &o)
{
    if (o.image.isNull())
        return;
    QRectF target = o.rect;
    if (o.keepAspect) {
        QSizeF size = o.image.size();
        size.scale(o.rect.size(), Qt::KeepAspectRatio);
        target.setSize(size);
        if (o.center)
            target.moveCenter(o.rect.center());
    }
    p.drawImage(target, o.image);
}

} // namespace

void renderPage(QPainter &painter, const PreparedPage &page, double deviceDpi)
{
    const double scale = deviceDpi / 96.0;
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    PageFonts fonts(scale, painter);
    for (const PreparedBand &band : page.bands) {
        if (band.fill.isValid()) {
            fonts.flush(painter);
            painter.fillRect(QRectF(band.left, band.top, band.width, band.height), band.fill);
        }
        for (const PreparedObject &o : band.objects) {
            if (o.kind != ObjectKind::Text)
                fonts.flush(painter);
            switch (o.kind) {
            case ObjectKind::Text:
                drawText(painter, o, fonts);
                break;
            case ObjectKind::Picture:
                drawPicture(painter, o);
                break;
            case ObjectKind::Custom:
                if (o.draw && *o.draw) {
                    painter.save();
                    (*o.draw)(painter, o.rect, o.text);
                    painter.restore();
                }
                break;
            case ObjectKind::Line:
                painter.setPen(QPen(o.color, o.penWidth));
                painter.drawLine(o.rect.topLeft(), o.rect.bottomRight());
                break;
            case ObjectKind::Shape:
                painter.setPen(QPen(o.color, o.penWidth));
                painter.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(o.rect);
                painter.setBrush(Qt::NoBrush);
                break;
            }
        }
    }
    fonts.flush(painter);
    painter.restore();
}

} // namespace tavil::platform::report
