/*
 * Checks ContaRegistros, which counts the rows of a named table, optionally narrowed by a
 * condition whose parameters a callback fills in. It takes no connection argument, so the test
 * points the global ConexaoPrincipal at the test database first.
 */
#include "shared/routines/references/record_count.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"

#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

TEST(RecordCount, ContaRegistros)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    ConexaoPrincipal = &tdb.connection();
    tdb.emptyTables({QStringLiteral("TB_IFS")});
    tdb.connection().executeImmediate(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (1, 'S')"));
    tdb.connection().executeImmediate(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (2, 'N')"));
    tdb.connection().executeImmediate(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (3, 'S')"));
    EXPECT_EQ(ContaRegistros(QStringLiteral("TB_IFS")), 3);
    // The condition carries only the placeholder; the callback binds its value before the count
    // runs. Rows 1 and 3 have 'S', which gives 2.
    EXPECT_EQ(ContaRegistros(
                  QStringLiteral("TB_IFS"), QStringLiteral("ATIVO = :ATIVO"),
                  [](tavil::platform::db::Query &q) { q.param(QStringLiteral("ATIVO")).setString("S"); }),
              2);
    // Text that is not a plain table name is answered with 0, and the next count, still 3, shows
    // that its second statement did not run.
    EXPECT_EQ(ContaRegistros(QStringLiteral("TB_IFS; delete from TB_IFS")), 0);
    EXPECT_EQ(ContaRegistros(QStringLiteral("TB_IFS")), 3);
    // The expectations above do not end the test when they fail, so a wrong count still reaches
    // this reset.
    ConexaoPrincipal = nullptr;
}
