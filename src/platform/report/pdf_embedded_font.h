#pragma once

#include <QByteArray>
#include <QRawFont>

#include <optional>
#include <vector>

namespace tavil::platform::report {

// A TrueType face as a PDF page's text font: the glyphs drawn with it are written by their ids in the face
// (two bytes each, the face's own numbering), and the file gets the face with those glyphs only (the
// others left empty, every id in its place), their widths and what text each one stands for.
class PdfEmbeddedFont
{
public:
    // The face of a raw font, or nothing where it cannot be embedded as it is: not a TrueType outline face,
    // its licence forbids embedding or allows only its bitmaps, or the raw font makes its weight or slant
    // up (a bold or italic drawn from the regular face).
    static std::optional<PdfEmbeddedFont> of(const QRawFont &font);

    // A glyph drawn with the face (kept for the subset, its width and its text), for the character `drawn`
    // where it is known: a glyph stands for the first character it was drawn for, else for the lowest one
    // the face draws with it.
    void use(quint32 glyph, char16_t drawn = 0);
    // The glyph's advance as the file gives it, in thousandths of the em (its width in the font's entry).
    int width(quint32 glyph) const;

    // The face's objects from object number `first` on: the Type0 font (`first`), its CID font, its
    // descriptor, the face's file and the map of its glyphs to their texts; the number of objects written.
    struct Objects
    {
        std::vector<QByteArray> bodies; // each object's body, "<<...>>" or a stream with its dictionary
    };
    Objects objects(int first, int compressionLevel) const;

private:
    explicit PdfEmbeddedFont(const QRawFont &font) : m_font(font) {}
    bool read();
    QByteArray subset() const;
    QByteArray toUnicode() const;

    QRawFont m_font;
    QByteArray m_head, m_hhea, m_hmtx, m_maxp, m_loca, m_glyf, m_post, m_os2;
    int m_unitsPerEm = 2048, m_numGlyphs = 0, m_numMetrics = 0;
    bool m_longLoca = false;
    std::vector<bool> m_used;
    std::vector<char16_t> m_drawn;
    QByteArray m_postscriptName;
};

// The bytes of a PDF stream compressed with zlib at `level`.
QByteArray pdfDeflate(const QByteArray &data, int level);

} // namespace tavil::platform::report
