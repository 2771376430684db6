/*
 * Checks how a table object saves, deletes, filters, navigates and reads rows of the real test
 * tables. Values given to the setters wait in the field definitions until a save, an open or a
 * delete uses them. A save clears them, even when it fails, and so does a move, while a delete
 * leaves them set. With the query closed, the key value decides which row is meant; with it open,
 * the current row does. The fixture starts each test with empty tables and a hook recording the
 * messages shown.
 */
#include "shared/persistence/schema/tabela.h"

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema_fixtures.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using namespace tavil::test;
using dataset::DataSetState;

namespace {

void inserePessoa(int id, const QString &nome, const QString &saldo)
{
    db::Query q(conn(), "insert into tb_pessoa_ps (ID, NOME, SALDO) values (:I, :N, :S)");
    q.param("I").setInteger(id);
    q.param("N").setString(nome);
    // The balance goes in as text and becomes a number in the column, so "3.5" needs the point as
    // decimal separator.
    q.param("S").setString(saldo);
    q.execute();
}

// tb_grupo_ps has no constraint, so the same GRUPO can be inserted twice.
void insereGrupo(int grupo, const QString &nome)
{
    db::Query q(conn(), "insert into tb_grupo_ps (GRUPO, NOME) values (:G, :N)");
    q.param("G").setInteger(grupo);
    q.param("N").setString(nome);
    q.execute();
}

// "ID NOME SALDO" of every row, by ID.
QStringList pessoas()
{
    db::Query q(conn(), "select ID, NOME, SALDO from tb_pessoa_ps order by ID");
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString());
    return linhas;
}

class TTabelaRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepararTabelas();
        hook = RecordingMessageHook::install();
    }
    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace

TEST_F(TTabelaRows, SavingInsertsThenUpdatesTheKeyedRow)
{
    Ttb_pessoa_ps t(&conn());
    t.setValorInteger("ID", 1);
    t.setValorString("NOME", "Ana");
    // Currency counts in ten-thousandths: 105000 is 10.5.
    t.setValorVariant("SALDO", QVariant::fromValue(Currency::fromRaw(105000)));
    t.gravar();
    EXPECT_EQ(pessoas(), QStringList{"1 Ana 10.5"});
    // The query was closed before the save and is closed again after it.
    EXPECT_FALSE(t.Query()->active());
    EXPECT_FALSE(t.FieldDefinitions("ID")->ValorField.isValid());

    // The values were cleared by the first save, so the key has to be given again. Its row exists
    // now, and the save updates it.
    t.setValorInteger("ID", 1);
    t.setValorString("NOME", "Ana Maria");
    t.gravar();
    EXPECT_EQ(pessoas(), QStringList{"1 Ana Maria 10.5"}); // SALDO without value keeps what was stored
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(TTabelaRows, AnOpenQuerySavesIntoItsCurrentRowTakingTheUnsetValuesFromIt)
{
    inserePessoa(1, "Ana", "1");
    inserePessoa(2, "Bruno", "2");
    Ttb_pessoa_ps t(&conn());
    t.abrir();
    t.proximo();
    // Only SALDO is set; the key and the name are taken from row 2, the current one.
    t.setValorFloat("SALDO", 7.25);
    t.gravar();
    EXPECT_EQ(pessoas(), (QStringList{"1 Ana 1", "2 Bruno 7.25"}));
    EXPECT_TRUE(t.Query()->active());
    // The save leaves the query open on the same row.
    EXPECT_EQ(t.Query()->recNo(), 2);
    EXPECT_EQ(t.getValorString("NOME"), "Bruno");
}

TEST_F(TTabelaRows, KeyMatchingTwoRowsOrNoKeyValueAppends)
{
    insereGrupo(1, "a");
    insereGrupo(1, "b");
    Ttb_grupo_ps t(&conn());
    // Two rows match GRUPO 1, so none can be chosen for an update and a third is added.
    t.setValorInteger("GRUPO", 1);
    t.setValorString("NOME", "c");
    t.gravar();
    EXPECT_EQ(contarLinhas(conn(), "tb_grupo_ps"), 3);

    // GRUPO was cleared by the save before, so this one has no key value at all.
    t.setValorString("NOME", "d");
    t.gravar();
    EXPECT_EQ(contarLinhas(conn(), "tb_grupo_ps"), 4);
    // Without a key value the select is written with no filter.
    EXPECT_FALSE(t.QueryProvider()->query().sql().contains("where"));
}

TEST_F(TTabelaRows, ApostrophesAndAccentsAreSavedAndFoundExactly)
{
    // A similar name without apostrophe or accent, which the search below must not find.
    inserePessoa(1, "D Avila", "0");
    Ttb_pessoa_ps t(&conn());
    t.setValorInteger("ID", 2);
    t.setValorString("NOME", "D'Ávila");
    t.gravar();
    // A value in a column outside the key also filters the select of abrir().
    t.setValorString("NOME", "D'Ávila");
    t.abrir();
    ASSERT_EQ(t.Query()->recordCount(), 1);
    EXPECT_EQ(t.getValorInteger("ID"), 2);
    EXPECT_EQ(t.getValorString("NOME"), "D'Ávila");
}

TEST_F(TTabelaRows, AFailedSaveIsShownAndReachesTheCallerWithTheValuesCleared)
{
    Ttb_pessoa_ps t(&conn());
    t.setValorInteger("ID", 9); // NOME is NOT NULL
    EXPECT_ANY_THROW(t.gravar());
    // The failure is both shown, once, and thrown to the caller.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains("NOME")) << hook->texts()[0].toStdString();
    // Cleared on failure too, so the rejected values cannot slip into the next save.
    EXPECT_FALSE(t.FieldDefinitions("ID")->ValorField.isValid());
    EXPECT_EQ(contarLinhas(conn(), "tb_pessoa_ps"), 0);
    EXPECT_FALSE(t.Query()->active());

    // the object still works afterwards
    t.setValorInteger("ID", 9);
    t.setValorString("NOME", "Nove");
    t.gravar();
    EXPECT_EQ(pessoas(), QStringList{"9 Nove "});
}

TEST_F(TTabelaRows, DeletingNeedsTheKeyAndTouchesOnlyThatRow)
{
    inserePessoa(1, "Ana", "0");
    inserePessoa(2, "Bruno", "0");
    inserePessoa(3, "Carla", "0");
    Ttb_pessoa_ps t(&conn());
    try {
        // With no key value the delete is refused instead of touching every row.
        t.deletar();
        ADD_FAILURE();
    } catch (const EPersistencia &e) {
        EXPECT_TRUE(e.mensagem().contains("informe o valor da chave (ID)")) << e.mensagem().toStdString();
    }
    // A value outside the key is not enough, even though it matches a single row.
    t.setValorString("NOME", "Ana");
    EXPECT_THROW(t.deletar(), EPersistencia);
    EXPECT_EQ(contarLinhas(conn(), "tb_pessoa_ps"), 3);

    // Drops the name left over from the refused delete, so that only the key is set.
    t.limparValoresFields();
    t.setValorInteger("ID", 2);
    t.deletar();
    EXPECT_EQ(pessoas(), (QStringList{"1 Ana 0", "3 Carla 0"}));
    EXPECT_FALSE(t.Query()->active());

    // the current row of an open query (a delete leaves the values set: they would filter the select)
    t.limparValoresFields();
    t.abrir();
    // Moves to Carla; no value is set, so the delete takes its key from the current row.
    t.ultimo();
    t.deletar();
    EXPECT_EQ(pessoas(), QStringList{"1 Ana 0"});
}

TEST_F(TTabelaRows, DirectInsertAndItsFailure)
{
    Ttb_pessoa_ps t(&conn());
    t.setValorInteger("ID", 1);
    t.setValorString("NOME", "Ana");
    t.setValorVariant("NASCIMENTO", "  /  /    "); // an empty date leaves the value unset
    // An unset value and an explicit null are different things: this flag asks for the null. The
    // insert resets it, so it holds for one statement only.
    t.FieldDefinitions("SALDO")->SetValueToNull = true;
    t.gravarInsert();
    EXPECT_FALSE(t.FieldDefinitions("SALDO")->SetValueToNull);
    EXPECT_FALSE(t.FieldDefinitions("NOME")->ValorField.isValid());
    t.setValorVariant("NASCIMENTO", "31/01/1990");
    EXPECT_EQ(t.FieldDefinitions("NASCIMENTO")->ValorField.toString(), "31/01/1990");
    t.limparValoresFields();
    EXPECT_EQ(pessoas(), QStringList{"1 Ana "});

    t.setValorInteger("ID", 1); // the same key again
    t.setValorString("NOME", "Outra");
    // gravarInsert() does not look for an existing row as gravar() does, so the repeated key
    // reaches the engine and breaks the primary key.
    EXPECT_THROW(t.gravarInsert(), db::DbError);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains("PK_TB_PESSOA_PS", Qt::CaseInsensitive))
        << hook->texts()[0].toStdString();
    // The parameters of the statement are emptied after the failure as well, so no value stays
    // behind for the next insert.
    for (const QString &nome : t.Execute()->paramNames())
        EXPECT_TRUE(t.Execute()->param(nome).isNull()) << nome.toStdString();
    EXPECT_FALSE(t.FieldDefinitions("NOME")->ValorField.isValid());
    EXPECT_EQ(pessoas(), QStringList{"1 Ana "});
}

TEST_F(TTabelaRows, NavigationDoesNothingWhileClosedOrEditing)
{
    inserePessoa(2, "Bruno", "0");
    inserePessoa(1, "Ana", "0");
    Ttb_pessoa_ps t(&conn());
    // Moving on a closed query neither opens it nor fails.
    t.primeiro();
    t.proximo();
    EXPECT_FALSE(t.Query()->active());
    EXPECT_TRUE(t.getEof());

    t.abrir(); // ordered by the key
    EXPECT_EQ(t.getValorInteger("ID"), 1);
    EXPECT_EQ(t.Query()->indexFieldNames(), "ID");
    t.Query()->edit();
    // A move during an edit is ignored: the row stays the first and its edit stays pending until
    // it is cancelled.
    t.proximo();
    EXPECT_EQ(t.Query()->recNo(), 1);
    EXPECT_EQ(t.Query()->state(), DataSetState::Edit);
    t.Query()->cancel();
    // The 5 is not searched for. The move goes on to row 2 and drops the value, which the getter
    // would otherwise return in place of the row's own.
    t.setValorInteger("ID", 5);
    t.proximo();
    EXPECT_FALSE(t.FieldDefinitions("ID")->ValorField.isValid()); // every move clears the values
    EXPECT_EQ(t.getValorInteger("ID"), 2);
    // Row 2 is the last one, so this move ends at Eof.
    t.proximo();
    EXPECT_TRUE(t.getEof());
    t.fechar();
    EXPECT_FALSE(t.Query()->active());
}

TEST_F(TTabelaRows, GettersAndSettersFollowTheirCaseRules)
{
    inserePessoa(4, "Dora", "3.5");
    Ttb_pessoa_ps t(&conn());
    t.setValorInteger("id", 4); // setters ignore case
    EXPECT_EQ(t.FieldDefinitions("ID")->ValorField.toLongLong(), 4);
    EXPECT_EQ(t.getValorInteger("ID"), 4);
    EXPECT_EQ(t.getValorInteger("id"), 0); // getters do not: no field, query closed
    // An unknown name gives a default instead of an error: an empty text here, 0 for numbers and
    // the current time for dates.
    EXPECT_EQ(t.getValorString("NADA"), "");
    // The clock is read on both sides of the call, as the returned time can only be bounded.
    const QDateTime antes = QDateTime::currentDateTime();
    const QDateTime agora = t.getValorDateTime("NADA");
    EXPECT_GE(agora, antes);
    EXPECT_LE(agora, QDateTime::currentDateTime());
    t.setValorString("nada", "x"); // ignored

    t.abrir();
    // The exact-case lookup among the definitions misses "id", and the open query, which ignores
    // case, supplies the value.
    EXPECT_EQ(t.getValorInteger("id"), 4); // from the current row
    EXPECT_EQ(t.getValorInt64("ID"), 4);
    EXPECT_DOUBLE_EQ(t.getValorFloat("SALDO"), 3.5);
    // As text, the number is written with a decimal comma.
    EXPECT_EQ(t.getValorString("SALDO"), "3,5");
    t.setValorFloat("SALDO", 1.25);
    // A set value wins over the row, but only under the exact name: "SALDO" gives the new 1.25,
    // while "saldo" falls through to the stored 3.5.
    EXPECT_DOUBLE_EQ(t.getValorFloat("SALDO"), 1.25);
    EXPECT_DOUBLE_EQ(t.getValorFloat("saldo"), 3.5);
    // A null column gives an invalid variant, so callers can tell it from a real value.
    EXPECT_FALSE(t.getValorVariant("NASCIMENTO").isValid());
}
