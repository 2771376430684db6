/*
 * Checks, against real tables, how a table's primary key is read and how a record is deleted
 * together with its child rows. The suite creates a small family of tables once: a parent, two
 * children and a grandchild, plus two tables that differ only in their keys. Each test then starts
 * from the same two parents with one row in each child table. Row counts show whether a delete
 * took effect as a whole or not at all.
 */
#include "shared/routines/browse/browse_records.h"

#include "browse_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

using namespace tavil;
using namespace tavil::shared;
using platform::db::Query;

namespace {

class BrowseRecords : public test::BrowseTest
{
protected:
    static void SetUpTestSuite()
    {
        auto &c = test::TestDatabase::instance().connection();
        // Referencing tables come before the ones they reference, because the database refuses to
        // drop a table that a foreign key still points to.
        for (const char *t : {"T_NETO", "T_FILHO_B", "T_FILHO_A", "T_PAI", "T_CHAVE_DUPLA", "T_SEM_CHAVE"}) {
            // Dropping a table that does not exist is an error, so the catalogue is asked first.
            // On a new database nothing is dropped.
            Query q(c, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :T");
            q.param("T").setString(t);
            q.open();
            const bool existe = q.field(0).asInteger() > 0;
            // The query is closed before the drop, so that no open cursor is left while the schema
            // changes.
            q.close();
            if (existe)
                c.executeImmediate(QStringLiteral("drop table ") + t);
        }
        c.executeImmediate("create table T_PAI (ID_PAI integer not null primary key, NOME varchar(20))");
        c.executeImmediate("create table T_FILHO_A (ID integer not null primary key, ID_PAI integer "
                           "references T_PAI (ID_PAI))");
        c.executeImmediate("create table T_FILHO_B (ID integer not null primary key, ID_PAI integer "
                           "references T_PAI (ID_PAI))");
        c.executeImmediate("create table T_NETO (ID integer not null primary key, ID_B integer "
                           "references T_FILHO_B (ID))");
        // The key names SERIE before CODIGO, the reverse of the column order, so a result in
        // column order would be noticed.
        c.executeImmediate("create table T_CHAVE_DUPLA (CODIGO integer not null, SERIE varchar(3) not null, "
                           "primary key (SERIE, CODIGO))");
        c.executeImmediate("create table T_SEM_CHAVE (ID integer)");
    }

    void SetUp() override
    {
        test::BrowseTest::SetUp();
        // Dependents are listed before the tables they reference, as the foreign keys require.
        test::TestDatabase::instance().emptyTables({"T_NETO", "T_FILHO_B", "T_FILHO_A", "T_PAI"});
        exec("insert into T_PAI values (1, 'Um')");
        exec("insert into T_PAI values (2, 'Dois')");
        exec("insert into T_FILHO_A values (10, 1)");
        exec("insert into T_FILHO_A values (11, 2)");
        exec("insert into T_FILHO_B values (20, 1)");
        exec("insert into T_FILHO_B values (21, 2)");
    }

    int linhas(const char *tabela)
    {
        Query q(conn(), QStringLiteral("select count(*) from ") + tabela);
        q.open();
        return q.field(0).asInteger();
    }
};

} // namespace

TEST_F(BrowseRecords, ThePrimaryKeyComesFromTheCatalogueInItsOrder)
{
    EXPECT_EQ(ChavePrimariaTabela(conn(), "T_PAI"), QStringList{"ID_PAI"});
    EXPECT_EQ(ChavePrimariaTabela(conn(), "T_CHAVE_DUPLA"), (QStringList{"SERIE", "CODIGO"}));
    EXPECT_TRUE(ChavePrimariaTabela(conn(), "T_SEM_CHAVE").isEmpty());
    // The quote in the name finds no table and gives an empty list. Pasted into the SQL, it would
    // have matched the key of T_PAI.
    EXPECT_TRUE(ChavePrimariaTabela(conn(), "T_PAI' or '1'='1").isEmpty());
}

TEST_F(BrowseRecords, DeletesTheChildrenThenTheRecordInOneTransaction)
{
    // Parent 1 owns rows 10 and 20. Deleting it leaves parent 2 with rows 11 and 21, hence one row
    // in each table.
    ExcluiRegistroComFilhos(conn(), "T_PAI", {"T_FILHO_A", "T_FILHO_B"}, "ID_PAI", QVariant(qint64(1)));
    EXPECT_EQ(linhas("T_PAI"), 1);
    EXPECT_EQ(linhas("T_FILHO_A"), 1);
    EXPECT_EQ(linhas("T_FILHO_B"), 1);
}

TEST_F(BrowseRecords, ARefusedChildDeleteLeavesEveryRow)
{
    // Row 30 hangs on row 21, a child of parent 2 in T_FILHO_B. T_NETO is not in the list of
    // children, so the delete fails at the second table, after T_FILHO_A was already handled.
    exec("insert into T_NETO values (30, 21)");
    try {
        ExcluiRegistroComFilhos(conn(), "T_PAI", {"T_FILHO_A", "T_FILHO_B"}, "ID_PAI", QVariant(qint64(2)));
        FAIL() << "the foreign key of T_NETO refuses the delete";
    } catch (const platform::db::DbError &e) {
        EXPECT_TRUE(e.message().contains("T_NETO") || e.message().contains("FOREIGN KEY"))
            << e.message().toStdString();
    }
    EXPECT_EQ(linhas("T_PAI"), 2);
    EXPECT_EQ(linhas("T_FILHO_A"), 2); // deleted first, rolled back with the rest
    EXPECT_EQ(linhas("T_FILHO_B"), 2);
}

TEST_F(BrowseRecords, NamesMustBePlainSqlNamesAndValuesAreBound)
{
    // Table, child and key names become part of the SQL text and cannot be bound, so each of the
    // three positions is tried with a name that is not plain.
    EXPECT_THROW(ExcluiRegistroComFilhos(conn(), "T_PAI; drop table T_PAI", {}, "ID_PAI", 1),
                 platform::db::DbError);
    EXPECT_THROW(ExcluiRegistroComFilhos(conn(), "T_PAI", {"T_FILHO_A --"}, "ID_PAI", 1),
                 platform::db::DbError);
    EXPECT_THROW(ExcluiRegistroComFilhos(conn(), "T_PAI", {}, "ID_PAI = ID_PAI or 1", 1),
                 platform::db::DbError);
    // With no child rows left, the foreign keys could not stop a wrong delete of the parents, so
    // the count below really depends on the condition.
    exec("delete from T_FILHO_A");
    exec("delete from T_FILHO_B");
    // the text is only a value: nothing deleted
    EXPECT_NO_THROW(ExcluiRegistroComFilhos(conn(), "T_PAI", {}, "NOME", QString("x' or '1'='1")));
    EXPECT_EQ(linhas("T_PAI"), 2);
}
