// The card reconciliation of one day: 3,000 card receivables loaded and matched with a 3,000-transaction
// acquirer statement (sales and their payments), everything stored in one transaction, the progress
// reported transaction by transaction (aim: under 3 s).
//   build/bin/bench_card_recon

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "backoffice/finance/cards/card_recon_engine.h"
#include "platform/db/query.h"
#include "shared/payments/acquirer/stone_extrato.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;
using namespace tavil::shared::acquirer;

namespace {

// Also the upper bound of the payments in extrato, whose sales stop at a fixed 2,000: raising this
// adds payments only.
constexpr int Contas = 3000;
// The statements in prepara write this day, and the due date 30 days after it, as literal text, so
// a change here must be made there too.
const QDate kDia(2024, 5, 10);

void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// Administrator "Stone", brand VISA and 3,000 receivables of the day, each with its card link K1..K3000.
void prepara()
{
    exec(QStringLiteral("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (901, 'Stone')"));
    exec(QStringLiteral("insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (901, 'VISA')"));
    // One block loops inside the engine, so 3,000 receivables and their links cost a single call.
    // Receivable 7 gets authorization A7 and key K7, the values extrato gives its seventh
    // transaction.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; begin while (i <= %1) do begin "
             "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
             "TIP_CTAREC) values (:i, 'D' || :i, 'Cartão', '2024-05-10', '2024-06-09', 100, 'D'); "
             "insert into TB_CTAREC_BANDEIRA (ID_CTAREC, ID_BANDEIRA, ID_ADMINISTRADORA, NUM_AUT, STONE_ID, PARCELA) "
             "values (:i, 901, 901, 'A' || :i, 'K' || :i, 1); i = i + 1; end end")
             .arg(Contas));
}

// 2,000 sales of the day and 1,000 payments of the first receivables.
TStone_ExtratoAgenda extrato()
{
    TStone_ExtratoAgenda e;
    e.Header.ReferenceDate = kDia;
    for (int n = 1; n <= 2000; ++n) {
        // New adds the element to the statement's list and returns it to be filled in place;
        // nothing is freed here.
        TTransaction *t = e.FinancialTransactions.New();
        t->AcquirerTransactionKey = QStringLiteral("K%1").arg(n);
        t->IssuerAuthorizationCode = QStringLiteral("A%1").arg(n);
        t->CaptureLocalDateTime = QDateTime(kDia, QTime(11, 0));
        t->AuthorizationDateTime = t->CaptureLocalDateTime;
        t->Events.Captures = 1;
        t->BrandId = 1;
        t->AccountType = tAccountType2_Credito;
        t->NumberOfInstallments = 1;
        TInstallment *i = t->Installments.New();
        i->InstallmentNumber = 1;
        // The gross amount equals the 100 of the stored receivable; the net leaves 3 for the
        // acquirer's fee.
        i->GrossAmount = 100;
        i->NetAmount = 97;
        // 10 May plus 30 days is 9 June, the due date prepara stores.
        i->PrevisionPaymentDate = kDia.addDays(30);
    }
    // Keys K2001 to K3000 continue where the sales stop, so no receivable is both sold and paid in
    // this statement. These were captured 30 days earlier and are paid on the day itself.
    for (int n = 2001; n <= Contas; ++n) {
        TTTransaction_Base *t = e.FinancialTransactionsAccounts.New();
        t->AcquirerTransactionKey = QStringLiteral("K%1").arg(n);
        t->CaptureLocalDateTime = QDateTime(kDia.addDays(-30), QTime(9, 0));
        t->AuthorizationDateTime = t->CaptureLocalDateTime;
        t->Events.Payments = 1;
        TInstallment *i = t->Installments.New();
        i->InstallmentNumber = 1;
        i->GrossAmount = 100;
        i->NetAmount = 97;
        i->PaymentDate = kDia;
        // All 1,000 payments carry the same payment number.
        i->PaymentId = QStringLiteral("PG1");
    }
    return e;
}

void BM_ConciliaDia3000(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    // Built once, outside the loop, so making the statement is not timed.
    const TStone_ExtratoAgenda e = extrato();
    int passos = 0;
    for (auto _ : state) {
        // Each iteration gets a new engine, but the tables are not reset between them: later
        // iterations start from what the earlier ones stored.
        backoffice::MotorConciliacaoCartao motor(c);
        // A fixed date, ten days after the reconciled one, keeps the run independent of the
        // computer's clock.
        motor.hoje = QDate(2024, 5, 20);
        motor.LeDiasConciliados();
        motor.progresso = [&passos](int, int) { ++passos; };
        // The name has to be the description prepara gives the administrator, and the day's
        // receivables are loaded before the statement is matched with them.
        motor.CarregaDia(QStringLiteral("Stone"), true, kDia);
        const auto resultado = motor.ConciliaDia(e, QStringLiteral("Stone"));
        benchmark::DoNotOptimize(resultado);
        state.counters["linhas"] = double(motor.linhas().size());
    }
    // Summed over the three iterations, because the counter lives outside the loop; divide by
    // three for one day.
    state.counters["progresso"] = passos;
}
BENCHMARK(BM_ConciliaDia3000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QGuiApplication>(argc, argv, prepara);
}
