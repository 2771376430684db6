#pragma once

#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/registrations/promotions/scanntech.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "standins/scanntech_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The promotions service stand-in, the test database with the promotion tables emptied and a data folder
// of its own for the client's log.
class PromotionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        // Detail tables are listed before the tables they belong to, the order that foreign keys
        // between them would need.
        tdb.emptyTables({"TB_PROMOCOES_FORMA_PGTO_BIN", "TB_PROMOCOES_FORMA_PGTO", "TB_PROMOCOES_ITENS_BENEF",
                         "TB_PROMOCOES_ITENS", "TB_NFV_ITEM", "TB_NFE", "TB_NFVENDA", "TB_PROMOCOES",
                         "TB_NFE_SCANNTECH", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE",
                         "TB_PARAMETRO"});
        // The fetch test expects these two numbers again in the request's version headers.
        exec(QStringLiteral("update RDB$SUP set TAVIL = '2024.1.50', CFE = '2024.1.49'"));
        platform::setProgramFolder(pasta.path());
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        hook.reset();
        platform::setProgramFolder(QString());
        shared::ConexaoPrincipal = nullptr;
    }

    // A test passes another password to have its login refused. The address gets a trailing slash,
    // which must not show up doubled in the request path.
    std::unique_ptr<backoffice::TScannTech> cliente(const QString &senha = QStringLiteral("s3nh@"))
    {
        platform::net::HttpClientOptions o;
        o.caBundle = servico.caBundle();
        return std::make_unique<backoffice::TScannTech>(QStringLiteral("loja"), senha, 77, 5, 2,
                                                        servico.baseUrl() + "/", false, conexao(), o);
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

    QTemporaryDir pasta;
    ScannTechStandIn servico{QStringLiteral("loja"), QStringLiteral("s3nh@")};
    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
