// Writing 10,000 roll labels in the three-across layout 1x3 of the Argox OS 214 (the engine's record loop,
// the value terms and the Windows-1252 file text). Aim: under 1 s.
//   build/bin/bench_labels

#include <benchmark/benchmark.h>

#include "backoffice/labels/epl2/epl2_engine.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

void BM_Etiquetas1x3(benchmark::State &state)
{
    const std::shared_ptr<const TTabelaModelo> tabela = TabelaModelo(QStringLiteral("Argox Modelo OS 214"));
    const TLayoutEtiqueta &layout = *tabela->layout(QStringLiteral("1x3"));
    std::vector<TProdutoEtiqueta> produtos;
    for (int i = 0; i < 1000; ++i)
        produtos.push_back({QString::number(1000 + i), QStringLiteral("REF%1").arg(i),
                            QStringLiteral("Camiseta Algodão Pólo nº %1 Azul").arg(i), QStringLiteral("7891234567895"),
                            platform::Currency::fromRaw(12345000 + i), platform::Currency(), 10});
    TOpcoesImpressao opcoes;
    opcoes.preco = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray arquivo = GeraArquivoEtiquetas(layout, opcoes, TFonteProdutos::Estoque, produtos);
        bytes = std::size_t(arquivo.size());
        benchmark::DoNotOptimize(arquivo.constData());
    }
    state.counters["etiquetas"] = 10000;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Etiquetas1x3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
