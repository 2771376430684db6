/*
 * Takes the main dashboard page through its whole path once. Fixture rows go into the test
 * database, MontaDashboardPrincipal collects the figures from it, TPaginaDashboard turns them into
 * HTML, and the file is written into a temporary folder next to the copied web files. Chromium
 * then opens that file twice, first for the picture and then for the finished document. The test
 * is skipped where chromium is not installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "backoffice/dashboard/dashboard_page.h"
#include "backoffice/dashboard/dashboard_pages.h"
#include "dashboard_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;

// The main page built from the fixture month and rendered by headless Chromium: a picture kept with the
// test run, and the document after its scripts ran, where the totals and the product name show as text.
TEST(DashboardRender, MainPageFromTheFixtureRendersInChromium)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables(test::TabelasDashboard());
    test::CarregaFixtureDashboard(tdb.connection());
    // The rename comes after the fixture is loaded and before the figures are read, so the hostile
    // name takes the same way as a stored one.
    test::Executa(tdb.connection(),
                  {"update TB_ESTOQUE set DESCRICAO = '</script><b>x</b>' where ID_ESTOQUE = 1"});

    TResultadosDashboard r;
    ASSERT_TRUE(MontaDashboardPrincipal(tdb.params(), test::PeriodoMarco(), r));
    AguardaCarregadoresEmAndamento();
    TPaginaDashboard pagina(r, {}, QDate(2026, 3, 1), QDate(2026, 3, 31), test::kHoje);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess copia;
    copia.start(QStringLiteral(TAVIL_DASHBOARD_WEB_SCRIPT), {"copy", dir.path()});
    ASSERT_TRUE(copia.waitForFinished(60000));
    const QString arquivo = dir.filePath("dashboard.html");
    ASSERT_TRUE(TPaginaDashboard::GravaPagina(pagina.MontaPagina(PaginaPrincipal), arquivo));

    const QStringList comum = {"--headless",
                               "--disable-gpu",
                               "--no-sandbox",
                               "--no-first-run",
                               "--allow-file-access-from-files",
                               "--user-data-dir=" + dir.filePath("perfil"),
                               "--virtual-time-budget=3000",
                               "--window-size=1380,900"};
    const QString png = QStringLiteral(TAVIL_DASHBOARD_PNG);
    // A picture left by an earlier run would otherwise pass for this one if Chromium wrote
    // nothing.
    QFile::remove(png);
    QProcess foto;
    foto.start(chromium, comum + QStringList{"--screenshot=" + png, "file://" + arquivo});
    ASSERT_TRUE(foto.waitForFinished(120000));
    QFile imagem(png);
    // A finished process does not prove that a picture exists, so the file is opened and
    // Chromium's own messages are shown when that fails.
    ASSERT_TRUE(imagem.open(QIODevice::ReadOnly)) << foto.readAllStandardError().toStdString();
    EXPECT_TRUE(imagem.read(8).startsWith("\x89PNG"));

    QProcess dom;
    dom.start(chromium, comum + QStringList{"--dump-dom", "file://" + arquivo});
    ASSERT_TRUE(dom.waitForFinished(120000));
    const QString html = QString::fromUtf8(dom.readAllStandardOutput());
    EXPECT_TRUE(html.contains("R$ 131,00")) << html.left(2000).toStdString();
    EXPECT_TRUE(html.contains("R$ 136,00"));
    EXPECT_TRUE(html.contains("R$ 2.250,50"));
    // The dump writes text nodes with entities, so this form proves the name ended as text. Had it
    // been parsed as markup, the dump would hold a real bold element.
    EXPECT_TRUE(html.contains("&lt;/script&gt;&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_FALSE(html.contains("<b>x</b>"));
}
