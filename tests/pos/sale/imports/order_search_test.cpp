// The open orders and quotes on the test database: the statuses and kinds listed, the filters (number,
// name with and without dates, dates, validity), the orders already in the sale left out, a page of the
// result, a typed text that is not a number, and the instalments numbered after the order.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "pos/sale/imports/order_search.h"
#include "support/test_database.h"

namespace {

using namespace tavil::pos;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// Runs one literal statement, read as UTF-8 so that 'Múltiplas' is stored with its accent. The
// instalment test later passes that same word.
void Exec(const char *sql)
{
    Query q(conexao(), QString::fromUtf8(sql));
    q.execute();
}

// The five orders differ in the points the search looks at: kind, status, total, validity and
// date. The same rows are written again before each test, so the tests do not depend on their
// order.
class PesquisaDavs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_PARCELAS", "TB_PED_VENDA_ITEM",
                                                           "TB_PEDIDO_VENDA", "TB_CLIENTE", "TB_FUNCIONARIO",
                                                           "TB_PARCELAMENTO", "TB_CONTA_PORTADOR"});
        // Order 126 has no item rows, which is what makes its total 0. The doubled quote in
        // O''BRIEN is SQL escaping; the stored name has one.
        for (const char *sql : {
                 "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'MARIA VENDAS', 'A')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (8, 'JOSE DA SILVA')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (9, 'ANA O''BRIEN')",
                 "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO) values (1, 'Múltiplas')",
                 "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO) values (2, '30/60')",
                 "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO) values (3, 'Boleto')",
                 "insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')",
                 // 123 an order, 124 a quote, 125 a closed order (9), 126 an order of total 0, 127 expired
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "DT_VALIDA, ID_PARCELAMENTO) values (123, 4, 8, 4, 1, '2026-12-10', '2026-12-31', 1)",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "DT_VALIDA) values (124, 17, 9, 4, 3, '2026-12-20', '2027-01-10')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
                 "values (125, 4, 8, 9, '2026-12-20', '2027-01-10')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
                 "values (126, 4, 8, 1, '2026-12-20', '2027-01-10')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
                 "values (127, 4, 8, 17, '2026-11-02', '2026-11-30')",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (1, 123, 100, 0)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (2, 123, 50, 10)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (3, 124, 30, 0)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (4, 125, 30, 0)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (5, 127, 30, 0)",
                 "insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, ID_PARCELA, DT_VENCTO, VALOR, "
                 "ID_PORTADOR) values (11, 123, 2, '2027-01-10', 70, 1)",
                 "insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, ID_PARCELA, DT_VENCTO, VALOR, "
                 "ID_PORTADOR) values (12, 123, 3, '2027-02-10', 70, 1)"})
            Exec(sql);
    }
    // Keeps the order of the search result, so comparing the ids also checks the sorting.
    static QList<int> ids(const std::vector<TPedidoEncontrado> &r)
    {
        QList<int> l;
        for (const auto &p : r)
            l << p.idPedido;
        return l;
    }
    // Today is fixed at 2026-12-31, so the results do not depend on the clock. It is also the last
    // valid day of order 123, which tests the edge of the validity.
    static TFiltroPedidos filtro()
    {
        TFiltroPedidos f;
        f.hoje = QDate(2026, 12, 31);
        return f;
    }
};

TEST_F(PesquisaDavs, OpenOrdersAndQuotesByFilter)
{
    auto f = filtro();
    const auto todos = PesquisaPedidos(conexao(), f);
    // 124 is dated 20 December and 123 the 10th. 123 expires on the very day of the search and
    // still counts; 127 ended in November, 125 is closed and 126 has no value.
    EXPECT_EQ(ids(todos), (QList<int>{124, 123})); // still valid, newest first
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[1].cliente, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(todos[1].vendedor, QStringLiteral("MARIA VENDAS"));
    EXPECT_EQ(todos[1].idVendedor, 4);
    // 100 + 50 less the discount of 10 on the second item.
    EXPECT_EQ(todos[1].vlrTotal, Currency(140));
    EXPECT_EQ(todos[1].parcelamento, QStringLiteral("Múltiplas"));
    EXPECT_EQ(todos[0].idModulo, 17);

    // An empty QDate means no limit on that side. The two SILVA rows with the same dates differ in
    // multiplos alone: when it is true the dates narrow the name search to 123, otherwise they are
    // ignored and 127 of November appears too. The last row shows that a search by dates also
    // finds an expired order.
    struct Caso
    {
        const char *numero, *nome;
        QDate inicial, final;
        FiltroDav tipo;
        bool multiplos;
        QList<int> esperado;
    } casos[] = {
        {"", "", {}, {}, FiltroDav::Pedidos, false, {123}},
        {"", "", {}, {}, FiltroDav::Orcamentos, false, {124}},
        {"127", "", {}, {}, FiltroDav::Todos, false, {127}}, // by number the validity does not count
        {"125", "", {}, {}, FiltroDav::Todos, false, {}},     // closed
        {"126", "", {}, {}, FiltroDav::Todos, false, {}},     // total 0
        {"12a", "", {}, {}, FiltroDav::Todos, false, {}},     // not a number: nothing
        {"", "silva", {}, {}, FiltroDav::Todos, false, {}},   // the name as stored (upper case)
        {"", "SILVA", {}, {}, FiltroDav::Todos, false, {123, 127}},
        {"", "O'BRIEN", {}, {}, FiltroDav::Todos, false, {124}}, // a quote in the name is a value
        {"", "SILVA", QDate(2026, 12, 1), QDate(2026, 12, 31), FiltroDav::Todos, true, {123}},
        {"", "SILVA", QDate(2026, 12, 1), QDate(2026, 12, 31), FiltroDav::Todos, false, {123, 127}},
        {"", "", QDate(2026, 11, 1), QDate(2026, 11, 30), FiltroDav::Todos, false, {127}},
    };
    for (const Caso &c : casos) {
        // Starts from a new filter for each case, so a number or date from one row cannot reach
        // the next.
        auto g = filtro();
        g.numero = QString::fromUtf8(c.numero);
        g.nome = QString::fromUtf8(c.nome);
        g.inicial = c.inicial;
        g.final = c.final;
        g.filtro = c.tipo;
        g.multiplos = c.multiplos;
        EXPECT_EQ(ids(PesquisaPedidos(conexao(), g)), c.esperado) << c.numero << c.nome;
    }
}

TEST_F(PesquisaDavs, OrdersOfTheSaleLeftOutAndPages)
{
    auto f = filtro();
    f.jaImportados = {123};
    EXPECT_EQ(ids(PesquisaPedidos(conexao(), f)), QList<int>{124});
    // Even when asked for by its number, an order already in the sale is not offered again.
    f.numero = QStringLiteral("123");
    EXPECT_TRUE(PesquisaPedidos(conexao(), f).empty());

    auto g = filtro();
    // With one order per page, the two valid orders fall on pages 0 and 1, newest first. Pages
    // count from 0, which is also where a new filter starts.
    g.tamanhoPagina = 1;
    EXPECT_EQ(ids(PesquisaPedidos(conexao(), g)), QList<int>{124});
    g.pagina = 1;
    EXPECT_EQ(ids(PesquisaPedidos(conexao(), g)), QList<int>{123});
    g.pagina = 2;
    // A page past the end gives an empty list, not the last page again.
    EXPECT_TRUE(PesquisaPedidos(conexao(), g).empty());
}

TEST_F(PesquisaDavs, InstalmentsNumberedAfterTheOrder)
{
    // The third argument is the order's plan by its description. Here it is 'Múltiplas', which
    // makes each instalment show a plan of its own.
    const auto p = ParcelasPedido(conexao(), 123, QStringLiteral("Múltiplas"));
    ASSERT_EQ(p.size(), 2u);
    // The order number filled up to seven digits, then the position in the list with two digits.
    // The row ids 11 and 12 play no part.
    EXPECT_EQ(p[0].documento, QStringLiteral("0000123-01"));
    EXPECT_EQ(p[1].documento, QStringLiteral("0000123-02"));
    EXPECT_EQ(p[0].vencimento, QDate(2027, 1, 10));
    EXPECT_EQ(p[1].valor, Currency(70));
    EXPECT_EQ(p[0].portador, QStringLiteral("CARTEIRA"));
    EXPECT_EQ(p[0].parcelamentoMultiplas, QStringLiteral("30/60")); // the rows' own plans
    EXPECT_EQ(p[1].parcelamentoMultiplas, QStringLiteral("Boleto"));
    // The same rows read under another plan description: the plan per instalment is then left
    // empty, so the text passed in decides and not the stored rows.
    const auto q = ParcelasPedido(conexao(), 123, QStringLiteral("30/60"));
    EXPECT_TRUE(q[0].parcelamentoMultiplas.isEmpty());
    // Order 124 has no instalment rows, and the result is an empty list.
    EXPECT_TRUE(ParcelasPedido(conexao(), 124, QString()).empty());
}

} // namespace
