#include "shared/routines/messaging/sms_sender.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "standins/gsm_modem_standin.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using test::GsmModemStandIn;

namespace {

class SMSEnvio : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir pasta;
    // Remembers the global path before SetUp replaces it; without the restore in TearDown, later
    // tests in the same process would use a file in a deleted folder.
    QString iniAnterior = ArquivoIniLocal;
    // Collects the texts that would be shown to the user, so that tests can compare them and no
    // dialog waits for an answer.
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();

    void SetUp() override
    {
        tdb.emptyTables({QStringLiteral("TB_SMS"), QStringLiteral("TB_EMITENTE")});
        executa("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, NOME_FANTA) values (1, '11222333000181', "
                "'LOJA MODELO LTDA', ' Loja Modelo ')");
        ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
    }
    void TearDown() override { ArquivoIniLocal = iniAnterior; }
    void executa(const char *sql) { platform::db::Query(tdb.connection(), QString::fromUtf8(sql)).execute(); }
    // Writes the route that TSMS uses: 1 is the modem and 0 the gateway, the same values as the
    // route argument of DisparaSMS.
    void servidor(int valor)
    {
        GravaParametroIni(ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                          platform::ftInteger, valor);
    }
    static TConfiguracaoGatewaySMS modem(const GsmModemStandIn &m)
    {
        TConfiguracaoGatewaySMS c;
        c.portaModem = m.devicePath();
        c.timeoutModemMilissegundos = 300;
        return c;
    }
    struct Linha
    {
        QString assunto, telefone, status, mensagem;
    };
    // Reads the recorded messages in id order. The date is not returned but checked here, so every
    // test that reads the rows also proves that DT_SMS was filled, for a failed message too.
    std::vector<Linha> linhas()
    {
        std::vector<Linha> r;
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("select ASSUNTO, TELEFONE, STATUS, MENSAGEM, DT_SMS "
                                             "from TB_SMS order by ID_SMS"));
        for (q.open(); !q.eof(); q.next()) {
            EXPECT_FALSE(q.field(4).isNull());
            r.push_back(
                {q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()});
        }
        return r;
    }
};

TEST_F(SMSEnvio, TheModemRouteTriesThreeTimesAndReinitialisesBeforeTheThird)
{
    GsmModemStandIn aceita;
    // The accents are removed on the way to the modem, so "Olá, ação" arrives as "Ola, acao".
    EXPECT_EQ(DisparaSMS(QStringLiteral("LOJA"), QStringLiteral("5549999998888"), QStringLiteral("Olá, ação"),
                         QString(), QString(), 1, modem(aceita))
                  .resposta,
              QStringLiteral("OK"));
    ASSERT_EQ(aceita.mensagens().size(), 1u);
    EXPECT_EQ(aceita.mensagens().front().texto, "Ola, acao");

    GsmModemStandIn erro(GsmModemStandIn::Modo::Erro);
    EXPECT_EQ(DisparaSMS(QStringLiteral("LOJA"), QStringLiteral("5549999998888"), QStringLiteral("x"),
                         QString(), QString(), 1, modem(erro))
                  .resposta,
              QStringLiteral("[-2] - Modem retornou erro"));
    // Each try reaches the modem as a message even though it answers with an error, so three
    // messages mean three tries.
    EXPECT_EQ(erro.mensagens().size(), 3u);
    // The first two tries fill indexes 0 to 3 with two commands each, so a reset between the
    // second and third try stands at index 4. A reset before each try, or after the last one,
    // would fail one of the two checks.
    const auto comandos = erro.comandos();
    EXPECT_EQ(std::count(comandos.begin(), comandos.end(), QByteArray("ATZ")), 1);
    // The re-initialisation comes after the second try.
    EXPECT_EQ(std::find(comandos.begin(), comandos.end(), QByteArray("ATZ")) - comandos.begin(), 4);

    GsmModemStandIn silencio(GsmModemStandIn::Modo::Silencio);
    EXPECT_EQ(DisparaSMS(QStringLiteral("LOJA"), QStringLiteral("5549999998888"), QStringLiteral("x"),
                         QString(), QString(), 1, modem(silencio))
                  .resposta,
              QStringLiteral("[-1] - Erro de comunicação serial"));
    // The modem's failures come back as a number in brackets with a text, unlike the bare "-3" of
    // the gateway.
    GsmModemStandIn ilegivel(GsmModemStandIn::Modo::Ilegivel);
    EXPECT_EQ(DisparaSMS(QStringLiteral("LOJA"), QStringLiteral("5549999998888"), QStringLiteral("x"),
                         QString(), QString(), 1, modem(ilegivel))
                  .resposta,
              QStringLiteral("[-3] - Modem retornou caractere(s) inválido(s)"));
    // The credit query of the modem asks nothing of it.
    EXPECT_EQ(DisparaSMS(QString(), QString(), QString(), QString(), QString(), 1, modem(aceita)).resposta,
              QStringLiteral("0"));
    // At this level failures are only returned. Showing them is left to TSMS, as the next test
    // checks.
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(SMSEnvio, TSMSOnTheModemSendsWithoutCreditAndRecordsEachOutcome)
{
    servidor(1);
    GsmModemStandIn aparelho;
    TSMS sms(tdb.connection());
    sms.configuracao = modem(aparelho);
    // Sixty characters, ten more than the recorded subject keeps; the row below must hold the
    // first fifty rather than fail.
    const QString assunto = QString(60, QLatin1Char('A'));
    EXPECT_TRUE(sms.EnviaSMS(assunto, QStringLiteral("  Lembrete  "), QStringLiteral("(49) 9999-8888"), 5));
    ASSERT_EQ(aparelho.mensagens().size(), 1u);
    // The ten digits of "(49) 9999-8888" get "55" in front, twelve in all. The same form is stored
    // in the row.
    EXPECT_EQ(aparelho.mensagens().front().numero, "554999998888");
    EXPECT_EQ(aparelho.comandos().front(), "AT+CMGF=1"); // no credit asked before

    // The same device is switched to errors, so the second message goes through the same TSMS
    // object and settings as the first.
    aparelho.defineModo(GsmModemStandIn::Modo::Erro);
    EXPECT_FALSE(
        sms.EnviaSMS(QStringLiteral("Aviso"), QStringLiteral("x"), QStringLiteral("49 99999 8888"), 5));
    EXPECT_EQ(hook->texts(), QStringList{"SMS não enviado.\r[-2] - Modem retornou erro"});

    const auto l = linhas();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].assunto, QString(50, QLatin1Char('A')));
    EXPECT_EQ(l[0].telefone, QStringLiteral("554999998888"));
    EXPECT_EQ(l[0].status, kSMSEnviado);
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Lembrete"));
    EXPECT_EQ(l[1].telefone, QStringLiteral("5549999998888"));
    // A failed message is still recorded, with the status of a queued one, so it is not lost.
    EXPECT_EQ(l[1].status, kSMSAEnviar);
}

TEST_F(SMSEnvio, TSMSOnTheGatewayAsksTheCreditFirst)
{
    servidor(0);
    test::HttpsStandIn gateway;
    QByteArray saldo = "SEM SALDO";
    // The handler holds saldo by reference, so changing the variable between calls changes the
    // next answer. Any path other than the credit query is answered as an accepted message, which
    // would expose a sending that should not happen.
    gateway.setHandler([&](const test::ReceivedRequest &r) {
        if (r.path == "/v1/creditos.xml")
            return test::HttpsStandIn::Answer{200, "<r><saldo>" + saldo + "</saldo></r>", "application/xml"};
        return test::HttpsStandIn::Answer{200, "<r><status>OK 9</status></r>", "application/xml"};
    });
    TSMS sms(tdb.connection());
    sms.configuracao.endereco = gateway.baseUrl();
    sms.configuracao.caBundle = gateway.caBundle();
    // A text saying there is no credit and a balance of 0 lead to the same notice, while "-3" is
    // reported as a connection error.
    const struct
    {
        QByteArray saldo;
        const char *aviso;
    } semEnvio[] = {{"SEM SALDO", "Não há saldo suficiente"},
                    {"0", "Não há saldo suficiente"},
                    {"-3", "Erro de conexão. Verifique a sua internet."}};
    for (const auto &c : semEnvio) {
        saldo = c.saldo;
        // Cleared on each round, so the comparison sees the notice of this case alone.
        hook->clear();
        EXPECT_FALSE(
            sms.EnviaSMS(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("49999998888"), 1));
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.aviso)});
    }
    // A balance that is neither a number nor a known answer raises an exception instead of
    // returning false.
    saldo = "dez";
    EXPECT_THROW(sms.EnviaSMS(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("49999998888"), 1),
                 std::runtime_error);
    // None of the four refused calls left a row, unlike a failure on the modem, which records a
    // queued one: here the message is given up before it is recorded.
    EXPECT_TRUE(linhas().empty());
    for (const auto &r : gateway.requests())
        EXPECT_EQ(r.path, "/v1/creditos.xml"); // nothing sent

    saldo = "12";
    hook->clear();
    EXPECT_TRUE(sms.EnviaSMS(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("(49) 9999-8888"), 1));
    EXPECT_TRUE(hook->texts().isEmpty());
    ASSERT_EQ(linhas().size(), 1u);
    EXPECT_EQ(linhas()[0].telefone, QStringLiteral("554999998888"));
    // The credit query comes first, so the last request is the message itself, and it carries the
    // number with "55".
    EXPECT_TRUE(gateway.requests().back().body.contains("<numero_destino>554999998888</numero_destino>"));
}

// The serial and the token travel in the gateway's address: a plain one is refused before anything is sent,
// with the credit query and with a message alike.
TEST_F(SMSEnvio, APlainGatewayAddressGetsNothing)
{
    test::HttpsStandIn simples(test::HttpsStandIn::Protocolo::Http);
    // Without this check a server that never started would also show zero requests, and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(simples.isRunning());
    TConfiguracaoGatewaySMS c;
    c.endereco = simples.baseUrl();
    c.prefixoToken = QStringLiteral("ab");
    // An empty text makes the call a credit query, the second value makes it a message; both must
    // be refused alike.
    for (const QString &mensagem : {QString(), QStringLiteral("Olá")}) {
        const TRespostaSMS r = DisparaSMS(QStringLiteral("Loja"), QStringLiteral("5549999998888"), mensagem,
                                          QStringLiteral("NSE-1"), QStringLiteral("11222333000181"), 0, c);
        // The same "-3" stands for an unreachable service, so a queued message that gets it stays
        // queued. The reason travels separately in aviso.
        EXPECT_EQ(r.resposta, QStringLiteral("-3"));
        EXPECT_EQ(r.aviso,
                  QStringLiteral("O endereço %1 não é https: credenciais e tokens só são enviados ao "
                                 "serviço de SMS por https. Nada foi enviado.")
                      .arg(simples.baseUrl()));
    }
    EXPECT_TRUE(simples.requests().empty());
}

TEST(SMSLembrete, TheReminderTextByDueDate)
{
    // The current day is passed in as an argument, so the expected texts can contain fixed dates.
    const QDate hoje(2026, 3, 10);
    // The raw value counts ten-thousandths: 12345600 / 10000 is 1234.56, printed as "1.234,56".
    const platform::Currency valor = platform::Currency::fromRaw(12345600);
    // The day before, the same day and the day after cover the three wordings. The due date equal
    // to today has its own text and belongs neither to the past nor to the future.
    const struct
    {
        QDate vencimento;
        const char *texto;
    } casos[] = {
        {hoje.addDays(-1),
         "Prezado Cliente Loja! Estamos lembrando, sua conta n. 123-A valor R$ 1.234,56 venceu em "
         "09/03/2026"},
        {hoje,
         "Prezado Cliente Loja! Estamos lembrando, sua conta n. 123-A valor R$ 1.234,56 está vencendo HOJE "
         "10/03/2026"},
        {hoje.addDays(1),
         "Prezado Cliente Loja! Estamos lembrando, sua conta n. 123-A valor R$ 1.234,56 estará "
         "vencendo em 11/03/2026"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(
            TextoLembreteSMS(QStringLiteral(" Loja "), QStringLiteral("123-A"), valor, c.vencimento, hoje),
            QString::fromUtf8(c.texto));
}

TEST_F(SMSEnvio, TheModemOfTheLocalSettingsAnswersAt)
{
    GsmModemStandIn aparelho;
    GravaParametroIni(ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("PortaModem"),
                      platform::ftString, aparelho.devicePath());
    EXPECT_EQ(LeConfiguracaoModem(), 1);
    // The check sends a single "AT" and nothing else, so it neither resets the modem nor sends a
    // message.
    EXPECT_EQ(aparelho.comandos(), std::vector<QByteArray>{"AT"});
    // Replaces the port with one that does not exist. The result must be 0, as a plain answer and
    // not an exception.
    GravaParametroIni(ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("PortaModem"),
                      platform::ftString, QStringLiteral("/dev/pts/nao-existe-999"));
    EXPECT_EQ(LeConfiguracaoModem(), 0);
}

} // namespace
