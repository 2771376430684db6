/*
 * Feeds hand-made figures to TPaginaDashboard without any database and checks the text it
 * produces. FigurasFixas gives the figures of one month, monta turns them and a set of permissions
 * into one page held in a single string, and ComparaGolden holds that string against a stored
 * file. Other tests look for short fragments in such a string, so a changed rule also fails under
 * its own name. Two tests go further: one writes a file and reads its bytes back, the other runs
 * the date mask in node and is skipped where node is missing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "backoffice/dashboard/dashboard_page.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

const QDate kHoje(2026, 3, 15);

// Fixed figures of a month, with names that try to break out of the page.
TResultadosDashboard FigurasFixas()
{
    TResultadosDashboard r;
    r.VendidoDia = 131;
    r.VendidoMes = 12345.6;
    // A ready list of quoted script numbers with a comma after each, one per day: day 1 gives '0',
    // day 2 '50.00' and day 15 '131.00', the same amount as VendidoDia.
    for (int d = 1; d <= 31; ++d)
        r.VendidoDiaADia += d == 2 ? "'50.00'," : d == 15 ? "'131.00'," : "'0',";
    r.LinhaSaldoContas =
        "<tr><td>Caixa - Geral</td><td style=\"text-align:right\">R$ 750,00</td></tr>"
        "<tr><td><b>Saldo Geral</b></td><td style=\"text-align:right\"><b>R$ 750,00</b></td></tr>";
    r.QtdLinhasSAldoContas = 2;
    r.AReceberDia = platform::Currency::fromDouble(200);
    r.AReceber = platform::Currency::fromDouble(1500.5);
    r.RecedibasDIa = platform::Currency::fromDouble(100);
    r.Recedibas = platform::Currency::fromDouble(100);
    r.APagarDia = platform::Currency::fromDouble(80);
    r.APagar = platform::Currency::fromDouble(80);
    r.Pagas = platform::Currency::fromDouble(60);
    // The months run oldest first. Desp2 stays unset, which gives the chart a month with receipts
    // of 40.00 and expenses of 0.00.
    r.AnoMes1 = "01/2026";
    r.AnoMes2 = "02/2026";
    r.AnoMes3 = "03/2026";
    r.Rece2 = "40.00";
    r.Rece3 = "100.00";
    r.Desp3 = "60.00";
    // This name is already escaped inside its row, while the group name in memLucroGrupo is raw
    // and left to the page to escape.
    r.LinhaEstoqueMinimo =
        "<tr><td>1</td><td>&lt;/script&gt;&lt;b&gt;x&lt;/b&gt;</td><td>5</td><td>3</td></tr>";
    r.Inadimplencia_1a89 = 41.666666;
    r.Inadimplencia_90a180 = 83.333333;
    r.Inadimplencia_191a999999 = 25;
    r.Inadimplencia_Faixa_30a39 = 75;
    r.Inadimplencia_Faixa_nda = 100;
    // The last column carries on from the 750 of the balance rows: 750 + 200 - 80 = 870, then 870
    // + 120 = 990.
    r.memFluxoCaixa2 = {{"15/03/2026", "200.00", "80.00", "0.00", "870.00"},
                        {"18/03/2026", "0.00", "0.00", "120.00", "990.00"}};
    r.RefeInicial = " 01/03/2026 a 31/03/2026";
    r.ValorInicial = 176;
    r.ReferenciaAnt = " 01/03/2025 a 31/03/2025";
    r.ValorAnt = 90.5;
    r.memLucroGrupo = {{"Eletrônicos", 80, 108, 28, 35}, {"</script><b>x</b>", 0, 50, 50, 100}};
    r.memVendasVendedor = {{86, 5.9, 1, "João Silva"}, {50, 0, 2, "Maria"}};
    r.memPorDFe = {{QDate(2026, 3, 15), "CFe/CF", platform::Currency::fromDouble(36)},
                   {QDate(2026, 3, 15), "NFe", platform::Currency::fromDouble(95)},
                   {QDate(2026, 3, 2), "CFe/CF", platform::Currency::fromDouble(50)}};
    return r;
}

// Joins the lines with CR LF and ends with one, the layout GravaPagina writes. The default
// permissions show both the sales and the account figures, so a test only turns off what it is
// about.
QString monta(const TResultadosDashboard &r, int tipo, const TPermissoesDashboard &p = {})
{
    TPaginaDashboard pagina(r, p, QDate(2026, 3, 1), QDate(2026, 3, 31), kHoje);
    return pagina.MontaPagina(tipo).join("\r\n") + "\r\n";
}

// Compares with the golden file; TAVIL_ATUALIZA_GOLDEN=1 rewrites it.
void ComparaGolden(const QString &pagina, const QString &nome)
{
    const QString caminho = QStringLiteral(TAVIL_DASHBOARD_GOLDEN "/") + nome;
    // An unset or non-numeric variable reads as 0, so an ordinary run only compares. The inner
    // QFile closes at the end of this block, which puts the new text on disk before it is read
    // back below.
    if (qEnvironmentVariableIntValue("TAVIL_ATUALIZA_GOLDEN") == 1) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pagina.toUtf8());
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), pagina.toStdString()) << nome.toStdString();
}

} // namespace

TEST(DashboardPage, ThePagesMatchTheirGoldenFiles)
{
    const TResultadosDashboard r = FigurasFixas();
    ComparaGolden(monta(r, PaginaPrincipal), "principal.html");
    ComparaGolden(monta(r, PaginaFinanceiro), "financeiro.html");
    ComparaGolden(monta(r, PaginaVendas), "vendas.html");
    TPermissoesDashboard semVendas;
    semVendas.vendas = false;
    ComparaGolden(monta(r, PaginaVendas, semVendas), "vendas_sem_permissao.html");
}

TEST(DashboardPage, WithoutTheSalesPermissionEverySalesPanelShowsTheNoAccessText)
{
    TPermissoesDashboard p;
    p.vendas = false;
    const TResultadosDashboard r = FigurasFixas();
    // The doubled backslashes make the expected text hold the six characters of each escape, not
    // the accented letter.
    const QString escapado = "Seu usu\\u00e1rio n\\u00e3o possui acesso ao m\\u00f3dulo";
    const QString vendas = monta(r, PaginaVendas, p);
    for (const char *grafico :
         {"elComp", "elPie", "el_vendasvendedor", "el_vendasvendedorcomissao", "elDFe"}) {
        // The script of each panel sits on one line, found by the test on its element variable.
        // Cutting out that line keeps the message of one panel from passing for another's.
        const int inicio = vendas.indexOf(QStringLiteral("if (%1)").arg(grafico));
        ASSERT_GE(inicio, 0) << grafico;
        const QString script = vendas.mid(inicio, vendas.indexOf("\r\n", inicio) - inicio);
        EXPECT_TRUE(script.contains(escapado)) << grafico;
    }
    EXPECT_FALSE(vendas.contains("JOAO"));
    EXPECT_FALSE(vendas.contains("176.00"));
    const QString principal = monta(r, PaginaPrincipal, p);
    EXPECT_TRUE(principal.contains("<h3>R$ 0</h3><span>Vendido hoje</span>"));
    EXPECT_TRUE(principal.contains("<h3>R$ 0</h3><span>Vendido no m&ecirc;s</span>"));
    EXPECT_TRUE(principal.contains("legend: { data: [\"" + escapado + "\"] }"));
    EXPECT_FALSE(principal.contains("12.345,60"));
}

TEST(DashboardPage, CountersAndSummariesUseTheProgramsFormats)
{
    const QString principal = monta(FigurasFixas(), PaginaPrincipal);
    EXPECT_TRUE(principal.contains("<h3>R$ 12.345,60</h3><span>Vendido no m&ecirc;s</span>"));
    EXPECT_TRUE(principal.contains("<a href=\"#RECEBER_MES\">A Receber</a></td><td>R$ 1.500,50</td>"));
    TPermissoesDashboard p;
    p.contas = false;
    EXPECT_TRUE(monta(FigurasFixas(), PaginaPrincipal, p)
                    .contains("<a href=\"#RECEBER_MES\">A Receber</a></td><td>0</td>"));
}

TEST(DashboardPage, BalanceListScrollsFromFourRows)
{
    TResultadosDashboard r = FigurasFixas();
    const struct
    {
        int linhas;
        const char *estilo;
    } casos[] = {{1, "overflow-y: hidden \""}, {3, "overflow-y: hidden \""}, {4, "overflow-y: auto\""}};
    for (const auto &c : casos) {
        // Only the count changes while the markup keeps its two rows, so the style must follow the
        // count; 3 and 4 sit on either side of the limit.
        r.QtdLinhasSAldoContas = c.linhas;
        EXPECT_TRUE(monta(r, PaginaPrincipal).contains(c.estilo)) << c.linhas;
    }
}

TEST(DashboardPage, PerDocumentChartShowsTheFifteenNewestDaysOldestFirst)
{
    TResultadosDashboard r;
    // Twenty days against a limit of fifteen: 20/03 down to 06/03 stay and 05/03 drops out.
    for (int d = 20; d >= 1; --d)
        r.memPorDFe.append({QDate(2026, 3, d), "NFe", platform::Currency::fromDouble(d)});
    r.memPorDFe.append({QDate(2026, 3, 3), "CTe", platform::Currency::fromDouble(7)});
    const QString vendas = monta(r, PaginaVendas);
    QStringList dias;
    for (int d = 6; d <= 20; ++d)
        dias << QStringLiteral("\"%1/03\"").arg(d, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(vendas.contains("labels: [" + dias.join(", ") + "]")) << vendas.toStdString();
    EXPECT_FALSE(vendas.contains("\"05/03\""));
    EXPECT_FALSE(vendas.contains("label: \"CTe\"")); // the CT-e day is not among the fifteen
    EXPECT_TRUE(vendas.contains("label: \"CFe/CF\", backgroundColor: '#DB4437', data: [0.00"));
}

// The month steps run from the current month back, each with its own month's receipts and expenses.
TEST(DashboardPage, ReceiptsVersusExpensesStartsAtTheCurrentMonth)
{
    const QString principal = monta(FigurasFixas(), PaginaPrincipal);
    EXPECT_TRUE(principal.contains("data: [\"03/2026\", \"02/2026\", \"01/2026\"] }"));
    // The options follow the order of the labels: 03/2026 pairs Desp3 60.00 with Rece3 100.00,
    // then 02/2026 pairs the unset expenses with Rece2 40.00.
    EXPECT_TRUE(principal.contains(
        "options: [{ series: [{ data: [{ name: 'Despesas', value: 60.00 }, { name: 'Receitas', value: "
        "100.00 }] }] }, { series: [{ data: [{ name: 'Despesas', value: 0.00 }, { name: 'Receitas', "
        "value: 40.00 }] }] }"));
}

TEST(DashboardPage, NoReceiptsInTheLastThreeMonthsShowNoData)
{
    TResultadosDashboard r;
    const QString principal = monta(r, PaginaPrincipal);
    EXPECT_TRUE(principal.contains("title: { text: \"Nenhum dado encontrado\""));
}

TEST(DashboardPage, NamesFromTheDatabaseNeverRunAsScript)
{
    const TResultadosDashboard r = FigurasFixas();
    for (int tipo : {PaginaPrincipal, PaginaVendas}) {
        const QString pagina = monta(r, tipo);
        EXPECT_FALSE(pagina.contains("</script><b>")) << tipo;
        EXPECT_FALSE(pagina.contains("<b>x</b>")) << tipo;
    }
    // The share is the group's second figure over the sum of those figures: 50 / (108 + 50) =
    // 31.65 percent.
    EXPECT_TRUE(
        monta(r, PaginaVendas).contains("\\u003c/script\\u003e\\u003cb\\u003ex\\u003c/b\\u003e - 31.65"));
    // An HTML parser ends a script at a closing script tag even inside a string literal, so the
    // angle brackets have to be escaped as well as the quotes.
    EXPECT_EQ(TPaginaDashboard::TextoScript("a\"b\\c'</script>\n"),
              "\"a\\\"b\\\\c\\u0027\\u003c/script\\u003e\\n\"");
}

TEST(DashboardPage, IsWrittenAsUtf8WithCrLf)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("dashboard.html");
    ASSERT_TRUE(TPaginaDashboard::GravaPagina({"<html>", QString::fromUtf8("Mês")}, arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Raw bytes are compared, so a byte order mark or a missing final CR LF would fail here.
    EXPECT_EQ(f.readAll(), QByteArray("<html>\r\nM\xc3\xaas\r\n"));
    EXPECT_FALSE(TPaginaDashboard::GravaPagina({"x"}, dir.filePath("nao/existe/dashboard.html")));
}

TEST(DashboardPage, DateMaskLetsOnlyADateThrough)
{
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    const struct
    {
        // Characters other than digits drop out: "1a5/0x3" leaves 1503 and shows as 15/03. The
        // impossible day "45" comes back as 5, and digits after the eighth are cut.
        const char *digitado, *esperado;
    } casos[] = {{"15032026", "15/03/2026"},
                 {"1a5/0x3", "15/03"},
                 {"45", "5"},
                 {"150320261234", "15/03/2026"},
                 {"3", "3"}};
    QString js = TPaginaDashboard::mascaraData() + "\nvar out = [];\n";
    for (const auto &c : casos)
        js += QStringLiteral("var c = { value: %1 }; mascaraData(c); out.push(c.value);\n")
                  .arg(TPaginaDashboard::TextoScript(c.digitado));
    js += "console.log(out.join('|'));\n";
    QProcess p;
    p.start(node, {"-e", js});
    // This only says that node ended in time. A script error leaves the output empty and shows up
    // in the comparison below.
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList esperado;
    for (const auto &c : casos)
        esperado << c.esperado;
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), esperado.join('|'));
}
