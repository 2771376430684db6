/*
 * Replaces the global hooks of the shared routines with versions that record their calls, so tests
 * can check dialogs, launches, reports and lost connections without real side effects. Creating a
 * RoutineHooks installs them and destroying it puts the previous ones back. Ending the program
 * becomes an exception that unwinds to the test.
 */
#pragma once

// Recording stand-ins for the replaceable hooks of the shared database routines, installed for the
// life of one object.

#include <memory>
#include <mutex>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/db_error.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

// Thrown instead of ending the process.
struct ProgramaEncerrado
{
};

// Notes each request and starts nothing; setting sucesso to false makes both methods report
// failure.
class RecordingLauncher : public shared::LancadorDesktop
{
public:
    struct Start
    {
        QString programa;
        QStringList argumentos;
        QString pasta;
    };
    std::vector<Start> programas;
    QStringList abertos;
    bool sucesso = true;

    bool iniciaPrograma(const QString &programa, const QStringList &argumentos, const QString &pasta) override
    {
        programas.push_back({programa, argumentos, pasta});
        return sucesso;
    }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return sucesso;
    }
};

class RoutineHooks
{
public:
    struct Report
    {
        QString texto;
        QString nivel;
    };

    // Initialized before the constructor body runs, so the launcher exists when it is installed
    // there.
    std::shared_ptr<RecordingMessageHook> messages = RecordingMessageHook::install();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    int terminationRequests = 0;

    RoutineHooks()
    {
        m_previousLauncher = shared::instalaLancadorDesktop(launcher);
        // Throwing keeps the routine from carrying on after the point where the program would have
        // ended.
        m_previousEnd = shared::setEncerramentoImediato([] { throw ProgramaEncerrado{}; });
        m_previousQuit = shared::setSolicitacaoTermino([this] { ++terminationRequests; });
        m_previousReport = shared::setEnvioRelatorioErro(
            [this](const QString &texto, const QString &nivel, platform::db::Connection *) {
                // Routines may run on a worker thread while the test reads the results.
                std::lock_guard lock(m_mutex);
                m_reports.push_back({texto, nivel});
            });
        m_previousLost = shared::setTratamentoConexaoPerdida(
            [this](const platform::db::DbError &erro, platform::db::Connection *) {
                std::lock_guard lock(m_mutex);
                m_lost << erro.message();
            });
    }
    // The installed lambdas hold this object's address, so they must be replaced before its
    // members are gone.
    ~RoutineHooks()
    {
        shared::instalaLancadorDesktop(m_previousLauncher);
        shared::setEncerramentoImediato(m_previousEnd);
        shared::setSolicitacaoTermino(m_previousQuit);
        shared::setEnvioRelatorioErro(m_previousReport);
        shared::setTratamentoConexaoPerdida(m_previousLost);
    }
    // A copy would restore the old hooks a second time, and the lambdas would still point at the
    // original.
    RoutineHooks(const RoutineHooks &) = delete;
    RoutineHooks &operator=(const RoutineHooks &) = delete;

    // Returns a copy made under the lock, which later reports cannot change.
    std::vector<Report> reports() const
    {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }
    QStringList lostConnections() const
    {
        std::lock_guard lock(m_mutex);
        return m_lost;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Report> m_reports;
    QStringList m_lost;
    std::shared_ptr<shared::LancadorDesktop> m_previousLauncher;
    shared::EncerramentoImediato m_previousEnd;
    shared::SolicitacaoTermino m_previousQuit;
    shared::EnvioRelatorioErro m_previousReport;
    shared::TratamentoConexaoPerdida m_previousLost;
};

} // namespace tavil::test
