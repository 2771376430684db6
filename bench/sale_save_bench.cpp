// Saving a new sale invoice of 500 lines (ICMS, PIS, COFINS and IPI rows on each, lots on 50 of them) billed
// in three instalments, on the embedded engine made as a store's installation makes it (forced writes on, the
// data folder's page cache; both printed), counting the wait popup's line steps, beside the reference: the
// raw insert of as many rows as the save wrote. Aim: under 3 s per save; the figure line (interleaved
// rounds) gives the save as a ratio to the raw insert, goal at most 2.
//   taskset -c 3 build/bin/bench_sale_save [--paginas_cache=256]

#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/backoffice/documents/sale_save/nfvenda_fixture.h"
#include "bench_database_main.h"
#include "insercao_bruta.h"
#include "platform/core/message_hook.h"
#include "rodadas_intercaladas.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::sale_save;

namespace {

constexpr int Linhas = 500;
qint64 g_linhasEscritas = 0; // by the last save
qint64 g_transacoes = 0;     // started by the last save

class SemDialogos : public platform::MessageHook
{
public:
    void showMessage(const QString &, platform::MessageKind, const QString &) override {}
    int ask(const QString &, const QString &, int) override { return platform::AnswerYes; }
};

class ContaLinhas : public IObservadorGravacaoNFVenda
{
public:
    int linhas = 0;
    void Etapa(TEtapaGravacaoNFVenda etapa, int, int, const QString &) override
    {
        if (etapa == TEtapaGravacaoNFVenda::Item)
            ++linhas;
    }
};

// A new invoice of 500 lines as the window holds it before the save (three lines from the fixture, the rest
// copies of the first, every tenth with a lot).
void PreencheNota(TDadosNFVenda &d, TContextoGravacaoNFVenda &ctx)
{
    nfvenda_teste::PreencheNota(d, ctx, QDate::currentDate());
    for (int i = 3; i < Linhas; ++i) {
        const int num = nfvenda_teste::CopiaPrimeiraLinha(d);
        if ((i - 3) % 10 == 0) { // 50 lines with a lot
            d.cdsLoteNFVenda.append();
            d.cdsLoteNFVenda.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(num);
            d.cdsLoteNFVenda.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(1);
            d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(nfvenda_teste::R("10"));
            d.cdsLoteNFVenda.post();
        }
    }
}

void PreparaBanco(platform::db::Connection &c)
{
    static bool pronto = false;
    if (pronto)
        return;
    pronto = true;
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_GEN_ID"),
                                                QStringLiteral("TB_CLI_PF"), QStringLiteral("TB_CLIENTE"),
                                                QStringLiteral("TB_EMITENTE")});
    nfvenda_teste::GravaCadastros(c);
    bench::CriaTabelaInsercaoBruta(c);
}

void BM_GravaNotaDe500Linhas(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    PreparaBanco(c);
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    ContaLinhas contador;
    for (auto _ : state) {
        state.PauseTiming();
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        PreencheNota(d, ctx);
        const qint64 antes = bench::LinhasEscritasPelaConexao(c);
        const qint64 transacao = bench::ProximaTransacao(c);
        state.ResumeTiming();
        TGravacaoNFVenda g(d, c, ctx, &contador);
        if (!g.Grava())
            state.SkipWithError("a gravação falhou");
        state.PauseTiming();
        g_linhasEscritas = bench::LinhasEscritasPelaConexao(c) - antes;
        g_transacoes = bench::ProximaTransacao(c) - transacao - 2; // less the counts' own
        state.ResumeTiming();
    }
    platform::installMessageHook(anterior);
    state.counters["linhas_informadas"] = contador.linhas;
    state.counters["linhas_escritas"] = double(g_linhasEscritas);
    state.counters["transacoes"] = double(g_transacoes);
}
BENCHMARK(BM_GravaNotaDe500Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: as many rows as the save wrote, inserted raw in one transaction.
void BM_ReferenciaInsercaoBruta(benchmark::State &state)
{
    bench::InsercaoBruta(state, test::TestDatabase::instance().connection(), g_linhasEscritas);
}
BENCHMARK(BM_ReferenciaInsercaoBruta)->Unit(benchmark::kMillisecond)->Iterations(3);

// The figure: the save beside the raw insert of the rows it wrote, round after round (goal: at most twice
// the reference).
void BM_GravacaoSobreInsercaoBruta(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    PreparaBanco(c);
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    std::unique_ptr<TDadosNFVenda> d;
    std::unique_ptr<TContextoGravacaoNFVenda> ctx;
    qint64 linhas = g_linhasEscritas;
    bench::Comparacao comp;
    comp.figura = "Gravação da nota de 500 linhas";
    comp.referencia = "a inserção bruta das mesmas linhas";
    comp.meta = "razão <= 2";
    comp.prepara = [&] {
        d = std::make_unique<TDadosNFVenda>();
        ctx = std::make_unique<TContextoGravacaoNFVenda>();
        PreencheNota(*d, *ctx);
    };
    comp.mede = [&] {
        TGravacaoNFVenda g(*d, c, *ctx);
        if (!g.Grava())
            state.SkipWithError("a gravação falhou");
    };
    if (linhas == 0) { // the rows a save writes, counted once outside the rounds
        comp.prepara();
        const qint64 antes = bench::LinhasEscritasPelaConexao(c);
        comp.mede();
        linhas = bench::LinhasEscritasPelaConexao(c) - antes;
    }
    comp.mideReferencia = [&] { bench::InsereLinhasBrutas(c, linhas); };
    bench::RodaIntercaladas(state, comp);
    platform::installMessageHook(anterior);
    state.counters["linhas_escritas"] = double(linhas);
}
BENCHMARK(BM_GravacaoSobreInsercaoBruta)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBancoDaLoja<QCoreApplication>(argc, argv, [] {});
}
