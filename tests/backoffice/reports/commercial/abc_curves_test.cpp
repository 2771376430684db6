/*
 * Checks the ABC curves of stock, customers and suppliers, from the database rows up to the
 * printed pages. One fixture loads the store month once and the tests share it, so a test that
 * changes a row puts it back. The loaders return a total and ranked rows with share, accumulated
 * share and class, and these are compared with sums worked out by hand. The page tests then pass
 * such a result through the build and configure steps of each report, and look at the PDF text,
 * the reference pages and the number masks.
 */
#include "backoffice/reports/commercial/abc_curves.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../../../shared/routines/forms/printed_texts.h"

#include "commercial_test_support.h"

#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
namespace rel = tavil::testes::relatorios;

namespace {

using rel::campo;
using rel::conexao;
using rel::valor;

// "KEY LUCRO PERC ACUMULADO CLASSE" per row.
QStringList curva(const platform::report::TableReportData &d, const char *chave, const char *medida)
{
    // Each row becomes one line, such as "100 175.00 70.00 70.00 B", so a test can compare a whole
    // curve, its order included, in one expectation.
    QStringList r;
    for (int i = 0; i < d.rowCount(); ++i)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(valor(d, i, chave), valor(d, i, medida), valor(d, i, "PERC"), valor(d, i, "ACUMULADO"),
                      valor(d, i, "CLASSE"));
    return r;
}

// Joins the rows with line breaks into a std::string, which GoogleTest prints readably when two
// curves differ.
std::string texto(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// Options for the store month with nothing but the period set. Tests start from these and switch
// on the one filter they examine.
TOpcoesCurvaABC mes()
{
    TOpcoesCurvaABC o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    return o;
}

// The store month, with nature 2 generating financial postings and four suppliers' purchases of March
// (500, 200, 200 and 100 by entry date, a cancelled one and one of April left out).
class CurvaABC : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the fixture and not before each one, so
    // changes made by a test would stay visible to those after it.
    static void SetUpTestSuite()
    {
        rel::CarregaMesLoja(conexao());
        test::TestDatabase::instance().emptyTables({"TB_FORNECEDOR"});
        // The city is written with "update or insert", so it does not matter whether the row is
        // already there. Suppliers 3 and 4 have no city, yet they must still appear in the
        // supplier curve.
        const QStringList sql{
            "update TB_NAT_OPERACAO set GFR = 'F' where ID_NATOPE = 2",
            "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4202404, 'BLUMENAU', "
            "'SC') "
            "matching (ID_CIDADE)",
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME, ID_CIDADE) values (1, 'FORNECEDOR UM', 4202404)",
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME, ID_CIDADE) values (2, 'FORNECEDOR DOIS', 4202404)",
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (3, 'FORNECEDOR TRES')",
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (4, 'FORNECEDOR QUATRO')",
        };
        for (const QString &s : sql)
            rel::Exec(s);
        // Supplier 1 reaches 500 through two purchases, 300 + 200. The two purchases of 900 are
        // large enough to upset every share if the status or the period were ignored.
        const struct
        {
            int id, fornecedor;
            const char *entrada, *status;
            int total;
        } compras[] = {{30, 1, "2024-03-04", "F", 300}, {31, 1, "2024-03-20", "F", 200},
                       {32, 2, "2024-03-05", "F", 200}, {33, 3, "2024-03-06", "F", 200},
                       {34, 4, "2024-03-07", "F", 100}, {35, 4, "2024-03-08", "C", 900},
                       {36, 2, "2024-04-02", "F", 900}};
        // Each purchase gets a header and a single item under the same id, and the amount is
        // stored on the item. Entry and issue dates are equal because both use the same
        // placeholder.
        for (const auto &c : compras) {
            rel::Exec(QStringLiteral(
                          "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, ID_FORNEC, STATUS, DT_ENTRADA, "
                          "DT_EMISSAO) values (%1, %1, %2, '%3', '%4', '%4')")
                          .arg(c.id)
                          .arg(c.fornecedor)
                          .arg(QLatin1String(c.status), QLatin1String(c.entrada)));
            rel::Exec(QStringLiteral(
                          "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, "
                          "VLR_TOTAL) values (%1, %1, 100, 1, %2)")
                          .arg(c.id)
                          .arg(c.total));
        }
    }
};

// The accumulated share decides the class: below 70 is A, from 70 up to but not including 90 is B,
// and from 90 on is C. The values 69.9999 and 89.9999 check that neither limit is reached early by
// rounding.
TEST(ClasseCurvaABC, LimitesDeSetentaENoventa)
{
    const struct
    {
        double acumulado;
        const char *classe;
    } casos[] = {{0, "A"}, {69.9, "A"}, {69.9999, "A"}, {70, "B"}, {89.9999, "B"}, {90, "C"}, {100, "C"}};
    for (const auto &c : casos)
        EXPECT_EQ(ClasseCurvaABC(Currency::fromDouble(c.acumulado)), QLatin1String(c.classe)) << c.acumulado;
}

TEST_F(CurvaABC, EstoquePorLucroBruto)
{
    // P100: 60 + 30 + 25 + 60 = 175 of profit (6 units); P110: 25 + 50 = 75; the managerial sale (20) and the
    // conditional one out
    TCurvaABC c = CarregaCurvaABCEstoque(conexao(), mes());
    // Shares are taken from 175 + 75 = 250. P100 has 175 / 250 = 70%, and as the class looks at
    // the accumulated share including the row itself, the best product is already B; P110 brings
    // it to 100 and is C.
    EXPECT_EQ(c.total, Currency(250));
    EXPECT_EQ(texto(curva(*c.linhas, "ID_IDENTIFICADOR", "TOT_LUCRO")),
              texto({"100 175.00 70.00 70.00 B", "110 75.00 30.00 100.00 C"}));
    EXPECT_EQ(valor(*c.linhas, 0, "QTD"), QStringLiteral("6.00"));
    EXPECT_EQ(valor(*c.linhas, 0, "DESCRICAO"), QStringLiteral("CAMISETA"));
    TOpcoesCurvaABC o = mes();
    o.gerencial = true;
    c = CarregaCurvaABCEstoque(conexao(), o);
    // Including managerial sales adds the profit of 20 left out above: 250 + 20 = 270.
    EXPECT_EQ(c.total, Currency(270));
    // only the natures that generate financial postings: NF-e 1004 alone
    o = mes();
    o.financeiro = true;
    c = CarregaCurvaABCEstoque(conexao(), o);
    // A single row accumulates 100% at once, so it is class C although it ranks first.
    EXPECT_EQ(texto(curva(*c.linhas, "ID_IDENTIFICADOR", "TOT_LUCRO")), texto({"100 60.00 100.00 100.00 C"}));
}

TEST_F(CurvaABC, FiltrosDoBrowse)
{
    // the filtered browse listed BONE: its own total
    TOpcoesCurvaABC o = mes();
    o.considerarFiltros = true;
    o.filtrada = true;
    o.ids = {110};
    TCurvaABC c = CarregaCurvaABCEstoque(conexao(), o);
    EXPECT_EQ(texto(curva(*c.linhas, "ID_IDENTIFICADOR", "TOT_LUCRO")), texto({"110 75.00 100.00 100.00 C"}));
    // a browse without a filter ranks the whole period
    o.filtrada = false;
    // The ids still hold 110, but they are ignored once the browse is not filtered, so both
    // products come back.
    EXPECT_EQ(CarregaCurvaABCEstoque(conexao(), o).linhas->rowCount(), 2);
    // customers: the listed one against the total of every customer
    const TCurvaABC todos = CarregaCurvaABCClientes(conexao(), mes());
    ASSERT_GE(todos.linhas->rowCount(), 1);
    EXPECT_EQ(todos.total, Currency(250));
    EXPECT_EQ(valor(*todos.linhas, todos.linhas->rowCount() - 1, "ACUMULADO"), QStringLiteral("100.00"));
    // The customer is picked from the full curve, so the test does not depend on which one ranks
    // first.
    const int primeiro = todos.linhas->value(0, campo(*todos.linhas, "ID_CLIENTE")).toInt();
    o = mes();
    o.considerarFiltros = o.filtrada = true;
    o.ids = {primeiro};
    c = CarregaCurvaABCClientes(conexao(), o);
    ASSERT_EQ(c.linhas->rowCount(), 1);
    EXPECT_EQ(c.total, Currency(250));
    // The filter narrows the customers listed and not the total, so the share is the same as in
    // the full curve. The stock curve above does the opposite and recalculates its shares over the
    // listed products.
    EXPECT_EQ(valor(*c.linhas, 0, "PERC"), valor(*todos.linhas, 0, "PERC"));
}

TEST_F(CurvaABC, ClienteZeroFicaDeFora)
{
    // Sale 9 is moved to customer 0 just for this load and given back to customer 2 before
    // anything is checked. Its profit leaves the total too: 250 - 60 = 190.
    rel::Exec(QStringLiteral("update TB_NFVENDA set ID_CLIENTE = 0 where ID_NFVENDA = 9"));
    const TCurvaABC c = CarregaCurvaABCClientes(conexao(), mes());
    rel::Exec(QStringLiteral("update TB_NFVENDA set ID_CLIENTE = 2 where ID_NFVENDA = 9"));
    for (int i = 0; i < c.linhas->rowCount(); ++i)
        EXPECT_NE(c.linhas->value(i, campo(*c.linhas, "ID_CLIENTE")).toInt(), 0);
    EXPECT_EQ(c.total, Currency(190));
}

TEST_F(CurvaABC, LucroTotalZeroDaPartesZero)
{
    // April: NF-e 1005 alone, sold at its cost
    rel::Exec(QStringLiteral("update TB_ESTOQUE set PRC_CUSTO = 70 where ID_ESTOQUE = 10"));
    TOpcoesCurvaABC o;
    o.inicial = QDate(2024, 4, 1);
    o.final = QDate(2024, 4, 30);
    const TCurvaABC c = CarregaCurvaABCEstoque(conexao(), o);
    // The cost goes back to 20 as soon as the curve is loaded, since the other tests calculate
    // their profits from it.
    rel::Exec(QStringLiteral("update TB_ESTOQUE set PRC_CUSTO = 20 where ID_ESTOQUE = 10"));
    EXPECT_TRUE(c.total.isZero());
    // With a total of zero there is nothing to divide by, so share and accumulated share are 0.00,
    // and an accumulated 0 falls in class A.
    EXPECT_EQ(texto(curva(*c.linhas, "ID_IDENTIFICADOR", "TOT_LUCRO")), texto({"100 0.00 0.00 0.00 A"}));
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelCurvaABCEstoque(r);
    ConfiguraRelCurvaABCEstoque(r, c);
    // The same result is also printed, to show that a zero total gets through the report as well
    // as the loader.
    const QString pdf = rel::GeraPdf(r, QStringLiteral("curva_abc_estoque_zero"));
    EXPECT_NE(pdf.indexOf(QStringLiteral("0,00")), -1);
}

// Loads two filtered curves on separate connections and checks that the temporary selection of one
// neither replaces nor adds to that of the other.
TEST_F(CurvaABC, DuasConexoesCadaUmaComSuaSelecao)
{
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    TOpcoesCurvaABC oa = mes();
    oa.considerarFiltros = oa.filtrada = true;
    oa.ids = {100};
    TOpcoesCurvaABC ob = oa;
    ob.ids = {110};
    const TCurvaABC ca = CarregaCurvaABCEstoque(*a, oa);
    const TCurvaABC cb = CarregaCurvaABCEstoque(*b, ob);
    ASSERT_EQ(ca.linhas->rowCount(), 1);
    ASSERT_EQ(cb.linhas->rowCount(), 1);
    EXPECT_EQ(ca.linhas->value(0, 0).toInt(), 100);
    EXPECT_EQ(cb.linhas->value(0, 0).toInt(), 110);
    // each connection still holds its own ids after the other one ran
    for (auto [c, id] : {std::pair{a.get(), 100}, std::pair{b.get(), 110}}) {
        platform::db::Query q(*c, QStringLiteral("select ID_IDENTIFICADOR from TB_TEMP_CURVA_ABC_ESTOQUE"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(0).asInteger(), id);
        // A second row would mean that ids from the other connection had leaked into this
        // selection.
        q.next();
        EXPECT_TRUE(q.eof());
    }
}

TEST_F(CurvaABC, FornecedoresPorCompras)
{
    const TCurvaABC c = CarregaCurvaABCFornecedores(conexao(), rel::kInicioMes, rel::kFimMes);
    EXPECT_EQ(c.total, Currency(1000));
    // The accumulated shares land exactly on both limits: 50 is A, 50 + 20 = 70 is B, 70 + 20 = 90
    // is C. Suppliers 2 and 3 tie at 200 and are expected in id order.
    EXPECT_EQ(texto(curva(*c.linhas, "ID_FORNECEDOR", "TOTAL")),
              texto({"1 500.00 50.00 50.00 A", "2 200.00 20.00 70.00 B", "3 200.00 20.00 90.00 C",
                     "4 100.00 10.00 100.00 C"}));
    EXPECT_EQ(valor(*c.linhas, 0, "CIDADE"), QStringLiteral("BLUMENAU"));
    EXPECT_EQ(c.linhas->value(0, campo(*c.linhas, "ULT_COMPRA")).toDate(), QDate(2024, 3, 20));
    // The last purchase is not bound by the period: supplier 2 shows 2 April, from the purchase of
    // 900 that its total of 200 leaves out.
    EXPECT_EQ(c.linhas->value(1, campo(*c.linhas, "ULT_COMPRA")).toDate(), QDate(2024, 4, 2));
}

TEST_F(CurvaABC, PaginasDasTresCurvas)
{
    {
        // Every page is made in the same order: base values, layout, data and options, then the
        // PDF. A new report is used each time, so nothing carries over between variants.
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelCurvaABCEstoque(r);
        ConfiguraRelCurvaABCEstoque(r, CarregaCurvaABCEstoque(conexao(), mes()));
        const QString t = rel::GeraPdf(r, QStringLiteral("curva_abc_estoque"));
        EXPECT_NE(t.indexOf(QStringLiteral("Curva ABC do Estoque")), -1);
        EXPECT_NE(t.indexOf(QStringLiteral("Acumulado(%)")), -1);
        rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QStringLiteral("curva_abc_estoque"), r);
    }
    for (bool exibir : {false, true}) {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelCurvaABCClientes(r);
        ConfiguraRelCurvaABCClientes(r, CarregaCurvaABCClientes(conexao(), mes()), exibir);
        const QString nome =
            exibir ? QStringLiteral("curva_abc_clientes_lucro") : QStringLiteral("curva_abc_clientes");
        const QString t = rel::GeraPdf(r, nome);
        EXPECT_NE(t.indexOf(QStringLiteral("Curva ABC - Clientes")), -1);
        // The profit heading must be present exactly when the option is on, so one comparison
        // covers both passes of the loop.
        EXPECT_EQ(t.indexOf(QStringLiteral("Valor Lucro")) != -1, exibir);
        rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), nome, r);
    }
    for (bool exibir : {false, true}) {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelCurvaABCFornecedores(r);
        ConfiguraRelCurvaABCFornecedores(
            r, CarregaCurvaABCFornecedores(conexao(), rel::kInicioMes, rel::kFimMes), exibir);
        const QString nome = exibir ? QStringLiteral("curva_abc_fornecedores_total")
                                    : QStringLiteral("curva_abc_fornecedores");
        const QString t = rel::GeraPdf(r, nome);
        EXPECT_NE(t.indexOf(QStringLiteral("Curva ABC - Fornecedores")), -1);
        // Supplier 1's total, 500,00, serves as the marker, as totals are printed only when asked
        // for.
        EXPECT_EQ(t.indexOf(QStringLiteral("500,00")) != -1, exibir);
        rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), nome, r);
    }
}

// The shares (and the suppliers' totals) print in the program's price mask, the stock's quantities in its
// quantity mask.
TEST_F(CurvaABC, ParticipacoesEQuantidadesNasMascarasDoPrograma)
{
    // Prices get three decimals and quantities four, so a column printed with the other mask
    // fails. A share of 70 should read "70,000" and a quantity of 6 "6,0000".
    const QRegularExpression preco(QStringLiteral("^-?[0-9.]+,[0-9]{3}$"));
    const QRegularExpression quantidade(QStringLiteral("^-?[0-9.]+,[0-9]{4}$"));
    const QString mascaraPreco = QStringLiteral(",0.000"), mascaraQuant = QStringLiteral(",0.0000");
    {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes, mascaraPreco, mascaraQuant);
        MontaRelCurvaABCEstoque(r);
        ConfiguraRelCurvaABCEstoque(r, CarregaCurvaABCEstoque(conexao(), mes()));
        test::ConfereTextosImpressos(
            r, {{"MMCurvaABCQTD", &quantidade}, {"MMCurvaABCPERC", &preco}, {"MMCurvaABCACUMULADO", &preco}});
    }
    {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes, mascaraPreco, mascaraQuant);
        MontaRelCurvaABCClientes(r);
        // The optional profit column is switched on here, so the shares are checked in the fuller
        // layout.
        ConfiguraRelCurvaABCClientes(r, CarregaCurvaABCClientes(conexao(), mes()), true);
        test::ConfereTextosImpressos(
            r, {{"MMCurvaABCClientePERC", &preco}, {"MMCurvaABCClienteACUMULADO", &preco}});
    }
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes, mascaraPreco, mascaraQuant);
    MontaRelCurvaABCFornecedores(r);
    // The totals must be switched on, because the check below also covers the printed total
    // column.
    ConfiguraRelCurvaABCFornecedores(r, CarregaCurvaABCFornecedores(conexao(), rel::kInicioMes, rel::kFimMes),
                                     true);
    test::ConfereTextosImpressos(
        r,
        {{"MMCurvaABCForTOTAL", &preco}, {"MMCurvaABCForPERC", &preco}, {"MMCurvaABCForACUMULADO", &preco}});
}

} // namespace
