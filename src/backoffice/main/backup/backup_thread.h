#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QDate>
#include <QThread>

#include "backoffice/main/backup/database_backup.h"
#include "platform/db/connection.h"

// The scheduled copy of the database: a worker thread that polls TB_BACKUP and copies the database at
// each time of day once a day, optionally switching the computer off afterwards.
namespace tavil::backoffice {

// The scheduled copy for "HHMM" over the thread's own connection: gbak (COPIAS/TAVIL.FBK, accepted only
// with "gbak:closing file, committing, and finishing."), the XML backup, and the archive "TAVIL" + HHMM +
// ".zip" in the first destination and, when set and different, in the second one. A destination that
// does not exist is reported ("O backup programado não foi executado...") and the run goes on; a failed
// packing leaves its message in kvbErrorLog.log for the next start. True when gbak's copy was made.
bool CopiaProgramada(platform::db::Connection &conexao, const QString &hhmm, const QString &pastaPrincipal,
                     const QString &pastaSecundaria, const TAmbienteBackup &ambiente);

// Asks the login manager (logind over the system D-Bus) to switch the computer off. False when refused.
bool DesligaComputador();

// A row of the schedule.
struct THorarioBackup
{
    int id = 0;
    QString hora; // "HH:MM"
    QDate dataExec;
    int shutdown = 0;
};

// The worker thread. It opens a connection of its own from the given parameters (never the main one),
// reads the schedule once and again after each run, and every 10 seconds runs the rows whose "HH:MM" is the
// current minute and whose last run is before today. A station claims a row in one statement (the date of
// today written only where it is still older), so of several stations exactly one copies and may switch off;
// a failed run still counts for the day. An empty schedule ends the thread after its first pass; nothing
// here ends the program.
class TThreadBackup : public QThread
{
public:
    // `caminhoBkp` empty: the program folder `caminhoExe`.
    TThreadBackup(const platform::db::ConnectionParams &conexao, const QString &caminhoBkpSec,
                  const QString &caminhoBkp, const QString &caminhoExe, TAmbienteBackup ambiente = {});
    ~TThreadBackup() override;

    // The loop (run() calls it; tests may call it on a thread of their own).
    void Execute();
    // Asks the loop to end and wakes its pauses.
    void Termina();
    bool Terminando() const;

    // Switches the computer off; by default DesligaComputador. Tests replace it.
    std::function<bool()> desliga;
    // The scheduled copy; by default CopiaProgramada. Tests may replace it.
    std::function<bool(platform::db::Connection &, const QString &hhmm)> copia;

    const QString &FCaminhoBkp() const { return m_caminhoBkp; }
    const QString &FCaminhoBkpSec() const { return m_caminhoBkpSec; }

protected:
    void run() override;

private:
    std::vector<THorarioBackup> leHorarios();
    bool reivindica(int idBackup, const QDate &hoje);
    void espera(std::chrono::milliseconds tempo);

    platform::db::ConnectionParams m_parametros;
    std::unique_ptr<platform::db::Connection> FConexao;
    QString m_caminhoBkpSec;
    QString m_caminhoBkp;
    QString m_caminhoExe;
    TAmbienteBackup m_ambiente;
    mutable std::mutex m_mutex;
    std::condition_variable m_acorda;
    bool m_parar = false;
};

} // namespace tavil::backoffice
