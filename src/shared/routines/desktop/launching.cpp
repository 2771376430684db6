/*
 * Decides how a program, file or web address is opened and passes most of the starting to the
 * installed desktop launcher. ExecutaProgramaExterno looks for an updated copy, has its location,
 * owner and permissions checked, and starts it through AbreArquivo, which chooses between the PDF
 * viewer, direct execution and the desktop's opener. Web addresses take another path:
 * AbreNavegador lets EnderecoNavegavel filter and normalise the text first. ExecutaEAguarda uses
 * QProcess directly because it may need the exit code.
 */
#include "shared/routines/desktop/launching.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QtDebug>

#include "platform/core/program_folder.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/desktop/mostra_pdf.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

// Results follow the Windows ShellExecute convention, in which values up to 32 are errors.
constexpr int kAberturaOk = 33; // above 32: started
constexpr int kArquivoNaoEncontrado = 2;

QString programaEmExecucao()
{
    // Qt can give the path only while an application object exists; before that, the kernel's link
    // to the running executable is read.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

} // namespace

QString CopiaAtualizadaPrograma(const QString &programa)
{
    const QFileInfo info(programa);
    const QString suffix = info.suffix();
    // Only the last extension is split off: "a.b.exe" becomes "a.b1.exe".
    const QString nome = suffix.isEmpty() ? info.fileName() + QLatin1Char('1')
                                          : info.completeBaseName() + QStringLiteral("1.") + suffix;
    return info.dir().filePath(nome);
}

bool CopiaAtualizadaConfiavel(const QString &arquivo)
{
    return ArquivoInstalacaoConfiavel(arquivo, platform::programFolder(), true);
}

bool ArquivoInstalacaoConfiavel(const QString &arquivo, const QString &pasta, bool executavel)
{
    struct stat copia
    {
    };
    struct stat instalacao
    {
    };
    const QByteArray caminho = QFile::encodeName(arquivo);
    const QString pastaInstalacao = QFileInfo(platform::programFolder()).canonicalFilePath();
    const QString pastaEsperada = QFileInfo(pasta).canonicalFilePath();
    // lstat describes the link itself rather than its target, so a symbolic link fails the
    // regular-file test.
    if (::lstat(caminho.constData(), &copia) != 0 || !S_ISREG(copia.st_mode))
        return false;
    // The owner to compare with comes from the program folder, even when pasta is a different
    // folder.
    if (pastaInstalacao.isEmpty() || ::stat(QFile::encodeName(pastaInstalacao).constData(), &instalacao) != 0)
        return false;
    // A folder that does not exist resolves to an empty path, and two empty paths would compare
    // equal, hence the first test. Only the containing folder is resolved, so with pasta
    // "/opt/tavil" the file "/opt/tavil/sub/x" is refused.
    if (pastaEsperada.isEmpty() ||
        QFileInfo(QFileInfo(arquivo).absolutePath()).canonicalFilePath() != pastaEsperada)
        return false;
    if (copia.st_uid != instalacao.st_uid)
        return false;
    if (executavel && (copia.st_mode & S_IXUSR) == 0)
        return false;
    // Mode 0755 passes; 0775 fails because the group may write.
    return (copia.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool ExecutaProgramaExterno(const QString &programa, bool proprioExecutavel)
{
    const QString arquivo = proprioExecutavel ? programaEmExecucao() : programa;
    const QString copia = CopiaAtualizadaPrograma(arquivo);
    // exists() follows links and is false for a broken one, so isSymLink is asked too and such a
    // copy also gets the warning.
    if (QFileInfo(copia).exists() || QFileInfo(copia).isSymLink()) {
        if (CopiaAtualizadaConfiavel(copia)) {
            // The result tells that the copy was chosen; what AbreArquivo returns is not passed
            // on.
            AbreArquivo(copia);
            return true;
        }
        qWarning().noquote() << "Cópia atualizada ignorada (não é um executável da instalação protegido "
                                "contra escrita de outros usuários):"
                             << copia;
    }
    // The running program is not started a second time; false alone tells the caller that no copy
    // was started.
    if (!proprioExecutavel) {
        if (QFileInfo::exists(arquivo))
            AbreArquivo(arquivo);
        else
            ExibeMensagem(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(arquivo),
                          MessageKind::Information);
    }
    return false;
}

int ExecutaEAguarda(const QString &programa, const QStringList &argumentos, const QString &pasta,
                    bool aguarda)
{
    if (!aguarda)
        return QProcess::startDetached(programa, argumentos, pasta) ? 0 : -1;
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    if (!pasta.isEmpty())
        processo.setWorkingDirectory(pasta);
    processo.start();
    if (!processo.waitForStarted())
        return -1;
    while (!processo.waitForFinished(100))
        QCoreApplication::processEvents();
    // After a crash the exit code means nothing, so -1 stands in for it.
    if (processo.exitStatus() != QProcess::NormalExit)
        return -1;
    return processo.exitCode();
}

bool AbreArquivo(const QString &arquivo, const QString &parametros, const QString &pasta)
{
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        ExibeMensagem(QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" não encontrado. "),
                      MessageKind::Information);
        return false;
    }
    // A folder whose name ends in ".pdf" is not a file and goes on to the desktop's opener.
    if (info.isFile() && EhArquivoPdf(arquivo)) {
        MostraPdf(info.absoluteFilePath());
        return true;
    }
    Ampulheta ampulheta;
    // Folders normally carry the execute permission as well, so isFile has to be part of this
    // test. The absolute path keeps the program findable when pasta changes the working folder.
    if (info.isFile() && info.isExecutable())
        lancadorDesktop().iniciaPrograma(info.absoluteFilePath(), QProcess::splitCommand(parametros), pasta);
    else
        lancadorDesktop().abreComAplicativo(info.absoluteFilePath());
    return true;
}

// Settles the scheme first, then parses the whole text strictly, and last applies the rules for
// mail boxes, hosts and bare names. Every refusal is an empty string.
QString EnderecoNavegavel(const QString &endereco)
{
    const QString texto = endereco.trimmed();
    static const QRegularExpression comEsquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = comEsquema.match(texto);
    QString esquema = m.hasMatch() ? m.captured(1).toLower() : QString();
    if (!esquema.isEmpty() && esquema != QLatin1String("http") && esquema != QLatin1String("https") &&
        esquema != QLatin1String("mailto")) {
        // "loja.com.br:8080/x" names a port, not a scheme; "file:", "C:\" and the like are refused.
        const QString depois = texto.mid(m.capturedLength());
        if (depois.isEmpty() || !depois.front().isDigit())
            return {};
        esquema.clear();
    }
    const bool semEsquema = esquema.isEmpty();
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl url(semEsquema ? QStringLiteral("https://") + texto : texto, QUrl::StrictMode);
    if (texto.isEmpty() || !url.isValid())
        return {};
    if (esquema == QLatin1String("mailto")) {
        const QString caixa = url.path();
        const qsizetype arroba = caixa.indexOf(QLatin1Char('@'));
        if (!url.host().isEmpty() || arroba < 1 || caixa.indexOf(QLatin1Char('.'), arroba) < arroba + 2)
            return {};
        return url.toString(QUrl::FullyEncoded);
    }
    const QString host = url.host();
    // An empty part between dots, as in "loja..br", or at either end refuses the host.
    if (host.isEmpty() || host.split(QLatin1Char('.')).contains(QString()))
        return {};
    // A bare text opens only as a host name: a path ("/home/u/a@b.sh#http://x"), a mail box or a single
    // word is not one.
    if (semEsquema && (!url.userInfo().isEmpty() || texto.startsWith(QLatin1Char('/')) ||
                       (!host.contains(QLatin1Char('.')) && host != QLatin1String("localhost") &&
                        !host.contains(QLatin1Char(':')))))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

int AbreNavegador(const QString &endereco)
{
    const QString texto = endereco.isEmpty() ? LeConfiguracaoSistema().siteFabricante : endereco;
    // Starting from "not found" lets a missing address and a failed opener share the message at
    // the end.
    int resultado = kArquivoNaoEncontrado;
    if (!texto.isEmpty()) {
        const QString url = EnderecoNavegavel(texto);
        if (url.isEmpty()) {
            ExibeMensagem(QStringLiteral("Endereço de internet inválido (URL) "), MessageKind::Information);
            // Returns here because its own message was already shown; going on would show a second
            // one.
            return 0;
        }
        Ampulheta ampulheta;
        if (lancadorDesktop().abreComAplicativo(url))
            resultado = kAberturaOk;
    }
    if (resultado > 32)
        return resultado;
    ExibeMensagem(QStringLiteral("Não foi possível abrir navegador de internet ") +
                      TextoResultadoAbertura(resultado),
                  MessageKind::Information);
    return resultado;
}

QString TextoResultadoAbertura(int resultado)
{
    switch (resultado) {
    case 2:
        return QStringLiteral("Arquivo não encontrado.");
    case 3:
        return QStringLiteral("Caminho não encontrado.");
    case 5:
        return QStringLiteral("Acesso negado pelo sistema operacional.");
    case 8:
        return QStringLiteral("Memória insuficiente.");
    case 26:
        return QStringLiteral("Violação de compartilhamento.");
    case 27:
        return QStringLiteral("Associação de arquivo incompleta ou inválida.");
    case 28:
        return QStringLiteral("DDE - Tempo esgotado da solicitação.");
    case 29:
        return QStringLiteral("DDE - Transação falhou.");
    case 30:
        return QStringLiteral("DDE - Ocupado.");
    case 31:
        return QStringLiteral("Nenhum associação encontrada para a extensão de arquivo.");
    case 32:
        return QStringLiteral("DLL não encontrada");
    // An empty text leaves the caller's message with nothing after its prefix.
    default:
        return QString();
    }
}

} // namespace tavil::shared
