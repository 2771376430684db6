#include "fiscal/gnre_venda/codigos_guia.h"

#include <memory>

#include <QPainter>

#include <qrencode.h>
#include <zint.h>

namespace tavil::fiscal::gnre {

namespace {

struct LiberaZint
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

struct LiberaQr
{
    void operator()(QRcode *q) const { QRcode_free(q); }
};

bool soDigitos(const QString &texto)
{
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return !texto.isEmpty();
}

// The symbol in the automatic encoding (numeric, alphanumeric or bytes as the text allows).
std::unique_ptr<QRcode, LiberaQr> codificaQr(const QString &texto)
{
    if (texto.isEmpty())
        return nullptr;
    const QByteArray dados = texto.toUtf8();
    return std::unique_ptr<QRcode, LiberaQr>(
        QRcode_encodeString(dados.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
}

constexpr int kZonaQuieta = 1;

} // namespace

void DesenhaCodigoBarrasI25(QPainter &painter, const QRectF &area, const QString &digitos)
{
    if (!soDigitos(digitos))
        return;
    std::unique_ptr<zint_symbol, LiberaZint> simbolo(ZBarcode_Create());
    if (!simbolo)
        return;
    simbolo->symbology = BARCODE_C25INTER;
    simbolo->option_2 = 0; // no check digit: the guide's digits already carry theirs
    const QByteArray dados = digitos.toLatin1();
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
                        int(dados.size())) >= ZINT_ERROR)
        return;
    const int largura = simbolo->width;
    if (largura <= 0)
        return;
    const double modulo = area.width() / largura;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    int inicio = -1;
    for (int x = 0; x <= largura; ++x) {
        const bool escuro = x < largura && ((simbolo->encoded_data[0][x >> 3] >> (x & 7)) & 1) != 0;
        if (escuro && inicio < 0)
            inicio = x;
        if (!escuro && inicio >= 0) {
            painter.drawRect(
                QRectF(area.left() + inicio * modulo, area.top(), (x - inicio) * modulo, area.height()));
            inicio = -1;
        }
    }
    painter.restore();
}

void DesenhaQrCode(QPainter &painter, const QRectF &area, const QString &texto)
{
    const auto qr = codificaQr(texto);
    if (!qr)
        return;
    const int total = qr->width + 2 * kZonaQuieta;
    const double lado = std::min(area.width(), area.height());
    const double modulo = lado / total;
    const QPointF origem(area.left() + (area.width() - lado) / 2, area.top() + (area.height() - lado) / 2);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(origem, QSizeF(lado, lado)));
    painter.setBrush(Qt::black);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                // A hair wider than the module, so that neighbours join without seams.
                painter.drawRect(QRectF(origem.x() + (x + kZonaQuieta) * modulo,
                                        origem.y() + (y + kZonaQuieta) * modulo, modulo * 1.02,
                                        modulo * 1.02));
    painter.restore();
}

QImage ImagemQrCode(const QString &texto, int modulo)
{
    const auto qr = codificaQr(texto);
    if (!qr || modulo <= 0)
        return {};
    const int total = (qr->width + 2 * kZonaQuieta) * modulo;
    QImage imagem(total, total, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    DesenhaQrCode(p, QRectF(0, 0, total, total), texto);
    return imagem;
}

} // namespace tavil::fiscal::gnre
