/*
 * Checks three stock movement reports against a test database: the quantity history of one
 * product, the best sellers of a period and the production times. Each test seeds its documents,
 * checks the rows the loader returns, then builds the layout, prints it and compares a golden
 * reference. Seeded rows that must be left out mostly differ from the accepted ones in one
 * respect, so a wrong total points at the rule that failed. The database is shared, so the
 * fixtures reload their tables and a changed setting is put back at the end.
 */
#include "backoffice/reports/stock/movement_reports.h"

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

// No history row is inserted here: plain updates of QTD_ATUAL are enough for the loader to find
// the changes.
TEST(HistoricoQtde, MudancasDoPeriodoEDiminuicaoNegativa)
{
    est::CarregaEstoque(conexao());
    // Two separate updates, so that there is one rise and one fall. The stock starts at 1, so
    // going to 7 is recorded as 6 and going on to 4 as -3; a single update to 4 would show only a
    // rise of 3.
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 7 where ID_IDENTIFICADOR = 1001"));
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 4 where ID_IDENTIFICADOR = 1001"));
    // the changes are stamped by the server's clock: a period around today holds them
    const QDate hoje = QDate::currentDate();
    const auto linhas = CarregaHistoricoQtde(conexao(), 1001, hoje.addDays(-1), hoje.addDays(1));
    // the product's first quantity, then the two changes
    EXPECT_EQ(rel::ValoresCampo(*linhas, "QTD_ALTERADA"),
              (QStringList{QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("-3")}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "QTD_NOVA").last(), QStringLiteral("4"));
    rep::Report r;
    rel::PreparaBase(r, hoje.addDays(-1), hoje.addDays(1));
    MontaRelHistoricoQtde(r);
    ConfiguraRelHistoricoQtde(r, linhas, QStringLiteral("#,##0.000"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("historico_qtde"));
    EXPECT_NE(texto.indexOf(QStringLiteral("1001 - PRODUTO 01")), -1);
    // The mask is written with a point for decimals, but the page prints the Brazilian form, so -3
    // comes out with a comma.
    EXPECT_NE(texto.indexOf(QStringLiteral("-3,000")), -1);
    EXPECT_EQ(texto.indexOf(QStringLiteral("Não existem movimentações")), -1);
    // a period without changes: the product and the footer only
    const auto vazio = CarregaHistoricoQtde(conexao(), 1001, QDate(2020, 1, 1), QDate(2020, 1, 31));
    // An empty period still returns one row. It carries the product, which lets the report print
    // the heading above the "no movements" message.
    ASSERT_EQ(vazio->rowCount(), 1);
    rep::Report s;
    rel::PreparaBase(s, QDate(2020, 1, 1), QDate(2020, 1, 31));
    MontaRelHistoricoQtde(s);
    // Configuration takes the rows as well as the mask, and for this data the column titles are
    // left off and the message is shown instead.
    ConfiguraRelHistoricoQtde(s, vazio, QStringLiteral("#,##0.000"));
    const QString semTexto = rel::GeraPdf(s, QStringLiteral("historico_qtde_vazio"));
    EXPECT_NE(semTexto.indexOf(QStringLiteral("1001 - PRODUTO 01")), -1);
    EXPECT_NE(semTexto.indexOf(QStringLiteral("Não existem movimentações para o período selecionado.")), -1);
    EXPECT_EQ(semTexto.indexOf(QStringLiteral("Qtde Movimento")), -1);
    // Only the empty report has a golden file. The first one prints a period around the current
    // day, so its pages would differ from one day to the next.
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("historico_qtde_vazio"), s);
}

// The forecast's sales plus: 100 of 1010 on CFOP 5929 (already sold on another document), 5 of 1010 on a
// managerial document, a coupon of 1003 with 4 sold, one line cancelled by flag and one by a record.
void vendas()
{
    est::CarregaVendasCompras(conexao());
    test::TestDatabase::instance().emptyTables({"TB_CUPOM_ITEM_CANCELADO", "TB_CUPOM_ITEM", "TB_CUPOM"});
    // Invoice 50 has the status and date of a sale that counts, so the CFOP of its line is the
    // only thing that keeps it out. Its 100 units would lift 1010 from 3 to 103 and to the top of
    // the list.
    exec(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, STATUS, ENT_SAI, DT_EMISSAO) values "
        "(50, 50, '55', 'F', 1, '2024-03-20')"));
    exec(QStringLiteral(
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
        "CFOP) values (50, 50, 1010, 100, 1, 100, '5929')"));
    exec(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, STATUS, ENT_SAI, DT_EMISSAO) values "
        "(51, 51, 'GR', 'F', 1, '2024-03-21')"));
    // An ordinary CFOP, so these 5 units are left out for the model GR alone and come back when
    // managerial documents are asked for.
    exec(QStringLiteral(
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
        "CFOP) values (51, 51, 1010, 5, 10, 50, '5102')"));
    exec(QStringLiteral(
        "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, IND_CANCEL) values (1, '2024-03-22', 'N')"));
    // The line that counts: its 4 units are part of the 10 expected for 1003.
    exec(QStringLiteral(
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, ITEM_CANCEL) "
        "values (1, 1, 1003, 4, 10, 'N')"));
    exec(QStringLiteral(
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, ITEM_CANCEL) "
        "values (2, 1, 1003, 50, 10, 'S')"));
    // ITEM_CANCEL is N here, so only the record in TB_CUPOM_ITEM_CANCELADO cancels the line. If
    // one check were lost, 1003 would show 60 (flag) or 80 (record) instead of 10.
    exec(QStringLiteral(
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, ITEM_CANCEL) "
        "values (3, 1, 1003, 70, 10, 'N')"));
    exec(QStringLiteral("insert into TB_CUPOM_ITEM_CANCELADO (ID_ITEMCUP) values (3)"));
}

TEST(MaisVendidos, SemCondicionaisSem5929NemGerencialEComCupons)
{
    vendas();
    TOpcoesMaisVendidos o;
    o.inicial = QDate(2024, 3, 1);
    o.final = QDate(2024, 3, 31);
    auto linhas = CarregaMaisVendidos(conexao(), o);
    // Products come by quantity, largest first: 30, 10, 3.
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("1010")}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "QTD"),
              (QStringList{QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("3")}));
    // "Total Venda" at the current sale price (20 + i)
    EXPECT_EQ(rel::ValoresCampo(*linhas, "TOTAL_PRECO")[0], QStringLiteral("630"));
    // Adds the 5 units of invoice 51 to 1010: 3 + 5 = 8. The 100 on CFOP 5929 stay out.
    o.gerencial = true;
    linhas = CarregaMaisVendidos(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "QTD"),
              (QStringList{QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("8")}));
    // the listed products only
    o.filtros = true;
    // The ids are given together with filtros. The result still follows the quantity, 10 before 8.
    o.ids = {1003, 1010};
    EXPECT_EQ(rel::ValoresCampo(*CarregaMaisVendidos(conexao(), o), "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1003"), QStringLiteral("1010")}));
    // The filter goes off again so the printed list has all three products; gerencial stays on, so
    // 1010 prints with 8.
    o.filtros = false;
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelMaisVendidos(r);
    r.setDataSet(QStringLiteral("frxDBDSProdMaisVendidos"), CarregaMaisVendidos(conexao(), o));
    rel::GeraPdf(r, QStringLiteral("mais_vendidos"));
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("mais_vendidos"), r);
    // CFOP that moves no stock: only with "movimentação de estoque" asked
    exec(QStringLiteral("update TB_CFOP_SIS set EST_BX = 'N' where CFOP = '5102'"));
    // 1001 and 1010 drop out with their CFOP 5102 sales. 1003 remains, as it also has a coupon
    // line, which was stored without a CFOP.
    o.movimentacao = true;
    EXPECT_EQ(rel::ValoresCampo(*CarregaMaisVendidos(conexao(), o), "ID_IDENTIFICADOR"),
              QStringList{QStringLiteral("1003")});
    // Puts the CFOP back, because the table is shared and later tests would otherwise see 5102 as
    // moving no stock. A failed EXPECT above doesn't skip this line.
    exec(QStringLiteral("update TB_CFOP_SIS set EST_BX = 'S' where CFOP = '5102'"));
}

} // namespace

namespace {

TEST(TempoProducao, OrdensGeradasQueComecaramNoPeriodo)
{
    est::CarregaEstoque(conexao());
    test::TestDatabase::instance().emptyTables(
        {"TB_EST_COMP_ITEM_USADO", "TB_EST_COMP_PRODUCAO", "TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO"});
    // Kept as text because it is spliced into the %1 of each order below.
    const QString produtor = QString::number(est::Funcionario(conexao(), QStringLiteral("PEDRO PRODUCAO")));
    exec(QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, "
                        "TEMPO_EST_PRODUCAO) values (1, 1001, 'KIT', 'A', '01:30')"));
    // Order 1 is generated and starts in March. Order 2 starts in March but has GERADO N and no
    // end; order 3 is generated but starts on 02/04. Each of the two is therefore left out for its
    // own reason.
    const char *const ordens[] = {
        "(1, 1, 1001, 2, '2024-03-05', '08:00', '2024-03-05', '09:40', 'S', '01:40', %1)",
        "(2, 1, 1001, 1, '2024-03-06', '08:00', null, null, 'N', null, %1)",
        "(3, 1, 1001, 1, '2024-04-02', '08:00', '2024-04-02', '09:00', 'S', '01:00', %1)"};
    for (const char *o : ordens)
        exec(QStringLiteral(
                 "insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_COMPOSICAO, ID_IDENTIFICADOR, QT_COMPPRO, "
                 "DT_COMPPRO, HR_COMPPRO, DT_COMPPRO_FIM, HR_COMPPRO_FIM, GERADO, TEMPO_PRODUCAO, "
                 "ID_FUNCIONARIO) values ") +
             QString::fromLatin1(o).arg(produtor));
    const auto linhas = CarregaTempoProducao(conexao(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(linhas->rowCount(), 1) << "the one not generated and the April one are out";
    // The estimate comes from the composition (01:30), not from the 01:40 the order really took.
    EXPECT_EQ(rel::ValoresCampo(*linhas, "TEMPO_EST_PRODUCAO"), QStringList{QStringLiteral("01:30")});
    rep::Report r;
    rel::PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
    MontaRelTempoProducao(r);
    r.setDataSet(QStringLiteral("frxDBDSTempoProducao"), linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("tempo_producao"));
    EXPECT_NE(texto.indexOf(QStringLiteral("PEDRO PRODUCAO")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("tempo_producao"), r);
}

} // namespace
