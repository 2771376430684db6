/*
 * Puts the bank and wallet tables into a known state before each test and gives the tests short
 * helpers to run SQL and read one value back. SetUp points the global connection at the test
 * database before anything else, because the helpers reach the database through that pointer, and
 * TearDown clears it again. Lookups of accounts and catalogue wallets go through the text reader
 * and turn its answer into a number.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The wallet tables emptied, ten banks with one account each (account = 10 x the bank's id), the seeded
// catalogue of wallets re-tied to these banks by their codes, and the bearer 50.
class WalletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        // The catalogue rows lose their bank before the banks are deleted, so none is left
        // pointing at a removed row. Accounts outside 10 to 200 stay as they are.
        for (const char *sql : {"delete from TB_CTAREC_BOLETO", "delete from TB_CTAREC_AGRUPA_BOLETO",
                                "delete from TB_BANCO_CARTEIRA", "delete from TB_BANCO_CTA_CART",
                                "delete from TB_BANCO_CTA where ID_CONTA between 10 and 200",
                                "update TB_BANCO_CART_SIS set ID_BANCO = null where COD_BANCO is not null",
                                "delete from TB_BANCO_SIS"})
            exec(QString::fromUtf8(sql));
        const char *bancos[] = {"001", "104", "237", "748", "756", "133", "077", "341", "085", "422", "033"};
        for (int i = 0; i < int(std::size(bancos)); ++i) {
            const int id = i + 1;
            // The first arg fills %1 and the second fills both places of %2, so the first pass
            // inserts (1, '001', 'Banco 001').
            exec(QStringLiteral(
                     "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (%1, '%2', 'Banco %2')")
                     .arg(id)
                     .arg(QLatin1String(bancos[i])));
            exec(QStringLiteral(
                     "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, DESCRICAO, AGENCIA, CONTA, STATUS) "
                     "values (%1, %2, 'Conta %3', '1234-5', '98765-0', 'A')")
                     .arg(id * 10)
                     .arg(id)
                     .arg(QLatin1String(bancos[i])));
        }
        // Matching on the id updates a bearer left by an earlier test instead of adding it again.
        exec(QStringLiteral("update or insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (50, "
                            "'BANCO TESTE') matching (ID_PORTADOR)"));
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    // Dereferences the global pointer, so it can be called only between SetUp and TearDown.
    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    // Reads the first column of the first row; an empty result gives a marker text, not an empty
    // string.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    // The account of a bank code.
    static int conta(const QString &codBanco)
    {
        // For an unknown code the marker text of le is no number, so toInt gives 0.
        return le(QStringLiteral(
                      "select ID_CONTA from TB_BANCO_CTA C join TB_BANCO_SIS B on B.ID_BANCO = C.ID_BANCO "
                      "where B.COD_BANCO = '%1'")
                      .arg(codBanco))
            .toInt();
    }

    // The seeded catalogue wallet of the bank and name.
    static int catalogo(const QString &codBanco, const QString &carteira)
    {
        return le(QStringLiteral(
                      "select ID_CARTEIRA from TB_BANCO_CART_SIS where COD_BANCO = '%1' and CARTEIRA = "
                      "'%2'")
                      .arg(codBanco, carteira))
            .toInt();
    }

    // The tag of a new wallet of the catalogue wallet ("-9" followed by its id).
    static qint64 tagNova(int idCarteira) { return QStringLiteral("-9%1").arg(idCarteira).toLongLong(); }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
