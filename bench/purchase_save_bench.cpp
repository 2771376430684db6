// Saving a new purchase of 500 items (ICMS, PIS, COFINS and IPI rows on each, lots on 50 of them) with three
// instalments, on the embedded engine made as a store's installation makes it (forced writes on, the data
// folder's page cache; both printed), counting the wait popup's item steps, beside the reference: the raw
// insert of as many rows as the save wrote. Aim: under 3 s per save.
//   taskset -c 3 build/bin/bench_purchase_save [--paginas_cache=256]

#include <benchmark/benchmark.h>

#include "../tests/backoffice/documents/purchase_save/nfcompra_save_fixture.h"
#include "bench_database_main.h"
#include "insercao_bruta.h"
#include "platform/core/message_hook.h"

using namespace tavil;
using namespace tavil::test::compra_save;
using namespace tavil::backoffice::purchase_save;

namespace {

constexpr int Itens = 500;
qint64 g_linhasEscritas = 0; // by the last save
qint64 g_transacoes = 0;     // started by the last save

class SemDialogos : public platform::MessageHook
{
public:
    void showMessage(const QString &, platform::MessageKind, const QString &) override {}
    int ask(const QString &, const QString &, int) override { return platform::AnswerYes; }
};

class ContaItens : public IObservadorGravacaoNFCompra
{
public:
    int itens = 0;
    void Etapa(TEtapaGravacaoNFCompra etapa, int, int, const QString &) override
    {
        if (etapa == TEtapaGravacaoNFCompra::Item)
            ++itens;
    }
};

void BM_GravaCompraDe500Itens(benchmark::State &state)
{
    Prepara();
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    ContaItens contador;
    int numero = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        TDadosNFCompra d(Conexao());
        CompraDoisItens(d);
        auto &cab = d.CDSNFCOMPRA();
        cab.edit();
        cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(++numero);
        cab.post();
        auto &it = d.cdsNFC_Item;
        it.first();
        QVector<QVariant> modelo;
        for (int k = 0; k < it.fieldCount(); ++k)
            modelo << it.field(k).value();
        // The first item carries every tax row: the others are copies of it.
        for (int i = 2; i < Itens; ++i) {
            d.NovaLinha();
            const int num = int(it.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
            for (int k = 0; k < it.fieldCount(); ++k)
                if (it.field(k).fieldName() != QLatin1String("NUM_ITEM") &&
                    it.field(k).fieldName() != QLatin1String("STATUSGRAVACAO") && modelo[k].isValid())
                    it.field(k).setValue(modelo[k]);
            it.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(num);
            it.post();
            if (i % 10 == 0) // 50 items with a lot
                Lote(d, num, qPrintable(QStringLiteral("B-%1").arg(i)), "2028-01-31", "24");
        }
        const qint64 antes = bench::LinhasEscritasPelaConexao(Conexao());
        const qint64 transacao = bench::ProximaTransacao(Conexao());
        state.ResumeTiming();
        if (!TGravacaoNFCompra(d, Conexao(), Contexto(), &contador).Grava())
            state.SkipWithError("a gravação falhou");
        state.PauseTiming();
        g_linhasEscritas = bench::LinhasEscritasPelaConexao(Conexao()) - antes;
        g_transacoes = bench::ProximaTransacao(Conexao()) - transacao - 2; // less the counts' own
        state.ResumeTiming();
    }
    platform::installMessageHook(anterior);
    state.counters["itens_informados"] = contador.itens;
    state.counters["linhas_escritas"] = double(g_linhasEscritas);
    state.counters["transacoes"] = double(g_transacoes);
}
BENCHMARK(BM_GravaCompraDe500Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: as many rows as the save wrote, inserted raw in one transaction.
void BM_ReferenciaInsercaoBruta(benchmark::State &state)
{
    bench::InsercaoBruta(state, Conexao(), g_linhasEscritas);
}
BENCHMARK(BM_ReferenciaInsercaoBruta)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBancoDaLoja<QCoreApplication>(argc, argv, [] {});
}
