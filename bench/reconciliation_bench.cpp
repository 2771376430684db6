// The bank reconciliation of an account with 20,000 uncleared movements: the window opened (the list read,
// the grid filled, the difference shown; aim: under 1 s), the same with the postponed work of every
// movement restored from its files, and the save of all 20,000 clearing dates.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_reconciliation

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "backoffice/finance/bank/reconciliation.h"
#include "backoffice/finance/bank/ui/reconciliation_form.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// Sets up one bank account full of uncleared movements in the test database, then times the
// reconciliation window and the saving of its dates. main hands criaMovimentos to the shared
// runner as the data setup, and the three benchmarks work on account 1 of that same database.
// BM_GravaConciliacao changes those rows and resets them only before its own saves, so the two
// window benchmarks count on running ahead of it, as registered.
constexpr int Movimentos = 20000;

void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

void criaMovimentos()
{
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO) values (201, "
                        "'1.01.01.02.01', '1.01.01.02', 'BANCO A')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO, STATUS, DT_ULTCONC) values (1, "
        "201, 'BANCO A', 'A', current_date - 400)"));
    // Every third movement is a debit: i = 3 gives -10.5 and 'D', i = 4 gives 25 and 'C', so
    // 20,000 rows hold 6,666 debits. The dates run from today back to 299 days ago, all later than
    // the account's last reconciliation 400 days ago.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; begin while (i <= %1) do begin "
             "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, TIP_MOVTO, HISTORICO, DT_MOVTO, "
             "DT_PREDATA, TIPO_LACTO) values (:i, 1, iif(mod(:i, 3) = 0, -10.5, 25), iif(mod(:i, 3) = 0, "
             "'D', 'C'), 'Movimento ' || :i, current_date - mod(:i, 300), current_date - mod(:i, 300), "
             "'D'); i = i + 1; end end")
             .arg(Movimentos));
}

void prepara(backoffice::TFormConciliacao &f, const QString &pasta)
{
    f.iContaEmUso = 1;
    f.idFuncionario = 1;
    f.sCNPJEmitente = QStringLiteral("12345678000190");
    f.pastaAdiados = pasta;
}

void BM_AbreConciliacao(benchmark::State &state)
{
    QTemporaryDir pasta;
    for (auto _ : state) {
        backoffice::TFormConciliacao f;
        prepara(f, pasta.path() + QLatin1Char('/'));
        f.show();
        benchmark::DoNotOptimize(f.grdMovimentos->rowCount());
        state.counters["linhas"] = f.grdMovimentos->rowCount();
        // Only hide() is left out of the time: f is destroyed at the end of the body, after the
        // clock runs again, so its construction and destruction both count.
        state.PauseTiming();
        f.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbreConciliacao)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AbreConciliacaoAdiada(benchmark::State &state)
{
    QTemporaryDir pasta;
    {
        // The inner block destroys this form before the timed loop; the forms timed below get the
        // same folder and find there the work that Adiar postponed.
        backoffice::TFormConciliacao f;
        prepara(f, pasta.path() + QLatin1Char('/'));
        f.show();
        f.edtDataExtrato->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // setText does not emit the signals of typing (textEdited, editingFinished), so the date's
        // handler is called by hand, before the rows are marked.
        f.DataExtratoDigitada();
        for (int i = 0; i < f.grdMovimentos->rowCount(); ++i)
            f.MarcaComExtrato(i);
        f.Adiar();
    }
    for (auto _ : state) {
        backoffice::TFormConciliacao f;
        prepara(f, pasta.path() + QLatin1Char('/'));
        f.show();
        benchmark::DoNotOptimize(f.CalculaDiferenca());
        state.PauseTiming();
        f.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbreConciliacaoAdiada)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GravaConciliacao(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous save's dates are taken back before the list is read, so that both
        // iterations start from the same uncleared rows.
        exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = null"));
        exec(QStringLiteral("update TB_BANCO_CTA set DT_ULTCONC = current_date - 400"));
        auto lista = backoffice::MovimentosAConciliar(c, 1);
        for (auto &m : lista)
            m.compensacao = QDate::currentDate().addDays(-1);
        state.ResumeTiming();
        const auto r = backoffice::GravaConciliacao(c, 1, QDate::currentDate().addDays(-1), lista);
        benchmark::DoNotOptimize(r.gravado);
    }
}
BENCHMARK(BM_GravaConciliacao)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaMovimentos);
}
