/*
 * Drives the whole settings window on the test database and the station's files: abre() opens it,
 * controls are found by object name and f3() saves. The tests follow values from file and table
 * into the controls and back, and check which pages ask for the password, which mistakes keep the
 * window open and what Esc undoes. A save can reach the ini files, TB_PARAMETRO and the campos
 * fields of the sale screen. Several tables open a window per row, and state that outlives the
 * window, such as TCFeDados, has to be set back between rows.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "pos/settings/ui/settings_form.h"
#include "pos/station/cfe_dados.h"
#include "settings_ui_fixture.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;


// A new installation must open on the general page with its defaults, in a window that fits a
// screen of 1366 by 768. Changing pages is then tried with Enter and with the mouse.
TEST_F(JanelaConfiguracoes, InstalacaoNovaAbreNoGeralComAsPaginasHabilitadas)
{
    TFormConfiguracoes &f = abre();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configurações"));
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    EXPECT_EQ(f.PaginaVisivel(), QStringLiteral("PANELGERAL"));
    for (const char *nome : {"lbGeral", "lbSupervisor", "lbDesoneracao", "lbImpressao", "lbGaveta",
                             "lbFormasPagamento", "lbCaixas", "lbCotacao", "lbConfigNFCe", "lbContingNFCe",
                             "lbTEF", "lbConfigSAT"})
        EXPECT_TRUE(controle<QPushButton>(nome)->isEnabled()) << nome;
    EXPECT_TRUE(controle<QRadioButton>("rbContendo")->isChecked());
    EXPECT_TRUE(controle<QRadioButton>("rbQuantidade")->isChecked());
    EXPECT_FALSE(caixa("chkBalanca")->isChecked());
    EXPECT_FALSE(caixa("chkControleMesa")->isVisibleTo(&f)); // not in restaurant mode
    EXPECT_TRUE(caixa("chkPendentesFechamento")->isChecked());
    EXPECT_EQ(controle<QLineEdit>("edtLimiteSangria")->text(), QStringLiteral("0,00"));
    salvaTela(&f, QStringLiteral("pos_configuracoes_geral"));
    // Enter moves on from a check box; on a label of the column it opens that page.
    QApplication::setActiveWindow(&f);
    // A control has the focus only in the active window, which is why the window was activated
    // first.
    caixa("chkBalanca")->setFocus();
    QTest::keyClick(caixa("chkBalanca"), Qt::Key_Return);
    EXPECT_TRUE(caixa("chkSolicitaQtd")->hasFocus());
    controle<QPushButton>("lbDesoneracao")->setFocus();
    QTest::keyClick(controle<QPushButton>("lbDesoneracao"), Qt::Key_Return);
    EXPECT_EQ(f.PaginaVisivel(), QStringLiteral("PANELDESONERACAO"));

    QTest::mouseClick(controle<QPushButton>("lbSupervisor"), Qt::LeftButton);
    EXPECT_EQ(f.PaginaVisivel(), QStringLiteral("PANELSUPERVISOR"));
    EXPECT_EQ(pedido->chamadas, 0); // the employee is a supervisor
    salvaTela(&f, QStringLiteral("pos_configuracoes_supervisor"));
    QTest::mouseClick(controle<QPushButton>("lbDesoneracao"), Qt::LeftButton);
    EXPECT_EQ(f.PaginaVisivel(), QStringLiteral("PANELDESONERACAO"));
    EXPECT_GE(controle<QComboBox>("dblMotivoCST20")->count(), 9);
}

// The refusal must not be remembered: a second click on the label asks again and, once accepted,
// shows the page.
TEST_F(JanelaConfiguracoes, PaginaDoSupervisorPedeSenhaAQuemNaoESupervisor)
{
    campos.bFuncionarioSupervisor = false;
    TFormConfiguracoes &f = abre();
    pedido->aceita = false;
    QTest::mouseClick(controle<QPushButton>("lbSupervisor"), Qt::LeftButton);
    EXPECT_EQ(pedido->chamadas, 1);
    EXPECT_EQ(f.PaginaVisivel(), QStringLiteral("PANELGERAL"));
    pedido->aceita = true;
    QTest::mouseClick(controle<QPushButton>("lbSupervisor"), Qt::LeftButton);
    EXPECT_EQ(f.PaginaVisivel(), QStringLiteral("PANELSUPERVISOR"));
}

// The registers' page asks the supervisor's password while "Ao Trocar Usuário/Caixa" is ticked; the
// contingency page while "Ativar Contingência" is ticked and the employee is no supervisor. A refused
// password keeps the page shown.
TEST_F(JanelaConfiguracoes, CaixasEContingenciaPedemASenhaDoSupervisor)
{
    struct Caso
    {
        const char *marcada; // the supervisor page's box ticked and saved before, or none
        bool supervisor;
        const char *rotulo, *pagina;
        bool pede;
    };
    // The two pages differ for a supervisor: the registers' page asks a supervisor as well, the
    // contingency page does not. The last two rows show that a box meant for the other page, or no
    // box, asks nothing there.
    const Caso casos[] = {
        {"chkSenhaTrocarCaixa", true, "lbCaixas", "PANELCAIXAS", true},
        {"chkSenhaTrocarCaixa", false, "lbCaixas", "PANELCAIXAS", true},
        {nullptr, false, "lbCaixas", "PANELCAIXAS", false},
        {"chkSenhaContingencia", false, "lbContingNFCe", "PANELCONTINGNFCE", true},
        {"chkSenhaContingencia", true, "lbContingNFCe", "PANELCONTINGNFCE", false},
        {"chkSenhaTrocarCaixa", false, "lbContingNFCe", "PANELCONTINGNFCE", false},
        {nullptr, false, "lbContingNFCe", "PANELCONTINGNFCE", false},
    };
    for (const Caso &c : casos) {
        const std::string nome = std::string(c.rotulo) + " " + (c.marcada ? c.marcada : "-") +
                                 (c.supervisor ? " supervisor" : " caixa");
        instalacaoNova();
        if (c.marcada) {
            // The box is ticked and saved as a supervisor; the row's own employee is set after the
            // save.
            campos.bFuncionarioSupervisor = true;
            abre(QStringLiteral("PANELSUPERVISOR"));
            // The master switch goes first, because a dependent option saved without it stops the
            // save with check 3 of VerificaGravacaoConfiguracoes.
            caixa("chkSolicitarSenha")->click();
            caixa(c.marcada)->click();
            f3();
            ASSERT_FALSE(form->isVisible())
                << nome << hook->texts().join(QStringLiteral(" | ")).toStdString();
        }
        campos.bFuncionarioSupervisor = c.supervisor;
        abre();
        // Preparing the row may already have asked, so the count restarts just before the click
        // under test.
        pedido->chamadas = 0;
        pedido->aceita = false;
        QTest::mouseClick(controle<QPushButton>(c.rotulo), Qt::LeftButton);
        EXPECT_EQ(pedido->chamadas, c.pede ? 1 : 0) << nome;
        EXPECT_EQ(form->PaginaVisivel(),
                  c.pede ? QStringLiteral("PANELGERAL") : QString::fromLatin1(c.pagina))
            << nome;
        // The same click with an accepted password must reach the page; going back to the general
        // page first makes it a real change of page.
        pedido->aceita = true;
        QTest::mouseClick(controle<QPushButton>("lbGeral"), Qt::LeftButton);
        QTest::mouseClick(controle<QPushButton>(c.rotulo), Qt::LeftButton);
        EXPECT_EQ(form->PaginaVisivel(), QString::fromLatin1(c.pagina)) << nome;
        form.reset();
    }
}

// Loads an ID into the boxes and saves it unchanged. 3 = 1 + 2 ticks the first two boxes, 27 = 1 +
// 2 + 8 + 16 ticks all but chkTodosDescontos, and F3 must write the same ID back.
TEST_F(JanelaConfiguracoes, FlagsDoSupervisorCarregamEGravam)
{
    struct Caso
    {
        int id;
        std::vector<const char *> marcadas;
    };
    const Caso casos[] = {{3, {"chkSolicitarSenha", "chkCancelamentoDocumentos"}},
                          {27,
                           {"chkSolicitarSenha", "chkCancelamentoDocumentos", "chkDescontosAcimaTeto",
                            "chkSangriaSuprimento"}}};
    const char *todas[] = {"chkSolicitarSenha", "chkCancelamentoDocumentos", "chkTodosDescontos",
                           "chkDescontosAcimaTeto", "chkSangriaSuprimento"};
    for (const Caso &c : casos) {
        PastaLocalTeste::limpa();
        escreve(ArquivoIniEstacao(),
                QStringLiteral("[SUPERVISOR]\r\nID=%1\r\nTeto=12\r\n").arg(c.id).toUtf8());
        abre(QStringLiteral("PANELSUPERVISOR"));
        for (const char *nome : todas) {
            // The names are C strings and have to be compared by content; std::find would compare
            // their addresses.
            const bool esperada = std::find_if(c.marcadas.begin(), c.marcadas.end(), [&](const char *m) {
                                      return qstrcmp(m, nome) == 0;
                                  }) != c.marcadas.end();
            EXPECT_EQ(caixa(nome)->isChecked(), esperada) << c.id << " " << nome;
        }
        EXPECT_EQ(controle<QSpinBox>("edtTeto")->value(), 12);
        // The ceiling is open for editing when flag 8 is on, so with 27 and not with 3; its value
        // 12 is loaded either way.
        EXPECT_EQ(controle<QSpinBox>("edtTeto")->isEnabled(), c.id == 27);
        // Absent: the item cancellation follows the master switch.
        EXPECT_TRUE(caixa("chkSenhaCancelamentoItem")->isChecked());
        f3();
        EXPECT_FALSE(form->isVisible()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(estacao().contains(QStringLiteral("ID=%1").arg(c.id).toUtf8())) << c.id;
    }
}

TEST_F(JanelaConfiguracoes, VerificacoesDeixamAJanelaAbertaNaPagina)
{
    struct Caso
    {
        const char *nome;
        // Either function may be empty and is then skipped. Saved settings have to be in place
        // before the window loads, clicks come after it.
        std::function<void()> prepara;                   // before opening
        std::function<void(JanelaConfiguracoes &)> muda; // on the open window
        const char *mensagem;
        const char *pagina;
    };
    const Caso casos[] = {
        {"série vazia em produção",
         [] { parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1")); },
         {},
         "Para NFC-e em produção é necessário informar a série.",
         "PANELCONFIGNFCE"},
        {"relatório sem fechamento cego",
         [] { parametro(QStringLiteral("NFCE_IMPRIMIR_CAIXA_CEGAS"), QStringLiteral("S")); },
         {},
         "A opção Imprimir Relatório e Mostrar valores na aba Supervisor, só podem estar ativas, caso a "
         "opção "
         "fechamento as cegas estiver habilitada.",
         "PANELSUPERVISOR"},
        {"chave geral desmarcada com dependente",
         [] { parametro(QStringLiteral("NFCE_SENHA_CONTINGENCIA"), QStringLiteral("S")); },
         [](JanelaConfiguracoes &t) {
             EXPECT_TRUE(t.caixa("chkSolicitarSenha")->isChecked()); // ticked by loading
             t.caixa("chkSolicitarSenha")->click();
         },
         "A opção \"Solicitar senha de supervisor/gerente\" está desmarcada, porém opções vinculadas estão "
         "marcadas. Por favor verifique.",
         "PANELSUPERVISOR"},
        {"SAT em outro computador sem endereço",
         {},
         [](JanelaConfiguracoes &t) { t.controle<QRadioButton>("rbSatServidor")->click(); },
         "Para utilizar o SAT conectado em outro computador deve ser informado o IP e a porta do servidor",
         "PANELCONFIGSAT"},
        {"fechamento obrigatório sem horário",
         {},
         [](JanelaConfiguracoes &t) { t.caixa("chkFecharCaixaObrigar")->click(); },
         "Informe um horário para fechamento obrigatório do caixa do dia anterior!",
         "PANELSUPERVISOR"},
        {"fechamento obrigatório com horário inválido",
         {},
         [](JanelaConfiguracoes &t) {
             // 25:70 is out of range in both hour and minute, and is refused with a different text
             // from that for a missing time.
             t.caixa("chkFecharCaixaObrigar")->click();
             t.controle<QLineEdit>("edtFecharCaixaHorario")->setText(QStringLiteral("25:70"));
         },
         "Informe um horário válido para fechamento obrigatório do caixa do dia anterior!",
         "PANELSUPERVISOR"},
        {"comando da gaveta sem porta",
         [] { escreve(ArquivoIniEstacao(), "[GAVETA]\r\nNFCE_GAVETA_USAR_COMANDO=1\r\n"); },
         {},
         "Para utilizar o comando de abrir gaveta, selecione a porta da impressora.",
         "PANELGAVETA"},
    };
    for (const Caso &c : casos) {
        instalacaoNova();
        // Static members would carry the SAT choice of one row into the next after its window is
        // gone.
        TCFeDados::sTipoCFe = QStringLiteral("NFCE"); // the sale screen's state each case starts from
        TCFeDados::bSatLocal = false;
        hook->clear();
        pedido->chamadas = 0;
        if (c.prepara)
            c.prepara();
        abre();
        if (c.muda)
            c.muda(*this);
        // Taken after the row's change and before F3: a refused save must leave the station's file
        // byte for byte as it was.
        const QByteArray antes = estacao();
        f3();
        EXPECT_TRUE(form->isVisible()) << c.nome;
        ASSERT_FALSE(hook->texts().isEmpty()) << c.nome;
        // Opening or clicking may have shown messages already, so the last one is compared.
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(form->PaginaVisivel(), QString::fromLatin1(c.pagina)) << c.nome;
        EXPECT_EQ(estacao(), antes) << c.nome;
        // One question is expected for the row whose name contains "relatório" and none for the
        // others, so renaming a row can change the expected count.
        EXPECT_EQ(pedido->chamadas, QByteArray(c.nome).contains("relatório") ? 1 : 0) << c.nome;
        form.reset();
    }
}

// A missing time keeps the window open with a message captioned "Atenção". Once 22:30 is typed the
// same window saves, so a refused save must leave it usable.
TEST_F(JanelaConfiguracoes, HorarioDeFechamentoComCaixaAtencao)
{
    abre(QStringLiteral("PANELSUPERVISOR"));
    caixa("chkFecharCaixaObrigar")->click();
    f3();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(form->isVisible());
    auto *hora = controle<QLineEdit>("edtFecharCaixaHorario");
    // The focus can be checked only if the window is active, which a test run without a window
    // manager may not give.
    EXPECT_TRUE(hora->hasFocus() || !form->isActiveWindow());
    hora->setText(QStringLiteral("22:30"));
    f3();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                    "'NFCE_FECHAR_CAIXA_HORARIO'")),
              QStringLiteral("22:30"));
}

// Ticks the master switch so that the item box can be set, then unticks it: the item box stays
// ticked but disabled. This combination may be saved, and ID=0 is written because item
// cancellation is not one of the five flags in the ID.
TEST_F(JanelaConfiguracoes, SoCancelamentoDeItensSemAChaveGeralPassa)
{
    abre(QStringLiteral("PANELSUPERVISOR"));
    caixa("chkSolicitarSenha")->click();
    caixa("chkSenhaCancelamentoItem")->click();
    caixa("chkSolicitarSenha")->click();
    ASSERT_TRUE(caixa("chkSenhaCancelamentoItem")->isChecked());
    EXPECT_FALSE(caixa("chkSenhaCancelamentoItem")->isEnabled());
    f3();
    EXPECT_FALSE(form->isVisible()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(estacao().contains("ID=0"));
}

// AlteraModoCFe changes the shared TCFeDados at once, before a save. Esc must therefore put both
// values back, and must not create the station's file.
TEST_F(JanelaConfiguracoes, EscDepoisDeMudarOSATVoltaAoModoAnterior)
{
    abre();
    form->AlteraModoCFe(QStringLiteral("SAT"), true);
    EXPECT_EQ(TCFeDados::sTipoCFe, QStringLiteral("SAT"));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(TCFeDados::sTipoCFe, QStringLiteral("NFCE"));
    EXPECT_FALSE(TCFeDados::bSatLocal);
    EXPECT_FALSE(QFile::exists(ArquivoIniEstacao()));
}

TEST_F(JanelaConfiguracoes, AbrirConfigSatMostraASatDepoisDeCarregar)
{
    abre(QStringLiteral("ABRIRCONFIGSAT"));
    EXPECT_EQ(form->PaginaVisivel(), QStringLiteral("PANELCONFIGSAT"));
    // Showing the SAT page this way leaves sPanelAtivo at the general page, so the field does not
    // tell which page is visible.
    EXPECT_EQ(form->sPanelAtivo, QStringLiteral("PANELGERAL"));
    // An unknown name leaves no page visible and PaginaVisivel() empty; a known name in small
    // letters still finds its page.
    form->PanelAtivo(QStringLiteral("nenhuma"));
    EXPECT_EQ(form->PaginaVisivel(), QString());
    form->PanelAtivo(QStringLiteral("panelgeral"));
    EXPECT_EQ(form->PaginaVisivel(), QStringLiteral("PANELGERAL"));
    // The contingency command's opening leaves only its three labels.
    form->SomenteContingencia();
    for (const char *nome : {"lbGeral", "lbSupervisor", "lbDesoneracao", "lbImpressao"})
        EXPECT_FALSE(controle<QPushButton>(nome)->isEnabled()) << nome;
    EXPECT_TRUE(controle<QPushButton>("lbGaveta")->isEnabled());
}

// The two labels exclude each other: SP and CE get the SAT page, PR and RS the contingency page.
TEST_F(JanelaConfiguracoes, SetimoRotuloPorEstado)
{
    struct Caso
    {
        const char *uf;
        bool sat;
    };
    for (const Caso c : {Caso{"SP", true}, Caso{"CE", true}, Caso{"PR", false}, Caso{"RS", false}}) {
        instalacaoNova(QString::fromLatin1(c.uf));
        abre();
        // isHidden() reads the widget's own state, whereas isVisible() would also depend on its
        // parents being shown.
        EXPECT_EQ(!controle<QPushButton>("lbConfigSAT")->isHidden(), c.sat) << c.uf;
        EXPECT_EQ(!controle<QPushButton>("lbContingNFCe")->isHidden(), !c.sat) << c.uf;
        // "Decreto 56670" only for a company of RS.
        EXPECT_EQ(!caixa("chkDecreto56670")->isHidden(), qstrcmp(c.uf, "RS") == 0) << c.uf;
        form.reset();
    }
}

// Follows changes on two pages through one save into the sale screen's fields, the station's file,
// TB_PARAMETRO and the company's file, then back into a reopened window.
TEST_F(JanelaConfiguracoes, GeralGravaEDefineOsCamposDaTelaDeVenda)
{
    campos.idFuncionarioAtual = 7;
    abre();
    caixa("chkBalanca")->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Configure a sua balança no TavilStore> Configurações > Parâmetros > Balança.")});
    caixa("chkSolicitaVendedor")->click();
    controle<QRadioButton>("rbComecando")->click();
    controle<QRadioButton>("rbPrecoTotal")->click();
    auto *memo = controle<QPlainTextEdit>("memMensagem");
    // Typed key by key because Return has to break the line here, while on a check box it moves to
    // the next control.
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Volte sempre"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Ofertas toda semana"));
    QTest::mouseClick(controle<QPushButton>("lbDesoneracao"), Qt::LeftButton);
    auto *cst20 = controle<QComboBox>("dblMotivoCST20");
    // Selected by its code 7 and not by its position; the same 7 is what TB_PARAMETRO must hold
    // afterwards.
    cst20->setCurrentIndex(cst20->findData(7));
    form->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(campos.bBalanca);
    EXPECT_TRUE(campos.bSolicitaVendedor);
    EXPECT_EQ(campos.iIDUltimoVendedor, 7);
    EXPECT_EQ(campos.sTipoPesquisaProduto, QStringLiteral("COMEÇANDO"));
    EXPECT_EQ(campos.sPadrao_EtiquetaBal, QStringLiteral("PRC"));
    const QByteArray ini = estacao();
    EXPECT_TRUE(ini.contains("BALANCA=1"));
    // A value in the ini file takes one line, so the line break is stored as "||" and turned back
    // when the window opens again.
    EXPECT_TRUE(ini.contains("MENSAGEM=Volte sempre||Ofertas toda semana"));
    EXPECT_EQ(coluna(QStringLiteral(
                  "select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NFCE_DESONERACAO_CST20'")),
              QStringLiteral("7"));
    EXPECT_EQ(coluna(QStringLiteral(
                  "select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'TIPO_ETIQUETA_BALANCA'")),
              QStringLiteral("PRC"));
    // The SAT keys went to the company file, created by the save.
    EXPECT_TRUE(le(ArquivoIniEmpresaEstacao(TEmitente::CNPJ)).contains("TIPOCFE=NFCE"));

    abre();
    EXPECT_EQ(controle<QPlainTextEdit>("memMensagem")->toPlainText(),
              QStringLiteral("Volte sempre\nOfertas toda semana"));
    EXPECT_TRUE(controle<QRadioButton>("rbComecando")->isChecked());
    EXPECT_EQ(controle<QComboBox>("dblMotivoCST20")->currentData().toInt(), 7);
}

// A whole number is accepted and stored with two decimals, 1500 as "1500,00". A lone comma is no
// number: the save stops with one message that names the field by its label.
TEST_F(JanelaConfiguracoes, LimiteDeSangriaQueNaoENumeroNomeiaOCampo)
{
    abre(QStringLiteral("PANELSUPERVISOR"));
    auto *limite = controle<QLineEdit>("edtLimiteSangria");
    limite->setText(QStringLiteral("1500"));
    f3();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'LIMITE_SANGRIA'")),
              QStringLiteral("1500,00"));
    abre(QStringLiteral("PANELSUPERVISOR"));
    hook->clear();
    controle<QLineEdit>("edtLimiteSangria")->setText(QStringLiteral(","));
    f3();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("\"Obrigar sangria acima de:\"")));
}

// Goes through the boxes that change each other at once, without a save. The order matters, since
// each click builds on the state left by the one before.
TEST_F(JanelaConfiguracoes, RegrasDeEdicaoDoSupervisor)
{
    abre(QStringLiteral("PANELSUPERVISOR"));
    caixa("chkSolicitarSenha")->click();
    caixa("chkDescontosAcimaTeto")->click();
    EXPECT_TRUE(controle<QSpinBox>("edtTeto")->isEnabled());
    // Every discount includes those above the ceiling, so that box is cleared and the ceiling
    // closed for editing.
    caixa("chkTodosDescontos")->click();
    EXPECT_FALSE(caixa("chkDescontosAcimaTeto")->isChecked());
    EXPECT_FALSE(controle<QSpinBox>("edtTeto")->isEnabled());
    caixa("chkLancarSomenteCodBarras")->click();
    caixa("chkLancarSomenteReferencia")->click();
    EXPECT_FALSE(caixa("chkLancarSomenteCodBarras")->isChecked());
    caixa("chkFechamentoCego")->click();
    caixa("chkImprimirCego")->click();
    // The second click turns the blind closing off again. The report that depends on it must be
    // cleared as well, or the save would be refused by check 2.
    caixa("chkFechamentoCego")->click();
    EXPECT_FALSE(caixa("chkImprimirCego")->isChecked());
    EXPECT_FALSE(caixa("chkImprimirCego")->isEnabled());
    // The per-customer price table asks for the customer at the opening of the receipt.
    caixa("chkUsarTabelaPrecoCliente")->click();
    EXPECT_TRUE(caixa("chkClienteAberturaCupom")->isChecked());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Atenção:\r\nAo utilizar a Tabela de Preços, a configuração de "
                             "Convênio de Clientes será desconsiderada."));
    // The link works both ways: ticking the price table ticked the customer box, and unticking the
    // customer box takes the price table away.
    caixa("chkClienteAberturaCupom")->click();
    EXPECT_FALSE(caixa("chkUsarTabelaPrecoCliente")->isChecked());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Tabela de Preços por Cliente será desabilitada."));
}
