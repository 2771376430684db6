/*
 * Keeps the replaceable functions through which shared routines reach the running program: ending
 * it, reporting errors, waiting to reconnect, showing that it is busy and so on. Each function
 * sits in a Gancho with a default, so calls work before anything is installed. The set functions
 * exchange the current function and return the previous one, which a caller can pass back to
 * restore it. The remaining functions fetch a copy of the current one under g_mutex and call it
 * after the lock is released.
 */
#include "shared/routines/hooks/routine_hooks.h"

#include <cstdlib>
#include <mutex>

#include <QCoreApplication>
#include <QMetaObject>
#include <QtDebug>

#include "platform/core/sleeper.h"
#include "platform/db/db_error.h"

namespace tavil::shared {

namespace {

// Shared by all the hooks; it is held only while a function is copied or exchanged, never while
// one runs.
std::mutex g_mutex;

// One replaceable function with its default.
template <typename F> struct Gancho
{
    F atual;
    F padrao;

    // An empty `nova` brings the default back, so `atual` is never left empty by a caller and
    // pega()() needs no test.
    F troca(F nova)
    {
        std::lock_guard lock(g_mutex);
        F anterior = atual;
        atual = nova ? std::move(nova) : padrao;
        return anterior;
    }
    // Returns a copy so that the call happens outside the lock: a hook may install or call another
    // hook without deadlock, and stays valid while it runs even if another thread replaces it.
    F pega()
    {
        std::lock_guard lock(g_mutex);
        return atual;
    }
};

template <typename F> Gancho<F> gancho(F padrao)
{
    return Gancho<F>{padrao, padrao};
}

// The static inside the function is created at first use, which C++ makes thread-safe, so a hook
// can be set even during the start-up of other static objects. The accessors below work the same
// way.
Gancho<EncerramentoImediato> &encerramento()
{
    // Ends the process without running destructors or exit handlers.
    static auto g = gancho<EncerramentoImediato>([] { std::_Exit(1); });
    return g;
}

Gancho<SolicitacaoTermino> &termino()
{
    static auto g = gancho<SolicitacaoTermino>([] {
        // The queued call runs quit in the application object's thread, so the request may come
        // from any thread; without an application object it does nothing.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    return g;
}

Gancho<EnvioRelatorioErro> &relatorio()
{
    static auto g = gancho<EnvioRelatorioErro>(
        [](const QString &texto, const QString &nivel, platform::db::Connection *) {
            qWarning().noquote() << nivel << texto;
        });
    return g;
}

Gancho<TratamentoConexaoPerdida> &conexaoPerdida()
{
    static auto g =
        gancho<TratamentoConexaoPerdida>([](const platform::db::DbError &erro, platform::db::Connection *) {
            qWarning().noquote() << "conexão perdida:" << erro.message();
        });
    return g;
}

Gancho<EsperaReconexao> &esperaReconexao()
{
    static auto g =
        gancho<EsperaReconexao>([](const QString &, int tentativa, std::chrono::milliseconds pausa) {
            // Attempt 0 goes ahead at once; from attempt 1 on the calling thread sleeps for
            // `pausa`.
            if (tentativa > 0)
                platform::sleepFor(pausa);
            return true;
        });
    return g;
}

Gancho<IndicadorOcupado> &ocupado()
{
    static auto g = gancho<IndicadorOcupado>([](bool) {});
    return g;
}

Gancho<InicioBackup> &backup()
{
    // Until a backup is installed, the answer is false and nothing starts.
    static auto g = gancho<InicioBackup>([](bool) { return false; });
    return g;
}

Gancho<FonteNomesInterface> &nomes()
{
    static auto g = gancho<FonteNomesInterface>([] { return NomesInterfaceAtiva{}; });
    return g;
}

Gancho<RegistroUsoRecurso> &usoRecurso()
{
    static auto g = gancho<RegistroUsoRecurso>([](int, int, int) {});
    return g;
}

} // namespace

EncerramentoImediato setEncerramentoImediato(EncerramentoImediato funcao)
{
    return encerramento().troca(std::move(funcao));
}

void EncerraProgramaImediatamente()
{
    encerramento().pega()();
    // A replacement that returns (it should throw or end the process) still ends it.
    std::_Exit(1);
}

SolicitacaoTermino setSolicitacaoTermino(SolicitacaoTermino funcao)
{
    return termino().troca(std::move(funcao));
}

void SolicitaTerminoAplicacao()
{
    termino().pega()();
}

EnvioRelatorioErro setEnvioRelatorioErro(EnvioRelatorioErro funcao)
{
    return relatorio().troca(std::move(funcao));
}

void EnviaRelatorioErro(const QString &texto, const QString &nivel, platform::db::Connection *conexao)
{
    relatorio().pega()(texto, nivel, conexao);
}

TratamentoConexaoPerdida setTratamentoConexaoPerdida(TratamentoConexaoPerdida funcao)
{
    return conexaoPerdida().troca(std::move(funcao));
}

void TrataConexaoPerdida(const platform::db::DbError &erro, platform::db::Connection *conexao)
{
    conexaoPerdida().pega()(erro, conexao);
}

void RelataErroBanco(const QString &contexto, const platform::db::DbError &erro,
                     platform::db::Connection *conexao)
{
    // A lost connection goes to its own handler only and is not reported as an ordinary error as
    // well.
    if (erro.isLostConnection())
        TrataConexaoPerdida(erro, conexao);
    else
        EnviaRelatorioErro(QStringLiteral("%1 - %2").arg(contexto, erro.message()), QStringLiteral("error"),
                           conexao);
}

EsperaReconexao setEsperaReconexao(EsperaReconexao funcao)
{
    return esperaReconexao().troca(std::move(funcao));
}

bool EsperaNovaTentativaReconexao(const QString &aviso, int tentativa, std::chrono::milliseconds pausa)
{
    return esperaReconexao().pega()(aviso, tentativa, pausa);
}

IndicadorOcupado setIndicadorOcupado(IndicadorOcupado funcao)
{
    return ocupado().troca(std::move(funcao));
}

// Signals busy for the lifetime of the object, so it also ends when an exception leaves the block.
// Nested objects send true, true, false, false; the installed function has to cope with that if
// the first false should not end the signal.
Ampulheta::Ampulheta(bool mostrar) : m_mostrada(mostrar)
{
    if (m_mostrada)
        ocupado().pega()(true);
}

Ampulheta::~Ampulheta()
{
    if (m_mostrada)
        ocupado().pega()(false);
}

FonteNomesInterface setFonteNomesInterface(FonteNomesInterface funcao)
{
    return nomes().troca(std::move(funcao));
}

NomesInterfaceAtiva NomesInterfaceAtual()
{
    return nomes().pega()();
}

InicioBackup setInicioBackup(InicioBackup funcao)
{
    return backup().troca(std::move(funcao));
}

bool IniciaBackup(bool perguntar)
{
    return backup().pega()(perguntar);
}

RegistroUsoRecurso setRegistroUsoRecurso(RegistroUsoRecurso funcao)
{
    return usoRecurso().troca(std::move(funcao));
}

void RegistraUsoRecurso(int modulo, int recurso, int quantidade)
{
    // Resource 0 is dropped here, so an installed function never receives it.
    if (recurso == 0)
        return;
    usoRecurso().pega()(modulo, recurso, quantidade);
}

} // namespace tavil::shared
