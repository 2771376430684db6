/*
 * Gives the tax tests a shared start and end, and small helpers to run SQL. SetUp publishes the
 * connection in the global ConexaoPrincipal and swaps the supervisor prompt for a lambda, and
 * TearDown undoes both. exec(), le() and conta() go through that global, so they work only between
 * the two.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/taxes/tax_prompts.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The test database as the main connection with the tax tables emptied, the messages recorded and the
// supervisor's answer scripted.
class TaxRegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_PARAMETRO", "TB_ESTOQUE", "TB_INDICADOR_TRIBUTACAO", "TB_NAT_OPERACAO",
                         "TB_TAXA_UF_BC", "TB_TAXA_UF_BC_ST", "TB_TAXA_UF_CST", "TB_TAXA_UF",
                         "TB_COD_BENEFICIO", "TB_FUNC_AUDITORIA_SIS", "TB_CFOP_CONV", "TB_CFOP_CST",
                         "TB_EST_MVA_UF", "TB_EST_IDENTIFICADOR", "TB_NFVENDA_GEN_ID", "TB_PAF_FISCO_RZ",
                         "TB_PAF_FISCO_ESTOQUE", "TB_REDUCAOZ", "TB_IFS"});
        hook = RecordingMessageHook::install();
        // The lambda captures this, so the former prompt is kept and put back in TearDown, before
        // the fixture is destroyed.
        m_supervisor = shared::setSenhaSupervisorTributos([this] {
            ++pedidosSupervisor;
            return supervisorAutoriza;
        });
    }

    void TearDown() override
    {
        shared::setSenhaSupervisorTributos(m_supervisor);
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    // Returns the first field of the first row. "<nenhum>" marks a result without rows, which an
    // empty string could not be told from.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    // Relies on le(): a query without rows would give 0, as "<nenhum>" is no number.
    static int conta(const QString &sql) { return le(sql).toInt(); }

    std::shared_ptr<RecordingMessageHook> hook;
    bool supervisorAutoriza = true;
    int pedidosSupervisor = 0;

private:
    shared::SenhaSupervisorTributos m_supervisor;
};

} // namespace tavil::test
