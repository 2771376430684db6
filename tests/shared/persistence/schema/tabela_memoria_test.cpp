/*
 * Checks the in-memory copy a table object makes of its query and the writing of that copy back to
 * tb_codigo_ps. startDataSetMem() copies the columns and rows of the open query and adds
 * GRAVADO_BANCO, which is 1 for rows known to be in the database and 0 for new ones. Values given
 * to the setters enter the copy through EditDataSetMem() or InsertDataSetMem(), and reach the
 * table only with persistirDataSetMem(). The query has to be opened before the copy is started, or
 * there are no columns to copy.
 */
#include "shared/persistence/schema/tabela.h"

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "schema_fixtures.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using namespace tavil::test;

namespace {

void insereCodigo(const QString &codigo, const QString &descricao, int qtd)
{
    db::Query q(conn(), "insert into tb_codigo_ps (CODIGO, DESCRICAO, QTD) values (:C, :D, :Q)");
    q.param("C").setString(codigo);
    q.param("D").setString(descricao);
    q.param("Q").setInteger(qtd);
    q.execute();
}

// "CODIGO DESCRICAO QTD" of every row, by CODIGO.
QStringList codigos()
{
    // A null reads as an empty text, so a row without QTD ends in a blank, as in "C Café ".
    db::Query q(conn(), "select CODIGO, DESCRICAO, QTD from tb_codigo_ps order by CODIGO");
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString());
    return linhas;
}

class TTabelaMemoria : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepararTabelas();
        // Collects the messages the object shows, so a test can check that there was none or
        // exactly one.
        hook = RecordingMessageHook::install();
        // B goes in before A, so a result ordered by key differs from one in insertion order.
        insereCodigo("B", "Bala", 10);
        insereCodigo("A", "Arroz", 5);
    }
    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace

TEST_F(TTabelaMemoria, AClosedQueryGivesOnlyTheMarkerColumn)
{
    Ttb_codigo_ps t(&conn());
    t.startDataSetMem();
    ASSERT_NE(t.DataSetMemoria(), nullptr);
    EXPECT_EQ(t.DataSetMemoria()->fieldNames(), QStringList{"GRAVADO_BANCO"});
    EXPECT_TRUE(t.DataSetMemoria()->isEmpty());
    EXPECT_EQ(t.getDataSetMemoria(), t.DataSetMemoria());
}

TEST_F(TTabelaMemoria, ABlobColumnIsNotSupported)
{
    Ttb_anexo_ps t(&conn());
    t.abrir();
    try {
        t.startDataSetMem();
        ADD_FAILURE();
    } catch (const EPersistencia &e) {
        // The message names the offending column and its type; DADOS is the BLOB of tb_anexo_ps.
        EXPECT_EQ(e.mensagem(), "FieldName:DADOS DataType:ftBlob not supported");
    }
}

TEST_F(TTabelaMemoria, RowsAreCopiedMarkedAndOrderedLikeTheQuery)
{
    Ttb_codigo_ps t(&conn());
    t.abrir();
    t.startDataSetMem();
    dataset::ClientDataSet &mem = *t.DataSetMemoria();
    EXPECT_EQ(mem.fieldNames(), (QStringList{"CODIGO", "DESCRICAO", "QTD", "GRAVADO_BANCO"}));
    EXPECT_EQ(mem.fieldByName("CODIGO").dataType(), ftString);
    EXPECT_EQ(mem.fieldByName("CODIGO").size(), 5);
    EXPECT_EQ(mem.fieldByName("QTD").dataType(), ftInteger);
    ASSERT_EQ(mem.recordCount(), 2);
    // The index on the key puts A first although B was inserted first.
    EXPECT_EQ(mem.indexFieldNames(), "CODIGO");
    mem.first();
    EXPECT_EQ(mem.fieldByName("CODIGO").asString(), "A");
    EXPECT_EQ(mem.fieldByName("GRAVADO_BANCO").asInteger(), 1);
}

TEST_F(TTabelaMemoria, WriteBackUpdatesInPlaceInsertsOnceAndRestoresThePosition)
{
    Ttb_codigo_ps t(&conn());
    t.abrir();
    t.startDataSetMem();
    dataset::ClientDataSet &mem = *t.DataSetMemoria();
    // Record numbers start at 1 and follow the index on CODIGO, so 2 is B.
    mem.setRecNo(2); // B
    t.setValorString("DESCRICAO", "Balas");
    // Moves the set value into the current row of the copy; CODIGO and QTD were not set and keep
    // "B" and 10.
    t.EditDataSetMem();
    mem.first(); // A: a null keeps what is stored
    mem.edit();
    mem.fieldByName("QTD").clear();
    mem.fieldByName("DESCRICAO").setAsString("Arroz integral");
    mem.post();
    t.setValorString("CODIGO", "C");
    t.setValorString("DESCRICAO", "Café");
    t.setValorInteger("QTD", 3);
    t.InsertDataSetMem();
    // The write-back has to visit other rows too, so the position is set here to check that it
    // returns to B.
    mem.setRecNo(2);

    t.persistirDataSetMem();
    EXPECT_EQ(codigos(), (QStringList{"A Arroz integral 5", "B Balas 10", "C Café 3"}));
    EXPECT_EQ(mem.recNo(), 2);
    EXPECT_TRUE(hook->texts().isEmpty());
    ASSERT_TRUE(mem.locate("CODIGO", "C"));
    // The marker of C went from 0 to 1 once it was stored. That is what makes the next write-back
    // update C instead of inserting it again.
    EXPECT_EQ(mem.fieldByName("GRAVADO_BANCO").asInteger(), 1);

    // a second write-back adds no row
    mem.edit();
    mem.fieldByName("QTD").setAsInteger(4);
    mem.post();
    t.persistirDataSetMem();
    EXPECT_EQ(codigos(), (QStringList{"A Arroz integral 5", "B Balas 10", "C Café 4"}));
}

TEST_F(TTabelaMemoria, EditingAnEmptyCopyAppendsARowMarkedAsNew)
{
    // Removes the two rows of SetUp, so the copy starts without a row to edit.
    TestDatabase::instance().emptyTables({"tb_codigo_ps"});
    Ttb_codigo_ps t(&conn());
    t.abrir();
    t.startDataSetMem();
    t.setValorString("CODIGO", "Z");
    t.EditDataSetMem();
    dataset::ClientDataSet &mem = *t.DataSetMemoria();
    ASSERT_EQ(mem.recordCount(), 1);
    // Marker 0 makes the write-back treat the row as an insert.
    EXPECT_EQ(mem.fieldByName("GRAVADO_BANCO").asInteger(), 0);
}

TEST_F(TTabelaMemoria, AFailingRowLeavesTheTableAndTheMarkersAsTheyWere)
{
    Ttb_codigo_ps t(&conn());
    t.abrir();
    t.startDataSetMem();
    dataset::ClientDataSet &mem = *t.DataSetMemoria();
    mem.first();
    mem.edit();
    mem.fieldByName("DESCRICAO").setAsString("Mudou");
    mem.post();
    t.setValorString("CODIGO", "C");
    t.setValorString("DESCRICAO", "Café");
    t.InsertDataSetMem();
    t.setValorString("DESCRICAO", "Sem código"); // CODIGO is NOT NULL
    t.InsertDataSetMem();
    mem.setRecNo(1);

    // The change to A and the new row C are valid, but they share the write-back with the row that
    // fails and are undone with it.
    EXPECT_ANY_THROW(t.persistirDataSetMem());
    EXPECT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(codigos(), (QStringList{"A Arroz 5", "B Bala 10"}));
    EXPECT_EQ(mem.recNo(), 1);
    // Counts the rows still marked as new: C and the one without a code. Had C kept a 1 after the
    // rollback, the next write-back would take it for a stored row.
    int novas = 0;
    for (mem.first(); !mem.eof(); mem.next())
        novas += mem.fieldByName("GRAVADO_BANCO").asInteger() == 0 ? 1 : 0;
    EXPECT_EQ(novas, 2);

    // once the row is mended, the whole copy goes in
    ASSERT_TRUE(mem.locate("DESCRICAO", "Sem código"));
    // The row was found by its description, as its CODIGO is null.
    mem.edit();
    mem.fieldByName("CODIGO").setAsString("D");
    mem.post();
    t.persistirDataSetMem();
    EXPECT_EQ(codigos(), (QStringList{"A Mudou 5", "B Bala 10", "C Café ", "D Sem código "}));
}
