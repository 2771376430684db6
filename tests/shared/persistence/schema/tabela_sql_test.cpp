/*
 * Compares the SQL that a table object builds with the expected text, entry by entry, spaces
 * included. A test shapes the table through values, extra columns, joins or column flags, calls
 * gerarSql and then reads the lists in Sql(). The same statements are followed to where they run:
 * the provider's query, its update object and the separate insert of Execute(). Shaping calls made
 * after a build show up in the select once gerarSql has run again, so the order of calls matters
 * throughout.
 */
#include "shared/persistence/schema/tabela.h"

#include <gtest/gtest.h>

#include "platform/dataset/provider.h"
#include "platform/db/query.h"
#include "schema_fixtures.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using tavil::test::coluna;
using tavil::test::conn;
using tavil::test::Ttb_x;

namespace {

// Splits a statement at its line breaks and keeps the spaces of each piece, so a text joined with
// line breaks can be compared with the list it came from.
QStringList linhas(const QString &texto)
{
    return texto.split(QLatin1Char('\n'));
}

} // namespace

TEST(TTabelaSql, TheStatementsOfTheExampleTableLineByLine)
{
    Ttb_x t(&conn());
    EXPECT_EQ(t.NomeTabela(), "tb_x");
    const TSqlTabela &s = t.Sql();
    EXPECT_EQ(s.select, (QStringList{"select ", "tb_x.ID", ", tb_x.NOME", ", tb_x.VALOR", " from tb_x"}));
    // The key is both assigned and tested: :NEW_ID carries the new value and :OLD_ID finds the row
    // under its former one, so a changed key still reaches its row. RETURNING lists the columns
    // outside the key.
    EXPECT_EQ(s.update,
              (QStringList{"update tb_x set ", "ID = :NEW_ID", ",NOME = :NEW_NOME", ",VALOR = :NEW_VALOR",
                           "where ID = :OLD_ID", " RETURNING ", "NOME", ",VALOR"}));
    EXPECT_EQ(s.del, "delete from tb_x where ID = :OLD_ID");
    EXPECT_EQ(s.refetch, (QStringList{"select ", "tb_x.ID", ", tb_x.NOME", ", tb_x.VALOR", " from tb_x",
                                      "where ID = :ID"}));
    EXPECT_EQ(s.existe, (QStringList{"select ", "tb_x.ID", ", tb_x.NOME", ", tb_x.VALOR", " from tb_x",
                                     " where tb_x.ID = :ID"}));
    EXPECT_EQ(s.insert,
              (QStringList{"insert into tb_x ( ", "ID", ",NOME", ",VALOR", ") values ( :NEW_ID",
                           ",  :NEW_NOME", ",  :NEW_VALOR", ") ", " RETURNING ", "NOME", ",VALOR"}));
    // Execute() runs the insert list joined without line breaks, with NEW_ taken off the
    // parameters and the RETURNING part left out, so its parameters are set as ID, NOME and VALOR.
    EXPECT_EQ(t.Execute()->sql(), "insert into tb_x ( ID,NOME,VALOR) values ( :ID,  :NOME,  :VALOR) ");

    // what runs: the main query, and the update object of the provider
    EXPECT_EQ(linhas(t.QueryProvider()->query().sql()), s.select);
    // Compares addresses: the provider works with the table's own update object, not with a copy.
    EXPECT_EQ(t.QueryProvider()->updateStatements(), &t.UpdateObject());
    EXPECT_EQ(linhas(t.UpdateObject().modifySql), s.update);
    EXPECT_EQ(linhas(t.UpdateObject().insertSql), s.insert);
    EXPECT_EQ(t.UpdateObject().deleteSql, s.del);
    EXPECT_EQ(linhas(t.UpdateObject().fetchRowSql), s.refetch);
}

TEST(TTabelaSql, ValuesBecomeParametersWhereTheyWouldBeLiterals)
{
    Ttb_x t(&conn());
    t.setValorInteger("ID", 7);
    t.setValorString("NOME", "D'Ávila");
    // With true, the filled columns become conditions, each prefixed by the table. With false, the
    // filled key alone is used, without a prefix, and NOME is dropped although it still has its
    // value.
    t.gerarSql(true);
    EXPECT_EQ(t.Sql().select, (QStringList{"select ", "tb_x.ID", ", tb_x.NOME", ", tb_x.VALOR", " from tb_x",
                                           " where tb_x.ID = :ID", " and tb_x.NOME = :NOME"}));
    t.gerarSql(false);
    EXPECT_EQ(t.Sql().select, (QStringList{"select ", "tb_x.ID", ", tb_x.NOME", ", tb_x.VALOR", " from tb_x",
                                           " where ID = :ID"}));
    for (const QString &linha : t.Sql().select)
        EXPECT_FALSE(linha.contains("Ávila"));
}

TEST(TTabelaSql, ShapingJoinsConditionsOrderDistinctAndLimit)
{
    Ttb_x t(&conn());
    t.addFieldExtra("c.DESCRICAO");
    t.addJoins(" left join tb_cat c on c.ID = tb_x.ID");
    // The text brings its own " and " because it is placed after the key condition, which is there
    // since ID has a value.
    t.addWhere(" and tb_x.VALOR > 0");
    t.addOrderBy("tb_x.NOME");
    t.addOrderBy("tb_x.ID desc");
    t.setValorInteger("ID", 1);
    t.gerarSql(true);
    EXPECT_EQ(t.Sql().select,
              (QStringList{"select ", "tb_x.ID", ", tb_x.NOME", ", tb_x.VALOR", " ,c.DESCRICAO", " from tb_x",
                           " left join tb_cat c on c.ID = tb_x.ID", " where tb_x.ID = :ID",
                           " and tb_x.VALOR > 0", "order by tb_x.NOME", " ,tb_x.ID desc"}));
    // the extra column, joins and order belong to the main select only
    EXPECT_EQ(t.Sql().refetch.size(), 6);

    t.addDistinct("");
    t.gerarSql(false);
    EXPECT_FALSE(t.Sql().select.contains(" DISTINCT "));
    t.addDistinct("S");
    // The limit is passed to the callback as its second argument, and the text the callback
    // returns is what the main query runs. One build makes one call.
    t.CountLimitBy = 10;
    int chamadas = 0;
    t.setAddLimitBy([&chamadas](const QString &sql, int linhas) {
        ++chamadas;
        return sql + QStringLiteral("\nrows %1").arg(linhas);
    });
    t.limparJoinsExtras();
    t.gerarSql(false);
    EXPECT_EQ(t.Sql().select.mid(0, 2), (QStringList{"select ", " DISTINCT "}));
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(t.QueryProvider()->query().sql().endsWith(" from tb_x\n where ID = :ID\nrows 10"));
    EXPECT_FALSE(t.Sql().select.contains("order by tb_x.NOME"));
}

TEST(TTabelaSql, ColumnListOverrideAndAFirstColumnLeftOutOfTheList)
{
    Ttb_x t(&conn());
    // Leaving out column 0 moves the start of the list to NOME, which then has no comma: the
    // separator follows what was already written, not the column index.
    t.getIndexField(0)->IsIgnoredSelectField = true;
    t.gerarSql(false);
    EXPECT_EQ(t.Sql().select, (QStringList{"select ", "tb_x.NOME", ", tb_x.VALOR", " from tb_x"}));

    // JustFields replaces the whole column list and adds to it on each call. ID returns here
    // although its ignore flag is still set, and the refetch uses the same list, unlike with
    // addFieldExtra.
    t.JustFields("tb_x.ID");
    t.JustFields("max(tb_x.VALOR) as MAIOR");
    t.gerarSql(false);
    EXPECT_EQ(t.Sql().select,
              (QStringList{"select ", "tb_x.ID", " ,max(tb_x.VALOR) as MAIOR", " from tb_x"}));
    EXPECT_EQ(t.Sql().refetch.mid(0, 3), (QStringList{"select ", "tb_x.ID", " ,max(tb_x.VALOR) as MAIOR"}));
}

TEST(TTabelaSql, IgnoredKeyIsReturnedAndNotAConditionAndBlobsAreNeitherFilteredNorReturned)
{
    Ttb_x t(&conn());
    TTavilField *codigo = coluna(t, "CODIGO", ftString, 10);
    codigo->UNQ = true;
    codigo->IGNORE_UNQ = true;
    TTavilField *foto = coluna(t, "FOTO", ftBlob, 80);
    // The blob has a value and gerarSql(true) filters by filled columns, yet no where appears in
    // the select, since a blob is not used as a condition.
    foto->ValorField = QByteArray("abc");
    t.gerarSql(true);
    EXPECT_EQ(t.Sql().update.mid(4),
              (QStringList{",CODIGO = :NEW_CODIGO", ",FOTO = :NEW_FOTO", "where ID = :OLD_ID", " RETURNING ",
                           "NOME", ",VALOR", ",CODIGO"}));
    EXPECT_EQ(t.Sql().del, "delete from tb_x where ID = :OLD_ID");
    EXPECT_FALSE(t.Sql().select.join(' ').contains("where"));
    EXPECT_TRUE(t.Sql().insert.contains(",FOTO"));
}

TEST(TTabelaSql, NamesFromTheClassAndFromNomeTabela)
{
    // The name comes from the class name: the leading T goes, and "88_" becomes "$". Ttb_x has no
    // digits and keeps its underscore, giving tb_x.
    TTabela semNome(nullptr, nullptr, "Ttb88_caixa");
    EXPECT_EQ(semNome.NomeTabela(), "tb$caixa");
    EXPECT_EQ(semNome.getNomeTabela(), "tb$caixa");

    Ttb_x t(&conn());
    EXPECT_EQ(t.getIndexField(0)->TableName, "tb_x");
    // Renaming reaches the columns that already exist, and a column added afterwards, such as OBS
    // below, takes the new name too.
    t.setNomeTabela("tb_y");
    EXPECT_EQ(t.getIndexField(2)->TableName, "tb_y");
    t.setValorInteger("ID", 1);
    t.gerarSql(true);
    EXPECT_EQ(t.Sql().select.mid(1),
              (QStringList{"tb_y.ID", ", tb_y.NOME", ", tb_y.VALOR", " from tb_y", " where tb_y.ID = :ID"}));
    EXPECT_EQ(t.Execute()->sql(), "insert into tb_y ( ID,NOME,VALOR) values ( :ID,  :NOME,  :VALOR) ");
    EXPECT_EQ(coluna(t, "OBS", ftString, 5)->TableName, "tb_y");
    EXPECT_EQ(t.FieldDefinitions(" nome ")->Field(), "NOME");
    EXPECT_EQ(t.FieldDefinitions("NADA"), nullptr);
    // OBS made four columns, so indexes 0 to 3 are valid and 4 throws, whereas an unknown name
    // given to FieldDefinitions yields null.
    EXPECT_THROW(t.getIndexField(4), std::out_of_range);
    EXPECT_EQ(t.getFields().size(), 4u);

    t.setNomeTabela("tb_y; delete from tb_x");
    EXPECT_THROW(t.gerarSql(false), EPersistencia);
}

TEST(TTabelaSql, CommandSQlInsertJoinsTheLinesAndDropsNewFromParameters)
{
    Ttb_x t(&conn());
    // Line breaks are removed with nothing put in their place, hence ")values". NEW_ is dropped
    // only behind a colon, so tb_renew and RENEW_C stay whole.
    t.setCommandSQlInsert("insert into tb_renew (A, B, RENEW_C)\r\nvalues (:NEW_A,\n :NEW_B, 1)");
    EXPECT_EQ(t.Execute()->sql(), "insert into tb_renew (A, B, RENEW_C)values (:A, :B, 1)");

    TTabela semConexao(nullptr, nullptr);
    semConexao.setCommandSQlInsert("insert into x (A) values (:NEW_A)");
    // Without a connection there is no query object, and callers get null even though an insert
    // text was set.
    EXPECT_EQ(semConexao.Execute(), nullptr);
    EXPECT_EQ(semConexao.Query(), nullptr);
    EXPECT_EQ(semConexao.NomeTabela(), "Tabela");
}
