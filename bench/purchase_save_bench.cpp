// Saving a new purchase of 500 items (ICMS, PIS, COFINS and IPI rows on each, lots on 50 of them) with three
// instalments, on the embedded engine, counting the wait popup's item steps. Aim: under 3 s per save.
//   build/bin/bench_purchase_save

#include <benchmark/benchmark.h>

#include "../tests/backoffice/documents/purchase_save/nfcompra_save_fixture.h"
#include "platform/core/message_hook.h"

using namespace tavil;
using namespace tavil::test::compra_save;
using namespace tavil::backoffice::purchase_save;

namespace {

constexpr int Itens = 500;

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
        state.ResumeTiming();
        if (!TGravacaoNFCompra(d, Conexao(), Contexto(), &contador).Grava())
            state.SkipWithError("a gravação falhou");
    }
    platform::installMessageHook(anterior);
    state.counters["itens_informados"] = contador.itens;
}
BENCHMARK(BM_GravaCompraDe500Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
