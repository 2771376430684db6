/*
 * Gives each lookup test a known database state and small SQL helpers to arrange and inspect it.
 * SetUp publishes the test connection through the shared global, empties the tables, inserts the
 * seed rows and then installs the message hook. The helpers reach the database through that same
 * global, so they work only between SetUp and TearDown, which sets it back to null.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The small registrations emptied, the system categories 10 and 11 back, two price tables (1 active, 2
// inactive) and the account 1 of the chart.
class LookupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // Must come before the seeding below, because exec gets its connection by dereferencing
        // this global.
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_PLANO_CONTAS_CC", "TB_CENTRO_CUSTOS", "TB_CLIENTE", "TB_CLI_TIPO_SIS",
                         "TB_EST_TAB_PRECO", "TB_CLI_CONVENIO", "TB_FUNC_DESCONTO", "TB_FUNCIONARIO",
                         "TB_FUNC_SETOR", "TB_FUNC_CARGO"});
        for (
            const char *sql :
            {"insert into TB_CLI_TIPO_SIS (ID_TIPO, DESCRICAO) values (10, 'CLIENTE')",
             "insert into TB_CLI_TIPO_SIS (ID_TIPO, DESCRICAO) values (11, 'CONSUMIDOR FINAL')",
             "insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, ALTERAR, VL_OPERACAO) "
             "values (1, 'VAREJO', 'A', 0, 0, 5)",
             "insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, ALTERAR, VL_OPERACAO) "
             "values (2, 'ANTIGA', 'I', 0, 0, 5)"})
            exec(QString::fromUtf8(sql));
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    // Returns the first column of the first row as text and ignores further rows. With no row it
    // returns "<nenhum>", so a missing row cannot pass for an empty value.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
