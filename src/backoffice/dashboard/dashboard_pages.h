#pragma once

#include <functional>
#include <vector>

#include "backoffice/dashboard/dashboard_results.h"
#include "platform/db/connection.h"

// The page methods of the dashboard: each starts its page's loaders together, one worker thread and one
// connection (made from a copy of the main connection's parameters) each, and waits for all of them while
// the caller's event loop keeps running. The main connection is never touched.
namespace tavil::backoffice {

using TCarregadorDashboard =
    std::function<void(platform::db::Connection &, const TPeriodoDashboard &, TResultadosDashboard &)>;

struct TEsperaDashboard
{
    // Asked between waits: true ends the wait early (the dashboard lost the focus, or it is closing).
    std::function<bool()> interrompe;
    // Lets the caller's pending window messages run while the loaders work.
    std::function<void()> processaMensagens;
};

// Runs the loaders in parallel and, when all of them ended, copies what they wrote into `resultados`
// (members of loaders that failed keep their values from before the call). Answers false, leaving
// `resultados` alone, when the wait was interrupted: results that arrive later are dropped.
bool ExecutaCarregadores(const platform::db::ConnectionParams &parametros, const TPeriodoDashboard &periodo,
                         const std::vector<TCarregadorDashboard> &carregadores,
                         TResultadosDashboard &resultados, const TEsperaDashboard &espera = {});

// The loaders of each page, in the order they are started.
std::vector<TCarregadorDashboard> CarregadoresPrincipal();
std::vector<TCarregadorDashboard> CarregadoresFinanceiro();
std::vector<TCarregadorDashboard> CarregadoresVendas();

bool MontaDashboardPrincipal(const platform::db::ConnectionParams &parametros,
                             const TPeriodoDashboard &periodo, TResultadosDashboard &resultados,
                             const TEsperaDashboard &espera = {});
bool MontaDashboardFinanceiro(const platform::db::ConnectionParams &parametros,
                              const TPeriodoDashboard &periodo, TResultadosDashboard &resultados,
                              const TEsperaDashboard &espera = {});
bool MontaDashboardVendas(const platform::db::ConnectionParams &parametros, const TPeriodoDashboard &periodo,
                          TResultadosDashboard &resultados, const TEsperaDashboard &espera = {});

// Runs a task on a worker thread of its own that nobody joins; it counts among the workers below.
void ExecutaEmSegundoPlano(std::function<void()> tarefa);

// Loaders still running after their page stopped waiting (the program waits for them before it ends).
int CarregadoresEmAndamento();
void AguardaCarregadoresEmAndamento();

} // namespace tavil::backoffice
