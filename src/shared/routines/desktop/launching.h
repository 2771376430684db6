#pragma once

#include <QString>
#include <QStringList>

// Starting the system's programs, opening files with their associated programs and web addresses in the
// browser, through the installed desktop launcher (desktop_launcher.h).
namespace tavil::shared {

// The updated copy of a program: its name with "1" before the extension, in the same folder
// ("Fiscor.exe" -> "Fiscor1.exe", "/opt/tavil/fiscor" -> "/opt/tavil/fiscor1").
QString CopiaAtualizadaPrograma(const QString &programa);

// True when `arquivo` may be started as an updated copy: a regular file (not a symbolic link) in the
// installation's folder (the program folder), executable, owned by the owner of that folder and writable
// by no one else (no group or other write permission).
bool CopiaAtualizadaConfiavel(const QString &arquivo);

// True when `arquivo` may be used as code of the installation (an updated copy, an update package): a
// regular file (not a symbolic link) directly inside `pasta` (compared after resolving links), owned by
// the owner of the installation's folder (the program folder) and writable by no one else (no group or
// other write permission); with `executavel` it must also be executable by its owner.
bool ArquivoInstalacaoConfiavel(const QString &arquivo, const QString &pasta, bool executavel);

// Starts a program by the updated-copy rule; with `proprioExecutavel` the program is the running one.
// When the updated copy exists and may be started (CopiaAtualizadaConfiavel) it is started and the result
// is true. Otherwise the result is false and, unless `proprioExecutavel`, the program itself is started,
// or, when it does not exist, "O arquivo "<programa>" não foi encontrado." is shown. A copy that may not
// be started is left alone (a warning is logged) as if it were not there.
bool ExecutaProgramaExterno(const QString &programa, bool proprioExecutavel);

// Starts `programa` with `argumentos` as they stand (no shell, no splitting) in `pasta` (empty: the current
// folder). With `aguarda` it waits for the end in steps of 100 ms, handling the program's events between
// them, and returns the exit code (-1 when it could not start or ended abnormally); without it the program
// runs on its own and the result is 0 (-1 when it could not start).
int ExecutaEAguarda(const QString &programa, const QStringList &argumentos, const QString &pasta,
                    bool aguarda);

// Opens a file with its associated program: a PDF is shown in the program's viewer (MostraPdf); an
// executable file is started with `parametros` (split like a command line) in `pasta`; any other file goes
// to the desktop's opener. A missing file shows
// "Arquivo <nome> não encontrado. " and gives false; otherwise true (what the started program does is not
// followed).
bool AbreArquivo(const QString &arquivo, const QString &parametros = QString(),
                 const QString &pasta = QString());

// The address as it may go to the desktop's opener, or empty when it may not: only http, https and mailto
// addresses with a host (a mail box for mailto), and a bare host name (with its path, "loja.com.br/x"),
// which gets "https://" in front. Other schemes ("file:", "javascript:"), paths and texts that do not
// parse as an address are refused. The result is the parsed address in its encoded form.
QString EnderecoNavegavel(const QString &endereco);

// Opens a web address in the default browser: an empty address means the maker's site (setting
// SITE_FABRICANTE). An address that EnderecoNavegavel refuses shows "Endereço de internet inválido (URL) "
// and gives 0. Returns a value above 32 on success; otherwise shows "Não foi possível abrir navegador de
// internet " with the text of the result (2: the desktop's opener or the address is missing) and returns it.
int AbreNavegador(const QString &endereco);

// The text of a start result for the message above ("" for the results without one).
QString TextoResultadoAbertura(int resultado);

} // namespace tavil::shared
