// A DANFE of 990 items laid out and written as PDF (the target is under 5 s per document).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "../tests/fiscal/danfe/documentos_danfe.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/webservices/fsc_nfe.h"

using namespace tavil::fiscal;

// One authorised note is attached before the loop, so only ImprimirDANFEPDF is timed, over three
// passes into a temporary folder that is removed on return. The page count is read after the last
// pass.
static void BM_DanfePdf990Itens(benchmark::State &state)
{
    QTemporaryDir pasta;
    TFscNFe nfe;
    TFscNFeDANFEFR danfe;
    danfe.setFscNFe(&nfe);
    danfe.setPathPDF(pasta.path());
    danfe.FastFile = QStringLiteral("Fast\\DANFeRetrato.fr3");
    nfe.NotasFiscais.Add().NFe().Assign(tavil::testes::danfe::NFeAutorizada(990));
    for (auto _ : state) {
        danfe.ImprimirDANFEPDF(nullptr);
        benchmark::DoNotOptimize(danfe.ArquivoPDF());
    }
    state.counters["paginas"] = danfe.Paginas().pageCount();
}
BENCHMARK(BM_DanfePdf990Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Must come before QGuiApplication, which picks its platform plugin while being constructed;
    // it also replaces any value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
