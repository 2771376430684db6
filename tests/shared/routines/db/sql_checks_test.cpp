/*
 * Covers the checks made before a record is saved or deleted: whether a value is already used,
 * whether a table exists and whether an instalment plan still has entries. True means that the
 * operation may go on. VerificaDuplicidade and VerificaVinculosParcelamento also answer false when
 * the database could not be asked, so an error does not pass for a free value or an unused plan.
 * The final bool of the checks that have one decides whether the user sees a message, which the
 * tests read from hooks.
 */
#include "shared/routines/db/sql_checks.h"

#include <gtest/gtest.h>

#include "db_test_helpers.h"
#include "platform/db/db_error.h"
#include "routine_test_hooks.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

class SqlChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        // ExisteTabela takes no connection and some calls below pass null; these rely on this
        // global.
        ConexaoPrincipal = conn;
        tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
        // The doubled quote is SQL's escape, so the stored text is D'AVILA. Row 1 holds it and row
        // 2 holds OUTRO, which the tests use as the record itself and as another record.
        test::exec(*conn, QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) "
                                         "values (1, 'D''AVILA', 'x')"));
        test::exec(*conn, QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) "
                                         "values (2, 'OUTRO', 'y')"));
    }
    // TestDatabase owns the connection, so the global pointer is cleared and nothing is closed.
    void TearDown() override { ConexaoPrincipal = nullptr; }

    platform::db::Connection *conn = nullptr;
    test::RoutineHooks hooks;
};

TEST_F(SqlChecksTest, VerificaDuplicidadeBindsTheValueAndSkipsTheOwnRow)
{
    // Table, column and key names become part of the statement, while the searched value is bound;
    // the last two checks of this test show the difference.
    const QString tabela = QStringLiteral("TB_PARAMETRO");
    const QString campo = QStringLiteral("INFORMACAO");
    const QString chave = QStringLiteral("ID_PARAMETRO");
    const QString msg = QStringLiteral("Informação já cadastrada.");

    // A new record (id 0) finds any row holding the value, quotes and all.
    EXPECT_FALSE(VerificaDuplicidade(nullptr, tabela, campo, QStringLiteral("D'AVILA"), msg, chave, 0, true));
    // A duplicate found is reported with the caller's own text, as information and not as a
    // warning.
    EXPECT_EQ(hooks.messages->texts(), QStringList{msg});
    EXPECT_EQ(hooks.messages->entries().front().kind, platform::MessageKind::Information);
    // The row itself does not count; another row does.
    EXPECT_TRUE(VerificaDuplicidade(conn, tabela, campo, QStringLiteral("D'AVILA"), msg, chave, 1, true));
    // The record being edited is 2, so row 1 counts as a duplicate. The last argument is false, so
    // it is refused without a message.
    EXPECT_FALSE(VerificaDuplicidade(conn, tabela, campo, QStringLiteral("D'AVILA"), msg, chave, 2, false));
    // Text that would change the statement is only a value.
    EXPECT_TRUE(VerificaDuplicidade(conn, tabela, campo, QStringLiteral("x') or (1=1"), msg, chave, 0, true));
    // Still the single message of the first call: two later checks found no duplicate and the
    // other was told to stay silent.
    EXPECT_EQ(hooks.messages->texts().size(), 1);
    // Names come from the code only.
    EXPECT_THROW(VerificaDuplicidade(conn, QStringLiteral("TB_PARAMETRO;"), campo, QStringLiteral("a"), msg,
                                     chave, 0, false),
                 platform::db::DbError);
}

TEST_F(SqlChecksTest, ChecksThatCouldNotRunRefuseTheSaveOrDelete)
{
    // A text compared with a number column: the duplicate check cannot run.
    const QString msg = QStringLiteral("Código já cadastrado.");
    // The engine cannot convert abc to a number, so the query fails. The error is turned into
    // false, and the caller refuses the save as it would for a real duplicate.
    EXPECT_FALSE(VerificaDuplicidade(conn, QStringLiteral("TB_PARAMETRO"), QStringLiteral("ID_PARAMETRO"),
                                     QStringLiteral("abc"), msg, QString(), 0, false));
    EXPECT_TRUE(hooks.messages->entries().empty());
    EXPECT_FALSE(VerificaDuplicidade(conn, QStringLiteral("TB_PARAMETRO"), QStringLiteral("ID_PARAMETRO"),
                                     QStringLiteral("abc"), msg, QString(), 0, true));
    // Asserted because the next lines read the first entry.
    ASSERT_EQ(hooks.messages->entries().size(), 1u);
    // A warning with a text of its own, not the caller's message: claiming that the code is
    // already registered would be untrue when nothing was compared.
    EXPECT_EQ(hooks.messages->entries().front().kind, platform::MessageKind::Warning);
    EXPECT_EQ(hooks.messages->texts().front(),
              QStringLiteral("Não foi possível verificar se este valor já está cadastrado.\rO registro não "
                             "foi gravado. Tente novamente."));
    // Cleared so that the checks below see the messages of the next routine alone.
    hooks.messages->clear();

    // The instalment-plan check on a connection that is not open cannot read the catalog.
    platform::db::Connection fechada(test::TestDatabase::instance().params());
    // The failure to connect does not reach the caller as an exception; it becomes a refusal, here
    // without a message.
    EXPECT_FALSE(VerificaVinculosParcelamento(&fechada, 2, false));
    EXPECT_TRUE(hooks.messages->entries().empty());
    // The text says that the entries could not be verified, which differs from the one used when
    // entries exist.
    EXPECT_FALSE(VerificaVinculosParcelamento(&fechada, 2, true));
    EXPECT_EQ(hooks.messages->texts(),
              QStringList{QStringLiteral("Não foi possível excluir.\rNão foi possível verificar os "
                                         "lançamentos do registro selecionado. Tente novamente.")});
}

TEST_F(SqlChecksTest, ValidaValorUnicoWithExtraCondition)
{
    const QString tabela = QStringLiteral("TB_PARAMETRO");
    // OUTRO is in row 2 while row 1 is being edited, so the value is taken. With row 2 as the
    // edited record, in the next check, the same value is its own and passes.
    EXPECT_FALSE(ValidaValorUnico(conn, tabela, QStringLiteral("INFORMACAO"), QStringLiteral("OUTRO"),
                                  QStringLiteral("1"), QStringLiteral("ID_PARAMETRO")));
    EXPECT_TRUE(ValidaValorUnico(conn, tabela, QStringLiteral("INFORMACAO"), QStringLiteral("OUTRO"),
                                 QStringLiteral("2"), QStringLiteral("ID_PARAMETRO")));
    // The extra condition narrows the search: row 2 holds OUTRO but does not belong to employee 7,
    // so it no longer counts.
    EXPECT_TRUE(ValidaValorUnico(conn, tabela, QStringLiteral("INFORMACAO"), QStringLiteral("OUTRO"),
                                 QStringLiteral("1"), QStringLiteral("ID_PARAMETRO"),
                                 QStringLiteral("ID_FUNCIONARIO = 7")));
    // Here the database error reaches the caller, unlike in VerificaDuplicidade, where a query
    // that cannot run becomes false.
    EXPECT_THROW(ValidaValorUnico(conn, tabela, QStringLiteral("INFORMACAO"), QStringLiteral("OUTRO"),
                                  QStringLiteral("1"), QStringLiteral("ID_PARAMETRO"),
                                  QStringLiteral("NAO_EXISTE = 1")),
                 platform::db::DbError);
}

TEST_F(SqlChecksTest, ExisteTabelaTellsTablesFromViews)
{
    // The view stays in the database after the test, and creating it again under the same name
    // would fail, hence the look into the catalog first.
    test::executeUnless(
        *conn, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'V_TESTE_CONN'"),
        QStringLiteral("create view V_TESTE_CONN as select INFORMACAO from TB_PARAMETRO"));

    EXPECT_TRUE(ExisteTabela(QStringLiteral("TB_PARAMETRO"), true));
    // Firebird stores unquoted names in upper case, so the lower-case name has to be matched
    // regardless of case.
    EXPECT_TRUE(ExisteTabela(QStringLiteral("tb_parametro"), true));
    EXPECT_TRUE(hooks.messages->entries().empty());

    // RDB$RELATIONS lists views and system tables next to ordinary tables, so finding the name
    // there is not enough for a true answer.
    EXPECT_FALSE(ExisteTabela(QStringLiteral("V_TESTE_CONN"), false));
    EXPECT_FALSE(ExisteTabela(QStringLiteral("RDB$RELATIONS"), false));
    EXPECT_TRUE(hooks.messages->entries().empty());

    EXPECT_FALSE(ExisteTabela(QStringLiteral("TB_NAO_EXISTE"), true));
    ASSERT_EQ(hooks.messages->entries().size(), 1u);
    EXPECT_EQ(hooks.messages->entries().front().kind, platform::MessageKind::Warning);
    EXPECT_EQ(hooks.messages->texts().front(),
              QStringLiteral(
                  "Tabela não encontrada no banco de dados: TB_NAO_EXISTE.\rEntre em contato com o suporte "
                  "técnico."));
}

TEST_F(SqlChecksTest, VerificaVinculosParcelamentoFollowsEveryForeignKey)
{
    // The plan table comes before the one that refers to it, because a foreign key can only be
    // declared on an existing table.
    test::ensureTable(
        *conn, QStringLiteral("TB_PARCELAMENTO"),
        QStringLiteral("create table TB_PARCELAMENTO (ID_PARCELA integer not null primary key)"));
    test::ensureTable(*conn, QStringLiteral("TB_TESTE_PARCELA"),
                      QStringLiteral("create table TB_TESTE_PARCELA (ID integer not null primary key, "
                                     "ID_PARCELA integer references TB_PARCELAMENTO (ID_PARCELA))"));
    // The referring table is listed first, since a plan that is still referred to cannot be
    // deleted.
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_TESTE_PARCELA"), QStringLiteral("TB_PARCELAMENTO")});
    test::exec(*conn, QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA) values (1)"));
    test::exec(*conn, QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA) values (2)"));
    // Entry 10 uses plan 1, which leaves plan 2 free to be deleted.
    test::exec(*conn, QStringLiteral("insert into TB_TESTE_PARCELA values (10, 1)"));

    // The routine is given the plan's number and no table names. It finds TB_TESTE_PARCELA, a
    // table made up for this test, through its foreign key.
    EXPECT_TRUE(VerificaVinculosParcelamento(conn, 2, true));
    EXPECT_TRUE(hooks.messages->entries().empty());
    EXPECT_FALSE(VerificaVinculosParcelamento(conn, 1, false));
    EXPECT_TRUE(hooks.messages->entries().empty());
    // The null connection falls back on ConexaoPrincipal, and the answer matches the one given
    // with an explicit connection.
    EXPECT_FALSE(VerificaVinculosParcelamento(nullptr, 1, true));
    EXPECT_EQ(hooks.messages->texts(),
              QStringList{QStringLiteral(
                  "Não foi possível excluir.\rExistem lançamentos para o registro selecionado")});
}

} // namespace
