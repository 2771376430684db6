// The commission report for 20 salespeople over 50,000 sale invoices of one month (aim: under 10 s per run),
// every account by issue date and the accounts received in the month (a receivable per invoice, half of them
// settled). TAVIL_BENCH_ESCALA scales the invoices (1 by default).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "backoffice/reports/commercial/commission_report.h"
#include "bench_database_main.h"
#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Covers every invoice date Preenche generates, 1 to 31 March, and the settlement date of 20
// March.
const QDate kInicio(2024, 3, 1), kFim(2024, 3, 31);

void Preenche()
{
    // Text that is not a number converts to 0, which gives no invoices at all.
    const double escala = qEnvironmentVariableIsSet("TAVIL_BENCH_ESCALA")
                              ? qEnvironmentVariable("TAVIL_BENCH_ESCALA").toDouble()
                              : 1.0;
    // The fraction is dropped: a scale of 0.5 gives 25,000 invoices, or 1,250 for each
    // salesperson.
    const int notas = int(50000 * escala);
    auto &c = test::TestDatabase::instance().connection();
    // Customer, product, operation and salespeople go in first because the invoices below refer to
    // them by number.
    c.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 1; begin "
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, BASE_COMISSAO) values (1, 'VENDA', 1); "
        "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'CLIENTE'); "
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_CUSTO) values (1, 'PRODUTO', 'A', 5); "
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1, 1); "
        "while (i <= 20) do begin "
        "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (:i, 'VENDEDOR ' || :i, 'A'); "
        "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (:i, 1); i = i + 1; end end"));
    // One number serves as the key of the invoice, its line, its receivable and its settlement.
    // Invoice 40 is issued on 10 March (40 mod 31 = 9 days after the 1st), belongs to salesperson
    // 1 (1 + 40 mod 20) and, being even, is settled. As 20 is even too, the settled invoices all
    // fall to the odd-numbered salespeople.
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= %1) do begin "
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
            "ENT_SAI, "
            "ID_NATOPE, DT_EMISSAO, ID_VENDEDOR, TIPO_FRETE) values (:i, :i, '1', '55', 1, 'F', 1, 1, "
            "dateadd(mod(:i, 31) day to date '2024-03-01'), 1 + mod(:i, 20), 0); "
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
            "VLR_TOTAL, NUM_ITEM) values (:i, :i, 1, 1, '5102', 100, 100, 1); "
            "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (:i, 5); "
            "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
            "ID_CLIENTE) "
            "values (:i, :i, date '2024-03-01', dateadd(mod(:i, 31) day to date '2024-03-01'), 100, 1); "
            "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (:i, :i); "
            "if (mod(:i, 2) = 0) then insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, VLR_RECEB, VLR_JURO, "
            "VLR_ACRESC, VLR_DESC, ID_CTAREC, TIP_RECBTO) values (:i, date '2024-03-20', 100, 0, 0, 0, :i, "
            "'T'); "
            "i = i + 1; end end")
            .arg(notas));
}

// Shared body of both benchmarks, which differ only in the accounts chosen; the period, the
// salespeople and the other options stay equal, so their times can be compared.
void Relatorio(benchmark::State &state, ContasComissao contas)
{
    auto &c = test::TestDatabase::instance().connection();
    // Read before the loop, so the time covers the loading of the commissions alone.
    const QList<TVendedorComissao> vendedores = VendedoresComissao(c);
    TOpcoesComissao o;
    o.contas = contas;
    o.totalizarCancelados = true;
    long linhas = 0;
    for (auto _ : state) {
        const TDadosComissao d = CarregaComissoes(c, o, kInicio, kFim, vendedores, false);
        // Kept outside the loop because the report's data is destroyed at the end of each
        // iteration; the value is replaced, not added up.
        linhas = d.comissao->rowCount();
    }
    state.counters["linhas"] = double(linhas);
    state.counters["vendedores"] = double(vendedores.size());
}

void BM_ComissoesTodasAsContas(benchmark::State &s)
{
    Relatorio(s, ContasComissao::Todas);
}
// The settlements matter here: only the even-numbered invoices have one.
void BM_ComissoesContasRecebidas(benchmark::State &s)
{
    Relatorio(s, ContasComissao::Recebidas);
}

} // namespace

BENCHMARK(BM_ComissoesTodasAsContas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComissoesContasRecebidas)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    // Preenche is handed over as the routine that fills the database, so its inserts stay outside
    // the timed loops. A core application is enough, as no window is opened here.
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, Preenche);
}
