// The main window's notices, product tax export, audit viewer, SMS question at closing and F10 report,
// offscreen on a database of their own.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/audit_form.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/main/ui/notice_window.h"
#include "modal_script.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/messaging/sms_thread.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/form_registry.h"
#include "startup_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// One application object serves the whole test process: it is created on the first call and never
// deleted. argc and argv are static because Qt keeps references to them for as long as the
// application object lives.
shared::TAplicacao &app()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_main_features_ui";
    static char *argv[] = {nome, nullptr};
    static auto *a = new shared::TAplicacao(argc, argv);
    return *a;
}

// A file that cannot be opened and an empty file both give an empty array, so a missing page shows
// up as a failed contains() or startsWith() check instead of stopping the test here.
QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JanelaPrincipal : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body but still run TearDown, which therefore
    // has to cope with world and principal being null.
    void SetUp() override
    {
        // Qt needs the application object before the first widget, so this comes ahead of the main
        // window built below.
        app();
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(usuario.isValid());
        world = std::make_unique<test::StartupWorld>(tdb.connection(), programa.path());
        // The database instance is shared between tests, so rows left by an earlier one would
        // change the counts and the choice of notice checked here.
        tdb.emptyTables({QStringLiteral("TB_NOTIFICACAO"), QStringLiteral("TB_USO_RECURSO_MODULO"),
                         QStringLiteral("TB_USO_RECURSO"), QStringLiteral("TB_FUNC_AUDITORIA_SIS"),
                         QStringLiteral("TB_CONVERSAOCSVESTOQUE"), QStringLiteral("TB_SMS")});
        iFuncionarioLogado = 0;
        localAnterior = shared::PastaLocal;
        // The user's folder and the program's folder are two separate temporary directories, which
        // lets a test tell which of them a file was written to.
        shared::PastaLocal = usuario.path() + QLatin1Char('/');
        shared::ArquivoIniLocal = usuario.filePath(QStringLiteral("tavil_local.ini"));
        // Uses of features are recorded through the test connection; TearDown takes the recorder
        // out again because it is installed globally, not on the fixture.
        shared::InstalaRegistroUsoRecurso(&tdb.connection());
        executa(QStringLiteral("update RDB$SUP set NSE_TAVIL = 'SERIE-77'"));
        // The window works through the data module's own connection to the same database, while
        // the helpers below write and read through the one in tdb.
        dm.SQLConnPrincipal.params() = tdb.params();
        dm.SQLConnPrincipal.open();
        principal = std::make_unique<TForm_Principal>(dm);
        principal->sAtual = programa.path();
        principal->sCNPJEmitente = QStringLiteral("11222333000181");
        // Replaces the loading of the page with a record of its path, so the size of paginas tells
        // how many times a page was loaded.
        principal->CarregaPaginaNotificacao = [this](const QString &arquivo) { paginas << arquivo; };
    }
    // The window goes first, while the world it was built in still exists and the fixture its hook
    // captures is intact. The globals changed in SetUp are put back after it.
    void TearDown() override
    {
        principal.reset();
        shared::setRegistroUsoRecurso({});
        shared::PastaLocal = localAnterior;
        world.reset();
    }

    platform::db::Connection &conexao() { return tdb.connection(); }
    void executa(const QString &sql) { platform::db::Query(conexao(), sql).execute(); }
    // Gives the first column of the first row as trimmed text. No row and a NULL both give an
    // empty string, so an unread notice reads as empty, and a count of two reads as "2".
    QString coluna(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }
    // DT_LEITURA is left out of the insert, so the notice starts unread. The same number goes into
    // ID and ID_NOTIF, and the size 500 by 300 is what the opened window is measured against.
    void notificacao(int id, const QString &html)
    {
        platform::db::Query q(
            conexao(),
            QStringLiteral("insert into TB_NOTIFICACAO (ID, ID_NOTIF, DESCRICAO, MENSAGEM, TIPO, "
                           "DT_RECEBIDO, HTML, WIDTH, HEIGHT) values (:ID, :ID, 'Aviso', 'Texto', 'W', "
                           "current_timestamp, :HTML, 500, 300)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("HTML")).setTextBlob(html);
        q.execute();
    }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    std::unique_ptr<test::StartupWorld> world;
    QTemporaryDir programa;
    QTemporaryDir usuario;
    QString localAnterior;
    // Declared before principal, which is built on it, so that even without the reset in TearDown
    // the window would be destroyed first.
    shared::TDM dm;
    std::unique_ptr<TForm_Principal> principal;
    QStringList paginas;
};

// --- notices -------------------------------------------------------------------------------------------

TEST_F(JanelaPrincipal, OnlyTheFirstUnreadNoticeOpensAndTheSecondAtTheNextStart)
{
    notificacao(1, QStringLiteral("<p class=\"Destaque\">Série ??serial?? da loja ??cnpj?? ??SERIAL?\?</p>"));
    notificacao(2, QStringLiteral("<p>Segunda</p>"));

    principal->ExibeNotificacaoWeb();
    ASSERT_TRUE(principal->FormNotificacao);
    auto *janela = qobject_cast<TFormNotificacaoWEB *>(principal->FormNotificacao.data());
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->size(), QSize(500, 300));
    EXPECT_EQ(janela->idNotificacao, 1);
    // The notice is marked as read by being opened, with no action from the user. The second must
    // stay unmarked, since that is what makes it the next one to show.
    EXPECT_FALSE(coluna(QStringLiteral("select DT_LEITURA from TB_NOTIFICACAO where ID = 1")).isEmpty());
    EXPECT_TRUE(coluna(QStringLiteral("select DT_LEITURA from TB_NOTIFICACAO where ID = 2")).isEmpty());
    // The page went to the user's folder, as written, with the serial and the CNPJ once each.
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().startsWith(usuario.path()));
    EXPECT_FALSE(QFileInfo::exists(programa.filePath(QStringLiteral("notificacao.html"))));
    const QString pagina = QString::fromUtf8(leArquivo(paginas.first()));
    EXPECT_TRUE(pagina.contains(
        QStringLiteral("<p class=\"Destaque\">Série SERIE-77 da loja 11222333000181 ??SERIAL?\?</p>")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("js/bootstrap.min.js")));
    // The result is not checked, so a picture that cannot be saved does not fail the test.
    test::SalvaTela(janela, QStringLiteral("notificacao_web"));

    // F5 shows the page again.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // sendEvent delivers the key to the window directly and returns once it is handled, so the
    // count can be checked on the next line without keyboard focus or an event loop.
    QApplication::sendEvent(janela, &f5);
    EXPECT_EQ(paginas.size(), 2);
    janela->close();
    QApplication::processEvents();

    // The next start shows the second notice.
    paginas.clear();
    // The same main window stands in for a new start: what moves the choice on to notice 2 is the
    // reading date stored for notice 1.
    principal->ExibeNotificacaoWeb();
    ASSERT_TRUE(principal->FormNotificacao);
    EXPECT_EQ(qobject_cast<TFormNotificacaoWEB *>(principal->FormNotificacao.data())->idNotificacao, 2);
    // value(0) gives an empty string when nothing was loaded, so the check fails cleanly where
    // first() on an empty list would not be allowed.
    EXPECT_TRUE(QString::fromUtf8(leArquivo(paginas.value(0))).contains(QStringLiteral("<p>Segunda</p>")));
}

TEST_F(JanelaPrincipal, TheFixedNoticeFileShowsWithoutUnreadNoticesAndNothingOpensWithoutEither)
{
    // SetUp emptied the notices table and the program folder is a new directory, so neither source
    // of a notice exists yet.
    principal->ExibeNotificacaoWeb();
    EXPECT_FALSE(principal->FormNotificacao);
    EXPECT_TRUE(paginas.isEmpty());

    QFile fixo(programa.filePath(QStringLiteral("notificacao2.html")));
    ASSERT_TRUE(fixo.open(QIODevice::WriteOnly));
    fixo.write("<html>fixa</html>");
    fixo.close();
    principal->ExibeNotificacaoWeb();
    ASSERT_TRUE(principal->FormNotificacao);
    // The fixed file is loaded from the program folder under its own path, unlike a notice from
    // the database, whose page is written to the user's folder.
    EXPECT_EQ(paginas, QStringList{fixo.fileName()});
}

TEST_F(JanelaPrincipal, WithoutTheEmbeddedEngineTheDefaultBrowserOpensThePage)
{
    notificacao(1, QStringLiteral("<p>Aviso</p>"));
    // Removes the recorder set in SetUp, which would otherwise still be there to receive the page.
    principal->CarregaPaginaNotificacao = nullptr;
    const bool embutido = TFormNotificacaoWEB::UsaNavegadorEmbutido;
    TFormNotificacaoWEB::UsaNavegadorEmbutido = false;
    principal->ExibeNotificacaoWeb();
    // The flag is static and outlives this test. It is restored before the first ASSERT, because a
    // failed ASSERT returns at once and would leave later tests with the changed value.
    TFormNotificacaoWEB::UsaNavegadorEmbutido = embutido;
    ASSERT_TRUE(principal->FormNotificacao);
    EXPECT_FALSE(principal->FormNotificacao->isVisible());
    ASSERT_EQ(world->launcher->starts.size(), 1u);
    EXPECT_TRUE(world->launcher->starts[0].programa.startsWith(QStringLiteral("file://")));
    EXPECT_TRUE(world->launcher->starts[0].programa.endsWith(QStringLiteral("notificacao.html")));
}

// --- product tax export -----------------------------------------------------------------------------

TEST_F(JanelaPrincipal, TaxExportWritesTheFileCountsTheUseAndReportsFailures)
{
    QString pastaInicial;
    const QString arquivo = usuario.filePath(QStringLiteral("Tributos"));
    // Takes the place of the file dialog: it receives the folder to start in and returns the
    // chosen path. The path has no extension, and the export is expected to add .csv to it.
    principal->EscolheArquivoTributacao = [&](const QString &pasta) {
        pastaInicial = pasta;
        return arquivo;
    };
    // Triggering the menu item also proves that it is connected to the export; the later steps
    // call the handler directly.
    principal->Item(QStringLiteral("Exportararquivocomdadosdetributaodosprodutos1"))->trigger();
    EXPECT_EQ(pastaInicial, programa.path());
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Arquivo gerado com sucesso.")});
    // Byte F3 is ó in Latin-1, so this also checks the encoding: in UTF-8 the letter would be the
    // two bytes C3 B3. The literal stops there because a hex escape takes in every hex digit that
    // follows, and a "d" after it would be swallowed.
    EXPECT_TRUE(leArquivo(arquivo + QStringLiteral(".csv")).startsWith("Identificador|Descricao|C\xf3"));
    EXPECT_EQ(coluna(QStringLiteral("select QUANTIDADE from TB_USO_RECURSO_MODULO where ID_MODULO = 3 and "
                                    "ID_RECURSO = 126")),
              QStringLiteral("1"));

    // Cancelled: nothing.
    world->hook->clear();
    // An empty path is how the dialog reports that the user cancelled.
    principal->EscolheArquivoTributacao = [](const QString &) { return QString(); };
    principal->Exportararquivocomdadosdetributaodosprodutos1Click();
    EXPECT_TRUE(world->hook->texts().isEmpty());

    // A folder that does not exist: the error, no use counted.
    principal->EscolheArquivoTributacao = [&](const QString &) {
        return usuario.filePath(QStringLiteral("nao/existe.csv"));
    };
    principal->Exportararquivocomdadosdetributaodosprodutos1Click();
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Erro ao gerar o arquivo.")});
    // Still 1 after three calls: the first export counted, while the cancelled and the failed ones
    // added nothing.
    EXPECT_EQ(coluna(QStringLiteral("select QUANTIDADE from TB_USO_RECURSO_MODULO where ID_MODULO = 3 and "
                                    "ID_RECURSO = 126")),
              QStringLiteral("1"));
}

// --- closing and F10 ----------------------------------------------------------------------------------

// A sender that holds its first message until released.
struct DisparadorPreso : shared::TDisparadorSMS
{
    // Guards liberado and chamadas, which are shared between the sending thread inside DisparaSMS
    // and the test thread.
    std::mutex m;
    std::condition_variable cv;
    bool liberado = false;
    int chamadas = 0;
    QString DisparaSMS(const QString &, const QString &, const QString &, int, const QString &,
                       const QString &) override
    {
        std::unique_lock trava(m);
        // Counted before the wait, so a value of 1 means that a message is in progress, not
        // finished.
        ++chamadas;
        // wait() gives up the mutex while it sleeps, which lets the test thread read the counter
        // and set liberado. The flag stays true afterwards, so later messages would pass without
        // stopping.
        cv.wait(trava, [this] { return liberado; });
        return QStringLiteral("OK");
    }
    // The inner block drops the lock before the notification, so the woken thread does not have to
    // wait for it again.
    void libera()
    {
        {
            std::lock_guard trava(m);
            liberado = true;
        }
        cv.notify_all();
    }
    // Returns once the first message has entered DisparaSMS. The lock is released around each 5 ms
    // pause, otherwise the sender could never get in to raise the counter.
    void aguardaPrimeira()
    {
        std::unique_lock trava(m);
        while (chamadas == 0) {
            trava.unlock();
            QThread::msleep(5);
            trava.lock();
        }
    }
};

TEST_F(JanelaPrincipal, ClosingWhileTheSmsThreadSendsAsksAndYesStopsItBetweenMessages)
{
    // A single arg() fills both places of %1: id 2 gives ID_SMS 2 and telephone 11987654322. All
    // three messages start as 'A Enviar'.
    for (int id = 1; id <= 3; ++id)
        executa(QStringLiteral("insert into TB_SMS (ID_SMS, TELEFONE, MENSAGEM, ASSUNTO, STATUS) values (%1, "
                               "'1198765432%1', 'Oi', '** Contas a Receber **', 'A Enviar')")
                    .arg(id));
    auto disparador = std::make_shared<DisparadorPreso>();
    // The sender gets the connection parameters, not the open connection of the test.
    ASSERT_TRUE(shared::IniciaEnvioSMS(tdb.params(), disparador, shared::TRemetenteSMS{}));
    // Without this wait the window might be closed before the thread has reached a message, and
    // whether the question appears would depend on timing.
    disparador->aguardaPrimeira();
    principal->bAcesso = true;
    principal->show();

    // Answering No must keep the window open and leave the sending running.
    world->hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(principal->close());
    EXPECT_TRUE(principal->isVisible());
    ASSERT_EQ(world->hook->entries().size(), 1u);
    EXPECT_EQ(world->hook->entries()[0].text,
              QStringLiteral("Existem SMS sendo enviados em segundo plano.\nInterromper o envio ?"));
    EXPECT_TRUE(shared::EnviandoSMS());

    world->hook->answers = {platform::AnswerYes};
    // The first message is still held at this point, so close() has to return without waiting for
    // the thread; waiting here would block for good, as libera() comes afterwards.
    EXPECT_TRUE(principal->close());
    disparador->libera();
    // Must follow libera(): the thread cannot end while its message is held.
    shared::AguardaEnvioSMS();
    EXPECT_FALSE(shared::EnviandoSMS());
    // Read without the mutex, which is fine once the thread has ended. The message in progress was
    // completed and the next was not begun, so of three rows two are still 'A Enviar'.
    EXPECT_EQ(disparador->chamadas, 1);
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_SMS where STATUS = 'A Enviar'")),
              QStringLiteral("2"));
    QApplication::processEvents();
}

TEST_F(JanelaPrincipal, ClosingFreesTheDashboardOfTheModuleArea)
{
    // Registering returns the factory that was there before. The registry outlives the test, so
    // that one is put back at the end.
    const auto anterior = shared::RegistraFormulario(QStringLiteral("TfrmDashboard2020"), [](QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(QStringLiteral("frmDashboard2020"));
        return w;
    });
    principal->novoDash = false;
    principal->ImageButtonDashboardClick();
    // A QPointer turns null when its widget is deleted, so the check after closing never touches
    // freed memory. It also expects the dashboard to be gone by the time close() returns, with no
    // later pass of the event loop.
    QPointer<QWidget> dashboard = principal->FormularioAberto(QStringLiteral("TfrmDashboard2020"));
    ASSERT_TRUE(dashboard);
    principal->bAcesso = true;
    principal->show();
    EXPECT_TRUE(principal->close());
    EXPECT_FALSE(dashboard);
    shared::RegistraFormulario(QStringLiteral("TfrmDashboard2020"), anterior);
}

class RelatorioHoje : public QDialog
{
public:
    explicit RelatorioHoje(QWidget *dono, int *aberturas, int *conta)
        : QDialog(dono), m_aberturas(aberturas), m_conta(conta)
    {
        setObjectName(QStringLiteral("formRelGerencialHojeFast"));
    }
    // Overrides the modal loop: it records the call and returns at once, so the test is not held
    // up waiting for someone to close the dialog.
    int exec() override
    {
        // The account is read at this moment, so the window must set the property after creating
        // the dialog and before calling exec(). A property that was never set would read as 0.
        ++*m_aberturas;
        *m_conta = property("iContaCaixa").toInt();
        return QDialog::Rejected;
    }

private:
    int *m_aberturas;
    int *m_conta;
};

TEST_F(JanelaPrincipal, F10OpensTodaysManagementReportOnTheCashAccount)
{
    int aberturas = 0;
    // Neither 0, the value of an unset property, nor 7, the expected account, so a report that
    // never opened can be told apart from both.
    int conta = -1;
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    // Not installed: nothing happens.
    QApplication::sendEvent(principal.get(), &f10);
    EXPECT_EQ(aberturas, 0);

    const auto anterior =
        shared::RegistraFormulario(QStringLiteral("TformRelGerencialHojeFast"), [&](QWidget *dono) {
            // The factory holds references to local variables of this test, so it must be replaced
            // before the test returns.
            return new RelatorioHoje(dono, &aberturas, &conta);
        });
    principal->Parametros.iContaIntegracaoCAIXA = 7;
    QApplication::sendEvent(principal.get(), &f10);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(conta, 7);
    // The dialog must not outlive its exec(): once the key has been handled no instance is left.
    EXPECT_FALSE(shared::FormularioExistente(QStringLiteral("TformRelGerencialHojeFast")));
    shared::RegistraFormulario(QStringLiteral("TformRelGerencialHojeFast"), anterior);
}

// --- audit viewer ---------------------------------------------------------------------------------------

class Auditoria : public JanelaPrincipal
{
protected:
    // The base part runs first because the inserts and the form need its connection and its
    // emptied tables.
    void SetUp() override
    {
        JanelaPrincipal::SetUp();
        // With no other employees left, the user box holds exactly the empty entry and the two
        // added here.
        tdb.emptyTables({QStringLiteral("TB_FUNCIONARIO")});
        executa(QStringLiteral(
            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (5, 'ANA', 'A')"));
        executa(QStringLiteral(
            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (6, 'BETO', 'A')"));
        // The database stamps new audit rows with its own date and time: today's rows.
        executa(
            QStringLiteral("insert into TB_FUNC_AUDITORIA_SIS (DESCRICAO, ID_AUDTIPO, ID_FUNCIONARIO, BUILD) "
                           "values ('<b>Login</b> de Ana', 30, 5, '2024.1')"));
        executa(
            QStringLiteral("insert into TB_FUNC_AUDITORIA_SIS (DESCRICAO, ID_AUDTIPO, ID_FUNCIONARIO, BUILD) "
                           "values ('Login de Beto', 30, 6, '2024.1')"));
        // This log row names no employee, so there is nothing in it for a user filter to match.
        executa(
            QStringLiteral("insert into TB_CONVERSAOCSVESTOQUE (ID_IDENTIFICADOR, CAMPO_ALTERADO, INFO_NOVA, "
                           "INFO_ANTERIOR) values (7, 'NCM', '09012100', '09011100')"));
        form = std::make_unique<TFormAuditoria>(nullptr, &conexao());
        // Records the path of an exported page instead of opening it.
        form->AbreExportacao = [this](const QString &arquivo) { abertos << arquivo; };
    }
    // The form goes before the base part is torn down, since it uses that connection and its hook
    // captures the fixture.
    void TearDown() override
    {
        form.reset();
        JanelaPrincipal::TearDown();
    }
    // Matches by the start of the item's text, such as "30". The loop does not stop at a match, so
    // the last matching item stays current; with no match the selection is unchanged.
    void seleciona(const QString &tipo)
    {
        for (int i = 0; i < form->TreeViewTipos->topLevelItemCount(); ++i)
            if (form->TreeViewTipos->topLevelItem(i)->text(0).startsWith(tipo))
                form->TreeViewTipos->setCurrentItem(form->TreeViewTipos->topLevelItem(i));
    }
    // Events are processed after show() so that work queued by the opening is done before a test
    // looks at the form.
    void mostra()
    {
        form->show();
        QApplication::processEvents();
    }

    std::unique_ptr<TFormAuditoria> form;
    QStringList abertos;
};

TEST_F(Auditoria, OpensOnTheLastHalfYearAndListsTodaysEventsByUser)
{
    mostra();
    // Today is taken from the form itself, so a test that runs across midnight still compares
    // dates from the same moment.
    const QDate hoje = form->dtpFinal->date();
    // The start is 180 days before the end: in a common year, an end on 30 June gives a start on 1
    // January.
    EXPECT_EQ(form->dtpInicial->date(), hoje.addDays(-180));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Visualização de eventos do sistema - Auditoria"));
    EXPECT_FALSE(form->btngravar->isVisible());
    EXPECT_EQ(form->dblFuncionario->count(), 3); // empty, ANA, BETO
    EXPECT_TRUE(form->TipoSelecionado().isEmpty());
    // Nothing selected: searching and exporting do nothing.
    form->btnPesquisarClick();
    form->btnExportarClick();
    EXPECT_TRUE(abertos.isEmpty());

    // Equal start and end dates list that day.
    form->dtpInicial->setDate(hoje);
    seleciona(QStringLiteral("30"));
    form->btnPesquisarClick();
    // The user box is still on its empty entry, so both employees' events are listed; choosing ANA
    // below leaves one.
    EXPECT_EQ(form->cdsEventos.recordCount(), 2);
    EXPECT_TRUE(form->DBGridEventos->isVisible());
    form->dblFuncionario->setCurrentIndex(form->dblFuncionario->findText(QStringLiteral("ANA")));
    form->btnPesquisarClick();
    ASSERT_EQ(form->cdsEventos.recordCount(), 1);
    // Columns count from 0, so this is the third one.
    EXPECT_EQ(form->DBGridEventos->columnTitle(2), QStringLiteral("Usuário"));
    EXPECT_EQ(form->cdsEventos.fieldByName(QStringLiteral("NOMEFUNCIONARIO")).asString().trimmed(),
              QStringLiteral("ANA"));
    EXPECT_EQ(form->cdsEventos.fieldByName(QStringLiteral("HORA")).displayText().size(), 5); // HH:nn
    test::SalvaTela(form.get(), QStringLiteral("auditoria_eventos"));

    // Delete in the user box clears the user filter.
    form->dblFuncionario->setFocus();
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The form's handler is called directly, so the key does not depend on how Qt would route it
    // through the focused box.
    form->FormKeyDown(&apaga);
    // Entry 0 is the empty one, which stands for no user filter.
    EXPECT_EQ(form->dblFuncionario->currentIndex(), 0);
}

TEST_F(Auditoria, TypeThirtyTwoIgnoresTheUserAndAnEndBeforeTheStartIsRefused)
{
    mostra();
    const QDate hoje = form->dtpFinal->date();
    // BETO is chosen on purpose: the change log row must be listed all the same.
    form->dblFuncionario->setCurrentIndex(form->dblFuncionario->findText(QStringLiteral("BETO")));
    seleciona(QStringLiteral("32"));
    form->btnPesquisarClick();
    EXPECT_EQ(form->cdsConversao.recordCount(), 1);
    EXPECT_TRUE(form->DBGridConversao->isVisible());
    // The two kinds of list have a grid each, and showing one hides the other.
    EXPECT_FALSE(form->DBGridEventos->isVisible());
    EXPECT_EQ(form->DBGridConversao->columnTitle(3), QStringLiteral("Informação Anterior"));

    form->dtpInicial->setDate(hoje);
    // The end is one day before the start, the smallest range that has to be refused; equal dates
    // are accepted.
    form->dtpFinal->setDate(hoje.addDays(-1));
    world->hook->clear();
    form->btnPesquisarClick();
    EXPECT_EQ(
        world->hook->texts(),
        QStringList{QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial.")});
    EXPECT_EQ(form->cdsConversao.recordCount(), 1); // the list stays as it was
}

TEST_F(Auditoria, TagTwoSelectsTheProductChangeLogAndSearchesAtOnce)
{
    // Set before the form is shown, because the type is expected to be selected and searched
    // during opening: no test code presses the search button afterwards.
    form->setProperty("Tag", 2);
    mostra();
    EXPECT_EQ(form->TipoSelecionado(), kTipoAlteracoesProdutos);
    EXPECT_EQ(form->cdsConversao.recordCount(), 1);
    EXPECT_EQ(form->GradeAtiva(), form->DBGridConversao);
    test::SalvaTela(form.get(), QStringLiteral("auditoria_alteracoes_produtos"));
}

TEST_F(Auditoria, ExportWritesAnEscapedPageForItsOwnerAndAnEmptyResultExportsNothing)
{
    mostra();
    // The fixture's events are all of type 30, so this search comes back empty.
    seleciona(QStringLiteral("31"));
    form->btnPesquisarClick();
    EXPECT_EQ(form->cdsEventos.recordCount(), 0);
    form->btnExportarClick();
    EXPECT_TRUE(abertos.isEmpty());

    seleciona(QStringLiteral("30"));
    form->btnPesquisarClick();
    form->btnExportarClick();
    // Exactly one path after two export calls: the empty list produced no file.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().startsWith(usuario.path()));
    const QString pagina = QString::fromUtf8(leArquivo(abertos.first()));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Eventos de auditoria")));
    // The stored description contains real tags. They must reach the page as text, so that it
    // shows them literally instead of rendering Login in bold.
    EXPECT_TRUE(pagina.contains(QStringLiteral("&lt;b&gt;Login&lt;/b&gt; de Ana")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("<b>Login</b>")));
    // Masks out the bits that must be off: permissions of 0600 give 0 and pass, while 0640 leaves
    // the group's read bit and fails.
    EXPECT_EQ(QFileInfo(abertos.first()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              0);
}

TEST_F(Auditoria, OpensFromTheRegistryWithItsTag)
{
    ASSERT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormAuditoria")));
    // Created without a parent, so nothing else would delete the form; the unique_ptr does.
    std::unique_ptr<QWidget> aberto(shared::CriaFormulario(QStringLiteral("TFormAuditoria"), nullptr));
    ASSERT_TRUE(qobject_cast<TFormAuditoria *>(aberto.get()));
}

} // namespace
