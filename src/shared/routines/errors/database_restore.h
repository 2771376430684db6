#pragma once

#include <functional>

#include <QString>

class QProcess;

// Replacing the database by a Firebird backup (gbak) and counting the connections to it.
namespace tavil::shared {

// The number of user connections to the database of ConexaoPrincipal (the engine's own service
// attachments not counted); 0 when it cannot be read.
int UsuariosConectados();

// What the restore needs from the screen and the machine. The programs fill the dialog steps from the
// ui layer; tests script them.
struct OpcoesRestauracao
{
    // Asks for and checks the supervisor password (true: accepted). Missing: refused.
    std::function<bool()> confereSenhaSupervisor;
    // Lets the user choose the backup file, starting in `pastaInicial`; empty when cancelled.
    std::function<QString(const QString &pastaInicial)> selecionaArquivo;
    // Shows (true) or closes (false) the waiting window "Por favor, aguarde...".
    std::function<void(bool)> aguarde;
    // Firebird's backup tool (package firebird3.0-utils).
    QString gbak = QStringLiteral("/usr/bin/gbak");
    // The longest wait for gbak to finish its log.
    int limiteEsperaSegundos = 3600;
};

// The restore dialogue over ConexaoPrincipal's database. Takes a Firebird backup file (.fbk) directly, or
// the archive of a database copy (.zip), whose "TAVIL.FBK" is unpacked into a private temporary folder
// under COPIAS and restored from there; a package of the maker's backup tool (.KvB) is refused with a
// message. Only on the database server.
// Before anything is replaced the current database is backed up with gbak beside its file
// ("<name>_substituido_<ddMMyyyy_HHmmss>.fbk", checked by gbak's log); when that fails nothing is
// replaced, and when the restore fails the user is told where that copy is.
// Returns true when the database was restored (the application is then asked to end).
bool RestauraBackup(const OpcoesRestauracao &opcoes);

// Prepares a gbak process: no console, no input or output, and the database user and password in its
// environment (ISC_USER, ISC_PASSWORD), never on its command line.
void PreparaProcessoGbak(QProcess &gbak, const QString &usuario, const QString &senha);

// The last line of a gbak log that tells the outcome (empty when the log cannot be read). Blank lines
// and Firebird 3's closing line of a restore ("gbak:adjusting the ONLINE and FORCED WRITES flags") are
// passed over.
QString UltimaLinhaLogGbak(const QString &arquivo);

// The entry of a copy's archive that holds the database backup: "TAVIL.FBK" in any folder (letter case
// ignored), else the first ".fbk" entry; empty when there is none or the archive cannot be read.
QString EntradaBancoCopiaSeguranca(const QString &arquivo);

// Whether the last line of a gbak log tells a finished restore.
bool LogRestauracaoConcluida(const QString &ultimaLinha);

} // namespace tavil::shared
