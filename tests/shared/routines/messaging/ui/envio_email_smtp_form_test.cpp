/*
 * Drives the SMTP mail form through the TEmail call against a local SMTP sink that records what it
 * receives. The fixture points the program folder at a temporary one, writes an ini there and the
 * SMTP parameters in the database, and each test installs a callback that builds the form and acts
 * as the user. The callback runs inside the TEmail call, so the checks on the sink, the message
 * hook and the sent-mail table come after it returns.
 */
#include "shared/routines/messaging/ui/envio_email_smtp_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_shared_routines_messaging_ui";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

class FormEmail : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir pasta;
    // Read while the fixture is being built, before SetUp moves the program folder, so TearDown
    // can put it back.
    QString programaAnterior = platform::programFolder();
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    // Already built when SetUp runs, which needs its port and CA bundle for the settings.
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};

    void SetUp() override
    {
        app();
        tdb.emptyTables({QStringLiteral("TB_EMAIL_ENVIADO"), QStringLiteral("TB_PARAMETRO"),
                         QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_OUTROS_CONTATOS")});
        platform::db::Query(tdb.connection(),
                            QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME) values "
                                           "(1, 'LOJA MODELO')"))
            .execute();
        platform::setProgramFolder(pasta.path());
        // The ini goes in the temporary program folder and names the sink's CA bundle for the
        // STARTTLS connection.
        QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) + "\n");
        ini.close();
        // The port is the one the sink has at run time, and the password is stored in its
        // scrambled form.
        const QList<std::pair<const char *, QString>> parametros = {
            {"SMTP_ENVIO", QStringLiteral("S")},
            {"SMTP_HOST", QStringLiteral("127.0.0.1")},
            {"SMTP_PORT", QString::number(sink.port())},
            {"SMTP_USER", QStringLiteral("usuario")},
            {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
            {"SMTP_TLS", QStringLiteral("S")},
            {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")}};
        for (const auto &[chave, valor] : parametros)
            ASSERT_FALSE(
                GravaParametro(tdb.connection(), QString::fromLatin1(chave), valor, QString(), 0, true));
    }
    void TearDown() override
    {
        // An empty callback replaces the test's own, which may hold references to locals that are
        // gone by now.
        InstalaFormularioEmailSMTP({});
        platform::setProgramFolder(programaAnterior);
    }
    // Rows in TB_EMAIL_ENVIADO: a sent mail adds one, a closed or refused form none.
    int linhas()
    {
        platform::db::Query q(tdb.connection(), QStringLiteral("select count(*) from TB_EMAIL_ENVIADO"));
        q.open();
        return q.field(0).asInteger();
    }
};

TEST_F(FormEmail, TheUserEditsAndSendsFromTheForm)
{
    bool mostrado = false;
    InstalaFormularioEmailSMTP([&](TEnvioEmailSMTP &envio) {
        TfmEnvioEmailSMTP form(envio);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Novo e-mail"));
        EXPECT_EQ(form.size(), QSize(717, 540));
        auto *lista = form.findChild<QListWidget *>(QStringLiteral("ListBoxDestinatario"));
        // The address string is split at the semicolon into one item per recipient. A failed
        // assert here leaves only the callback, and mostrado then stays false.
        ASSERT_EQ(lista->count(), 2);
        EXPECT_EQ(lista->item(0)->text(), QStringLiteral("ana@x.com"));
        // The second recipient is taken off, the subject and the body edited by keys.
        lista->item(1)->setSelected(true);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("sbMenosDestinatario")),
                          Qt::LeftButton);
        EXPECT_EQ(lista->count(), 1);
        auto *assunto = form.findChild<QLineEdit *>(QStringLiteral("edtAssunto"));
        assunto->setFocus();
        QTest::keyClicks(assunto, QStringLiteral(" (revisado)"));
        auto *corpo = form.findChild<QPlainTextEdit *>(QStringLiteral("RichEditBody"));
        // The caret goes to the end first so the typed words follow the text already there.
        corpo->moveCursor(QTextCursor::End);
        QTest::keyClicks(corpo, QStringLiteral(" Obrigado."));
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        form.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmEnvioEmailSMTP.png"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SpeedButtonEnviar")), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        mostrado = true;
    });
    TEmail(tdb.connection(),
           TEmailData{QStringLiteral("ana@x.com;bia@x.com"),
                      {},
                      QStringLiteral("Pedido 12"),
                      QStringLiteral("Segue o pedido."),
                      {}},
           -1);
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u);
    // The envelope carries just the recipient left in the list.
    EXPECT_EQ(m.front().para, std::vector<QByteArray>{"ana@x.com"});
    EXPECT_TRUE(m.front().dados.contains("Subject: Pedido 12 (revisado)"));
    // The body travels as base64. Its 25 bytes become 36 characters, short enough for one line, so
    // a plain search finds them.
    EXPECT_TRUE(m.front().dados.contains(QByteArray("Segue o pedido. Obrigado.").toBase64()));
    EXPECT_EQ(linhas(), 1);
}

TEST_F(FormEmail, ClosingTheFormSendsNothingAndAnEmptyListIsRefused)
{
    InstalaFormularioEmailSMTP([](TEnvioEmailSMTP &envio) {
        TfmEnvioEmailSMTP form(envio);
        form.show();
        form.reject();
    });
    TEmail(tdb.connection(), QStringLiteral("ana@x.com"), -1);
    EXPECT_TRUE(sink.mensagens().empty());

    InstalaFormularioEmailSMTP([](TEnvioEmailSMTP &envio) {
        TfmEnvioEmailSMTP form(envio);
        form.show();
        form.ListBoxDestinatario->clear();
        // The click handler is called directly with the list emptied; it reports the missing
        // recipient and sends nothing.
        form.SpeedButtonEnviarClick();
    });
    TEmail(tdb.connection(), QStringLiteral("ana@x.com"), -1);
    // Exactly one text for both halves, so closing the form earlier raised no message.
    EXPECT_EQ(hook->texts(), QStringList{"Não foi informado nenhum destinatário."});
    EXPECT_TRUE(sink.mensagens().empty());
    EXPECT_EQ(linhas(), 0);
}

} // namespace
