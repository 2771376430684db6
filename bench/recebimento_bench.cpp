// The receiving list over 200,000 receivables (one in ten settled): a document typed and added with its
// amount due, the list emptied between rounds (aim: under 100 ms).
//   build/bin/bench_recebimento

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// Times adding one receivable to the receiving list by its document number, among many stored
// ones. criaContas fills the table, and the two benchmarks then look documents up in different
// ways: one by the number as stored, cycling through nine of them, the other by a single number in
// lower case. Both empty the list at the start of each round, since their documents come round
// again.
constexpr int Contas = 200000;

void criaContas()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Query clientes(
        c, QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (1, "
                          "'CLIENTE DA LOJA', 'A')"));
    clientes.execute();
    // The loop runs inside the engine as one statement, so 200,000 rows do not cost a call each;
    // :i is the block's own variable, not a query parameter. Row 54321 becomes NF0054321-1, worth
    // 100 + 21 = 121 and due nine days ago. Rows divisible by ten also get a receipt.
    platform::db::Query q(
        c, QStringLiteral(
               "execute block as declare i integer = 1; begin while (i <= %1) do begin "
               "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
               "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE) values (:i, 'NF' || lpad(:i, 7, '0') || '-1', "
               "'Venda', current_date - 30, current_date + mod(:i, 60) - 30, 100 + mod(:i, 50), 'D', 1); "
               "if (mod(:i, 10) = 0) then insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, "
               "VLR_RECEB, TIP_RECBTO) values (:i, :i, current_date, 100, 'B'); i = i + 1; end end")
               .arg(Contas));
    q.execute();
}

void BM_IncluiDocumento(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    // Set besides contexto.conexao, for shared code that reads the global connection.
    shared::ConexaoPrincipal = &c;
    auto hook = test::RecordingMessageHook::install();
    backoffice::contas::TListaRecebimento lista;
    backoffice::contas::TContextoRecebimento contexto;
    contexto.conexao = &c;
    int n = 0;
    for (auto _ : state) {
        lista.Limpa();
        // Padding to seven digits matches the stored form. The numbers go from NF0123451-1 to
        // NF0123507-1 in steps of seven; one of them, 123500, is divisible by ten and so has a
        // receipt.
        const QString documento =
            QStringLiteral("NF%1-1").arg(123451 + (n++ % 9) * 7, 7, 10, QLatin1Char('0'));
        const auto r = backoffice::contas::IncluiDocumentoDigitado(lista, contexto, documento);
        benchmark::DoNotOptimize(r.incluido);
        state.counters["linhas"] = lista.TotalItens();
    }
}
// The count is fixed, so the library does not search for one: three passes over the nine documents
// and three rounds more.
BENCHMARK(BM_IncluiDocumento)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_IncluiDocumentoFormasAlternativas(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    shared::ConexaoPrincipal = &c;
    auto hook = test::RecordingMessageHook::install();
    backoffice::contas::TListaRecebimento lista;
    backoffice::contas::TContextoRecebimento contexto;
    contexto.conexao = &c;
    for (auto _ : state) {
        // The same document is added every round, so without this it would already be in the list
        // from the second round on.
        lista.Limpa();
        // typed in lower case: found by its third form
        const auto r = backoffice::contas::IncluiDocumentoRecebimento(
            lista, contexto, QStringLiteral("nf0054321-1"), QString(), platform::Currency(100), false,
            platform::Currency(), QString());
        benchmark::DoNotOptimize(r);
        state.counters["linhas"] = lista.TotalItens();
    }
}
BENCHMARK(BM_IncluiDocumentoFormasAlternativas)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, criaContas);
}
