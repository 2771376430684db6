// Ringing up at the counter: Enter on a 13-digit bar code until the line is in the grid's model, over
// 100,000 products (with stock, prices, NCM and IBPT rows) on the embedded engine. Aim: median under
// 20 ms, and the 300th item of a sale as fast as the first (the sale reopened every 300 items).
//   build/bin/bench_pos_sale_entry

#include <benchmark/benchmark.h>

#include "bench_database_main.h"
#include "platform/db/query.h"
#include "pos/sale/entry/item_entry.h"

using namespace tavil;

namespace {

constexpr int kProdutos = 100000;

void Semeia()
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    platform::db::Query q(
        c, QStringLiteral("execute block as declare i integer = 1; begin "
                          "while (i <= 100000) do begin "
                          "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA, ID_TIPOITEM, "
                          "PRC_VENDA) values (:i, 'PRODUTO ' || :i, 'A', 'UN', 0, 1 + mod(:i, 50)); "
                          "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
                          "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, STATUS, QTD_ATUAL, "
                          "COD_NCM) values (:i, '789' || lpad(:i, 10, '0'), 'A', 1000000, "
                          "lpad(mod(:i, 500), 8, '1')); "
                          "i = i + 1; end "
                          "i = 0; while (i < 500) do begin "
                          "insert into TB_ALIQUOTAS_IBPT (ID_ALIQUOTA, CODIGO, ALIQNAC_IBPT, ALIQEST_IBPT, "
                          "ALIQMUN_IBPT) values (:i + 1, lpad(:i, 8, '1'), 4.2, 18, 0); i = i + 1; end end"));
    q.execute();
}

void BM_EnterNoCodigoDeBarras(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    pos::TParametrosVenda p;
    pos::TVendaPdv venda(c, p);
    pos::TPesquisaProdutoPdv pesquisa(c);
    pos::TEntradaItem entrada(venda, pesquisa);
    venda.AbreVenda();
    int n = 0;
    for (auto _ : state) {
        if (venda.iItemCupom >= int(state.range(0))) {
            state.PauseTiming();
            venda.AbreVenda();
            state.ResumeTiming();
        }
        const int id = 1 + (n++ * 7919) % kProdutos;
        entrada.comando = QStringLiteral("789") + QString::number(id).rightJustified(10, u'0');
        if (entrada.TentaRegistrarItem() != pos::TResultadoEntrada::Registrado)
            state.SkipWithError("item not registered");
        benchmark::DoNotOptimize(venda.cupom().rowCount());
    }
}
// 1: every item is the first of its sale; 300: items 1 to 300 of a sale.
BENCHMARK(BM_EnterNoCodigoDeBarras)
    ->Arg(1)
    ->Arg(300)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, Semeia);
}
