#pragma once

#include <QGlyphRun>
#include <QList>
#include <QString>

class QFont;
class QPaintDevice;
class QRawFont;

// The glyphs a line of text is drawn with on a page.
namespace tavil::platform::report {

// One line of text with its baseline at y = 0, laid out as the painter lays out a text it draws.
QList<QGlyphRun> shapedTextLine(const QString &text, const QFont &font, QPaintDevice *device,
                                Qt::LayoutDirection direction);

// Whether a text is made only of characters that a layout without kerning draws one glyph each, side by
// side at their advances: blanks, digits, the letters of Portuguese with their accents but "f" (the first of
// the font's ligatures) and the common punctuation (no ligature and no mark among them).
bool isPlainText(const QString &text);

// A plain text's glyphs in `font` (the raw font a layout of the text uses), placed as shapedTextLine places
// them, without laying the text out.
QGlyphRun plainTextLine(const QString &text, const QRawFont &font);
// The same glyphs added to `glyphs`, and their places moved by `at` to `positions`; false (nothing added)
// where the font has no glyph for a character.
bool appendPlainTextLine(const QString &text, const QRawFont &font, const QPointF &at, QList<quint32> &glyphs,
                         QList<QPointF> &positions);

} // namespace tavil::platform::report
