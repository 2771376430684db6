// A bank statement of 5,000 entries matched against 20,000 uncleared movements (aim: under 1 s), the
// first 5,000 of one amount each, in reverse order.
//   build/bin/bench_statement_matching

#include <benchmark/benchmark.h>

#include "backoffice/finance/bankfiles/statement_matching.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

constexpr int Movimentos = 20000;
constexpr int Lancamentos = 5000;

void BM_ConciliaLancamentos(benchmark::State &state)
{
    std::vector<TMovimentoConciliacao> base(Movimentos);
    for (int i = 0; i < Movimentos; ++i) {
        base[std::size_t(i)].idMovimento = i + 1;
        // Every amount differs: movement 1 has the raw value 137 and movement 5,000 has 685,000,
        // so an amount points to just one movement.
        base[std::size_t(i)].valor = platform::Currency::fromRaw(std::int64_t(i + 1) * 137);
    }
    std::vector<TLancamentoImportado> extrato(Lancamentos);
    for (int i = 0; i < Lancamentos; ++i) {
        // Entry 0 gets 5,000 * 137 = 685,000, the amount of movement 5,000, and the last entry
        // gets 137, that of movement 1.
        extrato[std::size_t(i)].Valor = platform::Currency::fromRaw(std::int64_t(Lancamentos - i) * 137);
        extrato[std::size_t(i)].Data = QDate(2026, 1, 2);
        extrato[std::size_t(i)].NumReg = i;
    }
    for (auto _ : state) {
        // Fresh copies give each pass the same starting data; the copying is inside the measured
        // time.
        auto movs = base;
        auto lancs = extrato;
        pValoresRepetidos(lancs);
        const int n = ConciliaLancamentos(lancs, movs);
        if (n != Lancamentos)
            state.SkipWithError("not every entry matched");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ConciliaLancamentos)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
