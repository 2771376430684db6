/*
 * Turns text into the bar codes of the printouts. Code 128 is handed to the report library, while
 * a QR code is encoded by libqrencode into a one-bit image. DesenhaQrCode reads that image back
 * and paints a rectangle for each dark module, so the symbol is scaled by geometry, not by
 * resampling pixels.
 */
#include "fiscal/danfe/codigos_barras.h"

#include <algorithm>
#include <memory>

#include <QPainter>
#include <qrencode.h>

#include "platform/report/report_barcode.h"

namespace tavil::fiscal {

void DesenhaCode128(QPainter &painter, const QRectF &area, const QString &valor)
{
    platform::report::DesenhaCodigoBarras(painter, area, valor, platform::report::Simbologia::Code128);
}

QImage ImagemQrCode(const QString &texto, int margem)
{
    if (texto.isEmpty())
        return {};
    const QByteArray dados = texto.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits, and the deleter frees it on
    // each return path.
    std::unique_ptr<QRcode, void (*)(QRcode *)> qr(
        QRcode_encodeString8bit(dados.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!qr)
        return {};
    margem = std::max(0, margem);
    const int lado = qr->width + 2 * margem;
    QImage imagem(lado, lado, QImage::Format_Mono);
    imagem.setColor(0, qRgb(255, 255, 255));
    imagem.setColor(1, qRgb(0, 0, 0));
    imagem.fill(0);
    for (int y = 0; y < qr->width; ++y) {
        for (int x = 0; x < qr->width; ++x) {
            // Only the lowest bit holds the colour; the others carry flags.
            if (qr->data[y * qr->width + x] & 1)
                imagem.setPixel(x + margem, y + margem, 1);
        }
    }
    return imagem;
}

void DesenhaQrCode(QPainter &painter, const QRectF &area, const QString &texto, int margem)
{
    const QImage imagem = ImagemQrCode(texto, margem);
    if (imagem.isNull())
        return;
    const double lado = std::min(area.width(), area.height());
    const QRectF alvo(area.center().x() - lado / 2, area.center().y() - lado / 2, lado, lado);
    // A 21-module symbol with margin 1 is 23 wide, so a 46-unit square gives modules of 2.
    const double modulo = lado / imagem.width();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(alvo);
    painter.setBrush(Qt::black);
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            if (imagem.pixelIndex(x, y) == 1)
                painter.drawRect(QRectF(alvo.left() + x * modulo, alvo.top() + y * modulo, modulo, modulo));
        }
    }
    painter.restore();
}

} // namespace tavil::fiscal
