// TavilCfe's census, with what the program installs (its forms and its sale hooks): each function key of the
// free sale screen (F1 to F12) opens its window (closed again at once), answers with a message, starts its
// program or is disabled; a key enabled that does nothing fails the test. Each button of the settings window
// (F10), page by page, and each action of the issued-sales window (F7) is walked the same way; every item of
// the three, with what it opened, the message it gave or why it is disabled, is the golden list census.txt.
#include <algorithm>
#include <iostream>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../../nfce/gravacao_apoio.h"
#include "../../nfce/nfce_envio_apoio.h"
#include "../routines/routines_fixture.h"
#include "apps/tavilcfe/tavilcfe_forms.h"
#include "backoffice/finance/bankfiles/itau_connection.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "backoffice/finance/receivables/ui/recebimento_busca_cliente.h"
#include "backoffice/main/company_record.h"
#include "backoffice/registrations/staff/permissoes_usuario.h"
#include "entry/fiscal_config_fixture.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/ui/form_contingencia.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/program_body.h"
#include "pos/settings/ui/settings_form.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "standins/softhsm_token.h"
#include "standins/test_pki.h"
#include "support/account_balances.h"
#include "support/focus_chain.h"
#include "support/menu_census.h"
#include "support/recording_desktop_launcher.h"
#include "support/widget_overlaps.h"
#include "tela_venda_fixture.h"

namespace {

using namespace tela_venda_teste;

// The golden list's path, taken when the program starts (before any window changes the working folder).
const QString kListaCenso =
    QFileInfo(QStringLiteral(TAVIL_SOURCE_DIR "/tests/pos/sale/ui/census.txt")).absoluteFilePath();

// The visible, named push buttons of `janela` (those of pages not shown are left out), but the window's own
// closing buttons.
QList<QPushButton *> botoesVisiveis(QWidget *janela, const QStringList &fora)
{
    QList<QPushButton *> botoes;
    for (QPushButton *b : janela->findChildren<QPushButton *>())
        if (b->isVisibleTo(janela) && !b->objectName().isEmpty() && !fora.contains(b->objectName()))
            botoes << b;
    return botoes;
}

class CensoTavilCfe : public TelaVenda
{
protected:
    // The product the sale with the keys rings up (4,00, 1000 in stock), before the screen's connection
    // starts reading.
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_LOTE", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        rotinas_teste::produto({123, QStringLiteral("PRODUTO 123"), QStringLiteral("78900000123")});
        executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 4 where ID_ESTOQUE = 123"));
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1000 where ID_IDENTIFICADOR = 123"));
        TelaVenda::SetUp();
    }

    // A window the screen opened through its modal hook, by name, as the census's "window inside".
    QStringList modais;
    QString ultimoModal() const
    {
        return QStringLiteral("%1:%2").arg(modais.size()).arg(modais.value(modais.size() - 1));
    }
};

} // namespace

TEST_F(CensoTavilCfe, CadaTeclaBotaoEAcaoAbreSuaJanelaOuEstaIndisponivel)
{
    InstalaFormulariosTavilCfe();
    test::CensoMenus teclas, configuracoes, vendas;
    // nothing any window draws over anything
    QStringList sobreposicoes;
    // and the keyboard walks every window with Tab and back
    QStringList foco;
    for (test::CensoMenus *c : {&teclas, &configuracoes, &vendas})
        c->aoAbrir = [&sobreposicoes, &foco](QWidget *w) {
            sobreposicoes << test::SobreposicoesJanela(w);
            // the shortcut list hands every key on to the sale screen, Tab too
            if (w->objectName() != QLatin1String("fmAtalhos"))
                foco << test::FaltasCadeiaDeFoco(w);
        };
    teclas.prefixo = QStringLiteral("tela/");
    configuracoes.prefixo = QStringLiteral("configurações/");
    vendas.prefixo = QStringLiteral("vendas emitidas/");
    teclas.janelaInterna = [this] { return ultimoModal(); };
    configuracoes.janelaInterna = [this] { return ultimoModal(); };
    vendas.janelaInterna = [this] { return ultimoModal(); };
    // One authorised NFC-e of today, so that the issued sales' actions on the current sale have one.
    executa(
        QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, "
                       "HR_SAIDA, STATUS) values (9001, 9001, '1', '65', current_date, '14:30:00', 'E')"));
    executa(QStringLiteral(
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, ID_NFE, STATUS, STATUS_DES, AMBIENTE, TIPO) "
        "values (9001, 9001, '35260000000000000000000000000000000000009001', '100', "
        "'Autorizado o uso da NF-e', null, '1')"));
    executa(QStringLiteral(
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
        "UNI_MEDIDA) values (9001, 9001, 1, 2, 6.25, 12.5, 'UN')"));
    executa(
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                       "values (9001, 9001, 1, 12.5)"));
    // F5 starts the price look-up program the installation names: a script that leaves a mark
    QTemporaryDir pasta;
    const QString marca = pasta.filePath(QStringLiteral("consulta-iniciada"));
    const QString programa = pasta.filePath(QStringLiteral("consulta-preco"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marca).toUtf8());
    }
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ini = QDir(platform::programFolder()).filePath(QStringLiteral("tavil.ini"));
    ASSERT_FALSE(QFile::exists(ini));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[PROGRAMAS]\nCONSULTA_PRECO=%1\n").arg(programa).toUtf8());
    }
    teclas.externo = [marca] {
        return QFile::exists(marca) ? QStringLiteral("consulta de preço") : QString();
    };

    // The settings window: each page's button, then each button of the page it shows.
    const auto percorreConfiguracoes = [&](QDialog &janela) {
        janela.show();
        // a folder for the signed XML, so that clearing it has one to clear
        if (auto *pasta = janela.findChild<QLineEdit *>(QStringLiteral("edtCaminhoXML")))
            pasta->setText(QStringLiteral("/tmp/xml-nfce"));
        // the payment forms' arrows from the second row each time (the first cannot go up)
        configuracoes.depois = [&janela] {
            auto *formas = janela.findChild<QTableWidget *>(QStringLiteral("dbgFormasPagamento"));
            if (formas && formas->isVisibleTo(&janela) && formas->rowCount() > 2)
                formas->setCurrentCell(1, 0);
        };
        QList<QPushButton *> paginas;
        for (QPushButton *b : botoesVisiveis(&janela, {}))
            if (janela.findChild<QWidget *>(QStringLiteral("pnlColuna")) &&
                janela.findChild<QWidget *>(QStringLiteral("pnlColuna"))->isAncestorOf(b))
                paginas << b;
        QStringList percorridos;
        for (QPushButton *pagina : paginas) {
            // the visible widgets, with what the page's fields and lists hold
            configuracoes.estado = [&janela] {
                QStringList visiveis;
                for (QWidget *w : janela.findChildren<QWidget *>()) {
                    if (!w->isVisibleTo(&janela) || w->objectName().isEmpty())
                        continue;
                    QString v = w->objectName();
                    if (auto *e = qobject_cast<QLineEdit *>(w))
                        v += QLatin1Char('=') + e->text();
                    if (auto *g = qobject_cast<QTableWidget *>(w))
                        for (int l = 0; l < g->rowCount(); ++l)
                            v += QLatin1Char('|') + (g->item(l, 0) ? g->item(l, 0)->text() : QString());
                    visiveis << v;
                }
                return visiveis.join(QLatin1Char(','));
            };
            const QString nome = configuracoes.prefixo + pagina->objectName();
            ++configuracoes.itens;
            QString r = configuracoes.executa([pagina] { pagina->click(); });
            // the page already shown stays shown: its button shows it
            if (r.isEmpty() && pagina->isDown() == false && janela.isVisible())
                r = QStringLiteral("página");
            configuracoes.anota(nome, pagina->text(), r);
            for (QPushButton *b :
                 botoesVisiveis(&janela, {QStringLiteral("btnOk"), QStringLiteral("btnSair")}))
                if (!paginas.contains(b) && !percorridos.contains(b->objectName()) &&
                    b->objectName() != QLatin1String("btnOK") &&
                    b->objectName() != QLatin1String("btnCancelar") &&
                    b->objectName() != QLatin1String("btngravar")) {
                    percorridos << b->objectName();
                    QList<QAction *> acao;
                    auto *a = new QAction(b->text(), &janela);
                    a->setObjectName(pagina->objectName() + QLatin1Char('/') + b->objectName());
                    a->setEnabled(b->isEnabled());
                    a->setToolTip(b->toolTip());
                    QObject::connect(a, &QAction::triggered, b, [b] {
                        if (b->isVisible())
                            b->click();
                    });
                    configuracoes.percorre({a});
                }
        }
        janela.hide();
    };
    // The issued-sales window: each item of its options menu, with the list as it opens.
    const auto percorreVendas = [&](QDialog &janela) {
        janela.show();
        vendas.estado = [&janela] {
            QStringList visiveis;
            for (QWidget *w : janela.findChildren<QWidget *>())
                if (w->isVisibleTo(&janela))
                    visiveis << w->objectName() + QLatin1Char('=') + w->property("text").toString();
            return visiveis.join(QLatin1Char(','));
        };
        QList<QAction *> itens;
        // the menu as it pops up over the list (the popup sets its items for the current row)
        for (QMenu *menu : janela.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
            Q_EMIT menu->aboutToShow();
            test::ItensMenu(menu, itens);
        }
        // the list's filters last (the actions work on the list as it opens), the one it opens with after
        // the others (choosing it again changes nothing)
        QList<QAction *> acoes, filtros;
        QAction *inicial = nullptr;
        for (QAction *a : itens)
            if (a->objectName() == QLatin1String("mnuFiltroDiaePendentes"))
                inicial = a;
            else
                (a->objectName().startsWith(QLatin1String("mnuFiltro")) ? filtros : acoes) << a;
        if (inicial)
            filtros << inicial;
        vendas.percorre(acoes + filtros);
        for (QPushButton *b : botoesVisiveis(&janela, {QStringLiteral("btnSair")})) {
            auto *a = new QAction(b->text(), &janela);
            a->setObjectName(b->objectName());
            a->setEnabled(b->isEnabled());
            a->setToolTip(b->toolTip());
            QObject::connect(a, &QAction::triggered, b, [b] { b->click(); });
            vendas.percorre({a});
        }
        janela.hide();
    };
    // the windows the screen and the issued sales open through their modal hook: named, closed at once
    // (the settings window and the issued sales, once the keys are walked, are walked as F10 and F7 open
    // them)
    bool percorreJanelas = false;
    modal = [&](QDialog &d) {
        modais << (d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className())
                                            : d.objectName());
        if (percorreJanelas && d.objectName() == QLatin1String("FormConfiguracoes"))
            percorreConfiguracoes(d);
        else if (percorreJanelas && d.objectName() == QLatin1String("FormVendasEmitidas"))
            percorreVendas(d);
        return int(QDialog::Rejected);
    };
    // the cashier is a supervisor too: the settings' supervisor page is walked with its buttons
    executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (30, 5)"));
    // the sale hooks the program installs (ringing a sale up, its closing), as TavilCfe's start does
    TGanchosCfe ganchosPrograma;
    InstalaRegistroVenda(ganchosPrograma);
    preparaGanchos = [&](TGanchosPrincipal &g) { ganchosPrograma.preparaGanchosPrincipal(*dm, g); };
    ASSERT_TRUE(cria());
    ganchosPrograma.principalCriado(*tela);
    tela->show();
    QApplication::processEvents();
    for (const QString &f : test::SobreposicoesJanela(tela.get()))
        sobreposicoes << QStringLiteral("livre: ") + f;
    // The function keys as actions that press them on the command line (Esc, with a sale open, cancels it:
    // pressed then, last); a key whose command the screen keeps disabled in its state is counted as disabled.
    const auto teclasDaTela = [this, marca](bool comEsc) {
        QList<QAction *> funcoes;
        for (int n = 1; n <= (comEsc ? 13 : 12); ++n) {
            const bool esc = n == 13;
            auto *a = new QAction(esc ? QStringLiteral("Esc") : QStringLiteral("F%1").arg(n), tela.get());
            a->setObjectName(a->text());
            const auto tecla = esc ? Qt::Key_Escape : Qt::Key(Qt::Key_F1 + n - 1);
            const std::map<int, QAction *> comandos{{1, tela->ButtonF1}, {2, tela->ButtonF2},
                                                    {3, tela->ButtonF3}, {4, tela->ButtonF4},
                                                    {6, tela->ButtonF6}, {8, tela->ButtonF8}};
            if (auto c = comandos.find(n); c != comandos.end() && c->second && !c->second->isEnabled()) {
                a->setEnabled(false);
                a->setToolTip(c->second->toolTip());
            }
            // F11 follows its icon (the receiving needs the employee's rights on the receivables)
            if (n == 11 && !tela->imgRecebimento->isEnabled()) {
                a->setEnabled(false);
                a->setToolTip(tela->imgRecebimento->toolTip());
            }
            // a key the screen's key map gives no command in its state (the windows the screen opens
            // only while free, during a sale) is disabled by the state too; F5 acts when released
            if (a->isEnabled() && tecla != Qt::Key_F5) {
                EstadoTeclado estado;
                estado.emVenda = tela->bCupomAberto;
                estado.gradeVisivel = tela->DBGridProdutos->isVisible();
                estado.recebimentoAtivo = tela->imgRecebimento->isEnabled();
                if (DespachaTecla([estado] { return estado; }, tecla, Qt::NoModifier, [](AcaoTecla) {})
                        .empty()) {
                    a->setEnabled(false);
                    a->setToolTip(QStringLiteral("sem comando durante a venda"));
                }
            }
            QObject::connect(a, &QAction::triggered, tela.get(), [this, tecla, marca] {
                QTest::keyClick(tela->EditComando, tecla);
                if (tecla == Qt::Key_F5) // the program is started apart: its mark is awaited
                    for (int i = 0; i < 500 && !QFile::exists(marca); ++i)
                        QTest::qWait(10);
            });
            funcoes << a;
        }
        // with a sale open F4 (it cancels the last item) goes after the keys that work on the item
        if (comEsc)
            funcoes.move(3, funcoes.size() - 2);
        return funcoes;
    };
    // Each function key on the free screen (Esc leaves the program: not pressed).
    const QList<QAction *> funcoes = teclasDaTela(false);
    teclas.percorre(funcoes);
    QFile::remove(ini);
    // one register of the shop, for the registers' page to change
    executa(QStringLiteral("update or insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) "
                           "values (901, 30, 'A', 'F') matching (ID_PDV)"));

    // The settings window as F10 opens it, and the issued-sales window as F7
    // does, with what the screen hands it (reopening a sale among them).
    percorreJanelas = true;
    QTest::keyClick(tela->EditComando, Qt::Key_F10);
    {
        // what the issued sales open on the desktop (the list's HTML page) is recorded, not opened
        auto lancador = std::make_shared<test::RecordingDesktopLauncher>();
        const auto anterior = shared::instalaLancadorDesktop(lancador);
        vendas.externo = [lancador] { return lancador->abertos.join(QLatin1Char(',')); };
        QTest::keyClick(tela->EditComando, Qt::Key_F7);
        shared::instalaLancadorDesktop(anterior);
    }
    percorreJanelas = false;

    // The menus the screen pops up, as they show: the register's (F9), the fiscal menu, the logo's (its
    // right click) and the settings icon's (its right click; its "Sair do sistema" asks first, answered no).
    test::CensoMenus menus;
    menus.janelaInterna = [this] { return ultimoModal(); };
    for (QMenu *menu : {tela->mnuCaixa, tela->pMenuFiscal, tela->PopupMenuLogo, tela->PopupMenuF10}) {
        menus.prefixo = menu->objectName() + QLatin1Char('/');
        Q_EMIT menu->aboutToShow();
        QList<QAction *> itens;
        test::ItensMenu(menu, itens);
        menus.percorre(itens);
    }

    // The keys with a sale open: the register opened, F2, one item rung up on the command line.
    test::CensoMenus emVenda;
    emVenda.prefixo = QStringLiteral("tela em venda/");
    emVenda.janelaInterna = [this] { return ultimoModal(); };
    ConfiguraNFCeHomologacao();
    ASSERT_TRUE(TPdv::aberturaCaixa(tela->iCaixa, platform::Currency(100), 30, &conexao()));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[PROGRAMAS]\nCONSULTA_PRECO=%1\n").arg(programa).toUtf8());
    }
    QFile::remove(marca);
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    tela->EditComando->setText(QStringLiteral("78900000123"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);
    ASSERT_EQ(tela->GridCupom->model()->rowCount(), 1);
    // the sale screen itself with the sale's first item, as with none
    QApplication::processEvents();
    for (const QString &f : test::SobreposicoesJanela(tela.get()))
        sobreposicoes << QStringLiteral("em venda: ") + f;
    emVenda.externo = teclas.externo;
    // the sale's lines and total, which F4 changes
    emVenda.estado = [this] {
        QStringList linhas{tela->LabelSubTotalValor->text()};
        for (int l = 0; l < tela->GridCupom->model()->rowCount(); ++l)
            linhas << tela->GridCupom->model()->index(l, 0).data().toString();
        return linhas.join(QLatin1Char('|'));
    };
    emVenda.percorre(teclasDaTela(true));
    QFile::remove(ini);

    for (test::CensoMenus *c : {&teclas, &configuracoes, &vendas, &menus, &emVenda})
        std::cout << c->prefixo.toStdString() << " " << c->totais().toStdString() << "\n";
    for (const QString &r : teclas.resultados + configuracoes.resultados + vendas.resultados +
                                menus.resultados + emVenda.resultados)
        std::cout << "  " << r.toStdString() << "\n";
    std::cout << "desabilitados:\n  "
              << (teclas.desabilitados + teclas.semAviso + configuracoes.desabilitados +
                  configuracoes.semAviso + vendas.desabilitados + vendas.semAviso + menus.desabilitados +
                  menus.semAviso + emVenda.desabilitados + emVenda.semAviso)
                     .join(QStringLiteral("\n  "))
                     .toStdString()
              << std::endl;
    EXPECT_GT(configuracoes.itens, 0);
    EXPECT_GT(vendas.itens, 0);
    sobreposicoes.removeDuplicates();
    EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    foco.removeDuplicates();
    EXPECT_TRUE(foco.isEmpty()) << foco.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(teclas.semEfeito.isEmpty()) << "sem efeito:\n"
                                            << teclas.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(configuracoes.semEfeito.isEmpty())
        << "sem efeito:\n"
        << configuracoes.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vendas.semEfeito.isEmpty()) << "sem efeito:\n"
                                            << vendas.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(menus.semEfeito.isEmpty()) << "sem efeito:\n"
                                           << menus.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(emVenda.semEfeito.isEmpty()) << "sem efeito:\n"
                                             << emVenda.semEfeito.join(QLatin1Char('\n')).toStdString();
    // every key, button and action with what it did, the disabled ones with their notice or marked as
    // disabled by the window's state (no sale, no rights, the drawer's command or the quotations not in use)
    const QString golden = kListaCenso;
    const QStringList linhas =
        teclas.linhas + configuracoes.linhas + vendas.linhas + menus.linhas + emVenda.linhas;
    EXPECT_EQ(linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaListaCenso(golden, linhas).join(QLatin1Char('\n')).toStdString());
}

// The settings' pop-ups and F11, walked as a store reaches them: the certificate menu of the NFC-e page
// ("Padrão Windows", "Padrão Tavil") and the contingency menu of the contingency page ("Em todos terminais",
// "Neste terminal": the contingency form opened for all the stations or for this one only); "F11 - Receber
// Contas" for a cashier without rights on the receivables (disabled) and for one given them through the
// users' rights: the receiving window in its point-of-sale mode, its search of a customer's accounts by
// code, CNPJ and name, one that finds nothing, the account received and the same account refused once
// received. Every item with what it did is the section "popups e F11" of census.txt.
TEST_F(CensoTavilCfe, PopupsDasConfiguracoesEReceberContasNosDoisEstados)
{
    InstalaFormulariosTavilCfe();
    test::CensoMenus censo;
    censo.janelaInterna = [this] { return ultimoModal(); };
    QStringList linhasRecebimento;
    // the contingency form as each item opened it (for all the stations or this one)
    QStringList porCaixa;
    // the certificate dialogs as the certificate menu's items showed them: title and instruction
    QStringList dialogosCertificado;
    censo.aoAbrir = [&porCaixa, &dialogosCertificado](QWidget *w) {
        if (w->objectName() == QLatin1String("frmSelecionarCertificado")) {
            auto *texto = w->findChild<QLabel *>(QStringLiteral("lblInstrucao"));
            dialogosCertificado << w->windowTitle() + QStringLiteral(" | ") +
                                       (texto ? texto->text() : QString());
        }
        if (auto *f = dynamic_cast<TFormContingencia *>(w))
            porCaixa << (f->FContingenciaPorCaixa ? QStringLiteral("neste terminal")
                                                  : QStringLiteral("todos os terminais"));
    };
    // The pop-up of a page's button: the page shown, then each item.
    const auto percorrePopup = [&](QDialog &janela, const char *pagina, const char *menu) {
        auto *botao = janela.findChild<QPushButton *>(QString::fromLatin1(pagina));
        ASSERT_TRUE(botao) << pagina;
        botao->click();
        auto *popup = janela.findChild<QMenu *>(QString::fromLatin1(menu));
        ASSERT_TRUE(popup) << menu;
        censo.prefixo =
            QStringLiteral("configurações/%1/%2/").arg(QString::fromLatin1(pagina), popup->objectName());
        Q_EMIT popup->aboutToShow();
        QList<QAction *> itens;
        test::ItensMenu(popup, itens);
        EXPECT_EQ(itens.size(), 2) << menu;
        censo.percorre(itens);
    };
    // The store's certificate: a company certificate in a file for the NFC-e (its expiry read before a
    // contingency starts) and on this machine's token (the certificate menu's lists).
    QTemporaryDir pastaCertificado;
    test::TestPki pki;
    const test::TestCertificate certificado = pki.client(QStringLiteral("11222333000181"));
    const QString pfx = pastaCertificado.filePath(QStringLiteral("loja.pfx"));
    ASSERT_TRUE(test::TestPki::writePfx(certificado, QStringLiteral("segredo"), pfx));
    estacao_teste::parametro(QStringLiteral("NFCE-CONF_AVANCADA"), QStringLiteral("1"));
    estacao_teste::parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QStringLiteral("1"));
    estacao_teste::parametro(QStringLiteral("NFCE-CERT-CAMINHO"), pfx);
    estacao_teste::parametro(QStringLiteral("NFCE-CERT-SENHA"),
                             platform::EmbaralhaTexto(QStringLiteral("segredo")));
    test::SoftHsmTokens tokens;
    ASSERT_TRUE(tokens.isValid());
    ASSERT_TRUE(tokens.createToken(QStringLiteral("LOJA"), QStringLiteral("1234")));
    ASSERT_TRUE(tokens.store(QStringLiteral("LOJA"), QStringLiteral("1234"), certificado, 1));
    const QString ini = QDir(platform::programFolder()).filePath(QStringLiteral("tavil.ini"));
    ASSERT_FALSE(QFile::exists(ini));
    {
        platform::IniFile arquivo(ini);
        ASSERT_TRUE(arquivo.WriteString(QStringLiteral("FISCAL"), QStringLiteral("PKCS11_MODULO"),
                                        test::SoftHsmTokens::module()));
    }
    const auto semIni = qScopeGuard([&ini] { QFile::remove(ini); });
    bool configuracoes = false;
    std::function<void(backoffice::TFormReceberContas &)> recebimento;
    std::shared_ptr<test::RecordingMessageHook> aposRecebimento;
    QStringList perguntasTela;
    // the contingency form the items open is the settings' own dialog: named, closed at once
    modal = [&](QDialog &d) {
        modais << (d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className())
                                            : d.objectName());
        if (auto *f = dynamic_cast<TFormContingencia *>(&d))
            censo.aoAbrir(f);
        if (configuracoes && d.objectName() == QLatin1String("FormConfiguracoes")) {
            configuracoes = false;
            d.show();
            percorrePopup(d, "lbConfigNFCe", "mnuCertificado");
            percorrePopup(d, "lbContingNFCe", "mnuContingencia");
            d.hide();
        } else if (auto *f = qobject_cast<backoffice::TFormReceberContas *>(&d); f && recebimento) {
            f->show();
            recebimento(*f);
            // what the screen asks once the window is closed, before the census's item ends
            aposRecebimento = test::RecordingMessageHook::install();
            aposRecebimento->defaultAnswer = platform::AnswerNo;
            QTimer::singleShot(0, [&perguntasTela, &aposRecebimento] {
                perguntasTela << aposRecebimento->texts();
                aposRecebimento.reset();
            });
            return f->result();
        }
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(cria());
    tela->show();
    configuracoes = true;
    QTest::keyClick(tela->EditComando, Qt::Key_F10);
    // "Padrão Windows" asks for one certificate in its own words; "Padrão Tavil" is the program's list
    EXPECT_EQ(
        dialogosCertificado,
        (QStringList{QStringLiteral("Certificado(s) Digital(is) disponível(is) | Selecione o Certificado "
                                    "Digital para uso no aplicativo"),
                     QStringLiteral("Selecionar Certificado | ")}));
    EXPECT_EQ(porCaixa,
              (QStringList{QStringLiteral("todos os terminais"), QStringLiteral("neste terminal")}));

    // F11 as its icon stands for the cashier of the start.
    const auto f11 = [this](const QString &nome) {
        auto *a = new QAction(QStringLiteral("F11"), tela.get());
        a->setObjectName(nome);
        a->setEnabled(tela->imgRecebimento->isEnabled());
        a->setToolTip(tela->imgRecebimento->toolTip());
        QObject::connect(a, &QAction::triggered, tela.get(),
                         [this] { QTest::keyClick(tela->EditComando, Qt::Key_F11); });
        return a;
    };
    censo.prefixo = QStringLiteral("tela/");
    censo.percorre({f11(QStringLiteral("F11 sem direito"))});

    // The cashier given full access to the receivables through the users' rights, and the start again.
    tela.reset();
    {
        backoffice::ModuloUsuario receber{10, {}};
        for (const backoffice::ModuloUsuario &m : backoffice::ModulosUsuario(conexao()))
            if (m.id == 10)
                receber = m;
        backoffice::MarcasPermissao marcas = backoffice::ItensPermissaoModulo(receber.descricao);
        backoffice::ClicaItemPermissao(marcas, backoffice::AcessoCompleto, true);
        ASSERT_TRUE(backoffice::GravaPermissaoModulo(conexao(), 30, receber,
                                                     backoffice::MontaNivelPermissao(marcas), 0));
    }
    // A customer with two open accounts, made through the registrations' and the receivables' routines.
    const int cliente = shared::InsereClientePJ(QStringLiteral("CLIENTE DO RECEBIMENTO"),
                                                QStringLiteral("11.222.333/0001-81"), &conexao());
    ASSERT_GT(cliente, 0);
    {
        platform::db::Transaction t(conexao());
        for (const char *documento : {"R-1", "R-2"})
            ASSERT_GT(shared::GravaContaReceber(t, 0, cliente, 0, 0, 0, QString::fromLatin1(documento),
                                                QStringLiteral("Venda"), QStringLiteral("D"), QString(),
                                                QDate::currentDate(), QDate::currentDate().addDays(10),
                                                platform::Currency(25), 0, QString(), QStringLiteral("1")),
                      0);
        t.commit();
    }
    // the receivables' chart account of the store's settings (the cash's is the database's own)
    estacao_teste::parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("120"));
    ASSERT_TRUE(cria());
    tela->show();
    ASSERT_TRUE(TPdv::aberturaCaixa(tela->iCaixa, platform::Currency(100), 30, &conexao()));
    const auto antes = test::FotografaSaldos(conexao());

    // Inside the receiving window: the search (F2 in the document field) by each kind, with what it found
    // or answered; the first opening ticks the first account and receives its value in cash, the second
    // types the account received and is refused.
    std::shared_ptr<test::RecordingMessageHook> mensagens;
    int aberturas = 0;
    const auto ultimaMensagem = [&mensagens](int antes) {
        return mensagens->texts().size() > antes ? QStringLiteral("mensagem:") + mensagens->texts().last()
                                                 : QString();
    };
    recebimento = [&](backoffice::TFormReceberContas &f) {
        mensagens = test::RecordingMessageHook::install();
        mensagens->defaultAnswer = platform::AnswerNo;
        const auto fim = qScopeGuard([&mensagens] { mensagens.reset(); });
        const QString passo = QStringLiteral("recebimento %1/").arg(++aberturas);
        // the receiving window in its point-of-sale mode, for the open register's movement
        EXPECT_TRUE(f.property("bNFCe").toBool());
        EXPECT_EQ(f.property("idMovimentoCaixa").toInt(), TPdv::CaixaAberto(tela->iCaixa, &conexao()));
        const auto ativa = [&f] {
            QApplication::setActiveWindow(&f);
            return QTest::qWaitForWindowActive(&f);
        };
        EXPECT_TRUE(ativa());
        f.buscaCliente = [&](backoffice::TfrmRecebimentoBuscaCliente &b) {
            b.show();
            QApplication::setActiveWindow(&b);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&b));
            const std::pair<const char *, QString> buscas[] = {
                {"código", QString::number(cliente)},
                {"CNPJ", QStringLiteral("11222333000181")},
                {"nome", QStringLiteral("RECEBIMENTO")},
                {"nome sem contas", QStringLiteral("NINGUÉM")},
            };
            for (const auto &[tipo, texto] : buscas) {
                const int antes = int(mensagens->texts().size());
                b.edtNome->setText(texto);
                QTest::keyClick(b.edtNome, Qt::Key_Return);
                QStringList achados;
                for (int l = 0; l < b.dbgContaReceber->rowCount(); ++l)
                    achados << b.dbgContaReceber->item(l, 1)->text();
                const QString resposta = ultimaMensagem(antes);
                linhasRecebimento << passo + QStringLiteral("busca por %1\t%2")
                                                 .arg(QString::fromUtf8(tipo),
                                                      resposta.isEmpty() ? QStringLiteral("contas: ") +
                                                                               achados.join(QLatin1Char(','))
                                                                         : resposta);
            }
            if (aberturas > 1)
                return int(QDialog::Rejected);
            // the search by name again: its first account ticked and handed over (F3)
            b.edtNome->setText(QStringLiteral("RECEBIMENTO"));
            QTest::keyClick(b.edtNome, Qt::Key_Return);
            b.Marca(0);
            QTest::keyClick(&b, Qt::Key_F3);
            return b.result();
        };
        f.EditDocumento->setFocus();
        QTest::keyClick(f.EditDocumento, Qt::Key_F2);
        EXPECT_TRUE(ativa());
        if (aberturas > 1) {
            // the account received already, typed: refused, nothing listed
            const int antes = int(mensagens->texts().size());
            f.EditDocumento->setFocus();
            QTest::keyClicks(f.EditDocumento, QStringLiteral("R-1"));
            QTest::keyClick(f.EditDocumento, Qt::Key_Return);
            linhasRecebimento << passo + QStringLiteral("documento R-1\t%1").arg(ultimaMensagem(antes));
            EXPECT_EQ(f.lista().TotalItens(), 0);
            f.QDialog::reject();
            return;
        }
        f.EditDocumento->setFocus();
        linhasRecebimento << passo + QStringLiteral("documento\t") + f.EditDocumento->text();
        QTest::keyClick(f.EditDocumento, Qt::Key_Return);
        linhasRecebimento << passo + QStringLiteral("listadas\t%1").arg(f.lista().TotalItens());
        // the date and the value received confirmed (Enter on each), OK, the total in cash, "Processar"
        for (QLineEdit *campo : {f.KvDBEditDataRecebimento, f.KvDBEditVALORRECEBIDO}) {
            campo->setFocus();
            QTest::keyClick(campo, Qt::Key_Return);
        }
        linhasRecebimento << passo + QStringLiteral("valor recebido\t") + f.KvDBEditVALORRECEBIDO->text();
        QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
        linhasRecebimento << passo + QStringLiteral("total\t%1 em %2")
                                         .arg(f.KvDBEditTOTAL->text(), f.ComboBoxFormaPgto->currentText());
        const int antes = int(mensagens->texts().size());
        EXPECT_TRUE(f.BitBtnProcessar->isEnabled());
        QTest::mouseClick(f.BitBtnProcessar, Qt::LeftButton);
        linhasRecebimento << passo + QStringLiteral("Processar\t%1, recebidas: %2")
                                         .arg(ultimaMensagem(antes))
                                         .arg(f.CDSContasRecebidasNFCe.size());
        if (f.isVisible())
            f.QDialog::reject();
    };
    // the census's lines with the receiving window's after the item that opened it
    QStringList linhas;
    qsizetype juntas = 0;
    const auto junta = [&] {
        linhas << censo.linhas.mid(juntas) << linhasRecebimento;
        juntas = censo.linhas.size();
        linhasRecebimento.clear();
    };
    censo.percorre({f11(QStringLiteral("F11 com direito"))});
    junta();
    // The screen took what the window received: the account linked to the register's movement by its own
    // write-off, kept for the receipt, whose printing is then offered.
    {
        const int movimento = TPdv::CaixaAberto(tela->iCaixa, &conexao());
        ASSERT_GT(movimento, 0);
        ASSERT_EQ(tela->cdsRecebimentos.size(), 1u);
        const TContaRecebidaCaixa &recebida = tela->cdsRecebimentos.front();
        EXPECT_EQ(recebida.documento, QStringLiteral("R-1"));
        EXPECT_EQ(recebida.cliente, QStringLiteral("CLIENTE DO RECEBIMENTO"));
        EXPECT_EQ(recebida.valor, platform::Currency(25));
        db::Query baixa(conexao(),
                        QStringLiteral("select ID_BAIXA from TB_CTAREC_BAIXA where ID_CTAREC = :C"));
        baixa.param(QStringLiteral("C")).setInteger(recebida.idContaReceber);
        baixa.open();
        ASSERT_FALSE(baixa.eof());
        EXPECT_EQ(recebida.idBaixa, baixa.field(0).asInteger());
        db::Query vinculos(conexao(),
                           QStringLiteral("select ID_PDV_MOV, ID_BAIXA from TB_PDV_CTAREC_BAIXA where "
                                          "ID_BAIXA in (select ID_BAIXA from TB_CTAREC_BAIXA where "
                                          "ID_CTAREC = :C)"));
        vinculos.param(QStringLiteral("C")).setInteger(recebida.idContaReceber);
        vinculos.open();
        std::vector<std::pair<int, int>> lidos;
        for (; !vinculos.eof(); vinculos.next())
            lidos.emplace_back(vinculos.field(0).asInteger(), vinculos.field(1).asInteger());
        EXPECT_EQ(lidos, (std::vector<std::pair<int, int>>{{movimento, recebida.idBaixa}}));
        EXPECT_EQ(perguntasTela,
                  QStringList{QStringLiteral("Deseja imprimir o recibo da(s) conta(s) recebida(s)?")});
        perguntasTela.clear();
    }
    // the account received: the customer owes the other one only, the drawer's account holds its value, the
    // receivables' account gave it
    const auto depois = test::FotografaSaldos(conexao());
    EXPECT_EQ(
        test::DiferencasPlanos(antes, depois),
        (std::map<int, platform::Currency>{{5, platform::Currency(25)}, {120, platform::Currency(-25)}}));
    EXPECT_EQ(depois.receber.at(cliente) - antes.receber.at(cliente), platform::Currency(-25));
    // the same customer again: the other account only is left, the one received is refused
    censo.percorre({f11(QStringLiteral("F11 outra vez"))});
    junta();
    // nothing received this time: no receipt offered
    EXPECT_TRUE(perguntasTela.isEmpty()) << perguntasTela.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::TextoDiferencas(depois, test::FotografaSaldos(conexao())), "");
    std::cout << censo.totais().toStdString() << "\n";
    for (const QString &r : censo.resultados)
        std::cout << "  " << r.toStdString() << "\n";
    EXPECT_TRUE(censo.semEfeito.isEmpty()) << censo.semEfeito.join(QLatin1Char('\n')).toStdString();
    const QString golden = kListaCenso;
    EXPECT_EQ(linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaSecaoCenso(golden, QStringLiteral("popups e F11"), linhas)
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

// The items a store's settings show, each walked once it is shown: the SAT page of the settings window
// and its buttons for a company in São Paulo (its record written through the company's own save) and
// "Transações - Conexão Itaú" of the register's menu once the Itaú connection is set up (through its own
// save). Every item with what it did is the section "itens das configurações da loja" of census.txt.
TEST_F(CensoTavilCfe, ItensQueAsConfiguracoesDaLojaMostram)
{
    InstalaFormulariosTavilCfe();
    // the company's cities in São Paulo and in Ceará, as the reference tables hold them
    executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                           "(3550308, 'SAO PAULO', 'SP') matching (ID_CIDADE)"));
    executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                           "(2304400, 'FORTALEZA', 'CE') matching (ID_CIDADE)"));
    const auto empresaEm = [this](int cidade, const QString &uf) {
        backoffice::DadosEmitente empresa;
        empresa.nome = QStringLiteral("LOJA DE TESTE LTDA");
        empresa.fantasia = QStringLiteral("LOJA ") + uf;
        empresa.cnpj = QStringLiteral("11.222.333/0001-81");
        empresa.idCidade = cidade;
        empresa.uf = uf;
        empresa.simples = QStringLiteral("N");
        return backoffice::GravaEmitente(conexao(), empresa);
    };
    backoffice::TConfigConexaoItau itau;
    itau.usuario = QStringLiteral("chave-de-acesso");
    itau.senha = QStringLiteral("chave-secreta");
    itau.clientId = QStringLiteral("cliente-1");
    QString erro;
    ASSERT_TRUE(backoffice::GravaConfigConexaoItau(conexao(), itau, &erro)) << erro.toStdString();

    test::CensoMenus censo;
    censo.janelaInterna = [this] { return ultimoModal(); };
    bool configuracoes = false;
    modal = [&](QDialog &d) {
        modais << (d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className())
                                            : d.objectName());
        if (!configuracoes || d.objectName() != QLatin1String("FormConfiguracoes"))
            return int(QDialog::Rejected);
        configuracoes = false;
        d.show();
        auto *pagina = d.findChild<QPushButton *>(QStringLiteral("lbConfigSAT"));
        EXPECT_TRUE(pagina && pagina->isVisibleTo(&d));
        if (!pagina)
            return int(QDialog::Rejected);
        censo.prefixo = QStringLiteral("configurações %1/").arg(TEmitente::UF);
        auto *acao = new QAction(pagina->text(), &d);
        acao->setObjectName(pagina->objectName());
        QObject::connect(acao, &QAction::triggered, pagina, [pagina] { pagina->click(); });
        censo.estado = [&d] {
            auto *painel = d.findChild<QWidget *>(QStringLiteral("PanelConfigSAT"));
            return painel && painel->isVisibleTo(&d) ? QStringLiteral("SAT") : QString();
        };
        censo.percorre({acao});
        censo.estado = {};
        // each button of the page, as its page shows it
        auto *painel = d.findChild<QWidget *>(QStringLiteral("PanelConfigSAT"));
        EXPECT_TRUE(painel);
        censo.prefixo = QStringLiteral("configurações %1/lbConfigSAT/").arg(TEmitente::UF);
        // each button with the device its choice serves (this computer's, another computer's), once
        QStringList percorridos;
        for (const char *escolha : {"rbSatLocal", "rbSatServidor", ""}) {
            if (auto *radio = d.findChild<QRadioButton *>(QString::fromLatin1(escolha)))
                radio->click();
            for (QPushButton *b : painel ? botoesVisiveis(painel, {}) : QList<QPushButton *>{}) {
                if (percorridos.contains(b->objectName()) || (*escolha && !b->isEnabled()))
                    continue;
                percorridos << b->objectName();
                auto *a = new QAction(b->text(), &d);
                a->setObjectName(b->objectName());
                a->setEnabled(b->isEnabled());
                a->setToolTip(b->toolTip());
                QObject::connect(a, &QAction::triggered, b, [b] {
                    if (b->isVisible())
                        b->click();
                });
                censo.percorre({a});
            }
        }
        d.hide();
        return int(QDialog::Rejected);
    };
    // the SAT page for a company in each of the two states (the program started again after the change)
    for (const auto &[cidade, uf] : {std::pair{3550308, "SP"}, std::pair{2304400, "CE"}}) {
        ASSERT_TRUE(empresaEm(cidade, QString::fromLatin1(uf)));
        tela.reset();
        ASSERT_TRUE(cria());
        tela->show();
        ASSERT_EQ(TEmitente::UF, QString::fromLatin1(uf));
        configuracoes = true;
        QTest::keyClick(tela->EditComando, Qt::Key_F10);
        EXPECT_FALSE(configuracoes) << "F10 não abriu as configurações";
    }

    // the register's menu as it pops up: the Itaú connection's transactions shown
    ASSERT_TRUE(tela->ransaesConexoIta1->isVisible());
    censo.prefixo = QStringLiteral("mnuCaixa/");
    Q_EMIT tela->mnuCaixa->aboutToShow();
    censo.percorre({tela->ransaesConexoIta1});

    std::cout << censo.totais().toStdString() << "\n";
    for (const QString &r : censo.resultados + censo.desabilitados + censo.semAviso)
        std::cout << "  " << r.toStdString() << "\n";
    EXPECT_TRUE(censo.semEfeito.isEmpty()) << censo.semEfeito.join(QLatin1Char('\n')).toStdString();
    const QString golden = kListaCenso;
    EXPECT_EQ(censo.linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaSecaoCenso(golden, QStringLiteral("itens das configurações da loja"), censo.linhas)
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

// The issued sales as the till leaves them: NFC-e recorded by the sale's recording, one sent to the tax
// authority's stand-in and authorised, one left unsent, one authorised and then cancelled there; each action
// of the issued-sales window (F7) walked on each of them, with what it answered, is the golden list's section
// "vendas emitidas por estado". The sales go again at the end.
TEST_F(CensoTavilCfe, AsAcoesDasVendasEmitidasEmCadaEstado)
{
    InstalaFormulariosTavilCfe();
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables(test::nfce::TabelasDaVenda());
    shared::ConexaoPrincipal = &conexao();
    test::TestPki pki;
    QTemporaryDir xml, programa;
    test::SefazStandIn sefaz(pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"));
    ASSERT_TRUE(sefaz.isRunning());
    test::nfce::PreparaLoja(conexao());
    test::nfce::PreparaEmissaoNFCe(conexao());
    test::nfce::ApontaNFCeParaSefaz(conexao(), sefaz, pki, xml.path() + QLatin1Char('/'), programa.path());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GravaFundosEsquema(programa.path()));
    const QString programaAnterior = platform::programFolder();
    platform::setProgramFolder(programa.path());
    const auto envio = [this] {
        auto n = std::make_unique<pos::TNFCe>(nullptr, &conexao());
        n->AoConfigurar = [](fiscal::TFscNFe &nfe) {
            nfe.Configuracoes.WebServices.TimeZoneConf =
                fiscal::TFusoHorario::Manual(QStringLiteral("-03:00"));
        };
        return n;
    };
    const auto gravaVenda = [this] {
        pos::TGravacaoVenda f(&conexao());
        test::nfce::PreencheVenda(f, 2, 1);
        test::nfce::Pagamento(f, 1, "20");
        const pos::TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Confirma();
        return nf.id_NFVenda;
    };
    QMap<int, QString> estados;
    {
        auto gancho = test::RecordingMessageHook::install();
        const int autorizada = gravaVenda();
        EXPECT_TRUE(envio()->EnviarNFCe(autorizada)) << gancho->texts().join(u'|').toStdString();
        estados.insert(autorizada, QStringLiteral("autorizada"));
        estados.insert(gravaVenda(), QStringLiteral("não enviada"));
        const int cancelada = gravaVenda();
        EXPECT_TRUE(envio()->EnviarNFCe(cancelada)) << gancho->texts().join(u'|').toStdString();
        EXPECT_FALSE(
            envio()
                ->CancelarNFCe(cancelada, QStringLiteral("VENDA CANCELADA A PEDIDO DO CLIENTE"), QString())
                .isEmpty())
            << gancho->texts().join(u'|').toStdString();
        estados.insert(cancelada, QStringLiteral("cancelada"));
        // one more left unsent, whose "Alterar NFCe não transmitida" reopens it on the screen (walked last)
        estados.insert(gravaVenda(), QStringLiteral("não enviada, reaberta"));
    }

    test::CensoMenus vendas;
    vendas.janelaInterna = [this] { return ultimoModal(); };
    QStringList sobreposicoes;
    vendas.aoAbrir = [&sobreposicoes](QWidget *w) { sobreposicoes << test::SobreposicoesJanela(w); };
    // Each sale of the list as it opens: every item of its options menu on that row, the window opened anew
    // by F7 for each (an item may change the list). The first opening reads the rows and the items.
    QList<int> linhas;
    QStringList nomesItens;
    int linha = -1;
    QString itemAtual;
    modal = [&](QDialog &d) {
        modais << (d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className())
                                            : d.objectName());
        auto *janela = dynamic_cast<pos::TFormVendasEmitidas *>(&d);
        if (!janela || linha >= linhas.size())
            return int(QDialog::Rejected);
        janela->show();
        platform::dataset::ClientDataSet &lista = janela->Lista();
        QList<QAction *> itens;
        if (linha < 0) {
            for (int r = 1; r <= lista.recordCount(); ++r) {
                lista.setRecNo(r);
                linhas << lista.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
            }
            test::ItensMenu(janela->popOpcoes, itens);
            for (QAction *a : itens)
                if (!a->objectName().startsWith(QLatin1String("mnuFiltro")))
                    nomesItens << a->objectName();
        } else {
            for (int r = 1; r <= lista.recordCount(); ++r) {
                lista.setRecNo(r);
                if (lista.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger() == linhas.at(linha))
                    break;
            }
            // the menu as it pops up over the row
            janela->popOpcoesPopup();
            test::ItensMenu(janela->popOpcoes, itens);
            for (QAction *a : itens)
                if (a->objectName() == itemAtual)
                    vendas.percorre({a});
        }
        janela->hide();
        return int(QDialog::Rejected);
    };
    TGanchosCfe ganchosPrograma;
    InstalaRegistroVenda(ganchosPrograma);
    preparaGanchos = [&](TGanchosPrincipal &g) { ganchosPrograma.preparaGanchosPrincipal(*dm, g); };
    ASSERT_TRUE(cria());
    ganchosPrograma.principalCriado(*tela);
    tela->show();
    // the store the sales were issued by, as the screen's start left it blank (no emitter registered)
    test::nfce::PreparaEmissaoNFCe(conexao());
    TEmitente::UF = QStringLiteral("SP");
    TEmitente::ID_CIDADE = 3550308;
    TEmitente::CNPJ = QStringLiteral("11222333000181");
    auto lancador = std::make_shared<test::RecordingDesktopLauncher>();
    const auto anterior = shared::instalaLancadorDesktop(lancador);
    // the desktop's mail composer: a script first on the path that counts the messages it is handed
    QTemporaryDir desktop;
    const QString mensagens = desktop.filePath(QStringLiteral("mensagens"));
    {
        QFile f(desktop.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho >> '%1'\n").arg(mensagens).toUtf8());
    }
    QFile::setPermissions(desktop.filePath(QStringLiteral("xdg-email")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray caminho = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(desktop.path()) + ':' + caminho);
    // what an item opened on the desktop (by kind: its name holds the sale's key, of the day it was issued)
    // and what it asked of the tax authority (the last service), each with how many so far
    vendas.externo = [lancador, &sefaz, mensagens] {
        const std::vector<test::SefazRequest> pedidos = sefaz.requests();
        QFile f(mensagens);
        const qsizetype emails = f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
        return QStringLiteral("desktop %1 %2, e-mails %3, autoridade %4 %5")
            .arg(lancador->abertos.size())
            .arg(lancador->abertos.isEmpty() ? QString() : QFileInfo(lancador->abertos.last()).suffix())
            .arg(emails)
            .arg(pedidos.size())
            .arg(pedidos.empty() ? QString() : pedidos.back().service);
    };
    // the screen taking a sale up (the sale reopened)
    vendas.estado = [this] { return QStringLiteral("venda aberta %1").arg(tela->bCupomAberto); };
    QTest::keyClick(tela->EditComando, Qt::Key_F7);
    EXPECT_EQ(linhas.size(), estados.size());
    // the rows in the order of their states above: the sent ones, then the unsent (whose sending changes it,
    // walked last on it), then the one reopened on the screen
    std::sort(linhas.begin(), linhas.end());
    const QStringList ultimos = {QStringLiteral("mnuEnviar"), QStringLiteral("mnuAlterar")};
    for (linha = 0; linha < linhas.size(); ++linha) {
        const QString estado = estados.value(linhas.at(linha));
        QStringList itens = nomesItens;
        itens.removeIf([&ultimos](const QString &n) { return ultimos.contains(n); });
        if (estado == QStringLiteral("não enviada, reaberta"))
            itens = QStringList{QStringLiteral("mnuAlterar")};
        else
            itens << QStringLiteral("mnuEnviar");
        for (const QString &item : itens) {
            itemAtual = item;
            vendas.prefixo = QStringLiteral("vendas emitidas/%1/").arg(estado);
            QTest::keyClick(tela->EditComando, Qt::Key_F7);
        }
    }
    shared::instalaLancadorDesktop(anterior);
    qputenv("PATH", caminho);
    tela.reset();
    platform::setProgramFolder(programaAnterior);
    tdb.emptyTables(test::nfce::TabelasDaVenda());

    for (const QString &r : vendas.resultados)
        std::cout << "  " << r.toStdString() << "\n";
    // "Consultar Digest" leaves an NFC-e the authority has closed (authorised or cancelled) as it is, without
    // a word
    vendas.semEfeito.removeIf([](const QString &l) {
        return l.startsWith(QLatin1String("vendas emitidas/autorizada/mnuConsultarDigest\t")) ||
               l.startsWith(QLatin1String("vendas emitidas/cancelada/mnuConsultarDigest\t"));
    });
    EXPECT_TRUE(vendas.semEfeito.isEmpty()) << "sem efeito:\n"
                                            << vendas.semEfeito.join(QLatin1Char('\n')).toStdString();
    sobreposicoes.removeDuplicates();
    EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    const QString golden =
        QFileInfo(QStringLiteral(TAVIL_SOURCE_DIR "/tests/pos/sale/ui/census.txt")).absoluteFilePath();
    EXPECT_EQ(vendas.linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaListaCenso(golden, vendas.linhas, QStringLiteral("vendas emitidas por estado"))
                  .join(QLatin1Char('\n'))
                  .toStdString());
}
