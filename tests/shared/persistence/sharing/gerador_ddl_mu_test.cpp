/*
 * Checks the builders of insert, update and delete statements. Columns and values are collected
 * with addFieldValue and then turned either into literal SQL by getDDL or into a command with
 * bound parameters by getComando. The literal form is compared as text, while the bound form is
 * also run against tb_mu_teste and read back. Collected columns stay until clearDDL or
 * getDDL(true) drops them, so one builder can give both forms or be used again for the next row.
 */
#include "shared/persistence/sharing/gerador_ddl_mu.h"

#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/persistence/schema/ddl_types.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using tavil::test::RecordingMessageHook;
using tavil::test::TestDatabase;

namespace {

db::Connection &conn()
{
    return TestDatabase::instance().connection();
}

// A table of the kinds the generators write, created once in each database the tests meet (a suite starts
// from the fresh one).
void prepararTabela()
{
    // The catalogue keeps unquoted names in upper case, so the search uses TB_MU_TESTE although
    // the table is created in lower case.
    db::Query existe(
        conn(), QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'TB_MU_TESTE'"));
    existe.open();
    if (existe.field(0).asInteger() == 0)
        conn().executeImmediate(
            "create table tb_mu_teste (ID integer not null primary key, NOME varchar(40), "
            "VALOR numeric(15,4), DATA date, HORA time, MOMENTO timestamp, OBS blob sub_type 1)");
    // Runs on each call, also when the table already existed, because the tests use the primary
    // keys 1 and 2 again.
    TestDatabase::instance().emptyTables({"tb_mu_teste"});
}

// Returns a row as one text with "|" between columns and "-" for null. The coalesce calls are
// needed because joining a null would make the whole text null. A missing row gives an empty
// string.
QString linha(int id)
{
    db::Query q(
        conn(),
        "select ID || '|' || coalesce(NOME, '-') || '|' || coalesce(VALOR, '-') || '|' || "
        "coalesce(DATA, '-') || '|' || coalesce(HORA, '-') || '|' || coalesce(MOMENTO, '-') || '|' || "
        "coalesce(OBS, '-') from tb_mu_teste where ID = :ID");
    q.param("ID").setInteger(id);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// The query starts without SQL: preparar gives it both the text and the parameter values before it
// runs.
void executar(const TComandoMU &comando)
{
    db::Query q(conn());
    comando.preparar(q);
    q.execute();
}

} // namespace

TEST(GeradorDDLMU, TheThreeStatementsOfTheExampleWithQuotesDoubled)
{
    auto hook = RecordingMessageHook::install();
    TObjGeradorInsertMU insert("tb_x");
    insert.addFieldValue("ID", 5, ftInteger);
    insert.addFieldValue("NOME", "O'Brien", ftString);
    // Passing false keeps the collected columns, so getComando can use them again. The literal
    // form doubles the quote inside O'Brien, while the bound form shows only :P0 and :P1, numbered
    // in the order in which they appear.
    EXPECT_EQ(insert.getDDL(false), "insert into tb_x ( ID\n, NOME\n) values ( 5\n, 'O''Brien'\n);");
    EXPECT_EQ(insert.getComando().sql, "insert into tb_x (ID, NOME) values (:P0, :P1)");

    TObjGeradorUpdateMU update("tb_x");
    update.addFieldValue("NOME", "O'Brien", ftString, false);
    update.addFieldValue("ID", 5, ftInteger, true);
    EXPECT_EQ(update.getDDL(false), "update tb_x set NOME = 'O''Brien' where ID = 5;");
    EXPECT_EQ(update.getComando().sql, "update tb_x set NOME = :P0 where ID = :P1");

    TObjGeradorDeleteMU del("tb_x");
    del.addFieldValue("NOME", "O'Brien", ftString, false); // collected, not used
    del.addFieldValue("ID", 5, ftInteger, true);
    EXPECT_EQ(del.getDDL(true), "delete from tb_x   where ID = 5;");
    EXPECT_THROW(del.getDDL(false), EPersistencia); // cleared: no key left, so no statement
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST(GeradorDDLMU, NoUpdateOrDeleteIsBuiltWithoutItsWholeKey)
{
    auto hook = RecordingMessageHook::install();
    prepararTabela();
    // Two rows are stored so that a statement with a lost condition would have a second row to
    // damage. clearDDL inside the loop keeps the columns of row 1 out of the insert for row 2.
    TObjGeradorInsertMU insert("tb_mu_teste");
    for (int id : {1, 2}) {
        insert.clearDDL();
        insert.addFieldValue("ID", id, ftInteger);
        insert.addFieldValue("NOME", "antes", ftString);
        executar(insert.getComando());
    }
    // Runs the builder and returns the text of its exception. If nothing is thrown, "(montado)"
    // comes back and makes the comparison fail with a readable result.
    const auto mensagem = [](auto &&montar) {
        try {
            montar();
        } catch (const EPersistencia &e) {
            return e.mensagem();
        }
        return QStringLiteral("(montado)");
    };
    // Key columns of kinds without a literal (a memo, a boolean) beside one that has one: the condition
    // they would drop is refused, in both forms.
    struct Caso
    {
        FieldType tipo;
        QVariant valor;
    };
    for (const Caso &c : {Caso{ftMemo, QStringLiteral("1")}, Caso{ftBoolean, true}}) {
        TObjGeradorUpdateMU update("tb_mu_teste");
        update.addFieldValue("NOME", "depois", ftString, false);
        update.addFieldValue("ID", 1, ftInteger, true);
        // Leaving this key out would give "where ID = 1", a wider condition than the caller asked
        // for, so the whole statement is refused.
        update.addFieldValue("CHAVE2", c.valor, c.tipo, true);
        const QString esperado = QStringLiteral(
            "Não é possível montar o update da tabela tb_mu_teste: a chave CHAVE2 não tem valor de um tipo "
            "suportado.");
        EXPECT_EQ(mensagem([&] { update.getComando(); }), esperado);
        EXPECT_EQ(mensagem([&] { update.getDDL(false); }), esperado);

        TObjGeradorDeleteMU del("tb_mu_teste");
        // This is the only key, yet the message names CHAVE2 instead of reporting a missing
        // condition: an unsupported key and an absent key are told apart.
        del.addFieldValue("CHAVE2", c.valor, c.tipo, true);
        EXPECT_EQ(mensagem([&] { del.getComando(); }),
                  QStringLiteral("Não é possível montar o delete da tabela tb_mu_teste: a chave CHAVE2 não "
                                 "tem valor de um tipo suportado."));
    }
    // No key column at all.
    TObjGeradorUpdateMU semChave("tb_mu_teste");
    // A column added with false goes into the set list and does not count as a condition.
    semChave.addFieldValue("NOME", "depois", ftString, false);
    EXPECT_EQ(
        mensagem([&] { semChave.getComando(); }),
        QStringLiteral("Não é possível montar o update da tabela tb_mu_teste sem a condição da chave."));
    TObjGeradorDeleteMU delSemChave("tb_mu_teste");
    EXPECT_EQ(
        mensagem([&] { delSemChave.getDDL(false); }),
        QStringLiteral("Não é possível montar o delete da tabela tb_mu_teste sem a condição da chave."));
    // Nothing ran: both rows as they were.
    EXPECT_EQ(linha(1), "1|antes|-|-|-|-|-");
    EXPECT_EQ(linha(2), "2|antes|-|-|-|-|-");
}

TEST(GeradorDDLMU, LiteralsByKind)
{
    // A null value gives "null" whatever the kind, even for a memo, while text that is no date or
    // time gives "NULL". Numbers with decimals get four places and accept a comma: "12,5" becomes
    // 12.5000. The raw currency -1234567 counts ten-thousandths, hence -123.4567. 9007199254740993
    // is 2^53 + 1, which a double cannot hold, so it must stay an integer. In "12/25/2024" 25
    // cannot be a month, so it is read month first.
    struct Caso
    {
        QVariant valor;
        FieldType tipo;
        const char *literal;
    } casos[] = {
        {QVariant(), ftString, "null"},
        {QVariant(), ftDate, "null"},
        {QVariant(), ftMemo, "null"},
        {"Ação", ftWord, "'Ação'"},
        {"12,5", ftCurrency, "12.5000"},
        {12.5, ftFloat, "12.5000"},
        {QVariant::fromValue(Currency::fromRaw(-1234567)), ftBCD, "-123.4567"},
        {"42", ftSmallint, "42"},
        {qint64(9007199254740993), ftLargeint, "9007199254740993"},
        {"25/12/2024", ftDate, "'2024/12/25'"},
        {"12/25/2024", ftDate, "'2024/12/25'"},
        {"2024-12-25", ftTimeStamp, "'2024/12/25'"},
        {QDate(2024, 2, 29), ftDate, "'2024/02/29'"},
        {"31/02/2024", ftDate, "NULL"},
        {"25/12/2024 08:09:10", ftDateTime, "'2024/12/25 08:09:10'"},
        {"data nenhuma", ftDateTime, "NULL"},
        {"08:09:10", ftTime, "'08:09:10'"},
        {"25:61", ftTime, "NULL"},
    };
    for (const Caso &c : casos) {
        TObjGeradorUpdateMU update("tb_x");
        update.addFieldValue("C", c.valor, c.tipo, false);
        update.addFieldValue("ID", 1, ftInteger, true);
        EXPECT_EQ(update.getDDL(false), QString("update tb_x set C = %1 where ID = 1;").arg(c.literal))
            << c.literal << " " << fieldTypeName(c.tipo).toStdString();
    }
    TObjGeradorInsertMU insert("tb_x");
    // A value of kind ftVariant goes in unquoted, so the database evaluates "1 + 1" as an
    // expression instead of storing the text.
    insert.addFieldValue("C", "1 + 1", ftVariant);
    EXPECT_EQ(insert.getDDL(false), "insert into tb_x ( C\n) values ( 1 + 1\n);");
}

TEST(GeradorDDLMU, AnUnsupportedKindIsNamedInTheInsertWithoutValueAndShownEveryTime)
{
    auto hook = RecordingMessageHook::install();
    TObjGeradorInsertMU insert("tb_x");
    insert.addFieldValue("ID", 1, ftInteger);
    insert.addFieldValue("OBS", "texto", ftMemo);
    EXPECT_EQ(insert.getDDL(true), "insert into tb_x ( ID\n, OBS\n) values ( 1\n);");
    // The previous call passed true and emptied the builder, so this statement starts anew with ID
    // alone.
    insert.addFieldValue("ID", 2, ftInteger);
    EXPECT_EQ(insert.getDDL(false), "insert into tb_x ( ID\n) values ( 2\n);");
    EXPECT_EQ(insert.getComando().sql, "insert into tb_x (ID) values (:P0)");
    // The memo column was added once, yet its text is recorded twice, so the number of messages
    // does not tell how many columns were unsupported.
    EXPECT_EQ(hook->texts(), (QStringList{",ftMemo", ",ftMemo"}));

    TObjGeradorUpdateMU update("tb_x");
    update.addFieldValue("OBS", "texto", ftMemo, false);
    update.addFieldValue("ID", 1, ftInteger, true);
    EXPECT_EQ(update.getDDL(false), "update tb_x set OBS =  where ID = 1;");
    EXPECT_EQ(update.TiposNaoSuportados(), ",ftMemo");
}

TEST(GeradorDDLMU, NamesMustBeIdentifiers)
{
    // A column name is checked as soon as it is added. The table name is taken by the constructor
    // without an exception, which comes only when the text is built.
    TObjGeradorInsertMU insert("tb_x");
    EXPECT_THROW(insert.addFieldValue("ID) values (1); drop table tb_x; --", 1, ftInteger), EPersistencia);
    TObjGeradorUpdateMU update("tb_x where 1=1 --");
    update.addFieldValue("ID", 1, ftInteger);
    EXPECT_THROW(update.getDDL(false), EPersistencia);
}

TEST(GeradorDDLMU, TheBoundFormsWriteTheValuesExactly)
{
    prepararTabela();
    TObjGeradorInsertMU insert("tb_mu_teste");
    insert.addFieldValue("ID", 1, ftInteger);
    insert.addFieldValue("NOME", "O'Brien; Ação", ftString);
    // The dot groups thousands and the comma marks decimals, so this is 1234.5678, which fits the
    // four places of numeric(15,4) without rounding.
    insert.addFieldValue("VALOR", "1.234,5678", ftCurrency);
    insert.addFieldValue("DATA", "25/12/2024", ftDate);
    insert.addFieldValue("HORA", "08:09:10", ftTime);
    insert.addFieldValue("MOMENTO", "2024-12-25 23:59:58", ftDateTime);
    insert.addFieldValue("OBS", "linha 1\nlinha 2", ftBlob);
    executar(insert.getComando());
    EXPECT_EQ(linha(1),
              "1|O'Brien; Ação|1234.5678|2024-12-25|08:09:10.0000|2024-12-25 23:59:58.0000|linha 1\nlinha 2");

    // Columns of the first row would otherwise be sent again. Those not added here stay null, as
    // do the null NOME and the impossible date, so linha shows "-" for them.
    insert.clearDDL();
    insert.addFieldValue("ID", 2, ftInteger);
    insert.addFieldValue("NOME", QVariant(), ftString);
    insert.addFieldValue("DATA", "31/02/2024", ftDate); // no date in any order: NULL
    executar(insert.getComando());
    EXPECT_EQ(linha(2), "2|-|-|-|-|-|-");

    // Only NOME and VALOR are assigned, and the "-" in the other columns shows that they were not
    // touched. The value 12.5 reads back as 12.5000 because of the column's scale.
    TObjGeradorUpdateMU update("tb_mu_teste");
    update.addFieldValue("NOME", "D'Ávila", ftString, false);
    update.addFieldValue("VALOR", 12.5, ftFloat, false);
    update.addFieldValue("ID", 2, ftInteger, true);
    executar(update.getComando());
    EXPECT_EQ(linha(2), "2|D'Ávila|12.5000|-|-|-|-");

    TObjGeradorDeleteMU del("tb_mu_teste");
    del.addFieldValue("ID", 1, ftInteger, true);
    executar(del.getComando());
    EXPECT_TRUE(linha(1).isEmpty());
    EXPECT_FALSE(linha(2).isEmpty());
}

TEST(GeradorDDLMU, ABlobFieldIsReadAsWindowsText)
{
    dataset::ClientDataSet cds;
    cds.addField("OBS", ftBlob);
    cds.createDataSet();
    cds.append();
    // The byte 0xE9 is "é" in the Windows code page but is not valid UTF-8 on its own, so the
    // bytes must be decoded with that code page before they are quoted. The field also supplies
    // the column name OBS.
    cds.fieldByName("OBS").setValue(QByteArray("Caf\xe9", 4));
    TObjGeradorUpdateMU update("tb_x");
    update.addFieldValueBlob(cds.fieldByName("OBS"));
    update.addFieldValue("ID", 1, ftInteger, true);
    EXPECT_EQ(update.getDDL(false), "update tb_x set OBS = 'Café' where ID = 1;");
}
