#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace tavil::platform::report {

struct PreparedObject;
class StyleMeasure;

// Where the lines of a laid-out text are drawn in `r` (the object's rectangle, or the turned one about the
// origin): each piece of text with its baseline's start, in order (a justified line gives each word apart).
using DrawTextPiece = std::function<void(const QPointF &at, const QString &text)>;
void placeTextLines(const PreparedObject &o, const StyleMeasure &measure, const QRectF &r,
                    const DrawTextPiece &draw);

// Whether the lines of a text overflow `r` and are clipped to it.
bool textLinesClipped(const PreparedObject &o, const StyleMeasure &measure, const QRectF &r);

// The rectangle a turned text is laid out in, about the origin of a painter moved to the object's centre
// and turned by -rotation degrees (counter-clockwise on the page).
QRectF turnedTextRect(const PreparedObject &o);

} // namespace tavil::platform::report
