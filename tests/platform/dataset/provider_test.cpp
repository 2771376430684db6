/*
 * Drives rows from a Provider's query into a ClientDataSet, and changes back out through
 * applyUpdates(), against a real test database. Edits gather in the dataset's change log on
 * post(); applying them makes the provider run statements, so the checks look at the recorded SQL,
 * the change count and the table itself. The first tests start from two rows, the later ones from
 * 120 to cover reading in packets, directly and through a model. They share one connection and one
 * table, which the fixtures empty and refill.
 */
#include "platform/dataset/provider.h"

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/dataset_model.h"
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

// Leaves just ids 1 and 2 in the table before each test. By id the first row is Sindicato, by
// description it is Clube, and the tests rely on both orders.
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
    // The select reads through the alias C, yet the field must report the real column and table
    // names: the statements expected further down are written with those.
    EXPECT_EQ(cds.fieldByName("DESCONTO").origin(), "DESCONTO");
    EXPECT_EQ(cds.fieldByName("DESCONTO").relation(), "TB_CLI_CONVENIO");
    EXPECT_TRUE(cds.fieldByName("ID_CONVENIO").required());

    cds.first();
    cds.edit();
    // Pasted into the SQL, the quote would end the literal early. Read back unchanged at the end
    // of the test, the text shows that it travelled as a parameter.
    cds.fieldByName("DESCRICAO").setAsString("D'Ávila; drop table TB_CLI_CONVENIO");
    // The text is read in Brazilian notation, with a dot for thousands and a comma for decimals,
    // so 1234.56 must be stored.
    cds.fieldByName("DESCONTO").setAsString("1.234,56");
    cds.post();
    cds.next();
    cds.deleteRecord();
    // DESCONTO is never set on this row, so the insert has to leave that column out and the table
    // ends up with null there, not 0.
    cds.append();
    cds.fieldByName("ID_CONVENIO").setAsInteger(3);
    cds.fieldByName("DESCRICAO").setAsString("Novo");
    cds.post();
    cds.applyUpdates();
    EXPECT_EQ(cds.changeCount(), 0);
    for (const QString &sql : dsp.lastStatements())
        EXPECT_FALSE(sql.contains("Ávila")) << sql.toStdString();
    // Only the two edited columns are in the set list, numbered from P0; the untouched key appears
    // just in the where clause, as K0.
    EXPECT_TRUE(dsp.lastStatements().contains(
        "update TB_CLI_CONVENIO set DESCRICAO = :P0, DESCONTO = :P1 where ID_CONVENIO = :K0"));
    EXPECT_TRUE(dsp.lastStatements().contains("delete from TB_CLI_CONVENIO where ID_CONVENIO = :K0"));
    EXPECT_TRUE(dsp.lastStatements().contains(
        "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO) values (:P0, :P1)"));

    // Reads the table, since the dataset's own rows would look right even if nothing had been
    // written. Row 2 is gone, so the second next() reaches the end.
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
        // The dataset still holds row 2 in memory, so the conflict shows only when its update
        // matches no row. By then row 1 has been updated, which gives the rollback something to
        // undo.
        db::Query q(conn(), "delete from TB_CLI_CONVENIO where ID_CONVENIO = 2");
        q.execute();
    }
    try {
        cds.applyUpdates();
        // FAIL() returns from the test and does not throw, so the catch below never sees it.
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
    // Fields added before open() decide which columns the dataset exposes. They match by result
    // name, so CODIGO takes the alias while its origin is still ID_CONVENIO.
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
        // Given a transaction, applyUpdates() must leave the commit to its owner. The query after
        // the block still finds Clube, so nothing was committed on the way.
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
    // NEW_ parameters take the edited value and OLD_ the value as read. For the first row below
    // these are 10 and 1, so the where clause still matches.
    statements.modifySql =
        "update TB_CLI_CONVENIO set ID_CONVENIO = :NEW_ID_CONVENIO, DESCRICAO = :NEW_DESCRICAO "
        "where ID_CONVENIO = :OLD_ID_CONVENIO";
    statements.deleteSql = "delete from TB_CLI_CONVENIO where ID_CONVENIO = :OLD_ID_CONVENIO";
    // The struct goes in by address and is edited further down without a second call. Those edits
    // must take effect, so it has to stay alive while updates are applied.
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
    // The edits were made as update, delete, insert, but they run as delete, update, insert. The
    // recorded texts keep their parameter names, with no values filled in.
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
    // Drops the refused edit, so the next failure can come only from the appended row, and the
    // final count of 1 is that row alone.
    cds.cancelUpdates();
    cds.append();
    cds.fieldByName("ID_CONVENIO").setAsInteger(4);
    cds.post();
    EXPECT_THROW(cds.applyUpdates(), DataSetError);
    EXPECT_EQ(cds.changeCount(), 1);
}

namespace {

// Fills ids 1 to 120. With the packet size of 50 set in these tests, the rows arrive as 50, 50 and
// a short last packet of 20.
class PacketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables({"TB_CLI_CONVENIO"});
        for (int i = 1; i <= 120; ++i)
            insereConvenio(i, QStringLiteral("Convênio %1").arg(i), i);
    }
};

// Reads column 0 by row index, over the rows loaded so far. Walking with next() would fetch
// further packets and hide how much had been read.
QList<int> ids(ClientDataSet &cds)
{
    QList<int> r;
    for (int i = 0; i < cds.recordCount(); ++i)
        r << cds.valueAt(i, 0).toInt();
    return r;
}

} // namespace

TEST_F(PacketTest, ReadsPacketsAsAskedAndEveryRowOnceInOrder)
{
    Provider dsp(conn());
    dsp.query().setSql("select ID_CONVENIO, DESCRICAO from TB_CLI_CONVENIO order by ID_CONVENIO");
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.setPacketRecords(50);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 50);
    EXPECT_TRUE(cds.canFetchMore());
    EXPECT_EQ(cds.fetchMore(), 50);
    EXPECT_EQ(cds.fetchMore(), 20);
    EXPECT_FALSE(cds.canFetchMore());
    EXPECT_EQ(cds.fetchMore(), 0);
    QList<int> esperado;
    for (int i = 1; i <= 120; ++i)
        esperado << i;
    EXPECT_EQ(ids(cds), esperado);
    EXPECT_FALSE(dsp.query().isOpen()); // the provider's own query is closed once read to its end
}

TEST_F(PacketTest, WalkingLastAndLocateFetchTheRest)
{
    Provider dsp(conn());
    dsp.query().setSql("select ID_CONVENIO from TB_CLI_CONVENIO order by ID_CONVENIO");
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.setPacketRecords(50);
    cds.open();
    int n = 0;
    for (cds.first(); !cds.eof(); cds.next())
        ++n;
    EXPECT_EQ(n, 120); // next() past the packet reads the next one

    cds.close();
    cds.open();
    cds.last();
    EXPECT_EQ(cds.recordCount(), 120);
    EXPECT_EQ(cds.fieldByName("ID_CONVENIO").asInteger(), 120);

    cds.close();
    cds.open();
    // Id 99 lies in the second packet, rows 51 to 100, so locate() must read on when the loaded
    // rows hold no match. recNo() counts from 1.
    EXPECT_TRUE(cds.locate("ID_CONVENIO", 99));
    EXPECT_EQ(cds.recNo(), 99);
}

TEST_F(PacketTest, ModelFetchesMoreAndInsertsRowsWithoutReset)
{
    Provider dsp(conn());
    dsp.query().setSql("select ID_CONVENIO, DESCRICAO from TB_CLI_CONVENIO order by ID_CONVENIO");
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.setPacketRecords(50);
    DataSource ds;
    ds.setDataSet(&cds);
    DataSetModel model(&ds);
    cds.open();
    EXPECT_EQ(model.rowCount(), 50);
    // The signals are connected after open(), so the model's first fill is not counted.
    int inseridas = 0, resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int first, int last) { inseridas += last - first + 1; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    cds.setRecNo(10);
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_EQ(inseridas, 50);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(cds.recNo(), 10); // the cursor stays on its record
    EXPECT_EQ(model.data(model.index(99, 0)).toInt(), 100);
    model.fetchMore(QModelIndex());
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    EXPECT_EQ(model.rowCount(), 120);
}

TEST_F(PacketTest, AnOrderInMemoryPlacesLaterPacketsAmongTheRows)
{
    Provider dsp(conn());
    dsp.query().setSql("select ID_CONVENIO from TB_CLI_CONVENIO order by ID_CONVENIO");
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.setPacketRecords(50);
    cds.open();
    // The last argument makes the order descending. The query delivers ids ascending, so 120 comes
    // in the last packet and must still land at position 0; appending packets at the end would
    // leave it at the bottom.
    cds.addIndexDef("DESC", "ID_CONVENIO", true);
    cds.setIndexName("DESC");
    cds.fetchAll();
    EXPECT_EQ(cds.recordCount(), 120);
    EXPECT_EQ(cds.valueAt(0, 0).toInt(), 120);
}

TEST_F(PacketTest, ReadsAQueryTheCallerKeepsOpenAndLetsGoOnClose)
{
    db::Transaction t(conn(), db::TransactionOptions::readOnlyCommitted());
    db::Query q(conn(), "select ID_CONVENIO from TB_CLI_CONVENIO order by ID_CONVENIO", &t);
    q.open();
    Provider dsp(conn());
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.setPacketRecords(50);
    // Fills the dataset from the caller's open query; the provider's own query is given no SQL
    // here. The packet size still applies, so 70 rows stay unread in q.
    dsp.fetchFrom(cds, q);
    EXPECT_EQ(cds.recordCount(), 50);
    EXPECT_TRUE(cds.canFetchMore());
    cds.close();
    EXPECT_FALSE(dsp.hasMoreRows());
    EXPECT_TRUE(q.isOpen()); // the caller's query stays the caller's

    // This query is never opened, and fetchFrom() must refuse it with an error.
    db::Query fechada(conn(), "select 1 from rdb$database");
    EXPECT_THROW(dsp.fetchFrom(cds, fechada), DataSetError);
}
