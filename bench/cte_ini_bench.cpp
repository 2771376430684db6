// The CT-e INI text: a road CT-e with 999 NF-e keys read from INI, its XML generated, and written back
// as INI (figure: under 0.5 s for the three).
//   build-release/bin/bench_cte_ini          (make bench)

#include <benchmark/benchmark.h>

#include "../tests/fiscal/cte/cte_documentos.h"
#include "fiscal/cte/ini/cte_ini.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/cte/xml/cte_writer.h"

using namespace tavil::fiscal::cte;

namespace {

void BM_LeEEscreveIniComNotas(benchmark::State &state)
{
    TCTe origem;
    LerCTeXml(origem, cte_docs::RodoviarioComNotas(int(state.range(0))));
    const QString ini = GerarCTeIni(origem);
    for (auto _ : state) {
        TCTe cte;
        LerCTeIni(cte, ini);
        // As the document list does: the XML generated from the tree read (it computes the key).
        TCTeW w(cte);
        w.GerarXml();
        benchmark::DoNotOptimize(GerarCTeIni(cte));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeEEscreveIniComNotas)->Arg(999)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
