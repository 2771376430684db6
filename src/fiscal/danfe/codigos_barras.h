#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The bar codes of the printouts: the access key as Code 128 (numeric, set C) and the NFC-e QR code.
namespace tavil::fiscal {

// Draws the bars of a Code 128 symbol filling the rectangle (no text under them). Nothing for an empty
// or unencodable value.
void DesenhaCode128(QPainter &painter, const QRectF &area, const QString &valor);
// The QR code of the text (UTF-8, error correction level M): one pixel per module, black on white, a
// quiet zone of `margem` modules (one unless the printout draws none). A null image for an empty or
// unencodable text.
QImage ImagemQrCode(const QString &texto, int margem = 1);
// Draws the QR code of the text as a square centred in the rectangle.
void DesenhaQrCode(QPainter &painter, const QRectF &area, const QString &texto, int margem = 1);

} // namespace tavil::fiscal
