#pragma once

#include <QByteArray>
#include <QString>

#include "platform/report/report_output.h"

namespace tavil::platform::report {

class PreparedReport;

// A report's pages written as a PDF file by this program: each text drawn as one text operation (its
// glyphs by their ids in the face, a placement only where a glyph's place differs from the width the file
// gives it), the faces embedded with the glyphs used, lines, rectangles and fills as paths. Texts keep the
// glyphs and places a painter on a PDF page gives them.
class PdfReportWriter
{
public:
    enum class Result { Written, Cancelled, NotWritten };

    // Whether the pages hold only what this writer draws: texts neither underlined nor struck out, lines,
    // rectangles and fills, in opaque colours (pictures and custom-drawn objects are left to the painter).
    static bool writes(const PreparedReport &report);

    // The file's bytes; NotWritten where a text needs what the writer does not draw (a face it cannot
    // embed, a glyph run with decorations or right to left), Cancelled where the progress said so.
    static Result write(const PreparedReport &report, const ProgressCallback &progress, QByteArray &file);
};

} // namespace tavil::platform::report
