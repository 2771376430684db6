/*
 * Exercises the archive client from the database to the wire: uploading a document, reporting
 * accepted terms, and the forms for terms and sign-up. The fixture fills rows and tavil.ini, a
 * local HTTPS server gives the answer a test has chosen, and the test then checks the recorded
 * request together with the stamps or parameters left in the database. Uploads mostly run on the
 * test's own thread, so their effects can be read as soon as the call returns. Database, settings
 * file and program folder are shared between tests, which is why SetUp rewrites them before each
 * one. The multipart body is also checked alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/net/multipart_form.h"
#include "shared/document_archive/archive_service.h"
#include "shared/document_archive/archive_upload.h"
#include "shared/document_archive/terms_report.h"
#include "shared/document_archive/ui/notelio_forms.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/installation_serial.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <nlohmann/json.hpp>

using namespace tavil;
using namespace tavil::shared;
using test::HttpsStandIn;

namespace {

// Widgets need a QApplication, which is made on the first call and reused afterwards. It keeps
// references to argc and argv, so these have to be static and live as long as it does. The object
// is deliberately left undeleted until the process ends.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_shared_document_archive";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// TAVIL_SCREENSHOT_DIR has to be defined as a string literal, since it is joined with the file
// pattern at compile time. The result of save is not checked, so a picture that could not be
// written does not fail a test.
void screenshot(QWidget *w, const QString &nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
}

// This key belongs to sale 10, which starts unsent; the next one belongs to sale 11, which starts
// stamped.
const QString kChave = QStringLiteral("35241212345678000190550010000001231000001234");
const QString kOutraChave = QStringLiteral("35241212345678000190550010000001241000005678");

class ArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come first, because some tests build widgets.
        app();
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        ConexaoPrincipal = conn;
        ASSERT_TRUE(servico.isRunning());
        platform::setProgramFolder(tdb.folder());
        tdb.emptyTables({QStringLiteral("TB_NFE"), QStringLiteral("TB_NFE_CANC"),
                         QStringLiteral("TB_SAT_CANC"), QStringLiteral("TB_NFVENDA"),
                         QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_FUNC_AUDITORIA_SIS")});
        exec(QStringLiteral(
            "update RDB$SUP set NOTELIO_ACEITE = 'S', NOTELIO_DATA_HORA = null, NOTELIO_TERMOS_ENVIO = "
            "null, NSE_TAVIL = 'SER-1'"));
        // The CNPJ is stored with its punctuation while requests are expected to carry digits
        // only: 12.345.678/0001-90 goes out as 12345678000190. The accented name shows whether
        // text leaves as UTF-8.
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, EMAIL_CONT) values (1, "
                            "'12.345.678/0001-90', 'Loja São João', 'contato@loja.com.br')"));
        for (const char *chave : {"API_ENVIO_NFE", "API_ENVIO_NFCE", "API_ENVIO_SAT"})
            GravaParametro(*conn, QLatin1String(chave), QStringLiteral("S"), QString(), 0, true);
        // An empty address is what makes the sign-up form open as not yet registered.
        GravaParametro(*conn, QStringLiteral("NOTELIO_EMAIL"), QString(), QString(), 0, true);
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA) values (10)"));
        // Stamped from the start, so a test can tell a stamp that was kept from one that was taken
        // away.
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, ENVIO_API) values (11, current_timestamp)"));
        exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA) values (1, '%1', 10)")
                 .arg(kChave));
        exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA) values (2, '%1', 11)")
                 .arg(kOutraChave));
        // The cancellations mirror the sales: number 1 belongs to the unsent document, number 2 to
        // the one already sent.
        exec(QStringLiteral(
            "insert into TB_NFE_CANC (ID_CANCELA, ID_REGISTRO, ENVIO_API) values (1, 1, null)"));
        exec(QStringLiteral(
            "insert into TB_NFE_CANC (ID_CANCELA, ID_REGISTRO, ENVIO_API) values (2, 2, current_timestamp)"));
        exec(QStringLiteral("insert into TB_SAT_CANC (ID_SAT_CANC, ID_REGISTRO) values (1, 1)"));

        platform::IniFile ini(tdb.folder() + QStringLiteral("/tavil.ini"));
        // Both environments reach the same server, so the path prefix and the token are what show
        // which of them was chosen.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_PRODUCAO"),
                                    servico.baseUrl() + QStringLiteral("/prod/rpc/v1/")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_HOMOLOGACAO"),
                                    servico.baseUrl() + QStringLiteral("/homolog/rpc/v1/")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_PRODUCAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("TokenProducao123"))));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_HOMOLOGACAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("TokenHomologacao9"))));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("CA_BUNDLE"), servico.caBundle()));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("SITE"),
                                    QStringLiteral("https://xml.exemplo.com.br")));
        ASSERT_TRUE(ini.UpdateFile());
        responde(200, "[]");
    }
    void TearDown() override { platform::setProgramFolder(QString()); }
    void exec(const QString &sql) { conn->executeImmediate(sql); }
    int conta(const QString &sql)
    {
        platform::db::Query q(*conn, sql);
        q.open();
        return q.field(0).asInteger();
    }
    // Everything is captured by value, since the handler runs after this call has returned. A
    // pause longer than the client's time limit makes the answer come too late.
    void responde(int status, const QByteArray &corpo, int pausaMs = 0)
    {
        servico.setHandler([=](const test::ReceivedRequest &) {
            if (pausaMs > 0)
                QThread::msleep(pausaMs);
            HttpsStandIn::Answer a;
            a.status = status;
            a.body = corpo;
            return a;
        });
    }
    // False also when the sale does not exist, so a wrong id looks the same as a missing stamp.
    bool vendaMarcada(int id)
    {
        return conta(QStringLiteral(
                         "select count(*) from TB_NFVENDA where ID_NFVENDA = %1 and ENVIO_API is not null")
                         .arg(id)) == 1;
    }
    // Calls Execute directly instead of starting the thread, so the upload is over when this
    // returns and the test can check at once. The time limit has to be set before that call.
    void envia(const QByteArray &xml, const QString &modelo = QStringLiteral("55"), bool producao = true,
               int limiteMs = 10000)
    {
        TThreadEnviaDadosApi t(xml, kChave, 10, producao, modelo, QStringLiteral("17/12/2026"));
        t.tempoLimiteMs = limiteMs;
        t.Execute();
    }

    platform::db::Connection *conn = nullptr;
    HttpsStandIn servico;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
};

// The accents are spelt as UTF-8 bytes and a line break follows the declaration, so any
// re-encoding or reformatting on the way would show up in the byte comparison.
const QByteArray kXml =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc><NFe><infNFe><xNome>Jo\xc3\xa3o "
                      "Concei\xc3\xa7\xc3\xa3o</xNome></infNFe></NFe></nfeProc>");

TEST_F(ArchiveTest, UploadSendsTheDocumentsBytesAndStampsTheSale)
{
    envia(kXml);
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path, QByteArray("/prod/rpc/v1/tavil.send-xml"));
    EXPECT_EQ(pedidos[0].header("tavil-authorization"), QByteArray("TokenProducao123"));
    EXPECT_TRUE(pedidos[0].header("Content-Type").startsWith("multipart/form-data; boundary="));
    const auto &p = pedidos[0].parts;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].name, "file");
    // The file name starts with the sale's id and an underscore, here 10_; the rest is left open.
    EXPECT_TRUE(p[0].fileName.startsWith("10_")) << p[0].fileName.constData();
    EXPECT_EQ(p[0].contentType, "text/xml");
    EXPECT_EQ(p[0].data, kXml);
    EXPECT_EQ(p[1].name, "supportDate");
    // The date is given as 17/12/2026 and has to go out in year-month-day order.
    EXPECT_EQ(p[1].data, "2026-12-17");
    EXPECT_EQ(p[2].name, "identification");
    EXPECT_EQ(p[2].data, "12345678000190");
    EXPECT_EQ(p[3].name, "docKey");
    EXPECT_EQ(p[3].data, kChave.toUtf8());
    EXPECT_TRUE(vendaMarcada(10));
    EXPECT_TRUE(vendaMarcada(11)); // untouched
}

TEST_F(ArchiveTest, ListedKeysLoseTheirStampsAndEachKindStampsItsRow)
{
    // The answer to an upload is a list of keys whose stamps are to be removed. The first belongs
    // to sale 11; the 45 nines are one digit longer than a key, and the last entry matches no row,
    // so these two have to pass without effect.
    responde(200, "[\"" + kOutraChave.toUtf8() + "\", \"" + QByteArray(45, '9') +
                      "\", \"00000000000000000000000000000000000000000000\"]");
    envia(kXml);
    EXPECT_TRUE(vendaMarcada(10));
    EXPECT_FALSE(vendaMarcada(11));
    // Removing a stamp reaches the cancellation of the listed document as well as its sale.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_NFE_CANC where ID_CANCELA = 2 and ENVIO_API is null")),
        1);

    // Back to an empty list, so the next uploads only add stamps.
    responde(200, "[]");
    // The event type inside the XML decides which row is stamped: here the cancellation of the
    // document with kChave, not the sale.
    envia(
        "<procEventoNFe><evento><infEvento><tpEvento>110111</tpEvento></infEvento></evento></procEventoNFe>");
    EXPECT_EQ(conta(QStringLiteral(
                  "select count(*) from TB_NFE_CANC where ID_CANCELA = 1 and ENVIO_API is not null")),
              1);
    // Model 59 with a CFeCanc root stamps the CF-e cancellation table instead.
    envia("<CFeCanc><infCFe><tpEvento>110111</tpEvento></infCFe></CFeCanc>", QStringLiteral("59"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_SAT_CANC where ENVIO_API is not null")), 1);
    // A text that merely mentions the markers is not an event.
    EXPECT_EQ(
        SqlMarcaEnvio("<nfeProc><infCpl>&lt;tpEvento&gt;110111&lt;/tpEvento&gt; CFeCanc</infCpl></nfeProc>",
                      false),
        SqlMarcaEnvio(kXml, false));
}

TEST_F(ArchiveTest, NoRequestWithoutTermsSwitchModelOrContent)
{
    exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'N'"));
    envia(kXml);
    // The terms are restored before the switch is turned off, so the next upload is stopped by the
    // switch and not by the terms.
    exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'S'"));
    GravaParametro(*conn, QStringLiteral("API_ENVIO_NFE"), QStringLiteral("N"), QString(), 0, true);
    envia(kXml);
    envia(kXml, QStringLiteral("01"));
    // Model 65 has its own switch, which is still on, so it is the blank content that stops this
    // one.
    envia("   \n  ", QStringLiteral("65"));
    EXPECT_TRUE(servico.requests().empty());
    EXPECT_FALSE(vendaMarcada(10));
    // The 31st of February is well formed but does not exist. The constructor throws, so the
    // caller learns of it before a thread is started.
    EXPECT_THROW(
        TThreadEnviaDadosApi(kXml, kChave, 10, true, QStringLiteral("55"), QStringLiteral("31/02/2026")),
        std::invalid_argument);
}

// An upload counts only when a 200 arrives in time with a JSON list as its body; each case breaks
// one part of that.
TEST_F(ArchiveTest, FailedAnswersStampNothing)
{
    struct Caso
    {
        int status;
        QByteArray corpo;
        int pausa;
    };
    // In order: a body that is not JSON, an error status with a good body, an object instead of a
    // list, and a good answer that comes after 1500 ms against a limit of 300 ms.
    for (const Caso &c :
         std::vector<Caso>{{200, "ok", 0},
                           {500, "[]", 0},
                           {200, "{\"a\":1}", 0},
                           {200, "[]", 1500},
                           // a list nested deeper than any answer: refused by the one bounded reading
                           {200, QByteArray(100000, '[') + QByteArray(100000, ']'), 0}}) {
        responde(c.status, c.corpo, c.pausa);
        envia(kXml, QStringLiteral("55"), true, 300);
        EXPECT_FALSE(vendaMarcada(10)) << c.status << " " << c.corpo.constData();
    }
}

TEST_F(ArchiveTest, HomologationUsesItsAddressAndToken)
{
    // The false argument selects homologation; the different path and token prove that the address
    // and the credential switch together.
    envia(kXml, QStringLiteral("65"), false);
    ASSERT_EQ(servico.requests().size(), 1u);
    EXPECT_EQ(servico.requests()[0].path, QByteArray("/homolog/rpc/v1/tavil.send-xml"));
    EXPECT_EQ(servico.requests()[0].header("tavil-authorization"), QByteArray("TokenHomologacao9"));
}

TEST_F(ArchiveTest, ADatabaseThatCannotBeOpenedEndsOnlyTheThread)
{
    // An empty folder holds neither database nor settings, so the worker fails while connecting.
    // That failure has to stay inside the thread, because an exception leaving a thread ends the
    // whole process.
    QTemporaryDir vazia;
    platform::setProgramFolder(vazia.path());
    // Inicia hands back nothing to wait for, so a second thread is made by hand below, whose end
    // the test can observe.
    TThreadEnviaDadosApi::Inicia(kXml, kChave, 10, true, QStringLiteral("55"), QStringLiteral("17/12/2026"));
    auto *t =
        new TThreadEnviaDadosApi(kXml, kChave, 10, true, QStringLiteral("55"), QStringLiteral("17/12/2026"));
    t->start();
    // The assertion guards the delete: destroying a QThread that is still running aborts the
    // program.
    ASSERT_TRUE(t->wait(60000));
    delete t;
    EXPECT_TRUE(servico.requests().empty());
}

TEST_F(ArchiveTest, TermsAreStoredOnceAndReported)
{
    // Null means the question was never answered, which AceiteTermosNotelio returns as an empty
    // string.
    exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = null"));
    {
        TfrmNotelioTermos termos(nullptr, conn);
        termos.show();
        // nothing marked for the user: confirming without an answer is refused and writes nothing
        EXPECT_FALSE(termos.rdbAceito->isChecked());
        EXPECT_FALSE(termos.rdbNaoAceito->isChecked());
        screenshot(&termos, QStringLiteral("TfrmNotelioTermos"));
        // Confirming with neither option chosen has to leave the dialog open and the stored answer
        // empty.
        termos.ConfirmarClick();
        EXPECT_TRUE(termos.isVisible());
        EXPECT_EQ(AceiteTermosNotelio(*conn), QString());
        termos.rdbAceito->click();
        termos.ConfirmarClick();
    }
    EXPECT_EQ(AceiteTermosNotelio(*conn), QStringLiteral("S"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from RDB$SUP where NOTELIO_DATA_HORA is not null")), 1);
    // The accepted answer also leaves one audit row, whose text ends with the stored value.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 7 and "
                                   "DESCRICAO = 'Notelio - Termos de uso = S'")),
              1);
    {
        // A second dialog reads the stored answer again. The audit count below stays at 1 because
        // confirming the same answer is not a change.
        TfrmNotelioTermos termos(nullptr, conn);
        EXPECT_TRUE(termos.rdbAceito->isChecked()); // the answer given before
        termos.ConfirmarClick(); // unchanged: nothing written
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 1);

    // The report stays pending until the service has taken it: the 500 leaves it so, and the 200
    // clears it. An empty body is enough here, whereas an upload needs a list.
    EXPECT_TRUE(TThreadEnviaTermosApi::EnvioTermosPendente(*conn));
    responde(500, "");
    EXPECT_FALSE(TThreadEnviaTermosApi::EnviaTermos(*conn, LeConfiguracaoNotelio()));
    EXPECT_TRUE(TThreadEnviaTermosApi::EnvioTermosPendente(*conn));
    responde(200, "");
    EXPECT_TRUE(TThreadEnviaTermosApi::EnviaTermos(*conn, LeConfiguracaoNotelio()));
    EXPECT_FALSE(TThreadEnviaTermosApi::EnvioTermosPendente(*conn));
    const auto pedido = servico.requests().back();
    EXPECT_EQ(pedido.path, QByteArray("/prod/rpc/v1/tavil.send-terms-acceptance"));
    EXPECT_EQ(pedido.header("tavil-authorization"), QByteArray("TokenProducao123"));
    // The ordered variant keeps the members as they were sent; the ordinary JSON type would sort
    // them by name and hide a changed order.
    const auto json = nlohmann::ordered_json::parse(pedido.body.toStdString());
    std::vector<std::string> membros;
    for (auto it = json.begin(); it != json.end(); ++it)
        membros.push_back(it.key());
    EXPECT_EQ(membros, (std::vector<std::string>{"identification", "name", "serial", "acceptance", "date"}));
    EXPECT_EQ(json["identification"], "12345678000190");
    EXPECT_EQ(json["name"], "Loja São João");
    EXPECT_EQ(json["acceptance"], true);
    EXPECT_EQ(json["serial"], "SER-1");
}

// The installation's serial goes out as the identifier itself: the blanks of a serial typed with spaces
// around it are no part of it.
TEST_F(ArchiveTest, TheTermsReportCarriesTheSerialWithoutSurroundingBlanks)
{
    exec(QStringLiteral("update RDB$SUP set NSE_TAVIL = '  SER-1  '"));
    // CorpoTermos builds the body without sending it, so the serial can be checked without a
    // request.
    const auto json = nlohmann::ordered_json::parse(TThreadEnviaTermosApi::CorpoTermos(*conn).toStdString());
    exec(QStringLiteral("update RDB$SUP set NSE_TAVIL = 'SER-1'"));
    EXPECT_EQ(json["serial"], "SER-1");
    EXPECT_EQ(SerialInstalacao(*conn), QStringLiteral("SER-1"));
}

TEST_F(ArchiveTest, SignUpChecksThePasswordAndReportsTheServicesAnswer)
{
    // With no address stored the form opens for sign-up and offers the company's own contact
    // e-mail.
    TfrmNotelio form(nullptr, conn);
    form.show();
    EXPECT_FALSE(form.RegistradoVisivel());
    EXPECT_EQ(form.edtEmail->text(), QStringLiteral("contato@loja.com.br"));
    screenshot(&form, QStringLiteral("TfrmNotelio_cadastro"));

    // Five digits are one short of the minimum. The check comes before the network, so no request
    // may exist afterwards.
    form.edtSenha->setText(QStringLiteral("12345"));
    form.edtSenhaConfirmacao->setText(QStringLiteral("12345"));
    form.btnCadastrar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe uma senha de no mínimo 6 dígitos.")});
    EXPECT_TRUE(servico.requests().empty());

    hook->clear();
    form.edtSenha->setText(QStringLiteral("123456"));
    form.edtSenhaConfirmacao->setText(QStringLiteral("123456"));
    // A known message from the service is shown in Portuguese.
    responde(400, "{\"message\":\"The e-mail is already in use\"}");
    form.btnCadastrar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não foi possível efetuar o cadastro.\r\rE-mail já está cadastrado.")});
    hook->clear();
    // An answer that is not JSON is shown as it came, with its status in front.
    responde(422, "algo inesperado");
    form.btnCadastrar->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível efetuar o cadastro.\r\r422 - algo inesperado")});
    // After two refusals the address must still be unset, since it is what marks the installation
    // as registered.
    EXPECT_TRUE(LeParametro(*conn, QStringLiteral("NOTELIO_EMAIL")).isEmpty());

    hook->clear();
    // 201 counts as success: no message, the form changes to its registered view, and the address
    // is stored.
    responde(201, "{}");
    form.btnCadastrar->click();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_TRUE(form.RegistradoVisivel());
    EXPECT_EQ(LeParametro(*conn, QStringLiteral("NOTELIO_EMAIL")), QStringLiteral("contato@loja.com.br"));
    const auto pedido = servico.requests().back();
    EXPECT_EQ(pedido.path, QByteArray("/prod/rpc/v1/application.signup-client"));
    // Sign-up goes out without the token header, unlike uploads and the terms report.
    EXPECT_TRUE(pedido.header("tavil-authorization").isEmpty());
    const auto json = nlohmann::ordered_json::parse(pedido.body.toStdString());
    // Comparing the whole text fixes the order of the members, their types and the accents in one
    // step.
    EXPECT_EQ(json.dump(),
              "{\"username\":\"Loja São João\",\"email\":\"contato@loja.com.br\",\"password\":\"123456\","
              "\"paymentModeId\":22,\"identification\":\"12345678000190\",\"termsAcceptance\":true}");

    // A new form has to reach the registered view from the stored address alone.
    TfrmNotelio registrado(nullptr, conn);
    registrado.show();
    EXPECT_TRUE(registrado.RegistradoVisivel());
    EXPECT_EQ(registrado.lbAcesso->text(),
              QStringLiteral("e informe seu e-mail (contato@loja.com.br) e senha."));
    EXPECT_TRUE(registrado.lbLinkRodape->isHidden());
    screenshot(&registrado, QStringLiteral("TfrmNotelio_cadastrado"));

    // Refusing the terms from the link closes the form after the message.
    TfrmNotelio::AbreTermos = [this](QWidget *) {
        // Writes the refusal the user would give, without opening a dialog. The form is then
        // expected to read the stored answer again, show its message and close.
        exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'N'"));
        return 1;
    };
    hook->clear();
    registrado.lbTermosClick();
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Para utilizar o serviço Notelio")));
    EXPECT_FALSE(registrado.isVisible());
}

// The token and the sign-up's password go only over https: with plain addresses the document, the terms and
// the sign-up are refused before anything is sent, saying why, and nothing is stamped or stored.
TEST_F(ArchiveTest, PlainAddressesGetNoTokenAndNoPassword)
{
    // A second server on plain HTTP; the HTTPS one stays up so that both can be checked for stray
    // requests.
    HttpsStandIn simples(HttpsStandIn::Protocolo::Http);
    ASSERT_TRUE(simples.isRunning());
    {
        // Only the two addresses are replaced; tokens and CA bundle stay as SetUp wrote them. The
        // block ends the IniFile before the uploads read the settings again.
        platform::IniFile ini(test::TestDatabase::instance().folder() + QStringLiteral("/tavil.ini"));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_PRODUCAO"),
                                    simples.baseUrl() + QStringLiteral("/prod/rpc/v1/")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_HOMOLOGACAO"),
                                    simples.baseUrl() + QStringLiteral("/homolog/rpc/v1/")));
    }
    // Builds the expected refusal from the server's address and the environment's path, since the
    // message names the address that was turned down.
    const auto recusa = [&](const char *caminho) {
        return QStringLiteral(
                   "O endereço %1%2 não é https: credenciais e tokens só são enviados ao Notelio por "
                   "https. Nada foi enviado.")
            .arg(simples.baseUrl(), QLatin1String(caminho));
    };
    // Both environments are tried, as each has its own address and token.
    for (const bool producao : {true, false}) {
        TThreadEnviaDadosApi t(kXml, kChave, 10, producao, QStringLiteral("55"),
                               QStringLiteral("17/12/2026"));
        t.Execute();
        // Compared as integers so that a failure prints readable numbers for the scoped enum.
        EXPECT_EQ(int(t.Resultado().situacao), int(TResultadoEnvioApi::Situacao::Recusado));
        EXPECT_EQ(t.Resultado().motivo, recusa(producao ? "/prod/rpc/v1/" : "/homolog/rpc/v1/"));
        EXPECT_FALSE(vendaMarcada(10));
    }
    EXPECT_FALSE(TThreadEnviaTermosApi::EnviaTermos(*conn, LeConfiguracaoNotelio()));

    TfrmNotelio form(nullptr, conn);
    form.show();
    form.edtSenha->setText(QStringLiteral("123456"));
    form.edtSenhaConfirmacao->setText(QStringLiteral("123456"));
    form.btnCadastrar->click();
    // The form puts its usual heading before the same refusal text, separated by two carriage
    // returns.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível efetuar o cadastro.\r\r") +
                                         recusa("/prod/rpc/v1/")});
    EXPECT_TRUE(LeParametro(*conn, QStringLiteral("NOTELIO_EMAIL")).isEmpty());
    // Neither server may have been contacted: the refusal has to come before any connection, not
    // as an answer to one.
    EXPECT_TRUE(simples.requests().empty());
    EXPECT_TRUE(servico.requests().empty());
}

// A quote inside a name would end the quoted value early, so it is written as %22.
TEST(MultipartForm, NamesAreQuotedAndContentKeptByteForByte)
{
    platform::net::MultipartForm f;
    // The content holds a CRLF of its own, which has to stay as it is: four bytes in, the same
    // four out between the blank line and the closing line break.
    f.addField(QStringLiteral("a\"b"), QByteArray("x\r\ny", 4));
    const QByteArray corpo = f.body();
    EXPECT_TRUE(corpo.contains("name=\"a%22b\"\r\n\r\nx\r\ny\r\n"));
    // The last delimiter carries two extra dashes, which tell the receiver that no further part
    // follows.
    EXPECT_TRUE(corpo.endsWith("--" + f.boundary() + "--\r\n"));
    EXPECT_TRUE(f.contentType().startsWith("multipart/form-data; boundary="));
}

} // namespace
