/*
 * Runs the start-up windows and the program body for real, on the shared test database, and checks
 * what the user would see and what is left on disk. The fixture gives each test a temporary folder
 * as the current one, where the tests write tavil.ini or DadosParceiro.txt before they build a
 * window. Message texts end up in world->hook, and the login dialog is answered by a RoteiroModal
 * step. For the whole program, TGanchosPrograma carries callbacks into ExecutaTavilStore, so that
 * process exits are recorded and dialogs or the event loop can be replaced. The tests share one
 * database and one application object, so what they change there outlives them.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/database_path_form.h"
#include "backoffice/main/ui/login_forms.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/main/ui/tavilstore_program.h"
#include "modal_script.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/security/password_hash.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/presentation_form.h"
#include "startup_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using tavil::shared::TFormApresentacao;

namespace {

// Built on the first call and never deleted, so the one application object serves the whole test
// binary.
shared::TAplicacao &app()
{
    // Static because Qt keeps referring to argc and argv for as long as the application object
    // lives.
    static int argc = 1;
    static char nome[] = "test_backoffice_main_ui";
    static char *argv[] = {nome, nullptr};
    static auto *a = new shared::TAplicacao(argc, argv);
    return *a;
}

// Saving a pixmap does not create folders, hence the mkpath first. A failed save is recorded
// without stopping the test.
void saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    EXPECT_TRUE(widget->grab().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name)));
}

// The data module on the test database, opened.
void openOnTestDatabase(shared::TDM &dm)
{
    dm.SQLConnPrincipal.params() = test::TestDatabase::instance().params();
    dm.SQLConnPrincipal.open();
}

// Opens the file anew on each call, so it returns what is on disk at that moment and not what a
// dialog holds in memory.
QString iniDatabase(const QString &folder)
{
    return platform::IniFile(QDir(folder).filePath(QStringLiteral("tavil.ini")))
        .ReadString(QStringLiteral("FB"), QStringLiteral("DATABASE"));
}

class StartupWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets cannot be created before the application object exists, so this comes ahead of
        // everything else.
        app();
        world = std::make_unique<test::StartupWorld>(tdb.connection(), tdb.folder());
        ASSERT_TRUE(dir.isValid());
        // Taken before the switch below, since TearDown needs the old folder to go back to.
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        // The process must leave the temporary folder before the dir member deletes it, which
        // happens after TearDown.
        QDir::setCurrent(m_previousFolder);
        world.reset();
    }

    // The program body on the test database: exits recorded, the company record and the terms answered, and
    // the login of SUPERVISOR with a password (set here) scripted.
    void preparaPrograma(TGanchosPrograma &ganchos, std::vector<int> &saidas, test::RoteiroModal &roteiro)
    {
        // Records the exit code and returns, so the caller goes on running after an "exit". The
        // vector is captured by reference and has to outlive the hooks.
        ganchos.encerraProcesso = [&saidas](int codigo) { saidas.push_back(codigo); };
        // Replaces two callbacks of the main window as soon as it exists: the company record
        // answers true as if it had been filled in, and the terms callback is left empty.
        ganchos.principalCriado = [](TForm_Principal &principal) {
            principal.AbreCadastroEmitente = [] { return true; };
            principal.ExibeTermosArquivo = {};
        };
        // The hash is taken over the text built from user and password together, so it fits only
        // SUPERVISOR with "S". The scripted step below has to type that same password.
        world->setSup(
            "PWD", shared::GeraHashSenha(
                       shared::TextoSenhaUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("S")), 1000));
        // The cast is unchecked: the step relies on the name FormSenha belonging to a TFormSenha.
        roteiro.passo(QStringLiteral("FormSenha"), [](QWidget *w) {
            auto *form = static_cast<TFormSenha *>(w);
            form->EditSenha->setText(QStringLiteral("S"));
            form->BitBtnOK->click();
        });
    }

    // The same database for all tests, so a test that needs a table empty has to empty it itself.
    test::TestDatabase &tdb = test::TestDatabase::instance();
    std::unique_ptr<test::StartupWorld> world;
    // A new folder for each test, which starts without tavil.ini and DadosParceiro.txt.
    QTemporaryDir dir;

private:
    QString m_previousFolder;
};

} // namespace

TEST_F(StartupWindows, SplashShowsTheResellerWhenThereIsOne)
{
    shared::TDM dm;
    openOnTestDatabase(dm);
    {
        // No partner file has been written yet, so the three reseller labels must stay hidden
        // while the picture still shows. The block closes this window before the loop creates the
        // file.
        TFormApresentacao sem(dm);
        sem.show();
        EXPECT_FALSE(sem.lblNomeRevenda->isVisible());
        EXPECT_FALSE(sem.lblParceiro->isVisible());
        EXPECT_FALSE(sem.lblInformacoes->isVisible());
        EXPECT_FALSE(sem.ImageSplash->pixmap().isNull());
        EXPECT_EQ(sem.size(), QSize(601, 540));
        saveScreenshot(&sem, QStringLiteral("splash_sem_parceiro"));
    }

    // The two names differ by one letter to sit on both sides of the limit: 41 characters bring
    // the font down to 8 points, 40 leave it as it was.
    const struct
    {
        QString nome;
        bool reduzida;
    } casos[] = {{QStringLiteral("Distribuidora de Sistemas Comerciais Ltda"), true},
                 {QStringLiteral("Distribuidora de Sistemas Comerciais Ltd"), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // Guards the table itself: a name edited to another length would no longer test the limit.
        ASSERT_EQ(c.nome.size(), c.reduzida ? 41 : 40);
        // Rewritten on each pass before the window is built, so the second window cannot show the
        // first name.
        test::writeFile(
            QDir(dir.path()).filePath(QStringLiteral("DadosParceiro.txt")),
            "PARCEIRO\n{\"nome\": \"" + c.nome.toUtf8() +
                "\", \"classificacao\": \"Ouro\", \"email\": \"contato@revenda.com.br\", \"telefone\": "
                "\"(48) 3333-4444\"}\n");
        TFormApresentacao com(dm);
        // Read before show(), so the 40-character case proves that showing the window leaves the
        // font size alone.
        const int tamanhoProjeto = com.lblNomeRevenda->font().pointSize();
        com.show();
        EXPECT_TRUE(com.lblNomeRevenda->isVisible());
        EXPECT_EQ(com.lblNomeRevenda->text(), c.nome);
        // The width is the same for both names: a long one gets a smaller font, not a wider label.
        EXPECT_EQ(com.lblNomeRevenda->width(), 260);
        EXPECT_EQ(com.lblNomeRevenda->font().pointSize(), c.reduzida ? 8 : tamanhoProjeto);
        EXPECT_EQ(com.lblParceiro->text(), QStringLiteral("Parceiro Ouro"));
        EXPECT_EQ(com.lblFone->text(), QStringLiteral("Fone: (48) 3333-4444"));
        EXPECT_EQ(com.lblEmail->text(), QStringLiteral("E-mail: contato@revenda.com.br"));
        if (c.reduzida)
            saveScreenshot(&com, QStringLiteral("splash_com_parceiro"));
        // Escape alone must take the splash off the screen.
        QTest::keyClick(&com, Qt::Key_Escape);
        EXPECT_FALSE(com.isVisible());
    }
}

// Goes through the dialog in the order a user would: the list from the file, the fields filled
// from a chosen entry, the port's key filter, and a refused save.
TEST_F(StartupWindows, PathDialogListsFillsAndRefuses)
{
    shared::TDM dm;
    openOnTestDatabase(dm);
    test::writeFile(QDir(dir.path()).filePath(QStringLiteral("tavil.ini")),
                    "[FB]\nDATABASE=srv/3050:/dados/Base.fdb\n//DATABASE=outro:/dados/base2.fdb\n");
    TFManutencao dialogo(dm, dir.path());
    dialogo.show();
    // The line starting with // counts as a known database too, so the file gives two entries. The
    // one without the slashes is the current choice.
    ASSERT_EQ(dialogo.cbxDatabase->count(), 2);
    EXPECT_EQ(dialogo.cbxDatabase->currentIndex(), 0);
    EXPECT_EQ(dialogo.cbxDatabase->currentText(), QStringLiteral("srv/3050:/dados/Base.fdb"));
    // the network's servers are not listed: the button is there, disabled, and says why
    EXPECT_TRUE(dialogo.btnServidorListar->isVisible());
    EXPECT_FALSE(dialogo.btnServidorListar->isEnabled());
    EXPECT_EQ(dialogo.btnServidorListar->toolTip(), shared::kTextoNaoDisponivel);
    EXPECT_EQ(dialogo.StatusBar->text(), QStringLiteral("F2 para selecionar a penúltima conexão"));

    dialogo.cbxDatabase->setCurrentIndex(1);
    // The handler is called directly, so the test does not depend on which signal of the combo box
    // leads to it.
    dialogo.cbxDatabaseChange();
    EXPECT_EQ(dialogo.cbxServidor->currentText(), QStringLiteral("outro"));
    // The entry "outro:/dados/base2.fdb" names no port, so it splits into server "outro" and path
    // "/dados/base2.fdb", and the port box shows 3050.
    EXPECT_EQ(dialogo.cbxPorta->currentText(), QStringLiteral("3050"));
    EXPECT_EQ(dialogo.edtCaminho->text(), QStringLiteral("/dados/base2.fdb"));
    saveScreenshot(&dialogo, QStringLiteral("caminho_banco"));

    // A letter in the port does nothing; digits go in.
    dialogo.cbxPorta->setEditText(QString());
    QTest::keyClicks(dialogo.cbxPorta->lineEdit(), QStringLiteral("30a5"));
    EXPECT_EQ(dialogo.cbxPorta->currentText(), QStringLiteral("305"));

    // An empty path is enough to refuse the save. The file must still name the first database
    // although the second is selected in the list, which shows that nothing was written.
    dialogo.edtCaminho->clear();
    EXPECT_FALSE(dialogo.btnGravarClick());
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Informe todos os campos.")});
    EXPECT_EQ(iniDatabase(dir.path()), QStringLiteral("srv/3050:/dados/Base.fdb"));
}

TEST_F(StartupWindows, PathDialogRestoresTheConnectionWhenTheNewOneFails)
{
    shared::TDM dm;
    openOnTestDatabase(dm);
    const QString atual = tdb.databasePath();
    test::writeFile(QDir(dir.path()).filePath(QStringLiteral("tavil.ini")),
                    "[FB]\nDATABASE=" + atual.toUtf8() + "\n");
    TFManutencao dialogo(dm, dir.path());
    QString trocado;
    // Set only to see whether the dialog announces a change: it must stay empty after the failure
    // and hold the database after the success.
    dialogo.AoTrocarBanco = [&trocado](const QString &database) { trocado = database; };
    dialogo.show();
    // With no server the database is a plain local path, and the second message quotes it without
    // any prefix.
    dialogo.cbxServidor->setEditText(QString());
    dialogo.edtCaminho->setText(QDir(dir.path()).filePath(QStringLiteral("nao_existe.fdb")));
    EXPECT_FALSE(dialogo.btnGravarClick());
    const QStringList textos = world->hook->texts();
    // Has to stop the test on a mismatch, because the lines below index both messages.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.at(0),
              QStringLiteral("Não foi possível conectar.\rA conexão anterior será restaurada.\rA seguir "
                             "será exibido o erro original retornado"));
    // the reason in words, not the engine's text
    EXPECT_EQ(textos.at(1), QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.")
                                .arg(QDir(dir.path()).filePath(QStringLiteral("nao_existe.fdb"))));
    // After a failure all three must agree on the old database: the open connection, its
    // parameters and the file.
    EXPECT_TRUE(dm.SQLConnPrincipal.isConnected());
    EXPECT_EQ(dm.SQLConnPrincipal.params().database, atual);
    EXPECT_EQ(iniDatabase(dir.path()), atual);
    EXPECT_TRUE(trocado.isEmpty());

    // F2 picks the second-to-last known database and saves it.
    test::writeFile(QDir(dir.path()).filePath(QStringLiteral("tavil.ini")),
                    "[FB]\n//DATABASE=/dados/um.fdb\nDATABASE=" + atual.toUtf8() +
                        "\n//DATABASE=/dados/tres.fdb\n");
    // Drops the two failure messages, so that the next comparison sees only what F2 produces.
    world->hook->clear();
    // The file was rewritten while the dialog was open, so the show handler runs again to read the
    // new list. Of its three entries the second-to-last is the database that exists, and the other
    // two would not open.
    dialogo.FormShow();
    QTest::keyClick(&dialogo, Qt::Key_F2);
    EXPECT_EQ(
        world->hook->texts(),
        QStringList{QStringLiteral("Nova conexão alterada com sucesso\rCertifique-se que a versão da base é "
                                   "compatível com o build desse executável")});
    EXPECT_EQ(trocado, atual);
    EXPECT_TRUE(dm.SQLConnPrincipal.isConnected());
    // Saving through F2 also accepts the dialog, so no click on a button is needed.
    EXPECT_EQ(dialogo.result(), int(QDialog::Accepted));
}

TEST_F(StartupWindows, ADatabaseThatDoesNotOpenAsksForItsPathAndEnds)
{
    test::writeFile(QDir(dir.path()).filePath(QStringLiteral("tavil.ini")),
                    "[FB]\nDATABASE=" + QDir(dir.path()).filePath(QStringLiteral("sumiu.fdb")).toUtf8() +
                        "\n");
    // The program body looks for tavil.ini in the program folder, which is set apart from the
    // current folder.
    platform::setProgramFolder(dir.path());
    TGanchosPrograma ganchos;
    std::vector<int> saidas;
    ganchos.encerraProcesso = [&saidas](int codigo) { saidas.push_back(codigo); };
    int dialogos = 0;
    // Stands in for running the dialog, which would otherwise wait for a user. Rejected plays the
    // user who cancels.
    ganchos.executaModal = [&dialogos](QDialog &dialogo) {
        ++dialogos;
        EXPECT_EQ(dialogo.objectName(), QStringLiteral("FManutencao"));
        return int(QDialog::Rejected);
    };
    ganchos.executaLaco = false;
    EXPECT_EQ(ExecutaTavilStore(app(), ganchos), 0);
    // One exit with code 0 and one dialog: after a cancel the program neither asks again nor
    // reports an error code.
    EXPECT_EQ(saidas, std::vector<int>{0});
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("Não foi possível conectar-se ao banco de dados.\rInforme "
                                         "o caminho do arquivo do banco de dados.")});
}

TEST_F(StartupWindows, ProgramBodyCreatesTheMainWindowOnAWorkingDatabase)
{
    platform::setProgramFolder(tdb.folder());
    // Without parameter rows the start does not depend on what an earlier test stored there.
    tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
    TGanchosPrograma ganchos;
    std::vector<int> saidas;
    test::RoteiroModal roteiro;
    preparaPrograma(ganchos, saidas, roteiro);
    // The body returns after the start-up work instead of waiting in the event loop.
    ganchos.executaLaco = false;
    EXPECT_EQ(ExecutaTavilStore(app(), ganchos), 0);
    // Shows that the login really appeared and was answered, not skipped.
    EXPECT_TRUE(roteiro.concluido());
    EXPECT_TRUE(saidas.empty());
    // The year-end inventory reminders depend on the day the test runs (their own test injects the date).
    QStringList textos = world->hook->texts();
    textos.removeIf([](const QString &t) {
        return t.startsWith(QStringLiteral("Faltam ")) || t.startsWith(QStringLiteral("Atenção!"));
    });
    EXPECT_EQ(textos, QStringList());
    // The start leaves the current build in the support table, where the next start can find it.
    EXPECT_EQ(world->sup("TAVIL"), shared::VersaoBuildAtual());
    EXPECT_EQ(sVersaoExe, QStringLiteral("2024.1.50.0"));
    EXPECT_EQ(sFormatoPreco, QStringLiteral(",0.00"));
}

TEST_F(StartupWindows, ATerminationSignalClosesTheRunningProgramAsSairDoes)
{
    platform::setProgramFolder(tdb.folder());
    tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
    // Counts the user connections to the database other than the one asking. System attachments
    // are filtered out, as they come and go on their own.
    const auto anexos = [this] {
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                             "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        q.open();
        return q.field(0).asInteger();
    };
    // Taken before the program starts, as the base for both later comparisons.
    const int antes = anexos();
    TGanchosPrograma ganchos;
    std::vector<int> saidas;
    test::RoteiroModal roteiro;
    preparaPrograma(ganchos, saidas, roteiro);
    // Running, with an editing dialog open: the desktop's log-out sends SIGTERM to the process.
    int resultadoDialogo = -1;
    int anexosRodando = 0;
    bool principalVisivel = false;
    ganchos.principalMostrado = [&](TForm_Principal &principal) {
        // Deferred to the first turn of the event loop, so the dialog opens inside a running
        // program. For this reason executaLaco is not switched off here.
        QTimer::singleShot(0, &principal, [&] {
            anexosRodando = anexos();
            principalVisivel = principal.isVisible();
            QDialog edicao(&principal);
            edicao.setObjectName(QStringLiteral("EdicaoAberta"));
            // Fires inside the dialog's own loop. The default action of SIGTERM would end the test
            // binary, so reaching the checks below shows that the program handles the signal.
            QTimer::singleShot(50, &edicao, [] { ::kill(::getpid(), SIGTERM); });
            resultadoDialogo = edicao.exec();
        });
    };
    EXPECT_EQ(ExecutaTavilStore(app(), ganchos), 0);
    EXPECT_TRUE(roteiro.concluido());
    EXPECT_TRUE(saidas.empty());
    EXPECT_TRUE(principalVisivel);
    EXPECT_GT(anexosRodando, antes);
    // the dialog cancelled, the main window closed through its own closing, the database let go
    EXPECT_EQ(resultadoDialogo, int(QDialog::Rejected));
    // Back to the count from before the start: the connections the program opened are closed when
    // its body returns.
    EXPECT_EQ(anexos(), antes);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString::fromUtf8(kTituloAplicacao));
}

TEST_F(StartupWindows, WheelBecomesArrowsExceptOnCancelB)
{
    QWidget janela;
    auto *edit = new QLineEdit(&janela);
    auto *cancela = new QPushButton(QStringLiteral("Cancelar"), &janela);
    // The filter exempts this button by its object name, not by its class or caption.
    cancela->setObjectName(QStringLiteral("CancelB"));
    janela.show();
    // Focus takes effect only in an active window, and the arrow keys are expected at the focused
    // widget.
    QApplication::setActiveWindow(&janela);
    TrataRodaMouse filtro;
    // A filter on the application sees an event before the filters on the receiving widget. A
    // wheel event it swallows therefore never reaches the counters below.
    app().installEventFilter(&filtro);

    // Counts what still arrives at one widget. Returning false lets the event go on, so counting
    // changes nothing.
    struct Contador : QObject
    {
        int teclas = 0;
        int rodas = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Up)
                ++teclas;
            if (e->type() == QEvent::Wheel)
                ++rodas;
            return false;
        }
    };
    const auto roda = [](QWidget *alvo) {
        // An angle of 120 is one notch of a common wheel, turned upwards, so one Up key is
        // expected.
        QWheelEvent e(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(alvo, &e);
        // Delivers events that were posted and not sent, so the counts are final when the checks
        // read them.
        QApplication::processEvents();
    };
    Contador noEdit;
    edit->installEventFilter(&noEdit);
    edit->setFocus();
    roda(edit);
    EXPECT_EQ(noEdit.teclas, 1);
    EXPECT_EQ(noEdit.rodas, 0);

    Contador noBotao;
    cancela->installEventFilter(&noBotao);
    cancela->setFocus();
    roda(cancela);
    EXPECT_EQ(noBotao.teclas, 0);
    EXPECT_EQ(noBotao.rodas, 1);
    // The application outlives this local filter, and later tests must get their wheel events
    // unchanged.
    app().removeEventFilter(&filtro);
}
