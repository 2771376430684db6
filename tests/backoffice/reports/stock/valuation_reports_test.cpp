#include "backoffice/reports/stock/valuation_reports.h"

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
    r.setDataSet(QStringLiteral("frxDBDSTotEstoque"), linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("totalizacao_estoque"));
    EXPECT_NE(texto.indexOf(QStringLiteral("38,00")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("totalizacao_estoque"), r);
}

TEST(ProdutosGrade, AtivosComGradePorCorETamanho)
{
    est::CarregaEstoque(conexao());
    exec(QStringLiteral("delete from TB_EST_PROD_NIVEL1"));
    exec(QStringLiteral("delete from TB_EST_PROD_NIVEL2"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'AZUL')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (2, 'VERDE')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (1, 'P')"));
    // product 7 with two grid identifiers (7 and a new 1107), product 8 inactive with a grid
    exec(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'G' where ID_ESTOQUE in (7, 8)"));
    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 8"));
    exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1107, 7)"));
    exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, ID_NIVEL1, ID_NIVEL2) values (1107, 3, 2, 1)"));
    exec(QStringLiteral("update TB_EST_PRODUTO set ID_NIVEL1 = 1, ID_NIVEL2 = 1 where ID_IDENTIFICADOR = 1007"));
    const auto linhas = CarregaProdutosGrade(conexao());
    EXPECT_EQ(rel::ValoresCampo(*linhas, "NIVEL1"), (QStringList{QStringLiteral("AZUL"), QStringLiteral("VERDE")}));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "QTD_ATUAL"), 10.0);
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelProdutosGrade(r, QStringLiteral("#,##0.000"));
    r.setDataSet(QStringLiteral("frxDBDSProdutosGrade"), linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("produtos_grade"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Produto: 7 - PRODUTO 07")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("10,000")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("produtos_grade"), r);
}

} // namespace
