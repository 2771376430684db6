/*
 * Runs the whole exchange between two companies against real databases and a Redis test server.
 * Company A's rows become JSON documents through getJson, SaveToRedis writes them to one hash per
 * destination, and LoadRedisFromJson applies the hash of the local destination to company B.
 * Databases and server are shared by the tests, so a test empties the tables and flushes the store
 * before it relies on their contents. Files that an exchange may write go to the temporary folder
 * set by Programa. Outcomes are read back through separate clients and queries, not from the
 * objects under test.
 */
#include "shared/persistence/sharing/tabela_json.h"

#include <thread>

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "platform/core/program_folder.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/redis/redis_client.h"
#include "sharing_fixtures.h"
#include "standins/redis_server.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using tavil::test::documento;
using tavil::test::ProgressoGravado;
using tavil::test::RecordingMessageHook;
using tavil::test::RedisTestServer;
using tavil::test::TestDatabase;
using tavil::test::Ttb_teste;

namespace {

const QString kSenha = QStringLiteral("S3nha-Central!");

db::Connection &empresaA()
{
    return TestDatabase::instance().connection();
}

db::Connection &empresaB()
{
    return TestDatabase::second().connection();
}

// The static locals start the server on first use and keep it for the remaining tests. The start
// result is checked at each call, so a failed start shows up in every test that needs the server.
// EXPECT is used because ASSERT cannot stand in a function that returns a value.
RedisTestServer &servidor()
{
    static RedisTestServer s(kSenha);
    static const bool iniciado = s.start();
    EXPECT_TRUE(iniciado) << s.error().toStdString();
    return s;
}

// Opens a new connection at each call, independent of those the table objects use.
redis::RedisClient cliente()
{
    redis::RedisClient c;
    redis::RedisConnectionParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = servidor().port();
    p.password = kSenha;
    c.connect(p);
    return c;
}

// Banco keeps its default db0, which is why the hashes in these tests are named db0.B.TB_TESTE and
// the like. The password can be replaced to provoke a refused login.
void parametros(TParamsCreateJson &params, std::vector<TChave> chaves, const QString &senha = kSenha)
{
    TParamConexaoRedis &c = params.ParamsConexaoRedis();
    c.IP = QStringLiteral("127.0.0.1");
    c.Porta = servidor().port();
    c.SenhaServer = senha;
    c.Chaves = std::move(chaves);
}

// The map sorts by field name, so begin() gives the lowest name and not necessarily the first one
// written.
std::map<QString, QString> hash(const QString &chave)
{
    std::map<QString, QString> m;
    redis::RedisClient c = cliente();
    for (const auto &[campo, valor] : c.hgetall(chave.toUtf8()))
        m[QString::fromUtf8(campo)] = QString::fromUtf8(valor);
    return m;
}

QString valor(db::Connection &conn, const QString &sql)
{
    db::Query q(conn, sql);
    q.open();
    return q.eof() ? QStringLiteral("<none>") : q.field(0).asString();
}

// Company A: three rows, each with a pending change-log row.
void linhasEmpresaA()
{
    // The first two inserts give values by position and depend on the column order in Ttb_teste.
    // Row 3 sets two columns only, so its nulls test that empty columns stay out of the document.
    tavil::test::prepararTbTeste(empresaA());
    for (const char *sql :
         {"insert into tb_teste values (1, 'O''Brien', 12.5, '2024-03-15', '2024-03-15 10:20:30', 0)",
          "insert into tb_teste values (2, 'Ação', 0.12, '2024-01-02', '2024-01-02 00:00:00', 0)",
          "insert into tb_teste (ID, NOME) values (3, 'Maria')"})
        empresaA().executeImmediate(sql);
    // SINC_LOG 0 means not yet exported. An export turns it into 1, and the tests count those rows
    // to see what was marked.
    empresaA().executeImmediate(
        "insert into tb_teste_log (ID, NOME, SINC_LOG) select ID, NOME, 0 from tb_teste");
}

// Points the program folder at a temporary directory for the length of a test. The destructor body
// runs before m_dir is destroyed, so the setting is reset while the directory still exists.
// Declare it before the objects that may write files.
class Programa
{
public:
    Programa() { setProgramFolder(m_dir.path()); }
    ~Programa() { setProgramFolder(QString()); }
    QString caminho(const QString &nome) const { return m_dir.filePath(nome); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(TabelaJson, NamesOfTheEntityTheLogAndTheStoreKey)
{
    TTabelaJson t(nullptr, nullptr, "Ttb_cliente_log");
    // The entity name loses the T prefix and the _log suffix and is put in upper case; the log
    // name adds _log back in lower case.
    EXPECT_EQ(t.getNomeTabelaEntidade(), "TB_CLIENTE");
    EXPECT_EQ(t.getNomeTabelaLog(), "TB_CLIENTE_log");
    TTabelaJson c(nullptr, nullptr, "Ttb_cliente");
    EXPECT_FALSE(c.ChanelSubscribe);
    TParamsCreateJson params;
    params.ParamsConexaoRedis().Chaves = {TChave("A", false), TChave("B", true)};
    // The store key joins Banco, the destination and the entity name with dots; the index picks
    // the destination in Chaves, local or not.
    EXPECT_EQ(c.getChaveRedis(params, 0), "db0.A.TB_CLIENTE");
    EXPECT_EQ(c.getChaveRedis(params, 1), "db0.B.TB_CLIENTE");
    EXPECT_EQ(c.PostFromJson({"{}"}), nullptr);
}

TEST(TabelaJson, DocumentsOfTheRowsAndTheirMarkStatements)
{
    auto hook = RecordingMessageHook::install();
    Programa programa;
    linhasEmpresaA();
    Ttb_teste a(&empresaA());
    a.abrir();
    a.Query()->first();
    // Built for the row the query stands on, so first() above decides that the key is 1.
    EXPECT_EQ(a.getSqlSincronizaLog(), "update tb_teste_log set SINC_LOG = 1  where ID = 1;");
    const QStringList docs = a.getJson(true);
    EXPECT_EQ(docs.join("\n").toStdString(),
              (QStringList{"{\"ID\":1,\"NOME\":\"O'Brien\",\"VALOR\":\"12,50\",\"DATA\":\"2024-03-15\","
                           "\"MOMENTO\":\"2024-03-15 10:20:30\",\"NAOGERARLOG\":0}",
                           "{\"ID\":2,\"NOME\":\"Ação\",\"VALOR\":\"0,12\",\"DATA\":\"2024-01-02\","
                           "\"MOMENTO\":\"2024-01-02 00:00:00\",\"NAOGERARLOG\":0}",
                           "{\"ID\":3,\"NOME\":\"Maria\"}"})
                  .join("\n")
                  .toStdString());
    // getJson walks through all three rows, yet the cursor is on row 1 again afterwards.
    EXPECT_EQ(a.Query()->recNo(), 1);
    // getJson has marked the log rows itself; no other statement of this test does.
    EXPECT_EQ(valor(empresaA(), "select count(*) from tb_teste_log where SINC_LOG = 1"), "3");
    // Without gerarlog.ini in the program folder neither the trace file nor the Logs folder is
    // created.
    EXPECT_FALSE(QFile::exists(programa.caminho("saidaRedis.txt")));
    EXPECT_FALSE(QDir(programa.caminho("Logs")).exists());

    TTabela codigo(nullptr, nullptr, "Ttb_codigo");
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST(TabelaJson, ExportToTwoDestinationsAndImportIntoTheSecondCompany)
{
    auto hook = RecordingMessageHook::install();
    Programa programa;
    cliente().flushdb();
    linhasEmpresaA();
    tavil::test::prepararTbTeste(empresaB());
    // Row 2 already exists in B, so the import has to update it while rows 1 and 3 are inserted.
    empresaB().executeImmediate("insert into tb_teste (ID, NOME, NAOGERARLOG) values (2, 'Velho', 0)");

    // A exports to B and C
    Ttb_teste a(&empresaA());
    auto progressoA = std::make_shared<ProgressoGravado>();
    a.CrudProgressObject = progressoA;
    int pausas = 0;
    a.Pausa = [&pausas](int ms) { // counted, and kept: the field names of each write differ by it
        pausas += ms;
        QThread::msleep(ulong(ms));
    };
    a.abrir();
    TParamsCreateJson exportar;
    parametros(exportar, {TChave("B", false), TChave("C", false)});
    a.SaveToRedis(exportar);
    // Three rows to each of two destinations make six writes, with a pause of 1 ms for each.
    EXPECT_EQ(pausas, 6);
    EXPECT_EQ(progressoA->legendas(),
              (QStringList{"Enviando novas informações de: tb_teste = 3 registros",
                           "Enviando novas informações de tb_teste do B para o servidor remoto: ",
                           "Enviando novas informações de tb_teste do C para o servidor remoto: "}));
    const auto b = hash("db0.B.TB_TESTE");
    const auto c = hash("db0.C.TB_TESTE");
    ASSERT_EQ(b.size(), 3u);
    ASSERT_EQ(c.size(), 3u);
    // The captured digit is the row's position from 0, so a field starting tb_teste_2 must hold
    // the document with ID 3. The name ends in a time with milliseconds.
    static const QRegularExpression nomeCampo(
        QStringLiteral("^tb_teste_([0-2])\\d{6} \\d\\d:\\d\\d:\\d\\d:\\d{3}$"));
    for (const auto &[campo, doc] : b) {
        const auto m = nomeCampo.match(campo);
        ASSERT_TRUE(m.hasMatch()) << campo.toStdString();
        const auto json = nlohmann::json::parse(doc.toStdString());
        EXPECT_EQ(json["ID"].get<int>(), m.captured(1).toInt() + 1);
    }
    EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const auto &p) {
        return p.second == "{\"ID\":1,\"NOME\":\"O'Brien\",\"VALOR\":\"12,50\",\"DATA\":\"2024-03-15\","
                           "\"MOMENTO\":\"2024-03-15 10:20:30\",\"NAOGERARLOG\":0}";
    }));
    EXPECT_EQ(valor(empresaA(), "select count(*) from tb_teste_log where SINC_LOG = 1"), "3");

    // what B cannot apply: a malformed document and a new row without its NOT NULL name
    redis::RedisClient r = cliente();
    // B's hash now has five entries: three that can be applied and these two that cannot.
    r.hset("db0.B.TB_TESTE", "tb_teste_quebrado", "{\"ID\":");
    r.hset("db0.B.TB_TESTE", "tb_teste_sem_nome", documento(9, QString()).toUtf8());
    // an entry of C's hash under a name B consumes: the import removes it from every destination
    const QString consumido = b.begin()->first;
    r.hset("db0.C.TB_TESTE", consumido.toUtf8(), "{}");

    Ttb_teste bTabela(&empresaB());
    auto progressoB = std::make_shared<ProgressoGravado>();
    bTabela.CrudProgressObject = progressoB;
    TParamsCreateJson importar;
    // The flag marks the local destination: B's hash is read and applied, C's is not.
    parametros(importar, {TChave("B", true), TChave("C", false)});
    bTabela.LoadRedisFromJson(importar, false);

    // Row 2 arrives with NAOGERARLOG 0 but ends with 1, because an update sets that column to 1;
    // the inserted row 1 keeps its 0. Nulls show as "-", so row 3 ends in three dashes.
    EXPECT_EQ(valor(empresaB(), "select list(ID || ':' || NOME || ':' || coalesce(VALOR, '-') || ':' || "
                                "coalesce(DATA, '-') || ':' || coalesce(NAOGERARLOG, '-'), '|') from "
                                "(select * from tb_teste order by ID)")
                  .toStdString(),
              "1:O'Brien:12.50:2024-03-15:0|2:Ação:0.12:2024-01-02:1|3:Maria:-:-:-")
        << "";
    EXPECT_EQ(valor(empresaB(), "select MOMENTO from tb_teste where ID = 1"), "15/03/2024 10:20:30");
    // Applied entries are gone, while the two failed ones stay in the store under their names.
    const auto restantesB = hash("db0.B.TB_TESTE");
    ASSERT_EQ(restantesB.size(), 2u);
    EXPECT_TRUE(restantesB.count("tb_teste_quebrado"));
    EXPECT_TRUE(restantesB.count("tb_teste_sem_nome"));
    const auto restantesC = hash("db0.C.TB_TESTE");
    // C held its three entries plus the planted one. Removal goes by field name, so just the
    // planted one disappears.
    EXPECT_EQ(restantesC.size(), 3u); // C's own entries (named at their own writes) stay for C
    EXPECT_FALSE(restantesC.count(consumido));
    const QStringList legendas = progressoB->legendas();
    EXPECT_TRUE(
        legendas.filter(QRegularExpression("^Registro tb_teste_quebrado de tb_teste não aplicado")).size() ==
        1)
        << legendas.join("\n").toStdString();
    EXPECT_TRUE(
        legendas.filter(QRegularExpression("^Registro tb_teste_sem_nome de tb_teste não aplicado")).size() ==
        1)
        << legendas.join("\n").toStdString();
    // The received entries are released after the import and do not leak into a later use of the
    // same parameters.
    EXPECT_TRUE(importar.ParamsConexaoRedis().JsonValuesRedis.empty());
    EXPECT_FALSE(QFile::exists(programa.caminho("saidacommands.txt")));
}

TEST(TabelaJson, AnImportWithoutLocalDestinationChangesNothing)
{
    Programa programa;
    cliente().flushdb();
    tavil::test::prepararTbTeste(empresaB());
    redis::RedisClient r = cliente();
    r.hset("db0.B.TB_TESTE", "tb_teste_0", documento(1, "Um").toUtf8());
    Ttb_teste b(&empresaB());
    TParamsCreateJson importar;
    // The waiting document could be applied, so the untouched table and hash come from the missing
    // local flag alone.
    parametros(importar, {TChave("B", false)});
    b.LoadRedisFromJson(importar, true);
    EXPECT_EQ(valor(empresaB(), "select count(*) from tb_teste"), "0");
    EXPECT_EQ(hash("db0.B.TB_TESTE").size(), 1u);
}

TEST(TabelaJson, TheSubscribedChannelGetsTheStoreKeyAndTheNotificationHashHoldsUtf16)
{
    Programa programa;
    cliente().flushdb();
    linhasEmpresaA();
    // One row remains, so exactly one document is expected, and its name has letters outside
    // ASCII, which the byte check below needs.
    empresaA().executeImmediate("delete from tb_teste where ID <> 2");

    redisContext *ctx = redisConnect("127.0.0.1", servidor().port());
    ASSERT_TRUE(ctx && !ctx->err);
    timeval cincoSegundos{5, 0};
    // A notification that never comes then fails the test after five seconds instead of blocking
    // it.
    redisSetTimeout(ctx, cincoSegundos);
    const QByteArray senha = kSenha.toUtf8();
    // %b takes a pointer and a length. The length must be passed as size_t, because a variadic
    // call does not convert it.
    freeReplyObject(redisCommand(ctx, "AUTH %b", senha.constData(), size_t(senha.size())));
    // Subscribing must come before the export: Redis does not keep published messages for later
    // subscribers.
    freeReplyObject(redisCommand(ctx, "SUBSCRIBE Tavil.web"));

    Ttb_teste a(&empresaA());
    a.ChanelSubscribe = true;
    // The export has to work without a pause function; with a single row there are no names to
    // keep apart.
    a.Pausa = nullptr;
    a.abrir();
    TParamsCreateJson exportar;
    parametros(exportar, {TChave("B", false)});
    a.SaveToRedis(exportar);

    void *resposta = nullptr;
    ASSERT_EQ(redisGetReply(ctx, &resposta), REDIS_OK);
    auto *mensagem = static_cast<redisReply *>(resposta);
    ASSERT_EQ(mensagem->type, REDIS_REPLY_ARRAY);
    // A pushed message has three parts: its kind, the channel and the payload. The payload is the
    // store key, not the document.
    ASSERT_EQ(mensagem->elements, 3u);
    EXPECT_EQ(std::string(mensagem->element[1]->str), "Tavil.web");
    EXPECT_EQ(std::string(mensagem->element[2]->str), "db0.B.TB_TESTE");
    freeReplyObject(resposta);
    redisFree(ctx);

    redis::RedisClient r = cliente();
    // The notification hash is named by the store key followed directly by the channel name.
    const auto notificacao = r.hgetall("db0.B.TB_TESTETavil.web");
    ASSERT_EQ(notificacao.size(), 1u);
    const QString doc =
        QStringLiteral("{\"ID\":2,\"NOME\":\"Ação\",\"VALOR\":\"0,12\",\"DATA\":\"2024-01-02\","
                       "\"MOMENTO\":\"2024-01-02 00:00:00\",\"NAOGERARLOG\":0}");
    QByteArray esperado;
    for (QChar ch : doc) {
        esperado.append(char(ch.unicode() & 0xff));
        esperado.append(char(ch.unicode() >> 8));
    }
    EXPECT_EQ(notificacao[0].second.toHex().toStdString(), esperado.toHex().toStdString());
}

TEST(TabelaJson, AWrongPasswordExportsNothingAndIsNotShown)
{
    auto hook = RecordingMessageHook::install();
    Programa programa;
    // The mere presence of this empty file switches the trace on, so the test can also look for
    // the password there.
    QFile(programa.caminho("gerarlog.ini")).open(QIODevice::WriteOnly);
    cliente().flushdb();
    linhasEmpresaA();
    Ttb_teste a(&empresaA());
    auto progresso = std::make_shared<ProgressoGravado>();
    a.CrudProgressObject = progresso;
    a.abrir();
    TParamsCreateJson exportar;
    const QString errada = QStringLiteral("senha-errada-123");
    parametros(exportar, {TChave("B", false)}, errada);
    a.SaveToRedis(exportar);
    // The whole export reports one error and no progress; the size check also guards the index
    // below.
    ASSERT_EQ(progresso->chamadas.size(), 1);
    EXPECT_TRUE(progresso->chamadas[0].startsWith("max 1 Erro ao postar no REDIS: "))
        << progresso->chamadas[0].toStdString();
    EXPECT_FALSE(progresso->chamadas[0].contains(errada));
    EXPECT_TRUE(hash("db0.B.TB_TESTE").empty());
    // Nothing was sent, so no log row may be marked, otherwise these changes would count as
    // exported.
    EXPECT_EQ(valor(empresaA(), "select count(*) from tb_teste_log where SINC_LOG = 1"), "0");
    for (const QString &texto : hook->texts())
        EXPECT_FALSE(texto.contains(errada));
    QFile saida(programa.caminho("saidaRedis.txt"));
    // The trace file is created even though the export fails, and it stays empty.
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saida.readAll().isEmpty());
    EXPECT_EQ(saida.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    Ttb_teste b(&empresaB());
    auto progressoB = std::make_shared<ProgressoGravado>();
    b.CrudProgressObject = progressoB;
    TParamsCreateJson importar;
    parametros(importar, {TChave("B", true)}, errada);
    // The import goes through the same refused login and reports it under its own caption.
    b.LoadRedisFromJson(importar, false);
    ASSERT_EQ(progressoB->chamadas.size(), 1);
    EXPECT_TRUE(progressoB->chamadas[0].startsWith("max 1 Erro ao buscar na base REDIS: "));
    EXPECT_FALSE(progressoB->chamadas[0].contains(errada));
}

TEST(TabelaJson, WithTheTraceSwitchTheImportWritesItsStatementsOwnerOnly)
{
    Programa programa;
    QFile(programa.caminho("gerarlog.ini")).open(QIODevice::WriteOnly);
    cliente().flushdb();
    tavil::test::prepararTbTeste(empresaB());
    // Key 4 exists, so the document becomes an update and NAOGERARLOG is forced to 1 although it
    // arrives as 0.
    empresaB().executeImmediate("insert into tb_teste (ID, NOME) values (4, 'Antigo')");
    redis::RedisClient r = cliente();
    r.hset("db0.B.TB_TESTE", "tb_teste_0", "{\"ID\":4,\"NOME\":\"Novo\",\"NAOGERARLOG\":0}");
    Ttb_teste b(&empresaB());
    TParamsCreateJson importar;
    parametros(importar, {TChave("B", true)});
    b.LoadRedisFromJson(importar, false);
    QFile saida(programa.caminho("saidacommands.txt"));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    // The data statement precedes the mark of its log row, and each line ends with CR LF.
    EXPECT_EQ(QString::fromUtf8(saida.readAll()),
              "update tb_teste set NOME = 'Novo' ,NAOGERARLOG = 1 where ID = 4;\r\n"
              "update tb_teste_log set sinc_log = 1  where  ID = 4;\r\n");
    EXPECT_EQ(saida.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // Name and number are joined into one text, so "Novo1" confirms both columns at once and shows
    // that the traced update really ran.
    EXPECT_EQ(valor(empresaB(), "select NOME || NAOGERARLOG from tb_teste where ID = 4"), "Novo1");
    EXPECT_EQ(QDir(programa.caminho("Logs")).entryList(QDir::Files).size(), 2);
}
