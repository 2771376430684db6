// The browse window on 100,000 rows: opening its grid (read from the embedded engine) and exporting the
// grid to the HTML page under the wait popup. Aims: opening under 3 s, the export under 10 s.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_browse

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/browse/ui/padrao_browse.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

constexpr int Rows = 100000;

void criaTabela()
{
    auto &c = test::TestDatabase::instance().connection();
    c.executeImmediate("create table T_BENCH_BROWSE (ID integer not null primary key, NOME varchar(60), "
                       "DT_VENCTO date, VALOR numeric(15,2), VLR_RECEBIDO numeric(15,2), STATUS char(1))");
    platform::db::Query q(
        c, QStringLiteral("execute block as declare i integer = 0; begin "
                          "while (i < %1) do begin "
                          "insert into T_BENCH_BROWSE values (:i, 'Cliente número ' || :i, "
                          "dateadd(mod(:i, 90) - 45 day to current_date), mod(:i, 997) * 1.25, "
                          "iif(mod(:i, 3) = 0, 10, null), iif(mod(:i, 7) = 0, 'I', 'A')); "
                          "i = i + 1; end end")
               .arg(Rows));
    q.execute();
}

class TFrmBrowseBench : public shared::TFormPadraoBrowse
{
public:
    TFrmBrowseBench()
    {
        stabela = QStringLiteral("T_BENCH_BROWSE");
        scampocodigo = QStringLiteral("ID");
        QRYCADASTRO->setSql(QStringLiteral("select * from T_BENCH_BROWSE order by ID"));
    }
};

void BM_AbreBrowse(benchmark::State &state)
{
    for (auto _ : state) {
        TFrmBrowseBench janela;
        janela.CDSCADASTRO.open();
        janela.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(janela.CDSCADASTRO.recordCount());
    }
}
BENCHMARK(BM_AbreBrowse)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportaGridHTML(benchmark::State &state)
{
    QTemporaryDir pasta;
    shared::PastaLocal = pasta.path() + QLatin1Char('/');
    TFrmBrowseBench janela;
    janela.CDSCADASTRO.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(shared::ExportaGridHTML(*shared::ConexaoPrincipal, janela.DBGridPrincipal,
                                                         QStringLiteral("Relatório de Contas a Receber")));
    shared::PastaLocal.clear();
}
BENCHMARK(BM_ExportaGridHTML)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaTabela);
}
