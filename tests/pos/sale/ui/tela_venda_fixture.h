#pragma once

// The sale screen in this process on the test database, started with the command line "30 <senha>" on a
// 1366 x 768 screen; the scheme pictures the set-up ships are in the program folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "../../station/station_fixture.h"
#include "platform/core/program_folder.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sale/ui/scheme_pictures.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/settings/ui/settings_form.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "pos/station/station_files.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/security/password_hash.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/presentation_form.h"
#include "standins/tef_client_standin.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"

namespace tela_venda_teste {

using namespace tavil;
using namespace tavil::pos;
using namespace estacao_teste;

inline QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_sale_forms";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

inline void salvaTela(QWidget *janela, const QString &nome)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    janela->grab().save(QStringLiteral("screenshots/%1.png").arg(nome));
}

class TelaVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        static const bool fundos = GravaFundosEsquema(platform::programFolder());
        EXPECT_TRUE(fundos);
        PastaLocalTeste::pasta();
        PastaLocalTeste::limpa();
        test::TestDatabase::instance().emptyTables({"TB_EMITENTE", "TB_PARAMETRO", "TB_FUNC_PAPEL",
                                                    "TB_FUNCIONARIO", "TB_IFS", "TB_CONFIG_CONEXAOITAU",
                                                    "TB_PDV_MOV"});
        executa(QStringLiteral("update RDB$SUP set CFE = null"));
        // Without table control unless a test asks for it (the start-up creates the row "S" when missing).
        estacao_teste::parametro(QStringLiteral("NFCE_BRASK_CONTROLE_MESA"), QStringLiteral("N"));
        executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, IP) values "
                               "(30, 'OPERADORA', 'A', 'x')"));
        executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (30, 4)"));
        shared::GravaSenhaUsuario(conexao(), 30, QStringLiteral("OPERADORA"), QStringLiteral("caixa30"));
        TEmitente::Limpar();
        hook = test::RecordingMessageHook::install();
        dm = std::make_unique<shared::TDM>();
        dm->SQLConnPrincipal.params() = conexao().params();
        dm->SQLConnPrincipal.open();
    }
    void TearDown() override
    {
        tela.reset();
        // The globals back on the test database's connection before this test's data module goes.
        shared::ConexaoPrincipal = &conexao();
        shared::TransacaoLeitura = nullptr;
        dm.reset();
    }

    // Creates the screen with the command line "30 <senha>" and runs its start-up.
    bool cria(const QString &senha = QStringLiteral("caixa30"))
    {
        TLinhaComando linha;
        linha.presente = true;
        linha.idFuncionario = 30;
        linha.senha = senha;
        TGanchosPrincipal ganchos;
        ganchos.encerraProcesso = [this](int codigo) { saidas.push_back(codigo); };
        ganchos.assinaArquivoTeste = assinador;
        if (modal)
            ganchos.executaModal = modal;
        ganchos.geometriaTela = [this] { return geometria; };
        preparaGanchos(ganchos);
        tela = std::make_unique<TFormPrincipal>(*dm, linha, ganchos);
        return tela->FormCreate();
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    std::unique_ptr<shared::TDM> dm;
    std::unique_ptr<TFormPrincipal> tela;
    std::vector<int> saidas;
    TAssinaArquivoTeste assinador;
    std::function<int(QDialog &)> modal;
    QRect geometria{0, 0, 1366, 768};
    // Further hooks of a test.
    std::function<void(TGanchosPrincipal &)> preparaGanchos = [](TGanchosPrincipal &) {};
};

} // namespace tela_venda_teste
