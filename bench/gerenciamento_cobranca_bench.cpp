// The collection desk over 100,000 receivables (1,000 customers, due dates spread over a year, a contact
// on every third one): the stage of days 1 to 30 listed with each receivable's last contact, by the rule
// and through the window's "Filtrar" (aim: under 1 s).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_gerenciamento_cobranca

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QTableWidget>

#include "backoffice/finance/receivables/cobranca_contatos.h"
#include "backoffice/finance/receivables/gerenciamento_cobranca.h"
#include "backoffice/finance/receivables/ui/gerenciamento_cobranca_form.h"
#include "platform/db/query.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// The fill writes one contact type, the customers and the receivables, all dated from the
// database's current day. One benchmark then derives the period from the contact type and calls
// the loading rule directly; the other presses the window's filter and so adds the work of the
// grid. Both report the rows found in the last pass.
constexpr int Contas = 100000;

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Taken from the database, not from this machine's clock, because the fill computes the due dates
// from the same current_date.
QDate hoje()
{
    platform::db::Query q(conexao(), QStringLiteral("select current_date from rdb$database"));
    q.open();
    return q.field(0).asDate();
}

void criaContas()
{
    executa(
        QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (900, 'CARTEIRA')"));
    // The type has to exist before the receivables are written: its id is not set here, and the
    // contact rows look it up with "first 1".
    executa(QStringLiteral("insert into TB_TIPO_CONTATO (DESCRICAO, FORMA_CONTATO, DIAS_VENCIMENTO_DE, "
                           "DIAS_VENCIMENTO_ATE) values ('PÓS VENCIMENTO', 'T', 1, 30)"));
    executa(
        QStringLiteral("execute block as declare i integer = 1; begin while (i <= 1000) do begin "
                       "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (:i, 'CLIENTE ' || lpad(:i, "
                       "4, '0'), 'A'); i = i + 1; end end"));
    // Due dates go from today to 364 days back, after the issue date 400 days ago. Of the 100,000
    // rows, 273 full cycles of 365 and a rest of 355 put 274 rows on each of days 1 to 30, or
    // 8,220 in all. Customers get 100 receivables each (id 999 goes to customer 1000, id 1000 to
    // customer 1), and 33,333 rows have a contact.
    executa(QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                "VLR_CTAREC, ID_CLIENTE, ID_PORTADOR) values (:i, 'DOC' || :i, 'Venda', current_date - "
                "400, current_date - mod(:i, 365), 100, mod(:i, 1000) + 1, 900); "
                "if (mod(:i, 3) = 0) then insert into TB_CONTA_RECEBER_CONTATO (ID_CTAREC, "
                "ID_TIPO_CONTATO, OBSERVACAO, FORMA_CONTATO) values (:i, (select first 1 "
                "ID_TIPO_CONTATO from TB_TIPO_CONTATO), 'ligou', 'T'); i = i + 1; end end")
                .arg(Contas));
}

void BM_ListaEstagio(benchmark::State &state)
{
    const QDate dia = hoje();
    const QList<cobranca::TTipoContato> tipos = cobranca::CarregaTiposContato(conexao());
    // first() needs a list that is not empty; the type inserted by criaContas guarantees an entry.
    const cobranca::TPeriodoCobranca p = cobranca::PeriodoDoTipo(tipos.first(), dia);
    for (auto _ : state) {
        const QList<cobranca::TContaCobranca> contas =
            cobranca::CarregaContasCobranca(conexao(), p.inicio, p.fim, {});
        benchmark::DoNotOptimize(contas.size());
        state.counters["linhas"] = double(contas.size());
    }
}
BENCHMARK(BM_ListaEstagio)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FiltrarNaJanela(benchmark::State &state)
{
    // Created once outside the loop, so the passes time the filter and not the opening of the
    // window.
    backoffice::TfmGerenciamentoCobranca desk(nullptr, 1, conexao(), hoje());
    for (auto _ : state) {
        // The handler is called directly, with no mouse event or event loop between.
        desk.btnFiltrarClick();
        benchmark::DoNotOptimize(desk.grdContas->rowCount());
        state.counters["linhas"] = desk.grdContas->rowCount();
    }
}
BENCHMARK(BM_FiltrarNaJanela)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaContas);
}
