#pragma once

#include <QFont>
#include <QStringList>

#include "platform/report/report_objects.h"

namespace tavil::platform::report {

// The DejaVu family that stands for a Windows font name: sans for Arial, Tahoma, Verdana, Calibri,
// Segoe UI and the like, serif for Times, mono for Courier, Consolas and Lucida Console; unknown names
// are drawn in DejaVu Sans.
QString mappedFontFamily(const QString &windowsName);

// The font to draw a style with on a painter whose world transform scales report units by `scale`
// device pixels of a device of `deviceDpi` dots per inch (scale = deviceDpi / 96): the point size is
// divided by the scale, so the glyphs end up the size the report's units give them.
QFont reportFont(const TextStyle &style, double scale = 1.0);

// Text measuring in report units with 96-dpi metrics (the same on every device), and word wrap.
double textWidth(const TextStyle &style, const QString &text);
double lineHeight(const TextStyle &style);
double fontAscent(const TextStyle &style);
// The lines a text takes in `width` units: paragraphs split at line breaks; with word wrap, words
// wrap at blanks and a word wider than the width is cut.
QStringList wrapText(const TextStyle &style, const QString &text, double width, bool wordWrap);

struct StyleMetrics;

// The same measurements of one style, its metrics found once: a page draws thousands of texts of a few
// styles, and finding a style's metrics by its name and size costs as much as measuring a known text.
class StyleMeasure
{
public:
    explicit StyleMeasure(const TextStyle &style);
    double lineHeight() const { return m_lineHeight; }
    double ascent() const { return m_ascent; }
    double width(const QString &text) const; // textWidth(style, text)

private:
    StyleMetrics *m_metrics;
    double m_lineHeight, m_ascent;
};

} // namespace tavil::platform::report
