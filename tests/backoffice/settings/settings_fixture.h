/*
 * Gives the settings tests a known starting point: before each test the shared test database
 * becomes the main connection, the listed tables are emptied, messages go to a recording hook and
 * the station's paths point into a temporary folder. The globals replaced here are kept in private
 * members and put back afterwards. The query helpers run on that same main connection, so they
 * work only between SetUp and TearDown.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "backoffice/settings/station_printers.h"
#include "shared/routines/system/local_paths.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The test database as the main connection with the tables the settings form touches emptied and the
// messages recorded.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_PARAMETRO", "TB_FUNC_AUDITORIA_SIS", "TB_FUNC_MOD_PARAMETRO_SIS",
                         "TB_EST_SALDO_ALTERADO", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE",
                         "TB_NFVENDA_GEN_ID", "TB_IFS", "TB_EMITENTE", "TB_BACKUP",
                         "TB_SPC_CAD_CONSULTAS_SIS", "TB_USO_RECURSO", "TB_USO_RECURSO_MODULO"});
        hook = RecordingMessageHook::install();
        // The station's files in a folder of the test, and a fixed set of station printers.
        ASSERT_TRUE(pastaLocal.isValid());
        m_arquivoIniAnterior = shared::ArquivoIniLocal;
        m_pastaAnterior = shared::PastaLocal;
        shared::PastaLocal = pastaLocal.path() + QLatin1Char('/');
        shared::ArquivoIniLocal = shared::PastaLocal + QStringLiteral("tavil_local.ini");
        // The lambda reads the member at the moment it is called, so a test may fill
        // impressorasSistema after SetUp. It captures this, so TearDown has to hand back the
        // former source before the fixture is gone.
        m_fonteAnterior = backoffice::DefineFonteImpressoras([this] { return impressorasSistema; });
    }

    void TearDown() override
    {
        // Triggers go first, while the main connection is still set, since conexao() dereferences
        // the pointer cleared below. One left behind would go on refusing statements in later
        // tests on the same database.
        for (const QString &gatilho : m_gatilhos)
            conexao().executeImmediate(QStringLiteral("drop trigger ") + gatilho);
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
        backoffice::DefineFonteImpressoras(m_fonteAnterior);
        shared::ArquivoIniLocal = m_arquivoIniAnterior;
        shared::PastaLocal = m_pastaAnterior;
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    // First column of the first row as text. The marker for no row lets a test tell a missing row
    // from an empty value.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    // Suits count queries, which always give a row; text that is no number, the no-row marker
    // included, becomes 0.
    static int conta(const QString &sql) { return le(sql).toInt(); }

    // A trigger (dropped after the test) that refuses the statements `quando` selects on `tabela`.
    void recusa(const QString &nome, const QString &tabela, const QString &evento, const QString &quando)
    {
        // Created or altered, because the exception outlives the test and a later call meets it
        // again.
        conexao().executeImmediate(
            QStringLiteral("create or alter exception EX_TESTE_RECUSA 'recusado pelo teste'"));
        // The condition is pasted into the trigger body, so it may use new.FIELD; "1 = 1" refuses
        // every row.
        conexao().executeImmediate(
            QStringLiteral("create trigger %1 for %2 active before %3 position 0 as begin "
                           "if (%4) then exception EX_TESTE_RECUSA; end")
                .arg(nome, tabela, evento, quando));
        m_gatilhos << nome;
    }

    // The shared row's value of a key ("<nenhum>" when there is no row).
    static QString parametro(const QString &chave)
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = :I "
                                             "and ID_FUNCIONARIO = 0"));
        q.param(QStringLiteral("I")).setString(chave);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    std::shared_ptr<RecordingMessageHook> hook;
    QTemporaryDir pastaLocal;
    // What the station's printer source answers.
    QList<backoffice::TImpressoraSistema> impressorasSistema;

private:
    QStringList m_gatilhos;
    QString m_arquivoIniAnterior;
    QString m_pastaAnterior;
    backoffice::FonteImpressoras m_fonteAnterior;
};

} // namespace tavil::test
