/*
 * Gives the tax tests an emptied database, recorded messages and prompts answered from a queue.
 * SetUp points the global connection at the test database and swaps in the prompt callbacks;
 * TearDown puts the previous ones back. The static helpers go through that global connection, so
 * they work only between the two.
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

// The test database as the main connection, the messages recorded and the prompts scripted.
class TaxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_PARAMETRO", "TB_ALIQUOTAS_IBPT", "TB_ICMS_SIMPLES", "TB_NAT_OPERACAO",
                         "TB_ESTOQUE", "TB_EST_IDENTIFICADOR", "TB_EST_PRODUTO", "TB_EST_SERVICO",
                         "TB_COD_BENEFICIO", "TB_FUNCIONARIO", "TB_FUNC_PAPEL", "TB_EMITENTE",
                         "TB_CIDADE_SIS", "TB_NFV_ITEM", "TB_NFC_ITEM", "TB_FUNC_AUDITORIA_SIS"});
        hook = RecordingMessageHook::install();
        // The setter returns the callback it replaces, kept for TearDown.
        m_pergunta =
            shared::setPerguntaTextoTributos([this](QString &valor, const QString &, const QString &texto) {
                // Logged before the answer is looked up, so cancelled questions are counted too.
                perguntas << texto;
                // With no answer queued the prompt counts as cancelled, so an unexpected question
                // cannot block the test.
                if (respostas.isEmpty())
                    return false;
                const QString r = respostas.takeFirst();
                // Only a null string cancels; an empty one is handed over as the typed answer.
                if (r.isNull())
                    return false; // cancel
                valor = r;
                return true;
            });
        m_aguarde = shared::setAguardeTributos(
            [this](bool mostra, const QString &m) { aguarde << (mostra ? m : QStringLiteral("<fecha>")); });
    }

    void TearDown() override
    {
        // Both callbacks capture this fixture, so they must be gone before it is destroyed.
        shared::setPerguntaTextoTributos(m_pergunta);
        shared::setAguardeTributos(m_aguarde);
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    static void exec(const QString &sql)
    {
        platform::db::Query q(*shared::ConexaoPrincipal, sql);
        q.execute();
    }

    // The issuing company in the state given, in the Simples Nacional or not.
    static void emitente(const QString &uf, bool simples)
    {
        // The issuer gets its state through the city, hence two rows. Both use the fixed number 1,
        // so call this once per test and change the row with an update.
        exec(
            QStringLiteral("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'Cidade', '%1')")
                .arg(uf));
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, ID_CIDADE, SIMPLES) values (1, 1, '%1')")
                 .arg(simples ? "S" : "N"));
    }

    static void parametro(const QString &informacao, const QString &conteudo)
    {
        platform::db::Query q(
            *shared::ConexaoPrincipal,
            QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                           "ID_FUNCIONARIO) values (next value for GEN_TB_PARAMETRO_ID, :I, :C, 0)"));
        // Bound as parameters, so quotes in the text need no escaping, unlike in the helpers that
        // splice strings.
        q.param(QStringLiteral("I")).setString(informacao);
        q.param(QStringLiteral("C")).setString(conteudo);
        q.execute();
    }

    // Returns the first column of the first row. The marker for no row keeps that case apart from
    // an empty value.
    static QString le(const QString &sql)
    {
        platform::db::Query q(*shared::ConexaoPrincipal, sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    std::shared_ptr<RecordingMessageHook> hook;
    QStringList respostas; // a null string cancels
    QStringList perguntas;
    QStringList aguarde;

private:
    shared::PerguntaTextoTributos m_pergunta;
    shared::AguardeTributos m_aguarde;
};

} // namespace tavil::test
