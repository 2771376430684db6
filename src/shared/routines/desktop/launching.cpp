#include "shared/routines/desktop/launching.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtDebug>

#include "platform/core/program_folder.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

constexpr int kAberturaOk = 33; // above 32: started
constexpr int kArquivoNaoEncontrado = 2;

QString programaEmExecucao()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

} // namespace

QString CopiaAtualizadaPrograma(const QString &programa)
{
    const QFileInfo info(programa);
    const QString suffix = info.suffix();
    const QString nome = suffix.isEmpty() ? info.fileName() + QLatin1Char('1')
                                          : info.completeBaseName() + QStringLiteral("1.") + suffix;
    return info.dir().filePath(nome);
}

bool CopiaAtualizadaConfiavel(const QString &arquivo)
{
    struct stat copia
    {
    };
    struct stat instalacao
    {
    };
    const QByteArray caminho = QFile::encodeName(arquivo);
    const QString pastaInstalacao = QFileInfo(platform::programFolder()).canonicalFilePath();
    if (::lstat(caminho.constData(), &copia) != 0 || !S_ISREG(copia.st_mode))
        return false;
    if (pastaInstalacao.isEmpty() || ::stat(QFile::encodeName(pastaInstalacao).constData(), &instalacao) != 0)
        return false;
    if (QFileInfo(QFileInfo(arquivo).absolutePath()).canonicalFilePath() != pastaInstalacao)
        return false;
    if (copia.st_uid != instalacao.st_uid)
        return false;
    if ((copia.st_mode & S_IXUSR) == 0 || (copia.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    return true;
}

bool ExecutaProgramaExterno(const QString &programa, bool proprioExecutavel)
{
    const QString arquivo = proprioExecutavel ? programaEmExecucao() : programa;
    const QString copia = CopiaAtualizadaPrograma(arquivo);
    if (QFileInfo(copia).exists() || QFileInfo(copia).isSymLink()) {
        if (CopiaAtualizadaConfiavel(copia)) {
            AbreArquivo(copia);
            return true;
        }
        qWarning().noquote() << "Cópia atualizada ignorada (não é um executável da instalação protegido "
                                "contra escrita de outros usuários):"
                             << copia;
    }
    if (!proprioExecutavel) {
        if (QFileInfo::exists(arquivo))
            AbreArquivo(arquivo);
        else
            ExibeMensagem(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(arquivo),
                          MessageKind::Information);
    }
    return false;
}

bool AbreArquivo(const QString &arquivo, const QString &parametros, const QString &pasta)
{
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        ExibeMensagem(QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" não encontrado. "),
                      MessageKind::Information);
        return false;
    }
    Ampulheta ampulheta;
    if (info.isFile() && info.isExecutable())
        lancadorDesktop().iniciaPrograma(info.absoluteFilePath(), QProcess::splitCommand(parametros), pasta);
    else
        lancadorDesktop().abreComAplicativo(info.absoluteFilePath());
    return true;
}

int AbreNavegador(const QString &endereco)
{
    QString url = endereco.isEmpty() ? LeConfiguracaoSistema().siteFabricante : endereco;
    int resultado = kArquivoNaoEncontrado;
    if (!url.isEmpty()) {
        const QString minusculo = url.toLower();
        if (!minusculo.contains(QStringLiteral("http://")) && !minusculo.contains(QStringLiteral("https://")))
            url.prepend(QStringLiteral("http://"));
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
    default:
        return QString();
    }
}

} // namespace tavil::shared
