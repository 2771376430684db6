/*
 * Gives the price tests a known database state and short helpers to fill and read it. SetUp points
 * the global main connection at the test database, empties the tables, ensures the employee and
 * installs the message hook; TearDown undoes the hook and the connection. The SQL helpers go
 * through that global connection, so they work only between those two calls.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// Text that can't be parsed fails the running test and is printed, but the test goes on with the
// value as it stands.
inline platform::Currency C(const char *texto)
{
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// The test database as the main connection, the price tables and products emptied, one employee.
class PricesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // Must come before exec below, which reaches the database through this pointer.
        shared::ConexaoPrincipal = &tdb.connection();
        // Tables holding a reference stand ahead of the one they point to, such as TB_NFVENDA
        // before TB_EST_TAB_PRECO.
        tdb.emptyTables({"TB_NFV_ITEM",
                         "TB_NFVENDA",
                         "TB_CLI_TIPO_SIS",
                         "TB_CASHBACK_CLI",
                         "TB_CLIENTE",
                         "TB_EST_TAB_PRECO",
                         "TB_CASHBACK",
                         "TB_ESTOQUE_PRECOS_DIAS",
                         "TB_ESTOQUE_PRECOS",
                         "TB_EST_PRC_VENDA_HISTORICO",
                         "TB_EST_COMP_ITEM",
                         "TB_EST_COMPOSICAO",
                         "TB_NFC_ITEM",
                         "TB_NFCOMPRA",
                         "TB_EST_PRODUTO",
                         "TB_EST_IDENTIFICADOR",
                         "TB_ESTOQUE",
                         "TB_FUNC_COMISSAO",
                         "TB_FUNC_AUDITORIA_SIS",
                         "TB_PARAMETRO"});
        // TB_FUNCIONARIO isn't emptied above, so the statement must also work when employee 1
        // already exists.
        exec(QStringLiteral(
            "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, NOME) values (1, 'A', 'ANA') "
            "matching (ID_FUNCIONARIO)"));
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

    static QString valor(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field(0).asString();
    }

    // A product with one identifier (the same number).
    static void produto(int id, const QString &preco, const QString &custo = QStringLiteral("0"),
                        const QString &atacado = QStringLiteral("0"),
                        const QString &dolar = QStringLiteral("0"))
    {
        // The first arg call fills both %1 places, and the second fills %2 to %5 in one go. Prices
        // go in as SQL literals, so they need a decimal point, not a comma.
        exec(QStringLiteral(
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA, PRC_CUSTO, PRC_ATACADO, "
                 "PRC_DOLAR) values (%1, 'PRODUTO %1', 'A', %2, %3, %4, %5)")
                 .arg(id)
                 .arg(preco, custo, atacado, dolar));
        exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                 .arg(id));
    }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
