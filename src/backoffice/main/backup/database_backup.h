#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The copy of the database: Firebird's gbak writes COPIAS/TAVIL.FBK with its verbose log, and the program
// packs it, with the XML backup, the label templates and the files that "dia.cop" lists, into a zip archive
// in the destination folders of the settings (BACKUP_PARAM1, and BACKUP_PARAM2 when BACKUP_EXE2 is set).
// Nothing here shows a window: messages and questions go through the message hook, the wait popup and the
// pauses through the environment below, so tests drive every step.
namespace tavil::backoffice {

// A copy that failed: the text is shown as it stands.
class ErroBackup : public std::runtime_error
{
public:
    explicit ErroBackup(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// What a copy needs from the machine; every member has a working default.
struct TAmbienteBackup
{
    // The program folder (COPIAS, dia.cop, kvbErrorLog.log); empty: platform::programFolder().
    QString pastaPrograma;
    // Firebird's backup tool (package firebird3.0-utils).
    QString gbak = QStringLiteral("/usr/bin/gbak");
    // The database gbak copies; empty: the connection's.
    QString banco;
    // The clock; empty: the workstation's.
    std::function<QDateTime()> agora;
    // The pauses; empty: platform::sleepFor.
    std::function<void(std::chrono::milliseconds)> pausa;
    // Shows ("Por favor, aguarde...", called again on every turn of a wait, so the window stays painted)
    // or closes the wait popup.
    std::function<void(bool mostra)> aguarde;
    // Runs once the checks passed, before gbak starts (the main window frees its browse window).
    std::function<void()> antesDaCopia;
    // The longest wait of a copy, in seconds from its start (gbak's log, the archive's old files).
    int limiteSegundos = 420;

    QString programa() const;
    QDateTime momento() const;
    void pausar(std::chrono::milliseconds tempo) const;
};

// The names of the copy's files, relative to the program folder.
inline const QString kPastaCopias = QStringLiteral("COPIAS");
inline const QString kLogBackup = QStringLiteral("COPIAS/log_backup.txt");
inline const QString kErroBackupLog = QStringLiteral("kvbErrorLog.log");

// The archive's name without extension for BACKUP_NOMEn: "DATA" gives "TAVIL" + ddMMyyyy of `data`,
// anything else the fixed "TAVILBACKUP".
QString NomeArquivoBackup(const QString &nomeParametro, const QDate &data);

// Whether the last line of gbak's log tells a finished backup: "gbak:closing file, committing, and
// finishing.", or "12:176" where `aceita12176` (the manual copy only).
bool LogBackupConcluido(const QString &ultimaLinha, bool aceita12176);

// The label templates (".fr3" of "EtiquetasFR") zipped into COPIAS/BackupEtiquetasFR3.zip; nothing when
// there are none.
void IniciaBackupEtiquetasFR3(const TAmbienteBackup &ambiente);

// The destination folder of a copy: trimmed, one trailing "/" (or "\") removed, created with its parents.
// Raises ErroBackup "Não criou o backup.\n\nParâmetro não preenchido.\n\n" when empty and "Pasta informada
// no cadastro de parâmetros não foi encontrada: <folder>" when it does not exist afterwards (a relative
// path or a Windows drive path is never created).
QString PreparaPastaDestino(const QString &parametro);

// Moves the older archives "<nome><suffix>.zip" (suffixes none, "_1", "_2"... while they exist) of the
// folder to the same name + ".BAK", each once it is free, retrying every second until it is gone or
// `limite` has passed. False when one could not be moved in time.
bool RotacionaArquivos(const QString &pasta, const QString &nome, const QDateTime &limite,
                       const TAmbienteBackup &ambiente);

// The files an archive of a copy takes: the gbak file, COPIAS/XML.zip and COPIAS/BackupEtiquetasFR3.zip
// when they exist, and the program-folder files that "dia.cop" lists when it exists, each as its path
// relative to the program folder; never `excluir` (the archive being written).
QStringList ArquivosDaCopia(const QString &pastaPrograma, const QString &arquivoFbk, const QString &excluir);

// Packs the files into `arquivo` (zip). On failure the message is written to kvbErrorLog.log of the
// program folder and false is answered. `progresso` runs while the archive is written.
bool EmpacotaCopia(const QString &pastaPrograma, const QString &arquivoFbk, const QString &arquivo,
                   const std::function<void()> &progresso = {});

// When kvbErrorLog.log exists in the program folder: after a pause of 1 second shows its text as an error
// ("Erro ao gerar o último backup.\rEntre em contato com o suporte técnico.\r\rMensagem do sistema:\r" +
// text; shown even when it cannot be read) and deletes it. True when there was one.
bool ShowKvBErrorLog(const TAmbienteBackup &ambiente = {});

// The result of a gbak run.
struct TResultadoGbak
{
    bool iniciou = false;   // the tool was found and started
    bool logCriado = false; // the log exists
    bool logEmUso = false;  // still held when the wait ended
    QString ultimaLinha;    // the log's last line
};

// Runs gbak for a backup of `banco` into `arquivoFbk` with its verbose log `arquivoLog`; the user and the
// password travel in its environment, never on its command line. Waits while the log is missing or in
// use, showing the popup on every turn, until gbak ended or the time-out T (ambiente.limiteSegundos from the
// start) passed. With `pergunta` (manual copy), when less than 60 seconds of T remain it asks whether to
// go on: No ends the wait, Yes moves T to T + seconds elapsed + 300; without it T moves on by 60 seconds
// while the log still grows. A gbak still running when the wait ends is stopped.
TResultadoGbak ExecutaGbak(const QString &banco, const QString &usuario, const QString &senha,
                           const QString &arquivoFbk, const QString &arquivoLog, bool pergunta,
                           const TAmbienteBackup &ambiente);

// Copy `ordem` ("1" or "2", any other raises "Permitido apenas informar ordem 1 e 2") of the gbak file
// into the folder of BACKUP_PARAMn, named by BACKUP_NOMEn, for the employee (own row first). True when the
// archive was written ("Backup executado com sucesso." shown); a failed packing leaves its message in
// kvbErrorLog.log, shown at once (ShowKvBErrorLog). Raises ErroBackup on the checks.
bool FazCopia(platform::db::Connection &conexao, const QString &ordem, const QString &arquivoFbk,
              int idFuncionario, const TAmbienteBackup &ambiente, const QDateTime &limite);

// The manual copy (IniciaBackup of the main window) over `conexao`: with `perguntar` it asks first and
// writes COPIAS/TAVIL.FBK, without it writes COPIAS/TAVIL_ORM.FBK. True when every copy was made; false
// when refused or when the tool is missing (its message shown). Raises ErroBackup on a failed check.
bool IniciaBackup(platform::db::Connection &conexao, bool perguntar, int idFuncionario,
                  const TAmbienteBackup &ambiente);

} // namespace tavil::backoffice
