/*
 * Prepares the application, the main database connection, the employee's rights and the browse
 * handlers once per suite, in that order, since the rights are written through that connection.
 * Tests then open a module's window with abre, act on it with clica or item, and read the outcome
 * from the database or from the message hook, which is set anew before each test. The SQL helpers
 * use the same main connection that the windows receive in their context. Rows written by one test
 * stay for the next ones of the suite.
 */
#pragma once

// The registration modules' browse windows over the test database, with the program's handlers installed
// and every right of the employee; messages and questions go to a recording hook.
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QStringList>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/registrations/browse_actions/ui/install_registration_actions.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/image_button.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

inline constexpr int kFuncionarioAcoes = 3;

inline void executaSql(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

inline int contaSql(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    // No row gives 0, the same as a stored zero; with count(*) there is a row in either case.
    return q.eof() ? 0 : q.field(0).asInteger();
}

inline QString textoSql(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    // Trimmed because fixed-width columns come back padded with spaces. A missing row and a blank
    // value both give an empty text.
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

class AcoesCadastrosTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        formsApp();
        useTestDatabaseAsMain();
        TestDatabase::instance().emptyTables({"TB_FUNC_MODULO"});
        DefinePerfil(QStringLiteral("11110000"));
        backoffice::InstalaAcoesCadastrosBrowse();
    }
    // The employee's profile in every module.
    static void DefinePerfil(const QString &perfil)
    {
        for (const backoffice::ModuloBrowse &m : backoffice::ModulosBrowse()) {
            // Update or insert, matched on employee and module, lets a test call this again to
            // swap the profile without leaving a second row.
            platform::db::Query q(*shared::ConexaoPrincipal,
                                  "update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) "
                                  "values (:F, :M, :P) matching (ID_FUNCIONARIO, ID_MODULO)");
            q.param("F").setInteger(kFuncionarioAcoes);
            q.param("M").setInteger(m.numero);
            q.param("P").setString(perfil);
            q.execute();
        }
    }
    void SetUp() override { hook = RecordingMessageHook::install(); }
    void TearDown() override { hook.reset(); }

    static backoffice::ContextoBrowse contexto()
    {
        backoffice::ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = kFuncionarioAcoes;
        c.iContaIntegracaoCAIXA = 900;
        // A fixed day keeps what the windows derive from the date the same on whatever day the
        // tests run.
        c.hoje = [] { return QDate(2026, 3, 10); };
        return c;
    }
    // The module's window, opened and placed on the row whose `campo` is `id` (when given).
    std::unique_ptr<backoffice::TFormBrowse> abre(const QString &modulo, const QString &campo = QString(), int id = 0)
    {
        shared::ModuloAtual = modulo;
        auto janela = std::make_unique<backoffice::TFormBrowse>(modulo, contexto());
        janela->FormShow();
        if (!campo.isEmpty()) {
            // Reads the remaining packets first, so that a row beyond the first one can be found
            // too.
            janela->LeTodosRegistros();
            EXPECT_TRUE(janela->cdsModulo.locate(campo, id)) << modulo.toStdString() << " " << id;
        }
        return janela;
    }
    static void clica(backoffice::TFormBrowse &janela, const char *botao)
    {
        // A failed ASSERT returns from this helper alone; the calling test goes on and its later
        // checks still run.
        auto *b = janela.findChild<platform::ui::TImageButton *>(QLatin1String(botao));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->Click();
    }
    static QAction *item(backoffice::TFormBrowse &janela, const char *nome)
    {
        // An unknown name gives a null pointer, which callers check before use.
        return janela.ItensMenu.value(QLatin1String(nome));
    }
    QStringList textos() const { return hook->texts(); }
    QStringList perguntas() const
    {
        QStringList q;
        for (const auto &e : hook->entries())
            if (e.question)
                q << e.text;
        return q;
    }
    QStringList mensagens() const
    {
        QStringList m;
        for (const auto &e : hook->entries())
            if (!e.question)
                m << e.text;
        return m;
    }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
