// Santa Catarina's first fiscal document of the day on a catalogue of 100,000 products whose stock changed
// for 1 % since the last snapshot: the E2 register repaired (both sides read once, only the changed rows
// written and keyed) and the day's E1 row (aim: under 10 s). The progress is counted: one call a product.
//   build/bin/bench_pos_estoque_paf

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "platform/db/query.h"
#include "pos/documents/paf/first_fiscal_document.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

constexpr int Produtos = 100000;

void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

void prepara()
{
    exec(QStringLiteral(
             "execute block as declare i integer = 1; begin while (i <= %1) do begin "
             "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, PRC_VENDA) values "
             "(:i, 'PRODUTO ' || :i, 'UN', 'A', 2.5); "
             "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
             "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (:i, 10); "
             "insert into TB_E2_SIS (ID_IDENTIFICADOR, QTD_ESTOQUE, DATA) values (:i, 10, current_date - 1); "
             "i = i + 1; end end")
             .arg(Produtos));
    // 1 % sold since yesterday's snapshot.
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 9 where mod(ID_IDENTIFICADOR, 100) = 0"));
}

void BM_PrimeiroDocumentoDoDia(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    int avisos = 0;
    int reescritas = 0;
    for (auto _ : state) {
        const auto r = pos::AtualizaEstoquePAF(c, {"11.222.333/0001-81", "251234567", "998877", "MERCADO LTDA"},
                                               QDateTime::currentDateTime(), [&](int, int) { ++avisos; });
        reescritas = r.reescritas;
    }
    state.counters["produtos"] = avisos;
    state.counters["reescritas"] = reescritas;
}
BENCHMARK(BM_PrimeiroDocumentoDoDia)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, prepara);
}
