/*
 * Feeds received JSON rows of tb_teste to TParamsCreateJson and compares the SQL it builds with
 * exact expected text. A test empties the table, hands the rows over with receber and then calls
 * gerar for finished SQL text or gerarComandos for parameterised commands plus refusals. Both go
 * through gerarDDLRegistros on the shared test connection, so rows already in tb_teste decide
 * between insert and update. The position of a row in the list given to receber is the number that
 * commands and refusals refer back to. The tests compare the generated statements and do not run
 * them.
 */
#include "shared/persistence/sharing/params_create_json.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "sharing_fixtures.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using tavil::test::documento;
using tavil::test::ProgressoGravado;
using tavil::test::RecordingMessageHook;
using tavil::test::TestDatabase;
using tavil::test::Ttb_teste;

namespace {

db::Connection &conn()
{
    return TestDatabase::instance().connection();
}

// Entries are named tb_teste_0, tb_teste_1 and so on, and replace whatever an earlier call left,
// so position i here is the number later found in entradas and entrada.
void receber(TParamsCreateJson &params, const QStringList &documentos)
{
    auto &entradas = params.ParamsConexaoRedis().JsonValuesRedis;
    entradas.clear();
    for (int i = 0; i < documentos.size(); ++i)
        entradas.emplace_back(QStringLiteral("tb_teste_%1").arg(i), documentos[i]);
}

QStringList gerar(TParamsCreateJson &params, Ttb_teste &tabela)
{
    // Seeded on purpose: the exact size and equality checks of the callers hold only if
    // gerarDDLRegistros drops what the list held before.
    QStringList lista{QStringLiteral("left over")};
    db::Query q(conn());
    params.gerarDDLRegistros(tabela, lista, q);
    return lista;
}

// The statements and the refused entries of what was received.
std::pair<std::vector<TComandoRecebido>, std::vector<TEntradaRecusada>>
gerarComandos(TParamsCreateJson &params, Ttb_teste &tabela)
{
    std::vector<TComandoRecebido> comandos;
    std::vector<TEntradaRecusada> recusadas;
    db::Query q(conn());
    params.gerarDDLRegistros(tabela, comandos, recusadas, q);
    return {std::move(comandos), std::move(recusadas)};
}

// The prefix must be long enough to tell the tables apart: "update tb_teste" alone would count
// both "update tb_teste set" and "update tb_teste_log".
int contar(const QStringList &lista, const QString &inicio)
{
    int n = 0;
    for (const QString &s : lista)
        n += s.startsWith(inicio) ? 1 : 0;
    return n;
}

} // namespace

TEST(ParamsCreateJson, DefaultsOfTheConnectionParameters)
{
    TParamsCreateJson params;
    const TParamConexaoRedis &c = params.ParamsConexaoRedis();
    EXPECT_EQ(c.Banco, "db0");
    EXPECT_TRUE(c.SenhaServer.isEmpty());
    EXPECT_TRUE(c.IP.isEmpty());
    EXPECT_EQ(c.Porta, 0);
    // While this is on, generation adds for an accepted row a statement that marks its log row; a
    // test that wants none switches it off.
    EXPECT_TRUE(c.LimparChave);
    EXPECT_TRUE(c.Chaves.empty());
    EXPECT_NE(c.DataSet(), nullptr);
    TChave chave("A", true);
    EXPECT_EQ(chave.Valor, "A");
    EXPECT_TRUE(chave.Local);
}

TEST(ParamsCreateJson, ExistenceQueryAndMarkStatementOfTheExample)
{
    // These texts are built without a connection. The table name is the class name without its
    // leading T, so Ttb_cliente gives tb_cliente.
    TTabela cliente(nullptr, nullptr, "Ttb_cliente");
    TTavilField *id = cliente.addField();
    id->setField("ID_CLIENTE");
    id->setFieldType(ftInteger);
    id->setPK(true);
    QString marca;
    // The key value appears twice, as a selected column and in the condition, unquoted because the
    // field is ftInteger. Spacing is compared too, including the double space after where.
    EXPECT_EQ(TParamsCreateJson::montaConsultaExistencia(cliente, {15}, &marca),
              "Select count(*) as qtd, 15 as ID_CLIENTE from tb_cliente where  ID_CLIENTE = 15");
    EXPECT_EQ(marca, "update tb_cliente_log set sinc_log = 1  where  ID_CLIENTE = 15;");

    TTabela codigo(nullptr, nullptr, "Ttb_codigo");
    TTavilField *cod = codigo.addField();
    cod->setField("CODIGO");
    cod->setFieldType(ftString);
    // A unique column serves as the key just as a primary key does. Its text value is quoted and
    // the inner quote doubled, so O'B becomes 'O''B'.
    cod->UNQ = true;
    EXPECT_EQ(TParamsCreateJson::montaConsultaExistencia(codigo, {"O'B"}),
              "Select count(*) as qtd, 'O''B' as CODIGO from tb_codigo where  CODIGO = 'O''B'");
}

TEST(ParamsCreateJson, GroupsOfFiftyWithRepeatedKeysInsideAndAcrossGroups)
{
    auto hook = RecordingMessageHook::install();
    tavil::test::prepararTbTeste(conn());
    Ttb_teste tabela(&conn());
    auto progresso = std::make_shared<ProgressoGravado>();
    tabela.CrudProgressObject = progresso;
    QStringList docs;
    // Row i carries key i + 1 until three rows are replaced below. The groups are rows 0 to 49, 50
    // to 99 and 100 to 119.
    for (int i = 0; i < 120; ++i)
        docs << documento(i + 1, QStringLiteral("Nome %1").arg(i + 1));
    // The table is empty, so a key counts as known only when it came earlier in the same group.
    // Row 10 repeats row 5, while rows 50 and 100 repeat rows 49 and 99, just across a group
    // border.
    docs[10] = documento(6, "Seis de novo");       // same group as key 6: an update
    docs[50] = documento(50, "Cinquenta de novo"); // key 50 came in the first group: a new insert
    docs[100] = documento(100, "Cem de novo");     // key 100 came in the second group: a new insert
    TParamsCreateJson params;
    receber(params, docs);
    const QStringList lista = gerar(params, tabela);

    // Of 120 rows one is a repeat inside its group, which leaves 119 inserts and 1 update; with
    // 120 marks the list holds 240 statements.
    EXPECT_EQ(contar(lista, "insert into tb_teste"), 119);
    EXPECT_EQ(contar(lista, "update tb_teste set"), 1);
    EXPECT_EQ(contar(lista, "update tb_teste_log"), 120);
    ASSERT_EQ(lista.size(), 240);
    // Marks follow all inserts and updates, so they fill positions 120 to 239.
    for (int i = 120; i < 240; ++i)
        EXPECT_TRUE(lista[i].startsWith("update tb_teste_log set sinc_log = 1  where  ID = "))
            << lista[i].toStdString();
    // Shows the conversions: "1,50" becomes 1.5000, the dashes of dates become slashes, and the
    // key moves from the set list to the condition.
    EXPECT_TRUE(
        lista.contains("update tb_teste set NOME = 'Seis de novo' ,VALOR = 1.5000 ,DATA = '2024/03/15' "
                       ",MOMENTO = '2024/03/15 10:20:30' ,NAOGERARLOG = 0 where ID = 6;"))
        << lista.join("\n").toStdString();

    // Both passes announce and count the 120 received rows, not the 240 statements, so the second
    // maximum is 120 as well.
    QStringList esperadas{"max 120 Gerando DDL tb_teste"};
    for (int i = 0; i < 120; ++i)
        esperadas << "inc 1";
    esperadas << "max 120 Adicionando DDL tb_teste";
    for (int i = 0; i < 120; ++i)
        esperadas << "inc 1";
    EXPECT_EQ(progresso->chamadas, esperadas);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join("\n").toStdString();
}

TEST(ParamsCreateJson, AKnownKeyIsUpdatedAndMissingOrNullColumnsAreLeftOut)
{
    auto hook = RecordingMessageHook::install();
    tavil::test::prepararTbTeste(conn());
    // Key 7 exists before generation and key 8 does not, so the two rows below take different
    // paths.
    conn().executeImmediate("insert into tb_teste (ID, NOME) values (7, 'Antigo')");
    Ttb_teste tabela(&conn());
    TParamsCreateJson params;
    // Switched off so that the expected list holds the two data statements without marks.
    params.ParamsConexaoRedis().LimparChave = false;
    receber(params, {"{\"ID\":7,\"NOME\":\"Novo\"}", "{\"ID\":8,\"NOME\":\"O'Brien\",\"VALOR\":null}"});
    const QStringList lista = gerar(params, tabela);
    EXPECT_EQ(lista, (QStringList{"update tb_teste set NOME = 'Novo' where ID = 7;",
                                  "insert into tb_teste ( ID\n, NOME\n) values ( 8\n, 'O''Brien'\n);"}));

    // The same entries are used again: building the text form does not consume them.
    const auto [comandos, recusadas] = gerarComandos(params, tabela);
    ASSERT_EQ(comandos.size(), 2u);
    // Set values are numbered before the key, so P0 is the name and P1 is 7.
    EXPECT_EQ(comandos[0].comando.sql, "update tb_teste set NOME = :P0 where ID = :P1");
    EXPECT_TRUE(comandos[0].atualizacao);
    EXPECT_EQ(comandos[1].comando.sql, "insert into tb_teste (ID, NOME) values (:P0, :P1)");
    // A bound value keeps its single quote as received; doubling belongs to the text form above.
    EXPECT_EQ(comandos[1].comando.parametros[1].valor.toString(), "O'Brien");
    EXPECT_EQ(comandos[1].entradas, std::vector<int>{1});
    EXPECT_TRUE(recusadas.empty());
}

TEST(ParamsCreateJson, MalformedDocumentsAndWrongValuesAreRefusedAlone)
{
    auto hook = RecordingMessageHook::install();
    tavil::test::prepararTbTeste(conn());
    Ttb_teste tabela(&conn());
    TParamsCreateJson params;
    // a crafted document cannot add rows: each entry must be one object
    receber(params, {documento(1, "Um"), "{\"ID\":2},{\"ID\":3,\"NOME\":\"x\"}", "[1,2]",
                     "{\"ID\":4,\"NOME\":\"Quatro\",\"DATA\":\"ontem\"}", "{\"NOME\":\"sem chave\"}",
                     documento(5, "Cinco")});
    const auto [comandos, recusadas] = gerarComandos(params, tabela);
    // ASSERT, not EXPECT, because the lines below index the vector and a shorter one would be read
    // past its end.
    ASSERT_EQ(recusadas.size(), 4u);
    EXPECT_EQ(recusadas[0].entrada, 1);
    EXPECT_TRUE(recusadas[0].erro.startsWith("TJSONObject.ParseJSONValue "))
        << recusadas[0].erro.toStdString();
    EXPECT_EQ(recusadas[1].entrada, 2);
    EXPECT_EQ(recusadas[2].entrada, 3);
    // Row 3 is valid JSON, so it passes the parser and fails later, when "ontem" is converted to a
    // date; hence the different prefix.
    EXPECT_TRUE(recusadas[2].erro.startsWith("Converter.JSON.Source(")) << recusadas[2].erro.toStdString();
    EXPECT_EQ(recusadas[3].entrada, 4);
    ASSERT_EQ(comandos.size(), 4u); // two inserts, two marks
    // Numbers refer to the received list, gaps included: the second insert belongs to row 5, not
    // to position 1 among the accepted rows.
    EXPECT_EQ(comandos[0].entradas, std::vector<int>{0});
    EXPECT_EQ(comandos[1].entradas, std::vector<int>{5});
    EXPECT_EQ(comandos[2].comando.sql, "update tb_teste_log set SINC_LOG = 1 where ID = :P0");
}

// A received row nesting 100,000 lists (200 KB) in a column, or holding a number beyond the 64-bit integer
// range, is refused alone before it is read; the rows beside it go on.
TEST(ParamsCreateJson, ARowNestedTooDeepOrWithANumberOutOfRangeIsRefusedAlone)
{
    auto hook = RecordingMessageHook::install();
    tavil::test::prepararTbTeste(conn());
    Ttb_teste tabela(&conn());
    TParamsCreateJson params;
    const QString aninhada = QStringLiteral("{\"ID\":2,\"NOME\":") + QString(100000, QLatin1Char('[')) +
                             QString(100000, QLatin1Char(']')) + QLatin1Char('}');
    // 18446744073709551615 is 2^64 - 1: it fits an unsigned 64-bit integer but not a signed one,
    // whose maximum is 9223372036854775807.
    receber(params, {documento(1, "Um"), aninhada, "{\"ID\":18446744073709551615,\"NOME\":\"Três\"}",
                     documento(4, "Quatro")});
    const auto [comandos, recusadas] = gerarComandos(params, tabela);
    ASSERT_EQ(recusadas.size(), 2u);
    EXPECT_EQ(recusadas[0].entrada, 1);
    EXPECT_EQ(recusadas[0].erro,
              "TJSONObject.ParseJSONValue resposta inválida: mais de 40 níveis de objetos e listas");
    EXPECT_EQ(recusadas[1].entrada, 2);
    EXPECT_EQ(recusadas[1].erro,
              "TJSONObject.ParseJSONValue a resposta traz um número fora do intervalo aceito");
    ASSERT_EQ(comandos.size(), 4u); // two inserts, two marks
    EXPECT_EQ(comandos[0].entradas, std::vector<int>{0});
    EXPECT_EQ(comandos[1].entradas, std::vector<int>{3});
}

TEST(ParamsCreateJson, AnUpdateWhoseKeyHasAKindWithoutLiteralIsRefusedAloneAndNothingOfItRuns)
{
    auto hook = RecordingMessageHook::install();
    tavil::test::prepararTbTeste(conn());
    // NAOGERARLOG is 1 here to match the true of the first entry, since that column becomes part
    // of the key below.
    conn().executeImmediate("insert into tb_teste (ID, NOME, NAOGERARLOG) values (7, 'Antigo', 1)");
    Ttb_teste tabela(&conn());
    // A second key column of a kind the statements have no literal for.
    for (TTavilField *f : tabela.Fields()) {
        if (f->Field() == QLatin1String("NAOGERARLOG")) {
            // Changes this object's description of the column; the column in the database stays an
            // integer.
            f->setFieldType(ftBoolean);
            f->UNQ_VIRTUAL = true;
        }
    }
    TParamsCreateJson params;
    params.ParamsConexaoRedis().LimparChave = true;
    receber(params, {"{\"ID\":7,\"NOME\":\"Novo\",\"NAOGERARLOG\":true}",
                     "{\"ID\":8,\"NOME\":\"Oito\",\"NAOGERARLOG\":false}"});
    const auto [comandos, recusadas] = gerarComandos(params, tabela);
    ASSERT_EQ(recusadas.size(), 1u);
    EXPECT_EQ(recusadas[0].entrada, 0);
    // The message speaks of the update, which shows that entry 0 was recognised as an existing row
    // before its key was refused.
    EXPECT_EQ(recusadas[0].erro, "Não é possível montar o update da tabela tb_teste: a chave NAOGERARLOG não "
                                 "tem valor de um tipo suportado.");
    // The other entry goes on: its insert and its mark; nothing for the refused one, not even its mark.
    for (const TComandoRecebido &c : comandos) {
        EXPECT_EQ(c.entradas, std::vector<int>{1}) << c.comando.sql.toStdString();
        EXPECT_FALSE(c.comando.sql.startsWith("update tb_teste set")) << c.comando.sql.toStdString();
    }
    ASSERT_EQ(comandos.size(), 2u);
    EXPECT_TRUE(comandos[0].comando.sql.startsWith("insert into tb_teste ("));
}
