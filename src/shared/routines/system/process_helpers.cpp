/*
 * Works on processes and files directly through /proc, POSIX calls and zlib. ArquivoEmUso combines
 * a scan of open descriptors with a trial open and lock, and EncerraProcesso filters the list from
 * ProcessosAtivos before it sends signals. LeTextoGZip unpacks a whole file in memory, decodes it
 * and evens out its line ends. The process routines report failure by return value, while
 * LeTextoGZip raises ErroArquivo.
 */
#include "shared/routines/system/process_helpers.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>

#include "platform/core/cp1252.h"
#include "platform/core/program_folder.h"
#include "shared/routines/system/process_list.h"

namespace tavil::shared {

namespace {

bool mesmoArquivo(const struct stat &a, const struct stat &b)
{
    // Device and inode together identify a file whatever path or hard link leads to it; inode
    // numbers alone repeat between file systems.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether any process we can see has the file open.
bool abertoPorAlgumProcesso(const struct stat &alvo)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        if (pid.isEmpty() || !pid.front().isDigit())
            continue;
        const QString pasta = QStringLiteral("/proc/%1/fd").arg(pid);
        // The descriptor folder of another user's process normally cannot be listed; it then
        // yields no entries and its open files go unnoticed.
        const QStringList fds = QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            struct stat st
            {
            };
            // stat follows the descriptor link to the open file. A descriptor closed since the
            // listing fails here and is passed over.
            if (::stat(QFile::encodeName(pasta + QLatin1Char('/') + fd).constData(), &st) == 0 &&
                mesmoArquivo(st, alvo))
                return true;
        }
    }
    return false;
}

// Changes only a to z, so accented letters keep their case: "ação" becomes "AçãO".
QString asciiMaiusculas(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return r;
}

} // namespace

ErroArquivo::ErroArquivo(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

QString PastaSistema(bool pastaPai, bool barraFinal)
{
    QString pasta = platform::programFolder();
    if (pastaPai) {
        QDir dir(pasta);
        // The root folder has no parent, and a failed cdUp is treated the same way: both give
        // "..".
        pasta = dir.isRoot() || !dir.cdUp() ? QStringLiteral("..") : dir.absolutePath();
    }
    if (barraFinal && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

bool ArquivoEmUso(const QString &arquivo)
{
    const QByteArray caminho = QFile::encodeName(arquivo);
    struct stat alvo
    {
    };
    // An empty name, a missing file and anything that is not a regular file, such as a folder, all
    // count as in use.
    if (arquivo.isEmpty() || ::stat(caminho.constData(), &alvo) != 0 || !S_ISREG(alvo.st_mode))
        return true;
    // This scan has to come before the open below, because it includes this process and would find
    // our own descriptor.
    if (abertoPorAlgumProcesso(alvo))
        return true;
    const int fd = ::open(caminho.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    // LOCK_NB makes the test return at once instead of waiting for the holder. A lock obtained
    // here ends with the close, so the answer holds only for this moment and reserves nothing.
    const bool travado = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return travado;
}

qint64 ExecutaProcessoOculto(const QString &linhaComando)
{
    if (linhaComando.size() > kMaximoLinhaComando)
        return -1;
    // Double quotes keep words together: prog "a b" c gives the program prog and the two arguments
    // a b and c.
    QStringList partes = QProcess::splitCommand(linhaComando);
    if (partes.isEmpty())
        return -1;
    QProcess processo;
    processo.setProgram(partes.takeFirst());
    processo.setArguments(partes);
    processo.setWorkingDirectory(QDir::currentPath());
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!processo.startDetached(&pid))
        return -1;
    return pid;
}

bool EncerraProcesso(const QString &executavel)
{
    const QString procurado = asciiMaiusculas(executavel);
    bool ultimo = false;
    for (const detail::ProcessoAtivo &p : detail::ProcessosAtivos()) {
        detail::ProcessoAtivo emMaiusculas = p;
        emMaiusculas.nome = asciiMaiusculas(p.nome);
        emMaiusculas.executavel = asciiMaiusculas(p.executavel);
        // Both sides are already in ASCII capitals, hence the case-sensitive comparison. SIGKILL
        // cannot be caught, so the target gets no chance to save. This process is not left out:
        // naming its own executable ends the caller. Each match overwrites the result, so a
        // success followed by a failure returns false.
        if (detail::ExecutavelConfere(emMaiusculas, procurado, Qt::CaseSensitive))
            ultimo = ::kill(pid_t(p.pid), SIGKILL) == 0;
    }
    return ultimo;
}

QString LeTextoGZip(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroArquivo(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, file.errorString()));
    const QByteArray compactado = file.readAll();

    // 31 is 15 + 16: the largest window (32 KB), with a gzip header required.
    z_stream z{};
    if (inflateInit2(&z, 31) != Z_OK)
        throw ErroArquivo(QStringLiteral("Não foi possível iniciar a descompactação de %1.").arg(arquivo));
    QByteArray dados;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compactado.constData()));
    z.avail_in = uInt(compactado.size());
    int resultado = Z_OK;
    char bloco[16384];
    // Output is collected in blocks of 16384 bytes, so 40000 bytes arrive as 16384, 16384 and
    // 7232. Empty or cut-off input ends the loop with a result other than Z_STREAM_END, which
    // raises the error below.
    while (true) {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        resultado = inflate(&z, Z_NO_FLUSH);
        dados.append(bloco, qsizetype(sizeof bloco - z.avail_out));
        if (resultado == Z_STREAM_END && z.avail_in > 0) {
            inflateReset(&z); // another gzip member follows
            continue;
        }
        if (resultado != Z_OK)
            break;
    }
    // The message is copied before inflateEnd releases the stream, and the release comes before
    // the throw so that nothing leaks.
    const QString detalhe = z.msg ? QString::fromLatin1(z.msg) : QString();
    inflateEnd(&z);
    if (resultado != Z_STREAM_END)
        throw ErroArquivo(QStringLiteral("O arquivo %1 não contém dados gzip válidos%2")
                              .arg(arquivo, detalhe.isEmpty()
                                                ? QStringLiteral(".")
                                                : QStringLiteral(": ") + detalhe + QLatin1Char('.')));

    QString texto;
    if (auto codificacao = QStringConverter::encodingForData(dados)) {
        QStringDecoder decodificador(*codificacao);
        texto = decodificador(dados);
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
    } else {
        texto = platform::fromCp1252(dados);
    }
    QString resultadoTexto;
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A final line feed leaves an empty last piece, which would become an extra blank line.
    // "a\nb\n" and "a\nb" both give "a\r\nb\r\n".
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QString linha : linhas) {
        // Lines that already ended in "\r\n" would otherwise come out with two carriage returns.
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        resultadoTexto += linha + QStringLiteral("\r\n");
    }
    return resultadoTexto;
}

} // namespace tavil::shared
