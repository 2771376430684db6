#include "platform/dataset/provider.h"

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

using namespace tavil::platform;
using namespace tavil::platform::dataset;

namespace {

db::Connection &conn()
{
    return tavil::test::TestDatabase::instance().connection();
}

void insereConvenio(int id, const QString &descricao, double desconto)
{
    db::Query q(conn(), "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (:I, :D, :V)");
    q.param("I").setInteger(id);
    q.param("D").setString(descricao);
    q.param("V").setDouble(desconto);
    q.execute();
}

class ProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables({"TB_CLI_CONVENIO"});
        insereConvenio(1, "Sindicato", 5);
        insereConvenio(2, "Clube", 10);
    }
};

} // namespace

TEST_F(ProviderTest, ReadsFieldsWithTypesAndWritesChangesWithBoundParameters)
{
    Provider dsp(conn());
    dsp.query().setSql(
        "select C.ID_CONVENIO, C.DESCRICAO, C.DESCONTO from TB_CLI_CONVENIO C order by C.ID_CONVENIO");
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.open();
    ASSERT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.fieldByName("ID_CONVENIO").dataType(), ftInteger);
    EXPECT_EQ(cds.fieldByName("DESCRICAO").dataType(), ftString);
    EXPECT_EQ(cds.fieldByName("DESCRICAO").size(), 60);
    EXPECT_EQ(cds.fieldByName("DESCONTO").dataType(), ftFloat);
    EXPECT_EQ(cds.fieldByName("DESCONTO").origin(), "DESCONTO");
    EXPECT_EQ(cds.fieldByName("DESCONTO").relation(), "TB_CLI_CONVENIO");
    EXPECT_TRUE(cds.fieldByName("ID_CONVENIO").required());

    cds.first();
    cds.edit();
    cds.fieldByName("DESCRICAO").setAsString("D'Ávila; drop table TB_CLI_CONVENIO");
    cds.fieldByName("DESCONTO").setAsString("1.234,56");
    cds.post();
    cds.next();
    cds.deleteRecord();
    cds.append();
    cds.fieldByName("ID_CONVENIO").setAsInteger(3);
    cds.fieldByName("DESCRICAO").setAsString("Novo");
    cds.post();
    cds.applyUpdates();
    EXPECT_EQ(cds.changeCount(), 0);
    for (const QString &sql : dsp.lastStatements())
        EXPECT_FALSE(sql.contains("Ávila")) << sql.toStdString();
    EXPECT_TRUE(dsp.lastStatements().contains(
        "update TB_CLI_CONVENIO set DESCRICAO = :P0, DESCONTO = :P1 where ID_CONVENIO = :K0"));
    EXPECT_TRUE(dsp.lastStatements().contains("delete from TB_CLI_CONVENIO where ID_CONVENIO = :K0"));
    EXPECT_TRUE(dsp.lastStatements().contains(
        "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO) values (:P0, :P1)"));

    db::Query q(conn(), "select ID_CONVENIO, DESCRICAO, DESCONTO from TB_CLI_CONVENIO order by ID_CONVENIO");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    EXPECT_EQ(q.field(1).asString(), QString::fromUtf8("D'Ávila; drop table TB_CLI_CONVENIO"));
    EXPECT_EQ(q.field(2).asDouble(), 1234.56);
    q.next();
    EXPECT_EQ(q.field(0).asInteger(), 3);
    EXPECT_TRUE(q.field(2).isNull());
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(ProviderTest, ARowChangedByAnotherUserKeepsTheChangeLogAndWritesNothing)
{
    Provider dsp(conn());
    dsp.query().setSql("select * from TB_CLI_CONVENIO order by ID_CONVENIO");
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.open();
    cds.edit();
    cds.fieldByName("DESCRICAO").setAsString("Primeiro");
    cds.post();
    cds.next();
    cds.edit();
    cds.fieldByName("DESCRICAO").setAsString("Segundo");
    cds.post();
    { // another station removes the second row meanwhile
        db::Query q(conn(), "delete from TB_CLI_CONVENIO where ID_CONVENIO = 2");
        q.execute();
    }
    try {
        cds.applyUpdates();
        FAIL() << "applyUpdates should have failed";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Registro não encontrado ou alterado por outro usuário."));
    }
    EXPECT_EQ(cds.changeCount(), 2);
    db::Query q(conn(), "select DESCRICAO from TB_CLI_CONVENIO where ID_CONVENIO = 1");
    q.open();
    EXPECT_EQ(q.field(0).asString(), "Sindicato"); // the first update was rolled back with the rest
}

TEST_F(ProviderTest, PersistentFieldsTakeAliasesAndTheCallersTransaction)
{
    Provider dsp(conn());
    ClientDataSet cds;
    cds.addField("CODIGO", ftInteger);
    cds.addField("DESCRICAO", ftString, 45);
    cds.setProvider(&dsp);
    cds.setCommandText("select C.ID_CONVENIO as CODIGO, C.DESCRICAO, C.DESCONTO from TB_CLI_CONVENIO C order "
                       "by C.DESCRICAO");
    cds.open();
    EXPECT_EQ(cds.fieldCount(), 2); // only the persistent fields
    EXPECT_EQ(cds.fieldByName("CODIGO").origin(), "ID_CONVENIO");
    EXPECT_EQ(cds.fieldByName("DESCRICAO").asString(), "Clube");
    cds.edit();
    cds.fieldByName("DESCRICAO").setAsString("Clube X");
    cds.post();
    {
        db::Transaction t(conn());
        cds.applyUpdates(&t);
        // not committed: rolled back at the end of the block
    }
    db::Query q(conn(), "select DESCRICAO from TB_CLI_CONVENIO where ID_CONVENIO = 2");
    q.open();
    EXPECT_EQ(q.field(0).asString(), "Clube");

    cds.close();
    EXPECT_EQ(cds.fieldCount(), 2);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 2);
    EXPECT_THROW((void)cds.fieldByName("DESCONTO"), DataSetError);
}

TEST_F(ProviderTest, HandWrittenUpdateStatementsRunBoundInOneTransaction)
{
    Provider dsp(conn());
    UpdateStatements statements;
    statements.insertSql = "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO) values (:NEW_ID_CONVENIO, "
                           ":NEW_DESCRICAO)";
    statements.modifySql =
        "update TB_CLI_CONVENIO set ID_CONVENIO = :NEW_ID_CONVENIO, DESCRICAO = :NEW_DESCRICAO "
        "where ID_CONVENIO = :OLD_ID_CONVENIO";
    statements.deleteSql = "delete from TB_CLI_CONVENIO where ID_CONVENIO = :OLD_ID_CONVENIO";
    dsp.setUpdateStatements(&statements);
    dsp.query().setSql("select ID_CONVENIO, DESCRICAO from TB_CLI_CONVENIO order by ID_CONVENIO");
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.open();
    cds.edit();
    cds.fieldByName("ID_CONVENIO").setAsInteger(10); // the key itself changes: OLD_ finds the row
    cds.fieldByName("DESCRICAO").setAsString("D'Ávila");
    cds.post();
    cds.next();
    cds.deleteRecord();
    cds.append();
    cds.fieldByName("ID_CONVENIO").setAsInteger(3);
    cds.fieldByName("DESCRICAO").setAsString("Novo");
    cds.post();
    cds.applyUpdates();
    EXPECT_EQ(dsp.lastStatements(),
              (QStringList{statements.deleteSql, statements.modifySql, statements.insertSql}));

    db::Query q(conn(), "select ID_CONVENIO || ' ' || DESCRICAO from TB_CLI_CONVENIO order by ID_CONVENIO");
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << q.field(0).asString();
    EXPECT_EQ(rows, (QStringList{"3 Novo", QString::fromUtf8("10 D'Ávila")}));

    // a parameter without a field, or a change without a statement, writes nothing
    statements.modifySql =
        "update TB_CLI_CONVENIO set DESCRICAO = :NEW_OUTRA where ID_CONVENIO = :OLD_ID_CONVENIO";
    statements.insertSql.clear();
    cds.first();
    cds.edit();
    cds.fieldByName("DESCRICAO").setAsString("Mudou");
    cds.post();
    EXPECT_THROW(cds.applyUpdates(), DataSetError);
    cds.cancelUpdates();
    cds.append();
    cds.fieldByName("ID_CONVENIO").setAsInteger(4);
    cds.post();
    EXPECT_THROW(cds.applyUpdates(), DataSetError);
    EXPECT_EQ(cds.changeCount(), 1);
}
