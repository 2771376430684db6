#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "pos/payments/change_to_wallet/troco_simples_api.h"
#include "shared/routines/system/local_paths.h"
#include "standins/troco_simples_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// A program folder pointing Troco Simples at the stand-in, a tavil_local.ini of its own with the store's
// accepted login, the store's CNPJ and the wallet payment form switched off.
class TrocoSimplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        troco.configura(pasta.path());
        iniAnterior = shared::ArquivoIniLocal;
        shared::ArquivoIniLocal = pasta.path() + QStringLiteral("/tavil_local.ini");
        // Must follow the switch of the local ini path, so that the login is written to this
        // test's own file.
        pos::troco::GravaLoginTrocoSimples(QStringLiteral("loja@exemplo.com"), QStringLiteral("s3nha&1"));
        TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_FORMA_PAGTO_NFCE")});
        executa(
            QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '12.345.678/0001-90')"));
        executa(QStringLiteral(
            "insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, STATUS) values (11, "
            "'99', 'Troco Simples', 'I')"));
        // The store's CNPJ matches just the last entry, 42; an empty, a missing and a different
        // number come first and have to be passed over.
        troco.empresas("[{\"id\":5,\"documentNumber\":\"\"},{\"id\":6,\"name\":\"sem número\"},"
                       "{\"id\":9,\"documentNumber\":\"99888777000166\"},{\"id\":42,\"documentNumber\":"
                       "\"12345678000190\"}]");
    }
    void TearDown() override
    {
        shared::ArquivoIniLocal = iniAnterior;
        platform::setProgramFolder(QString());
    }
    platform::db::Connection &conexao() { return TestDatabase::instance().connection(); }
    void executa(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }
    QString statusForma()
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 11"));
        q.open();
        return q.field(QStringLiteral("STATUS")).asString();
    }
    QString local(const QString &chave)
    {
        QFile f(shared::ArquivoIniLocal);
        f.open(QIODevice::ReadOnly);
        // The first line starting with the key and '=' wins, whatever its section. A missing key
        // gives the same empty string as an empty value.
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.startsWith(chave.toUtf8() + '='))
                return QString::fromUtf8(l.mid(chave.size() + 1)).trimmed();
        return {};
    }

    QTemporaryDir pasta;
    QString iniAnterior;
    TrocoSimplesStandIn troco;
    std::shared_ptr<RecordingMessageHook> mensagens = RecordingMessageHook::install();
};

} // namespace tavil::test
