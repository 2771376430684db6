/*
 * Draws bar codes on a painter, with zint working out the bars. A value is first checked and
 * converted for its symbology, then encoded into rectangles that are scaled to the area asked for.
 * Every refusal comes before the first change to the painter, so a false result leaves it as it
 * was. The same drawing is also offered as a function for custom report objects.
 */
#include "platform/report/report_barcode.h"

#include <memory>

#include <QFontMetricsF>
#include <QPainter>
#include <zint.h>

#include "platform/report/report_fonts.h"

namespace tavil::platform::report {

namespace {

struct Nome
{
    Simbologia simbologia;
    const char *nome;
};
// Both name lookups search this table, so a symbology without a row can neither be found by name
// nor named.
constexpr Nome kNomes[] = {{Simbologia::Code128, "code128"},
                           {Simbologia::Code39, "code39"},
                           {Simbologia::Ean8, "ean8"},
                           {Simbologia::Ean13, "ean13"},
                           {Simbologia::PostNet, "postnet"}};

bool SoDigitos(const QString &valor)
{
    // Compares with ASCII digits, as digits of other scripts would be lost in toLatin1; an empty
    // value does not count as digits.
    for (const QChar c : valor) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !valor.isEmpty();
}

// The value zint is given, or empty when the symbology cannot hold it.
QByteArray DadosDoValor(const QString &valor, Simbologia simbologia)
{
    // Each EAN takes two lengths, without or with its check digit. What is returned here is also
    // the text printed under the bars.
    switch (simbologia) {
    case Simbologia::Ean8:
        return SoDigitos(valor) && (valor.size() == 7 || valor.size() == 8) ? valor.toLatin1() : QByteArray();
    case Simbologia::Ean13:
        return SoDigitos(valor) && (valor.size() == 12 || valor.size() == 13) ? valor.toLatin1()
                                                                              : QByteArray();
    case Simbologia::PostNet:
        return SoDigitos(valor) ? valor.toLatin1() : QByteArray();
    case Simbologia::Code39:
        // Code 39 has capital letters only: "ab1" is encoded and printed as "AB1".
        return valor.toUpper().toLatin1();
    case Simbologia::Code128:
        break;
    }
    return valor.toLatin1();
}

int SimboloZint(Simbologia simbologia)
{
    switch (simbologia) {
    case Simbologia::Code39:
        return BARCODE_CODE39;
    case Simbologia::Ean8:
    case Simbologia::Ean13:
        // One zint symbology serves both EANs; the digit count, already checked in DadosDoValor,
        // tells them apart.
        return BARCODE_EANX;
    case Simbologia::PostNet:
        return BARCODE_POSTNET;
    case Simbologia::Code128:
        break;
    }
    return BARCODE_CODE128;
}

} // namespace

bool SimbologiaDoNome(const QString &nome, Simbologia *simbologia)
{
    // Case does not matter ("EAN13" finds ean13), and an unknown name leaves *simbologia
    // unchanged.
    for (const Nome &n : kNomes) {
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) {
            *simbologia = n.simbologia;
            return true;
        }
    }
    return false;
}

QString NomeSimbologia(Simbologia simbologia)
{
    for (const Nome &n : kNomes) {
        if (n.simbologia == simbologia)
            return QLatin1String(n.nome);
    }
    return {};
}

bool DesenhaCodigoBarras(QPainter &painter, const QRectF &area, const QString &valor, Simbologia simbologia,
                         bool texto)
{
    const QByteArray dados = DadosDoValor(valor, simbologia);
    if (dados.isEmpty())
        return false;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    if (!simbolo)
        return false;
    simbolo->symbology = SimboloZint(simbologia);
    // The painter writes the text further down, so zint's own is off; without margins the scale
    // applies to the bars alone.
    simbolo->show_hrt = 0;
    simbolo->whitespace_width = 0;
    simbolo->border_width = 0;
    // Results below ZINT_ERROR are warnings, and the drawing goes on with them.
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
                        int(dados.size())) >= ZINT_ERROR)
        return false;
    if (ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR || !simbolo->vector)
        return false;
    // The vector belongs to simbolo, which must stay alive until the rectangles are drawn.
    const zint_vector *v = simbolo->vector;
    // Both sizes are divisors for the scales below.
    if (v->width <= 0 || v->height <= 0)
        return false;
    QRectF barras = area;
    QFont fonte;
    if (texto) {
        TextStyle estilo;
        estilo.fontSize = 7;
        fonte = reportFont(estilo);
        const double altura = QFontMetricsF(fonte).height();
        // The text takes its height from the bottom: an area 40 high with text of 10 leaves bars
        // of 30. Where the text is taller than the area, the bars shrink to nothing instead of
        // going negative.
        barras.setHeight(std::max(0.0, area.height() - altura));
    }
    // With a vector 190 wide in an area of 95 the scale is 0.5, so a bar at 20, 4 wide, lands 10
    // from the left, 2 wide.
    const double escalaX = barras.width() / v->width;
    // Only PostNet's bars differ in height (full and half); the others fill the rectangle.
    const bool alturas = simbologia == Simbologia::PostNet;
    const double escalaY = barras.height() / v->height;
    painter.save();
    // An outline would widen the bars and narrow the gaps between them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        if (alturas)
            painter.drawRect(QRectF(barras.left() + r->x * escalaX, barras.top() + r->y * escalaY,
                                    r->width * escalaX, r->height * escalaY));
        else
            painter.drawRect(
                QRectF(barras.left() + r->x * escalaX, barras.top(), r->width * escalaX, barras.height()));
    }
    if (texto) {
        painter.setFont(fonte);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), barras.bottom(), area.width(), area.height() - barras.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(dados));
    }
    painter.restore();
    return true;
}

CustomObject::DrawFunction DesenhoCodigoBarras(Simbologia simbologia, bool texto)
{
    // Captured by value, so the function can outlive this call. The result is dropped: a refused
    // value leaves the object blank.
    return [simbologia, texto](QPainter &painter, const QRectF &rect, const QString &value) {
        DesenhaCodigoBarras(painter, rect, value, simbologia, texto);
    };
}

} // namespace tavil::platform::report
