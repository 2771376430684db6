/*
 * Gives browse tests a common start: the program's global connection points at the test database,
 * the tables listed in SetUp are emptied, and employee 7 is logged in until the test ends. A
 * derived fixture with its own SetUp has to call this one first.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "support/test_database.h"

namespace tavil::test {

// The test database as the main connection, with the per-user browse tables emptied.
class BrowseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &TestDatabase::instance().connection();
        TestDatabase::instance().emptyTables({"TB_FUNC_MODULO", "TB_FUNC_MOD_COLUNA_SIS",
                                              "TB_FUNC_MOD_PARAMETRO_SIS", "TB_FUNC_AUDITORIA_SIS",
                                              "TB_PARAMETRO"});
        // Layouts stored for employee 7 are therefore the ones the code under test finds for the
        // logged-in user.
        shared::CodigoFuncionarioLogado = 7;
    }
    void TearDown() override { shared::CodigoFuncionarioLogado = 0; }

    platform::db::Connection &conn() { return TestDatabase::instance().connection(); }

    void exec(const QString &sql)
    {
        platform::db::Query q(conn(), sql);
        q.execute();
    }
};

} // namespace tavil::test
