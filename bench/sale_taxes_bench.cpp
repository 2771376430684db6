// The sale invoice's tax computation: 500 lines with the context loaded (aim: under 50 ms), and the
// context of 500 products read from the embedded engine (aim: under 300 ms).
//   build/bin/bench_sale_taxes

#include <benchmark/benchmark.h>

#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/contexto_impostos_nfvenda.h"
#include "backoffice/documents/sale/impostos_fixture.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::venda;

namespace {

constexpr int Linhas = 500;
// Added to the small line numbers 1 to 500, so the rows inserted below take ids 900001 to 900500.
constexpr int PrimeiroId = 900000; // products of their own beside the database's own rows

// Builds the in-memory invoice that both benchmarks use: line i + 1 sells product i + 1, and each
// product is filled in before sincroniza and before its line is added.
Nota notaGrande()
{
    Nota n;
    // Starts from an empty list, so the invoice ends up with the lines of the loop below and no
    // others.
    n.linhas.clear();
    n.ctx.taxas[QStringLiteral("FCP")] = taxa("FCP", {{"SP", "2"}});
    n.ctx.parametros.baseFrete = n.ctx.parametros.baseIpi = true;
    n.estado.transportadoraExibida = true;
    n.estado.textoFrete = QStringLiteral("0-Emitente");
    n.ctx.transportadora.CNPJ = QStringLiteral("12.345.678/0001-95");
    const char *csts[] = {"000", "010", "020", "060", "090"};
    // The CST repeats every 5 lines and the MVA every 2, so all ten pairings occur, 50 lines each.
    // For example i = 1 gives 010 with MVA 40, while i = 6 gives 010 with a default MVA.
    for (int i = 0; i < Linhas; ++i) {
        auto &p = n.produto(i + 1);
        p.IPI = R("5");
        p.MVA = i % 2 ? R("40") : platform::Currency();
        p.ID_CTI_FCP = QStringLiteral("FCP");
        n.sincroniza(i + 1);
        auto &l = n.linha(i + 1, "3", "17,35");
        l.CST = QString::fromLatin1(csts[i % 5]);
        l.MVA = p.MVA;
        l.ALIQ_ST_DEST = R("18");
        l.POR_BC_PIS = l.POR_BC_COFINS = R("100");
        l.POR_PIS = R("1,65");
        l.POR_COFINS = R("7,6");
    }
    // Only the last line gets this import type; there i = 499, so its CST is 090 and its MVA 40.
    n.linhas.back().IMPORTACAO_TIPO = QStringLiteral("3");
    n.cab.VLR_DESC = R("123,45");
    n.cab.VLR_FRETE = R("99,99");
    n.cab.VLR_SEGURO = R("10");
    n.cab.VLR_DESP = R("7,77");
    return n;
}

void BM_CalculaImpostos500Linhas(benchmark::State &state)
{
    // Invoice and calculator are built before the loop, so only CalculaImpostos is timed, and
    // const keeps the input the same in each pass.
    const Nota n = notaGrande();
    const backoffice::sale::TCalculoImpostosNFVenda calculo(n.ctx);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculo.CalculaImpostos(n.linhas, n.cab, n.estado));
}
BENCHMARK(BM_CalculaImpostos500Linhas)->Unit(benchmark::kMillisecond);

void BM_CarregaContexto500Produtos(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    static bool preparado = false; // the benchmark runs this function more than once
    if (!preparado) {
        preparado = true;
        platform::db::Transaction t(c);
        const auto exec = [&](const QString &sql) {
            platform::db::Query q(c, sql, &t);
            q.execute();
        };
        exec(QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, BASE_ICMS, BASE_ICMSFE, BASE_ICMS_ST, "
                            "UF_SP) values ('T18', 100, 100, 100, 18)"));
        exec(QStringLiteral(
            "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, ID_CTI) values (1, "
            "'VENDA', '5102', 'T18')"));
        // Plain inserts with fixed ids, unlike the two statements above that accept an existing
        // row; a second pass would insert the same ids again, which the flag prevents within one
        // process.
        platform::db::Query e(
            c,
            QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, ID_CTI) "
                           "values (:ID, 'PRODUTO', 0, 'T18')"),
            &t);
        platform::db::Query i(
            c,
            QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) "
                           "values (:ID, :ID)"),
            &t);
        platform::db::Query p(c,
                              QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, IPI, MVA) values "
                                             "(:ID, 5, 40)"),
                              &t);
        // Each id goes to the stock row first, then to the identifier that names it, then to the
        // product row that names the identifier. One setInteger fills both uses of :ID in the
        // identifier's insert.
        for (int id = 1; id <= Linhas; ++id)
            for (auto *q : {&e, &i, &p}) {
                q->param(QStringLiteral("ID")).setInteger(PrimeiroId + id);
                q->execute();
            }
        // The measured load is not handed this transaction, so the rows are committed before it
        // starts.
        t.commit();
    }
    Nota n = notaGrande();
    n.cab.ID_CLIENTE = 0;
    // Moves the lines onto the inserted products: id 1 becomes 900001 and id 500 becomes 900500.
    for (auto &l : n.linhas) {
        l.ID_ESTOQUE += PrimeiroId;
        l.ID_IDENTIFICADOR += PrimeiroId;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(backoffice::sale::CarregaContextoImpostos(c, n.cab, n.linhas, n.estado));
}
BENCHMARK(BM_CarregaContexto500Produtos)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
