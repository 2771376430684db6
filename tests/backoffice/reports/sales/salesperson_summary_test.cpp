/*
 * Checks the salesperson summary: its sums per salesperson, the product restriction and the
 * printed groups. The options go to the loader, which returns the summary, ranking and instalment
 * tables, and these go to the page builder. A product restriction takes two steps: the product
 * list is prepared on a connection, and the load must then run on that same connection with
 * restringeProdutos set. One test therefore holds two connections open at once and checks that
 * their lists stay apart.
 */
#include "backoffice/reports/sales/salesperson_summary.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/report/report_objects.h"

#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Finds the column by name, so the checks don't depend on column order. The name must match
// exactly: for an unknown one indexOf gives -1, and that is passed on as the column. An empty
// table sums to 0.
double soma(const platform::report::TableReportData &d, const char *campo)
{
    const int c = int(d.fieldNames().indexOf(QLatin1String(campo)));
    double s = 0;
    for (int i = 0; i < d.rowCount(); ++i)
        s += d.value(i, c).toDouble();
    return s;
}

TEST(ResumoVendedor, LiquidoPorVendedorRankingEPagina)
{
    rel::CarregaMesLoja(conexao());
    TOpcoesResumoVendedor o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.naturezas = NaturezasVenda(conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    TDadosResumoVendedor d = CarregaResumoVendedor(conexao(), o);
    ASSERT_FALSE(d.vazio);
    // the same net sales as the sales report, the summary and the synthetic summary
    EXPECT_DOUBLE_EQ(soma(*d.resumo, "TOT_VENDA_LIQ"), rel::kTotalMes);
    EXPECT_DOUBLE_EQ(soma(*d.ranking, "TOT_VENDA_LIQ"), rel::kTotalMes);
    EXPECT_DOUBLE_EQ(soma(*d.parcelamentos, "VLRTOTAL"), rel::kTotalMes); // one line without a plan
    ASSERT_EQ(d.ranking->rowCount(), 1);
    EXPECT_EQ(d.ranking->value(0, 0).toString(), QStringLiteral("ANA VENDEDORA"));
    o.ignorarDevolvidos = true;
    d = CarregaResumoVendedor(conexao(), o);
    EXPECT_DOUBLE_EQ(soma(*d.resumo, "TOT_VENDA_LIQ"), rel::kTotalMes - rel::kDevolvido);
    // An empty list of natures selects nothing; it does not mean "no filter".
    o.naturezas.clear();
    EXPECT_TRUE(CarregaResumoVendedor(conexao(), o).vazio);
}

TEST(ResumoVendedor, DuasConexoesAoMesmoTempoVeemSoSeusProdutos)
{
    rel::CarregaMesLoja(conexao());
    // Both connections stay open until the test ends, because each keeps its own prepared product
    // list between loads.
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    TOpcoesResumoVendedor o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.naturezas = NaturezasVenda(conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    o.restringeProdutos = true;
    // The two lists have no product in common, so a list leaking from one connection to the other
    // would show up as a wrong or additional name.
    PreparaProdutosVendedor(*a, {100});
    PreparaProdutosVendedor(*b, {110});
    // Shared by both connections with the same options, so the connection is the only thing that
    // can change the result. EXPECT is used because an ASSERT cannot return from a lambda that
    // yields a value.
    const auto produtos = [&](platform::db::Connection &c) {
        const TDadosResumoVendedor d = CarregaResumoVendedor(c, o);
        QStringList r;
        for (int i = 0; i < d.resumo->rowCount(); ++i)
            r << d.resumo->value(i, 1).toString();
        EXPECT_EQ(d.parcelamentos, nullptr);
        EXPECT_EQ(d.ranking->rowCount(), 1); // the ranking covers every product sold
        return r;
    };
    EXPECT_EQ(produtos(*a), QStringList{QStringLiteral("CAMISETA")});
    EXPECT_EQ(produtos(*b), QStringList{QStringLiteral("BONE")});
    // a second run of the first station still sees only its own products
    PreparaProdutosVendedor(*b, {110});
    EXPECT_EQ(produtos(*a), QStringList{QStringLiteral("CAMISETA")});
}

TEST(ResumoVendedor, CadaVendedorTemSeuGrupoComTotaisTicketEParcelamentos)
{
    rel::CarregaMesLoja(conexao());
    TOpcoesResumoVendedor o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.naturezas = NaturezasVenda(conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    const TDadosResumoVendedor d = CarregaResumoVendedor(conexao(), o);
    ASSERT_FALSE(d.vazio);
    // Worked out from the loaded rows instead of being fixed: net total over units sold. With 9
    // units, for example, 385,00 / 9 is printed as 42,78.
    const double ticket = rel::kTotalMes / soma(*d.resumo, "QTD_ITEM");
    for (bool restringe : {false, true}) {
        // Adds the current flag to a failure message, since both passes run the same checks.
        SCOPED_TRACE(restringe);
        o.restringeProdutos = restringe;
        // Both passes print the same loaded rows; only the option and the instalment table differ.
        // Resetting the pointer in this copy leaves d intact, and it imitates a restricted load,
        // which returns no instalment table.
        TDadosResumoVendedor dados = d;
        if (restringe)
            dados.parcelamentos.reset();
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaResumoVendedor(r);
        ConfiguraResumoVendedor(r, o, dados);
        const QString texto = rel::GeraPdf(r, restringe ? QStringLiteral("resumo_vendedor_produtos")
                                                        : QStringLiteral("resumo_vendedor_grupos"));
        EXPECT_TRUE(texto.contains(QStringLiteral("Vendedor: ANA VENDEDORA")));
        // the salesperson's footer: the sums and the average sale per unit
        EXPECT_TRUE(texto.contains(QStringLiteral("Totais:")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Tiket médio:")));
        EXPECT_TRUE(texto.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ticket, 'f', 2)));
        // the instalment plans under the salesperson, unless the products were restricted
        EXPECT_EQ(texto.contains(QStringLiteral("Totais de Produtos por Parcelamento")), !restringe);
        EXPECT_TRUE(texto.contains(QStringLiteral("Observação: Este relatório inclui operações de ECF.")));
    }
}

} // namespace
