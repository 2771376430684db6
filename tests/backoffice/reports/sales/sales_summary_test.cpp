/*
 * Checks the sales summary of one loaded store month, from its options through the loaded tables
 * to the printed page. The fixture loads the month and fills a set of options; the tests then
 * change an option, load again and compare the sums with the month's known totals. The helpers for
 * margin, period and procedure name need no database and are checked with plain values. The last
 * test renders the page and compares it with a golden copy.
 */
#include "backoffice/reports/sales/sales_summary.h"

#include <gtest/gtest.h>

#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class ResumoVendas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The month goes in first, because the sale natures below are obtained through the same
        // connection.
        rel::CarregaMesLoja(conexao());
        o.inicial = rel::kInicioMes;
        o.final = rel::kFimMes;
        o.naturezas = NaturezasVenda(
            conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")});
    }
    static platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    TOpcoesResumoVendas o;
};

TEST_F(ResumoVendas, LiquidoIgualAoRelatorioDeVendasEDevolucaoBaixaOTotal)
{
    const TDadosResumoVendas d = CarregaResumoVendas(conexao(), o);
    // ASSERT stops the test here, so the tables of an empty result are not dereferenced below.
    ASSERT_FALSE(d.vazio);
    ASSERT_EQ(d.resumo->rowCount(), 2); // BONE, CAMISETA
    EXPECT_EQ(d.resumo->value(0, 1).toString(), QStringLiteral("BONE"));
    EXPECT_DOUBLE_EQ(d.liquido, rel::kTotalMes);
    EXPECT_DOUBLE_EQ(d.quantidade, 9.0);
    // The average is per unit sold, not per sale: 385,00 / 9 units = 42,78.
    EXPECT_DOUBLE_EQ(d.ticketMedio, rel::kTotalMes / 9);
    o.ignorarDevolvidos = true;
    EXPECT_DOUBLE_EQ(CarregaResumoVendas(conexao(), o).liquido, rel::kTotalMes - rel::kDevolvido);
    // Switched back so that the managerial amount is measured against the full month, not against
    // the total already reduced by returns.
    o.ignorarDevolvidos = false;
    o.gerenciais = true;
    EXPECT_DOUBLE_EQ(CarregaResumoVendas(conexao(), o).liquido, rel::kTotalMes + rel::kGerencial);
}

TEST_F(ResumoVendas, GruposParcelamentosEMeiosDePagamento)
{
    o.totalGrupo = true;
    const TDadosResumoVendas d = CarregaResumoVendas(conexao(), o);
    ASSERT_EQ(d.grupos->rowCount(), 2);
    EXPECT_EQ(d.grupos->value(0, 1).toString(), QStringLiteral("Sem Grupo"));
    EXPECT_DOUBLE_EQ(d.grupos->value(1, 3).toDouble(), 295.0);
    // only sale 1 (130 cash) has payments and an electronic record among the counted sales
    ASSERT_EQ(d.meios->rowCount(), 1);
    EXPECT_EQ(d.meios->value(0, 0).toString(), QStringLiteral("Dinheiro"));
    EXPECT_DOUBLE_EQ(d.meios->value(0, 1).toDouble(), 130.0 + 40.0);
}

TEST_F(ResumoVendas, ProdutosDaJanelaEmLotesDeMilEQuinhentos)
{
    o.produtosGrid = true;
    // These 1499 ids have no sales; with product 100 they make 1500, which still fits one
    // statement. Adding 110 below gives 1501 ids and a second statement, whose rows must be joined
    // to the first ones.
    for (int i = 1; i <= 1499; ++i)
        o.produtos << 100000 + i;
    o.produtos << 100;
    TDadosResumoVendas d = CarregaResumoVendas(conexao(), o);
    EXPECT_EQ(d.comandos, 1);
    ASSERT_EQ(d.resumo->rowCount(), 1);
    EXPECT_EQ(d.resumo->value(0, 1).toString(), QStringLiteral("CAMISETA"));
    EXPECT_EQ(d.parcelamentos, nullptr);
    o.produtos << 110;
    d = CarregaResumoVendas(conexao(), o);
    EXPECT_EQ(d.comandos, 2);
    EXPECT_EQ(d.resumo->rowCount(), 2);
}

TEST_F(ResumoVendas, SemNaturezaNadaEncontraEMargemSemCustoEZero)
{
    o.naturezas.clear();
    EXPECT_TRUE(CarregaResumoVendas(conexao(), o).vazio);
    EXPECT_DOUBLE_EQ(MargemResumoVendas(100, 0), 0.0);
    EXPECT_DOUBLE_EQ(MargemResumoVendas(0, 10), 0.0);
    // The margin is measured on cost: (150 - 100) / 100 = 50%. A zero cost or a zero sale value
    // gives 0.
    EXPECT_DOUBLE_EQ(MargemResumoVendas(150, 100), 50.0);
    const QDate hoje(2024, 3, 14);
    EXPECT_EQ(PeriodoResumoVendas(QStringLiteral("D"), hoje), qMakePair(hoje, hoje));
    // "M" covers the whole calendar month, so it runs past the 14th to the 31st. With no code the
    // period is the last 30 days, here 13 February to 14 March.
    EXPECT_EQ(PeriodoResumoVendas(QStringLiteral("M"), hoje),
              qMakePair(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(PeriodoResumoVendas(QString(), hoje), qMakePair(hoje.addDays(-30), hoje));
    TOpcoesResumoVendas p;
    p.ignorarDevolvidos = p.porAutorizacao = true;
    EXPECT_EQ(ProcedimentoResumoVendas(p), QStringLiteral("SP_VENDAS_PRODUTO_SEM_DEVOL_AUT"));
}

TEST_F(ResumoVendas, PaginaDoResumo)
{
    o.totalGrupo = true;
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaResumoVendas(r);
    // The result of findText is used directly, so the report must already hold this text object
    // when the title is set.
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Resumo das Vendas");
    ConfiguraResumoVendas(r, o, CarregaResumoVendas(conexao(), o));
    const QString texto = rel::GeraPdf(r, QStringLiteral("resumo_vendas"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Total Geral (Líquido): 385,00")), -1) << texto.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QStringLiteral("resumo_vendas"), r);
}

} // namespace
