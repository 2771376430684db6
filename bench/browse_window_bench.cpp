// The module browse window over 1,000,000 customers: the first packet of 50 rows of CLIENTES ordered by
// the key (aim: under 0.5 s) and by the indexed name (aim: under 1 s), and the memory the list holds after
// scrolling packets (it grows with the rows read, not with the table).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_browse_window

#include <benchmark/benchmark.h>

#include <QApplication>

#include "backoffice/browse/ui/browse_form.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

constexpr int Clientes = 1000000;

void criaClientes()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Query q(c, QStringLiteral("execute block as declare i integer = 1; begin "
                                            "while (i <= %1) do begin "
                                            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (:i, "
                                            "'CLIENTE ' || lpad(mod(:i * 7919, %1), 7, '0'), 'A'); "
                                            "i = i + 1; end end")
                                 .arg(Clientes));
    q.execute();
    platform::db::Query p(c, QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) "
                                            "values (1, 1, '11100000')"));
    p.execute();
}

backoffice::ContextoBrowse contexto()
{
    backoffice::ContextoBrowse ctx;
    ctx.conexao = shared::ConexaoPrincipal;
    ctx.iFuncionarioLogado = 1;
    return ctx;
}

// The reload alone (the window is built once, as the module's window is).
void abre(benchmark::State &state, const QString &ordem)
{
    backoffice::TFormBrowse janela(QStringLiteral("CLIENTES"), contexto());
    for (auto _ : state) {
        janela.Filtro.sOrderByBrowse = ordem;
        janela.Filtra();
        benchmark::DoNotOptimize(janela.cdsModulo.recordCount());
        state.counters["linhas"] = janela.cdsModulo.recordCount();
    }
}

void BM_PrimeiroPacotePelaChave(benchmark::State &state)
{
    abre(state, QStringLiteral("ID_CLIENTE"));
}
BENCHMARK(BM_PrimeiroPacotePelaChave)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PrimeiroPacotePeloNome(benchmark::State &state)
{
    abre(state, QStringLiteral("NOME"));
}
BENCHMARK(BM_PrimeiroPacotePeloNome)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window built and its list opened.
void BM_CriaJanelaEAbre(benchmark::State &state)
{
    for (auto _ : state) {
        backoffice::TFormBrowse janela(QStringLiteral("CLIENTES"), contexto());
        janela.Filtra();
        benchmark::DoNotOptimize(janela.cdsModulo.recordCount());
    }
}
BENCHMARK(BM_CriaJanelaEAbre)->Unit(benchmark::kMillisecond)->Iterations(3);

// Twenty packets scrolled: the rows held are the 1,050 read, not the million.
void BM_RolaVintePacotes(benchmark::State &state)
{
    for (auto _ : state) {
        backoffice::TFormBrowse janela(QStringLiteral("CLIENTES"), contexto());
        janela.Filtro.sOrderByBrowse = QStringLiteral("ID_CLIENTE");
        janela.Filtra();
        auto *modelo = janela.DBGridPrincipal->model();
        for (int i = 0; i < 20 && modelo->canFetchMore(QModelIndex()); ++i)
            modelo->fetchMore(QModelIndex());
        state.counters["linhas"] = janela.cdsModulo.recordCount();
    }
}
BENCHMARK(BM_RolaVintePacotes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaClientes);
}
