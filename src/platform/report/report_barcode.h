#pragma once

#include <QRectF>
#include <QString>

#include "platform/report/report_objects.h"

class QPainter;

// The linear bar codes of the printouts, drawn with zint: the DANFE's access key, the label models' and
// the sheet labels' codes, the mailing labels' PostNet.
namespace tavil::platform::report {

enum class Simbologia { Code128, Code39, Ean8, Ean13, PostNet };

// The symbology of a definition's "barcode" name ("code128", "code39", "ean8", "ean13", "postnet", any case);
// false for another name.
bool SimbologiaDoNome(const QString &nome, Simbologia *simbologia);
QString NomeSimbologia(Simbologia simbologia);

// Draws the bars of the value filling the rectangle; with `texto` the human-readable text is drawn below
// the bars (the bars then leave it room). Nothing for an
// empty or unencodable value (e.g. letters in an EAN-13). Returns whether bars were drawn.
bool DesenhaCodigoBarras(QPainter &painter, const QRectF &area, const QString &valor, Simbologia simbologia,
                         bool texto = false);

// The draw callback of a custom object showing its value in the symbology.
CustomObject::DrawFunction DesenhoCodigoBarras(Simbologia simbologia, bool texto);

} // namespace tavil::platform::report
