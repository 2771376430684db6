#include "platform/report/report_fonts.h"

#include <map>
#include <memory>
#include <mutex>

#include <QFontMetricsF>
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

struct StyleKey
{
    QString family;
    double size;
    bool bold, italic;
    bool operator<(const StyleKey &o) const
    {
        return std::tie(family, size, bold, italic) < std::tie(o.family, o.size, o.bold, o.italic);
    }
};

const QFontMetricsF &metrics(const TextStyle &style)
{
    static std::mutex mutex;
    static std::map<StyleKey, std::unique_ptr<QFontMetricsF>> cache;
    const StyleKey key{mappedFontFamily(style.fontName), style.fontSize, style.bold, style.italic};
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end()) {
        TextStyle plain = style;
        plain.underline = false;
        it = cache.emplace(key, std::make_unique<QFontMetricsF>(reportFont(plain), &measuringDevice())).first;
    }
    return *it->second;
}

void wrapParagraph(const QFontMetricsF &fm, const QString &paragraph, double width, QStringList *out)
{
    const QStringList words = paragraph.split(u' ');
    QString line;
    for (int i = 0; i < words.size(); ++i) {
        QString word = words.at(i);
        const QString candidate = line.isEmpty() && i == 0 ? word : line + u' ' + word;
        if (fm.horizontalAdvance(candidate) <= width || (line.isEmpty() && i == 0 && word.isEmpty())) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty() || i > 0)
            out->append(line);
        line.clear();
        // A word wider than the line is cut where it no longer fits.
        while (fm.horizontalAdvance(word) > width && word.size() > 1) {
            int n = 1;
            while (n < word.size() && fm.horizontalAdvance(word.left(n + 1)) <= width)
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
    return metrics(style).horizontalAdvance(text);
}

double lineHeight(const TextStyle &style)
{
    return metrics(style).lineSpacing();
}

double fontAscent(const TextStyle &style)
{
    return metrics(style).ascent();
}

QStringList wrapText(const TextStyle &style, const QString &text, double width, bool wordWrap)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    const QStringList paragraphs = normal.split(u'\n');
    QStringList lines;
    const QFontMetricsF &fm = metrics(style);
    for (const QString &p : paragraphs) {
        if (!wordWrap || width <= 0)
            lines.append(p);
        else
            wrapParagraph(fm, p, width, &lines);
    }
    return lines;
}

} // namespace tavil::platform::report
