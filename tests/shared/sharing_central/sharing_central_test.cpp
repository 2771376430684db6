#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../routines/db/routine_test_hooks.h"
#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/db/sharing_key_service.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/sharing_central/client_module_multi.h"
#include "standins/https_standin.h"
#include "standins/loopback.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using test::HttpsStandIn;

namespace {

// The generator's name is the last path segment, so this holds only for requests for
// GEN_TB_CLIENTE_ID.
const QString kCaminhoChave = QStringLiteral("/datasnap/rest/TServerMethods/gen_id_SM/GEN_TB_CLIENTE_ID");

class CentralTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_MULTI_CONFIG")});
        // This single row makes the database a secondary company: multi-company use is on and it
        // is not the main base. The tests that count requests to the central rest on these values.
        conn->executeImmediate(QStringLiteral(
            "insert into TB_MULTI_CONFIG (CNPJ, UTILIZA_MULTI_EMPRESA, BASE_PRINCIPAL, USE_RANGE_ID) "
            "values (1, 1, 0, 0)"));
        // The generator has to exist first, because altering a missing sequence is an error.
        garanteGerador(QStringLiteral("GEN_TB_CLIENTE_ID"));
        conn->executeImmediate(QStringLiteral("alter sequence GEN_TB_CLIENTE_ID restart with 7"));
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        ASSERT_TRUE(central.isRunning());
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        setFabricaServicoChaves({});
    }
    // Creates the generator only if the system table does not list it. Pass the name in upper
    // case: Firebird stores unquoted names that way and the comparison is exact, so another
    // spelling would not be found and the create would fail on an existing generator.
    void garanteGerador(const QString &nome)
    {
        platform::db::Query q(*conn,
                              QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"));
        q.param(QStringLiteral("N")).setString(nome);
        q.open();
        if (q.eof()) {
            q.close();
            conn->executeImmediate(QStringLiteral("create sequence ") + nome);
        }
    }
    void responde(int status, const QByteArray &corpo)
    {
        // Captures by value, because the handler runs on later requests, when the arguments of
        // this call are gone. Every request gets the same answer until the handler is replaced.
        central.setHandler([=](const test::ReceivedRequest &) {
            HttpsStandIn::Answer a;
            a.status = status;
            a.body = corpo;
            return a;
        });
    }
    // An increment of 0 reads the generator without moving it, so calling this before and after a
    // step is harmless.
    int geradorAtual() { return GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_CLIENTE_ID"), 0); }

    platform::db::Connection *conn = nullptr;
    QTemporaryDir pasta;
    HttpsStandIn central{HttpsStandIn::Protocolo::Http};
    test::RoutineHooks hooks;
    test::CountingSleeper pausas;
};

TEST_F(CentralTest, SecondaryCompanyTakesTheCentralsKeyAndTheLocalGeneratorRestartsThere)
{
    // Without CentralCompartilhamento.ini the client asks 127.0.0.1.
    InstalaServicoChavesCentral(central.port());
    responde(200, "{\"result\":[501]}");

    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_CLIENTE_ID")), 501);
    EXPECT_EQ(geradorAtual(), 501);

    const auto pedidos = central.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, QByteArray("GET"));
    EXPECT_EQ(QString::fromLatin1(pedidos[0].path), kCaminhoChave);
    // The header shows where the address came from: the host is the default, the port is the one
    // given to InstalaServicoChavesCentral.
    EXPECT_EQ(pedidos[0].header("Host"), QByteArray("127.0.0.1:") + QByteArray::number(central.port()));
    EXPECT_TRUE(hooks.messages->entries().empty());
    EXPECT_EQ(hooks.terminationRequests, 0);
}

TEST_F(CentralTest, TheHostComesFromTheSettingsFile)
{
    const QString ini = pasta.filePath(QStringLiteral("CentralCompartilhamento.ini"));
    GravaValorIni(ini, QStringLiteral("CentralCompartilhamento"), QStringLiteral("Host"), platform::ftString,
                  QStringLiteral("localhost"));
    GravaValorIni(ini, QStringLiteral("CentralCompartilhamento"), QStringLiteral("Porta"),
                  platform::ftInteger, 6380);
    const EnderecoCentral endereco = LeCentralCompartilhamento();
    EXPECT_EQ(endereco.host, QStringLiteral("localhost"));
    EXPECT_EQ(endereco.porta, 6380);

    InstalaServicoChavesCentral(central.port());
    responde(200, "{\"result\":[42]}");
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_CLIENTE_ID")), 42);
    ASSERT_EQ(central.requests().size(), 1u);
    EXPECT_EQ(central.requests()[0].header("Host"),
              QByteArray("localhost:") + QByteArray::number(central.port()));
}

TEST(CentralAddress, DefaultsWithoutTheFile)
{
    QTemporaryDir vazia;
    platform::setProgramFolder(vazia.path());
    const EnderecoCentral endereco = LeCentralCompartilhamento();
    // Unset before vazia goes out of scope and its directory is deleted.
    platform::setProgramFolder(QString());
    EXPECT_EQ(endereco.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(endereco.porta, 0);
}

// Every answer that is not one key from 1 to 999998 is refused; ten refusals end with the message and no key.
TEST_F(CentralTest, BadAnswersAreRetriedAndNeverBecomeAKey)
{
    struct Caso
    {
        const char *nome;
        int status;
        QByteArray corpo;
    };
    // Several bodies hold 501 on purpose, so a lenient reader would return a believable key.
    // 4294967797 is 4294967296 + 501 and would become 501 if cut to 32 bits. In the nested case
    // the key is well formed and comes first; the depth of another member spoils the answer.
    const std::vector<Caso> casos = {
        {"zero", 200, "{\"result\":[0]}"},
        {"above the range", 200, "{\"result\":[999999]}"},
        {"negative", 200, "{\"result\":[-5]}"},
        {"server error", 500, "{\"result\":[501]}"},
        {"not JSON", 200, "<html>501</html>"},
        {"text instead of a number", 200, "{\"result\":[\"501\"]}"},
        {"fraction", 200, "{\"result\":[501.5]}"},
        {"empty result", 200, "{\"result\":[]}"},
        {"no result", 200, "{\"error\":\"x\"}"},
        {"beyond 32 bits", 200, "{\"result\":[4294967797]}"},
        {"nested too deep", 200,
         "{\"result\":[501],\"x\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}"},
    };
    InstalaServicoChavesCentral(central.port());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        hooks.messages->clear();
        // Requests and pauses add up over the cases, so each case is judged by the difference from
        // these starting values.
        const int antes = geradorAtual();
        const size_t pedidosAntes = central.requests().size();
        const size_t pausasAntes = pausas.pauses().size();
        responde(caso.status, caso.corpo);
        EXPECT_THROW(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_CLIENTE_ID")), ChaveNaoObtida);
        EXPECT_EQ(central.requests().size() - pedidosAntes, 10u);
        // Ten attempts give 1 + 10 = 11 pauses, so the last failure is followed by a pause too.
        EXPECT_EQ(pausas.pauses().size() - pausasAntes, 11u); // 300 ms first, then 1 s after each failure
        EXPECT_EQ(geradorAtual(), antes);
        const QStringList textos = hooks.messages->texts();
        ASSERT_EQ(textos.size(), 1);
        EXPECT_TRUE(textos[0].contains(QStringLiteral(
            "Não foi possível obter comunicação com o servidor remoto da Central de Compartilhamento.")));
    }
}

TEST_F(CentralTest, ARefusedConnectionIsRetriedAndGivesNoKey)
{
    // Nothing listens on this port, so the attempts fail at the connection and not on a bad
    // answer.
    const int porta = test::freeLoopbackPort();
    InstalaServicoChavesCentral(porta);
    const int antes = geradorAtual();
    EXPECT_THROW(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_CLIENTE_ID")), ChaveNaoObtida);
    EXPECT_EQ(geradorAtual(), antes);
    EXPECT_EQ(pausas.pauses().size(), 11u);
}

TEST_F(CentralTest, TheProxyPreparesEachCommandOnceAndEncodesTheArgument)
{
    central.setHandler([](const test::ReceivedRequest &r) {
        HttpsStandIn::Answer a;
        // Splits the raw target before decoding. Decoding first would turn %2F into a slash and
        // cut the argument "a/b?c#d ç" down to "b?c#d ç".
        const QString ultimo = QString::fromUtf8(QByteArray::fromPercentEncoding(r.target.split('/').last()));
        if (r.path.contains("/EchoString/"))
            a.body = QByteArray("{\"result\":[\"") + ultimo.toUtf8() + "\"]}";
        else if (r.path.contains("/ReverseString/")) {
            QString invertido = ultimo;
            std::reverse(invertido.begin(), invertido.end());
            a.body = QByteArray("{\"result\":[\"") + invertido.toUtf8() + "\"]}";
        } else
            a.body = "{\"result\":[77]}";
        return a;
    });
    auto modulo = TClientModuleMultiE::CreateModule(nullptr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(modulo->DSRestConnection1.Port, 8080);
    modulo->DSRestConnection1.Port = central.port();
    TServerMethodsClient *proxy = modulo->ServerMethodsClient();
    EXPECT_EQ(modulo->ServerMethodsClient(), proxy);
    EXPECT_FALSE(proxy->InstanceOwner());
    // The command does not exist until the first call prepares it; the second call must then reuse
    // the same object and only raise Execucoes to 2.
    EXPECT_EQ(proxy->gen_id_SMCommand(), nullptr);

    EXPECT_EQ(proxy->gen_id_SM(QStringLiteral("GEN_A")), 77);
    const TDSRestCommand *comando = proxy->gen_id_SMCommand();
    ASSERT_NE(comando, nullptr);
    EXPECT_EQ(proxy->gen_id_SM(QStringLiteral("GEN_B")), 77);
    EXPECT_EQ(proxy->gen_id_SMCommand(), comando);
    EXPECT_EQ(comando->Execucoes, 2);
    EXPECT_EQ(comando->Text, QStringLiteral("TServerMethods.gen_id_SM"));
    EXPECT_EQ(comando->RequestType, QStringLiteral("GET"));
    EXPECT_EQ(comando->Parameters[0].Nome, QStringLiteral("_aGenerator"));
    EXPECT_EQ(comando->Parameters[1].NomeTipo, QStringLiteral("Integer"));

    // A text with path marks stays one path segment.
    EXPECT_EQ(proxy->EchoString(QStringLiteral("a/b?c#d ç")), QStringLiteral("a/b?c#d ç"));
    EXPECT_EQ(proxy->ReverseString(QStringLiteral("abc")), QStringLiteral("cba"));
    const auto pedidos = central.requests();
    ASSERT_EQ(pedidos.size(), 4u);
    EXPECT_EQ(pedidos[1].path, QByteArray("/datasnap/rest/TServerMethods/gen_id_SM/GEN_B"));
    // Slash, question mark, hash and space become %2F, %3F, %23 and %20, and ç becomes its two
    // UTF-8 bytes, %C3%A7.
    EXPECT_EQ(pedidos[2].target,
              QByteArray("/datasnap/rest/TServerMethods/EchoString/a%2Fb%3Fc%23d%20%C3%A7"));

    // A module built directly owns its instance, unlike the one from CreateModule, and its proxy
    // takes over the same value.
    TClientModuleMultiE proprio;
    EXPECT_TRUE(proprio.InstanceOwner());
    EXPECT_TRUE(proprio.ServerMethodsClient()->InstanceOwner());
}

TEST(CentralClient, AnInvalidHostIsRefusedBeforeAnyRequest)
{
    // In a URL the text before @ is user information, so "x@y" would send the request to y.
    // Creating the module accepts these hosts; the refusal comes with the call.
    for (const QString &host : {QStringLiteral(""), QStringLiteral("a b"), QStringLiteral("x@y")}) {
        auto modulo = TClientModuleMultiE::CreateModule(nullptr, host);
        EXPECT_THROW(modulo->ServerMethodsClient()->gen_id_SM(QStringLiteral("GEN_A")), EServerMethodsClient)
            << host.toStdString();
    }
}

} // namespace
