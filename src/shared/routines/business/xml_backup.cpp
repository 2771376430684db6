/*
 * Finds, backs up and restores fiscal XML files by matching relative patterns against folders on
 * disk. A backup reads the configured folder, expands each pattern into existing files, drops
 * repeats and hands the list to the zip routine. The restore does not consult that setting or the
 * patterns: it looks for an archive directly in the program's folder and unpacks it there. The
 * state shared between calls is the CAMINHO_XML parameter, which is cleared once its folder is
 * found missing, so later calls see it as empty.
 */
#include "shared/routines/business/xml_backup.h"

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_reader.h"
#include "platform/archive/zip_writer.h"
#include "platform/core/program_folder.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/file_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace tavil::shared {

namespace {

const QString kCaminhoXML = QStringLiteral("CAMINHO_XML");

// Used only when "dia.cop" cannot be opened. The last part of an entry is a file pattern and each
// part before it names one folder level, so a deeper folder needs its own entry. Each entry holds
// ".xml" in lower case, which CopiaSegurancaXML requires before it uses a pattern.
const char *const kPadroesXML[] = {
    "Log/*-nfe.xml",
    "Log/*-proceventonfe.xml",
    "Log/*-inu.xml",
    "Log/*-procinutnfe.xml",
    "Log/Can/*.xml",
    "Log/Evento/Cancelamento/*-proceventonfe.xml",
    "Log/Evento/CCe/*.xml",
    "Log/inu/*-inu.xml",
    "Log/inu/*-procinutnfe.xml",
    "Log/nfe/*.xml",
    "LOGNFCe/*-proceventonfe.xml",
    "LOGNFCe/*-nfe.xml",
    "LOGNFCe/*-inu.xml",
    "LOGNFCe/*-procinutnfe.xml",
    "LOGNFCe/can/*.xml",
    "LOGNFCe/evento/cancelamento/*-proceventonfe.xml",
    "LOGNFCe/inu/*-inu.xml",
    "LOGNFCe/inu/*-procinutnfe.xml",
    "LOGNFCe/nfce/*-nfe.xml",
    "SAT/log/cancelados/*.xml",
    "SAT/log/emitidos/*.xml",
    "logNFSe/NFSe/Notas/*.xml",
    "MDFe/*-mdfe.xml",
    "MDFe/*-procEventoMDFe.xml",
    "logCTe/*.xml",
    "logCTe/CTe/*.xml",
    "logCTe/Inu/*.xml",
    "logCTe/Evento/Cancelamento/*.xml",
    "logCTe/Evento/CCe/*.xml",
};

QString pastaPrograma()
{
    return platform::programFolder() + QLatin1Char('/');
}

// The entries of `pasta` of the kind asked whose names match `nome` ignoring letter case.
QStringList entradasIgnorandoCaixa(const QString &pasta, const QString &nome, QDir::Filters tipo)
{
    // The wildcard is converted without anchors and anchored as a whole on the next statement, so
    // "*-inu.xml" takes "12-INU.XML" but not "12-inu.xml.bak".
    const QRegularExpression padrao(QRegularExpression::wildcardToRegularExpression(
                                        nome, QRegularExpression::UnanchoredWildcardConversion),
                                    QRegularExpression::CaseInsensitiveOption);
    // Only the pattern text is carried over from the first expression, so the case option has to
    // be given again here.
    const QRegularExpression inteiro(QRegularExpression::anchoredPattern(padrao.pattern()),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList encontrados;
    // Listing the folder and comparing names gives the same result on file systems that
    // distinguish letter case: "Log" and "LOG" side by side are both returned. Sorting by name
    // keeps the result order stable.
    const QStringList nomes = QDir(pasta).entryList(tipo | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entrada : nomes) {
        if (inteiro.match(entrada).hasMatch())
            encontrados << QDir(pasta).filePath(entrada);
    }
    return encontrados;
}

} // namespace

void AvisaPastaXMLInvalida(platform::db::Connection *conexaoDada)
{
    platform::db::Connection &conexao = ConexaoOuPrincipal(conexaoDada);
    // Read before the parameter is cleared below, because the message shows the path that is being
    // dropped.
    const QString caminho = LeParametro(conexao, kCaminhoXML);
    ExibeMensagem(
        QStringLiteral("O diretório configurado para salvar os arquivos XMLs não existe ou não está "
                       "acessível.\r\nCaminho atual: \"") +
            caminho +
            QStringLiteral("\"\r\r\nAs configurações padrões serão restauradas e os XMLs serão salvos "
                           "na pasta onde o sistema se encontra instalado!"),
        MessageKind::Warning);
    GravaParametro(conexao, kCaminhoXML, QString(), QString());
}

QString PastaXML()
{
    const QString caminho = LeParametro(ConexaoOuPrincipal(nullptr), kCaminhoXML);
    if (caminho.isEmpty())
        return pastaPrograma();
    const QString pasta = caminho.endsWith(QLatin1Char('/')) ? caminho : caminho + QLatin1Char('/');
    // After the warning the setting is empty, so the next call leaves at the isEmpty test above
    // and the user is not warned again.
    if (!QFileInfo(pasta).isDir()) {
        AvisaPastaXMLInvalida();
        return pastaPrograma();
    }
    return pasta;
}

QStringList PadroesCopiaXML()
{
    QStringList padroes;
    QFile lista(pastaPrograma() + QStringLiteral("dia.cop"));
    // A file that opens replaces the built-in list entirely, even when it has no usable lines; the
    // result is then an empty list.
    if (lista.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList linhas = QString::fromUtf8(lista.readAll()).split(QLatin1Char('\n'));
        for (QString linha : linhas) {
            linha.remove(QLatin1Char('\r'));
            if (!linha.isEmpty())
                padroes << linha.replace(QLatin1Char('\\'), QLatin1Char('/'));
        }
        return padroes;
    }
    for (const char *padrao : kPadroesXML)
        padroes << QString::fromLatin1(padrao);
    return padroes;
}

QStringList ArquivosDoPadrao(const QString &pasta, const QString &padrao)
{
    QStringList partes = padrao.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.isEmpty() || partes.contains(QStringLiteral("..")))
        return {};
    const QString arquivo = partes.takeLast();
    QStringList pastas{pasta};
    for (const QString &parte : partes) {
        QStringList proximas;
        for (const QString &atual : pastas)
            proximas << entradasIgnorandoCaixa(atual, parte, QDir::Dirs);
        pastas = proximas;
    }
    QStringList arquivos;
    for (const QString &atual : pastas)
        arquivos << entradasIgnorandoCaixa(atual, arquivo, QDir::Files);
    return arquivos;
}

void CopiaSegurancaXML(platform::db::Connection *conexao)
{
    const QString caminho = LeParametro(ConexaoOuPrincipal(conexao), kCaminhoXML);
    // Differs from PastaXML, which falls back to the program's folder: with no configured folder
    // there is no backup.
    if (caminho.isEmpty())
        return;
    if (!QFileInfo(caminho).isDir()) {
        AvisaPastaXMLInvalida(conexao);
        return;
    }
    // The files found below get their paths from this absolute, cleaned form, so they share the
    // prefix that is passed to CompactaArquivos as the base folder.
    const QString pasta = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    QStringList arquivos;
    QSet<QString> vistos;
    for (const QString &padrao : PadroesCopiaXML()) {
        // This test is case-sensitive, so a "dia.cop" line ending in ".XML" is skipped although
        // file matching itself ignores case.
        if (!padrao.contains(QLatin1String(".xml")))
            continue;
        for (const QString &arquivo : ArquivosDoPadrao(pasta, padrao)) {
            if (!vistos.contains(arquivo)) {
                vistos.insert(arquivo);
                arquivos << arquivo;
            }
        }
    }
    CompactaArquivos(arquivos, pastaPrograma() + QStringLiteral("COPIAS/XML.zip"), pasta);
}

ResultadoRestauracaoXML RestauraCopiaXML()
{
    ResultadoRestauracaoXML resultado;
    const QString pasta = platform::programFolder();
    // Looks directly in the program's folder, not in COPIAS where the backup is written. With
    // several spellings of the name present, the first in name order is used.
    const QStringList zips = entradasIgnorandoCaixa(pasta, QStringLiteral("XML.ZIP"), QDir::Files);
    if (zips.isEmpty())
        return resultado;
    const QString zip = zips.first();
    const QString raiz = QFileInfo(pasta).canonicalFilePath();
    try {
        const QList<platform::archive::ZipEntry> entradas = platform::archive::listZip(zip);
        for (const platform::archive::ZipEntry &entrada : entradas) {
            if (entrada.isFolder)
                continue;
            // The name is checked before any path is built from it. Folder entries were passed
            // over above without being counted, since mkpath below creates the folders that files
            // need.
            if (entrada.isLink || !platform::archive::isSafeEntryName(entrada.name) ||
                !entrada.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
                ++resultado.ignorados;
                continue;
            }
            const QString destino = pasta + QLatin1Char('/') + entrada.name;
            // The folder must exist before it is compared, because canonicalFilePath gives an
            // empty string for a missing path. The "/" added to both sides keeps a sibling such as
            // "/app2" from passing as part of "/app". A destination that is itself a link is
            // refused, since opening it would write to the link's target.
            const QString pastaDestino = QFileInfo(destino).absolutePath();
            // A folder of the path that is a link out of the program's folder keeps the file out.
            if (!QDir().mkpath(pastaDestino) ||
                !(QFileInfo(pastaDestino).canonicalFilePath() + QLatin1Char('/'))
                     .startsWith(raiz + QLatin1Char('/')) ||
                QFileInfo(destino).isSymLink()) {
                ++resultado.ignorados;
                continue;
            }
            QFile saida(destino);
            if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                ++resultado.ignorados;
                continue;
            }
            saida.write(platform::archive::readZipEntry(zip, entrada.name));
            ++resultado.restaurados;
        }
    } catch (const platform::archive::ArchiveError &) {
        // an archive that cannot be read restores nothing more
    }
    return resultado;
}

} // namespace tavil::shared
