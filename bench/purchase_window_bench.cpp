// Opening a recorded purchase of 500 items for a change on the embedded engine (header, items with their
// tax rows, serials, lots, payables, payments): the read of the purchase window (aim: under 2 s).
//   build/bin/bench_purchase_window

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"
#include "bench_database_main.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

// Records one purchase with its items directly in SQL, then times how long the purchase datasets
// take to open it. Prepara is handed to the runner in main and commits everything the benchmark
// later reads through the same connection. The timed loop reuses one set of datasets and checks
// after each opening that the item count is still right.
constexpr int Itens = 500;
// The inserts in Prepara spell this id out as 900, so changing it here means changing it in their
// text too.
constexpr int IdCompra = 900;

void Prepara()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Transaction t(c);
    const auto exec = [&](const QString &sql) {
        platform::db::Query q(c, sql, &t);
        q.execute();
    };
    exec(QStringLiteral(
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (1, 'COMPRA', "
        "'1102', 'A')"));
    exec(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS) values (1, 'FORNECEDOR', "
                        "'22.333.444/0001-55', 'A')"));
    exec(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, "
                        "ID_NATOPE, STATUS, DT_EMISSAO, DT_ENTRADA) values (900, 1234, '1', '55', 1, 1, 'A', "
                        "'2026-12-01', '2026-12-01')"));
    platform::db::Query e(
        c,
        QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) "
                       "values (:ID, 'PRODUTO', 0, 'A')"),
        &t);
    platform::db::Query i(
        c,
        QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :ID)"),
        &t);
    // One parameter fills the item's key, its number and its product, so item 7 is number 7 and
    // points to product 7. The amounts agree with each other: 2 x 10 = 20, and 12% of 20 is 2.4.
    platform::db::Query n(
        c,
        QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, NUM_ITEM, "
                       "ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL, VLR_DESC, VLR_FRETE, "
                       "VLR_ICMS, ALIQ_ICMS, VLR_BC_ICMS, CFOP, CST) values (:ID, 900, :ID, "
                       ":ID, 2, 10, 20, 1, 0.5, 2.4, 12, 20, '1102', '000')"),
        &t);
    platform::db::Query s(
        c, QStringLiteral("insert into TB_NFC_ITEM_ICMS (ID_NFCITEM, VLR_BC_ICMS_DG) values (:ID, 'N')"), &t);
    // The order matters: stock, identifier, item, then the item's tax row, each naming a row
    // already written.
    for (int id = 1; id <= Itens; ++id)
        for (auto *q : {&e, &i, &n, &s}) {
            q->param(QStringLiteral("ID")).setInteger(id);
            q->execute();
        }
    t.commit();
}

void BM_AbreCompraGravada500Itens(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    backoffice::purchase::TDadosNFCompra dados(c);
    for (auto _ : state) {
        const auto r = backoffice::purchase_form::AbreNFCompraGravada(dados, c, IdCompra);
        // Guards the figure against a partial read, and against rows left from the previous round:
        // 500 items appended to 500 would count 1000. A failure is reported as an error in place
        // of a time.
        if (!r.aberta || dados.cdsNFC_Item.recordCount() != Itens)
            state.SkipWithError("the purchase did not open whole");
    }
}
BENCHMARK(BM_AbreCompraGravada500Itens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, Prepara);
}
