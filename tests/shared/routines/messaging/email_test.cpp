/*
 * Follows an e-mail from its settings to its record. The settings are parameter rows plus a
 * tavil.ini in a temporary program folder; the message then goes to a local SMTP server or to an
 * xdg-email script placed on PATH. Results are judged from three sides: what the server received,
 * which messages the hook caught, and the rows in TB_EMAIL_ENVIADO. A row is expected only when
 * the server accepted the message. The choice of channel and the MIME text are tested apart,
 * without the fixture.
 */
#include "shared/routines/messaging/email.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/self_signed.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using test::SmtpSink;

namespace {

// The members are public because the failure cases call confiaEm through an Email reference, which
// a derived test class could not do if they were protected.
class Email : public ::testing::Test
{
public:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir pasta;
    // Read while the fixture is built, before SetUp changes the folder, so that TearDown can put
    // it back for the tests that follow.
    QString programaAnterior = platform::programFolder();
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();

    void SetUp() override
    {
        tdb.emptyTables({QStringLiteral("TB_EMAIL_ENVIADO"), QStringLiteral("TB_OUTROS_CONTATOS"),
                         QStringLiteral("TB_PARAMETRO"), QStringLiteral("TB_EMITENTE")});
        executa("insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA) values (1, 'LOJA MODELO LTDA', "
                "'Loja Modelo São José')");
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
    }
    void TearDown() override { platform::setProgramFolder(programaAnterior); }

    void executa(const char *sql) { platform::db::Query(tdb.connection(), QString::fromUtf8(sql)).execute(); }
    // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
    // test goes on.
    void parametro(const QString &chave, const QString &valor)
    {
        ASSERT_FALSE(GravaParametro(tdb.connection(), chave, valor, QString(), 0, true));
    }
    // Writes the CA file that the client checks the server's certificate against. Opening with
    // WriteOnly truncates the ini, so the last call wins: servidor writes the server's own bundle
    // and a failure case can replace it afterwards.
    void confiaEm(const QString &ca)
    {
        QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SMTP]\nCA=" + QFile::encodeName(ca) + "\n");
    }
    // The SMTP settings of a server on 127.0.0.1.
    void servidor(const SmtpSink &sink, bool ssl, bool tls)
    {
        // A test that needs another channel value, or no user, has to write that parameter after
        // calling servidor, which sets them all again.
        parametro(QStringLiteral("SMTP_ENVIO"), QString());
        parametro(QStringLiteral("SMTP_HOST"), QStringLiteral("127.0.0.1"));
        parametro(QStringLiteral("SMTP_PORT"), QString::number(sink.port()));
        parametro(QStringLiteral("SMTP_USER"), QStringLiteral("usuario"));
        // The row holds the scrambled password, while the tests look for the clear "segredo" in
        // the commands and the messages shown.
        parametro(QStringLiteral("SMTP_PWD"), platform::EmbaralhaTexto(QStringLiteral("segredo")));
        parametro(QStringLiteral("SMTP_SSL"), ssl ? QStringLiteral("S") : QStringLiteral("N"));
        parametro(QStringLiteral("SMTP_TLS"), tls ? QStringLiteral("S") : QStringLiteral("N"));
        parametro(QStringLiteral("SMTP_FROM"), QStringLiteral("loja@modelo.com.br"));
        confiaEm(sink.caBundle());
    }
    // The file is closed, and its content written out, when f goes out of scope on return, so the
    // path handed back is ready to attach.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return pasta.filePath(nome);
    }
    // Counts the sends recorded for all customers together. SetUp empties the table, so the totals
    // are those of the running test.
    int linhas()
    {
        platform::db::Query q(tdb.connection(), QStringLiteral("select count(*) from TB_EMAIL_ENVIADO"));
        q.open();
        return q.field(0).asInteger();
    }
};

TEST(EmailCanal, ChannelOfTheGeneralParameters)
{
    // With both parameters at "N" the default mail client is chosen in the foreground and SMTP in
    // the background, where nobody is there to finish a message. An outlook value of "S" gives
    // SMTP even when smtp is "N".
    const struct
    {
        const char *outlook, *smtp;
        bool segundoPlano;
        TCanalEmail canal;
    } casos[] = {
        {"N", "", false, TCanalEmail::SMTP},           {"N", "S", false, TCanalEmail::SMTP},
        {"N", "N", false, TCanalEmail::ClientePadrao}, {"N", "N", true, TCanalEmail::SMTP},
        {"S", "N", false, TCanalEmail::SMTP},          {"", "N", false, TCanalEmail::ClientePadrao},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CanalEmail(QString::fromLatin1(c.outlook), QString::fromLatin1(c.smtp), c.segundoPlano),
                  c.canal)
            << c.outlook << "/" << c.smtp;
}

// Covers the whole foreground path with awkward input, then compares the message on the server
// with the row in the database, which differ on purpose in the copy address and the missing
// attachment.
TEST_F(Email, OverStartTlsTheMessageArrivesWithItsAttachmentsAndIsRecordedOnce)
{
    SmtpSink sink(SmtpSink::Modo::StartTls);
    ASSERT_TRUE(sink.isRunning());
    servidor(sink, false, true);
    parametro(QStringLiteral("SMTP_EMAIL_COPY"), QStringLiteral("copia@modelo.com.br"));
    parametro(QStringLiteral("SMTP_CONFIRMA_LEITURA"), QStringLiteral("S"));
    const QString danfe = arquivo(QStringLiteral("danfe.pdf"), "%PDF-1.4 danfe");
    const QString xml = arquivo(QStringLiteral("nota.xml"), "<nfe/>");

    // Each odd piece has its purpose: the extra semicolons must give no empty recipients, the line
    // break in the subject must not start a Bcc header, the line with a lone "." must not end the
    // message early, and sumiu.pdf names a file that was never created.
    TEmailData dados{QStringLiteral(";;ana@x.com;;bia@x.com;"),
                     QString(),
                     QStringLiteral("Nota Fiscal Eletrônica - Loja\r\nBcc: intruso@x.com"),
                     QStringLiteral("Olá,\nsegue a nota.\n.\nfim"),
                     {danfe, pasta.filePath(QStringLiteral("sumiu.pdf")), xml}};
    // Without the background flag the send is over when this statement ends, so the checks can
    // follow without waiting.
    TEmail(tdb.connection(), dados, -1);

    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto mensagens = sink.mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    const SmtpSink::Mensagem &m = mensagens.front();
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.usuario, "usuario");
    EXPECT_EQ(m.de, "loja@modelo.com.br");
    // The envelope takes the copy address after the two recipients. The DESTINATARIOS column
    // checked further down leaves it out.
    EXPECT_EQ(m.para, (std::vector<QByteArray>{"ana@x.com", "bia@x.com", "copia@modelo.com.br"}));
    // The subject went as one header without its line break, the body in UTF-8, the attachments in order.
    EXPECT_TRUE(m.dados.contains("Subject: =?UTF-8?B?"));
    EXPECT_FALSE(m.dados.contains("\r\nBcc:"));
    EXPECT_TRUE(m.dados.contains("Disposition-Notification-To: =?UTF-8?B?"));
    // Line feeds become CRLF before the encoding. The 28 bytes make 40 base64 characters, which
    // fit on one MIME line of 76, so the text can be searched for in one piece; a longer body in
    // this test could be split over lines.
    EXPECT_TRUE(m.dados.contains(QByteArray("Olá,\r\nsegue a nota.\r\n.\r\nfim").toBase64()));
    const qsizetype p1 = m.dados.indexOf("filename=\"danfe.pdf\""),
                    p2 = m.dados.indexOf("filename=\"nota.xml\"");
    // indexOf gives -1 for a name that is not there, so the two comparisons prove both that each
    // file is present and that danfe.pdf comes first.
    EXPECT_GT(p1, 0);
    EXPECT_GT(p2, p1);
    EXPECT_FALSE(m.dados.contains("sumiu.pdf"));
    EXPECT_TRUE(m.dados.contains(QByteArray("%PDF-1.4 danfe").toBase64()));
    EXPECT_TRUE(m.dados.contains("Content-Description: DANFE"));
    // The login never reaches the recorded command lines in clear.
    for (const QByteArray &c : sink.comandos())
        EXPECT_FALSE(c.contains(QByteArray("segredo").toBase64()) || c.contains("segredo")) << c.constData();

    platform::db::Query q(tdb.connection(),
                          QStringLiteral("select ID_CLIENTE, DESTINATARIOS, ASSUNTO, MENSAGEM, "
                                         "ANEXOS, DATA_HORA_ENVIO from TB_EMAIL_ENVIADO"));
    q.open();
    ASSERT_FALSE(q.eof());
    // The customer id of -1 passed to TEmail means no customer and is stored as null.
    EXPECT_TRUE(q.field(0).isNull());
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("ana@x.com\nbia@x.com"));
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("Olá,\nsegue a nota.\n.\nfim"));
    // The record lists the attachments as requested, so sumiu.pdf appears here although it did not
    // go into the message.
    EXPECT_EQ(q.field(4).asString(), danfe + "\n" + pasta.filePath(QStringLiteral("sumiu.pdf")) + "\n" + xml);
    EXPECT_FALSE(q.field(5).isNull());
    q.next();
    // One row for the whole message, not one per recipient.
    EXPECT_TRUE(q.eof());
}

TEST_F(Email, RecipientsComeOnceValidAndWithTheCustomersOtherContacts)
{
    executa("insert into TB_OUTROS_CONTATOS (ID_OUTROS_CONTATOS, ID_CLIENTE, NOME, EMAIL, ATIVO) values "
            "(1, 7, 'Ana', 'ana@x.com; caio@x.com', 1)");
    executa("insert into TB_OUTROS_CONTATOS (ID_OUTROS_CONTATOS, ID_CLIENTE, NOME, EMAIL, ATIVO) values "
            "(2, 7, 'Inativo', 'dani@x.com', 0)");
    TEnvioEmailSMTP envio(
        tdb.connection(),
        TEmailData{
            QStringLiteral(" ana@x.com ;nao-e-email;bia@x.com"), QStringLiteral("bia@x.com"), {}, {}, {}},
        7);
    EXPECT_EQ(envio.destinatarios, (QStringList{"ana@x.com", "bia@x.com", "caio@x.com"}));
    EXPECT_FALSE(envio.AdicionaDestinatario(QStringLiteral("sem arroba")));
    EXPECT_TRUE(envio.AdicionaDestinatario(QStringLiteral(" caio@x.com ")));
    EXPECT_EQ(envio.destinatarios.size(), 3);

    // Assigning the list directly goes around AdicionaDestinatario, so enviar has to check each
    // address again. No server is set up here, and both refusals come back as text in the result
    // without leaving a row.
    envio.destinatarios = QStringList{"ana@x.com", "ruim@"};
    EXPECT_EQ(envio.enviar().mensagem, QStringLiteral("Destinatário ruim@ inválido."));
    envio.destinatarios.clear();
    EXPECT_EQ(envio.enviar().mensagem, QStringLiteral("Não foi informado nenhum destinatário."));
    EXPECT_EQ(linhas(), 0);
}

TEST_F(Email, ImplicitTlsWithTheLoginMechanismAndACustomer)
{
    // With implicit TLS the encryption starts with the connection itself, before any SMTP command,
    // so the STARTTLS setting stays off.
    SmtpSink sink(SmtpSink::Modo::Implicita);
    // LOGIN is the only mechanism offered, so the client cannot pick another one.
    sink.defineMecanismos("LOGIN");
    servidor(sink, true, false);
    TEnvioEmailSMTP envio(tdb.connection(),
                          TEmailData{QStringLiteral("ana@x.com"), {}, QStringLiteral("Oi"), {}, {}}, 12);
    const TResultadoEnvioEmail r = envio.enviar();
    EXPECT_TRUE(r.enviado) << r.mensagem.toStdString();
    ASSERT_EQ(sink.mensagens().size(), 1u);
    EXPECT_EQ(sink.mensagens().front().mecanismo, "LOGIN");
    EXPECT_TRUE(sink.mensagens().front().tls);
    platform::db::Query q(tdb.connection(), QStringLiteral("select ID_CLIENTE from TB_EMAIL_ENVIADO"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 12);
}

TEST_F(Email, FailuresAreShownWithTheServersTextAndRecordNothing)
{
    // Holds a certificate unrelated to the server's, for the first case. It must outlive the loop,
    // since the lambda reads its path when the case runs.
    QTemporaryDir outra;
    ASSERT_TRUE(test::writeSelfSignedCertificate(outra.path()));
    const struct
    {
        const char *caso;
        SmtpSink::Modo modo;
        bool ssl, tls;
        // Runs after servidor has written working settings, so each case spoils just one thing.
        std::function<void(SmtpSink &, Email &)> prepara;
        // inicio must open the message shown, while contem may stand anywhere in it. Cases that
        // name a reply code check that the server's own words reach the user.
        const char *inicio;
        const char *contem;
    } casos[] = {
        {"untrusted certificate", SmtpSink::Modo::StartTls, false, true,
         [&](SmtpSink &, Email &e) { e.confiaEm(QDir(outra.path()).filePath(QStringLiteral("cert.pem"))); },
         "Não foi possível enviar o e-mail.", ""},
        {"no STARTTLS", SmtpSink::Modo::SemStartTls, false, true, [](SmtpSink &, Email &) {},
         "Não foi possível enviar o e-mail.", ""},
        {"refused login", SmtpSink::Modo::StartTls, false, true,
         [](SmtpSink &s, Email &) { s.defineCredenciais("usuario", "outra"); },
         "Não é possível fazer o login com as informações indicadas.", "535 5.7.8 Credenciais recusadas"},
        {"refused recipient", SmtpSink::Modo::StartTls, false, true,
         [](SmtpSink &s, Email &) { s.recusaDestinatario("ana@x.com"); }, "Não foi possível enviar o e-mail.",
         "550 5.1.1 <ana@x.com> destinatario recusado"},
        {"dropped connection", SmtpSink::Modo::Implicita, true, false,
         [](SmtpSink &s, Email &) { s.derrubaAposDados(true); }, "Não foi possível enviar o e-mail.", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new server for each case, so refusals and changed credentials do not carry over;
        // servidor then stores its port.
        SmtpSink sink(c.modo);
        servidor(sink, c.ssl, c.tls);
        c.prepara(sink, *this);
        // The hook gathers messages across cases. Without this the count of one below would fail
        // from the second case on.
        hook->clear();
        // A foreground failure is shown through the hook and not thrown, so no try is needed.
        TEmail(tdb.connection(), TEmailData{QStringLiteral("ana@x.com"), {}, QStringLiteral("Oi"), {}, {}},
               -1);
        ASSERT_EQ(hook->texts().size(), 1);
        const QString texto = hook->texts().front();
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.inicio))) << texto.toStdString();
        // The fixed middle part, which ties the opening sentence to the server's reply in all the
        // cases.
        EXPECT_TRUE(texto.contains(
            QStringLiteral("\r\rRevise os dados da configuração SMTP. \r\rRetorno do servidor:\r")));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.contem))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("segredo")));
        EXPECT_TRUE(sink.mensagens().empty());
        EXPECT_EQ(linhas(), 0);
    }
}

// Over plain SMTP the password is never sent: a login without SSL or TLS is refused, saying so, before the
// server is reached; without a login the message goes to the server as before, with no AUTH.
TEST_F(Email, PlainSmtpNeverCarriesThePassword)
{
    SmtpSink sink(SmtpSink::Modo::SemStartTls);
    servidor(sink, false, false);
    TEmail(tdb.connection(), TEmailData{QStringLiteral("ana@x.com"), {}, QStringLiteral("Oi"), {}, {}}, -1);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(
        hook->texts().front(),
        QStringLiteral("Não foi possível enviar o e-mail.\r\rO servidor de e-mail está configurado sem SSL e "
                       "sem TLS: a senha do usuário usuario não é enviada sem criptografia. Ative SSL ou TLS "
                       "na configuração SMTP. Nada foi enviado."));
    EXPECT_TRUE(sink.comandos().empty());
    EXPECT_TRUE(sink.mensagens().empty());
    EXPECT_EQ(linhas(), 0);

    hook->clear();
    parametro(QStringLiteral("SMTP_USER"), QString());
    TEmail(tdb.connection(), TEmailData{QStringLiteral("ana@x.com"), {}, QStringLiteral("Oi"), {}, {}}, -1);
    // Proves that the second send did reach the server. Without it, a send that never connected
    // would also pass the check for AUTH.
    bool correio = false;
    for (const QByteArray &linha : sink.comandos()) {
        EXPECT_FALSE(linha.startsWith("AUTH")) << linha.toStdString();
        correio = correio || linha.startsWith("MAIL FROM");
    }
    EXPECT_TRUE(correio);
}

// In the background the outcome comes back through envio() and not as a message on screen, so the
// caller has to read the result to learn of a failure.
TEST_F(Email, BackgroundSendRecordsOnlyWhatTheServerAccepted)
{
    SmtpSink sink(SmtpSink::Modo::StartTls);
    servidor(sink, false, true);
    parametro(QStringLiteral("SMTP_ENVIO"), QStringLiteral("N")); // the background flag chooses SMTP anyway
    {
        TEmail email(tdb.connection(),
                     TEmailData{QStringLiteral("ana@x.com"), {}, QStringLiteral("Oi"), {}, {}}, 3, QString(),
                     true);
        // get() waits for the send to finish. The row count and the server's list are only
        // meaningful after it.
        const TResultadoEnvioEmail r = email.envio().get();
        EXPECT_TRUE(r.enviado) << r.mensagem.toStdString();
    }
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(sink.mensagens().size(), 1u);

    // Only the recipient changes: the server and the settings are those that worked just before.
    sink.recusaDestinatario("bia@x.com");
    TEmail falha(tdb.connection(), TEmailData{QStringLiteral("bia@x.com"), {}, QStringLiteral("Oi"), {}, {}},
                 3, QString(), true);
    const TResultadoEnvioEmail r = falha.envio().get();
    EXPECT_FALSE(r.enviado);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível enviar o e-mail.")));
    // Still the one row of the first send.
    EXPECT_EQ(linhas(), 1);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(Email, TheMailClientComposesTwiceWithACopyAddress)
{
    // PATH belongs to the whole process, so the old value is kept and put back below.
    const QByteArray pathAnterior = qgetenv("PATH");
    QFile script(pasta.filePath(QStringLiteral("xdg-email")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each run appends one line to chamadas, next to the script, with every argument followed by
    // "|". It appends because two runs are expected and both must be seen.
    script.write(
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> \"$(dirname \"$0\")/chamadas\"\n"
        "echo >> \"$(dirname \"$0\")/chamadas\"\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(pasta.path()) + ":" + pathAnterior);
    parametro(QStringLiteral("SMTP_ENVIO"), QStringLiteral("N"));
    const QString xml = arquivo(QStringLiteral("nota.xml"), "<nfe/>");
    // The cleaned recipients go to the mail client in a first call and the copy address in a
    // second one, with the same subject, body and attachment. The file that does not exist is in
    // neither call.
    TEmail(tdb.connection(),
           TEmailData{QStringLiteral(";ana@x.com;;bia@x.com;"),
                      QStringLiteral("caio@x.com"),
                      QStringLiteral("Assunto"),
                      QStringLiteral("Corpo"),
                      {xml, pasta.filePath(QStringLiteral("sumiu.pdf"))}},
           -1);
    // Restored before the next ASSERT, which could otherwise leave the test with the changed PATH
    // in place.
    qputenv("PATH", pathAnterior);
    QFile chamadas(pasta.filePath(QStringLiteral("chamadas")));
    ASSERT_TRUE(chamadas.open(QIODevice::ReadOnly));
    const QString linha =
        QStringLiteral("--utf8|--subject|Assunto|--body|Corpo|--attach|") + xml + QStringLiteral("|");
    EXPECT_EQ(QString::fromUtf8(chamadas.readAll()),
              linha + "ana@x.com;bia@x.com|\n" + linha + "caio@x.com|\n");
    // The mail client only opens a draft, so nothing is recorded as sent.
    EXPECT_EQ(linhas(), 0);
}

TEST(EmailMime, HeaderPhrasesLoseTheirLineBreaksAndTextIsEncoded)
{
    platform::net::SmtpMessage m;
    m.fromAddress = QStringLiteral("loja@x.com");
    m.fromName = QStringLiteral("Loja \"A\"\r\nBcc: yuri@x.com");
    m.to = QStringList{"ana@x.com"};
    m.subject = QStringLiteral("Teste\nX-Injetado: 1");
    m.body = QStringLiteral("linha");
    // The date and the boundary are passed in, which makes the text repeatable and lets whole
    // header lines be compared.
    const QByteArray mime =
        platform::net::MontaMensagemMime(m, QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC), "LIMITE");
    EXPECT_TRUE(mime.contains("Date: Wed, 04 Mar 2026 10:00:00 +0000\r\n"));
    // CR and LF each turn into a space, hence the two before "Bcc"; the lone LF in the subject
    // leaves one. The quotes inside the name get a backslash, so they do not close the phrase
    // early.
    EXPECT_TRUE(mime.contains("From: \"Loja \\\"A\\\"  Bcc: yuri@x.com\" <loja@x.com>\r\n"));
    EXPECT_TRUE(mime.contains("Subject: Teste X-Injetado: 1\r\n"));
    // The injected words remain as part of the header's text; what must not happen is that they
    // begin a line.
    EXPECT_FALSE(mime.contains("\r\nX-Injetado"));
    EXPECT_FALSE(mime.contains("\r\nBcc"));
    EXPECT_TRUE(mime.contains("Content-Type: multipart/mixed; boundary=\"LIMITE\""));
    EXPECT_TRUE(mime.endsWith("--LIMITE--\r\n"));
}

} // namespace
