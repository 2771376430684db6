/*
 * Drives the SMS windows of the receivables and customers against a test database and a local
 * HTTPS gateway: free text, payment reminders, the sending history, and their opening from the
 * customers' browse window. The fixture points the program's globals at the test's database,
 * folder and ini file, and puts them back afterwards. Windows queue rows in TB_SMS and a
 * background run sends them, so the tests wait with AguardaEnvioSMS before they read the final
 * status. Modal windows are driven by timers queued before the call that opens them.
 */
#include "backoffice/finance/receivables/ui/sms_forms.h"

#include <condition_variable>
#include <mutex>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/sms_queue.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messaging/sms_thread.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Creates the one QApplication on first use and keeps it until the process ends. The argument
// count and array are static because Qt keeps referring to them for as long as the application
// object lives.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_finance_receivables_sms";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

void foto(QWidget *w, const QString &nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
}

class JanelasSMS : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir programa;
    // These three initialisers run while the fixture is being built, before SetUp replaces the
    // globals, so they hold the values that TearDown restores.
    QString programaAnterior = platform::programFolder();
    QString iniAnterior = shared::ArquivoIniLocal;
    platform::db::Connection *principalAnterior = shared::ConexaoPrincipal;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    test::HttpsStandIn gateway;
    // The balance the gateway reports. The handler reads it at each request, so a test can change
    // it by plain assignment.
    QByteArray saldo = "100";

    void SetUp() override
    {
        // No widget may be created before the application object exists, so this comes first.
        app();
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_SMS"), QStringLiteral("TB_CLI_CONT_AGENDADO"),
                         QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_EMITENTE")});
        platform::setProgramFolder(programa.path());
        shared::ArquivoIniLocal = programa.filePath(QStringLiteral("tavil_local.ini"));
        // The code under test learns the gateway's address and CA bundle from this file, which is
        // why it is written, and closed so that it reaches the disk, before any window opens.
        QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SMS]\nGATEWAY=" + gateway.baseUrl().toUtf8() +
                  "\nCA_GATEWAY=" + QFile::encodeName(gateway.caBundle()) + "\nPREFIXO_TOKEN=ZZ\n");
        ini.close();
        // The credit query gets the current balance, and a request to a different path is answered
        // with OK, so sending succeeds.
        gateway.setHandler([this](const test::ReceivedRequest &r) {
            if (r.path == "/v1/creditos.xml")
                return test::HttpsStandIn::Answer{200, "<r><saldo>" + saldo + "</saldo></r>",
                                                  "application/xml"};
            return test::HttpsStandIn::Answer{200, "<r><status>OK</status></r>", "application/xml"};
        });
        executa(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ) values (1, 'LOJA LTDA', 'Loja', "
            "'11222333000181')");
        // Customer 1 has a mobile, which appears in the queue as area code plus number, 49 +
        // 999998888 = 49999998888. Customer 2 has none, which gives the tests their row that
        // cannot be sent.
        executa("insert into TB_CLIENTE (ID_CLIENTE, NOME, DDD_CELUL, FONE_CELUL) values (1, 'ANA', '49', "
                "'999998888')");
        executa("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'BETO')");
    }
    void TearDown() override
    {
        // Waits first: a background run may still be using the gateway and the database, and must
        // not outlive them or see the globals change under it.
        shared::AguardaEnvioSMS();
        shared::ConexaoPrincipal = principalAnterior;
        shared::ArquivoIniLocal = iniAnterior;
        platform::setProgramFolder(programaAnterior);
    }
    void executa(const char *sql) { platform::db::Query(tdb.connection(), QString::fromUtf8(sql)).execute(); }
    // Reads the queue in order of insertion, one text per row:
    // customer|phone|status|subject|message. The four texts are filled in by a single arg call, so
    // a percent sign inside a message is not taken for a placeholder.
    QStringList filas()
    {
        QStringList r;
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("select ID_CLIENTE, TELEFONE, STATUS, ASSUNTO, MENSAGEM "
                                             "from TB_SMS order by ID_SMS"));
        for (q.open(); !q.eof(); q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(q.field(0).asInteger())
                     .arg(q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                          q.field(4).asString());
        return r;
    }
};

TEST(SMSRegrasFila, CounterCreditAndReminderText)
{
    // An accented letter weighs two, so "Olá" counts 1 + 1 + 2 = 4 while "abc" counts 3.
    EXPECT_EQ(ContaCaracteresSMS(QStringLiteral("Olá")), 4);
    EXPECT_EQ(ContaCaracteresSMS(QStringLiteral("abc")), 3);
    // The balance arrives as text and may be a refusal or a negative number, which means a
    // connection error. Otherwise it is compared with the quantity: 10 for 12 messages asks for
    // credit, and 12 for 12 is enough to send. At zero, the last argument decides between no
    // balance and the offer to activate.
    EXPECT_EQ(DecideCreditoSMS(QStringLiteral("SEM SALDO"), 3, false), TDecisaoCreditoSMS::SemSaldo);
    EXPECT_EQ(DecideCreditoSMS(QStringLiteral("-3"), 3, false), TDecisaoCreditoSMS::ErroConexao);
    EXPECT_EQ(DecideCreditoSMS(QStringLiteral("10"), 12, false), TDecisaoCreditoSMS::AtivarCreditos);
    EXPECT_EQ(DecideCreditoSMS(QStringLiteral("0"), 12, false), TDecisaoCreditoSMS::SemSaldo);
    EXPECT_EQ(DecideCreditoSMS(QStringLiteral("0"), 12, true), TDecisaoCreditoSMS::AtivarCreditos);
    EXPECT_EQ(DecideCreditoSMS(QStringLiteral("12"), 12, false), TDecisaoCreditoSMS::Enviar);
    const QDate hoje(2026, 3, 10);
    // The raw amount carries four decimals: 12345600 / 10000 = 1234.56, printed as 1.234,56.
    const auto valor = platform::Currency::fromRaw(12345600);
    // The wording follows the due date seen from the given day: past, the same day or later. The
    // blanks around the document number are trimmed.
    EXPECT_EQ(
        TextoLembreteReceber(QStringLiteral("Loja"), QStringLiteral(" 55/1 "), valor, hoje.addDays(-1), hoje),
        QStringLiteral(
            "Prezado Cliente Loja! Estamos lembrando, sua conta n. 55/1 valor R$ 1.234,56 Venceu em "
            "09/03/2026"));
    EXPECT_TRUE(TextoLembreteReceber({}, QStringLiteral("1"), valor, hoje, hoje)
                    .endsWith(" Está vencendo HOJE 10/03/2026"));
    EXPECT_TRUE(TextoLembreteReceber({}, QStringLiteral("1"), valor, hoje.addDays(1), hoje)
                    .endsWith(" Esta vencendo em 11/03/2026"));
}

TEST_F(JanelasSMS, TheFreeTextIsQueuedForEveryCustomer)
{
    TFormCadSMS form(tdb.connection(), {1, 2});
    form.show();
    QTest::keyClicks(form.mmoConteudo, QStringLiteral("Ol"));
    // The accented letter is sent as a ready-made key event that carries its text, the way a
    // keyboard layout would deliver it. The text then weighs 4, and the label reads 140, so it
    // does not show the typed length.
    QKeyEvent acento(QEvent::KeyPress, Qt::Key_Aacute, Qt::NoModifier, QStringLiteral("á"));
    QApplication::sendEvent(form.mmoConteudo, &acento);
    EXPECT_EQ(form.lblCaracteres->text(), QStringLiteral("Número de Caracteres: 140"));
    foto(&form, QStringLiteral("TFormCadSMS"));

    // Without a subject nothing is sent and the window stays open. The subject given next has
    // blanks around it, and the queue must hold it without them.
    form.btnOKClick();
    EXPECT_EQ(hook->texts(), QStringList{"Campo Assunto deve ser preenchido."});
    EXPECT_TRUE(form.isVisible());
    form.edtAssunto->setText(QStringLiteral(" Promoção "));
    hook->clear();
    hook->answers = {platform::AnswerYes};
    form.btnOKClick();
    shared::AguardaEnvioSMS();
    ASSERT_GE(hook->texts().size(), 2);
    // The question counts both customers, though one has no mobile; that is found out only when
    // the rows are queued.
    EXPECT_EQ(hook->texts()[0],
              QStringLiteral("Seu saldo de SMS é: 100\nA quantidade de SMS a ser enviada é: 2\nEnviar ?"));
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Pronto! ")));
    const QStringList linhas = filas();
    ASSERT_EQ(linhas.size(), 2);
    // "Enviado" is written by the background run, hence the wait above. The customer without a
    // mobile still gets a row, with an empty phone and the status S/Celular, so the history shows
    // who was left out.
    EXPECT_EQ(linhas[0], QStringLiteral("1|49999998888|Enviado|Promoção|Olá"));
    EXPECT_EQ(linhas[1], QStringLiteral("2||S/Celular|Promoção|Olá"));
}

namespace {

// Stands in for the desktop: it records what would be opened with an application and reports
// success, and it refuses to start programs.
class Abridor : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

} // namespace

TEST_F(JanelasSMS, TheFreeTextKeysMoveBetweenFieldsAndOpenTheHelp)
{
    auto abridor = std::make_shared<Abridor>();
    auto anterior = shared::instalaLancadorDesktop(abridor);
    TFormCadSMS form(tdb.connection(), {1});
    form.show();
    // A widget has the keyboard focus only inside the active window, so without this the hasFocus
    // checks could fail.
    QApplication::setActiveWindow(&form);
    form.edtAssunto->setFocus();
    QTest::keyClick(form.edtAssunto, Qt::Key_Down);
    EXPECT_TRUE(form.mmoConteudo->hasFocus());
    form.edtAssunto->setFocus();
    QTest::keyClick(form.edtAssunto, Qt::Key_Up); // the first field: the previous one is the last button
    EXPECT_TRUE(form.btnCancelar->hasFocus());
    // Help must answer both from a button and from a text field, so F1 is pressed on each and two
    // openings are expected.
    QTest::keyClick(form.btnCancelar, Qt::Key_F1);
    form.edtAssunto->setFocus();
    QTest::keyClick(form.edtAssunto, Qt::Key_F1);
    // Put back before the assertions, because a failed ASSERT leaves the test at once and would
    // keep the recorder installed for the tests after it.
    shared::instalaLancadorDesktop(anterior);
    ASSERT_EQ(abridor->abertos.size(), 2);
    EXPECT_TRUE(abridor->abertos[0].endsWith(QStringLiteral("/inicial.htm")))
        << qPrintable(abridor->abertos[0]);
    EXPECT_TRUE(filas().isEmpty());
}

// With no credit activation installed the question is not asked (its "Sim" would change nothing): the
// balance is shown with the notice and nothing is queued; with one, "Não" queues nothing either.
TEST_F(JanelasSMS, TooLittleCreditAsksToActivateAndNoQueuesNothing)
{
    saldo = "10";
    // Twelve entries for customer 1, two more than the balance of 10. The parentheses matter:
    // braces would make a list of the two numbers 12 and 1.
    std::vector<int> doze(12, 1);
    {
        TFormCadSMS form(tdb.connection(), doze);
        form.edtAssunto->setText(QStringLiteral("A"));
        form.mmoConteudo->setPlainText(QStringLiteral("B"));
        form.show();
        form.btnOKClick();
        EXPECT_EQ(hook->texts(),
                  QStringList{"Seu saldo de SMS é: 10\nA quantidade de SMS a ser enviada é: 12\n"
                              "Ativar créditos: Ainda não disponível nesta versão."});
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(filas().isEmpty());
    }
    hook->clear();
    int ativacoes = 0;
    TFormCadSMS form(tdb.connection(), doze);
    // Setting this callback is what turns the notice into a question. The counter proves that
    // answering no does not call it.
    form.AtivaCreditos = [&ativacoes] { ++ativacoes; };
    form.edtAssunto->setText(QStringLiteral("A"));
    form.mmoConteudo->setPlainText(QStringLiteral("B"));
    hook->answers = {platform::AnswerNo};
    form.show();
    form.btnOKClick();
    EXPECT_EQ(
        hook->texts(),
        QStringList{"Seu saldo de SMS é: 10\nA quantidade de SMS a ser enviada é: 12\nAtivar créditos ?"});
    EXPECT_EQ(ativacoes, 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(JanelasSMS, TheRemindersOfUnpaidReceivablesWithAMobile)
{
    const QDate hoje(2026, 3, 10);
    // Three receivables of which one qualifies: 11 is unpaid and its customer has a mobile, 12
    // already has an amount paid, and 13 belongs to the customer without a mobile. A raw 1000000
    // is 100,00.
    std::vector<TContaSMS> contas = {
        {11, 1, QStringLiteral("100/1"), platform::Currency::fromRaw(1000000), {}, hoje},
        {12, 1, QStringLiteral("100/2"), platform::Currency::fromRaw(1000000), platform::Currency(1), hoje},
        {13, 2, QStringLiteral("200/1"), platform::Currency::fromRaw(1000000), {}, hoje},
    };
    TFormEnviaSMS form(tdb.connection(), contas);
    // Fixes the window's day, so a title due on that date reads "HOJE" whenever the test runs.
    form.hoje = hoje;
    form.show();
    foto(&form, QStringLiteral("TFormEnviaSMS"));
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form.btnAvancar, Qt::LeftButton);
    EXPECT_EQ(form.Selecionados(), std::vector<int>{11});
    // After sending, the same button turns into the closing one and cancelling is no longer
    // possible.
    EXPECT_EQ(form.btnAvancar->text(), QStringLiteral("OK"));
    EXPECT_FALSE(form.btnCancelar->isEnabled());
    EXPECT_TRUE(form.lblMensagem->text().startsWith(QStringLiteral("Pronto! ")));
    shared::AguardaEnvioSMS();
    EXPECT_EQ(filas(),
              QStringList{"1|49999998888|Enviado|** Contas a Receber **|Prezado Cliente Loja! Estamos "
                          "lembrando, sua conta n. 100/1 valor R$ 100,00 Está vencendo HOJE 10/03/2026"});
}

TEST_F(JanelasSMS, TheHistoryFiltersDeletesAndRefusesASecondRun)
{
    // One message that can be sent and one without a phone. The window opens on a filter that
    // lists the first alone, and the last filter lists both but does not allow sending.
    EnfileiraSMS(tdb.connection(), 1, QStringLiteral("A"), QStringLiteral("um"),
                 QStringLiteral("49999998888"));
    EnfileiraSMS(tdb.connection(), 2, QStringLiteral("B"), QStringLiteral("dois"), QString());
    TFSMS_Historico form(tdb.connection());
    form.show();
    EXPECT_EQ(form.cdsSMS.recordCount(), 1);
    EXPECT_TRUE(form.btnEnviar->isEnabled());
    EXPECT_FALSE(form.dtpDe->isVisible());
    QTest::mouseClick(form.rgFiltro[3], Qt::LeftButton);
    EXPECT_EQ(form.cdsSMS.recordCount(), 2);
    EXPECT_FALSE(form.btnEnviar->isEnabled());
    // A click on the "Cliente" title orders by it, a second click reverses it; one title is marked.
    QHeaderView *titulos = form.grdSMS->horizontalHeader();
    // Header clicks have to go to the viewport. The point lies 5 pixels into the column and
    // halfway down, inside the title and computed from the column's present position.
    const auto clicaTitulo = [titulos](int coluna) {
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
    };
    // The first click marks the title with » and puts customer 1 on top; the second turns the mark
    // to « and puts customer 2 there. Sorting by another column takes the mark off this one.
    clicaTitulo(5);
    EXPECT_EQ(form.grdSMS->columnTitle(5), QStringLiteral("»Cliente"));
    EXPECT_EQ(form.cdsSMS.valueAt(0, 5).toInt(), 1);
    clicaTitulo(5);
    EXPECT_EQ(form.grdSMS->columnTitle(5), QStringLiteral("«Cliente"));
    EXPECT_EQ(form.cdsSMS.valueAt(0, 5).toInt(), 2);
    clicaTitulo(3);
    EXPECT_EQ(form.grdSMS->columnTitle(5), QStringLiteral("Cliente"));
    EXPECT_EQ(form.grdSMS->columnTitle(3), QStringLiteral("»Telefone"));
    EXPECT_EQ(form.cdsSMS.valueAt(0, 3).toString(), QString()); // the one without a mobile first
    QTest::mouseClick(form.rgFiltro[1], Qt::LeftButton);
    EXPECT_TRUE(form.dtpDe->isVisible());
    foto(&form, QStringLiteral("TFSMS_Historico"));
    // An end one day before the start is the smallest invalid period. Equal dates are accepted,
    // which is what the later step sets.
    form.dtpAte->setDate(form.dtpDe->date().addDays(-1));
    QTest::mouseClick(form.btnAtualizar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{"Período inválido.\nA data final deve ser maior ou igual a inicial."});

    // A run that is still sending refuses a second one.
    struct Bloqueante : shared::TDisparadorSMS
    {
        std::mutex m;
        std::condition_variable cv;
        bool liberado = false;
        QString DisparaSMS(const QString &, const QString &, const QString &, int, const QString &,
                           const QString &) override
        {
            std::unique_lock t(m);
            cv.wait(t, [this] { return liberado; });
            return QStringLiteral("OK");
        }
    };
    auto bloqueante = std::make_shared<Bloqueante>();
    // Starts the run that blocks. If it did not start, the refusal below would have nothing to
    // refuse, so the test stops here.
    ASSERT_TRUE(shared::IniciaEnvioSMS(tdb.params(), bloqueante, shared::TRemetenteSMS{}));
    // The period is made valid again before the messages are cleared, so that the refusal is the
    // one message left to compare.
    form.dtpAte->setDate(form.dtpDe->date());
    hook->clear();
    QTest::mouseClick(form.rgFiltro[0], Qt::LeftButton);
    form.btnEnviarClick();
    EXPECT_EQ(
        hook->texts(),
        QStringList{"Neste momento, o sistema já está enviando SMS em segundo plano.\nTente mais tarde."});
    {
        // The flag is set under the same mutex the sender waits with, and then the sender is
        // woken. This has to come before AguardaEnvioSMS, which would otherwise wait for a run
        // that cannot end.
        std::lock_guard t(bloqueante->m);
        bloqueante->liberado = true;
    }
    bloqueante->cv.notify_all();
    shared::AguardaEnvioSMS();

    // "Todos" and "Excluir" empty the table after the confirmation.
    TFSMS_Historico outra(tdb.connection());
    outra.show();
    // Deleting goes by the rows listed, so the filter for all of them is chosen first. The table
    // itself is checked as well as the window's list.
    QTest::mouseClick(outra.rgFiltro[3], Qt::LeftButton);
    hook->answers = {platform::AnswerYes};
    outra.btnExcluirClick();
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_EQ(outra.cdsSMS.recordCount(), 0);
}

} // namespace

// The customers' browse window: "Enviar SMS para:" -> "Todos os Filtrados" opens the text window for the
// listed customers; "Histórico de envio" opens the history.
TEST_F(JanelasSMS, TheCustomersBrowseOpensTheWindowsForItsList)
{
    // Connects the SMS windows to the browse window's menu, and has to happen before that window
    // is built and its items are used.
    InstalaJanelasSMS();
    ContextoBrowse contexto;
    contexto.conexao = &tdb.connection();
    contexto.iFuncionarioLogado = 7;
    contexto.hoje = [] { return QDate(2026, 3, 10); };
    TFormBrowse janela(QStringLiteral("CLIENTES"), contexto);
    janela.FormShow();
    ASSERT_EQ(janela.cdsModulo.recordCount(), 2);
    QAction *todos = janela.ItensMenu.value(QStringLiteral("TodososFiltrados1"));
    QAction *historico = janela.ItensMenu.value(QStringLiteral("Historicodeenvio1"));
    // A name that is not in the menu yields a null action, so both are checked before they are
    // used.
    ASSERT_TRUE(todos && historico);
    EXPECT_EQ(todos->text(), QStringLiteral("Todos os Filtrados"));
    EXPECT_EQ(historico->text(), QStringLiteral("Histórico de envio"));
    EXPECT_TRUE(todos->isEnabled());

    hook->answers = {platform::AnswerYes};
    QString aberta;
    // Queued first, because trigger() does not return while the text window is open modally. A
    // failed ASSERT here leaves the lambda alone, not the test.
    QTimer::singleShot(0, [&] {
        auto *form = dynamic_cast<TFormCadSMS *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // The name is copied out because the window is no longer there when the check runs.
        aberta = form->objectName();
        form->edtAssunto->setText(QStringLiteral("Aviso"));
        form->mmoConteudo->setPlainText(QStringLiteral("Oi"));
        form->btnOKClick();
    });
    todos->trigger();
    shared::AguardaEnvioSMS();
    EXPECT_EQ(aberta, QStringLiteral("FormCadSMS"));
    QStringList linhas = filas();
    // Sorted because the order in which the browse window lists the customers is not what is being
    // tested.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"1|49999998888|Enviado|Aviso|Oi", "2||S/Celular|Aviso|Oi"}));

    QTimer::singleShot(0, [&] {
        QWidget *form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        aberta = form->objectName();
        // Closing the history is what lets trigger() return; its name was noted before that for
        // the check below.
        form->close();
    });
    historico->trigger();
    EXPECT_EQ(aberta, QStringLiteral("FSMS_Historico"));
}
