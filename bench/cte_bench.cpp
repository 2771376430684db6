// Reading a road CT-e that carries 5,000 NF-e keys (a consolidated load): the parse and the whole tree.
// Figure to reach: under 0.5 s per reading.
//   build-release/bin/bench_cte          (make bench)

#include <benchmark/benchmark.h>

#include "../tests/fiscal/cte/cte_documentos.h"
#include "fiscal/cte/xml/cte_reader.h"

using namespace tavil::fiscal::cte;

namespace {

void BM_LeCTeComNotas(benchmark::State &state)
{
    const QString xml = cte_docs::RodoviarioComNotas(int(state.range(0)));
    for (auto _ : state) {
        TCTe cte;
        LerCTeXml(cte, xml);
        if (cte.infCTeNorm.infDoc.infNFe.Count() != state.range(0))
            state.SkipWithError("keys missing");
        benchmark::DoNotOptimize(cte);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeCTeComNotas)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
