// The three dashboard pages with their loaders in parallel on a large database: 200,000 sales and
// 500,000 receivables (TAVIL_BENCH_ESCALA scales them, 1 by default). The counter "principal_livre"
// counts the answers the main connection gave while a page was loading: it stays free.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "backoffice/dashboard/dashboard_pages.h"
#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Three benchmarks share one routine, Pagina, and differ only in the page builder they hand it as
// a function pointer. Pagina fills the database on the first call, fixes the period to the current
// month and times the builder, whose waiting callback queries the main connection and counts each
// reply.
void Preenche()
{
    // Each benchmark calls this, and the rows carry fixed ids, so a second fill would insert the
    // same ids again.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    // A scale of 0.5 gives 100,000 sales and 250,000 receivables. Text that is not a number
    // converts to 0, and then neither loop inserts a row.
    const double escala = qEnvironmentVariableIsSet("TAVIL_BENCH_ESCALA")
                              ? qEnvironmentVariable("TAVIL_BENCH_ESCALA").toDouble()
                              : 1.0;
    const int vendas = int(200000 * escala), contas = int(500000 * escala);
    auto &c = test::TestDatabase::instance().connection();
    // Each sale has one item of product 1. Dates go back 0 to 729 days, totals run from 10 to 99
    // and the seller from 0 to 9.
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = 0; begin "
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_CUSTO) values (1, 'Produto', 'A', "
            "5); "
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1, 1); "
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM) values (1, 1, 2); "
            "while (i < %1) do begin "
            "insert into TB_NFVENDA (ID_NFVENDA, DT_EMISSAO, ENT_SAI, STATUS, NF_MODELO, ID_NATOPE, "
            "ID_VENDEDOR) "
            "values (:i, dateadd(-mod(:i, 730) day to current_date), 1, 'F', '55', 1, mod(:i, 10)); "
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
            "PERC_COMISSAO) "
            "values (:i, :i, 1, 1, 10 + mod(:i, 90), 2); i = i + 1; end end")
            .arg(vendas));
    // Due dates run from 30 days ahead to 369 days back. Even ids are settled in full on their due
    // date, odd ones stay open: id 31 fell due yesterday and has no payment.
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into TB_CONTA_RECEBER (ID_CTAREC, DT_VENCTO, VLR_CTAREC) "
            "values (:i, dateadd(-mod(:i, 400) + 30 day to current_date), 100); "
            "if (mod(:i, 2) = 0) then insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, "
            "TIP_RECBTO) values (:i, :i, dateadd(-mod(:i, 400) + 30 day to current_date), 100, 'N'); "
            "i = i + 1; end end")
            .arg(contas));
}

void Pagina(benchmark::State &state,
            bool (*monta)(const platform::db::ConnectionParams &, const TPeriodoDashboard &,
                          TResultadosDashboard &, const TEsperaDashboard &))
{
    Preenche();
    auto &tdb = test::TestDatabase::instance();
    TPeriodoDashboard p;
    p.Hoje = QDate::currentDate();
    p.DataInicio = QDate(p.Hoje.year(), p.Hoje.month(), 1);
    // The last day of the month, whatever its length: 1 February 2024 goes to 1 March, then back
    // to 29 February.
    p.DataFim = p.DataInicio.addMonths(1).addDays(-1);
    p.iContaIntegracaoCAIXA = 1;
    long livres = 0;
    TEsperaDashboard espera;
    // Runs on the main connection, while the builder gets only connection parameters. The lambda
    // holds livres by reference, so the count survives from pass to pass.
    espera.processaMensagens = [&] {
        platform::db::Query q(tdb.connection(), QStringLiteral("select 1 from RDB$DATABASE"));
        q.open();
        ++livres;
    };
    for (auto _ : state) {
        TResultadosDashboard r;
        benchmark::DoNotOptimize(monta(tdb.params(), p, r, espera));
    }
    // The sum over all the passes, not an average per pass.
    state.counters["principal_livre"] = double(livres);
}

void BM_Principal(benchmark::State &s)
{
    Pagina(s, MontaDashboardPrincipal);
}
void BM_Financeiro(benchmark::State &s)
{
    Pagina(s, MontaDashboardFinanceiro);
}
void BM_Vendas(benchmark::State &s)
{
    Pagina(s, MontaDashboardVendas);
}

} // namespace

BENCHMARK(BM_Principal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Financeiro)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Vendas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
