/*
 * Runs a page's loaders side by side on detached threads and hands their combined results back to
 * the caller. Each Monta method passes its list of loaders to ExecutaCarregadores, which builds
 * one shared record, starts a worker per loader and waits on the record's condition variable,
 * calling the caller's hooks between waits. Workers hold the record through a shared pointer, so
 * they may outlive the wait. A separate global counter tracks running workers until
 * AguardaCarregadoresEmAndamento sees it reach zero.
 */
#include "backoffice/dashboard/dashboard_pages.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "backoffice/dashboard/dashboard_loaders.h"

namespace tavil::backoffice {

namespace {

std::mutex g_andamentoMutex;
std::condition_variable g_andamentoCv;
int g_andamento = 0;

// Shared by the page method and its loaders; the last one to let go frees it, so a loader that ends
// after the page stopped waiting writes into a record nobody reads.
struct EstadoCarga
{
    platform::db::ConnectionParams parametros;
    TPeriodoDashboard periodo;
    TResultadosDashboard resultados;
    // One flag per loader, at the loader's position in the list; true until that loader has ended,
    // by success or by exception.
    std::unique_ptr<std::atomic<bool>[]> pendente;
    // Set when the page gives up; loaders see it through periodo.janelaFechando().
    std::atomic<bool> fechando{false};
    std::mutex mutex;
    std::condition_variable cv;
};

void executaUm(const std::shared_ptr<EstadoCarga> &estado, const TCarregadorDashboard &carregador,
               size_t indice)
{
    try {
        platform::db::Connection conexao(estado->parametros);
        conexao.open();
        carregador(conexao, estado->periodo, estado->resultados);
    } catch (...) {
        // A loader that fails leaves its figures as far as it filled them.
    }
    {
        // The flag changes under the mutex so the waiter cannot test it, miss the notification and
        // then sleep for its full timeout.
        std::lock_guard<std::mutex> lock(estado->mutex);
        estado->pendente[indice].store(false, std::memory_order_release); // publishes the loader's results
    }
    estado->cv.notify_all();
}

} // namespace

bool ExecutaCarregadores(const platform::db::ConnectionParams &parametros, const TPeriodoDashboard &periodo,
                         const std::vector<TCarregadorDashboard> &carregadores,
                         TResultadosDashboard &resultados, const TEsperaDashboard &espera)
{
    auto estado = std::make_shared<EstadoCarga>();
    estado->parametros = parametros;
    estado->periodo = periodo;
    // The copied period gets the record's own flag in place of the caller's pointer, so the flag
    // lives as long as the last loader that may read it.
    estado->periodo.fechando = &estado->fechando;
    // Starting from the caller's values means members no loader writes come back unchanged.
    estado->resultados = resultados;
    const size_t n = carregadores.size();
    estado->pendente = std::make_unique<std::atomic<bool>[]>(n);
    for (size_t i = 0; i < n; ++i)
        estado->pendente[i].store(true, std::memory_order_relaxed);

    for (size_t i = 0; i < n; ++i)
        ExecutaEmSegundoPlano(
            [estado, carregador = carregadores[i], i] { executaUm(estado, carregador, i); });

    const auto todosProntos = [&] {
        // The acquire load pairs with the release store in executaUm, so once every flag reads
        // false all results are visible here. An empty list counts as finished at once.
        for (size_t i = 0; i < n; ++i)
            if (estado->pendente[i].load(std::memory_order_acquire))
                return false;
        return true;
    };
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(estado->mutex);
            // With a message hook the wait wakes at least every 20 ms to keep the window
            // responsive; otherwise 200 ms is enough to poll for interruption.
            estado->cv.wait_for(lock, std::chrono::milliseconds(espera.processaMensagens ? 20 : 200),
                                [&] { return todosProntos(); });
        }
        if (todosProntos())
            break;
        if (espera.interrompe && espera.interrompe()) {
            estado->fechando.store(true, std::memory_order_release);
            return false;
        }
        if (espera.processaMensagens)
            espera.processaMensagens();
    }
    // The loaders may have ended just as the page was interrupted; the results are dropped then
    // too.
    if (espera.interrompe && espera.interrompe()) {
        estado->fechando.store(true, std::memory_order_release);
        return false;
    }
    resultados = estado->resultados;
    return true;
}

std::vector<TCarregadorDashboard> CarregadoresPrincipal()
{
    return {CarregaVendasDIasMes, CarregaValoresSaldoContas, CarregaResumosConta, CarregaEstoqueMinimo,
            CarregaDespesasXReceitas};
}

std::vector<TCarregadorDashboard> CarregadoresFinanceiro()
{
    return {CarregaInadimplencia, CarregaInadimplenciaFaixa, CarregaFluxoCaixa};
}

std::vector<TCarregadorDashboard> CarregadoresVendas()
{
    return {CarregaDadosVendasPorVendedor, CarregaDadosVendaPeriodo, CarregaDadosLucroGrupo,
            CarregaDadosPorDFe};
}

bool MontaDashboardPrincipal(const platform::db::ConnectionParams &parametros,
                             const TPeriodoDashboard &periodo, TResultadosDashboard &resultados,
                             const TEsperaDashboard &espera)
{
    // Cleared before the call copies it, so a failed balance loader shows no accounts rather than
    // the previous ones. The clearing stays even when the wait is interrupted.
    resultados.QtdLinhasSAldoContas = 0;
    resultados.LinhaSaldoContas.clear();
    return ExecutaCarregadores(parametros, periodo, CarregadoresPrincipal(), resultados, espera);
}

bool MontaDashboardFinanceiro(const platform::db::ConnectionParams &parametros,
                              const TPeriodoDashboard &periodo, TResultadosDashboard &resultados,
                              const TEsperaDashboard &espera)
{
    return ExecutaCarregadores(parametros, periodo, CarregadoresFinanceiro(), resultados, espera);
}

bool MontaDashboardVendas(const platform::db::ConnectionParams &parametros, const TPeriodoDashboard &periodo,
                          TResultadosDashboard &resultados, const TEsperaDashboard &espera)
{
    return ExecutaCarregadores(parametros, periodo, CarregadoresVendas(), resultados, espera);
}

void ExecutaEmSegundoPlano(std::function<void()> tarefa)
{
    {
        // Counted before the thread starts, so a caller that waits right after this method already
        // sees the task.
        std::lock_guard<std::mutex> lock(g_andamentoMutex);
        ++g_andamento;
    }
    std::thread([tarefa = std::move(tarefa)] {
        try {
            tarefa();
        } catch (...) {
            // a worker's failure stays inside it
        }
        {
            std::lock_guard<std::mutex> lock(g_andamentoMutex);
            --g_andamento;
        }
        g_andamentoCv.notify_all();
    }).detach();
}

int CarregadoresEmAndamento()
{
    std::lock_guard<std::mutex> lock(g_andamentoMutex);
    return g_andamento;
}

void AguardaCarregadoresEmAndamento()
{
    std::unique_lock<std::mutex> lock(g_andamentoMutex);
    g_andamentoCv.wait(lock, [] { return g_andamento == 0; });
}

} // namespace tavil::backoffice
