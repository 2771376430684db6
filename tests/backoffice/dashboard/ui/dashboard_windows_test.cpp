// The dashboard windows offscreen on the dashboard fixture.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#ifdef TAVIL_COM_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include <unistd.h>

#include "backoffice/dashboard/dashboard_pages.h"
#include "backoffice/dashboard/ui/classic_dashboard.h"
#include "backoffice/dashboard/ui/dashboard_window.h"
#include "dashboard_fixture.h"
#include "platform/db/query.h"
#include "platform/web/web_engine.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Gives the one QApplication of the test process, built on the first call and reused by later
// tests. The engine flags and PreparaMotorWeb come before its construction, and that order has to
// stay.
QApplication &app()
{
    static QApplication *a = [] {
        // The engine refuses the administrator unless its sandbox is off (the test machine runs as root).
        if (::geteuid() == 0 && !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox").toUtf8());
        platform::PreparaMotorWeb();
        // QApplication keeps a reference to argc and uses argv for its whole life, so both are
        // static and not locals of the lambda.
        static int argc = 1;
        static char nome[] = "test_backoffice_dashboard_ui";
        static char *argv[] = {nome, nullptr};
        return new QApplication(argc, argv);
    }();
    return *a;
}

// Waits while keeping the event loop turning, since window updates and results queued for this
// thread would otherwise never arrive. The condition is tested first, so one that already holds
// returns at once. With a condition that is never true it serves as a plain pause of ms
// milliseconds. The default limit is three minutes.
bool esperaAte(const std::function<bool()> &condicao, int ms = 180000)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

void salvaTela(QWidget &janela, const QString &nome)
{
    // mkpath also succeeds when the folder is already there. A picture that cannot be saved fails
    // the test without stopping it.
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    EXPECT_TRUE(janela.grab().save(QDir(QStringLiteral(SCREENSHOT_DIR)).filePath(nome)));
}

// A report form stand-in: keeps the settings it was given when it shows.
class RelatorioSubstituto : public QDialog
{
public:
    // The list is borrowed from the fixture, so records stay readable after the dialog is gone.
    RelatorioSubstituto(QWidget *dono, QList<QVariantMap> *abertos) : QDialog(dono), m_abertos(abertos)
    {
        // The opening code can find this box by its object name and tick it before exec runs, as
        // the sales by group report shows.
        auto *caixa = new QCheckBox(this);
        caixa->setObjectName(QStringLiteral("chbTotGrupo"));
    }
    // Returns at once instead of entering a modal loop, so a click in a test does not block.
    // Settings set as dynamic properties are copied together with the state of the box and the
    // object name of the owner, which is empty when there is no parent.
    int exec() override
    {
        QVariantMap m;
        for (const QByteArray &nome : dynamicPropertyNames())
            m.insert(QString::fromLatin1(nome), property(nome.constData()));
        m.insert(QStringLiteral("chbTotGrupo"),
                 findChild<QCheckBox *>(QStringLiteral("chbTotGrupo"))->isChecked());
        m.insert(QStringLiteral("dono"), parentWidget() ? parentWidget()->objectName() : QString());
        m_abertos->append(m);
        return QDialog::Rejected;
    }

private:
    QList<QVariantMap> *m_abertos;
};

// Gives each test a freshly loaded database, its own page folder and empty records of opened
// reports and addresses. The database object is shared by the whole process, so its tables are
// cleared before each test and not trusted to be empty.
class Dashboards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(pagina.isValid());
        tdb.emptyTables(test::TabelasDashboard());
        // The opening choice is stored here per employee; a row left by one test would change what
        // the next one reads.
        tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
        test::CarregaFixtureDashboard(tdb.connection());
    }
    void TearDown() override
    {
        // Loaders are waited for first, then the events they queued are handled, both while the
        // members of the fixture still exist.
        AguardaCarregadoresEmAndamento();
        QCoreApplication::processEvents();
        // The registered factories capture this fixture, which is destroyed after TearDown, so
        // each is replaced by an empty one.
        for (const QString &classe : instaladas)
            shared::RegistraFormulario(classe, {});
    }

    // Returned by value: a test changes its copy before it builds the window. The callbacks that
    // capture this tie the context to the life of the fixture.
    TContextoDashboard contexto()
    {
        TContextoDashboard c;
        c.conexao = &tdb.connection();
        // Employee 7 is the one logged in; the tests of the opening choice use employee 8 as the
        // row that must not change.
        c.iFuncionarioLogado = 7;
        c.iContaIntegracaoCAIXA = 7;
        c.pastaPrograma = QStringLiteral(TAVIL_BIN_DIR);
        // filePath only puts the name together; it does not create the folder.
        c.pastaPagina = pagina.filePath(QStringLiteral("dashboard"));
        c.enderecoPortal = QStringLiteral("https://portal.example.com/");
        c.hoje = [] { return test::kHoje; };
        c.dataServidor = [] { return test::kHoje; };
        c.tamanhoTela = [] { return QSize(1280, 1024); };
        // The same rights for every report. The test without receivables rights swaps in
        // "11100000" for one module, which differs only in the fourth character.
        c.permissoesRelatorio = [](const QString &) { return QStringLiteral("11110000"); };
        // Records the address instead of starting a browser.
        c.abreNavegador = [this](const QString &endereco) { navegador << endereco; };
        return c;
    }
    QString texto(QWidget &janela, const char *nome)
    {
        auto *l = janela.findChild<QLabel *>(QString::fromLatin1(nome));
        // A label that is missing or renamed gives a readable mismatch instead of a null pointer
        // access.
        return l ? l->text() : QStringLiteral("<none>");
    }
    QString parametro(int funcionario)
    {
        platform::db::Query q(
            tdb.connection(),
            QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'EXIBE_DASHBOARD' "
                           "and ID_FUNCIONARIO = :F"));
        q.param(QStringLiteral("F")).setInteger(funcionario);
        q.open();
        // No row and a stored value must stay distinguishable, so the missing row gets a text of
        // its own.
        return q.eof() ? QStringLiteral("<none>") : q.field(0).asString().trimmed();
    }
    // Has to run before the click that opens the report. The class name is remembered so that
    // TearDown can withdraw the factory.
    void instalaRelatorio(const QString &classe)
    {
        shared::RegistraFormulario(classe,
                                   [this](QWidget *dono) { return new RelatorioSubstituto(dono, &abertos); });
        instaladas << classe;
    }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir pagina;
    QStringList navegador;
    QList<QVariantMap> abertos;
    QStringList instaladas;
};

} // namespace

TEST_F(Dashboards, ClassicReplacesLoadingWithTheFiguresOfTheMonth)
{
    TFormDashboard form(contexto());
    // Read before the window is shown and before any events are pumped, while the starting texts
    // still stand.
    EXPECT_EQ(texto(form, "lblDiaReceber"), QStringLiteral("Carregando..."));
    EXPECT_EQ(texto(form, "lblVendasDia"), QStringLiteral("0,00"));
    form.resize(1280, 900);
    form.show();
    // With full rights seven deliveries arrive. Without the financial area there are two, so five
    // of them belong to it.
    ASSERT_TRUE(esperaAte([&] { return form.Entregas == 7; }));
    const struct
    {
        const char *rotulo, *valor;
    } casos[] = {{"lblDiaReceber", "R$ 200,00"},   {"lblMesReceber", "R$ 500,00"},
                 {"lblDiaPagar", "R$ 80,00"},      {"lblMesPagar", "R$ 80,00"},
                 {"lblDiaRecebidas", "R$ 100,00"}, {"lblMesRecebidas", "R$ 100,00"},
                 {"lblDiaPagas", "R$ 0,00"},       {"lblMesPagas", "R$ 60,00"},
                 {"lblVendasDia", "R$ 131,00"},    {"lblVendasMes", "R$ 136,00"}};
    for (const auto &c : casos)
        EXPECT_EQ(texto(form, c.rotulo), QString::fromUtf8(c.valor)) << c.rotulo;
    // The two bars of "Receitas X Despesas", in the order their threads finished.
    QStringList barras;
    for (QBarSet *s : form.SerieReceitasDespesas->barSets()) {
        barras << s->label();
        EXPECT_EQ(s->color(),
                  s->label() == QLatin1String("Recebidas") ? QColor(3, 171, 243) : QColor(255, 152, 0));
        EXPECT_DOUBLE_EQ(s->at(0), s->label() == QLatin1String("Recebidas") ? 100.0 : 60.0);
    }
    // The finishing order can differ between runs, so the labels are sorted and the test checks
    // which bars exist, not their places.
    barras.sort();
    EXPECT_EQ(barras, (QStringList{QStringLiteral("Pagas"), QStringLiteral("Recebidas")}));
    // The sales line: one point per day, 0 for the days without sales.
    const QList<QPointF> pontos = form.SerieVendas->points();
    // Stops here on a wrong size, because the lines below index the list. Day d is at index d - 1,
    // and the days with sales add up to the monthly label: 50 + 131 - 45 = 136.
    ASSERT_EQ(pontos.size(), 31);
    EXPECT_EQ(pontos[0], QPointF(1, 0));
    EXPECT_EQ(pontos[1], QPointF(2, 50));
    EXPECT_EQ(pontos[14], QPointF(15, 131));
    EXPECT_EQ(pontos[19], QPointF(20, -45));
    // The account with its icon and the items at or below their minimum.
    ASSERT_EQ(form.lstContas->rowCount(), 1);
    EXPECT_EQ(form.lstContas->item(0, 0)->text(), QStringLiteral("Conta Movimento"));
    EXPECT_FALSE(form.lstContas->item(0, 0)->icon().isNull());
    EXPECT_EQ(form.lstContas->item(0, 1)->text(), QStringLiteral("R$ 1.500,50"));
    EXPECT_EQ(form.gridEstoque->rowCount(), 2);
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("pnlFinanceiroSemAcesso"))->isVisible());
    salvaTela(form, QStringLiteral("dashboard_classico.png"));

    // A drill-down click opens its report with its setting, the dashboard as owner.
    instalaRelatorio(QStringLiteral("TformRelResumoVendasFast"));
    form.pnlVendasMesClick();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].value(QStringLiteral("sPeriodo")), QStringLiteral("M"));
    EXPECT_EQ(abertos[0].value(QStringLiteral("bProdutosGrid")), false);
    EXPECT_EQ(abertos[0].value(QStringLiteral("dono")), QStringLiteral("FormDashboard"));
    // The banner opens the customer portal.
    form.Label28Click();
    EXPECT_EQ(navegador, QStringList{QStringLiteral("https://portal.example.com/")});
}

// Santander (033) shows the logo of 003; a bank without a logo of its own the generic one.
TEST_F(Dashboards, ClassicBankLogosFollowTheBankCode)
{
    // Pixmaps have no comparison of their contents, so the logos are compared as images. The empty
    // code serves as the reference for the generic logo.
    const auto imagem = [](const QString &codigo) { return LogoBanco(codigo).toImage(); };
    EXPECT_EQ(imagem(QStringLiteral("033")), imagem(QStringLiteral("003")));
    EXPECT_EQ(imagem(QStringLiteral("999")), imagem(QString()));
    EXPECT_EQ(imagem(QStringLiteral("077")), imagem(QString()));
    for (const char *codigo : {"001", "003", "041", "104", "237", "341", "399", "748", "756"})
        EXPECT_NE(imagem(QString::fromLatin1(codigo)), imagem(QString())) << codigo;
    EXPECT_NE(imagem(QStringLiteral("001")), imagem(QStringLiteral("237")));

    // Through the window: an account of bank 033 shows the 003 logo.
    platform::db::Query(tdb.connection(), QStringLiteral("update TB_BANCO_SIS set COD_BANCO = '033'"))
        .execute();
    TFormDashboard form(contexto());
    form.resize(1280, 900);
    form.show();
    ASSERT_TRUE(esperaAte([&] { return form.Entregas == 7; }));
    ASSERT_GE(form.lstContas->rowCount(), 1);
    const QIcon icone = form.lstContas->item(0, 0)->icon();
    // QImage equality looks at size and pixel format as well as the pixels. The icon is therefore
    // asked for at 56 by 36 and both sides are turned into ARGB32.
    EXPECT_EQ(icone.pixmap(QSize(56, 36)).toImage().convertToFormat(QImage::Format_ARGB32),
              imagem(QStringLiteral("003")).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(Dashboards, ClassicOnAnEmptyDatabaseSaysThereIsNothing)
{
    // SetUp has already loaded the fixture, so the tables are emptied a second time.
    tdb.emptyTables(test::TabelasDashboard());
    TFormDashboard form(contexto());
    form.resize(1024, 700);
    form.show();
    // The count is still seven, because a loader that finds nothing delivers too.
    ASSERT_TRUE(esperaAte([&] { return form.Entregas == 7; }));
    // The account list says it is empty with a row of text, so it has one row. The stock grid
    // keeps zero rows and uses a separate label.
    ASSERT_EQ(form.lstContas->rowCount(), 1);
    EXPECT_EQ(form.lstContas->item(0, 0)->text(),
              QStringLiteral("Você não possui contas bancárias cadastradas"));
    auto *vazio = form.findChild<QLabel *>(QStringLiteral("lblEstoqueVazio"));
    ASSERT_TRUE(vazio);
    EXPECT_TRUE(vazio->isVisible());
    EXPECT_EQ(vazio->text(),
              QStringLiteral("Você não possui itens em estoque que atingiram a quantidade mínima"));
    EXPECT_EQ(form.gridEstoque->rowCount(), 0);
    // No points at all, unlike a month with some sales, where the days without any are drawn as 0.
    EXPECT_TRUE(form.SerieVendas->points().isEmpty());
    // The starting text is "0,00" without the currency sign, so this also proves that a figure was
    // delivered.
    EXPECT_EQ(texto(form, "lblVendasMes"), QStringLiteral("R$ 0,00"));
    salvaTela(form, QStringLiteral("dashboard_classico_vazio.png"));
}

TEST_F(Dashboards, ClassicWithoutReceivablesRightsHasNoFinancialArea)
{
    TContextoDashboard c = contexto();
    c.itemHabilitado = [](const QString &item) { return item != QLatin1String("ContasaReceber1"); };
    c.permissoesRelatorio = [](const QString &modulo) {
        return modulo == QLatin1String("CTASRECEBER") ? QStringLiteral("11100000")
                                                      : QStringLiteral("11110000");
    };
    TFormDashboard form(c);
    form.resize(1280, 900);
    form.show();
    ASSERT_TRUE(esperaAte([&] { return form.Entregas == 2; })); // sales and stock only
    // Gives a delivery too many the chance to arrive before the count is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Entregas, 2);
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("pnlFinanceiro"))->isVisible());
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("pnlFinanceiroSemAcesso"))->isVisible());
    // No financial loader ran, so the starting text is never replaced.
    EXPECT_EQ(texto(form, "lblDiaReceber"), QStringLiteral("Carregando..."));
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("pnlVendas"))->isVisible());
    salvaTela(form, QStringLiteral("dashboard_classico_sem_financeiro.png"));
    // Rights "11100000" in receivables: the click opens nothing.
    instalaRelatorio(QStringLiteral("TformRelResumoContasReceberFast"));
    form.Label6Click();
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(Dashboards, ClassicStoresTheOpeningChoiceForTheEmployeeOnly)
{
    // Both employees start with "S", so a change that reached the wrong row would be seen.
    shared::GravaParametro(tdb.connection(), QStringLiteral("EXIBE_DASHBOARD"), QStringLiteral("S"),
                           QString(), 7);
    shared::GravaParametro(tdb.connection(), QStringLiteral("EXIBE_DASHBOARD"), QStringLiteral("S"),
                           QString(), 8);
    TFormDashboard form(contexto());
    form.show();
    EXPECT_TRUE(form.chbxExibir->isChecked());
    form.chbxExibir->click();
    EXPECT_EQ(parametro(7), QStringLiteral("N"));
    EXPECT_EQ(parametro(8), QStringLiteral("S"));
    EXPECT_EQ(parametro(0), QStringLiteral("<none>"));
    // Lets all deliveries arrive before the form is destroyed at the end of the test.
    ASSERT_TRUE(esperaAte([&] { return form.Entregas == 7; }));
}

#ifdef TAVIL_COM_WEBENGINE

TEST_F(Dashboards, HtmlDashboardBuildsItsPagesFollowsTheSidebarAndClosesInOrder)
{
    if (!platform::MotorWebDisponivel())
        GTEST_SKIP() << "the web engine cannot start here";
    shared::GravaParametro(tdb.connection(), QStringLiteral("EXIBE_DASHBOARD"), QStringLiteral("S"),
                           QString(), 7);
    shared::GravaParametro(tdb.connection(), QStringLiteral("EXIBE_DASHBOARD"), QStringLiteral("S"),
                           QString(), 8);
    bool ativo = false;
    TContextoDashboard c = contexto();
    c.defineAtivo = [&ativo](bool a) { ativo = a; };
    // The window deletes itself after closing. The QPointer turns null at that moment, which is
    // how the end of the test notices it.
    QPointer<TfrmDashboard2020> janela(new TfrmDashboard2020(c));
    janela->resize(1380, 679);
    janela->show();
    EXPECT_TRUE(ativo);
    EXPECT_TRUE(janela->chbxExibir->isChecked());
    auto *view = qobject_cast<QWebEngineView *>(janela->Visualizador());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
    ASSERT_TRUE(esperaAte([&] { return janela->PaginasMontadas == 1; }));
    EXPECT_EQ(janela->UltimaPaginaMontada, 1);
    // The page is the user's, its files read from the program folder.
    QFile arquivo(janela->ArquivoPagina());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(arquivo.readAll());
    // The base address ends in a slash; without it a browser would resolve relative names against
    // the parent folder.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<base href=\"") +
                      QUrl::fromLocalFile(QStringLiteral(TAVIL_BIN_DIR "/")).toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(html.contains(QStringLiteral("R$ 131,00")));
    // The page counts as built before the view has moved to it, so the address needs a wait of its
    // own.
    ASSERT_TRUE(esperaAte([&] { return view->url() == QUrl::fromLocalFile(janela->ArquivoPagina()); }));

    // "Vendas" of the sidebar builds the sales page. On a loaded machine the page may still be loading
    // when its address is set: the link is clicked once it exists.
    bool carregou = false;
    QObject::connect(view, &QWebEngineView::loadFinished, view, [&carregou](bool) { carregou = true; });
    bool clicou = false;
    // The script answers later through a callback, and pendente keeps a second request from
    // starting before that answer. A link that is not there yet answers false, and the next round
    // tries again.
    bool pendente = false;
    ASSERT_TRUE(esperaAte([&] {
        if (!clicou && !pendente && janela->PaginasMontadas == 1) {
            pendente = true;
            view->page()->runJavaScript(
                QStringLiteral("(function(){var a=document.querySelector('a[href=\"#MENU_VENDAS\"]');"
                               "if(!a)return false;a.click();return true;})()"),
                [&clicou, &pendente](const QVariant &r) {
                    clicou = clicou || r.toBool();
                    pendente = false;
                });
        }
        // A pause that also pumps events, so the callback can run between two tries.
        esperaAte([] { return false; }, 200);
        return clicou;
    }));
    ASSERT_TRUE(esperaAte([&] { return janela->PaginasMontadas == 2; }));
    EXPECT_EQ(janela->UltimaPaginaMontada, 3);
    // The period runs from the first of the month to today, 15 March, and not to the end of the
    // month.
    EXPECT_EQ(janela->DataInicio, QDate(2026, 3, 1));
    EXPECT_EQ(janela->DataFim, QDate(2026, 3, 15));
    ASSERT_TRUE(
        esperaAte([&] { return carregou && view->url() == QUrl::fromLocalFile(janela->ArquivoPagina()); }));
    esperaAte([] { return false; }, 1500); // the charts draw
    salvaTela(*janela, QStringLiteral("dashboard_html_vendas.png"));

    // Only the page and the waiting page are navigated to; a report anchor asks for its form.
    EXPECT_TRUE(janela->NavegacaoPermitida(QUrl::fromLocalFile(janela->ArquivoPagina()), true));
    EXPECT_FALSE(janela->NavegacaoPermitida(QUrl(QStringLiteral("https://example.com/")), true));
    instalaRelatorio(QStringLiteral("TformRelResumoVendasFast"));
    // The call itself answers no; the anchor in the address decides which form opens, whatever the
    // path before it.
    EXPECT_FALSE(janela->NavegacaoPermitida(QUrl(QStringLiteral("file:///x/#RESUMODEVENDASGRUPO")), true));
    // Waited for, because the form need not be open yet when NavegacaoPermitida returns.
    ASSERT_TRUE(esperaAte([&] { return abertos.size() == 1; }));
    EXPECT_EQ(abertos[0].value(QStringLiteral("chbTotGrupo")), true);
    EXPECT_EQ(abertos[0].value(QStringLiteral("sPeriodo")), QStringLiteral("M"));
    EXPECT_FALSE(janela->NavegacaoPermitida(QUrl(QStringLiteral("file:///x/#REDIDAVI")), true));
    ASSERT_TRUE(esperaAte([&] { return navegador.size() == 1; }));
    EXPECT_EQ(navegador.first(), QStringLiteral("https://portal.example.com/"));

    // Unticking stores "N" for this employee only.
    janela->chbxExibir->click();
    EXPECT_EQ(parametro(7), QStringLiteral("N"));
    EXPECT_EQ(parametro(8), QStringLiteral("S"));

    // Closing: the first request closes the browser, the window closes once it is gone.
    janela->close();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->FClosing);
    ASSERT_TRUE(esperaAte([&] {
        // Called repeatedly without a running event loop, processEvents leaves deleteLater
        // requests undelivered, so they are sent by hand. Without this the pointer could stay set
        // until the wait ran out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return janela.isNull();
    }));
    EXPECT_FALSE(ativo);
}

TEST_F(Dashboards, HtmlDashboardBuildInterruptedByDeactivationWritesNothingAndF5BuildsIt)
{
    if (!platform::MotorWebDisponivel())
        GTEST_SKIP() << "the web engine cannot start here";
    bool desativado = true;
    TContextoDashboard c = contexto();
    c.desativado = [&desativado] { return desativado; };
    QStringList carregados;
    // A plain pointer, because this test deletes the window itself and does not close it.
    auto *janela = new TfrmDashboard2020(c);
    // Takes the place of the real loading and notes only the file names, in the order they were
    // asked for.
    janela->CarregaEndereco = [&carregados](const QUrl &url) { carregados << url.fileName(); };
    janela->show();
    // Here the wait is meant to run out: four seconds pass without a finished page.
    EXPECT_FALSE(esperaAte([&] { return janela->PaginasMontadas > 0; }, 4000));
    EXPECT_FALSE(QFile::exists(janela->ArquivoPagina()));
    // Only the waiting page was asked for, which shows the interrupted build never went on to its
    // own page.
    EXPECT_EQ(carregados, QStringList{QStringLiteral("load.html")});
    desativado = false;
    janela->Action1->trigger();
    ASSERT_TRUE(esperaAte([&] { return janela->PaginasMontadas == 1; }));
    EXPECT_EQ(janela->UltimaPaginaMontada, 1);
    EXPECT_EQ(carregados.last(), QStringLiteral("dashboard.html"));
    // F5 now shows the page again without building it.
    janela->Action1->trigger();
    EXPECT_EQ(carregados.last(), QStringLiteral("dashboard.html"));
    // The count stays at 1, which tells showing the page again from building it again.
    EXPECT_EQ(janela->PaginasMontadas, 1);
    delete janela; // as the main window frees it
}

#endif
