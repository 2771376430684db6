// Saving a new sale invoice of 500 lines (ICMS, PIS, COFINS and IPI rows on each, lots on 50 of them) billed
// in three instalments, on the embedded engine, counting the wait popup's line steps. Aim: under 3 s per
// save.
//   build/bin/bench_sale_save

#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/backoffice/documents/sale_save/nfvenda_fixture.h"
#include "platform/core/message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::sale_save;

namespace {

constexpr int Linhas = 500;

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

void BM_GravaNotaDe500Linhas(benchmark::State &state)
{
    auto &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    tdb.emptyTables({QStringLiteral("TB_NFVENDA_GEN_ID"), QStringLiteral("TB_CLI_PF"),
                     QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_EMITENTE")});
    nfvenda_teste::GravaCadastros(c);
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    ContaLinhas contador;
    for (auto _ : state) {
        state.PauseTiming();
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        nfvenda_teste::PreencheNota(d, ctx, QDate::currentDate());
        auto &it = d.cdsNFV_Item;
        it.first();
        QVector<QVariant> modelo;
        for (int k = 0; k < it.fieldCount(); ++k)
            modelo << it.field(k).value();
        for (int i = 3; i < Linhas; ++i) {
            d.NovaLinha();
            const int num = int(it.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
            for (int k = 0; k < it.fieldCount(); ++k)
                if (it.field(k).fieldName() != QLatin1String("NUM_ITEM") && modelo[k].isValid())
                    it.field(k).setValue(modelo[k]);
            it.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(num);
            it.post();
            if ((i - 3) % 10 == 0) { // 50 lines with a lot
                d.cdsLoteNFVenda.append();
                d.cdsLoteNFVenda.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(num);
                d.cdsLoteNFVenda.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(1);
                d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(nfvenda_teste::R("10"));
                d.cdsLoteNFVenda.post();
            }
        }
        state.ResumeTiming();
        TGravacaoNFVenda g(d, c, ctx, &contador);
        if (!g.Grava())
            state.SkipWithError("a gravação falhou");
    }
    platform::installMessageHook(anterior);
    state.counters["linhas_informadas"] = contador.linhas;
}
BENCHMARK(BM_GravaNotaDe500Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
