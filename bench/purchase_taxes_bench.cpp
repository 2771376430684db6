// The purchase invoice's tax computation: 500 items with the context loaded (aim: under 50 ms), and the
// context of 500 products loaded on the embedded engine (aim: under 300 ms).
//   build/bin/bench_purchase_taxes

#include <benchmark/benchmark.h>

#include "backoffice/documents/purchase/model/contexto_nfcompra.h"
#include "backoffice/documents/purchase/impostos_compra_fixture.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::compra;

namespace {

// Times two stages of a purchase's taxes apart: the computation on a context built in memory, and
// the load of a context from the database. The first benchmark fills products, lines and header by
// hand and calls only the calculator in its timed loop. The second writes its rows once, commits
// them, then times the loader on lines that name those same products. Itens sizes both, and the
// preparation stays ahead of each loop, out of the figure.
constexpr int Itens = 500;

void BM_CalculaImpostosCompra500Itens(benchmark::State &state)
{
    TContextoCompra ctx = contexto();
    ctx.emitente.UF = ctx.fornecedor.UF = QStringLiteral("PR");
    ctx.taxas.emplace("D33", taxa("D33", "33,33"));
    const char *csts[] = {"000", "010", "020", "051", "060", "040"};
    std::vector<TLinhaCompra> linhas;
    for (int i = 0; i < Itens; ++i) {
        // The key is the number given to item() below, which ties the line to its product. The
        // remainders fix the mix: every third i takes D33, and as csts repeats every six, those
        // lines have CST 000 or 051; odd i take 40, which falls on 010, 051 and 040.
        ctx.produtos[i + 1] = backoffice::purchase::TProdutoCompra{
            i % 7 == 0 ? std::optional<int>(9) : std::nullopt, i % 2 ? Currency(40) : Currency(),
            i % 3 ? QString() : QStringLiteral("D33")};
        TLinhaCompra l = item(i + 1, csts[i % 6], "18", "3", "17,35");
        l.POR_IPI = Currency(5);
        l.ALIQ_ST_DEST = Currency(18);
        l.POR_PIS = R("1,65");
        l.POR_COFINS = R("7,6");
        l.ID_MOTIVO_DESO = 9;
        linhas.push_back(l);
    }
    TEstadoCompra est = estado("PR");
    TCabecalhoCompra cab;
    cab.CODIGO_BASE = 41;
    cab.CODIGO_BASE_IPI = 24;
    cab.VLR_FRETE = R("99,99");
    cab.VLR_SEGURO = Currency(10);
    cab.VLR_DESP = R("7,77");
    // Built outside the loop, so its construction is not timed; ctx has to be complete by this
    // point.
    const backoffice::purchase::TCalculoImpostosNFCompra calculo(ctx);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculo.CalculaImpostos(linhas, cab, est));
}
BENCHMARK(BM_CalculaImpostosCompra500Itens)->Unit(benchmark::kMillisecond);

constexpr int PrimeiroId = 50000;

void BM_CarregaContextoCompra500Produtos(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    static bool preparado = false; // the benchmark runs this function more than once
    if (!preparado) {
        preparado = true;
        // The loader is not handed this transaction, so the rows must be committed before the loop
        // for it to see them.
        platform::db::Transaction t(c);
        const auto exec = [&](const QString &sql) {
            platform::db::Query q(c, sql, &t);
            q.execute();
        };
        // Without a matching clause Firebird finds the row by primary key, so a rate already
        // present is overwritten instead of failing the setup.
        exec(QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, BASE_ICMS, BASE_ICMSFE, BASE_ICMS_ST, "
                            "UF_PR) values ('T18', 100, 100, 100, 18)"));
        exec(QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, BASE_ICMS, POR_DIF, UF_PR) values "
                            "('D33', 100, 33.33, 18)"));
        exec(QStringLiteral(
            "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, ID_CTI) values "
            "(1, 'COMPRA', '1102', 'T18')"));
        exec(QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, INSC_ESTAD) values "
                            "(1, 'FORNECEDOR', '22.333.444/0001-55', '1234567890')"));
        platform::db::Query e(
            c,
            QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, ID_CTI) "
                           "values (:ID, 'PRODUTO', 0, :CTI)"),
            &t);
        platform::db::Query i(
            c,
            QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) "
                           "values (:ID, :ID)"),
            &t);
        platform::db::Query p(
            c, QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, MVA) values (:ID, 40)"), &t);
        // Ids run from 50001 to 50500: the first two products take T18, the third D33. Stock,
        // identifier and product are written in that order, so each row follows the one it refers
        // to.
        for (int id = 1; id <= Itens; ++id) {
            e.param(QStringLiteral("CTI")).setString(id % 3 ? QStringLiteral("T18") : QStringLiteral("D33"));
            for (auto *q : {&e, &i, &p}) {
                q->param(QStringLiteral("ID")).setInteger(PrimeiroId + id);
                q->execute();
            }
        }
        t.commit();
    }
    std::vector<TLinhaCompra> linhas;
    // The offset must be the one used by the inserts, or the loader would be asked for products
    // that do not exist.
    for (int id = 1; id <= Itens; ++id)
        linhas.push_back(item(PrimeiroId + id));
    TCabecalhoCompra cab;
    cab.ID_NATOPE = 1;
    cab.ID_FORNEC = 1;
    const TEstadoCompra est = estado("PR");
    for (auto _ : state)
        benchmark::DoNotOptimize(backoffice::purchase::CarregaContextoCompra(c, cab, linhas, est));
}
BENCHMARK(BM_CarregaContextoCompra500Produtos)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
