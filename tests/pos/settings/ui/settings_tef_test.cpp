// Page "TEF / POS" of the settings window, through the window: the TEF functions offered only with a TEF
// client's folder, "Por Arquivo" running the administrative transaction of the kind chosen, the reduced
// receipt and the software house's CNPJ, and the frames of subsystems that are not installed.
#include <gtest/gtest.h>

#include <vector>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "pos/settings/ui/settings_registers_page.h"
#include "pos/settings/ui/settings_tef_page.h"
#include "pos/settings/ui/supervisor_prompt.h"
#include "pos/station/station_files.h"
#include "settings_ui_fixture.h"
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/payments/tef/ui/form_tef.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/tef_client_standin.h"
#include "support/counting_sleeper.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

class PaginaTEF : public JanelaConfiguracoes
{
protected:
    TPaginaTEF *abreTEF()
    {
        abre(QStringLiteral("PANELTEF"));
        return static_cast<TPaginaTEF *>(form->PaginaPropria(QStringLiteral("PANELTEF")));
    }
    // The station's TEF Dial request folder inside a temporary folder (created when `existe`).
    void pastaTefDial(bool existe)
    {
        const QString req = pasta.filePath(QStringLiteral("tef_dial/req"));
        if (existe)
            QDir().mkpath(req);
        escreve(ArquivoIniEstacao(), QStringLiteral("[TEF]\nPASTA_REQ_TEFDIAL=%1/\n").arg(req).toUtf8());
    }
    // Both folders of the TEF Dial client in the station file, created, and the client's stand-in on them.
    std::unique_ptr<test::TEFClientStandin> clienteTefDial()
    {
        const QString req = pasta.filePath(QStringLiteral("tef_dial/req/"));
        const QString resp = pasta.filePath(QStringLiteral("tef_dial/resp/"));
        QDir().mkpath(req);
        QDir().mkpath(resp);
        escreve(
            ArquivoIniEstacao(),
            QStringLiteral("[TEF]\nPASTA_REQ_TEFDIAL=%1\nPASTA_RESP_TEFDIAL=%2\n").arg(req, resp).toUtf8());
        return std::make_unique<test::TEFClientStandin>(req, resp,
                                                        pasta.filePath(QStringLiteral("diario.txt")));
    }
    // The card solution chosen in the dialog "Por Arquivo" opens: TEF Dial.
    static int escolheTefDial(QDialog &d)
    {
        auto &escolha = static_cast<shared::pos::TFormPagamentoCartao &>(d);
        d.show();
        QTest::mouseClick(escolha.Painel(shared::pos::TSolucaoCartao::TefDial), Qt::LeftButton);
        return d.result();
    }
    QTemporaryDir pasta;
};

} // namespace

TEST_F(PaginaTEF, SemPastaDoClienteAsFuncoesFicamDesabilitadas)
{
    pastaTefDial(false);
    abreTEF();
    EXPECT_FALSE(controle<QGroupBox>("grpFuncoesTEF")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btnPorArquivo")->isEnabled());
    // Forms of subsystems not installed here: disabled with the notice, their tabs say so.
    auto *gerenciadores = controle<QPushButton>("btnGerenciadores");
    EXPECT_FALSE(gerenciadores->isEnabled());
    EXPECT_EQ(gerenciadores->toolTip(), shared::kTextoNaoDisponivel);
    auto *abas = controle<QTabWidget>("pgcTEF");
    ASSERT_EQ(abas->count(), 3);
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Stone"));
    EXPECT_EQ(abas->tabText(2), QStringLiteral("Daxo"));
    EXPECT_EQ(abas->widget(2)->findChild<QLabel *>()->text(), shared::kTextoNaoDisponivel);
}

TEST_F(PaginaTEF, PorArquivoRodaATransacaoAdministrativaDoTefEscolhido)
{
    pastaTefDial(true);
    TPaginaTEF *pagina = abreTEF();
    EXPECT_TRUE(controle<QGroupBox>("grpFuncoesTEF")->isEnabled());
    ASSERT_TRUE(controle<QPushButton>("btnPorArquivo")->isEnabled());
    QStringList transacoes;
    pagina->transacaoAdministrativa = [&transacoes](const QString &tipo) { transacoes << tipo; };
    bool administrativo = false;
    pagina->exibeDialogo = [&administrativo](QDialog &d) {
        auto &escolha = static_cast<shared::pos::TFormPagamentoCartao &>(d);
        administrativo = escolha.bFuncoesAdm;
        d.show();
        QFrame *tefDial = escolha.Painel(shared::pos::TSolucaoCartao::TefDial);
        EXPECT_TRUE(tefDial->isVisible());
        QTest::mouseClick(tefDial, Qt::LeftButton);
        return d.result();
    };
    salvaTela(form.get(), QStringLiteral("pos_configuracoes_tef"));
    controle<QPushButton>("btnPorArquivo")->click();
    EXPECT_TRUE(administrativo);
    EXPECT_EQ(transacoes, QStringList{QStringLiteral("tefdial")});
    // Leaving the choice runs nothing.
    pagina->exibeDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    controle<QPushButton>("btnPorArquivo")->click();
    EXPECT_EQ(transacoes.size(), 1);
}

TEST_F(PaginaTEF, PorArquivoMostraOFormularioDoTEFDuranteATransacaoAdministrativa)
{
    std::unique_ptr<test::TEFClientStandin> cliente = clienteTefDial();
    cliente->roteiro.push_back(test::TEFClientStandin::Recusa(QStringLiteral("OPERACAO CANCELADA")));
    TPaginaTEF *pagina = abreTEF();
    pagina->exibeDialogo = escolheTefDial;
    // what the operator sees at each pause of the exchange
    QStringList vistos;
    {
        test::CountingSleeper pausas([&](std::chrono::milliseconds) {
            const shared::tef::TFormTEF *tef = shared::tef::TFormTEF::Instancia();
            vistos << (tef && tef->isVisible() ? tef->lbTitulo->text() : QStringLiteral("(sem formulário)"));
            cliente->passo();
        });
        controle<QPushButton>("btnPorArquivo")->click();
    }
    ASSERT_EQ(cliente->requisicoes().size(), 2);
    EXPECT_TRUE(cliente->requisicoes().at(0).startsWith(QStringLiteral("ATV ")));
    EXPECT_TRUE(cliente->requisicoes().at(1).startsWith(QStringLiteral("ADM ")));
    vistos.removeDuplicates();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Aguarde, processando TEF...")});
    EXPECT_EQ(hook->texts().last(), QStringLiteral("OPERACAO CANCELADA"));
    // the form and its shield are gone afterwards
    EXPECT_EQ(shared::tef::TFormTEF::Instancia(), nullptr);
}

TEST_F(PaginaTEF, ComprovanteDoTEFDadoComoNaoImpressoPedeASenhaDoSupervisorDoCaixa)
{
    InstalaPedidoSenhaSupervisor(conexao());
    DefinePedidoSenhaSupervisor(pedido); // the dialog answered by the script
    shared::tef::TFormTEF *tef =
        shared::tef::TFormTEF::IniciaTEF(QStringLiteral("sitef"), ArquivoIniEstacao(), false, &conexao());
    int impressoes = 0;
    tef->Processo().Ganchos().imprime = [&impressoes](const QString &, const QString &, bool) {
        ++impressoes;
        return true;
    };
    // "Não" twice (the first refused by the supervisor, so printed again), then "Sim"
    std::deque<int> respostas{1, 1};
    tef->Processo().Ganchos().perguntaImpressao = [&respostas] {
        if (respostas.empty())
            return 0;
        const int r = respostas.front();
        respostas.pop_front();
        return r;
    };
    pedido->aceita = false;
    bool impresso = true;
    {
        test::CountingSleeper pausas([this](std::chrono::milliseconds) {
            if (pedido->chamadas == 1)
                pedido->aceita = true;
        });
        impresso = tef->Processo().ImprimeVinculado(QStringLiteral("VIA CLIENTE"), QString());
    }
    shared::tef::TFormTEF::FinalizaTEF();
    shared::tef::TFormTEF::DefinePedidoSenhaSupervisor({});
    EXPECT_EQ(pedido->chamadas, 2);
    EXPECT_EQ(impressoes, 2);
    EXPECT_FALSE(impresso);
}

// With the store's Zoop account set, the administrative chooser offers the card machine beside the TEF;
// without it, only the TEF.
TEST_F(PaginaTEF, PorArquivoOfereceAMaquininhaQuandoAContaZoopEstaPreenchida)
{
    pastaTefDial(true);
    TPaginaTEF *pagina = abreTEF();
    pagina->transacaoAdministrativa = [](const QString &) {};
    std::vector<bool> zoopOferecida;
    pagina->exibeDialogo = [&zoopOferecida](QDialog &d) {
        auto &escolha = static_cast<shared::pos::TFormPagamentoCartao &>(d);
        d.show();
        zoopOferecida.push_back(escolha.Painel(shared::pos::TSolucaoCartao::Zoop)->isVisible());
        EXPECT_TRUE(escolha.Painel(shared::pos::TSolucaoCartao::TefDial)->isVisible());
        return int(QDialog::Rejected);
    };
    controle<QPushButton>("btnPorArquivo")->click();
    parametro(QStringLiteral("ZOOP_SELLER_ID"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    parametro(QStringLiteral("ZOOP_PUBLISHABLE_KEY"), QStringLiteral("zpk_test_chave"));
    controle<QPushButton>("btnPorArquivo")->click();
    parametro(QStringLiteral("ZOOP_SELLER_ID"), QString());
    parametro(QStringLiteral("ZOOP_PUBLISHABLE_KEY"), QString());
    EXPECT_EQ(zoopOferecida, (std::vector<bool>{false, true}));
}

TEST_F(PaginaTEF, ComprovanteReduzidoECnpjDaSoftwareHouse)
{
    const QString segundo =
        shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CNPJ_SOFTWARE_HOUSE_ATUAL"));
    parametro(QStringLiteral("TEF_CNPJ_SOFTHOUSE"), segundo);
    parametro(QStringLiteral("NFCE_TEF_REDUZIDO"), QStringLiteral("0"));
    abreTEF();
    auto *cnpj = controle<QComboBox>("cbCnpjSoftHouse");
    EXPECT_EQ(cnpj->count(), 2);
    EXPECT_EQ(cnpj->currentIndex(), 1);
    EXPECT_FALSE(caixa("chkTefReduzido")->isChecked());
    cnpj->setCurrentIndex(0);
    caixa("chkTefReduzido")->click();
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'TEF_CNPJ_SOFTHOUSE'")),
              cnpj->itemText(0));
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NFCE_TEF_REDUZIDO'")),
              QStringLiteral("1"));
    // A stored CNPJ that is neither leaves the first.
    parametro(QStringLiteral("TEF_CNPJ_SOFTHOUSE"), QStringLiteral("00000000000000"));
    abreTEF();
    EXPECT_EQ(controle<QComboBox>("cbCnpjSoftHouse")->currentIndex(), 0);
}

TEST_F(PaginaTEF, PorDllAbreOFormularioInstalado)
{
    pastaTefDial(true);
    int aberturas = 0;
    shared::RegistraFormulario(QStringLiteral("TfrmConfigTefFsc"), [&aberturas](QWidget *dono) -> QWidget * {
        ++aberturas;
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    abreTEF();
    auto *porDll = controle<QPushButton>("btnPorDLL");
    ASSERT_TRUE(porDll->isEnabled());
    porDll->click();
    EXPECT_EQ(aberturas, 1);
    shared::RegistraFormulario(QStringLiteral("TfrmConfigTefFsc"), {});
    abreTEF();
    EXPECT_FALSE(controle<QPushButton>("btnPorDLL")->isEnabled());
    EXPECT_EQ(controle<QPushButton>("btnPorDLL")->toolTip(), shared::kTextoNaoDisponivel);
}

TEST_F(PaginaTEF, OCaixaCadastradoNaJanelaApareceNoDaxoAoVoltarAPagina)
{
    shared::pos::InstalaConfigDaxo();
    struct Desfaz
    {
        int caixa = 0;
        ~Desfaz()
        {
            shared::RegistraFormulario(QStringLiteral("TfraConfigDaxo"), {});
            if (caixa > 0)
                executa(QStringLiteral("delete from TB_PDV where ID_PDV = %1").arg(caixa));
        }
    } desfaz;
    abre(QStringLiteral("PANELTEF"));
    auto *caixas = form->findChild<QComboBox *>(QStringLiteral("cbCaixas"));
    ASSERT_NE(caixas, nullptr);
    const int antes = caixas->count();

    // A server typed and not yet tested is not what the page stores when it is shown again.
    auto *servidor = form->findChild<QLineEdit *>(QStringLiteral("EditCaminhoServer"));
    ASSERT_NE(servidor, nullptr);
    EXPECT_EQ(
        coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'DAXO_CAMINHO_SERVER'")),
        QStringLiteral("LOCALHOST"));
    servidor->setText(QStringLiteral("SERVIDOR-NAO-TESTADO"));

    // A till registered on the registers' page, through its form.
    const int ultimo = coluna(QStringLiteral("select coalesce(max(ID_PDV), 0) from TB_PDV")).toInt();
    controle<QPushButton>("lbCaixas")->click();
    auto *paginaCaixas = static_cast<TPaginaCaixas *>(form->PaginaPropria(QStringLiteral("PANELCAIXAS")));
    paginaCaixas->exibeDialogo = [&desfaz, ultimo](QDialog &d) {
        d.show();
        QTest::keyClick(&d, Qt::Key_F3);
        const int novo = coluna(QStringLiteral("select coalesce(max(ID_PDV), 0) from TB_PDV")).toInt();
        desfaz.caixa = novo > ultimo ? novo : 0;
        return d.result();
    };
    controle<QPushButton>("btnIncluirCaixa")->click();
    ASSERT_GT(desfaz.caixa, 0);
    const QString numero = QStringLiteral("%1").arg(desfaz.caixa, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(caixas->findText(numero), -1);

    // Back on the TEF page the frame offers it.
    controle<QPushButton>("lbTEF")->click();
    EXPECT_EQ(caixas->count(), antes + 1);
    EXPECT_NE(caixas->findText(numero), -1);
    EXPECT_EQ(caixas->currentIndex(), 0);
    EXPECT_EQ(
        coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'DAXO_CAMINHO_SERVER'")),
        QStringLiteral("LOCALHOST"));
}
