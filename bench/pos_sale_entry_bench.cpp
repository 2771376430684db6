// Ringing up at the counter: Enter on a 13-digit bar code until the line is in the grid's model, over
// 100,000 products (with stock, prices, NCM and IBPT rows, a grade on every tenth and today's price on
// every seventh) on the embedded engine. Aim: median under 20 ms, and the 300th item of a sale as fast as
// the first (the sale reopened every 300 items). The product grid's first page: under 50 ms for a
// beginning ("COMEÇANDO"), under 300 ms for two words anywhere.
//   build/bin/bench_pos_sale_entry

#include <benchmark/benchmark.h>

#include "bench_database_main.h"
#include "platform/db/query.h"
#include "pos/sale/entry/item_entry.h"
#include "pos/sale/entry/product_grid_search.h"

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
                          "PRC_VENDA) values (:i, decode(mod(:i, 10), 0, 'ARROZ', 1, 'FEIJAO', 2, 'CAFE', "
                          "3, 'ACUCAR', 4, 'OLEO', 5, 'LEITE', 6, 'SABAO', 7, 'BISCOITO', 8, 'MACARRAO', "
                          "'FARINHA') || decode(mod(:i / 10, 8), 0, ' TIPO 1', 1, ' INTEGRAL', 2, ' PREMIUM', "
                          "3, ' LIGHT', 4, ' TRADICIONAL', 5, ' TIPO 2', 6, ' ESPECIAL', ' EXTRA') "
                          "|| ' ' || :i, 'A', 'UN', 0, 1 + mod(:i, 50)); "
                          "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
                          "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, STATUS, QTD_ATUAL, "
                          "COD_NCM) values (:i, '789' || lpad(:i, 10, '0'), 'A', 1000000, "
                          "lpad(mod(:i, 500), 8, '1')); "
                          "if (mod(:i, 10) = 3) then insert into TB_EST_GRADE (ID_IDENTIFICADOR, DESCRICAO) "
                          "values (:i, 'AZUL ' || mod(:i, 7)); "
                          "if (mod(:i, 7) = 0) then insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, "
                          "DT_INICIO, DT_FIM) values (:i, 2, current_date - 1, current_date + 1); "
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

// The first page of the product grid as the screen reads it.
void BM_GradeProdutos(benchmark::State &state, const char *tipo, const char *texto)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    pos::TConsultaGradeProdutos consulta(c, QString::fromUtf8(tipo), pos::MontaFiltroTipoItem(c));
    for (auto _ : state) {
        consulta.Consulta(QString::fromUtf8(texto));
        if (consulta.linhas().isEmpty())
            state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(consulta.linhas().size());
    }
}
BENCHMARK_CAPTURE(BM_GradeProdutos, comecando, "COMEÇANDO", "ACUCAR LIGHT")
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GradeProdutos, duas_palavras, "CONTENDO", "light acucar")
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GradeProdutos, duas_palavras_raras, "CONTENDO", "extra 99999")
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, Semeia);
}
