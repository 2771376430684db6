/*
 * Renders the first page of a prepared report onto a white image sized for the requested dpi and
 * saves it as JPEG.
 */
#include <QImage>
#include <QPainter>

#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "platform/report/report_render.h"

namespace tavil::platform::report {

bool exportJpeg(const PreparedReport &report, const QString &path, double dpi, int quality)
{
    if (report.pages.empty())
        return false;
    const PreparedPage &page = report.pages.front();
    // At 300 dpi a page 96 units wide becomes 300 pixels.
    const double escala = dpi / 96.0;
    QImage imagem(qMax(1, qRound(page.width * escala)), qMax(1, qRound(page.height * escala)),
                  QImage::Format_RGB32);
    imagem.fill(Qt::white);
    imagem.setDotsPerMeterX(qRound(dpi / 0.0254));
    imagem.setDotsPerMeterY(qRound(dpi / 0.0254));
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&imagem);
        renderPage(painter, page, dpi);
    }
    return imagem.save(path, "JPG", quality);
}

} // namespace tavil::platform::report
