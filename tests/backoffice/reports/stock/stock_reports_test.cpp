/*
 * Each test seeds the shared test database through the stock fixture, adjusts rows with direct
 * SQL, and checks what a loader returns before the same kind of rows go into a report. The report
 * then follows a fixed path: base preparation, layout, data and options, PDF generation and
 * comparison with a stored golden. Expected figures come from the fixture's formulas, where
 * product 1000 + i has quantity i, so changing the fixture changes the numbers here. The fixture
 * must be loaded first, because the later updates act on the rows it saves.
 */
#include "backoffice/reports/stock/stock_reports.h"

#include <gtest/gtest.h>

#include "pdf_ferramentas.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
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

// Minimums: 1001 (1 in stock) at its minimum 1; 1002 (2) below 5; 1003 (3) minimum 0; 1004 (4) above 2; 1063
// (-3) below 1; 1005 (5) below 10 but inactive; 1006 (6) a grid product "PRODUTO 06 - AZUL / P" below 8.
void minimos()
{
    // The stock goes in first because the updates below need its products. Both level tables are
    // then emptied so that id 1 is free for the inserts.
    est::CarregaEstoque(conexao());
    exec(QStringLiteral("delete from TB_EST_PROD_NIVEL1"));
    exec(QStringLiteral("delete from TB_EST_PROD_NIVEL2"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'AZUL')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (1, 'P')"));
    const std::pair<int, int> minimos[] = {{1001, 1}, {1002, 5},  {1003, 0}, {1004, 2},
                                           {1063, 1}, {1005, 10}, {1006, 8}};
    for (const auto &[id, minimo] : minimos)
        exec(QStringLiteral("update TB_EST_PRODUTO set QTD_MINIM = %1 where ID_IDENTIFICADOR = %2")
                 .arg(minimo)
                 .arg(id));
    // The two levels supply the suffix of the grid product's description: "PRODUTO 06" becomes
    // "PRODUTO 06 - AZUL / P".
    exec(QStringLiteral(
        "update TB_EST_PRODUTO set ID_NIVEL1 = 1, ID_NIVEL2 = 1 where ID_IDENTIFICADOR = 1006"));
    // The inactive mark is set on the stock row, not on the product: row 5 belongs to 1005.
    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 5"));
}

TEST(QtdMinima, AtivosNoMinimoOuAbaixoComADiferenca)
{
    minimos();
    const auto linhas = CarregaQtdMinima(conexao(), TOrdemQtdMinima::Identificador);
    // 1001 shows that stock equal to the minimum counts. 1005 is short by 5 but left out as
    // inactive.
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1006"),
                           QStringLiteral("1063")}));
    // The difference is the minimum less the stock: 1 - 1, 5 - 2, 8 - 6 and, for the negative
    // stock, 1 - (-3) = 4.
    EXPECT_EQ(
        rel::ValoresCampo(*linhas, "QTD_DIFERENCA"),
        (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "PROD_SERV")[2], QStringLiteral("PRODUTO 06 - AZUL / P"));
    // This order follows the minimum, not the stock: 1, 1, 5, 8. By stock, 1063 with -3 would come
    // before 1001.
    EXPECT_EQ(
        rel::ValoresCampo(*CarregaQtdMinima(conexao(), TOrdemQtdMinima::Quantidade), "ID_IDENTIFICADOR"),
        (QStringList{QStringLiteral("1001"), QStringLiteral("1063"), QStringLiteral("1002"),
                     QStringLiteral("1006")}));
    EXPECT_EQ(rel::ValoresCampo(*CarregaQtdMinima(conexao(), TOrdemQtdMinima::Descricao), "ID_IDENTIFICADOR")
                  .first(),
              QStringLiteral("1001"));
    // The layout must exist before it is configured, and the rows must be attached before the PDF
    // is generated.
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelQtdMinima(r);
    ConfiguraRelQtdMinima(r, false, linhas, QStringLiteral("#,##0.000"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("qtd_minima"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Relatório de Quantidade Mínima em Estoque")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("qtd_minima"), r);
}

TEST(QtdMinima, ConsiderarFiltrosListaOsProdutosDaListaMesmoInativos)
{
    minimos();
    // the browse lists 1001 to 1005 and the inactive 1005; 1006 is not in its list
    const auto linhas =
        CarregaQtdMinimaListados(conexao(), {1003, 1005, 1002, 1001, 1004}, TOrdemQtdMinima::Descricao);
    // 1005 now appears, with 10 - 5 = 5, since being listed outweighs being inactive. 1003 and
    // 1004 are listed but above their minimums, and 1063 is short but not listed. The ids go in
    // unsorted, so the order comes from the description.
    EXPECT_EQ(rel::ValoresCampo(*linhas, "Codigo"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1005")}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "Qtd_Diferenca"),
              (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("5")}));
    // 3,200 listed ids run in three statements and find the same rows
    QList<int> muitos;
    // Ids 5000 to 8199 match no product of the fixture.
    for (int i = 0; i < 3200; ++i)
        muitos << 5000 + i;
    // The one real product comes last of 3201 ids, so it is lost if the tail of the list is not
    // queried.
    muitos << 1002;
    EXPECT_EQ(rel::ValoresCampo(*CarregaQtdMinimaListados(conexao(), muitos, TOrdemQtdMinima::Identificador),
                                "Codigo"),
              QStringList{QStringLiteral("1002")});
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelQtdMinima(r);
    ConfiguraRelQtdMinima(r, true, linhas, QStringLiteral("#,##0.000"));
    rel::GeraPdf(r, QStringLiteral("qtd_minima_filtros"));
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("qtd_minima_filtros"), r);
}

TEST(LocaisEstoque, ProdutosQueControlamLocaisComTotalPorProduto)
{
    est::CarregaEstoque(conexao());
    exec(QStringLiteral("delete from TB_EST_PRODUTO_LOCAIS"));
    exec(QStringLiteral("delete from TB_ESTOQUE_LOCAIS"));
    exec(QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (1, 'DEPOSITO')"));
    exec(QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (2, 'LOJA')"));
    // Only 1010 gets the flag. Its two location rows, 6 and 4, add up to its stock of 10.
    exec(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOCAIS = 'S' where ID_IDENTIFICADOR = 1010"));
    exec(
        QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, "
                       "QTD_LOCAL, QTD_RESERVADA, LOCAL_PADRAO) values (1, 1010, 1, 6, 1, 'N')"));
    exec(
        QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, "
                       "QTD_LOCAL, QTD_RESERVADA, LOCAL_PADRAO) values (2, 1010, 2, 4, 0, 'S')"));
    // a location row of a product that does not control locations
    exec(
        QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, "
                       "QTD_LOCAL, QTD_RESERVADA, LOCAL_PADRAO) values (3, 1011, 1, 11, 0, 'S')"));
    const auto linhas = CarregaLocaisEstoque(conexao());
    // A second "DEPOSITO" here would mean that the row of 1011 got through.
    EXPECT_EQ(rel::ValoresCampo(*linhas, "DESC_LOCAL"),
              (QStringList{QStringLiteral("DEPOSITO"), QStringLiteral("LOJA")}));
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelLocaisEstoque(r, QStringLiteral("#,##0.000"));
    r.setDataSet(QStringLiteral("frxDBDSLocais"), linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("locais_estoque"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Produto: 1010 - PRODUTO 10")), -1);
    // The total is 6 + 4; the reserved unit at the first location is not deducted. The text has a
    // decimal comma although the mask is written with a point.
    EXPECT_NE(texto.indexOf(QStringLiteral("Total Locais: 10,000")), -1) << texto.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("locais_estoque"), r);
}

// The four cases cross the two cost bases with current stock and stock at the base date. Both
// stock modes must give the same sums, because the fixture's quantities have no dated movements.
TEST(CustoVenda, EstoqueAtualENaDataSemOServicoNemEstoqueZerado)
{
    est::CarregaEstoqueDeInstalacaoAnterior(conexao());
    struct Caso
    {
        bool medio, atual;
        double custo;
    };
    // sum of the unit costs: 60 * 10 + 1830 (last purchase), 60 * 5 + 1830 (average)
    const Caso casos[] = {{false, true, 2430}, {true, true, 2130}, {false, false, 2430}, {true, false, 2130}};
    for (const Caso &c : casos) {
        TOpcoesCustoVenda o;
        o.custoMedio = c.medio;
        o.estoqueAtual = c.atual;
        o.dataBase = QDate(2024, 3, 10);
        const auto linhas = CarregaCustoVenda(conexao(), o);
        // Of 65 products, the two with zero stock, the two negative ones and the service drop out.
        // A wrong count ends the whole test, not just this case.
        ASSERT_EQ(linhas->rowCount(), 60);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "PRC_CUSTO"), c.custo);
        // Unit prices are summed without multiplying by quantity, giving 3030 whichever cost basis
        // is chosen.
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "PRC_VENDA"), 60 * 20 + 1830.0);
        EXPECT_FALSE(rel::ValoresCampo(*linhas, "PROD_SERV").contains(QStringLiteral("PRODUTO NEGATIVO A")));
    }
    // The printed report uses the average cost at the base date, and both choices must show in its
    // text.
    TOpcoesCustoVenda o;
    o.custoMedio = true;
    o.dataBase = QDate(2024, 3, 10);
    o.porCodigo = true;
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelCustoVenda(r);
    ConfiguraRelCustoVenda(r, o, o.dataBase, CarregaCustoVenda(conexao(), o), QStringLiteral("#,##0.000"),
                           QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("custo_venda"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Estoque em 10/03/2024")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Custo Médio")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("custo_venda"), r);
}

} // namespace
