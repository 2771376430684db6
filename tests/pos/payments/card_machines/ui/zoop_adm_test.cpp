/*
 * Drives the account screen and the transaction list with real key presses and clicks, then checks
 * the labels, the stored parameters and what reached the other side. An HTTPS test server answers
 * the account request, while a scripted library, steered by two environment variables, answers the
 * voids. Modal boxes block the click that opens them, so a timer that answers them has to be
 * running before the click. The program folder, the environment variables, the main connection and
 * the form registry are shared by the whole process, so the tests set them up at the start and put
 * them back at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "pos/payments/card_machines/ui/install_card_machines.h"
#include "pos/payments/card_machines/ui/zoop_adm.h"
#include "pos/payments/card_machines/ui/zoop_lista_transacao.h"
#include "pos/payments/card_machines/zoop_account.h"
#include "shared/routines/bank_api/zoop_client.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

// Creates the application on the first call and gives the same one to later tests, as Qt allows
// one at a time. QApplication keeps references to argc and argv, which is why they are static.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

// Answers the next message box with `botao` and keeps its text.
void responde(QString &texto, QMessageBox::StandardButton botao)
{
    // On the heap, because this function returns before the box exists. The box runs its own event
    // loop inside the click that opens it, and there the timer fires every 10 ms until it finds a
    // modal QMessageBox. One call answers one box, and `texto` must live until then.
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, &texto, botao] {
        if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texto = m->text();
            // Stopped before the click, so that the event loop cannot fire it again for the next
            // box. The timer is inside its own signal here, hence deleteLater and not delete.
            t->stop();
            t->deleteLater();
            QTest::mouseClick(m->button(botao), Qt::LeftButton);
        }
    });
    t->start(10);
}

TEST(ZoopAdm, FetchStoreAndEraseTheAccountByKeysAndClicks)
{
    app();
    QTemporaryDir pasta;
    // Whatever is read from or written to the program folder during the test stays in a temporary
    // directory, deleted with `pasta`.
    platform::setProgramFolder(pasta.path());
    test::HttpsStandIn servico;
    QByteArray corpo;
    // Keeps the body of the latest request, so that the form encoding can be checked after the
    // click.
    servico.setHandler([&corpo](const test::ReceivedRequest &r) {
        corpo = r.body;
        return test::HttpsStandIn::Answer{
            200, "{\"remote_payment_source\":{\"seller_id\":\"SELLER-9\",\"publishable_key\":\"KEY-9\"}}"};
    });
    platform::net::HttpClientOptions o;
    // The test server's certificate comes from its own authority, so the client is given that
    // bundle to accept the connection.
    o.caBundle = servico.caBundle();
    auto &c = test::TestDatabase::instance().connection();
    // The database is shared by the tests, so the account and the e-mail are cleared to start from
    // a known state.
    pos::zoop::ApagaDadosZoop(c);
    pos::zoop::GravaEmailZoop(c, QString());

    pos::zoop::TfrmZoopAdm d(c, servico.baseUrl(), o);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto *email = d.findChild<QLineEdit *>(QStringLiteral("edEmail"));
    auto *senha = d.findChild<QLineEdit *>(QStringLiteral("edSenha"));
    auto *id = d.findChild<QLineEdit *>(QStringLiteral("edIdentificacao"));
    auto *chave = d.findChild<QLineEdit *>(QStringLiteral("edChave"));
    auto *buscar = d.findChild<QPushButton *>(QStringLiteral("btnBuscar"));
    // A child that was renamed gives a null pointer; the ASSERT ends the test here and not in a
    // crash further down.
    ASSERT_TRUE(email && senha && id && chave && buscar);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(id->isReadOnly() && chave->isReadOnly());
    // "Visualizar transações dos últimos 3 dias" opens the list (closed here by Esc).
    QString aberta;
    // Scheduled before the click, because mouseClick returns only when the modal list has closed.
    // If no modal window is up after 50 ms, `aberta` stays empty and the comparison below fails.
    QTimer::singleShot(50, [&aberta] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            aberta = m->objectName();
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnTransacoes")), Qt::LeftButton);
    EXPECT_EQ(aberta, QStringLiteral("TfrmZoopListaTransacao"));

    QString texto;
    responde(texto, QMessageBox::Ok);
    QTest::mouseClick(buscar, Qt::LeftButton);
    EXPECT_EQ(texto, QStringLiteral("Informe o e-mail"));
    // The empty e-mail is caught on the screen itself: no request has reached the server.
    EXPECT_TRUE(servico.requests().empty());

    email->setFocus();
    QTest::keyClicks(email, QStringLiteral("loja@exemplo.com.br"));
    senha->setFocus();
    // Holds # and & on purpose. Sent raw, the & would end the form field and cut the password
    // short; encoded, they arrive as %23 and %26.
    const QString segredo = QStringLiteral("Senha#Tela&77");
    QTest::keyClicks(senha, segredo);
    QTest::mouseClick(buscar, Qt::LeftButton);
    EXPECT_EQ(id->text(), QStringLiteral("SELLER-9"));
    EXPECT_EQ(chave->text(), QStringLiteral("KEY-9"));
    EXPECT_TRUE(corpo.contains("password=Senha%23Tela%2677"));
    // TZoopDados keeps its values in static members, which do not follow the database. They are
    // read again after each step, so that the checks see what was stored and not what an earlier
    // load left.
    const auto carrega = [&c] {
        shared::TZoopDados::Carregar([&c](const QString &chave) { return shared::LeParametro(c, chave); },
                                     {});
    };
    carrega();
    EXPECT_EQ(shared::TZoopDados::SellerID, QStringLiteral("SELLER-9"));
    EXPECT_EQ(shared::TZoopDados::PublishableKey, QStringLiteral("KEY-9"));
    QDir().mkpath(QStringLiteral("screenshots"));
    d.grab().save(QStringLiteral("screenshots/zoop_adm.png"));

    // "Apagar Informações": No keeps everything, Yes empties the boxes and the parameters.
    auto *apagar = d.findChild<QPushButton *>(QStringLiteral("btnApagar"));
    // The answer is armed anew for each click. After No the seller id must still be in its box,
    // which shows that the question comes before the erasing.
    responde(texto, QMessageBox::No);
    QTest::mouseClick(apagar, Qt::LeftButton);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Apagando as informações da maquininha pravelo")));
    EXPECT_EQ(id->text(), QStringLiteral("SELLER-9"));
    responde(texto, QMessageBox::Yes);
    QTest::mouseClick(apagar, Qt::LeftButton);
    EXPECT_TRUE(id->text().isEmpty());
    EXPECT_TRUE(chave->text().isEmpty());
    // Empty boxes prove nothing about the database, so the parameters are loaded again.
    carrega();
    EXPECT_TRUE(shared::TZoopDados::SellerID.isEmpty());
    EXPECT_TRUE(shared::TZoopDados::PublishableKey.isEmpty());

    // Esc stores the e-mail and closes; the password is in no parameter.
    QTest::keyClick(email, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    carrega();
    EXPECT_EQ(shared::TZoopDados::Email, QStringLiteral("loja@exemplo.com.br"));
    // CONTAINING matches any part of the text without regard to case, so the password is found
    // even inside a longer value.
    platform::db::Query q(c,
                          QStringLiteral("select count(*) from TB_PARAMETRO where CONTEUDO containing :S"));
    q.param(QStringLiteral("S")).setString(segredo);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    // The folder setting would otherwise go on naming a directory that is deleted at the end of
    // this test.
    platform::setProgramFolder(QString());
}

// Answers every message box with Ok while it lives, keeping their texts.
class Caixas
{
public:
    // Unlike `responde`, it goes on after the first box, which suits a click that opens several in
    // a row. The slot captures `this`; the timer is a member, so the answering stops when the
    // object is destroyed.
    Caixas()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                textos << m->text();
                QTest::mouseClick(m->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        m_timer.start(10);
    }
    QStringList textos;

private:
    QTimer m_timer;
};

// The TEF settings page's ZOOP administration opens this registry entry.
TEST(ZoopAdm, TheAccountScreenIsInstalledUnderItsClassName)
{
    app();
    // CriaFormulario receives just a name and a parent, so the main connection is set before the
    // screen is created.
    shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
    pos::zoop::InstalaAdministracaoZoop();
    // Created without a parent, so the unique_ptr is the sole owner and deletes the window.
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TfrmZoopAdm"), nullptr));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->objectName(), QStringLiteral("TfrmZoopAdm"));
    // The registry lasts beyond the test, so the entry is overwritten with an empty one.
    shared::RegistraFormulario(QStringLiteral("TfrmZoopAdm"), {});
}

TEST(ZoopListaTransacao, ShowsTheLastThreeDaysAndVoidsTheCurrentRow)
{
    app();
    QTemporaryDir pasta;
    platform::setProgramFolder(pasta.path());
    const QString roteiro = pasta.filePath(QStringLiteral("roteiro.txt"));
    const QString diario = pasta.filePath(QStringLiteral("diario.txt"));
    // The scripted library takes its answers from the first file and writes the calls it receives
    // to the second. Both variables must be set before the list uses the library.
    qputenv("TAVIL_ZOOP_ROTEIRO", QFile::encodeName(roteiro));
    qputenv("TAVIL_ZOOP_DIARIO", QFile::encodeName(diario));
    {
        // The inner block closes the file, which flushes it to disk before the library reads it.
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both outcomes are scripted, so a single void brings an approval and a refusal, and the
        // test sees both boxes.
        f.write("estorno_ok|Estorno aprovado\nestorno_falha|Estorno negado\n");
    }
    auto &c = test::TestDatabase::instance().connection();
    // Rows left by other tests would change the row count checked below.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CONTA_RECEBER")});
    const QDate hoje = QDate::currentDate();
    const QStringList nsus = {QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("123456"),
                              QStringLiteral("fedcba9876543210fedcba9876543210")};
    // Row i gets id i + 1 and a date i days back, so all three fall within the period of three
    // days. The middle one has an NSU of 6 characters, so the length alone keeps it out.
    for (int i = 0; i < nsus.size(); ++i) {
        platform::db::Query q(
            c, QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DT_EMISSAO, VLR_CTAREC, "
                              "NSU_CARTAO) values (:ID, :D, 1234.5, :N)"));
        q.param(QStringLiteral("ID")).setInteger(i + 1);
        q.param(QStringLiteral("D")).setDate(hoje.addDays(-i));
        q.param(QStringLiteral("N")).setString(nsus[i]);
        q.execute();
    }
    auto config = pos::zoop::LeConfigZoop();
    // Made absolute from the working directory, so the test has to run where tests/zoop/ can be
    // reached.
    config.biblioteca = QFileInfo(QStringLiteral("tests/zoop/libzoop.so")).absoluteFilePath();
    pos::zoop::TfrmZoopListaTransacao d(c, config);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Últimas transações"));
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblPeriodo"))->text(),
              QStringLiteral("Transações de %1 até %2")
                  .arg(hoje.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")),
                       hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    auto *grade = d.findChild<QTableWidget *>(QStringLiteral("grdTransacoes"));
    ASSERT_EQ(grade->rowCount(), 2); // only the 32-character NSUs
    EXPECT_EQ(grade->item(1, 1)->text(), QStringLiteral("1.234,50"));
    // The oldest comes first: row 0 is the transaction of two days ago and row 1 is today's,
    // nsus[0].
    EXPECT_EQ(grade->item(1, 2)->text(), nsus[0]);
    QDir().mkpath(QStringLiteral("screenshots"));
    d.grab().save(QStringLiteral("screenshots/zoop_lista_transacao.png"));

    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down); // the second row
    {
        // Must exist before the click, which returns only after both boxes have been answered.
        Caixas caixas;
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnCancelarTransacao")), Qt::LeftButton);
        EXPECT_EQ(caixas.textos,
                  (QStringList{QStringLiteral("Estorno aprovado"), QStringLiteral("Estorno negado")}));
    }
    // The call log shows which transaction was voided: the NSU of the row reached by the Down key,
    // not that of the first row.
    QFile f(diario);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("estorna|") + nsus[0]));
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    // Environment variables belong to the process, so they are removed before another test runs.
    qunsetenv("TAVIL_ZOOP_ROTEIRO");
    qunsetenv("TAVIL_ZOOP_DIARIO");
    platform::setProgramFolder(QString());
}

// A void the library refuses goes to the global error handler: the cashier sees the refusal as an error.
TEST(ZoopListaTransacao, AVoidTheLibraryRefusesReachesTheGlobalErrorHandler)
{
    app();
    QTemporaryDir pasta;
    platform::setProgramFolder(pasta.path());
    const QString roteiro = pasta.filePath(QStringLiteral("roteiro.txt"));
    qputenv("TAVIL_ZOOP_ROTEIRO", QFile::encodeName(roteiro));
    qputenv("TAVIL_ZOOP_DIARIO", QFile::encodeName(pasta.filePath(QStringLiteral("diario.txt"))));
    {
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Makes the library answer with code 7, which the expected error text quotes.
        f.write("codigo|7\n");
    }
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CONTA_RECEBER")});
    {
        platform::db::Query q(
            c, QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DT_EMISSAO, VLR_CTAREC, "
                              "NSU_CARTAO) values (1, :D, 10, '0123456789abcdef0123456789abcdef')"));
        q.param(QStringLiteral("D")).setDate(QDate::currentDate());
        q.execute();
    }
    auto config = pos::zoop::LeConfigZoop();
    config.biblioteca = QFileInfo(QStringLiteral("tests/zoop/libzoop.so")).absoluteFilePath();
    pos::zoop::TfrmZoopListaTransacao d(c, config);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto *grade = d.findChild<QTableWidget *>(QStringLiteral("grdTransacoes"));
    ASSERT_EQ(grade->rowCount(), 1);
    // The void works on the current row, so the only one is made current.
    grade->setCurrentCell(0, 0);
    // no main connection: the handler audits nothing, so the database stays as it was
    platform::db::Connection *principal = shared::ConexaoPrincipal;
    // The former connection is kept in `principal` and put back after the checks.
    shared::ConexaoPrincipal = nullptr;
    // Installed before the click. The hook records what goes through the message routines and
    // `caixas` catches a box shown directly; one entry in the first and none in the second prove
    // that the refusal took the handler's path, once.
    auto hook = test::RecordingMessageHook::install();
    {
        Caixas caixas; // a box shown past the message routines is closed and counted
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnCancelarTransacao")), Qt::LeftButton);
        EXPECT_TRUE(caixas.textos.isEmpty());
    }
    // The size is an ASSERT because the next lines read entry 0.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, QStringLiteral("A biblioteca Zoop recusou zoop_estorna (código 7)"));
    EXPECT_EQ(hook->entries()[0].kind, platform::MessageKind::Error);
    shared::ConexaoPrincipal = principal;
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CONTA_RECEBER")});
    qunsetenv("TAVIL_ZOOP_ROTEIRO");
    qunsetenv("TAVIL_ZOOP_DIARIO");
    platform::setProgramFolder(QString());
}

} // namespace
