#include "pos/payments/pix/ui/qr_printout.h"

#include <QDir>
#include <QPrinter>

#include "fiscal/danfe/codigos_barras.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_objects.h"
#include "platform/report/report_output.h"

namespace tavil::pos::pix {

namespace {
constexpr int kPixelsPorModulo = 3;
}

QImage ImagemQrCodePix(const QString &texto)
{
    const QImage comMargem = fiscal::ImagemQrCode(texto);
    if (comMargem.isNull() || comMargem.width() <= 2)
        return {};
    // the routine leaves a quiet zone of one module: the QR alone, then 3 pixels a module
    const QImage modulos = comMargem.copy(1, 1, comMargem.width() - 2, comMargem.height() - 2);
    return modulos.scaled(modulos.size() * kPixelsPorModulo, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

std::unique_ptr<platform::report::Report>
RelatorioQrCode(const QImage &qr, const std::vector<std::pair<QString, QString>> &pares)
{
    using namespace platform::report;
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("QrCode");
    ReportPage &pagina = r->addPage(QStringLiteral("Page1"));
    Band &banda =
        pagina.addBand(BandKind::MasterData, QStringLiteral("MasterData1"), 56 + 7 * double(pares.size()));
    banda.rowCount = 1;
    PictureObject &figura = banda.addPicture(QStringLiteral("Picture1"), 0, 0, 50, 50);
    figura.image = qr;
    figura.center = false;
    double y = 54;
    int i = 0;
    for (const auto &[rotulo, valor] : pares) {
        ++i;
        banda.addText(QStringLiteral("Rotulo%1").arg(i), 0, y, 20, 6).text = rotulo;
        banda.addText(QStringLiteral("Valor%1").arg(i), 20, y, 150, 6).text = valor;
        y += 7;
    }
    return r;
}

void ExportaEImprimeQr(platform::report::Report &relatorio, const QString &arquivo, const QString &impressora,
                       const ImpressaoQr &imprime, const QString &titulo)
{
    try {
        const QString pasta = QDir(platform::programFolder()).filePath(QStringLiteral("PDF"));
        QDir().mkpath(pasta);
        relatorio.prepare();
        platform::report::exportPdf(relatorio.prepared(), QDir(pasta).filePath(arquivo));
        if (imprime) {
            imprime(relatorio, impressora);
            return;
        }
        QPrinter printer;
        if (!impressora.isEmpty())
            printer.setPrinterName(impressora);
        printer.setDocName(relatorio.name);
        platform::report::printReport(relatorio.prepared(), printer);
    } catch (const platform::report::ReportError &e) {
        platform::messageHook().showMessage(QStringLiteral("Não foi possível imprimir o QR Code: ") +
                                                e.what(),
                                            platform::MessageKind::Information, titulo);
    }
}

} // namespace tavil::pos::pix
