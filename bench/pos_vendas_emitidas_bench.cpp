// The issued-sales list of the point of sale over 300,000 sales (NFC-e and CF-e SAT, a year and more of
// days) of which 2,000 are pending: the default list ("CFes do dia e Pendentes", both types) built, opened
// and its first packet of 30 rows read, through the query and through the window's refresh (with its wait
// popup). Aim: 0,5 s or less each.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_pos_vendas_emitidas

#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>

#include "bench_database_main.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/sale_data/consulta_vendas_emitidas.h"
#include "shared/routines/browse/grid_filters.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

const int Vendas = qEnvironmentVariableIntValue("VENDAS") > 0 ? qEnvironmentVariableIntValue("VENDAS")
                                                              : 300000;
constexpr int Pendentes = 2000;

void criaVendas()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Query q(
        c,
        QStringLiteral(
            "execute block as declare i integer = 1; declare m varchar(2); declare p integer; begin "
            "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (1, '01', "
            "'Dinheiro') "
            "matching (ID_FMANFCE); "
            "while (i <= %1) do begin "
            "m = iif(mod(i, 2) = 0, '65', '59'); p = iif(mod(i, %1 / %2 * 2) < 2, 1, 0); "
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO, "
            "HR_SAIDA) "
            "values (:i, :i, '1', :m, 'E', dateadd(-mod(:i, 400) day to current_date), '10:00:00'); "
            "if (m = '65') then insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, AMBIENTE, "
            "TIPO) "
            "values (:i, :i, iif(:p = 1, null, '100'), 'Situação', '1', '1'); "
            "else insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, DT_EMISSAO, HR_EMISSAO) "
            "values (:i, :i, iif(:p = 1, '01999', '06000'), 'Situação', dateadd(-mod(:i, 400) day to "
            "current_date), '10:00:00'); "
            "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
            "values (:i, :i, 1, 10); "
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, QTD_ITEM, VLR_UNIT, VLR_TOTAL) "
            "values (:i, :i, 1, 1, 10, 10); "
            "i = i + 1; end end")
            .arg(Vendas)
            .arg(Pendentes));
    q.execute();
    // Each sale entered the mark of sales without a document row and left it when its document was
    // written: the load leaves 300,000 deleted marks at once, where a database at work has a few, collected
    // by any reader of the mark once no older transaction needs them. One pass over the mark collects them
    // here, before this program's later transactions could hold them.
    platform::db::Query coleta(c, QStringLiteral("select count(*) from TB_NFVENDA_SEM_DOCUMENTO"));
    coleta.open();
    shared::GravaParametro(c, QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"), {}, 0, true);
    std::fprintf(stderr, "%d vendas gravadas\n", Vendas);
}

void BM_ListaPadrao(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    int linhas = 0;
    for (auto _ : state) {
        pos::TFiltroVendasEmitidas filtro;
        pos::TContextoConsultaVendas ctx;
        ctx.ambiente = QStringLiteral("1");
        ctx.hoje = shared::DataHoraServidor(&c, QLatin1Char('D')).date();
        const pos::TConsultaVendas consulta = pos::MontaConsultaVendas(filtro, ctx);
        platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(c, consulta.sql, &t);
        shared::VinculaParametrosFiltro(q, consulta.parametros);
        q.open();
        linhas = 0;
        for (; !q.eof() && linhas < 30; q.next())
            ++linhas;
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaPadrao)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JanelaAtualiza(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    pos::TOpcoesVendasEmitidas opcoes;
    opcoes.uf = QStringLiteral("SP");
    opcoes.tipoCFe = QStringLiteral("NFCE");
    pos::TFormVendasEmitidas janela(c, opcoes);
    for (auto _ : state) {
        janela.ImageButtonAtualizaClick();
        QApplication::processEvents();
    }
    state.counters["linhas"] = janela.Lista().recordCount();
}
BENCHMARK(BM_JanelaAtualiza)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaVendas);
}
