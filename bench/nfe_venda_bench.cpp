// An NF-e of 990 items built from a recorded sale and signed (goal: under 10 s).
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../tests/fiscal/issuing/venda_fixture.h"
#include "fiscal/issuing/gera_nfe.h"
#include "platform/core/message_hook.h"
#include "support/test_database.h"

// Prepares the sale and certificate once, untimed, then has a new TGeraNFe build and sign the same
// sale, 100, in each iteration. The temporary folder is declared first so that it outlives the
// certificate made in it. A failed build marks the whole run as an error.
static void BM_NFeVenda990Itens(benchmark::State &state)
{
    QTemporaryDir pasta;
    const auto cert = tavil::testes::GeraCertificadoTeste(pasta.path());
    auto &tdb = tavil::test::TestDatabase::instance();
    tavil::testes::issuing::PreparaVendaExemplo(tdb, cert, 988);
    for (auto _ : state) {
        tavil::fiscal::TGeraNFe gera(tdb.connection(), 100, tavil::fiscal::TfscModeloDF::moNFe, false);
        if (!gera.Executa())
            state.SkipWithError("the document was not built");
        benchmark::DoNotOptimize(gera.XMLAssinado());
    }
}
BENCHMARK(BM_NFeVenda990Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
