#include "platform/report/report_render.h"

#include <QPainter>

#include "platform/report/prepared_report.h"
#include "platform/report/report_fonts.h"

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

// Which wrapped lines of a text end a paragraph (they stay as they are when justified).
QList<bool> paragraphEnds(const PreparedObject &o, double width)
{
    QString normal = o.text;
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
void drawJustified(QPainter &p, const PreparedObject &o, const QString &line, double x, double y,
                   double inner)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2) {
        p.drawText(QPointF(x, y), line);
        return;
    }
    double used = 0;
    for (const QString &w : words)
        used += textWidth(o.style, w);
    const double gap = (inner - used) / double(words.size() - 1);
    for (const QString &w : words) {
        p.drawText(QPointF(x, y), w);
        x += textWidth(o.style, w) + gap;
    }
}

// The lines of a text laid out in `r` (the object's rectangle, or the turned one about the origin).
void drawLines(QPainter &p, const PreparedObject &o, const QRectF &r)
{
    const double lh = lineHeight(o.style);
    const double textHeight = o.lines.size() * lh;
    double y = r.top() + TextGapY;
    if (o.vAlign == VAlign::Center)
        y = r.top() + (r.height() - textHeight) / 2;
    else if (o.vAlign == VAlign::Bottom)
        y = r.bottom() - TextGapY - textHeight;
    const bool clip = textHeight + 2 * TextGapY > r.height() + 0.5;
    if (clip) {
        p.save();
        p.setClipRect(r);
    }
    const double ascent = fontAscent(o.style);
    const double inner = r.width() - 2 * TextGapX;
    const QList<bool> ends = o.hAlign == HAlign::Justify ? paragraphEnds(o, inner) : QList<bool>{};
    for (qsizetype i = 0; i < o.lines.size(); ++i) {
        const QString &line = o.lines.at(i);
        double x = r.left() + TextGapX;
        if (o.hAlign == HAlign::Justify) {
            if (ends.size() == o.lines.size() && !ends.at(i) && textWidth(o.style, line) > inner / 2)
                drawJustified(p, o, line, x, y + ascent, inner);
            else
                p.drawText(QPointF(x, y + ascent), line);
            y += lh;
            continue;
        }
        if (o.hAlign != HAlign::Left) {
            const double w = textWidth(o.style, line);
            x += o.hAlign == HAlign::Right ? inner - w : (inner - w) / 2;
        }
        p.drawText(QPointF(x, y + ascent), line);
        y += lh;
    }
    if (clip)
        p.restore();
}

// The font of the last text drawn on a page, kept while the next texts share its style (most lines of a
// report do): a font built anew for each text costs as much as a tenth of drawing it.
class PageFonts
{
public:
    explicit PageFonts(double scale) : m_scale(scale) {}
    const QFont &of(const TextStyle &style)
    {
        if (!m_valid || style.fontName != m_style.fontName || style.fontSize != m_style.fontSize ||
            style.bold != m_style.bold || style.italic != m_style.italic ||
            style.underline != m_style.underline || style.strikeOut != m_style.strikeOut) {
            m_font = reportFont(style, m_scale);
            m_style = style;
            m_valid = true;
        }
        return m_font;
    }

private:
    double m_scale;
    bool m_valid = false;
    TextStyle m_style;
    QFont m_font;
};

void drawText(QPainter &p, const PreparedObject &o, PageFonts &fonts)
{
    if (o.fill.isValid())
        p.fillRect(o.rect, o.fill);
    if (!o.lines.isEmpty()) {
        p.setFont(fonts.of(o.style));
        p.setPen(o.style.color);
        if (o.rotation == 0) {
            drawLines(p, o, o.rect);
        } else {
            // turned about the centre: counter-clockwise on the page is a negative angle on the painter
            const bool deitado = o.rotation % 180 != 0;
            const QSizeF tamanho = deitado ? o.rect.size().transposed() : o.rect.size();
            p.save();
            p.translate(o.rect.center());
            p.rotate(-o.rotation);
            drawLines(p, o, QRectF(QPointF(-tamanho.width() / 2, -tamanho.height() / 2), tamanho));
            p.restore();
        }
    }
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
    PageFonts fonts(scale);
    for (const PreparedBand &band : page.bands) {
        if (band.fill.isValid())
            painter.fillRect(QRectF(band.left, band.top, band.width, band.height), band.fill);
        for (const PreparedObject &o : band.objects) {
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
    painter.restore();
}

} // namespace tavil::platform::report
