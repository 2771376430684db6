/*
 * Runs the settings window in Qt tests with its surroundings under the test's control. Set-up
 * points the shared connection at the test's own and installs the scripted prompt and the message
 * hook; a test may then change the fields or the prompt's answer before it opens the window. The
 * lookups and the key press work on that open window, so opening comes first.
 */
#pragma once

// The settings window's tests: the application, a scripted supervisor prompt and screenshots.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "../settings_fixture.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/settings/ui/settings_form.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

namespace configuracoes_teste {

inline QApplication &app()
{
    // QApplication keeps references to argc and argv, so they are static to live as long as it
    // does.
    static int argc = 1;
    static char nome[] = "test_pos_settings_forms";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

// The supervisor prompt answered by the script, calls counted.
struct PedidoRoteirizado : tavil::pos::IPedidoSenhaSupervisor
{
    int chamadas = 0;
    bool aceita = true;
    bool confirmaSenha() override
    {
        ++chamadas;
        return aceita;
    }
};

inline void salvaTela(QWidget *janela, const QString &nome)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    janela->grab().save(QStringLiteral("screenshots/%1.png").arg(nome));
}

// The window on a fresh installation, opened by a supervisor, the prompt scripted and messages recorded.
class JanelaConfiguracoes : public ::testing::Test
{
public:
    void SetUp() override
    {
        app();
        tavil::shared::ConexaoPrincipal = &conexao();
        instalacaoNova();
        hook = tavil::test::RecordingMessageHook::install();
        pedido = std::make_shared<PedidoRoteirizado>();
        tavil::pos::DefinePedidoSenhaSupervisor(pedido);
        campos = {};
        campos.bFuncionarioSupervisor = true;
        // These are statics that outlast a test, unlike the fixture's members, so each set-up
        // writes them again.
        tavil::pos::TCFeDados::sTipoCFe = QStringLiteral("NFCE");
        tavil::pos::TCFeDados::bSatLocal = false;
    }
    void TearDown() override
    {
        // The window goes while the scripted prompt is still installed.
        form.reset();
        tavil::pos::DefinePedidoSenhaSupervisor(nullptr);
    }

    tavil::pos::TFormConfiguracoes &abre(const QString &pagina = QStringLiteral("PANELGERAL"))
    {
        // On a second call the new window is built before the old one is destroyed, and references
        // to the old one dangle.
        form = std::make_unique<tavil::pos::TFormConfiguracoes>(conexao(), campos);
        form->sPanelAtivo = pagina;
        form->show();
        return *form;
    }
    template <class T> T *controle(const char *nome)
    {
        T *w = form->findChild<T *>(QString::fromLatin1(nome));
        // A missing name fails the test without stopping it, and the caller gets null.
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QCheckBox *caixa(const char *nome) { return controle<QCheckBox>(nome); }
    void f3() { QTest::keyClick(form.get(), Qt::Key_F3); }
    QByteArray estacao() { return le(tavil::pos::ArquivoIniEstacao()); }

    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    std::shared_ptr<PedidoRoteirizado> pedido;
    tavil::pos::TCamposTelaVenda campos;
    std::unique_ptr<tavil::pos::TFormConfiguracoes> form;
};


} // namespace configuracoes_teste
