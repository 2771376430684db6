/*
 * Checks the classic dashboard's figures against the rows of the shared March 2026 fixture. Each
 * test starts from emptied and reloaded tables. A helper builds the request for one kind of figure
 * and runs it directly on a fresh connection, while the last test sends requests through the
 * background thread and looks at how the answer reaches a receiver object. Teardown waits for
 * running loaders, so that none still reads the tables when the next test reloads them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include "backoffice/dashboard/classic_queries.h"
#include "backoffice/dashboard/dashboard_pages.h"
#include "dashboard_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;

namespace {

class DashboardClassicoConsultas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        tdb.emptyTables(test::TabelasDashboard());
        test::CarregaFixtureDashboard(tdb.connection());
    }
    void TearDown() override { AguardaCarregadoresEmAndamento(); }

    // Asks for the whole of March with the 15th as today, so a month figure also takes in later
    // days: the 300 due on the 20th is part of the 500 to receive.
    TResultadoConsultaDashboard executa(TTipoConsultaDashboard tipo)
    {
        TConsultaDashboard c;
        c.tipo = tipo;
        c.dDataServidor = test::kHoje;
        c.dDtInicio = QDate(2026, 3, 1);
        c.dDtFim = QDate(2026, 3, 31);
        auto conn = test::TestDatabase::instance().connect();
        return ExecutaConsultaDashboard(*conn, c);
    }
};

Currency money(double v)
{
    return Currency::fromDouble(v);
}

} // namespace

TEST_F(DashboardClassicoConsultas, DayAndMonthFiguresOfEachKind)
{
    // The day's 131 is invoice 1 at 95 (100 - 10 discount + 5 freight) plus coupon 1 at 36 (40 -
    // 4). The month adds 50 from the 2nd and takes off 45 returned on the 20th, which gives 136. A
    // receipt of 500 belongs to a cancelled invoice, so only 100 counts as received.
    const struct
    {
        TTipoConsultaDashboard tipo;
        Currency dia, mes;
    } casos[] = {
        {TTipoConsultaDashboard::Receber, money(200), money(500)},
        {TTipoConsultaDashboard::Pagar, money(80), money(80)},
        {TTipoConsultaDashboard::Recebidas, money(100), money(100)},
        {TTipoConsultaDashboard::Pagas, money(0), money(60)},
        {TTipoConsultaDashboard::Vendas, money(131), money(136)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NomeTipoConsulta(c.tipo).toStdString());
        const TResultadoConsultaDashboard r = executa(c.tipo);
        EXPECT_EQ(r.dia, c.dia);
        EXPECT_EQ(r.mes, c.mes);
    }
}

TEST_F(DashboardClassicoConsultas, SalesChartHasAPointForEveryDayZeroWithoutSales)
{
    const TResultadoConsultaDashboard r = executa(TTipoConsultaDashboard::Vendas);
    // Fatal on purpose of the loop below, which indexes the list up to position 30.
    ASSERT_EQ(r.cdsGraficoVendas.size(), 31);
    for (int d = 1; d <= 31; ++d) {
        const TPontoVendasDashboard &p = r.cdsGraficoVendas[d - 1];
        EXPECT_EQ(p.DataV, QDate(2026, 3, d));
        EXPECT_EQ(p.Valor, money(d == 2 ? 50 : d == 15 ? 131 : d == 20 ? -45 : 0)) << d;
    }
    // A month without sales leaves the chart empty.
    TConsultaDashboard abril{TTipoConsultaDashboard::Vendas, QDate(2026, 4, 10), QDate(2026, 4, 1),
                             QDate(2026, 4, 30)};
    auto conn = test::TestDatabase::instance().connect();
    const TResultadoConsultaDashboard vazio = ExecutaConsultaDashboard(*conn, abril);
    EXPECT_TRUE(vazio.cdsGraficoVendas.isEmpty());
    EXPECT_EQ(vazio.mes, Currency());
}

TEST_F(DashboardClassicoConsultas, AccountsAndMinimumStock)
{
    const TResultadoConsultaDashboard contas = executa(TTipoConsultaDashboard::Contas);
    ASSERT_EQ(contas.cdsContas.size(), 1); // the inactive account is left out
    EXPECT_EQ(contas.cdsContas[0].COD_BANCO, QStringLiteral("001"));
    EXPECT_EQ(contas.cdsContas[0].DESCRICAO, QStringLiteral("Conta Movimento"));
    EXPECT_EQ(contas.cdsContas[0].SALDO, money(1500.5));

    const TResultadoConsultaDashboard estoque = executa(TTipoConsultaDashboard::Estoque);
    ASSERT_EQ(estoque.cdsEstoque.size(), 2); // minimum 0 and inactive items are never listed
    // Item 2 has 0 in stock against a minimum of 0, so comparing the two quantities alone would
    // list it too. The ids are collected first because the row order is not part of this check.
    QList<int> ids;
    for (const auto &item : estoque.cdsEstoque)
        ids << item.ID_IDENTIFICADOR;
    EXPECT_TRUE(ids.contains(1));
    EXPECT_TRUE(ids.contains(3)); // quantity equal to its minimum

    test::TestDatabase::instance().emptyTables({"TB_EST_PRODUTO", "TB_BANCO_CTA"});
    EXPECT_TRUE(executa(TTipoConsultaDashboard::Contas).contasVazio());
    EXPECT_TRUE(executa(TTipoConsultaDashboard::Estoque).estoqueVazio());
}

TEST_F(DashboardClassicoConsultas, ThreadHandsOverOnTheReceiversThreadAndDropsWhenItIsGone)
{
    // QCoreApplication keeps a reference to argc and uses argv while it lives, so both are
    // declared before it and outlive it.
    int argc = 1;
    char nome[] = "classic";
    char *argv[] = {nome, nullptr};
    QCoreApplication app(argc, argv);
    // The callback runs when this thread processes its events, not when the worker ends. Waiting
    // first makes sure that the answer is already queued.
    const auto espera = [] {
        AguardaCarregadoresEmAndamento();
        QCoreApplication::processEvents();
    };

    QObject receptor;
    QList<TResultadoConsultaDashboard> entregues;
    TConsultaDashboard c{TTipoConsultaDashboard::Receber, test::kHoje, QDate(2026, 3, 1), QDate(2026, 3, 31)};
    ThreadDashboard::Inicia(test::TestDatabase::instance().params(), c, &receptor,
                            [&](const TResultadoConsultaDashboard &r) { entregues << r; });
    espera();
    ASSERT_EQ(entregues.size(), 1);
    EXPECT_EQ(entregues[0].mes, money(500));

    // A receiver gone before the hand-over: dropped.
    auto *efemero = new QObject;
    ThreadDashboard::Inicia(test::TestDatabase::instance().params(), c, efemero,
                            [&](const TResultadoConsultaDashboard &r) { entregues << r; });
    // Only the wait happens here, so the answer is still pending when its receiver is deleted.
    // Processing events before the delete would deliver it and make the count 2.
    AguardaCarregadoresEmAndamento();
    delete efemero;
    QCoreApplication::processEvents();
    EXPECT_EQ(entregues.size(), 1);

    // A connection that cannot open: nothing handed over, nothing else ended.
    platform::db::ConnectionParams errado = test::TestDatabase::instance().params();
    errado.database = QStringLiteral("/nonexistent/tavil.fdb");
    ThreadDashboard::Inicia(errado, c, &receptor,
                            [&](const TResultadoConsultaDashboard &r) { entregues << r; });
    espera();
    EXPECT_EQ(entregues.size(), 1);
}
