// Readjusting the sale price of 10,000 products: the new prices computed and every price, history row
// and register key written in one transaction with the progress reported per row. Aim: under 5 s.
//   build/bin/bench_prices

#include <numeric>

#include <benchmark/benchmark.h>

#include "backoffice/registrations/prices/price_readjustment.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

// Times GravaReajuste writing the new prices of 10,000 products, three rounds over the same rows.
// The products are inserted once before the loop; each round loads, selects and recalculates them
// with the clock paused, so just the writing is measured.
constexpr int Produtos = 10000;

void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

void BM_GravaReajuste(benchmark::State &state)
{
    // exec and the loop reach the database through this global, so it is set before the first
    // insert and cleared after the last use.
    shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
    exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (:i, 'P' "
                        "|| :i, 'A', 12); "
                        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); i "
                        "= i + 1; end end")
             .arg(Produtos));
    QList<int> ids(Produtos);
    // Fills 1 to 10000, the same ids the block above gave the products.
    std::iota(ids.begin(), ids.end(), 1);
    int chamadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto linhas = backoffice::CarregaLinhasReajuste(*shared::ConexaoPrincipal, ids);
        for (auto &l : linhas)
            l.selecionada = true;
        backoffice::TParametrosReajuste p;
        p.valor = platform::Currency(10);
        backoffice::CalculaReajuste(linhas, 0, p);
        state.ResumeTiming();
        backoffice::TContextoGravacaoReajuste ctx;
        ctx.bMensagem = false;
        ctx.progresso = [&](int, int) { ++chamadas; };
        benchmark::DoNotOptimize(backoffice::GravaReajuste(*shared::ConexaoPrincipal, linhas, ctx));
    }
    // Progress calls per round: at one call per row, 30000 calls over 3 rounds give 10000.
    state.counters["linhas"] = double(chamadas) / double(state.iterations());
    shared::ConexaoPrincipal = nullptr;
}

// The fixed count also avoids trial calls of the function, which would insert the same product ids
// again.
BENCHMARK(BM_GravaReajuste)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
