/*
 * Builds the receipt as a report with one page, one band and one memo, and prints it.
 * ImprimeRelatorioVinculado has MontaRelatorioVinculado create the page, which AjustaPaginaRecibo
 * then sizes from the station file; the memo is placed after that because its width comes from the
 * page. Settings go through a helper that answers the default when the file path is empty.
 */
#include "shared/payments/tef/tef_recibo.h"

#include <QPrinter>

#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::shared::tef {

namespace {

QString LeNFCe(const QString &ini, const char *chave, const QString &padrao)
{
    if (ini.isEmpty())
        return padrao;
    return LeParametroIni(ini, QStringLiteral("NFCE"), QLatin1String(chave), platform::ftString, padrao)
        .toString();
}

} // namespace

void AjustaPaginaRecibo(const QString &arquivoIni, platform::report::Report &relatorio)
{
    // A report without a page of this name is left as it was.
    platform::report::ReportPage *pagina = relatorio.findPage(QStringLiteral("Page1"));
    if (!pagina)
        return;
    bool ok = false;
    // Text that is not a whole number, such as "2,5", leaves ok false and gives a margin of 0.
    const int margem = LeNFCe(arquivoIni, "MARGEMESQUERDA", QStringLiteral("0")).toInt(&ok);
    pagina->leftMargin = ok ? margem : 0;
    if (LeNFCe(arquivoIni, "MINIIMPRESSORA", QStringLiteral("S")) != QLatin1String("S")) {
        pagina->paperWidth = 210; // A4
        pagina->paperHeight = 297;
        pagina->endless = false;
        return;
    }
    pagina->endless = true;
    // The margin comes on top of the printable width: margin 3 on the narrow roll gives a page of
    // 3 + 48 = 51, and MontaRelatorioVinculado subtracts the margin again for a memo of 48.
    pagina->paperWidth =
        pagina->leftMargin +
        (LeNFCe(arquivoIni, "MINIIMPRESSORA58MM", QStringLiteral("S")) == QLatin1String("S") ? 48 : 72);
}

std::unique_ptr<platform::report::Report> MontaRelatorioVinculado(const QString &titulo, const QString &texto,
                                                                  bool mini58mm, const QString &arquivoIni)
{
    auto relatorio = std::make_unique<platform::report::Report>();
    relatorio->name = titulo;
    platform::report::ReportPage &pagina = relatorio->addPage(QStringLiteral("Page1"));
    pagina.topMargin = pagina.bottomMargin = pagina.rightMargin = 0;
    // Has to come before addText below, which reads paperWidth and leftMargin.
    AjustaPaginaRecibo(arquivoIni, *relatorio);
    platform::report::Band &banda =
        pagina.addBand(platform::report::BandKind::MasterData, QStringLiteral("MasterData1"), 5);
    banda.rowCount = 1;
    banda.stretch = true;
    // mini58mm picks only the memo's name and font size; the page width follows the station file.
    platform::report::TextObject &memo =
        banda.addText(mini58mm ? QStringLiteral("mmVinculado158mm") : QStringLiteral("mmVinculado1"), 0, 0,
                      pagina.paperWidth - pagina.leftMargin, 5);
    memo.text = QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo.style.fontName = QStringLiteral("DejaVu Sans Mono");
    memo.style.fontSize = mini58mm ? 6.5 : 8;
    memo.stretch = true;
    return relatorio;
}

bool ImprimeRelatorioVinculado(const QString &titulo, const QString &texto, bool mini58mm,
                               const QString &arquivoIni)
{
    try {
        auto relatorio = MontaRelatorioVinculado(titulo, texto, mini58mm, arquivoIni);
        relatorio->prepare();
        QPrinter impressora;
        const QString nome = LeNFCe(arquivoIni, "IMPRESSORA", QString());
        if (!nome.isEmpty())
            impressora.setPrinterName(nome);
        impressora.setDocName(titulo);
        return platform::report::printReport(relatorio->prepared(), impressora);
    } catch (const platform::report::ReportError &) {
        // Only ReportError turns into false; any other exception reaches the caller.
        return false;
    }
}

} // namespace tavil::shared::tef
