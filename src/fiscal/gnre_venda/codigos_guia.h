#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The two symbols of a printed GNRE guide: the bar code of the collection (Interleaved 2 of 5, drawn
// with zint) and the QR code of the PIX payment (ISO/IEC 18004 with a quiet zone of one module,
// drawn with libqrencode).
namespace tavil::fiscal::gnre {

// Draws the bars of the digits over the whole rectangle (nothing when the text is empty or is not
// made of digits).
void DesenhaCodigoBarrasI25(QPainter &painter, const QRectF &area, const QString &digitos);

// Draws the QR code of the text as the largest square centred in the rectangle (nothing when the text
// is empty or cannot be encoded).
void DesenhaQrCode(QPainter &painter, const QRectF &area, const QString &texto);

// The QR code as an image of `modulo` pixels per module, quiet zone included; null when it cannot be
// made.
QImage ImagemQrCode(const QString &texto, int modulo = 4);

} // namespace tavil::fiscal::gnre
