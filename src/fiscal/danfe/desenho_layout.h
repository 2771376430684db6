/*
 * Turns placements given in millimetres into objects on a report band. Boxed fields and headings
 * both go through the one text method, which sets font and alignment; bar code, QR code and logo
 * are added straight to the band. Each drawing method hands back a reference to an object on the
 * band, so a caller can still adjust it after the call. Texts without a name take one from a
 * running counter, so the order of calls decides those names.
 */
#pragma once

#include <QString>

#include "fiscal/danfe/codigos_barras.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"

// The drawing helper of the built-in printouts: objects placed on a band in millimetres.
namespace tavil::fiscal {

// "[dataset.FIELD]": a field as a layout's text template names it.
inline QString d(const char *campo)
{
    // The name is read as Latin-1, and d("Parametros.LogoCarregado") gives
    // "[Parametros.LogoCarregado]".
    return QStringLiteral("[") + QString::fromLatin1(campo) + QStringLiteral("]");
}

// Draws on one band in millimetres, every x and width multiplied by `kx` (the landscape page stretches
// the portrait drawing across its width).
class Desenho
{
public:
    // The band is held by reference and must outlive this helper. With kx 1.5 a box at x 10 and 40
    // wide lands at 15 and is 60 wide; y, heights and font sizes stay as given.
    Desenho(platform::report::Band &band, double kx = 1.0) : m_band(band), m_kx(kx) {}

    platform::report::TextObject &texto(const QString &nome, double x, double y, double w, double h,
                                        const QString &t, double tamanho = 7, bool negrito = false,
                                        platform::report::HAlign alinhamento = platform::report::HAlign::Left)
    {
        platform::report::TextObject &o =
            m_band.addText(nome.isEmpty() ? proximoNome() : nome, platform::report::mmToUnits(x * m_kx),
                           platform::report::mmToUnits(y), platform::report::mmToUnits(w * m_kx),
                           platform::report::mmToUnits(h), t);
        o.style.fontName = QStringLiteral("Arial");
        o.style.fontSize = tamanho;
        o.style.bold = negrito;
        o.hAlign = alinhamento;
        return o;
    }

    // A framed box with a small title at the top and its value below.
    platform::report::TextObject &campo(const QString &rotulo, double x, double y, double w, double h,
                                        const QString &valor,
                                        platform::report::HAlign alinhamento = platform::report::HAlign::Left,
                                        double tamanho = 7, bool negrito = false)
    {
        // The border is an empty text of its own, so restyling the returned value leaves it alone.
        platform::report::TextObject &moldura = texto(QString(), x, y, w, h, QString());
        moldura.frame = platform::report::FrameAll;
        moldura.frameWidth = 0.5;
        texto(QString(), x, y, w, 2.6, rotulo, 4.5);
        // With h 8 the value starts 2.3 mm down and is 5.6 mm high, ending 0.1 mm above the bottom
        // edge; h must exceed 2.4 to leave it any height.
        return texto(QString(), x, y + 2.3, w, h - 2.4, valor, tamanho, negrito, alinhamento);
    }

    platform::report::TextObject &titulo(double y, const QString &t)
    {
        return texto(QString(), 0, y, 120, 3.2, t, 6, true);
    }

    platform::report::CustomObject &codigoBarras(const QString &nome, double x, double y, double w, double h,
                                                 const QString &valor)
    {
        platform::report::CustomObject &o =
            m_band.addCustom(nome, platform::report::mmToUnits(x * m_kx), platform::report::mmToUnits(y),
                             platform::report::mmToUnits(w * m_kx), platform::report::mmToUnits(h));
        o.value = valor;
        // Rectangle and text arrive as arguments and nothing is captured, so the function does not
        // depend on this helper still existing.
        o.draw = [](QPainter &p, const QRectF &r, const QString &v) { DesenhaCode128(p, r, v); };
        return o;
    }

    platform::report::CustomObject &qrCode(const QString &nome, double x, double y, double w, double h,
                                           const QString &valor, int margem = 1)
    {
        platform::report::CustomObject &o =
            m_band.addCustom(nome, platform::report::mmToUnits(x * m_kx), platform::report::mmToUnits(y),
                             platform::report::mmToUnits(w * m_kx), platform::report::mmToUnits(h));
        o.value = valor;
        // The margin is copied into the function, which can run after this call has returned.
        o.draw = [margem](QPainter &p, const QRectF &r, const QString &v) { DesenhaQrCode(p, r, v, margem); };
        return o;
    }

    platform::report::PictureObject &logo(double x, double y, double w, double h)
    {
        platform::report::PictureObject &o = m_band.addPicture(
            QStringLiteral("ImgLogo"), platform::report::mmToUnits(x * m_kx), platform::report::mmToUnits(y),
            platform::report::mmToUnits(w * m_kx), platform::report::mmToUnits(h));
        // A bare field name, without the brackets that d() puts around a field inside a text
        // template.
        o.dataField = QStringLiteral("Parametros.LogoCarregado");
        return o;
    }

private:
    // The first unnamed text on a band "X" becomes "X_1". The counter belongs to this helper, so a
    // second one on the same band starts again at 1.
    QString proximoNome() { return m_band.name + QStringLiteral("_") + QString::number(++m_contador); }

    platform::report::Band &m_band;
    double m_kx;
    int m_contador = 0;
};

} // namespace tavil::fiscal
