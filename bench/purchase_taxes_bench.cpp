// The purchase invoice's tax computation: 500 items with the context loaded (aim: under 50 ms).
//   build/bin/bench_purchase_taxes

#include <benchmark/benchmark.h>

#include "backoffice/documents/purchase/impostos_compra_fixture.h"

using namespace tavil;
using namespace tavil::test::compra;

namespace {

constexpr int Itens = 500;

void BM_CalculaImpostosCompra500Itens(benchmark::State &state)
{
    TContextoCompra ctx = contexto();
    ctx.emitente.UF = ctx.fornecedor.UF = QStringLiteral("PR");
    ctx.taxas.emplace("D33", taxa("D33", "33,33"));
    const char *csts[] = {"000", "010", "020", "051", "060", "040"};
    std::vector<TLinhaCompra> linhas;
    for (int i = 0; i < Itens; ++i) {
        ctx.produtos[i + 1] = backoffice::purchase::TProdutoCompra{
            i % 7 == 0 ? std::optional<int>(9) : std::nullopt, i % 2 ? Currency(40) : Currency(),
            i % 3 ? QString() : QStringLiteral("D33")};
        TLinhaCompra l = item(i + 1, csts[i % 6], "18", "3", "17,35");
        l.POR_IPI = Currency(5);
        l.ALIQ_ST_DEST = Currency(18);
        l.POR_PIS = R("1,65");
        l.POR_COFINS = R("7,6");
        l.ID_MOTIVO_DESO = 9;
        linhas.push_back(l);
    }
    TEstadoCompra est = estado("PR");
    TCabecalhoCompra cab;
    cab.CODIGO_BASE = 41;
    cab.CODIGO_BASE_IPI = 24;
    cab.VLR_FRETE = R("99,99");
    cab.VLR_SEGURO = Currency(10);
    cab.VLR_DESP = R("7,77");
    const backoffice::purchase::TCalculoImpostosNFCompra calculo(ctx);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculo.CalculaImpostos(linhas, cab, est));
}
BENCHMARK(BM_CalculaImpostosCompra500Itens)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
