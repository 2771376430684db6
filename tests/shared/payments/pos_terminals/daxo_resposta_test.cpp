/*
 * Runs Resposta_Pedido of TDaxo_Manager against a scripted local HTTP server and checks the answer
 * returned, the messages shown, the polls sent and the log file written. A test loads the server's
 * script with responde, builds a manager on its port with a limit in minutes, and sends the order
 * from PedidoCredito. Time is simulated: the manager reads a clock computed from counted pauses,
 * so poll counts and time limits can be compared exactly. Messages, requests and script live in
 * the fixture, so a test with several calls has to clear or reload them between calls.
 */
#include <QDir>
#include <QFile>

#include "daxo_test_apoio.h"

using namespace tavil;
using shared::pos::TDaxo_Manager;
using shared::pos::TPayload;

namespace {

using DaxoResposta = test::DaxoTest;

// Has to equal the transactionId set by PedidoCredito: an answer that names another id is not
// accepted, and the log file takes its name from this one.
const QByteArray kId = "0123456789ABCDEF0123456789ABCDEF";

QByteArray LeArquivo(const QString &caminho)
{
    // The fallback text makes a missing file look different from an empty one when a comparison
    // fails.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

TEST_F(DaxoResposta, ApprovalAfterTwoEmptyPollsComesBackAndIsLogged)
{
    const QByteArray aprovado =
        R"({"error":null,"event":"PAYMENT_RESPONSE","payload":{"transactionId":")" + kId +
        R"(","approved":true,"flag":"VISA","cardAuthorizationCode":"A1B2","machineSerial":"SN123"}})";
    // Each poll takes the next entry. An empty body means no answer yet, so the third poll is the
    // one that gets the approval.
    responde(kResposta, {"", "", aprovado});
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
    auto r = daxo.Resposta_Pedido(PedidoCredito());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Approved);
    EXPECT_EQ(r->Flag, QStringLiteral("VISA"));
    EXPECT_EQ(r->CardAuthorizationCode, QStringLiteral("A1B2"));
    EXPECT_EQ(r->MachineSerial, QStringLiteral("SN123"));
    const auto polls = pedidos(kResposta);
    ASSERT_EQ(polls.size(), 3u);
    EXPECT_EQ(polls[0].body, R"({"transactionId":")" + kId + R"("})");
    // The first poll is immediate, the next ones 3 s apart (30 pauses of 100 ms each).
    EXPECT_EQ(pausas.count(), 60);
    // The log holds the final answer byte for byte; the two empty polls leave nothing in it.
    EXPECT_EQ(LeArquivo(QDir(pasta.path()).filePath(QStringLiteral("LogDaxo/") + kId + ".json")), aprovado);
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(DaxoResposta, TopLevelMembersOfAnAnswerAreRead)
{
    // There is no payload object and no transactionId here: the members are read from the top
    // level, and a missing id does not reject the answer.
    responde(
        kResposta,
        {R"({"error":null,"approved":true,"flag":"ELO","cardAuthorizationCode":"9","machineSerial":"X"})"});
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
    auto r = daxo.Resposta_Pedido(PedidoCredito());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Approved);
    EXPECT_EQ(r->Flag, QStringLiteral("ELO"));
}

TEST_F(DaxoResposta, OnlyEmptyAnswersEndWithTheTimeOut)
{
    // The fixture never removes the last entry of a script, so this single empty answer repeats
    // for every poll.
    responde(kResposta, {""});
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 1);
    EXPECT_FALSE(daxo.Resposta_Pedido(PedidoCredito()));
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Pedido sem resposta a 1 minuto.")});
    // A poll at 0 s, 3 s, ... 57 s and 60 s; then the minute is over.
    EXPECT_EQ(pedidos(kResposta).size(), 21u);
    EXPECT_GE(fechamentos, 1);

    // Messages pile up in the hook, so they are cleared before the second call. A limit of 0 is
    // replaced by two minutes, as the expected text shows. The clock already stands a minute
    // further on, so the limit has to run from the start of each call.
    mensagens->clear();
    TDaxo_Manager dois(QStringLiteral("127.0.0.1"), porta(), 0);
    EXPECT_FALSE(dois.Resposta_Pedido(PedidoCredito()));
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Pedido sem resposta a 2 minutos.")});
}

TEST_F(DaxoResposta, AServerSlowToAnswerStillEndsWithTheTimeOut)
{
    // Every poll takes 10 s of the client's clock besides its pauses of 100 ms.
    shared::pos::setAmbienteDaxo({[this] {
                                      // The clock jumps 10 s as soon as the server has recorded a
                                      // request. After the fifth poll it has moved 5 x 10 s plus 4
                                      // x 3 s = 62 s, past the limit of 60 s, so no sixth poll
                                      // follows. TearDown still restores the environment saved in
                                      // SetUp.
                                      return inicio.addMSecs(100LL * pausas.count() +
                                                             10000LL * qint64(servidor.requests().size()));
                                  },
                                  [] {}, [this] { ++fechamentos; }});
    responde(kResposta, {""});
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 1);
    EXPECT_FALSE(daxo.Resposta_Pedido(PedidoCredito()));
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Pedido sem resposta a 1 minuto.")});
    // Polls at 0 s, 13 s, 26 s, 39 s and 52 s (each 3 s after the previous answer came, at +10 s).
    EXPECT_EQ(pedidos(kResposta).size(), 5u);
}

TEST_F(DaxoResposta, ErrorAnswersTable)
{
    // Messages for an order start with this text, those for a connection test (ETeste) with the
    // next one.
    const QString falha = QStringLiteral("Pagamento não realizado no POS.\r\n\r\nResposta: ");
    const QString teste =
        QStringLiteral("Teste de conexão com o Daxo sem sucesso.\r\n\r\nVerifique se o Daxo do "
                       "endereço configurado está em execução.\r\nVerifique máquina/IP/porta "
                       "configuradas.\r\n\r\nResposta: ");
    struct Caso
    {
        QByteArray resposta;
        bool eTeste;
        QString mensagem; // empty: none shown
        bool devolve;
    };
    // RoomNotExist fails an order but passes a connection test, in whatever case the name is
    // written. An error with empty name and message refuses silently. A missing error member, a
    // body that is not JSON and a foreign transactionId all end in the uncatalogued text, the last
    // one even though it says approved.
    const std::vector<Caso> casos{
        {R"({"event":"SEND_PAYLOAD_TO_MACHINE","error":{"name":"RoomNotExist","message":"x"}})", false,
         falha + "Verifique se o POS está ligado/conectado e se o número de série do equipamento nas "
                 "configurações "
                 "do sistema está correto.",
         false},
        {R"({"event":"SEND_PAYLOAD_TO_MACHINE","error":{"name":"roomnotexist","message":"x"}})",
         true,
         {},
         true},
        {R"({"error":{"name":"Timeout","message":"Máquina ocupada"},"payload":{"approved":false}})", false,
         falha + "Máquina ocupada.", false},
        {R"({"error":{"name":"Timeout","message":"Máquina ocupada"}})", true, teste + "Máquina ocupada.",
         false},
        {R"({"error":{"name":"","message":""},"payload":{"approved":false}})", false, {}, false},
        {R"({"payload":{"approved":false}})", false, falha + "Retorno Não Catalogado.", false},
        {"<html>garbage</html>", false, falha + "Retorno Não Catalogado.", false},
        {R"({"error":null,"payload":{"transactionId":"FFFF","approved":true}})", false,
         falha + "Retorno Não Catalogado.", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        responde(kResposta, {c.resposta});
        mensagens->clear();
        TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
        daxo.ETeste = c.eTeste;
        auto r = daxo.Resposta_Pedido(PedidoCredito());
        EXPECT_EQ(bool(r), c.devolve);
        if (r) {
            // The answer of this row carries no serial, so SN123 can only come from the order.
            EXPECT_EQ(r->MachineSerial, QStringLiteral("SN123")); // the order sent, in test mode
        }
        EXPECT_EQ(mensagens->texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
    // The test-mode log has its own name.
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("LogDaxo/") + kId + "_TESTE.json")));
}

TEST_F(DaxoResposta, ServerGoneDuringTheWaitEndsItWithTheTransportError)
{
    // Nothing is expected to listen on port 1, so the first poll fails to connect. That ends the
    // wait with a single message, without the time-out text.
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), QStringLiteral("1"), 2);
    EXPECT_FALSE(daxo.Resposta_Pedido(PedidoCredito()));
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts().first().startsWith(QStringLiteral("0 - ")));
    EXPECT_TRUE(mensagens->texts().first().contains(QStringLiteral("/api/daxo/get-server-response")));
}

TEST_F(DaxoResposta, AnIdThatIsNotHexadecimalNamesNoLogFile)
{
    responde(kResposta, {R"({"error":null,"approved":true})"});
    TPayload p = PedidoCredito();
    // Joined to the log folder as it stands, this id would lead out of LogDaxo to fora.json in the
    // program folder, so both places are checked below. The approval is still returned; only the
    // log is left out.
    p.transactionId = QStringLiteral("../fora");
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
    EXPECT_TRUE(daxo.Resposta_Pedido(p));
    EXPECT_TRUE(QDir(TDaxo_Manager::PastaLog()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("fora.json"))));
}

} // namespace
