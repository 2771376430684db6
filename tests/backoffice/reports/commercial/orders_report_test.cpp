/*
 * Exercises the orders report from query to page on a fixture month of orders. CarregaPedidos
 * answers each set of options with a data set whose row order and figures are checked directly;
 * the last test runs three layouts through configuration, PDF text and golden comparison. The
 * options object carries the whole selection, so tests either change it step by step or start
 * again from marco().
 */
#include "backoffice/reports/commercial/orders_report.h"

#include <gtest/gtest.h>

#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// The reference day is fixed at 15 March 2024, so results don't depend on the day the tests run.
// The pending-only filter stays at its default, which the first load below relies on.
TOpcoesPedidos marco()
{
    TOpcoesPedidos o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.hoje = QDate(2024, 3, 15);
    return o;
}

// One entry per row in the order of the data set, so a repeated order number shows that the order
// has several rows.
QStringList campoTexto(const platform::report::TableReportData &d, const char *nome)
{
    QStringList r;
    for (int i = 0; i < d.rowCount(); ++i)
        r << rel::valor(d, i, nome);
    return r;
}

class RelPedidos : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaPedidosMes(); }
};

// The options build up on the same object: pendentes is still false when the module is set, and
// order 45 appears only under module 17. The figures are read from row 0, which is order 40 in the
// pending list.
TEST_F(RelPedidos, PendentesTodosEOrcamentos)
{
    TOpcoesPedidos o = marco();
    EXPECT_EQ(campoTexto(*CarregaPedidos(rel::conexao(), o).pedidos, "ID_PEDIDO"), (QStringList{"40", "44"}));
    o.pendentes = false;
    EXPECT_EQ(campoTexto(*CarregaPedidos(rel::conexao(), o).pedidos, "ID_PEDIDO"),
              (QStringList{"40", "42", "43", "44"}));
    o.modulo = QStringLiteral("17");
    const TDadosPedidos q = CarregaPedidos(rel::conexao(), o);
    EXPECT_EQ(campoTexto(*q.pedidos, "ID_PEDIDO"), QStringList{"45"});
    // the order's figures: lines net of discounts, customer, plan and weight
    const TDadosPedidos d = CarregaPedidos(rel::conexao(), marco());
    EXPECT_EQ(rel::valor(*d.pedidos, 0, "VLT_TOTAL_FRETE_IPI"), QStringLiteral("120"));
    EXPECT_EQ(rel::valor(*d.pedidos, 0, "CLIENTE"), QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(rel::valor(*d.pedidos, 0, "FORMA_PAGTO"), QStringLiteral("A VISTA"));
    EXPECT_DOUBLE_EQ(rel::numero(d.pedidos->value(0, rel::campo(*d.pedidos, "PESO_TOTAL"))), 1.0);
}

TEST_F(RelPedidos, ItensPorDataDeEntregaEAgrupados)
{
    TOpcoesPedidos o = marco();
    o.itens = true;
    TDadosPedidos d = CarregaPedidos(rel::conexao(), o);
    // order 40's two lines and order 44 without lines
    EXPECT_EQ(campoTexto(*d.pedidos, "ID_PEDIDO"), (QStringList{"40", "40", "44"}));
    EXPECT_EQ(campoTexto(*d.totItens, "ID_IDENTIFICADOR"), (QStringList{"100", "110"}));
    // by delivery date only BONE's line falls in the second half of March
    o.data = DataPedidos::Entrega;
    // The end date remains the end of the month, so the range narrows to 15 March onwards.
    o.inicial = QDate(2024, 3, 15);
    d = CarregaPedidos(rel::conexao(), o);
    EXPECT_EQ(campoTexto(*d.pedidos, "ID_IDENTIFICADOR"), QStringList{"110"});
    // per product: quantity and average price; the order without items is not there
    o = marco();
    // Starting again from marco() drops the delivery-date filter and the later start. The averages
    // agree with order 40's total: 2 x 45 + 1 x 30 = 120.
    o.itens = o.agrupar = true;
    d = CarregaPedidos(rel::conexao(), o);
    ASSERT_EQ(d.pedidos->rowCount(), 2);
    EXPECT_EQ(campoTexto(*d.pedidos, "VLR_TOTAL"), (QStringList{"45", "30"}));
    EXPECT_EQ(campoTexto(*d.pedidos, "QTD_ITEM"), (QStringList{"2", "1"}));
}

TEST_F(RelPedidos, PaginasDosTresLeiautes)
{
    struct Caso
    {
        const char *nome;
        bool itens, agrupar, peso, entrega;
        const char *titulo, *total;
    };
    // In each row the flags choose the layout, and the total is a text that its page must contain.
    // The grouped page shows average prices with four decimals, hence "45,0000" where the order
    // total is "120,00".
    const Caso casos[] = {
        {"pedidos", false, false, true, false, "Relatório de Pedidos Pendentes", "120,00"},
        {"pedidos_itens", true, false, true, true, "Relatório de Pedidos Pendentes", "Total dos itens"},
        {"pedidos_agrupados", true, true, false, false, "Relatório de Pedidos", "45,0000"}};
    for (const Caso &c : casos) {
        TOpcoesPedidos o = marco();
        o.itens = c.itens;
        o.agrupar = c.agrupar;
        o.peso = c.peso;
        o.entrega = c.entrega;
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelPedidos(r);
        ConfiguraRelPedidos(r, o, CarregaPedidos(rel::conexao(), o));
        const QString t = rel::GeraPdf(r, QLatin1String(c.nome));
        for (const char *esperado : {c.titulo, c.total})
            EXPECT_NE(t.indexOf(QString::fromUtf8(esperado)), -1) << c.nome << ": " << esperado << "\n"
                                                                  << t.toStdString();
        // Checks both directions: the weight notice must be there when the option is on and absent
        // when it is off.
        EXPECT_EQ(t.indexOf(QStringLiteral("Para apresentar o peso")) != -1, c.peso) << c.nome;
        rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QLatin1String(c.nome), r);
    }
}

} // namespace
