#pragma once

#include <vector>

#include <QRectF>
#include <QString>
#include <QStringList>

// Reading back what the printouts wrote: texts of a PDF (pdftotext), a page as a picture (pdftoppm)
// and the bar and QR codes on a picture (zbarimg). The engine measures texts, so the tests need a
// QGuiApplication (offscreen).
namespace tavil::testes::danfe {

void GaranteAplicacao();
QString TextoPdf(const QString &pdf, int pagina = 0); // 0: every page
int PaginasPdf(const QString &pdf);
// The page as a PNG at `dpi`, written to `png`.
bool PaginaPng(const QString &pdf, int pagina, const QString &png, int dpi = 300);
// The codes zbarimg reads on the picture, as "TYPE:value".
QStringList CodigosLidos(const QString &png);
// The words of a page as pdftotext places them (-bbox), their boxes in points from the top left.
struct PalavraPdf
{
    QString texto;
    QRectF caixa;
};
std::vector<PalavraPdf> PalavrasPdf(const QString &pdf, int pagina);
// Where the test run leaves the pictures of the pages it checked: <build>/screenshots/danfe.
QString PastaImagens();
// The texts without line breaks and with runs of blanks as one blank (pdftotext breaks lines freely).
QString Compacta(const QString &texto);

} // namespace tavil::testes::danfe
