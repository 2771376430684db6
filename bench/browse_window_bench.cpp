// The module browse window over 1, 2 and 4 million customers: the first packet of 50 rows of CLIENTES
// ordered by the key and by the indexed name, at each size (aim: flat in the table's size, under 0.1 s at
// 4 million: each figure is printed as a ratio to the same at 1 million); then, at 4 million, the window
// built and opened, and the memory the list holds after scrolling packets (it grows with the rows read, not
// with the table).
//   QT_QPA_PLATFORM=offscreen build-release/bin/bench_browse_window

#include <benchmark/benchmark.h>

#include <vector>

#include <QApplication>

#include "backoffice/browse/ui/browse_form.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

#include "bench_database_main.h"
#include "razao_referencia.h"

using namespace tavil;

namespace {

constexpr int kMilhao = 1000000;
int s_clientes = 0;

// The customers 1 to `total` (those missing added), names spread over the whole alphabet of the index.
void garanteClientes(int total)
{
    if (total <= s_clientes)
        return;
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Query q(c, QStringLiteral("execute block as declare i integer = %1; begin "
                                            "while (i <= %2) do begin "
                                            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (:i, "
                                            "'CLIENTE ' || lpad(mod(:i * 7919, %2), 7, '0'), 'A'); "
                                            "i = i + 1; end end")
                                 .arg(s_clientes + 1)
                                 .arg(total));
    q.execute();
    s_clientes = total;
}

void criaClientes()
{
    garanteClientes(kMilhao);
    auto &c = test::TestDatabase::instance().connection();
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

// The median first packet of each order at 1 million, what the larger sizes are compared with.
double s_umMilhao[2] = {0, 0};

// The reload alone (the window is built once, as the module's window is), at `clientes` customers.
void BM_PrimeiroPacote(benchmark::State &state)
{
    const int clientes = int(state.range(0));
    const int ordem = int(state.range(1));
    const QString coluna = ordem == 0 ? QStringLiteral("ID_CLIENTE") : QStringLiteral("NOME");
    garanteClientes(clientes); // before the timed loop
    backoffice::TFormBrowse janela(QStringLiteral("CLIENTES"), contexto());
    std::vector<double> tempos;
    for (auto _ : state) {
        const double inicio = bench::MsParede();
        janela.Filtro.sOrderByBrowse = coluna;
        janela.Filtra();
        benchmark::DoNotOptimize(janela.cdsModulo.recordCount());
        tempos.push_back(bench::MsParede() - inicio);
        state.counters["linhas"] = janela.cdsModulo.recordCount();
    }
    state.counters["clientes"] = clientes;
    const double mediana = bench::Mediana(tempos);
    if (clientes == kMilhao)
        s_umMilhao[ordem] = mediana;
    char linha[256];
    std::snprintf(linha, sizeof linha,
                  "Primeiro pacote por %s a %dM clientes: %.1f ms = %.2f × o de 1M (%.1f ms); meta: plano, "
                  "< 100 ms a 4M",
                  ordem == 0 ? "ID_CLIENTE" : "NOME", clientes / kMilhao, mediana,
                  s_umMilhao[ordem] > 0 ? mediana / s_umMilhao[ordem] : 0.0, s_umMilhao[ordem]);
    bench::AnotaLinha(linha);
}
// In this order: the table only grows.
BENCHMARK(BM_PrimeiroPacote)
    ->ArgNames({"clientes", "ordem_nome"})
    ->Args({kMilhao, 0})
    ->Args({kMilhao, 1})
    ->Args({2 * kMilhao, 0})
    ->Args({2 * kMilhao, 1})
    ->Args({4 * kMilhao, 0})
    ->Args({4 * kMilhao, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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

// Twenty packets scrolled: the rows held are the 1,050 read, not the millions.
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
    const int saida = bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaClientes);
    bench::ImprimeRazoes();
    return saida;
}
