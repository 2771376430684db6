/*
 * Checks the purchase report and the purchase summary against the same four purchases. `compras`
 * rebuilds them and returns options for March 2024 with the entry natures; the tests then switch
 * options and load again, so a changed column can be traced to the option behind it. Columns are
 * compared as text and in row order, so the sorting is checked too. Each test ends by filling its
 * report from the last options and data, printing it and comparing it with a golden copy.
 */
#include "backoffice/reports/stock/purchases_report.h"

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

// Reloads the whole fixture on each call, besides giving fresh options. Of the four natures
// inserted there, those with CFOP 1102, 1403 and 1910 match the leading digits asked for and 5102
// does not.
TOpcoesRelCompras compras()
{
    est::CarregaCompras(conexao());
    TOpcoesRelCompras o;
    o.inicial = QDate(2024, 3, 1);
    o.final = QDate(2024, 3, 31);
    o.naturezas = NaturezasVenda(conexao(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    return o;
}

TEST(RelCompras, UmaLinhaPorNotaECFOPSemCanceladasNemInutilizadas)
{
    TOpcoesRelCompras o = compras();
    ASSERT_EQ(o.naturezas.size(), 3) << "the entry natures only";
    // By entry date only invoice 501 counts, and its two CFOPs give two rows: 100 under 1102, and
    // 50 plus 5 of ST under 1403. 502 is cancelled, 503 voided and 504 entered on 2 April.
    TDadosRelCompras d = CarregaRelCompras(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*d.notas, "CFOP"),
              (QStringList{QStringLiteral("1102"), QStringLiteral("1403")}));
    EXPECT_EQ(rel::ValoresCampo(*d.notas, "TOTALNF"),
              (QStringList{QStringLiteral("100"), QStringLiteral("55")}));
    EXPECT_EQ(rel::ValoresCampo(*d.notas, "TOT_ICMS"),
              (QStringList{QStringLiteral("12"), QStringLiteral("6")}));
    EXPECT_EQ(rel::ValoresCampo(*d.cfops, "TOTALNF"),
              (QStringList{QStringLiteral("100"), QStringLiteral("55")}));
    // the natures by description, the one without purchases with zeros
    EXPECT_EQ(
        rel::ValoresCampo(*d.operacoes, "DESCRICAO"),
        (QStringList{QStringLiteral("BONIFICACAO"), QStringLiteral("COMPRA"), QStringLiteral("COMPRA ST")}));
    // 100 + 50, without the ST. Both lines count under the nature of their invoice, COMPRA, even
    // the one with CFOP 1403; COMPRA ST has only invoice 504, which was entered after the period.
    EXPECT_EQ(rel::ValoresCampo(*d.operacoes, "TOTAL_PRODUTOS"),
              (QStringList{QStringLiteral("0"), QStringLiteral("150"), QStringLiteral("0")}));
    EXPECT_EQ(rel::ValoresCampo(*d.operacoes, "TOTAL_ICMS")[1], QStringLiteral("18"));
    // the ST line with CFOP 1403 gives no ICMS; the 1102 line still does
    o.semIcmsST = true;
    d = CarregaRelCompras(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*d.notas, "TOT_ICMS"),
              (QStringList{QStringLiteral("12"), QStringLiteral("0")}));
    // The nature's total follows its lines: 12 + 6 before, 12 + 0 now.
    EXPECT_EQ(rel::ValoresCampo(*d.operacoes, "TOTAL_ICMS")[1], QStringLiteral("12"));
    // by issue date invoice 4 comes in
    o.semIcmsST = false;
    o.porEmissao = true;
    // Invoice 504 was issued on 28 March, so its single row joins the two of 501. 502 and 503 were
    // also issued in March and still stay out.
    EXPECT_EQ(CarregaRelCompras(conexao(), o).notas->rowCount(), 3);
    // no nature ticked: nothing
    o.naturezas.clear();
    EXPECT_TRUE(CarregaRelCompras(conexao(), o).vazio());
    // Starts again from fresh options, since `o` now has no natures and goes by issue date.
    o = compras();
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelCompras(r);
    d = CarregaRelCompras(conexao(), o);
    ConfiguraRelCompras(r, o, d, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("compras"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Total por CFOP dos Itens")), -1);
    // 100 + 55, the total with ST, printed with a decimal comma.
    EXPECT_NE(texto.indexOf(QStringLiteral("155,00")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("compras"), r);
}

TEST(RelCompras, ItemPorItemComFatorEValoresAdicionais)
{
    TOpcoesRelCompras o = compras();
    o.itemPorItem = true;
    TDadosRelCompras d = CarregaRelCompras(conexao(), o);
    // One row per item at the line's own total: the 5 of ST on the second line is not in its cost
    // yet.
    EXPECT_EQ(rel::ValoresCampo(*d.itens, "CUSTO_COMPRA"),
              (QStringList{QStringLiteral("100"), QStringLiteral("50")}));
    EXPECT_EQ(rel::ValoresCampo(*d.itens, "QTD_ITEM"),
              (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    // the CFOP totals leave ST out in the item layout unless the additional values are asked for
    EXPECT_EQ(rel::ValoresCampo(*d.cfops, "TOTALNF"),
              (QStringList{QStringLiteral("100"), QStringLiteral("50")}));
    // Each line was bought as 2 with a factor of 12, which makes 24. The factor changes the
    // quantity only; the second cost goes from 50 to 55 because of the ST.
    o.fatorConversao = true;
    o.valoresAdicionais = true;
    d = CarregaRelCompras(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*d.itens, "QTD_ITEM"),
              (QStringList{QStringLiteral("24"), QStringLiteral("24")}));
    EXPECT_EQ(rel::ValoresCampo(*d.itens, "CUSTO_COMPRA"),
              (QStringList{QStringLiteral("100"), QStringLiteral("55")}));
    EXPECT_EQ(rel::ValoresCampo(*d.cfops, "TOTALNF"),
              (QStringList{QStringLiteral("100"), QStringLiteral("55")}));
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelCompras(r);
    ConfiguraRelCompras(r, o, d, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    rel::GeraPdf(r, QStringLiteral("compras_itens"));
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("compras_itens"), r);
}

} // namespace

namespace {

TEST(ResumoCompras, PorProdutoComAdicionaisConversaoELotesDosListados)
{
    // The report's options are used to load the purchases, and their dates and natures are copied,
    // so the summary covers the same invoices as the report.
    TOpcoesRelCompras base = compras();
    TOpcoesResumoCompras o;
    o.inicial = base.inicial;
    o.final = base.final;
    o.naturezas = base.naturezas;
    TResumoCompras r = CarregaResumoCompras(conexao(), o);
    // invoice 1's two lines (the cancelled and voided ones never count; 4 was entered in April)
    EXPECT_EQ(rel::ValoresCampo(*r.linhas, "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(rel::ValoresCampo(*r.linhas, "TOT_COMPRA"),
              (QStringList{QStringLiteral("100"), QStringLiteral("50")}));
    EXPECT_EQ(rel::ValoresCampo(*r.linhas, "QTD_ITEM"),
              (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    // The two options can be checked in one load because they act on different columns: the
    // additional values on TOT_COMPRA (50 + 5), the conversion on QTD_ITEM (2 x 12).
    o.valoresAdicionais = true;
    o.unidadeConversao = true;
    r = CarregaResumoCompras(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*r.linhas, "TOT_COMPRA"),
              (QStringList{QStringLiteral("100"), QStringLiteral("55")}));
    EXPECT_EQ(rel::ValoresCampo(*r.linhas, "QTD_ITEM"),
              (QStringList{QStringLiteral("24"), QStringLiteral("24")}));
    EXPECT_EQ(rel::ValoresCampo(*r.linhas, "UNIDADE"),
              (QStringList{QStringLiteral("UN"), QStringLiteral("UN")}));
    // the stock mode: 3,100 listed ids in statements of 1,500, 1,500 and 100
    o.produtosGrid = true;
    // The ids run from 1002 to 4101. 1001 is outside the list, so of the two products bought only
    // 1002 can come back; the other ids fill the statements without adding rows.
    for (int i = 0; i < 3100; ++i)
        o.ids << 1002 + i;
    r = CarregaResumoCompras(conexao(), o);
    EXPECT_EQ(r.lotes, 3);
    EXPECT_EQ(rel::ValoresCampo(*r.linhas, "ID_IDENTIFICADOR"), QStringList{QStringLiteral("1002")});
    rep::Report rel2;
    rel::PreparaBase(rel2, o.inicial, o.final);
    MontaRelResumoCompras(rel2);
    ConfiguraRelResumoCompras(rel2, o, r, QStringLiteral("Descrição contém \"PRODUTO\""),
                              QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(rel2, QStringLiteral("resumo_compras"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Total Custo:")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Operações Listadas")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("resumo_compras"), rel2);
}

} // namespace
