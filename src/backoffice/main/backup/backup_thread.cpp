/*
 * Runs the unattended copy of the database on a worker thread, driven by the rows of tb_backup.
 * Execute opens its own connection, loads the rows, and for a row whose minute has come first
 * claims it through reivindica and then calls the copia hook, which by default leads to
 * CopiaProgramada. That function runs gbak, judges its log and packs the result into one or two
 * folders. The stop flag m_parar is shared between threads under m_mutex, and Termina uses
 * m_acorda to cut pauses short.
 */
#include "backoffice/main/backup/backup_thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/xml_backup.h"

namespace tavil::backoffice {

using namespace std::chrono_literals;

namespace {

// A destination folder of the scheduled copy, created with its parents; false (and the message shown
// through the main thread) when it does not exist afterwards.
bool pastaProgramada(const QString &pasta)
{
    bool existe = false;
    try {
        // PreparaPastaDestino throws for an empty, relative or uncreatable folder; here that
        // becomes a message, so the caller can go on.
        existe = PreparaPastaDestino(pasta).size() > 0;
    } catch (const ErroBackup &) {
        existe = false;
    }
    if (!existe)
        platform::messageHook().showMessage(
            QStringLiteral(
                "O backup programado não foi executado.\r\nO diretório configurado não existe: \r\n") +
                pasta,
            platform::MessageKind::Warning, QStringLiteral("Atenção"));
    return existe;
}

} // namespace

bool CopiaProgramada(platform::db::Connection &conexao, const QString &hhmm, const QString &pastaPrincipal,
                     const QString &pastaSecundaria, const TAmbienteBackup &ambiente)
{
    if (!QFileInfo(ambiente.gbak).isExecutable())
        return false;
    const QString programa = ambiente.programa();
    const QDir pastaExe(programa);
    const QString log = pastaExe.filePath(kLogBackup);
    const QString fbk = pastaExe.filePath(QStringLiteral("COPIAS/TAVIL.FBK"));
    pastaExe.mkpath(kPastaCopias);
    // Leftovers must go before gbak starts: an old log ending in the success line would otherwise
    // pass for the result of this run.
    if ((QFileInfo::exists(log) && !QFile::remove(log)) || (QFileInfo::exists(fbk) && !QFile::remove(fbk)))
        return false;
    // The answer is ignored on purpose of the flow: a missing main folder is reported, yet gbak
    // still runs and leaves its file in COPIAS.
    pastaProgramada(pastaPrincipal);
    const QString banco = ambiente.banco.isEmpty() ? conexao.params().database : ambiente.banco;
    const QString usuario =
        conexao.params().user.isEmpty() ? QStringLiteral("SYSDBA") : conexao.params().user;
    const TResultadoGbak gbak =
        ExecutaGbak(banco, usuario, conexao.params().password, fbk, log, false, ambiente);
    // The unattended run accepts the closing line alone, hence false. The log is deleted just
    // after this test, so a failed run leaves it in COPIAS.
    if (!gbak.logCriado || gbak.logEmUso || !LogBackupConcluido(gbak.ultimaLinha, false))
        return false;
    QFile::remove(log);
    try {
        shared::CopiaSegurancaXML(&conexao);
    } catch (const std::exception &) {
        // the archive goes without the XML backup
    }
    // The archive of the same name is replaced only once the new one is written; a folder that could not
    // be made fails the packing, whose message waits for the next start.
    const QString nome = QStringLiteral("TAVIL") + hhmm + QStringLiteral(".zip");
    const QString destino = QDir(pastaPrincipal).filePath(nome);
    EmpacotaCopia(programa, fbk, destino);
    const QString segunda = pastaSecundaria.trimmed();
    // Cleaned paths are compared so that "/dados/copia/" and "/dados/copia" count as one folder
    // and the archive is not written twice.
    if (!segunda.isEmpty() && QDir::cleanPath(segunda) != QDir::cleanPath(pastaPrincipal) &&
        pastaProgramada(segunda))
        EmpacotaCopia(programa, fbk, QDir(segunda).filePath(nome));
    return true;
}

TThreadBackup::TThreadBackup(const platform::db::ConnectionParams &conexao, const QString &caminhoBkpSec,
                             const QString &caminhoBkp, const QString &caminhoExe, TAmbienteBackup ambiente)
    : m_parametros(conexao), m_caminhoBkpSec(caminhoBkpSec.trimmed()),
      m_caminhoBkp(caminhoBkp.trimmed().isEmpty() ? caminhoExe : caminhoBkp.trimmed()),
      m_caminhoExe(caminhoExe), m_ambiente(std::move(ambiente))
{
    if (m_ambiente.pastaPrograma.isEmpty())
        m_ambiente.pastaPrograma = m_caminhoExe;
    // The thread's own pauses end at once when it is told to stop.
    if (!m_ambiente.pausa)
        m_ambiente.pausa = [this](std::chrono::milliseconds tempo) {
            std::unique_lock lock(m_mutex);
            m_acorda.wait_for(lock, tempo, [this] { return m_parar; });
        };
    desliga = DesligaComputador;
    copia = [this](platform::db::Connection &conexao, const QString &hhmm) {
        return CopiaProgramada(conexao, hhmm, m_caminhoBkp, m_caminhoBkpSec, m_ambiente);
    };
}

// The loop uses members of this object, so it must have ended before they are destroyed. A copy in
// progress is not interrupted: wait() blocks until it returns.
TThreadBackup::~TThreadBackup()
{
    Termina();
    if (isRunning())
        wait();
}

void TThreadBackup::run()
{
    Execute();
}

void TThreadBackup::Termina()
{
    {
        // Setting the flag under the mutex keeps a pause from missing the wake-up between testing
        // m_parar and going to sleep.
        std::lock_guard lock(m_mutex);
        m_parar = true;
    }
    m_acorda.notify_all();
}

bool TThreadBackup::Terminando() const
{
    std::lock_guard lock(m_mutex);
    return m_parar;
}

void TThreadBackup::espera(std::chrono::milliseconds tempo)
{
    if (!Terminando())
        m_ambiente.pausar(tempo);
}

std::vector<THorarioBackup> TThreadBackup::leHorarios()
{
    std::vector<THorarioBackup> horarios;
    platform::db::Query q(*FConexao,
                          QStringLiteral("select id_backup, hora, data_exec, shutdown from tb_backup"));
    q.open();
    for (; !q.eof(); q.next()) {
        THorarioBackup h;
        h.id = q.field(0).asInteger();
        h.hora = q.field(1).asString().trimmed();
        // A null data_exec leaves the date invalid, which Execute takes as never run.
        if (!q.field(2).isNull())
            h.dataExec = q.field(2).asDate();
        h.shutdown = q.field(3).asInteger();
        horarios.push_back(h);
    }
    return horarios;
}

bool TThreadBackup::reivindica(int idBackup, const QDate &hoje)
{
    try {
        platform::db::Query q(*FConexao,
                              QStringLiteral("update tb_backup set data_exec = :HOJE where id_backup = :ID "
                                             "and (data_exec is null or data_exec < :HOJE)"));
        q.param(QStringLiteral("HOJE")).setDate(hoje);
        q.param(QStringLiteral("ID")).setInteger(idBackup);
        q.execute();
        // One changed row means this station owns today's run; zero means the row already carries
        // today's date or is gone.
        return q.rowsAffected() == 1;
    } catch (const std::exception &) {
        // another station changed the row at the same moment: it copies
        return false;
    }
}

void TThreadBackup::Execute()
{
    try {
        FConexao = std::make_unique<platform::db::Connection>(m_parametros);
        FConexao->open();
    } catch (const std::exception &) {
        // Without a connection the thread simply ends; there is no second attempt to open it.
        FConexao.reset();
        return;
    }
    std::vector<THorarioBackup> horarios;
    bool lidos = false;
    while (!Terminando()) {
        if (!lidos) {
            try {
                horarios = leHorarios();
                lidos = true;
            } catch (const std::exception &) {
                // Rows read before the failure are dropped and lidos stays false, so the next
                // turn, about 10 seconds later, reads again. Only a successful read that finds no
                // rows ends the loop.
                horarios.clear();
            }
            if (lidos && horarios.empty())
                break;
        }
        bool desligar = false;
        for (const THorarioBackup &h : horarios) {
            if (Terminando())
                break;
            const QTime hora = QTime::fromString(h.hora, QStringLiteral("HH:mm"));
            const QDateTime agora = m_ambiente.momento();
            // The hour and minute must match exactly: "08:30" is due from 08:30:00 to 08:30:59,
            // and a minute that has passed is not caught up later.
            if (!hora.isValid() || agora.time() < hora ||
                agora.time().toString(QStringLiteral("HHmm")) != hora.toString(QStringLiteral("HHmm")))
                continue;
            if (h.dataExec.isValid() && h.dataExec >= agora.date())
                continue;
            // The date in memory was a cheap first filter; the database decides. Claiming before
            // copying also keeps a failed copy from starting again on the next poll of the same
            // minute.
            if (!reivindica(h.id, agora.date()))
                continue;
            try {
                copia(*FConexao, hora.toString(QStringLiteral("HHmm")));
            } catch (const std::exception &) {
                // the day counts as done all the same
            }
            espera(10s);
            // The wish to switch off is only collected here, so the other due rows of this pass
            // are handled first.
            desligar = desligar || h.shutdown == 1;
            // Forces a new read, which brings the data_exec just written into memory.
            lidos = false;
        }
        espera(10s);
        if (desligar && !Terminando()) {
            espera(10s);
            if (desliga)
                desliga();
        }
    }
    FConexao->close();
    FConexao.reset();
}

} // namespace tavil::backoffice
