/*
 * Checks two sales reports, one by CFOP and customer and one of detailed daily lines, first
 * through the rows they load and then through the printed page. Each test loads the store month
 * into the shared test database, calls the loader with options for that month and compares fields
 * with known totals. The page tests pass the loaded data to a prepared report, render it to text
 * and compare it with a golden result. In the detailed test the later totals depend on rows
 * updated just before, so the order of the steps matters.
 */
#include "backoffice/reports/sales/cfop_customer_report.h"
#include "backoffice/reports/sales/detailed_daily_sales.h"

#include <gtest/gtest.h>

#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Fixture and loaders work through this one connection, so they see the same rows. Tests here
// update rows, which is why each starts with CarregaMesLoja and does not rely on what another test
// left.
platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

TOpcoesVendasCFOPCliente mesCFOP(QList<int> naturezas = {1, 2, 3})
{
    return {rel::kInicioMes, rel::kFimMes, naturezas};
}

TEST(VendasCFOPCliente, ItensComOTotalDaNotaETotaisPorCliente)
{
    rel::CarregaMesLoja(conexao());
    const TDadosVendasCFOPCliente d = CarregaVendasCFOPCliente(conexao(), mesCFOP());
    // every sale of the month but the cancelled, the voided and the partly conditional NFC-e 2003
    EXPECT_EQ(rel::ValoresCampo(*d.itens, "NF_NUMERO"),
              (QStringList{"0", "1001", "1001", "1004", "2001", "2002", "3001"}));
    // the invoice's total on each of its lines
    EXPECT_EQ(rel::ValoresCampo(*d.itens, "TOTAL_NF").mid(1, 2), (QStringList{"130", "130"}));
    EXPECT_EQ(rel::ValoresCampo(*d.clientes, "CLIENTE"), (QStringList{"JOAO SOUZA", "MARIA SILVA"}));
    // Compared by position with the names above: 210 for JOAO SOUZA and 200 for MARIA SILVA, which
    // add up to the 410,00 looked for on the page.
    EXPECT_EQ(rel::ValoresCampo(*d.clientes, "TOTAL_VENDAS"), (QStringList{"210", "200"}));
    struct Caso
    {
        const char *nome;
        QList<int> naturezas;
        int linhas;
        double total;
    };
    // An empty list of natures means no sales, not an unfiltered report. Nature 3 is in the
    // default list of mesCFOP but has no sale in the month, so alone it also gives no rows.
    const Caso casos[] = {{"nenhuma natureza", {}, 0, 0},
                          {"natureza 2", {2}, 1, rel::kNatureza2},
                          {"natureza sem venda", {3}, 0, 0}};
    for (const Caso &c : casos) {
        const TDadosVendasCFOPCliente v = CarregaVendasCFOPCliente(conexao(), mesCFOP(c.naturezas));
        EXPECT_EQ(v.itens->rowCount(), c.linhas) << c.nome;
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*v.clientes, "TOTAL_VENDAS"), c.total) << c.nome;
    }
}

TEST(VendasCFOPCliente, Pagina)
{
    rel::CarregaMesLoja(conexao());
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelVendasCFOPCliente(r);
    ConfiguraRelVendasCFOPCliente(r, CarregaVendasCFOPCliente(conexao(), mesCFOP()));
    const QString texto = rel::GeraPdf(r, QStringLiteral("vendas_cfop_cliente"));
    for (const char *t :
         {"Vendas por CFOP e totalizador de clientes", "Vlr Unitário", "MARIA SILVA", "410,00"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << t;
    rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QStringLiteral("vendas_cfop_cliente"), r);
}

TOpcoesVendasDetalhadas mesDetalhado(bool gerenciais = false)
{
    // This report takes date-times, so the end needs an hour: the last day at 00:00 would end the
    // range before that day's sales.
    return {QDateTime(rel::kInicioMes, QTime(0, 0)), QDateTime(rel::kFimMes, QTime(23, 59)), gerenciais};
}

TEST(VendasDetalhadas, LinhasPorModeloDiaESerieComAsFormas)
{
    rel::CarregaMesLoja(conexao());
    auto d = CarregaVendasDetalhadas(conexao(), mesDetalhado());
    // The order of these rows is part of the check, because the payment texts below are read by
    // position.
    EXPECT_EQ(rel::ValoresCampo(*d, "MODELO"), (QStringList{"55", "55", "59", "65", "65", "65"}));
    // The partly conditional NFC-e 2003 counts here with its full 80: 130 + 100 + 45 + 50 + 60 +
    // 80 = 465.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "TOTAL"), 465.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "LIQUIDA"), 465.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "BRUTO"), 465.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "ISENTO"), 60.0); // NFC-e 2002 at CST 040
    // Exempt and taxed values split the total: 60 + 405 = 465. SUBTRIB is no third part of that
    // sum.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "TRIBUTADO"), 405.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "SUBTRIB"), 5.0);
    const QStringList formas = rel::ValoresCampo(*d, "FORMAS");
    EXPECT_EQ(formas[0], QStringLiteral("Dinheiro 130,00"));
    // A line without payments carries a fixed text instead of an empty field; the page test looks
    // for its wording.
    EXPECT_EQ(formas[1], TextoSemFormasPagamento());
    EXPECT_EQ(formas[5], QStringLiteral("Condicional 40,00 - Dinheiro 40,00"));
    EXPECT_EQ(rel::ValoresCampo(*d, "DOCUMENTOS")[0], QStringLiteral("De 1001 Até 1001"));
    // a discount lowers the net total, not the gross; an item of CFOP x929 is left out
    rel::Exec("update TB_NFV_ITEM set VLR_DESC = 10 where ID_NFVITEM = 1");
    rel::Exec("update TB_NFV_ITEM set CFOP = '5929' where ID_NFVITEM = 2");
    d = CarregaVendasDetalhadas(conexao(), mesDetalhado());
    // Leaving out item 2 takes 30 off the gross, 465 - 30 = 435, and the discount of 10 then gives
    // the net 425.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "BRUTO"), 435.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "DESCONTO"), 10.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "TOTAL"), 425.0);
    // the managerial document when asked for, numbered by its id
    d = CarregaVendasDetalhadas(conexao(), mesDetalhado(true));
    const int gr = int(rel::ValoresCampo(*d, "MODELO").indexOf(QStringLiteral("GR")));
    // indexOf gives -1 when there is no such row, so the test must stop here before gr is used as
    // an index.
    ASSERT_GE(gr, 0);
    EXPECT_EQ(rel::ValoresCampo(*d, "DOCUMENTOS")[gr], QStringLiteral("De 5 Até 5"));
}

TEST(VendasDetalhadas, PaginaPaisagem)
{
    rel::CarregaMesLoja(conexao());
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelVendasDetalhadas(r);
    ConfiguraRelVendasDetalhadas(r, CarregaVendasDetalhadas(conexao(), mesDetalhado()));
    const QString texto = rel::GeraPdf(r, QStringLiteral("vendas_detalhadas"));
    for (const char *t : {"Vendas Detalhadas", "Prod. Mono.", "TOTAL:", "Não existem formas de pagamento",
                          "Condicional 40,00 - Dinheiro 40,00"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << t;
    rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QStringLiteral("vendas_detalhadas"), r);
}

} // namespace
