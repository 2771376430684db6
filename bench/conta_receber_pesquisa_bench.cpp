// The customer box of the receivable dialog over 100,000 active customers: a prefix search ("Começando com")
// typed and Enter pressed, the grid filled with the names found (aim: under 50 ms).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_conta_receber_pesquisa

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"
#include "platform/db/query.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// A block run inside the database writes the customers once, then one benchmark drives the search
// box directly: mode, text and Pesquisa, with the grid's row count read back. Nothing is typed
// through key events, so the time covers Pesquisa and the filling of the grid.
constexpr int Clientes = 100000;

void criaClientes()
{
    // The name is the id padded to six digits plus a suffix: 7 gives "CLIENTE 000007 JOSÉ", 8
    // gives "CLIENTE 000008 MARIA".
    platform::db::Query q(
        test::TestDatabase::instance().connection(),
        QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                       "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (:i, 'CLIENTE ' || "
                       "lpad(:i, 6, '0') || iif(mod(:i, 7) = 0, ' JOSÉ', ' MARIA'), 'A'); i = i + 1; "
                       "end end")
            .arg(Clientes));
    q.execute();
}

void BM_PesquisaClientePorPrefixo(benchmark::State &state)
{
    // Declared before the box, which receives its address, so it is destroyed after it.
    QWidget dono;
    backoffice::TCaixaPesquisaConta caixa(backoffice::TCaixaPesquisaConta::TTipoCaixa::Contraparte,
                                          backoffice::contas::TLadoConta::Receber,
                                          QStringLiteral("EditCliente"), &dono);
    caixa.defineModo(backoffice::contas::TModoPesquisa::ComecandoCom);
    for (auto _ : state) {
        caixa.Esquece();
        // Ids 99900 to 99999 are stored as 099900 to 099999, so 100 names have 0999 as their first
        // digits.
        caixa.edit->setText(QStringLiteral("cliente 0999"));
        caixa.Pesquisa();
        benchmark::DoNotOptimize(caixa.grade->rowCount());
        state.counters["linhas"] = caixa.grade->rowCount();
    }
}
BENCHMARK(BM_PesquisaClientePorPrefixo)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaClientes);
}
