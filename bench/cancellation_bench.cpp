// Cancelling a model 1 sale of 500 lines, each with a batch and a receivable of the sale, on the embedded
// engine, with the wait cursor shown (counted). Aim: under 2 s per cancellation.
//   build/bin/bench_cancellation

#include <benchmark/benchmark.h>

#include <atomic>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/parameters/document_routines.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

// Must stay at 1,000 or fewer: criaVenda numbers a sale's lines from id * 1000, and more lines
// would run into the numbers of the next sale.
constexpr int Linhas = 500;

// Answers every question with Yes and keeps nothing.
class SemDialogos : public platform::MessageHook
{
public:
    void showMessage(const QString &, platform::MessageKind, const QString &) override {}
    // Replying in code keeps a cancellation from stopping on a question, so the time holds no
    // waiting for a user.
    int ask(const QString &, const QString &, int) override { return platform::AnswerYes; }
};

// Runs inside the caller's transaction and never commits, so a sale built by many calls is stored
// whole or not at all.
void exec(platform::db::Transaction &t, const QString &sql)
{
    platform::db::Query q(t.connection(), sql, &t);
    q.execute();
}

// The sale `id` (number `id`), its lines of product 10 with batch 1 and one receivable, not cancelled.
void criaVenda(int id)
{
    platform::db::Transaction t(*shared::ConexaoPrincipal);
    exec(t, QStringLiteral(
                "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, ENT_SAI, "
                "ID_NATOPE, ID_FMAPGTO, DT_EMISSAO) values (%1, %1, '1', '1', 'N', 1, 1, 2, current_date)")
                .arg(id));
    for (int i = 0; i < Linhas; ++i) {
        // Sale 101 takes the line numbers 101000 to 101499 and sale 102 starts at 102000, so no
        // two sales share one.
        const int item = id * 1000 + i;
        exec(t, QStringLiteral(
                    "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, "
                    "EST_BX) values (%1, %2, 10, 1, '5102', 'S')")
                    .arg(item)
                    .arg(id));
        exec(t, QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (%1, 1, 1)")
                    .arg(item));
    }
    // The receivable takes the sale's own number as its key. The first arg fills both %1 marks, so
    // sale 101 gives document V101, and the second puts the reference built by
    // MontaDocumentoTitulo, ending in 01, into %2.
    exec(t, QStringLiteral(
                "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                "TIP_CTAREC, ID_PORTADOR, INV_REFERENCIA) values (%1, 'V%1', current_date, current_date, "
                "500, 'N', 1, '%2')")
                .arg(id)
                .arg(shared::MontaDocumentoTitulo(id, QStringLiteral("1"), QStringLiteral("1"),
                                                  QStringLiteral("NFVENDA")) +
                     QStringLiteral("01")));
    exec(t,
         QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (%1, %1, '1')")
             .arg(id));
    // The cancellation is given only the sale's number, not this transaction, so the rows have to
    // be committed before it looks for them.
    t.commit();
}

void BM_CancelaNotaFiscal(benchmark::State &state)
{
    auto &tdb = test::TestDatabase::instance();
    // Has to come first: the transactions below, and those of criaVenda, are opened through this
    // global pointer.
    shared::ConexaoPrincipal = &tdb.connection();
    platform::installMessageHook(std::make_shared<SemDialogos>());
    std::atomic<int> cursores{0};
    // Only the calls that turn the indicator on are counted, so one on and off pair adds 1.
    shared::setIndicadorOcupado([&](bool ocupado) {
        if (ocupado)
            ++cursores;
    });
    {
        platform::db::Transaction t(*shared::ConexaoPrincipal);
        // These four rows are the ones the sales refer to: CFOP 5102, operation 1, product 10 and
        // batch 1. Matching on the key updates a row that already exists instead of failing on a
        // duplicate.
        exec(t, QStringLiteral(
                    "update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5102', 'S', 'N') "
                    "matching (CFOP)"));
        exec(t, QStringLiteral(
                    "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP) values (1, 'Venda', "
                    "'5102') matching (ID_NATOPE)"));
        exec(t, QStringLiteral(
                    "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (10, 0) "
                    "matching (ID_IDENTIFICADOR)"));
        exec(t, QStringLiteral(
                    "update or insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values "
                    "(1, 10, 'L1', 0) matching (ID_LOTE)"));
        t.commit();
    }
    for (const auto &[chave, valor] : {std::pair{"CTA_CAIXA", "5"}, std::pair{"CTA_CTAS_RECEBER", "30"},
                                       std::pair{"CTA_VENDA_CANCELAMENTO", "22"}})
        shared::GravaParametro(*shared::ConexaoPrincipal, QString::fromLatin1(chave),
                               QString::fromLatin1(valor), QString());
    // Incremented before use, so the five iterations cancel sales 101 to 105, each a fresh one and
    // none already cancelled.
    int venda = 100;
    for (auto _ : state) {
        // Inserting the 500 lines with their batches is kept out of the measured time.
        state.PauseTiming();
        criaVenda(++venda);
        state.ResumeTiming();
        if (!shared::CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, false, true))
            state.SkipWithError("the cancellation failed");
    }
    // The total over all iterations, not the count for one cancellation.
    state.counters["cursor"] = cursores.load();
    // The callback holds a reference to the local counter, so it is removed before the counter
    // goes out of scope.
    shared::setIndicadorOcupado({});
}
BENCHMARK(BM_CancelaNotaFiscal)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
