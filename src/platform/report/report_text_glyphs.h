#pragma once

#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

#include <array>

class QFont;
class QPaintDevice;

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

// The glyph and the advance of each plain character in a raw font, asked of the font once per character:
// a report draws the same few characters in thousands of texts.
class PlainGlyphs
{
public:
    explicit PlainGlyphs(const QRawFont &font);
    const QRawFont &font() const { return m_font; }
    // A plain text's glyphs (those of plainTextLine) added to `glyphs`, and their places moved by `at` to
    // `positions`; false (nothing added) where the font has no glyph for a character.
    bool append(const QString &text, const QPointF &at, QList<quint32> &glyphs, QList<QPointF> &positions);

private:
    bool lookUp(char16_t c);

    QRawFont m_font;
    std::array<bool, 0x100> m_known;
    std::array<quint32, 0x100> m_glyphs{};
    std::array<double, 0x100> m_advances{};
};

// The plain glyphs of a font on a device: those of the raw font a layout draws the glyph of "0" with (an
// invalid raw font where the layout takes more than one run), found once per font and resolution on this
// thread: a page changes fonts a few times, and laying the sample out each time costs as much as drawing a
// line.
PlainGlyphs *plainGlyphsOf(const QFont &font, QPaintDevice *device);

} // namespace tavil::platform::report
