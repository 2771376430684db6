// The browse window on 100,000 rows: opening its grid (read from the embedded engine by packets) to the
// first packet shown (aim: under 0.1 s) and with every row read, and exporting the grid to the HTML page
// under the wait popup (aim: under 10 s). Reference: the same rows read by a plain query, field by field.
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
        Coluna_Ordenar = 0; // the list shown in the order the statement gives
    }
};

// The window built, its list opened and shown (with `todas`, every row read after).
void abre(benchmark::State &state, bool todas)
{
    for (auto _ : state) {
        TFrmBrowseBench janela;
        janela.CDSCADASTRO.open();
        janela.show();
        QApplication::processEvents();
        if (todas)
            janela.CDSCADASTRO.fetchAll();
        benchmark::DoNotOptimize(janela.CDSCADASTRO.recordCount());
        state.counters["linhas"] = janela.CDSCADASTRO.recordCount();
    }
}

// The window built, its list opened and shown with the first packet.
void BM_AbreBrowsePrimeiroPacote(benchmark::State &state)
{
    abre(state, false);
}
BENCHMARK(BM_AbreBrowsePrimeiroPacote)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with every row read (as before an export or a sort by another column).
void BM_AbreBrowseTodasAsLinhas(benchmark::State &state)
{
    abre(state, true);
}
BENCHMARK(BM_AbreBrowseTodasAsLinhas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reference: the rows read by a plain query, every field taken as a value.
void BM_ReferenciaLeituraCrua(benchmark::State &state)
{
    for (auto _ : state) {
        platform::db::Query q(*shared::ConexaoPrincipal,
                              QStringLiteral("select * from T_BENCH_BROWSE order by ID"));
        q.open();
        int linhas = 0;
        for (; !q.eof(); q.next(), ++linhas)
            for (int i = 0; i < q.fieldCount(); ++i)
                benchmark::DoNotOptimize(q.field(i).asVariant());
        state.counters["linhas"] = linhas;
    }
}
BENCHMARK(BM_ReferenciaLeituraCrua)->Unit(benchmark::kMillisecond)->Iterations(3);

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
