/*
 * Runs command-line tools as child processes and turns what they print into values the tests can
 * compare. The text, page-count, picture and barcode helpers go through executa, which gives an
 * empty string when a tool can't be run. Callers therefore see a missing tool as no text, zero
 * pages or no codes, not as an exception.
 */
#include "pdf_ferramentas.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

namespace tavil::testes::danfe {

namespace {
// Gives the tool's standard output as UTF-8. The result is empty if the program does not start or
// runs longer than 120 seconds; the exit code and the error output are not looked at.
QString executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

void GaranteAplicacao()
{
    // A QApplication is also a QGuiApplication, so one created earlier by a widget test is reused.
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char nome[] = "test_fiscal_danfe";
    static char *argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

QString TextoPdf(const QString &pdf, int pagina)
{
    QStringList args{QStringLiteral("-layout")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
             << QString::number(pagina);
    // The final "-" sends the text to standard output instead of a file beside the PDF.
    args << pdf << QStringLiteral("-");
    return executa(QStringLiteral("pdftotext"), args);
}

int PaginasPdf(const QString &pdf)
{
    const QString info = executa(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Without a "Pages:" line, as for an unreadable file, the count is 0.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool PaginaPng(const QString &pdf, int pagina, const QString &png, int dpi)
{
    // pdftoppm adds ".png" to the name it is given, so the extension is cut first; -singlefile
    // keeps it from adding a page number too.
    QString base = png;
    if (base.endsWith(QLatin1String(".png")))
        base.chop(4);
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                         QString::number(pagina), QStringLiteral("-singlefile"), pdf, base});
    return QFileInfo::exists(base + QStringLiteral(".png"));
}

QStringList CodigosLidos(const QString &png)
{
    const QString saida = executa(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
    return saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::vector<PalavraPdf> PalavrasPdf(const QString &pdf, int pagina)
{
    const QString html = executa(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                                  QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    // The tool escapes "<" inside words, so [^<]* runs exactly to the closing tag.
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PalavraPdf> r;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString texto = m.captured(5);
        // "&amp;" is decoded last: done first, a printed "&lt;" that arrives as "&amp;lt;" would
        // end up as "<".
        texto.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        r.push_back({texto, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return r;
}

QString PastaImagens()
{
    // Relative to the working directory, so the place depends on where the tests are started.
    const QString pasta = QDir::current().filePath(QStringLiteral("screenshots/danfe"));
    QDir().mkpath(pasta);
    return pasta;
}

QString Compacta(const QString &texto)
{
    QString r = texto;
    r.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return r.trimmed();
}

} // namespace tavil::testes::danfe
