// Writing transport documents: a road CT-e with 5,000 NF-e keys (figure: under 0.5 s per writing) and a
// GTV-e with 999 cash items (figure: under 50 ms).
//   build-release/bin/bench_cte_writer          (make bench)

#include <benchmark/benchmark.h>

#include "../tests/fiscal/cte/cte_documentos.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/cte/xml/cte_writer.h"

using namespace tavil::fiscal::cte;

namespace {

void BM_EscreveCTeComNotas(benchmark::State &state)
{
    TCTe cte;
    LerCTeXml(cte, cte_docs::RodoviarioComNotas(int(state.range(0))));
    for (auto _ : state) {
        TCTeW w(cte);
        w.GerarXml();
        benchmark::DoNotOptimize(w.Gerador.ArquivoFormatoXML);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EscreveCTeComNotas)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EscreveGTVe(benchmark::State &state)
{
    TCTe cte;
    LerCTeXml(cte, cte_docs::GTVe());
    while (cte.detGTV.infEspecie.Count() < state.range(0))
        cte.detGTV.infEspecie.New().vEspecie = 10;
    for (auto _ : state) {
        TCTeW w(cte);
        w.GerarXml();
        benchmark::DoNotOptimize(w.Gerador.ArquivoFormatoXML);
    }
}
BENCHMARK(BM_EscreveGTVe)->Arg(999)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
