/*
 * Draws a number as an Interleaved 2 of 5 barcode: zint encodes the digits into a row of modules,
 * and runs of dark modules become filled rectangles stretched over the given area. Input that is
 * not all digits, or that zint refuses, leaves the painter untouched and reports nothing.
 */
#include "fiscal/gnre_venda/codigos_guia.h"

#include <memory>

#include <QPainter>

#include <zint.h>

namespace tavil::fiscal::gnre {

namespace {

// A zint symbol has to be released by the library's own function, not by delete.
struct LiberaZint
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

bool soDigitos(const QString &texto)
{
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return !texto.isEmpty();
}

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
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn for them.
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
                        int(dados.size())) >= ZINT_ERROR)
        return;
    const int largura = simbolo->width;
    if (largura <= 0)
        return;
    const double modulo = area.width() / largura;
    painter.save();
    // A pen would outline the rectangles and thicken the bars.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    int inicio = -1;
    // Runs one step past the last module, where escuro is false, to close a bar that reaches the
    // edge: modules 1101 give bars at 0 (width 2) and 3 (width 1).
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

} // namespace tavil::fiscal::gnre
