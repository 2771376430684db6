/*
 * Checks the stock valuation, grid and reservation reports first as rows and then as finished
 * pages. Each test fills the tables, calls the loader and compares columns or totals, then builds
 * the layout on a report set up by PreparaBase and attaches the rows. GeraPdf has to run before
 * ComparaGolden, because it prepares the pages that the comparison dumps.
 */
#include "backoffice/reports/stock/valuation_reports.h"

#include "backoffice/reports/stock/stock_reports.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "report_test_support.h"
#include "stock_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
namespace est = tavil::testes::estoque;
namespace rep = tavil::platform::report;

namespace {

using est::conexao;
using est::exec;

TEST(TotalizacaoEstoque, OsListadosNaOrdemDoBrowseComOsTresProdutos)
{
    est::CarregaEstoque(conexao());
    // The identifiers are passed out of numeric order, so the check below fails if the loader
    // sorts them instead of keeping the order of the list.
    const auto linhas = CarregaTotalizacaoEstoque(conexao(), {1002, 1001, 1063});
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1002"), QStringLiteral("1001"), QStringLiteral("1063")}));
    // 1002: 2 x 22, 2 x 12, 2 x 7; 1001: 21, 11, 6; 1063: -3 x 9, x 5, x 5
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "TOT_VENDA"), 44 + 21 - 27.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "TOT_CUSTO"), 24 + 11 - 15.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "TOT_MEDIO"), 14 + 6 - 15.0);
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelTotalizacaoEstoque(r, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    // The rows are attached under the name that the layout's bands refer to, and before GeraPdf
    // prepares the report.
    r.setDataSet(QStringLiteral("frxDBDSTotEstoque"), linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("totalizacao_estoque"));
    // The same 38 must reach the page, printed with two decimals by the price mask.
    EXPECT_NE(texto.indexOf(QStringLiteral("38,00")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("totalizacao_estoque"), r);
}

TEST(ProdutosGrade, AtivosComGradePorCorETamanho)
{
    est::CarregaEstoque(conexao());
    // Both level tables are emptied first, so that the numbers 1 and 2 are free and mean only the
    // names inserted here.
    exec(QStringLiteral("delete from TB_EST_PROD_NIVEL1"));
    exec(QStringLiteral("delete from TB_EST_PROD_NIVEL2"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'AZUL')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (2, 'VERDE')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (1, 'P')"));
    // product 7 with two grid identifiers (7 and a new 1107), product 8 inactive with a grid
    exec(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'G' where ID_ESTOQUE in (7, 8)"));
    // Product 8 has a grid but is inactive, so its absence from the result shows that the status
    // is filtered.
    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 8"));
    exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1107, 7)"));
    exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, ID_NIVEL1, ID_NIVEL2) "
                        "values (1107, 3, 2, 1)"));
    // Identifier 1007 becomes blue and 1107 is green, both in size P, which gives the two rows
    // expected below.
    exec(QStringLiteral(
        "update TB_EST_PRODUTO set ID_NIVEL1 = 1, ID_NIVEL2 = 1 where ID_IDENTIFICADOR = 1007"));
    const auto linhas = CarregaProdutosGrade(conexao());
    EXPECT_EQ(rel::ValoresCampo(*linhas, "NIVEL1"),
              (QStringList{QStringLiteral("AZUL"), QStringLiteral("VERDE")}));
    // 1107 brings 3, so 1007 has to bring 7 from the stock already loaded.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "QTD_ATUAL"), 10.0);
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelProdutosGrade(r, QStringLiteral("#,##0.000"));
    r.setDataSet(QStringLiteral("frxDBDSProdutosGrade"), linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("produtos_grade"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Produto: 7 - PRODUTO 07")), -1);
    // Ten with three decimals, as the quantity mask asks; the comma is the decimal mark, not a
    // thousands separator.
    EXPECT_NE(texto.indexOf(QStringLiteral("10,000")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("produtos_grade"), r);
}

} // namespace

namespace {

using est::conexao;
using est::exec;

// Order 9 (05/03/2024, customer 3) holds 3 of 1001; service order 4 (31/03) 2 of 1001; service order 5
// (01/04) 7 of 1002.
void reservas()
{
    // Runs first because the products and quantities that the reservations are compared with come
    // from this load.
    est::CarregaEstoque(conexao());
    test::TestDatabase::instance().emptyTables(
        {"TB_PED_VENDA_ITEM", "TB_PED_VENDA", "TB_OS_ITEM", "TB_OS", "TB_CLIENTE"});
    exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (3, 'MARIA SILVA', 0)"));
    exec(QStringLiteral(
        "insert into TB_PED_VENDA (ID_PEDIDO, DT_PEDIDO, ID_CLIENTE) values (9, '2024-03-05', 3)"));
    exec(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM) "
                        "values (1, 9, 1001, 3)"));
    // The two service orders stand on either side of the end of March, one on its last day and one
    // on the day after, to test the period's limit.
    exec(QStringLiteral("insert into TB_OS (ID_OS, DT_OS) values (4, '2024-03-31')"));
    exec(QStringLiteral("insert into TB_OS (ID_OS, DT_OS) values (5, '2024-04-01')"));
    exec(QStringLiteral(
        "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM) values (1, 4, 1001, 2)"));
    exec(QStringLiteral(
        "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM) values (2, 5, 1002, 7)"));
}

TEST(ProdutosReservados, AgrupadoIgnoraPeriodoEDetalheComPeriodoInclusivo)
{
    reservas();
    // No order is dated in 2030, so any row returned proves that the grouped form ignores the
    // period.
    const auto agrupadas = CarregaReservas(conexao(), true, QDate(2030, 1, 1), QDate(2030, 1, 2));
    // 1001 adds the order's 3 and the service order's 2 to make 5; 1002 has only the 7 of the
    // other service order.
    EXPECT_EQ(rel::ValoresCampo(*agrupadas, "QTD_RESERVADA"),
              (QStringList{QStringLiteral("5"), QStringLiteral("7")}));
    // Stock minus reserved: 1 - 5 = -4 for 1001 and 2 - 7 = -5 for 1002. A shortage stays
    // negative.
    EXPECT_EQ(rel::ValoresCampo(*agrupadas, "QTD_DIFERENCA"),
              (QStringList{QStringLiteral("-4"), QStringLiteral("-5")}));
    // The period starts on the day of order 9 and ends on the day of service order 4, so both rows
    // depend on an inclusive limit, while 01/04 falls outside.
    const auto marco = CarregaReservas(conexao(), false, QDate(2024, 3, 5), QDate(2024, 3, 31));
    EXPECT_EQ(marco->rowCount(), 2) << "both ends of the period count";
    EXPECT_TRUE(rel::ValoresCampo(*marco, "CLIENTE").contains(QStringLiteral("MARIA SILVA")));
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelReservas(r);
    // The rows are handed over here and not through setDataSet, so this call has to come before
    // the report is prepared.
    ConfiguraRelReservas(r, true, agrupadas, QStringLiteral("#,##0.000"));
    // The returned text is not used, but the call is still needed to prepare the pages for the
    // comparison.
    rel::GeraPdf(r, QStringLiteral("produtos_reservados"));
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("produtos_reservados"), r);
}

} // namespace
