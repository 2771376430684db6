#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/text/stored_secret.h"
#include "standins/itau_pix_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// A program folder of its own whose tavil.ini points the Itaú connection at the stand-in, and the
// connection's settings row with the stand-in's accepted credentials (padded: they are sent trimmed).
class ItauTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        // Writes into the folder chosen above, so the folder has to exist first.
        itau.configura(pasta.path());
        // Drops an address an earlier test may have set, since it would win over the one in
        // tavil.ini.
        shared::pix::DefineEnderecoConexaoItau(QString());
        TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PEDIDO_CONEXAO_ITAU"), QStringLiteral("TB_CONFIG_CONEXAOITAU")});
        configuracao(QString(), QStringLiteral("segredo-1"));
    }
    // Runs before the members are destroyed, so the program stops using the folder before
    // QTemporaryDir deletes it.
    void TearDown() override { platform::setProgramFolder(QString()); }

    platform::db::Connection &conexao() { return TestDatabase::instance().connection(); }

    // Replaces the whole row instead of updating it, so a REFRESH_TOKEN left from before is gone
    // as well. Both values are stored exactly as given, readable or enciphered.
    void configuracao(const QString &token, const QString &senha)
    {
        platform::db::Query d(conexao(), QStringLiteral("delete from TB_CONFIG_CONEXAOITAU"));
        d.execute();
        platform::db::Query q(
            conexao(), QStringLiteral("insert into TB_CONFIG_CONEXAOITAU (ATIVO, USUARIO, SENHA, CLIENTID, "
                                      "ACCESS_TOKEN_PIX) values ('S', ' chave-acesso ', :SENHA, "
                                      "'cliente-1 ', :TOKEN)"));
        q.param(QStringLiteral("SENHA")).setString(senha);
        q.param(QStringLiteral("TOKEN")).setString(token);
        q.execute();
    }

    // The tokens as stored (the protected form) and as they read.
    std::pair<QString, QString> tokensGuardados()
    {
        // Declared before the query that uses it, and so destroyed after it.
        auto outra = TestDatabase::instance().connect();
        platform::db::Query q(*outra, QStringLiteral("select ACCESS_TOKEN_PIX, REFRESH_TOKEN from "
                                                     "TB_CONFIG_CONEXAOITAU"));
        q.open();
        return {q.field(QStringLiteral("ACCESS_TOKEN_PIX")).asString(),
                q.field(QStringLiteral("REFRESH_TOKEN")).asString()};
    }
    std::pair<QString, QString> tokens()
    {
        // An empty column reads as an empty text, which the tests use to recognise a cleared
        // token.
        const auto [token, refresh] = tokensGuardados();
        return {shared::LeSegredo(token), shared::LeSegredo(refresh)};
    }

    // Dates the order today and leaves the payment date unset, so a date written later from the
    // service can be told apart.
    void inserePedido(const QString &orderId, const QString &status)
    {
        platform::db::Query q(
            conexao(), QStringLiteral("insert into TB_PEDIDO_CONEXAO_ITAU (ORDER_ID, STATUS, DATA, ORDERREF, "
                                      "VALOR) values (:ID, :STATUS, current_date, '77', 25.9)"));
        q.param(QStringLiteral("ID")).setString(orderId);
        q.param(QStringLiteral("STATUS")).setString(status);
        q.execute();
    }

    struct Linha
    {
        QString status;
        QDate data;
        QDate pagamento;
    };
    // An unknown order gives an empty status and invalid dates, which lets a test check that a row
    // does not exist.
    Linha linha(const QString &orderId)
    {
        auto outra = TestDatabase::instance().connect();
        platform::db::Query q(*outra, QStringLiteral("select STATUS, DATA, DATA_PAGAMENTO from "
                                                     "TB_PEDIDO_CONEXAO_ITAU where ORDER_ID = :ID"));
        q.param(QStringLiteral("ID")).setString(orderId);
        q.open();
        if (q.eof())
            return {};
        return {q.field(QStringLiteral("STATUS")).asString(), q.field(QStringLiteral("DATA")).asDate(),
                q.field(QStringLiteral("DATA_PAGAMENTO")).asDate()};
    }

    QTemporaryDir pasta;
    ItauPixStandIn itau;
    // Installed while the fixture is built, so messages raised during SetUp are recorded too.
    // GoogleTest builds a new fixture for each test, so each starts with an empty list.
    std::shared_ptr<RecordingMessageHook> mensagens = RecordingMessageHook::install();
};

} // namespace tavil::test
