// "Processar" of a receiving list of 200 receivables: every settlement, the cash entry and the audit rows in
// one transaction, the progress reported row by row (aim: under 3 s).
//   build/bin/bench_postagem_recebimento

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// Times ProcessaRecebimento on a list of 200 receivables, for three rounds in one database. The
// runner takes prepara as its set-up, which writes the customer, the accounts and the parameters
// naming them. Each round then pauses the clock while listaNova inserts fresh receivables and
// enters them in the list by document number, and runs it again for the posting. The list, the
// context and the progress count are shared by the rounds.
constexpr int Linhas = 200;

void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

void prepara()
{
    exec(QStringLiteral(
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (1, 'CLIENTE DA LOJA', 'A')"));
    exec(QStringLiteral(
        "update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (5, "
        "'1.01.01.01.001', 'CAIXA', 'A') matching (ID_CTAPLA)"));
    exec(QStringLiteral(
        "update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (120, "
        "'1.01.02.01.001', 'CONTAS A RECEBER', 'A') matching (ID_CTAPLA)"));
    // Each text joins a parameter and an account: "CTA_CAIXA:5" is split into INFORMACAO CTA_CAIXA
    // and CONTEUDO 5, the ID_CTAPLA written above, so the ids in both places must change together.
    for (const char *p : {"CTA_CAIXA:5", "CTA_CTAS_RECEBER:120"}) {
        const QStringList kv = QString::fromLatin1(p).split(':');
        exec(QStringLiteral(
                 "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                 "values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', 0) matching (INFORMACAO, "
                 "ID_FUNCIONARIO)")
                 .arg(kv[0], kv[1]));
    }
}

// 200 new open receivables, listed as the form lists them.
void listaNova(backoffice::contas::TListaRecebimento &lista,
               backoffice::contas::TContextoRecebimento &contexto, int rodada)
{
    // The document number links this insert to the loop below: row 7 of round 2 is B2-0007 in
    // both, by lpad here and by the zero-filled width of 4 there. Changing one format alone would
    // make the loop enter documents that were not inserted.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; begin while (i <= %1) do begin insert into "
             "TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
             "TIP_CTAREC, ID_CLIENTE) values (gen_id(GEN_TB_CTAREC_ID, 1), 'B%2-' || lpad(:i, 4, '0'), "
             "'Venda', current_date, current_date + 30, 100, 'D', 1); i = i + 1; end end")
             .arg(Linhas)
             .arg(rodada));
    // The same list object serves every round, so the former round's entries are cleared first.
    lista.Limpa();
    for (int i = 1; i <= Linhas; ++i)
        backoffice::contas::IncluiDocumentoDigitado(
            lista, contexto, QStringLiteral("B%1-%2").arg(rodada).arg(i, 4, 10, QLatin1Char('0')));
}

void BM_ProcessaRecebimento200(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install();
    backoffice::contas::TListaRecebimento lista;
    backoffice::contas::TContextoRecebimento contexto;
    contexto.conexao = &c;
    int rodada = 0;
    int passos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        listaNova(lista, contexto, ++rodada);
        backoffice::contas::TDadosProcessar dados;
        dados.lista = &lista;
        // Read once listaNova has filled the list, so that the total belongs to this round's
        // receivables.
        dados.total = lista.TotalRecebido();
        dados.formaPagamento = QStringLiteral("<Dinheiro/Cheque>");
        dados.codigoFormaPagamento = QStringLiteral("0");
        dados.idFuncionario = 1;
        dados.progresso = [&passos](int, int) { ++passos; };
        backoffice::contas::TResultadoRecebimento resultado;
        state.ResumeTiming();
        const bool gravou = backoffice::contas::ProcessaRecebimento(c, dados, {}, resultado);
        benchmark::DoNotOptimize(gravou);
        state.counters["contas"] = double(resultado.recebidas.size());
    }
    // The count is not reset between rounds, so this is the sum of all three, while "contas" holds
    // the last round's figure.
    state.counters["progresso"] = passos;
}
// With a fixed count the library does not call the function again to search for one; a new call
// would restart the rounds at 1 and repeat the document numbers.
BENCHMARK(BM_ProcessaRecebimento200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QGuiApplication>(argc, argv, prepara);
}
