#pragma once

#include <stdexcept>

#include <QString>

// Processes, files and folders: the program's folder, the exclusive-use test, hidden processes, ending
// processes by executable and the text of gzip files. Nothing here shows anything.
namespace tavil::shared {

// A file that could not be read (LeTextoGZip).
class ErroArquivo : public std::runtime_error
{
public:
    explicit ErroArquivo(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The program's folder (platform::programFolder()); with `pastaPai` its parent folder (".." when it has
// none); with `barraFinal` ending with "/".
QString PastaSistema(bool pastaPai = false, bool barraFinal = false);

// True when the file is not free for exclusive use: it does not exist, it cannot be opened for reading
// and writing, a process (this one included) holds it open, or another holds a lock on it.
bool ArquivoEmUso(const QString &arquivo);

// The longest command line ExecutaProcessoOculto takes.
inline constexpr int kMaximoLinhaComando = 512;

// Starts a command line (program and arguments split as a shell would split words; no shell runs it) as a
// detached process without input or output, in the current folder, not waited for.
// Returns its process id, or -1 when it did not start (also for an empty or too long line).
qint64 ExecutaProcessoOculto(const QString &linhaComando);

// Ends every process (of this user) whose executable file name or full path equals `executavel`, ASCII
// case ignored. Returns whether the last ending attempted succeeded (false when none matched).
bool EncerraProcesso(const QString &executavel);

// The text of a gzip-compressed file: its lines each followed by "\r\n". A byte-order mark selects the
// encoding, otherwise Windows-1252. Raises ErroArquivo when the file cannot be opened or is not gzip data.
QString LeTextoGZip(const QString &arquivo);

} // namespace tavil::shared
