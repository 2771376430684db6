/*
 * Checks how the dashboard turns a clicked address or a classic panel click into an action: a page
 * change with its sales period, a report request with its form and settings, the portal, or
 * nothing. Addresses go through one helper that fixes today's date, the period on screen and,
 * unless a test passes its own, full rights. Classic clicks skip the address and are checked
 * against the rights directly. The last test covers the classic screen's measurements, which
 * depend on the screen size alone. No database is needed.
 */
#include <gtest/gtest.h>

#include "backoffice/dashboard/classic_layout.h"
#include "backoffice/dashboard/dashboard_address.h"

using namespace tavil::backoffice;

namespace {

// Lies inside March, so a period ending on 31 March reaches past today and is cut to the 20th,
// while periods in January or February stay whole.
const QDate kHoje(2025, 3, 20);

// Answers every module with the same rights string. The string is captured by value, so the
// returned function stays usable after the argument is gone.
TPermissoesRelatorio todas(const QString &valor = QStringLiteral("11110000"))
{
    return [valor](const QString &) { return valor; };
}

// The period on screen is February, the month before today's, so a page that keeps the period can
// be told from one that goes back to the current month.
TAcaoEndereco trata(const QString &endereco, const TPermissoesRelatorio &p = todas())
{
    return TrataEndereco(endereco, kHoje, QDate(2025, 2, 1), QDate(2025, 2, 28), p);
}

} // namespace

TEST(DashboardEndereco, PageSwitchesAndTheSalesPeriod)
{
    const QString base = QStringLiteral("file:///opt/tavil/dashboard.html");
    // The dates are read both percent-encoded and with plain slashes, and the anchor matches in
    // lower case too. A future start of 25 March becomes 19 March, the day before today. The cut
    // to today belongs to the sales page: the main page gets the whole month, up to 31 March.
    const struct
    {
        QString endereco;
        int pagina;
        QDate inicio, fim;
    } casos[] = {
        {base + "?datainicio=01%2F03%2F2025&datafim=31%2F03%2F2025#MENU_VENDAS",
         3,
         {2025, 3, 1},
         {2025, 3, 20}},
        {base + "?datainicio=01%2F01%2F2025&datafim=31%2F01%2F2025#MENU_VENDAS",
         3,
         {2025, 1, 1},
         {2025, 1, 31}},
        {base + "?datainicio=01/02/2025&datafim=10/02/2025#menu_vendas", 3, {2025, 2, 1}, {2025, 2, 10}},
        // without dates, or not dates: the current month (its end after today becomes today)
        {base + "#MENU_VENDAS", 3, {2025, 3, 1}, {2025, 3, 20}},
        {base + "?datainicio=99%2F99%2F2025&datafim=#MENU_VENDAS", 3, {2025, 3, 1}, {2025, 3, 20}},
        // a start in the future becomes yesterday
        {base + "?datainicio=25%2F03%2F2025&datafim=19%2F03%2F2025#MENU_VENDAS",
         3,
         {2025, 3, 19},
         {2025, 3, 19}},
        // the main page goes back to the current month; the financial page keeps the period
        {base + "#MENU_PRINCIPAL", 1, {2025, 3, 1}, {2025, 3, 31}},
        {"file:///opt/tavil/#MENU_FINANCEIRO", 2, {2025, 2, 1}, {2025, 2, 28}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.endereco.toStdString());
        const TAcaoEndereco a = trata(c.endereco);
        // Checked fatally first, so that page and dates are not compared for an action of another
        // kind.
        ASSERT_EQ(a.tipo, TTipoAcaoEndereco::Pagina);
        EXPECT_EQ(a.pagina, c.pagina);
        EXPECT_EQ(a.inicio, c.inicio);
        EXPECT_EQ(a.fim, c.fim);
    }
}

TEST(DashboardEndereco, AddressesWithoutAKnownAnchorDoNothing)
{
    // The anchor has to match as a whole: the same word without its # and the word with _X added
    // both do nothing.
    for (const char *endereco : {"file:///opt/tavil/dashboard.html", "file:///opt/tavil/MENU_VENDAS",
                                 "https://example.com/?x=1", "file:///opt/tavil/#MENU_VENDAS_X", "#", ""})
        EXPECT_EQ(trata(QString::fromLatin1(endereco)).tipo, TTipoAcaoEndereco::Nenhuma) << endereco;
    // The anchor runs from the first # to the end, in upper case, so a second # stays inside it.
    EXPECT_EQ(AncoraEndereco(QStringLiteral("a.html?x=1#vendas#b")), QStringLiteral("#VENDAS#B"));
    // Without a # the whole address comes back in upper case. It then lacks the leading # of the
    // known anchors and matches none of them.
    EXPECT_EQ(AncoraEndereco(QStringLiteral("a.html")), QStringLiteral("A.HTML"));
    EXPECT_EQ(trata(QStringLiteral("file:///x/#REDIDAVI")).tipo, TTipoAcaoEndereco::Portal);
}

TEST(DashboardEndereco, EachReportAnchorAsksForItsFormWithItsSettings)
{
    using A = QList<TAjusteRelatorio>;
    // Anchors may share a form and differ only in the settings: #VENDAS and #RESUMODEVENDASGRUPO
    // differ in chbTotGrupo, the day and month anchors in sPeriodo. The settings are compared as
    // lists, so their order counts as well.
    const struct
    {
        const char *ancora, *formulario;
        A ajustes;
    } casos[] = {
        {"#VENDAS", "TformRelResumoVendasFast",
         A{{"bProdutosGrid", false}, {"sPeriodo", "M"}, {"chbTotGrupo", false}}},
        {"#RESUMODEVENDASGRUPO", "TformRelResumoVendasFast",
         A{{"bProdutosGrid", false}, {"sPeriodo", "M"}, {"chbTotGrupo", true}}},
        {"#RECEITASXDESPESASMES", "TformRelPlanodeContasFast", A{}},
        {"#ITENSQUANTIDADEMININA", "TformRelEstoqueQtdMinimaFast", A{{"bDashboard", true}}},
        {"#FLUXODECAIXA", "TformRelFluxoCaixaFast", A{{"cSaldoCaixa", 0.0}}},
        {"#INDICEINADIMPLENCIA", "TformRelInadimplenciaFast",
         A{{"cbAno", false}, {"cbDias", true}, {"cbFaixaEtaria", false}}},
        {"#INADIMPLENCIAFAIXAETARIA", "TformRelInadimplenciaFast",
         A{{"cbAno", false}, {"cbDias", false}, {"cbFaixaEtaria", true}}},
        {"#VENDASPORVENDEDOR", "TformRelResumoVendasVendedor", A{}},
        {"#VENDASVENDEDOROCOMISSAO", "TformRelComissoesFast", A{}},
        {"#VENDASPORDFE", "TformRelVendasDFe", A{}},
        {"#RECEBER_DIA", "TformRelResumoContasReceberFast", A{{"sPeriodo", "D"}}},
        {"#RECEBER_MES", "TformRelResumoContasReceberFast", A{{"sPeriodo", "M"}}},
        {"#PAGAR_DIA", "TformRelResumoContasPagarFast", A{{"sPeriodo", "D"}}},
        {"#PAGAR_MES", "TformRelResumoContasPagarFast", A{{"sPeriodo", "M"}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ancora);
        const TAcaoEndereco a = trata(QStringLiteral("file:///opt/tavil/") + QLatin1String(c.ancora));
        ASSERT_EQ(a.tipo, TTipoAcaoEndereco::Relatorio);
        EXPECT_EQ(a.relatorio.formulario, QLatin1String(c.formulario));
        EXPECT_EQ(a.relatorio.ajustes, c.ajustes);
    }
}

TEST(DashboardEndereco, ReportsWithAConditionNeedFullRightsWithReports)
{
    // Records the modules asked about. The two strings differ in their fourth character only, and
    // that alone decides between refusing and opening the report.
    QStringList pedidos;
    const TPermissoesRelatorio receberSemRelatorios = [&pedidos](const QString &modulo) {
        pedidos << modulo;
        return modulo == QLatin1String("CTASRECEBER") ? QStringLiteral("11100000")
                                                      : QStringLiteral("11110000");
    };
    EXPECT_EQ(trata(QStringLiteral("x#RECEBER_DIA"), receberSemRelatorios).tipo, TTipoAcaoEndereco::Nenhuma);
    // Exactly one question, for the module of the clicked report. This has to stand before the
    // next call, which uses the same recording function.
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("CTASRECEBER")});
    EXPECT_EQ(trata(QStringLiteral("x#PAGAR_DIA"), receberSemRelatorios).tipo, TTipoAcaoEndereco::Relatorio);
    // The anchors without a condition open whatever the rights.
    EXPECT_EQ(trata(QStringLiteral("x#FLUXODECAIXA"), todas(QStringLiteral("00000000"))).tipo,
              TTipoAcaoEndereco::Relatorio);
    EXPECT_EQ(trata(QStringLiteral("x#VENDAS"), todas(QStringLiteral("00000000"))).tipo,
              TTipoAcaoEndereco::Nenhuma);
    // With no rights function at all, a report that has a condition is refused.
    EXPECT_EQ(trata(QStringLiteral("x#VENDAS"), {}).tipo, TTipoAcaoEndereco::Nenhuma);
}

TEST(DashboardEndereco, ClassicClicksNeedFullRightsInTheirModule)
{
    // Unlike the #FLUXODECAIXA anchor, which opens with no rights at all, a click on the account
    // balances leads to the same form but needs full rights in CAIXA.
    const struct
    {
        TCliqueDashboard clique;
        const char *modulo, *formulario;
    } casos[] = {
        {TCliqueDashboard::SaldoContas, "CAIXA", "TformRelFluxoCaixaFast"},
        {TCliqueDashboard::ResumoDiaReceber, "CTASRECEBER", "TformRelResumoContasReceberFast"},
        {TCliqueDashboard::ResumoMesPagar, "CTASPAGAR", "TformRelResumoContasPagarFast"},
        {TCliqueDashboard::VendasHoje, "NFVENDA", "TformRelResumoVendasFast"},
        {TCliqueDashboard::EstoqueMinimo, "ESTOQUE", "TformRelEstoqueQtdMinimaFast"},
    };
    for (const auto &c : casos) {
        const TPedidoRelatorio p = RelatorioDoClique(c.clique);
        EXPECT_EQ(p.modulo, QLatin1String(c.modulo));
        EXPECT_EQ(p.formulario, QLatin1String(c.formulario));
        EXPECT_TRUE(PermiteRelatorio(p, todas()));
        EXPECT_FALSE(PermiteRelatorio(p, todas(QStringLiteral("11100000"))));
    }
    // The panel shows today's sales, so the report opens for the day (D), while the #VENDAS anchor
    // opens the same form for the month (M) and also sets chbTotGrupo.
    EXPECT_EQ(RelatorioDoClique(TCliqueDashboard::VendasHoje).ajustes,
              (QList<TAjusteRelatorio>{{"bProdutosGrid", false}, {"sPeriodo", "D"}}));
    EXPECT_EQ(RelatorioDoClique(TCliqueDashboard::ResumoMesReceber).ajustes,
              (QList<TAjusteRelatorio>{{"sPeriodo", "M"}}));
}

TEST(DashboardClassico, LayoutFollowsTheScreenSize)
{
    // The pairs sit around the limits. One pixel of width, 1399 against 1400, changes the
    // description width from 280 to 0 and the banner from 18 to 15. At a width of 1280, a height
    // of 960 gives the compact layout with 4 account lines, and 1024 the normal one with 5.
    const struct
    {
        int w, h;
        QMargins margens;
        int descricao, reducao, linhasContas, banner, fonteTavil;
        bool compacto;
    } casos[] = {
        {1024, 768, {2, 1, 2, 1}, 210, 50, 4, 23, 15, true},
        {1152, 864, {2, 1, 2, 1}, 210, 50, 4, 18, 15, true},
        {1280, 1024, {5, 3, 5, 3}, 280, 0, 5, 17, 17, false},
        {1400, 1050, {5, 3, 5, 3}, 0, 0, 5, 15, 17, false},
        {1399, 1050, {5, 3, 5, 3}, 280, 0, 5, 18, 17, false},
        {1440, 900, {2, 1, 2, 1}, 0, 0, 4, 24, 17, true},
        {1680, 1050, {10, 10, 10, 10}, 0, 0, 5, 18, 20, false},
        {1920, 1080, {10, 10, 10, 10}, 0, 0, 5, 17, 20, false},
        {1280, 960, {2, 1, 2, 1}, 280, 0, 4, 17, 17, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const TLayoutDashboardClassico l = LayoutDashboardClassico(QSize(c.w, c.h));
        EXPECT_EQ(l.margens, c.margens);
        EXPECT_EQ(l.larguraDescricao, c.descricao);
        EXPECT_EQ(l.reducaoQtdAtual, c.reducao);
        EXPECT_EQ(l.linhasContas, c.linhasContas);
        EXPECT_EQ(l.bannerLinhaSuperior, c.banner);
        EXPECT_EQ(l.fonteTavil, c.fonteTavil);
        EXPECT_EQ(l.compacto, c.compacto);
    }
    // The trailing spaces are part of the expected heading.
    EXPECT_EQ(LayoutDashboardClassico(QSize(1024, 768)).cabecalhoQtdMinima,
              QStringLiteral("Qtd. Mínima         "));
    // 160 is half of the 320 left when two widths of 190 are taken from 700.
    EXPECT_EQ(EsquerdaPainelHoje(700, 190, 190), 160);
}
