#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "pos/payments/wallets/shipay_api.h"
#include "shared/routines/text/stored_secret.h"
#include "standins/shipay_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// A program folder whose tavil.ini points ShiPay at the stand-in, register 3's keys stored (the secret in its
// protected form) and accepted by the stand-in, and an empty payments table.
class ShiPayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        shipay.configura(pasta.path());
        TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_SHIPAY_API"), QStringLiteral("TB_PAG_SHIPAY")});
        // A row left by an earlier test would pass the check for the stored 'S' without anything
        // having been written.
        platform::db::Query p(
            conexao(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'SHIPAY_TRANSACAO'"));
        p.execute();
        pos::shipay::LimpaEstadoShiPay();
        shipay.registra(QStringLiteral("ak-3"), QStringLiteral("cid-3"), QStringLiteral("sk-3"));
        chaves(3, QStringLiteral("cid-3"), QStringLiteral("ak-3"),
               shared::ProtegeSegredo(QStringLiteral("sk-3")));
    }
    void TearDown() override
    {
        pos::shipay::LimpaEstadoShiPay();
        platform::setProgramFolder(QString());
    }

    platform::db::Connection &conexao() { return TestDatabase::instance().connection(); }

    // Replaces the register's row if there is one. The secret is stored as given, so the caller
    // protects it.
    void chaves(int caixa, const QString &clientId, const QString &accessKey, const QString &secret)
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("update or insert into TB_SHIPAY_API (ID_CAIXA, CLIENT_ID, "
                                             "ACCESS_KEY, SECRET_KEY) values (:C, :ID, :AK, :SK) "
                                             "matching (ID_CAIXA)"));
        q.param(QStringLiteral("C")).setInteger(caixa);
        q.param(QStringLiteral("ID")).setString(clientId);
        q.param(QStringLiteral("AK")).setString(accessKey);
        q.param(QStringLiteral("SK")).setString(secret);
        q.execute();
    }

    // idNfVenda -1 with empty texts means that no row was found.
    struct Pagamento
    {
        QString orderId, status, qrCodeText;
        int idNfVenda = -1;
    };
    Pagamento pagamento(int idNumPag)
    {
        auto outra = TestDatabase::instance().connect();
        platform::db::Query q(*outra, QStringLiteral("select ORDER_ID, STATUS, QR_CODE_TEXT, ID_NFVENDA from "
                                                     "TB_PAG_SHIPAY where ID_NUMPAG = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idNumPag);
        q.open();
        if (q.eof())
            return {};
        // Filled by position, so this order must follow the members; two swapped texts would still
        // compile.
        return {q.field(QStringLiteral("ORDER_ID")).asString(), q.field(QStringLiteral("STATUS")).asString(),
                q.field(QStringLiteral("QR_CODE_TEXT")).asString(),
                q.field(QStringLiteral("ID_NFVENDA")).asInteger()};
    }
    QString parametro(const QString &chave)
    {
        auto outra = TestDatabase::instance().connect();
        platform::db::Query q(*outra,
                              QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = :I"));
        q.param(QStringLiteral("I")).setString(chave);
        q.open();
        // "<nenhum>" tells a missing row from one with empty text.
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(QStringLiteral("CONTEUDO")).asString();
    }

    QTemporaryDir pasta;
    ShiPayStandIn shipay;
    std::shared_ptr<RecordingMessageHook> mensagens = RecordingMessageHook::install();
};

} // namespace tavil::test
