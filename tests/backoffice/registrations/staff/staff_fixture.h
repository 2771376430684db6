/*
 * Gives the staff tests a known database state and short helpers for running SQL. SetUp points the
 * global connection at the test database, empties the tables and inserts the employees; TearDown
 * undoes the global changes. The helpers and the code under test share that connection, so they
 * work only between the two.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The test database as the main connection with the staff tables emptied and messages recorded; employees
// 1 "ANA" (supervisor, with a password), 2 "BRUNO" (user with a password) and 3 "CARLA" (user without one).
class StaffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // Must come before the first exec, which reaches the database through this pointer.
        shared::ConexaoPrincipal = &tdb.connection();
        // Tables missing from this list, such as TB_PLANO_CONTAS, keep what a test writes, so a
        // test that changes one has to restore it or use a repeatable statement.
        tdb.emptyTables({"TB_FUNC_MOVTO", "TB_BANCO_MOVDIARIO", "TB_FUNC_DESCONTO", "TB_BANCO_CTA_MOVTO",
                         "TB_MOVDIARIO", "TB_BANCO_CTA", "TB_FUNC_MODULO", "TB_FUNC_COMISSAO",
                         "TB_FUNC_PAPEL", "TB_FUNC_CONSULTA_SPC", "TB_FUNCIONARIO", "TB_FUNC_AUDITORIA_SIS",
                         "TB_PARAMETRO"});
        exec("alter sequence GEN_TB_FUNCIONARIO_ID restart with 100");
        exec("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SENHA) values (1, 'ANA', 'A', 'x1')");
        exec("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SENHA) values (2, 'BRUNO', 'A', "
             "'x2')");
        exec("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (3, 'CARLA', 'A')");
        for (const char *sql :
             {"insert into TB_FUNC_PAPEL values (1, 4)", "insert into TB_FUNC_PAPEL values (1, 5)",
              "insert into TB_FUNC_PAPEL values (2, 4)", "insert into TB_FUNC_PAPEL values (3, 4)"})
            exec(sql);
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        // Runs while the connection is still set. The error is ignored because the trigger exists
        // only after the test that creates it.
        exec("drop trigger TESTE_FALHA_COMISSAO", true);
        hook.reset();
        shared::CodigoFuncionarioLogado = 0;
        shared::ConexaoPrincipal = nullptr;
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql, bool ignoraErro = false)
    {
        try {
            platform::db::Query q(conexao(), sql);
            q.execute();
        } catch (const std::exception &) {
            if (!ignoraErro)
                throw;
        }
    }

    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        // The marker keeps "no row" distinct from an empty value.
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    // Meant for count queries: text that is not a number, the no-row marker included, becomes 0.
    static int conta(const QString &sql) { return le(sql).toInt(); }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
