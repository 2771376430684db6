#include "platform/report/report_fonts.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace tavil::platform::report {

QString mappedFontFamily(const QString &windowsName)
{
    const QString n = windowsName.trimmed().toLower();
    if (n.startsWith(u"dejavu"))
        return windowsName.trimmed();
    if (n.contains(u"courier") || n.contains(u"consolas") || n.contains(u"lucida console") ||
        n.contains(u"mono") || n.contains(u"fixedsys") || n.contains(u"terminal"))
        return QStringLiteral("DejaVu Sans Mono");
    if (n.contains(u"times") || n.contains(u"serif") || n.contains(u"georgia") || n.contains(u"garamond") ||
        n.contains(u"book antiqua") || n.contains(u"cambria"))
        return n.contains(u"sans serif") ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

QFont reportFont(const TextStyle &style, double scale)
{
    QFont font(mappedFontFamily(style.fontName));
    font.setPointSizeF(style.fontSize / (scale > 0 ? scale : 1.0));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setKerning(false);
    return font;
}

namespace {

// A device of 96 dots per inch: report units are its pixels.
const QImage &measuringDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(96.0 / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

// The metrics of a style and the widths already measured with them: a report lays out the same texts (the
// same numbers, dates, names) on thousands of lines, and measuring a text shapes it anew each time.
struct StyleKey
{
    QString fontName;
    double size;
    bool bold, italic;
    bool operator<(const StyleKey &o) const
    {
        return std::tie(fontName, size, bold, italic) < std::tie(o.fontName, o.size, o.bold, o.italic);
    }
};

} // namespace

struct StyleMetrics
{
    explicit StyleMetrics(const QFont &font) : fm(font, &measuringDevice()) { characters.fill(-1); }
    QFontMetricsF fm;
    QHash<QString, double> widths;
    // The advance of each character of the first code blocks (Latin and its accents), measured alone.
    std::array<double, 0x250> characters;
};

namespace {

std::mutex &metricsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Called with metricsMutex() held.
StyleMetrics &styleMetrics(const TextStyle &style)
{
    static std::map<StyleKey, std::unique_ptr<StyleMetrics>> cache;
    const StyleKey key{style.fontName, style.fontSize, style.bold, style.italic};
    auto it = cache.find(key);
    if (it == cache.end()) {
        TextStyle plain = style;
        plain.underline = false;
        plain.strikeOut = false;
        it = cache.emplace(key, std::make_unique<StyleMetrics>(reportFont(plain))).first;
    }
    return *it->second;
}

// Called with metricsMutex() held.
double advance(StyleMetrics &m, const QString &text)
{
    auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd())
        return *it;
    if (m.widths.size() >= 20000) // a bound on what a long report keeps
        m.widths.clear();
    const double w = m.fm.horizontalAdvance(text);
    m.widths.insert(text, w);
    return w;
}

// Called with metricsMutex() held. Whether the text surely fits in `width` without shaping it: the sum of
// its characters' advances, each measured alone, with a tenth to spare, is within the width. Shaping a
// text without kerning never makes it wider than its characters side by side (a ligature is narrower, a
// combining accent adds nothing), so a text this says fits is measured as fitting too; any other
// character, or a sum too close to the width, leaves the answer to the shaped measurement.
bool surelyFits(StyleMetrics &m, const QString &text, double width)
{
    const double limit = width * 0.9;
    double sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= m.characters.size())
            return false;
        double &w = m.characters[u];
        if (w < 0)
            w = m.fm.horizontalAdvance(c);
        sum += w;
        if (sum > limit)
            return false;
    }
    return true;
}

const QFontMetricsF &metrics(const TextStyle &style)
{
    std::lock_guard lock(metricsMutex());
    return styleMetrics(style).fm;
}

// Called with metricsMutex() held.
void wrapParagraph(StyleMetrics &fm, const QString &paragraph, double width, QStringList *out)
{
    // a paragraph that fits is one line (a part of it is never wider than the whole)
    if (surelyFits(fm, paragraph, width) || advance(fm, paragraph) <= width) {
        out->append(paragraph);
        return;
    }
    const QStringList words = paragraph.split(u' ');
    QString line;
    for (int i = 0; i < words.size(); ++i) {
        QString word = words.at(i);
        const QString candidate = line.isEmpty() && i == 0 ? word : line + u' ' + word;
        if (advance(fm, candidate) <= width || (line.isEmpty() && i == 0 && word.isEmpty())) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty() || i > 0)
            out->append(line);
        line.clear();
        // A word wider than the line is cut where it no longer fits.
        while (advance(fm, word) > width && word.size() > 1) {
            int n = 1;
            while (n < word.size() && advance(fm, word.left(n + 1)) <= width)
                ++n;
            out->append(word.left(n));
            word = word.mid(n);
        }
        line = word;
    }
    out->append(line);
}

} // namespace

double textWidth(const TextStyle &style, const QString &text)
{
    std::lock_guard lock(metricsMutex());
    return advance(styleMetrics(style), text);
}

double lineHeight(const TextStyle &style)
{
    return metrics(style).lineSpacing();
}

double fontAscent(const TextStyle &style)
{
    return metrics(style).ascent();
}

StyleMeasure::StyleMeasure(const TextStyle &style)
{
    std::lock_guard lock(metricsMutex());
    m_metrics = &styleMetrics(style); // kept for the process, as every style's metrics are
    m_lineHeight = m_metrics->fm.lineSpacing();
    m_ascent = m_metrics->fm.ascent();
}

double StyleMeasure::width(const QString &text) const
{
    std::lock_guard lock(metricsMutex());
    return advance(*m_metrics, text);
}

QStringList wrapText(const TextStyle &style, const QString &text, double width, bool wordWrap)
{
    const bool breaks = text.contains(u'\r') || text.contains(u'\n');
    if (!breaks && (!wordWrap || width <= 0))
        return QStringList(text); // one line, as typed
    QStringList paragraphs;
    if (breaks) {
        QString normal = text;
        normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normal.replace(u'\r', u'\n');
        paragraphs = normal.split(u'\n');
    } else {
        paragraphs.append(text);
    }
    if (!wordWrap || width <= 0)
        return paragraphs;
    QStringList lines;
    std::lock_guard lock(metricsMutex());
    StyleMetrics &fm = styleMetrics(style);
    for (const QString &p : paragraphs)
        wrapParagraph(fm, p, width, &lines);
    return lines;
}

} // namespace tavil::platform::report
