/*
 * Shows PDF documents through an installed viewer or, without one, through the desktop's opener,
 * and supplies private folders to write them in. The folder search prefers the session's runtime
 * folder and falls back to one made in the temporary folder. Each document can then get a fresh
 * subfolder, which is left on disk.
 */
#include "shared/routines/desktop/mostra_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

VisualizadorPdf &visualizadorInstalado()
{
    static VisualizadorPdf visualizador;
    return visualizador;
}

// True for a real folder (not a link) of this user that no one else can enter.
bool pastaSoDoUsuario(const QString &pasta)
{
    struct stat info;
    if (::lstat(QFile::encodeName(pasta).constData(), &info) != 0)
        return false;
    // Mode 0700 passes; 0750 fails because the group may read and enter.
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The private folder of this process in the temporary folder, made once for each temporary folder
// (mkdtemp: mode 0700).
QString pastaTemporariaDoProcesso()
{
    static QString pasta;
    const QString temporaria = QDir::cleanPath(QDir::tempPath());
    // The remembered folder is checked again on each call, since it may have been removed or
    // changed, or the temporary folder may now be another. In those cases a new one is made.
    if (!pasta.isEmpty() && QDir::cleanPath(QFileInfo(pasta).absolutePath()) == temporaria &&
        pastaSoDoUsuario(pasta))
        return pasta;
    QTemporaryDir nova(temporaria + QStringLiteral("/tavil-pdf-%1-XXXXXX").arg(::getuid()));
    if (!nova.isValid())
        return QString();
    nova.setAutoRemove(false); // the documents stay readable by the programs that open them
    pasta = nova.path();
    return pasta;
}

} // namespace

QString PastaPrivadaDocumentos()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && pastaSoDoUsuario(runtime)) {
        // The result of creating it is ignored because the folder often exists already; the check
        // that follows decides whether it can be used.
        const QString pasta = QDir(runtime).filePath(QStringLiteral("tavil-pdf"));
        ::mkdir(QFile::encodeName(pasta).constData(), S_IRWXU);
        if (pastaSoDoUsuario(pasta))
            return pasta;
    }
    return pastaTemporariaDoProcesso();
}

QString NovaPastaPrivadaDocumento()
{
    const QString base = PastaPrivadaDocumentos();
    if (base.isEmpty())
        return QString();
    // Each call gets its own random name, so documents with the same file name do not overwrite
    // each other.
    QTemporaryDir pasta(base + QStringLiteral("/XXXXXX"));
    if (!pasta.isValid())
        return QString();
    // Otherwise the folder would be deleted as this function returns.
    pasta.setAutoRemove(false);
    return pasta.path();
}

VisualizadorPdf InstalaVisualizadorPdf(VisualizadorPdf visualizador)
{
    // The old viewer is moved out before the new one takes its place, so the caller can install it
    // again later.
    VisualizadorPdf anterior = std::move(visualizadorInstalado());
    visualizadorInstalado() = std::move(visualizador);
    return anterior;
}

bool EhArquivoPdf(const QString &arquivo)
{
    // Only the last extension counts, in any letter case: "nota.PDF" is accepted and
    // "nota.pdf.txt" is not. The content is not read.
    return QFileInfo(arquivo).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

bool MostraPdf(const QString &arquivo, const QString &titulo)
{
    // An installed viewer has the final word: if it returns false, the desktop's opener is not
    // tried.
    if (const VisualizadorPdf &visualizador = visualizadorInstalado())
        return visualizador(arquivo, titulo.isEmpty() ? QFileInfo(arquivo).fileName() : titulo);
    if (lancadorDesktop().abreComAplicativo(arquivo))
        return true;
    MostraMensagem(QStringLiteral("Nenhum visualizador de PDF pôde ser aberto nesta estação (instale um "
                                  "leitor de PDF e o pacote xdg-utils).\rO documento foi gravado em:\r") +
                       arquivo,
                   platform::MessageKind::Information);
    return false;
}

} // namespace tavil::shared
