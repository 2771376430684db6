/*
 * Packs files into a zip, lists label models, appends to text logs and checks for running
 * processes. The zip and log routines report their failures by throwing ErroArquivo, with archive
 * errors translated into it, while the two queries answer with an empty list or false. A failure
 * partway through CompactaArquivos ends the whole call, so a normal return means that no listed
 * file was unreadable, apart from skipped duplicates.
 */
#include "shared/routines/system/file_routines.h"

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_writer.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/process_list.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tavil::shared {

void CompactaArquivos(const QStringList &arquivos, const QString &arquivoZip, const QString &pastaBase)
{
    const QString pasta = QFileInfo(arquivoZip).absolutePath();
    // mkdir creates one level, so the parent of the backup folder must already exist.
    if (!QDir(pasta).exists() && !QDir().mkdir(pasta))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o diretório de backup em: %1").arg(pasta));
    // Tested after the folder step: an empty list still creates the folder but writes no zip.
    if (arquivos.isEmpty())
        return;

    try {
        platform::archive::ZipWriter zip(arquivoZip);
        QSet<QString> nomes;
        for (const QString &arquivo : arquivos) {
            // With pastaBase "/dados", "/dados/xml/a.xml" is stored as "xml/a.xml". The base must
            // come without a trailing slash, because one is added here; a file outside it keeps
            // its full path as the name. Without a base the folders are dropped.
            QString nome = pastaBase.isEmpty() ? QFileInfo(arquivo).fileName()
                                               : QString(arquivo).remove(pastaBase + QLatin1Char('/'));
            // The first file of a name is kept. Without a base, "/a/x.txt" and "/b/x.txt" share
            // the name "x.txt", and the second is skipped.
            if (nomes.contains(nome))
                continue;
            QFile leitura(arquivo);
            if (!leitura.open(QIODevice::ReadOnly))
                throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo: %1").arg(arquivo));
            if (!platform::archive::isSafeEntryName(nome))
                throw ErroArquivo(QStringLiteral("Nome inválido para o arquivo compactado: %1").arg(nome));
            // The file is held in memory as a whole while it is added, so large files need as much
            // free memory.
            zip.add(nome, leitura.readAll());
            nomes.insert(nome);
        }
        // Closed inside the try so that an archive error while finishing the zip is translated as
        // well.
        zip.close();
    } catch (const platform::archive::ArchiveError &erro) {
        throw ErroArquivo(QString::fromUtf8(erro.what()));
    }
}

QStringList ListaModelosEtiquetaFR()
{
    const QString pasta = PastaLocal + QStringLiteral("EtiquetasFR");
    QStringList modelos;
    const QDir dir(pasta);
    if (!dir.exists())
        return modelos;
    const QStringList nomes = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &nome : nomes) {
        // The extension must be in lower case: "A.FR3" is left out.
        if (nome.endsWith(QLatin1String(".fr3"), Qt::CaseSensitive))
            modelos << pasta + QLatin1Char('/') + nome;
    }
    return modelos;
}

void GravaLogTexto(const QString &pasta, const QString &nome, const QString &texto)
{
    // The name must be a plain file name, which keeps the log inside pasta; both kinds of slash
    // are refused.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome == QLatin1String("..") || nome == QLatin1String("."))
        throw ErroArquivo(QStringLiteral("Nome de arquivo de log inválido: %1").arg(nome));
    if (!QDir().mkpath(pasta))
        throw ErroArquivo(QStringLiteral("Não foi possível criar a pasta: %1").arg(pasta));
    // Whatever extension was given is replaced by .txt, from the last dot on: "caixa.01.log" is
    // written to "caixa.01.txt", and so is "caixa.01.txt" itself.
    const QString base =
        nome.contains(QLatin1Char('.')) ? nome.left(nome.lastIndexOf(QLatin1Char('.'))) : nome;
    QFile arquivo(QDir(pasta).filePath(base + QStringLiteral(".txt")));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo: %1").arg(arquivo.fileName()));
    // An entry is the time, a colon and a lone CR, then the text with CR LF and a rule of 70
    // dashes; anything that reads these logs has to expect the lone CR.
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                          QStringLiteral(":\r") + texto + QStringLiteral("\r\n") +
                          QString(70, QLatin1Char('-')) + QStringLiteral("\r\n");
    arquivo.write(linha.toUtf8());
}

void LimpaCacheInternet() {}

bool ProcessoAtivo(const QString &executavel)
{
    // The process list is fetched anew at each call, so the answer holds for that moment; letter
    // case is ignored in the comparison.
    for (const detail::ProcessoAtivo &processo : detail::ProcessosAtivos()) {
        if (detail::ExecutavelConfere(processo, executavel, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace tavil::shared
