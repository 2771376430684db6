// Fiscor's range run: 1,000 pending sales issued on the worker (the same code as F11) against the tax
// authority's stand-in answering at once, on the embedded engine. Aim: at least 50 documents a second.
//   build/bin/bench_issuer_range

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>

#include "../tests/issuer/actions/emissao_teste.h"
#include "bench_database_main.h"
#include "issuer/actions/processamento_nfe.h"
#include "platform/core/sleeper.h"
#include "razao_referencia.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;

namespace {

// Copies a block of sales into the test database once, then times one pass over them: the range is
// read into lines, TProcessamentoNFe works through them, and its signals count the authorised ones
// and end a local event loop. prepara must come first, as it fills the pointers and data path used
// here. This constant sizes the copies, the range and the expected count alike.
constexpr int kDocumentos = 1000;

QTemporaryDir *s_pasta = nullptr;
testes::CertificadoTeste *s_cert = nullptr;
test::TestPki *s_pki = nullptr;
test::SefazStandIn *s_sefaz = nullptr;
QString s_dados;

void prepara()
{
    s_pasta = new QTemporaryDir;
    s_cert = new testes::CertificadoTeste(testes::GeraCertificadoTeste(s_pasta->path()));
    s_pki = new test::TestPki;
    const QString schemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
    s_sefaz = new test::SefazStandIn(*s_pki, schemas);
    auto &tdb = test::TestDatabase::instance();
    s_dados = testes::PreparaEmissaoNFe(tdb, *s_cert, *s_pki, *s_sefaz, schemas);
    // Waits that go through the sleeper return at once, so they add nothing to the figure.
    platform::setSleeper([](std::chrono::milliseconds) {});
    // The last argument runs from 1000 to 1999, the same bounds the benchmark gives
    // LinhasFaixaNFe.
    for (int i = 0; i < kDocumentos; ++i)
        testes::issuing::CopiaVendaExemplo(tdb.connection(), 1001 + i, 1000 + i);
}

void BM_FaixaDeMilVendasEmitidas(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    for (auto _ : state) {
        const QList<issuer::TLinhaNFe> linhas =
            issuer::LinhasFaixaNFe(c, 1000, 1000 + kDocumentos - 1, QStringLiteral("1"));
        issuer::TProcessamentoNFe p(c.params(), s_dados + QLatin1Char('/'), false);
        int emitidas = 0;
        QObject::connect(&p, &issuer::TProcessamentoNFe::Concluida, &p,
                         [&](int, const issuer::TLinhaNFe &l, issuer::TDesfechoEmissao) {
                             emitidas += l.status == QLatin1String("100");
                         });
        QEventLoop laco;
        // Connected before Processa starts, or Fim could pass with nothing to end the loop.
        QObject::connect(&p, &issuer::TProcessamentoNFe::Fim, &laco, &QEventLoop::quit);
        // This clock leaves out reading the range and building p, which the documentos_por_s rate
        // includes.
        const double inicio = bench::MsParede();
        p.Processa(linhas);
        laco.exec();
        const double ms = bench::MsParede() - inicio;
        if (emitidas != kDocumentos)
            state.SkipWithError("not every document was authorised");
        state.counters["documentos_por_s"] = benchmark::Counter(emitidas, benchmark::Counter::kIsRate);
        char linha[256];
        // With 20,000 ms for the 1,000 documents this gives 50.0 per second and 20.0 ms each,
        // exactly the goal.
        std::snprintf(linha, sizeof linha,
                      "Faixa de %d NF-e: %.1f documentos por segundo (%.1f ms por documento); meta: ≥ 50 por "
                      "segundo",
                      kDocumentos, emitidas * 1e3 / ms, ms / kDocumentos);
        bench::AnotaLinha(linha);
    }
}
// Real time, because the main thread's CPU time would miss what the worker does.
BENCHMARK(BM_FaixaDeMilVendasEmitidas)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const int saida = bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, prepara);
    bench::ImprimeRazoes();
    delete s_pasta; // the test certificate's folder goes with the run
    return saida;
}
