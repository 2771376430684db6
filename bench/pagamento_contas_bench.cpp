// "Processar" of a payment list of 200 payables: every settlement, the cash entry and the audit rows in one
// transaction, the progress reported row by row (aim: under 3 s).
//   build/bin/bench_pagamento_contas

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "backoffice/finance/payables/lista_pagamento.h"
#include "backoffice/finance/payables/pagamento_contas.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// One constant drives the SQL loop that inserts the payables, the loop that looks them up and the
// expected total, so changing it keeps the three in step.
constexpr int Linhas = 200;

void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

void prepara()
{
    // A plain insert, so supplier 1 must not exist yet. The payables made in listaNova name it in
    // ID_FORNEC, which is why it is created before the benchmark runs.
    exec(QStringLiteral(
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (1, 'FORNECEDOR DA LOJA', 'A')"));
    // Matching on the account id makes this an update when account 5 is already in the database,
    // so the preparation does not fail on a chart of accounts that has it.
    exec(QStringLiteral(
        "update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (5, "
        "'1.01.01.01.001', 'CAIXA', 'A') matching (ID_CTAPLA)"));
    exec(QStringLiteral(
        "update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (220, "
        "'2.01.01.01.001', 'CONTAS A PAGAR', 'A') matching (ID_CTAPLA)"));
    // Each entry is a parameter name and an account id joined by a colon: "CTA_CAIXA:5" splits
    // into kv[0] = "CTA_CAIXA" and kv[1] = "5". The ids must be those of the two accounts written
    // above.
    for (const char *p : {"CTA_CAIXA:5", "CTA_CTAS_PAGAR:220"}) {
        const QStringList kv = QString::fromLatin1(p).split(':');
        // The match is on name and employee, not on the newly generated id, so a parameter that
        // already exists for employee 0 is overwritten instead of duplicated.
        exec(QStringLiteral(
                 "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                 "values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', 0) matching (INFORMACAO, "
                 "ID_FUNCIONARIO)")
                 .arg(kv[0], kv[1]));
    }
}

// 200 new open payables, looked up as the window looks up a typed document.
std::vector<backoffice::pagar::TContaAPagar> listaNova(platform::db::Connection &c, int rodada)
{
    // The round is part of the document number, so rounds never share a document: row 7 of round 2
    // is 'P2-0007'. The two arg calls fill %1 with the row count and %2 with the round.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; begin while (i <= %1) do begin insert into "
             "TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, "
             "TIP_CTAPAG, ID_FORNEC) values (gen_id(GEN_TB_CTAPAG_ID, 1), 'P%2-' || lpad(:i, 4, '0'), "
             "'Compra', current_date, current_date + 30, 100, 'D', 1); i = i + 1; end end")
             .arg(Linhas)
             .arg(rodada));
    backoffice::pagar::TListaPagamento lista;
    const QDate hoje = QDate::currentDate();
    for (int i = 1; i <= Linhas; ++i) {
        // The padding to four digits has to mirror the lpad in the insert, or the look-up would
        // search for "P2-7" while the table holds "P2-0007".
        const auto busca = backoffice::pagar::BuscaDocumentoPagamento(
            c, QStringLiteral("P%1-%2").arg(rodada).arg(i, 4, 10, QLatin1Char('0')), hoje, {});
        lista.Inclui(busca.conta);
        lista.EntraValorPago();
    }
    return lista.contas;
}

void BM_ProcessaPagamento200(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install();
    int rodada = 0;
    int passos = 0;
    for (auto _ : state) {
        // Creating and looking up the payables stays outside the measured time; only the
        // ProcessaPagamento call and the two lines after it are timed.
        state.PauseTiming();
        backoffice::pagar::TDadosPagamento dados;
        // The round goes up before the call, so every iteration pays 200 documents of its own and
        // not the ones handled by the iteration before.
        dados.contas = listaNova(c, ++rodada);
        // Must agree with the inserted rows: 200 payables of 100 make 20,000.
        dados.total = platform::Currency(100 * Linhas);
        dados.formaPagamento = QStringLiteral("<Dinheiro/Cheque>");
        dados.historico = QStringLiteral("Pagamento de Contas");
        dados.idFuncionario = 1;
        backoffice::pagar::TRespostasPagamento respostas;
        // Captures the counter by reference, and the counter lives outside the loop, so the calls
        // of all the iterations add up in it.
        respostas.progresso = [&passos](int, int) { ++passos; };
        backoffice::pagar::TResultadoPagamento resultado;
        state.ResumeTiming();
        const bool gravou = backoffice::pagar::ProcessaPagamento(c, dados, respostas, resultado);
        benchmark::DoNotOptimize(gravou);
        state.counters["contas"] = double(resultado.pagas.size());
    }
    // A sum over the whole run, unlike "contas", which is overwritten and shows the last
    // iteration.
    state.counters["progresso"] = passos;
}
BENCHMARK(BM_ProcessaPagamento200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, prepara);
}
