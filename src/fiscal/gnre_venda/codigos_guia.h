#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The bar code of a printed GNRE guide's collection: Interleaved 2 of 5, drawn with zint. (The PIX QR
// code is the printouts' own, fiscal/danfe/codigos_barras.h.)
namespace tavil::fiscal::gnre {

// Draws the bars of the digits over the whole rectangle (nothing when the text is empty or is not
// made of digits).
void DesenhaCodigoBarrasI25(QPainter &painter, const QRectF &area, const QString &digitos);

} // namespace tavil::fiscal::gnre
