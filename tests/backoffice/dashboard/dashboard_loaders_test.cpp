/*
 * Checks each dashboard loader's figures against the March 2026 fixture, then the machinery that
 * runs several loaders at once. Most tests call a single loader directly on the test's own thread
 * with a fresh connection and an empty result. The later ones go through the page builders and the
 * parallel runner, where a loader may fail or finish after the wait was broken off. Setup reloads
 * the tables for each fixture test, and teardown waits for loaders still running, so none reaches
 * into the next test's data.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "backoffice/dashboard/dashboard_loaders.h"
#include "backoffice/dashboard/dashboard_pages.h"
#include "dashboard_fixture.h"
#include "platform/db/db_error.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;

namespace {

class DashboardLoaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        tdb.emptyTables(test::TabelasDashboard());
        test::CarregaFixtureDashboard(tdb.connection());
    }
    void TearDown() override { AguardaCarregadoresEmAndamento(); }

    // Calls the loader straight on this thread, without the parallel runner, so each figure can be
    // tested alone. The result starts with its default values, and fields the loader does not fill
    // keep them.
    TResultadosDashboard
    carrega(const std::function<void(platform::db::Connection &, const TPeriodoDashboard &,
                                     TResultadosDashboard &)> &loader,
            const TPeriodoDashboard &p = test::PeriodoMarco())
    {
        auto conn = test::TestDatabase::instance().connect();
        TResultadosDashboard r;
        loader(*conn, p, r);
        return r;
    }
};

Currency money(double v)
{
    return Currency::fromDouble(v);
}

} // namespace

TEST_F(DashboardLoaders, SalesPerDayOfTheMonthCountInvoicesCouponsAndReturns)
{
    const TResultadosDashboard r = carrega(CarregaVendasDIasMes);
    EXPECT_DOUBLE_EQ(r.VendidoDia, 131.0); // invoice 95 + coupon 36 (discount spread, cancelled item out)
    EXPECT_DOUBLE_EQ(r.VendidoMes, 136.0); // + 50 on the 2nd - 45 returned on the 20th
    QStringList dias;
    // A day with sales is written with two decimals and a day without as a bare 0, both in quotes.
    // A day whose returns exceed its sales is negative. A comma follows every entry, the last one
    // included.
    for (int d = 1; d <= 31; ++d)
        dias << (d == 2 ? "'50.00'" : d == 15 ? "'131.00'" : d == 20 ? "'-45.00'" : "'0'");
    EXPECT_EQ(r.VendidoDiaADia, dias.join(',') + ',');
}

TEST_F(DashboardLoaders, MonthWithoutSalesGivesOneZeroPerDay)
{
    TPeriodoDashboard p = test::PeriodoMarco();
    p.DataInicio = QDate(2026, 4, 1);
    p.DataFim = QDate(2026, 4, 30);
    p.Hoje = QDate(2026, 4, 10);
    // April has 30 days, so 30 zeros are expected. The classic query leaves its chart empty for
    // the same month.
    const TResultadosDashboard r = carrega(CarregaVendasDIasMes, p);
    EXPECT_EQ(r.VendidoDiaADia, QString("'0',").repeated(30));
    EXPECT_EQ(r.VendidoDia, 0.0);
    EXPECT_EQ(r.VendidoMes, 0.0);
}

TEST_F(DashboardLoaders, BalancesListCashAndActiveBankAccountsWithTheirTotal)
{
    const TResultadosDashboard r = carrega(CarregaValoresSaldoContas);
    // Counts table rows, not accounts: the cash account, one active bank account and the total.
    // The total is 750 + 1500.50 = 2250.50; the 99 of the inactive account is left out.
    EXPECT_EQ(r.QtdLinhasSAldoContas, 3);
    EXPECT_EQ(
        r.LinhaSaldoContas.toStdString(),
        "<tr><td>Caixa - Geral</td><td style=\"text-align:right\">R$ 750,00</td></tr>"
        "<tr><td>Conta Movimento - Banco do Brasil</td><td style=\"text-align:right\">R$ 1.500,50</td></tr>"
        "<tr><td><b>Saldo Geral</b></td><td style=\"text-align:right\"><b>R$ 2.250,50</b></td></tr>");
}

TEST_F(DashboardLoaders, NoBankAccountAndNoCashMovementGiveOnlyTheNoDataRow)
{
    // The movements go as well as the accounts, because the cash line rests on ledger movements
    // and not on a row in the account table.
    test::TestDatabase::instance().emptyTables({"TB_BANCO_CTA_MOVTO", "TB_MOVDIARIO", "TB_BANCO_CTA"});
    const TResultadosDashboard r = carrega(CarregaValoresSaldoContas);
    EXPECT_EQ(r.LinhaSaldoContas, "<tr><td><b>Nenhum dado encontrado</b></td></tr>");
    // The message row counts as a line, and no total row follows it.
    EXPECT_EQ(r.QtdLinhasSAldoContas, 1);
}

TEST_F(DashboardLoaders, DayAndMonthSummariesOfReceivablesAndPayables)
{
    const TResultadosDashboard r = carrega(CarregaResumosConta);
    // Month figures cover the whole of March. Receivables 1 and 2 are open, 200 today and 300 on
    // the 20th. The payable of 60 was settled on the 10th, so it counts as paid in the month but
    // not today, and only the 80 is still to pay.
    const struct
    {
        const char *nome;
        Currency valor, esperado;
    } casos[] = {
        {"AReceberDia", r.AReceberDia, money(200)},
        {"AReceber", r.AReceber, money(500)},
        {"RecedibasDIa", r.RecedibasDIa, money(100)}, // the receipt of a cancelled sale is left out
        {"Recedibas", r.Recedibas, money(100)},
        {"APagarDia", r.APagarDia, money(80)},
        {"APagar", r.APagar, money(80)},
        {"PagasDia", r.PagasDia, money(0)},
        {"Pagas", r.Pagas, money(60)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.valor, c.esperado) << c.nome;
}

TEST_F(DashboardLoaders, MinimumStockListsActiveItemsAtOrBelowTheirMinimumEscaped)
{
    const TResultadosDashboard r = carrega(CarregaEstoqueMinimo);
    // The minimum comes before the current quantity: item 1 shows 5, then 3. Angle brackets in a
    // description are escaped, since the text goes into HTML, and the accent of the stored name is
    // dropped.
    EXPECT_EQ(r.LinhaEstoqueMinimo, "<tr><td>3</td><td>Agua</td><td>2</td><td>2</td></tr>"
                                    "<tr><td>1</td><td>Televisao &lt;b&gt;</td><td>5</td><td>3</td></tr>");
    test::TestDatabase::instance().emptyTables({"TB_EST_PRODUTO"});
    EXPECT_EQ(
        carrega(CarregaEstoqueMinimo).LinhaEstoqueMinimo,
        QString::fromUtf8(" <tr> <td>Você não possui itens em estoque que atingiram a quantidade mínima "
                          "</td></tr> "));
}

TEST_F(DashboardLoaders, ReceiptsAndExpensesOfTheLastThreeMonthsKeepTheirPlaces)
{
    const TResultadosDashboard r = carrega(CarregaDespesasXReceitas);
    // The months run from the oldest to the current one. January has no movement and reads 0,
    // while February has a receipt of 40, so its missing expenses read 0.00. The page relies on
    // the fixed places, so an empty month must not let the others move up.
    const QString esperado[][3] = {{r.AnoMes1, "01/2026", "AnoMes1"}, {r.AnoMes2, "02/2026", "AnoMes2"},
                                   {r.AnoMes3, "03/2026", "AnoMes3"}, {r.Rece1, "0", "Rece1"},
                                   {r.Rece2, "40.00", "Rece2"},       {r.Rece3, "100.00", "Rece3"},
                                   {r.Desp1, "0", "Desp1"},           {r.Desp2, "0.00", "Desp2"},
                                   {r.Desp3, "60.00", "Desp3"}};
    for (const auto &e : esperado)
        EXPECT_EQ(e[0], e[1]) << e[2].toStdString();
}

TEST_F(DashboardLoaders, DelinquencyByOverdueWindowLeavesCardPaymentsOut)
{
    const TResultadosDashboard r = carrega(CarregaInadimplencia);
    // The rate is what remains after the received share. Receivables 3, 5 and 6 make 240 with 140
    // received, about 41.67 percent open.
    EXPECT_NEAR(r.Inadimplencia_1a89, 100.0 - 140.0 * 100.0 / 240.0, 1e-9);
    // Receivables 7 and 8 make 300 with 50 received, about 83.33 percent. Counting the card
    // receivable of 1000 would raise the total to 1300.
    EXPECT_NEAR(r.Inadimplencia_90a180, 100.0 - 50.0 * 100.0 / 300.0, 1e-9);
    // Receivable 10 alone: 300 of 400 received leaves 25 percent.
    EXPECT_NEAR(r.Inadimplencia_191a999999, 25.0, 1e-9);
}

TEST_F(DashboardLoaders, DelinquencyByAgeBandPutsCustomersWithoutBirthDateInNda)
{
    // Customer 1, born in 1990, falls in the band from 30 to 39. The 75 comes from receivable 7
    // alone, with 50 of 200 received; taking in the customer's other overdue receivables would
    // give a different rate. Customer 2 has no birth date and has paid nothing, hence 100 under
    // nda.
    const TResultadosDashboard r = carrega(CarregaInadimplenciaFaixa);
    EXPECT_NEAR(r.Inadimplencia_Faixa_30a39, 75.0, 1e-9);
    EXPECT_NEAR(r.Inadimplencia_Faixa_nda, 100.0, 1e-9);
    for (double v : {r.Inadimplencia_Faixa_18a24, r.Inadimplencia_Faixa_25a29, r.Inadimplencia_Faixa_40a49,
                     r.Inadimplencia_Faixa_50a64, r.Inadimplencia_Faixa_65a84, r.Inadimplencia_Faixa_85a99})
        EXPECT_EQ(v, 0.0);
}

TEST(DashboardAgeBand, BandsByRoundedAge)
{
    const QDate hoje(2026, 3, 15);
    // Ages are given as days in years of 365. 18 * 365 days before today is a birth date a few
    // days short of the 18th birthday, because leap days are not counted, and it still falls in
    // 18a24 through rounding. A missing date, 17 years and 101 years all give nda.
    const struct
    {
        QDate nascimento;
        const char *faixa;
    } casos[] = {{QDate(), "nda"},
                 {hoje.addDays(-17 * 365), "nda"},
                 {hoje.addDays(-18 * 365), "18a24"},
                 {hoje.addDays(-27 * 365), "25a29"},
                 {hoje.addDays(-45 * 365), "40a49"},
                 {hoje.addDays(-70 * 365), "65a84"},
                 {hoje.addDays(-90 * 365), "85a99"},
                 {hoje.addDays(-101 * 365), "nda"}};
    for (const auto &c : casos)
        EXPECT_EQ(FaixaEtaria(c.nascimento, hoje), c.faixa) << c.nascimento.toString().toStdString();
}

TEST_F(DashboardLoaders, CashFlowCarriesTheCashBalanceDayByDay)
{
    const TResultadosDashboard r = carrega(CarregaFluxoCaixa);
    ASSERT_EQ(r.memFluxoCaixa2.size(), 3);
    // Only days with an entry get a line. The balance starts from the 750 in cash and carries on:
    // 750 + 200 - 80 = 870, then 870 + 120 for the cheque = 990, then 990 + 300 = 1290.
    const QStringList esperado[] = {{"15/03/2026", "200.00", "80.00", "0.00", "870.00"},
                                    {"18/03/2026", "0.00", "0.00", "120.00", "990.00"},
                                    {"20/03/2026", "300.00", "0.00", "0.00", "1290.00"}};
    for (int i = 0; i < 3; ++i) {
        const TFluxoCaixaLinha &l = r.memFluxoCaixa2[i];
        EXPECT_EQ(QStringList({l.data, l.vlr_rec, l.vlr_pag, l.vlr_chq, l.vlr_dif}), esperado[i]) << i;
    }
    // Without cash movements there is no balance to start from, and the list stays empty although
    // receivables and payables are still there.
    test::TestDatabase::instance().emptyTables({"TB_MOVDIARIO"});
    EXPECT_TRUE(carrega(CarregaFluxoCaixa).memFluxoCaixa2.isEmpty());
}

TEST_F(DashboardLoaders, SalesAndCommissionPerSellerWithReturnsNegative)
{
    const TResultadosDashboard r = carrega(CarregaDadosVendasPorVendedor);
    ASSERT_EQ(r.memVendasVendedor.size(), 2);
    EXPECT_EQ(r.memVendasVendedor[0].id_vendedor, 1);
    EXPECT_EQ(r.memVendasVendedor[0].nome, QString::fromUtf8("João Silva"));
    // Seller 1 has invoice 1 and coupon 1, less the return of the invoice's item: 86.
    EXPECT_NEAR(r.memVendasVendedor[0].vlr_total, 95.0 + 36.0 - 45.0, 1e-9);
    // 10 percent of 95 is 9.5. On the coupon only item 10 has a commission, 5 percent of 18 after
    // its share of the discount, so 0.9. The return takes back 10 percent of 45.
    EXPECT_NEAR(r.memVendasVendedor[0].comissao, 9.5 + 0.9 - 4.5, 1e-9);
    EXPECT_EQ(r.memVendasVendedor[1].id_vendedor, 2);
    EXPECT_NEAR(r.memVendasVendedor[1].vlr_total, 50.0, 1e-9);
    EXPECT_EQ(r.memVendasVendedor[1].comissao, 0.0);
}

TEST_F(DashboardLoaders, PeriodComparedWithTheSamePeriodAYearBefore)
{
    const TResultadosDashboard r = carrega(CarregaDadosVendaPeriodo);
    EXPECT_EQ(r.RefeInicial, " 01/03/2026 a 31/03/2026");
    // 90 + 50 + 36: here invoice 1 counts without its freight of 5, and the return of 45 is not
    // taken off, so the figure differs from the 136 of the daily sales.
    EXPECT_NEAR(r.ValorInicial, 176.0, 1e-9);
    EXPECT_EQ(r.ReferenciaAnt, " 01/03/2025 a 31/03/2025");
    EXPECT_EQ(r.ValorAnt, 0.0);
}

TEST_F(DashboardLoaders, ProfitPerGroupTakesThePercentFromSalesWhenTheCostIsZero)
{
    const TResultadosDashboard r = carrega(CarregaDadosLucroGrupo);
    ASSERT_EQ(r.memLucroGrupo.size(), 3);
    // Eletrônicos sells 90 on the invoice and 18 on the coupon, for four units costing 20 each: a
    // profit of 28 on 80 is 35 percent. Sem Grupo earns 13 on a cost of 5, 260 percent. Bebidas
    // has no cost to divide by, so its profit of 50 is set against the sales of 50, 100 percent.
    const struct
    {
        const char *grupo;
        double custo, venda, percent;
    } esperado[] = {{"Bebidas", 0, 50, 100}, {"Eletrônicos", 80, 108, 35}, {"Sem Grupo", 5, 18, 260}};
    for (int i = 0; i < 3; ++i) {
        const TLucroGrupoLinha &l = r.memLucroGrupo[i];
        EXPECT_EQ(l.DESCRICAO, QString::fromUtf8(esperado[i].grupo));
        EXPECT_NEAR(l.TOT_CUSTO, esperado[i].custo, 1e-9) << i;
        EXPECT_NEAR(l.TOT_VENDA_LIQ, esperado[i].venda, 1e-9) << i;
        EXPECT_NEAR(l.TOT_LUCRO, esperado[i].venda - esperado[i].custo, 1e-9) << i;
        EXPECT_NEAR(l.percent, esperado[i].percent, 1e-9) << i;
    }
}

TEST_F(DashboardLoaders, SalesPerDocumentKindNewestDayFirst)
{
    const TResultadosDashboard r = carrega(CarregaDadosPorDFe);
    // Within a day the kinds are in alphabetical order. Invoice 2 is of model 65 and is listed
    // with the coupons under CFe/CF. The rental is 2 * 15 = 30; the CT-e with status 101 and the
    // second rental are left out.
    const struct
    {
        QDate dia;
        const char *doc;
        double valor;
    } esperado[] = {{QDate(2026, 3, 15), "CFe/CF", 36},
                    {QDate(2026, 3, 15), "CTe", 70},
                    {QDate(2026, 3, 15), "NFe", 95},
                    {QDate(2026, 3, 10), "Locacao", 30},
                    {QDate(2026, 3, 2), "CFe/CF", 50}};
    ASSERT_EQ(r.memPorDFe.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.memPorDFe[i].dt_emissao, esperado[i].dia) << i;
        EXPECT_EQ(r.memPorDFe[i].documento, esperado[i].doc) << i;
        EXPECT_EQ(r.memPorDFe[i].vlr_total, money(esperado[i].valor)) << i;
    }
}

TEST_F(DashboardLoaders, TwoEqualSalesOnADayBothCount)
{
    auto &c = test::TestDatabase::instance().connection();
    test::Executa(c, {"insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, IND_CANCEL, VLR_TOTAL) values (20, "
                      "'2026-03-02', 'N', 50)"});
    // The list runs from the newest day back, so the 2nd is its last line. Joining the two sources
    // in a way that drops equal rows would give 50 here.
    const TResultadosDashboard r = carrega(CarregaDadosPorDFe);
    EXPECT_EQ(r.memPorDFe.last().vlr_total, money(100)); // the NFC-e of 50 and the coupon of 50
}

TEST_F(DashboardLoaders, PagesRunTheirLoadersInParallelOnConnectionsOfTheirOwn)
{
    const platform::db::ConnectionParams params = test::TestDatabase::instance().params();
    TResultadosDashboard r;
    int mensagens = 0;
    TEsperaDashboard espera;
    espera.processaMensagens = [&] { ++mensagens; };
    // One result object goes through the three page builders in turn. Each call is asserted,
    // because the checks after it read what that page's loaders filled in.
    ASSERT_TRUE(MontaDashboardPrincipal(params, test::PeriodoMarco(), r, espera));
    EXPECT_DOUBLE_EQ(r.VendidoMes, 136.0);
    EXPECT_EQ(r.QtdLinhasSAldoContas, 3);
    EXPECT_EQ(r.AReceber, money(500));
    EXPECT_TRUE(r.LinhaEstoqueMinimo.contains("Agua"));
    EXPECT_EQ(r.Rece3, "100.00");
    ASSERT_TRUE(MontaDashboardFinanceiro(params, test::PeriodoMarco(), r, espera));
    EXPECT_EQ(r.memFluxoCaixa2.size(), 3);
    EXPECT_NEAR(r.Inadimplencia_Faixa_nda, 100.0, 1e-9);
    ASSERT_TRUE(MontaDashboardVendas(params, test::PeriodoMarco(), r, espera));
    EXPECT_EQ(r.memVendasVendedor.size(), 2);
    EXPECT_EQ(r.memLucroGrupo.size(), 3);
    EXPECT_EQ(r.memPorDFe.size(), 5);
    EXPECT_NEAR(r.ValorInicial, 176.0, 1e-9);
}

TEST_F(DashboardLoaders, AFailingLoaderKeepsItsInitialValuesAndThePageStillBuilds)
{
    const auto falha = [](platform::db::Connection &conn, const TPeriodoDashboard &,
                          TResultadosDashboard &r) {
        platform::db::Query q(conn, "select DATA, TOT_VENDA_LIQ from SP_NAO_EXISTE(1)");
        q.open();
        r.VendidoMes = 999; // never reached
    };
    TResultadosDashboard r;
    r.VendidoDiaADia = "inicial";
    // The run still reports success: the query on a procedure that does not exist ends only its
    // own loader, and the stock loader beside it delivers its rows.
    ASSERT_TRUE(ExecutaCarregadores(test::TestDatabase::instance().params(), test::PeriodoMarco(),
                                    {falha, CarregaEstoqueMinimo}, r));
    EXPECT_EQ(r.VendidoMes, 0.0);
    EXPECT_EQ(r.VendidoDiaADia, "inicial");
    EXPECT_TRUE(r.LinhaEstoqueMinimo.contains("Agua"));
}

TEST_F(DashboardLoaders, AnInterruptedWaitDropsTheLateResults)
{
    // Holds the loader back until the wait is being broken off, so it cannot finish early. It is
    // atomic because this thread sets it while the loader's thread reads it.
    std::atomic<bool> liberado{false};
    const auto lento = [&](platform::db::Connection &, const TPeriodoDashboard &p, TResultadosDashboard &r) {
        while (!liberado.load())
            std::this_thread::yield();
        r.VendidoMes = 1; // late: nobody reads it
        EXPECT_TRUE(p.janelaFechando());
    };
    TResultadosDashboard r;
    TEsperaDashboard espera;
    int perguntas = 0;
    // The first question lets the wait go on; the second frees the loader and stops the wait, so
    // the call below returns false.
    espera.interrompe = [&] {
        if (++perguntas == 2)
            liberado = true;
        return perguntas >= 2;
    };
    EXPECT_FALSE(ExecutaCarregadores(test::TestDatabase::instance().params(), test::PeriodoMarco(), {lento},
                                     r, espera));
    // The loader refers to local variables of this test, so it has to end before they do. Waiting
    // here also gives a late result the chance to show up in the check that follows.
    AguardaCarregadoresEmAndamento();
    EXPECT_EQ(r.VendidoMes, 0.0);
    EXPECT_EQ(CarregadoresEmAndamento(), 0);
}
