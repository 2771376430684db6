// TavilCfe's census, with what the program installs (its forms and its sale hooks): each function key of the
// free sale screen (F1 to F12) opens its window (closed again at once), answers with a message, starts its
// program or is disabled; a key enabled that does nothing fails the test. Each button of the settings window
// (F10), page by page, and each action of the issued-sales window (F7) is walked the same way; every item of
// the three, with what it opened, the message it gave or why it is disabled, is the golden list census.txt.
#include <iostream>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../entry/ui/fiscal_config_fixture.h"
#include "../routines/routines_fixture.h"
#include "apps/tavilcfe/installed_forms.h"
#include "platform/core/program_folder.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/sale/entry/ui/sale_entry_screen.h"
#include "pos/sale/ui/program_body.h"
#include "pos/settings/ui/settings_form.h"
#include "support/focus_chain.h"
#include "support/menu_census.h"
#include "support/recording_desktop_launcher.h"
#include "support/widget_overlaps.h"
#include "tela_venda_fixture.h"

namespace {

using namespace tela_venda_teste;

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
    const QString golden =
        QFileInfo(QStringLiteral(TAVIL_SOURCE_DIR "/tests/pos/sale/ui/census.txt")).absoluteFilePath();
    const QStringList linhas =
        teclas.linhas + configuracoes.linhas + vendas.linhas + menus.linhas + emVenda.linhas;
    EXPECT_EQ(linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaListaCenso(golden, linhas).join(QLatin1Char('\n')).toStdString());
}
