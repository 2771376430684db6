// Recording a closed point-of-sale sale of 200 items paid in five ways (cash, debit, credit in three, PIX,
// term in two) and committing it, on the embedded engine made as a store's installation makes it (forced
// writes on, the data folder's page cache; both printed). Aim: under 0,5 s per sale.
//   taskset -c 3 build/bin/bench_pos_nfce_recording [--paginas_cache=256]

#include <benchmark/benchmark.h>

#include "../tests/pos/nfce/gravacao_apoio.h"
#include "bench_database_main.h"
#include "pos/sale/recording/gravacao_venda.h"

using namespace tavil;
using namespace tavil::test::nfce;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

void BM_GravaVendaDe200Itens(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    for (auto _ : state) {
        state.PauseTiming();
        TGravacaoVenda f(&c);
        PreencheVenda(f, 200);
        Pagamento(f, 1, "500");
        Pagamento(f, 4, "300", QString(), QString(), 1);
        Pagamento(f, 3, "600", QString(), QString(), 3);
        Pagamento(f, 8, "300", QString(), QStringLiteral("17"));
        TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), QDate(2030, 1, 5),
                                    platform::Currency(300), 16, 0, 0);
        Pagamento(f, 5, "300");
        TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2030, 2, 5),
                                    platform::Currency(150), 8, 0, 0);
        TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("2"), QDate(2030, 3, 5),
                                    platform::Currency(150), 8, 0, 0);
        state.ResumeTiming();
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Confirma();
    }
}
BENCHMARK(BM_GravaVendaDe200Itens)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBancoDaLoja<QCoreApplication>(
        argc, argv, [] { PreparaLoja(test::TestDatabase::instance().connection()); });
}
