// TavilStore's menu census: every item of the main window's menus and pop-ups, every picture button, and
// every item and button of each module's browse window (opened from the main menu) either opens its window
// (closed again at once) or answers with a message, or is disabled with "Ainda não disponível nesta
// versão". Every item with what it did is the golden list menu_census.txt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include "apps/tavilstore/installed_forms.h"
#include "backoffice/browse/browse_context_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/browse/ui/menu_contexto_browse.h"
#include "backoffice/documents/purchasing/ui/browse_cotacao.h"
#include "backoffice/documents/purchasing/ui/browse_ordem.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/cotacao_form.h"
#include "backoffice/documents/purchasing/ui/cotacao_pecas.h"
#include "backoffice/documents/purchasing/ui/ordem_edicao_form.h"
#include "backoffice/documents/purchasing/ui/ordem_form.h"
#include "backoffice/finance/bank/cash_movement.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "backoffice/main/company_record.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/main_window.h"
#include "forms_test_support.h"
#include "grid_census_support.h"
#include "nfe_rows_census.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/image_button.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/ui_hooks.h"
#include "startup_test_support.h"
#include "store_rows_census.h"
#include "support/focus_chain.h"
#include "support/ledger_check.h"
#include "support/menu_census.h"
#include "support/test_database.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::backoffice::test_censo;

namespace {

// Items whose work is not a window: the program's own end, and the copy of the database it starts.
const QStringList kNaoAcionados = {QStringLiteral("Sair1"), QStringLiteral("MenuItemSair")};

// Windows whose keyboard walk still has a fault to mend (a memo or a list that keeps the Tab, a field that
// keeps the focus without a word, a page control's pages walked out of order): listed, not failed, their
// faults printed (a window that walks clean is said, to be taken off); a window not listed must walk clean.
const QStringList kFocoPorMendar = {
    // Entering the field name starts a new condition: the value panels close and "Filtrar" and "Exceção"
    // are disabled until a value is entered, so Shift+Tab from the field name reaches "Cancelar", not the
    // "Filtrar" that Tab left behind.
    QStringLiteral("FormFiltros"),
    // Leaving the document puts the focus on the history, whichever way the focus leaves it: Shift+Tab from
    // the document reaches the history, not the window's last button.
    QStringLiteral("TFormCadCtasPagar"),
    // Opened for a sale's return: the totals' fields and the billing's buttons are never reached by Tab.
    QStringLiteral("FormNFCompra"),
};

// Items found and not yet walked, by name (after the window's): listed, not failed, while the walk lacks the
// row or the state that reaches them (an item walked is said, to be taken off); any other found and not
// walked fails the census.
const QStringList kPorPercorrer = {};

// Windows whose layout still has a fault to mend (a grid's columns narrower than their captions or values, a
// section's or a group's fields cut at its edge, a list wider than its window): listed, not failed, their
// faults printed (a window found clean is said, to be taken off); a window not listed must be drawn clean.
const QStringList kDesenhoPorMendar = {};

// The census's rows: a customer, a supplier, a product, a sale and a purchase invoice, a receivable and a
// payable, an employee with a discount, a bank account with a movement and a post-dated cheque (the daily
// pair typed by hand through the cash account is written by the cash entry, below).
const char *const kUmaLinhaPorModulo[] = {
    "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (9001, 'CLIENTE DO CENSO', 'A')",
    "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (9001, 'FORNECEDOR DO CENSO', 'A')",
    "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS) values (9001, 'PARAFUSO DO CENSO', 'A')",
    "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (90011, 9001)",
    "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (90011, 3)",
    "insert into TB_NFVENDA (ID_NFVENDA, ID_CLIENTE, DT_EMISSAO, DT_SAIDA) values (9001, 9001, current_date, "
    "current_date)",
    "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) values (90011, 9001, "
    "90011, 1)",
    "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, DT_ENTRADA) values (9001, 9001, current_date)",
    "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values (9001, "
    "9001, "
    "current_date, current_date, 100)",
    "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG) values (9001, 9001, "
    "current_date, 10)",
    "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SALARIO) values (9001, 'FUNCIONÁRIA DO "
    "CENSO', "
    "'A', 2000)",
    "insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNDESC, ID_FUNCIONARIO, DATA, DT_DESCONTO, VALOR, "
    "HISTORICO, "
    "TIPO_LACTO) values (9001, 9001, 9001, current_date, current_date, 50, 'VALE', 'D')",
    "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, AGENCIA, CONTA, STATUS) values (9001, 'BANCO DO CENSO', "
    "'0001', '123-4', 'A')",
    "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO, HISTORICO) values "
    "(9001, "
    "9001, current_date, 50, 'C', 'DEPÓSITO')",
    "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, BOM_PARA, VALOR, "
    "ID_STATUS) "
    "values (9001, 9001, '000123', current_date, current_date, 100, 1)",
};

// The window's own picture buttons (not those of a window inside it); hidden ones left out.
QList<platform::ui::TImageButton *> botoesVisiveis(QWidget *janela)
{
    QList<platform::ui::TImageButton *> botoes;
    for (auto *b : janela->findChildren<platform::ui::TImageButton *>()) {
        QWidget *dono = b->parentWidget();
        while (dono && dono != janela && !qobject_cast<TFormBrowse *>(dono))
            dono = dono->parentWidget();
        if (dono == janela && b->isVisibleTo(janela) && !b->objectName().isEmpty())
            botoes << b;
    }
    return botoes;
}

// The golden list's path, taken when the program starts: a window an item opens may change the working
// folder.
const QString kListaCenso =
    QFileInfo(QStringLiteral(TAVIL_SOURCE_DIR "/tests/apps/tavilstore/menu_census.txt")).absoluteFilePath();

// The census's world: the program folder, the hooks and forms TavilStore installs, nobody logged in, the
// questions answered no.
struct MundoCenso
{
    QTemporaryDir pasta;
    test::StartupWorld mundo{test::TestDatabase::instance().connection(), pasta.path()};
    MundoCenso()
    {
        mundo.hook->defaultAnswer = platform::AnswerNo;
        shared::InstalaGanchosInterface();
        InstalaFormulariosTavilStore();
        iFuncionarioLogado = 0;
    }
};

// The module area's windows (a module's browse window, a dashboard) by name and caption.
QString JanelasDoModulo(TForm_Principal &principal)
{
    QStringList nomes;
    if (auto *area = principal.findChild<QWidget *>(QStringLiteral("PanelModulo")))
        for (QWidget *w : area->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(area) && !w->objectName().isEmpty())
                nomes << w->objectName() + QLatin1Char(':') + w->windowTitle();
    return nomes.join(QLatin1Char(','));
}

// The program's own closing, which frees the dashboard and its workers; the windows the items left behind
// go (with their connections) before the test database does.
void FechaPrincipal(TForm_Principal &principal)
{
    principal.FormClose();
    principal.close();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &principal && !w->parent())
            w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThreadPool::globalInstance()->waitForDone(30000);
}

} // namespace

TEST(CensoMenusTavilStore, CadaItemAbreSuaJanelaOuEstaIndisponivel)
{
    test::formsApp();
    const QString golden = kListaCenso;
    const QString referencias = QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/data")).absoluteFilePath();
    auto &tdb = test::TestDatabase::instance();
    MundoCenso censoMundo;
    QTemporaryDir &pasta = censoMundo.pasta;
    test::StartupWorld &mundo = censoMundo.mundo;
    platform::db::Query emitente(tdb.connection(),
                                 QStringLiteral("update or insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ, "
                                                "SIMPLES) values (1, 'LOJA DE TESTE LTDA', '11222333000181', "
                                                "'N') matching (ID_EMITENTE)"));
    emitente.execute();
    // One row per module, so that the items acting on the current row (Alterar, Excluir, Imprimir, the
    // details) have one to act on; the daily pair balances.
    for (const char *linha : kUmaLinhaPorModulo) {
        platform::db::Query q(tdb.connection(), QString::fromUtf8(linha));
        q.execute();
    }
    {
        // 100,00 into the cash account (CAIXA GERAL) from 148, as the cash entry writes a pair, on the keys
        // 9001 and 9002 as the other modules' rows (the generator set for it and put back)
        const auto gerador = [&](qint64 passo) {
            platform::db::Query q(
                tdb.connection(),
                QStringLiteral("select gen_id(GEN_TB_MOVDIARIO_ID, %1) from RDB$DATABASE").arg(passo));
            q.open();
            return q.field(0).asInt64();
        };
        const qint64 antes = gerador(0);
        gerador(9000 - antes);
        backoffice::TMovimentoCaixa aporte;
        aporte.idContaEntrada = 5;
        aporte.idContaSaida = 148;
        aporte.historicoEntrada = aporte.historicoSaida = QStringLiteral("APORTE");
        aporte.valor = platform::Currency(100);
        aporte.data = aporte.dataReal = backoffice::DataDoServidor(tdb.connection());
        const backoffice::TGravacaoMovimento par =
            backoffice::GravaMovimentoCaixa(tdb.connection(), aporte, 5);
        gerador(antes - gerador(0));
        ASSERT_TRUE(par.gravado) << par.mensagens.join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(par.movimentos, (QList<int>{9001, 9002}));
    }

    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    TForm_Principal principal(dm);
    principal.sAtual = pasta.path();
    LigaJanelaPrincipal(principal);
    principal.Parametros.iContaIntegracaoCAIXA = 5; // the cash module's account (CAIXA GERAL)
    principal.HabilitarOpcoesPermitidasUsuario();
    // the additional modules' items, as the first showing (not run here) makes them visible
    principal.ExibeItensModulosAdicionais();
    principal.show();
    // the store's screen: the window maximised on 1366 × 768, less the desktop's panel
    principal.setWindowState(Qt::WindowNoState);
    principal.resize(1366, 728);
    // the start hides the MEI conversion's button (FormShow, not run here)
    if (auto *mei = principal.Botao(QStringLiteral("ImageButtonMEI")))
        mei->hide();
    QApplication::processEvents();

    // nothing any window draws over anything: the main window at the store's screen size, with each module's
    // window in it, and every window an item opens
    QStringList sobreposicoes = test::SobreposicoesJanela(&principal);
    QStringList foco;
    const auto olhaJanela = [&sobreposicoes, &foco](QWidget *w) {
        sobreposicoes << test::SobreposicoesJanela(w);
        foco << test::FaltasCadeiaDeFoco(w);
    };
    test::CensoMenus censo;
    censo.aoAbrir = olhaJanela;
    // the module area's window (a module's browse window, a dashboard)
    const auto janelaModulo = [&principal] { return JanelasDoModulo(principal); };
    const auto externo = [&mundo] {
        QStringList nomes;
        for (const auto &inicio : mundo.launcher->starts)
            nomes << inicio.programa;
        // a document shown from a folder made for it alone (its name drawn anew each time), an NF-e's by its
        // access key (its random code drawn anew each time)
        static const QRegularExpression pastaDoDocumento(QStringLiteral("/[A-Za-z0-9]{6}/(?=[^/]+\\.pdf$)"));
        static const QRegularExpression chave(QStringLiteral("\\d{44}"));
        return QString::number(nomes.size()) + QLatin1Char(':') +
               (nomes.isEmpty() ? QString()
                                : QString(nomes.last())
                                      .replace(pastaDoDocumento, QStringLiteral("/<pasta>/"))
                                      .replace(chave, QStringLiteral("<chave>")));
    };
    censo.janelaInterna = janelaModulo;
    censo.externo = externo;
    QStringList modulosPercorridos;
    test::CensoMenus censoBrowse;
    censoBrowse.aoAbrir = olhaJanela;
    censoBrowse.externo = externo;
    censoBrowse.janelaInterna = janelaModulo;
    // a list's selection (its filter, its caption and its rows) is what some of its items change
    // the list read again (a filter that keeps the rows shown reads them anew) counts as its work
    int leituras = 0;
    // the module's window under census (the main window's, or one an item of it opened)
    QPointer<TFormBrowse> emCenso;
    censoBrowse.estado = [&emCenso, &leituras] {
        TFormBrowse *browse = emCenso;
        if (!browse)
            return QString();
        QStringList estado{browse->windowTitle(), QStringLiteral("leituras %1").arg(leituras)};
        // the details under the list (shown, and on which page)
        if (auto *detalhes = browse->findChild<QWidget *>(QStringLiteral("PanelGrids")))
            estado << QStringLiteral("detalhes %1").arg(detalhes->isVisible());
        for (auto *paginas : browse->findChildren<QTabWidget *>())
            if (paginas->isVisibleTo(browse))
                estado << paginas->objectName() + QLatin1Char('=') +
                              QString::number(paginas->currentIndex()) + QLatin1Char('/') +
                              QString::number(paginas->count());
        for (QWidget *w : browse->findChildren<QWidget *>())
            if (w->isVisibleTo(browse) && w->metaObject()->className() == QByteArray("QLabel"))
                estado << w->property("text").toString();
        return estado.join(QLatin1Char('|'));
    };
    // Each item of a module's window on that window as its menu item opened it (opened again when an item
    // before closed or replaced it).
    const auto itensBrowse = [](TFormBrowse *browse) {
        QList<QAction *> itens;
        for (QAction *a : browse->menuBar()->actions())
            if (a->menu() && a->isVisible())
                test::ItensMenu(a->menu(), itens);
        itens.removeIf([](QAction *a) { return kNaoAcionados.contains(a->objectName()); });
        return itens;
    };
    // A module whose window opens from an item of another module's window, walked after that module: the
    // bank movements of the census's account.
    struct ModuloAberto
    {
        QString modulo, origem, item;
    };
    const QList<ModuloAberto> abertosDeOutro = {
        {QStringLiteral("MOVBANCOS"), QStringLiteral("BANCOS"), QStringLiteral("MenuItemMovimentoDestaCta")}};
    const auto abertoDeOutro = [&abertosDeOutro](const QString &modulo) {
        for (const ModuloAberto &m : abertosDeOutro)
            if (m.modulo == modulo)
                return true;
        return false;
    };
    const auto preparaBrowse = [&leituras, &emCenso](TFormBrowse *browse) {
        emCenso = browse;
        browse->cdsModulo.afterClose = [&leituras](platform::dataset::ClientDataSet &) { ++leituras; };
        // the supervisor's password, where an item asks for it, is accepted
        browse->solicitaSupervisor = [] { return true; };
        if (browse->cdsModulo.active() && !browse->cdsModulo.isEmpty())
            browse->cdsModulo.first();
        return browse;
    };
    // The module's window opened anew for each item, on its first row: what an item before changed (a
    // filter, a closing) does not carry over.
    std::function<TFormBrowse *(const QString &)> browseAberto;
    browseAberto = [&](const QString &modulo) -> TFormBrowse * {
        principal.DefineFormBrowse(QString());
        // the filters an item stored as the employee's initial ones go too
        platform::db::Query limpa(tdb.connection(), QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS"));
        limpa.execute();
        for (const ModuloAberto &m : abertosDeOutro)
            if (m.modulo == modulo) {
                TFormBrowse *origem = browseAberto(m.origem);
                QAction *item = origem ? origem->findChild<QAction *>(m.item) : nullptr;
                if (!item)
                    return nullptr;
                // the window it opens takes the other's place once the item has returned
                item->trigger();
                QCoreApplication::processEvents();
            }
        if (!abertoDeOutro(modulo))
            principal.DefineFormBrowse(modulo);
        auto *browse = qobject_cast<TFormBrowse *>(principal.FormBrowse());
        if (!browse || browse->sModulo != modulo)
            return static_cast<TFormBrowse *>(nullptr);
        return preparaBrowse(browse);
    };
    // The grid's menu (the right click over the list) on each row of the module's list: every record action
    // the row offers, on the window opened anew and that row made current, as the right click shows it. An
    // action that writes leaves the books balanced.
    test::CensoMenus censoGrade;
    censoGrade.aoAbrir = olhaJanela;
    censoGrade.externo = externo;
    censoGrade.janelaInterna = janelaModulo;
    censoGrade.estado = censoBrowse.estado;
    QStringList livros;
    test::FotoLivro foto;
    test::ConfereMudancasLivro(tdb.connection(), foto);
    // the items each module's windows offered (beside the grid's menu), to be found walked at the end
    QStringList alcancaveis;
    QSet<QString> itensGradeAcionados;
    const auto browseNaLinha = [&browseAberto](const QString &modulo, int linha) -> TFormBrowse * {
        TFormBrowse *b = browseAberto(modulo);
        if (!b || !b->cdsModulo.active())
            return nullptr;
        b->LeTodosRegistros();
        if (linha > b->cdsModulo.recordCount())
            return nullptr;
        b->cdsModulo.setRecNo(linha);
        // what the right click asks before the menu shows
        b->menuContexto->PopupMenuContextoPopup();
        return b;
    };
    // `loja`: what the store has set beside the rows, put in the items' names
    const auto percorreGrade = [&](const QString &modulo, const QString &loja) {
        TFormBrowse *b = browseNaLinha(modulo, 1);
        if (!b)
            return;
        const int linhas = b->cdsModulo.recordCount();
        for (int linha = 1; linha <= linhas; ++linha) {
            b = browseNaLinha(modulo, linha);
            if (!b)
                break;
            const QString rotulo = RotuloLinha(*b);
            QStringList nomes;
            for (QAction *a : b->menuContexto->PopupMenuContexto->actions())
                if (a->isVisible())
                    nomes << a->objectName();
            for (const QString &nome : nomes) {
                b = browseNaLinha(modulo, linha);
                QAction *acao = b ? b->menuContexto->ItensContexto.value(nome) : nullptr;
                if (!acao || RotuloLinha(*b) != rotulo)
                    continue;
                censoGrade.prefixo = modulo + QStringLiteral("/grade ") + loja + QLatin1Char('[') + rotulo +
                                     QStringLiteral("]/");
                censoGrade.percorre({acao});
                itensGradeAcionados.insert(nome);
                for (const QString &falta : test::ConfereMudancasLivro(tdb.connection(), foto))
                    livros << censoGrade.prefixo + nome + QStringLiteral(": ") + falta;
            }
        }
        // the marks the walk left go, as the supervisor's "Desmarcar Todas" takes them off
        if (b = browseAberto(modulo); b && !CampoMarcado(modulo).isEmpty()) {
            auto gancho = test::RecordingMessageHook::install();
            b->menuContexto->MenuItemDesMarcarTodasClick();
        }
    };
    const auto percorreModulo = [&](const QString &modulo) {
        modulosPercorridos << modulo;
        SCOPED_TRACE(modulo.toStdString());
        TFormBrowse *browse = browseAberto(modulo);
        if (!browse)
            return;
        QApplication::processEvents();
        for (const QString &falta : test::SobreposicoesJanela(&principal))
            sobreposicoes << modulo + QStringLiteral(" em ") + falta;
        censoBrowse.prefixo = modulo + QLatin1Char('/');
        alcancaveis << ItensAlcancaveis(browse, censoBrowse.prefixo,
                                        {browse->menuContexto->PopupMenuContexto});
        const int itens = int(itensBrowse(browse).size());
        const int botoes = int(botoesVisiveis(browse).size());
        for (int i = 0; i < itens; ++i) {
            TFormBrowse *b = browseAberto(modulo);
            if (!b)
                break;
            const QList<QAction *> lista = itensBrowse(b);
            if (i < lista.size())
                censoBrowse.percorre({lista.at(i)});
        }
        for (int i = 0; i < botoes; ++i) {
            TFormBrowse *b = browseAberto(modulo);
            if (!b)
                break;
            const auto lista = botoesVisiveis(b);
            if (i < lista.size())
                censoBrowse.percorreBotoes(QList{lista.at(i)});
        }
        principal.DefineFormBrowse(QString());
        // the module's window gone, nothing of it stays drawn on the main window (its help tip)
        QApplication::processEvents();
        for (const QString &falta : test::SobreposicoesJanela(&principal))
            sobreposicoes << QStringLiteral("depois de ") + modulo + QStringLiteral(" em ") + falta;
    };
    const auto percorreBrowse = [&] {
        auto *browse = qobject_cast<TFormBrowse *>(principal.FormBrowse());
        if (!browse || modulosPercorridos.contains(browse->sModulo))
            return;
        const QString modulo = browse->sModulo;
        percorreModulo(modulo);
        for (const ModuloAberto &m : abertosDeOutro)
            if (m.origem == modulo && !modulosPercorridos.contains(m.modulo))
                percorreModulo(m.modulo);
    };

    alcancaveis << ItensAlcancaveis(&principal, QString());
    QList<QAction *> itens;
    for (QAction *a : principal.menuBar()->actions()) {
        if (!a->isVisible())
            continue;
        if (a->menu())
            test::ItensMenu(a->menu(), itens);
        else
            itens << a;
    }
    for (QMenu *popup : principal.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        if (popup->objectName().startsWith(QLatin1String("ppm")) ||
            popup->objectName().startsWith(QLatin1String("PopupMenu")) ||
            popup->objectName() == QLatin1String("MenuBancos"))
            test::ItensMenu(popup, itens);
    itens.removeIf([](QAction *a) { return kNaoAcionados.contains(a->objectName()); });
    censo.depois = [&] { percorreBrowse(); };
    censo.percorre(itens);
    principal.DefineFormBrowse(QString());
    censo.percorreBotoes(botoesVisiveis(&principal));

    // The purchase orders' and quotations' lists, opened from their main menu items (the quotations' is
    // shown in diagnostic mode only): one order and one quotation made through their windows, then every
    // item and button walked on that row, each on the list opened anew.
    test::CensoMenus censoCompras;
    censoCompras.externo = externo;
    censoCompras.aoAbrir = olhaJanela;
    QPointer<shared::TFormPadraoBrowse> lista;
    censoCompras.janelaInterna = [&lista] {
        return lista && lista->isVisible() ? lista->objectName() : QString();
    };
    const auto abreLista = [&](const char *item, const char *nome) -> shared::TFormPadraoBrowse * {
        if (lista) {
            lista->close();
            delete lista.data();
        }
        QAction *acao = principal.findChild<QAction *>(QString::fromLatin1(item));
        if (!acao)
            return nullptr;
        acao->trigger();
        QCoreApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(nome))
                lista = qobject_cast<shared::TFormPadraoBrowse *>(w);
        if (lista && lista->CDSCADASTRO.active() && !lista->CDSCADASTRO.isEmpty())
            lista->CDSCADASTRO.first();
        return lista;
    };
    const auto percorreLista = [&](const char *item, const char *nome, const QString &prefixo) {
        SCOPED_TRACE(prefixo.toStdString());
        censoCompras.prefixo = prefixo + QLatin1Char('/');
        shared::TFormPadraoBrowse *w = abreLista(item, nome);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->CDSCADASTRO.recordCount(), 1);
        // the list itself as it opens, on its row
        olhaJanela(w);
        alcancaveis << ItensAlcancaveis(w, censoCompras.prefixo);
        QList<QAction *> itens;
        for (QAction *a : w->menuBar()->actions())
            if (a->menu() && a->isVisible())
                test::ItensMenu(a->menu(), itens);
        const int nItens = int(itens.size());
        const int nBotoes = int(botoesVisiveis(w).size());
        for (int i = 0; i < nItens; ++i) {
            w = abreLista(item, nome);
            QList<QAction *> l;
            for (QAction *a : w->menuBar()->actions())
                if (a->menu() && a->isVisible())
                    test::ItensMenu(a->menu(), l);
            censoCompras.percorre({l.at(i)});
        }
        for (int i = 0; i < nBotoes; ++i) {
            w = abreLista(item, nome);
            censoCompras.percorreBotoes(QList{botoesVisiveis(w).at(i)});
        }
        // the buttons of the status bar
        w = abreLista(item, nome);
        for (auto *b : w->StatusBar1->findChildren<QPushButton *>()) {
            const QString nomeBotao = censoCompras.prefixo + b->objectName();
            if (!b->isEnabled()) {
                censoCompras.anotaDesabilitado(nomeBotao, b->text(), b->toolTip());
                continue;
            }
            censoCompras.anota(nomeBotao, b->text(), censoCompras.executa([b] { b->click(); }));
        }
    };
    {
        // an order of the census's product to the census's supplier
        auto *ordens =
            qobject_cast<purchasing::TFormBrowseOrdem *>(abreLista("OrdemdeCompra1", "FormBrowseOrdem"));
        ASSERT_TRUE(ordens);
        const auto executaOrdem = ordens->ExecutaOrdem;
        ordens->ExecutaOrdem = [](purchasing::TFormCompra_Ordem &f) {
            int linhas = 0;
            f.ExecutaDialogoItem = [&linhas](purchasing::TFormCompra_Ordem_Edicao &d) {
                if (++linhas > 1)
                    return int(QDialog::Rejected);
                d.show();
                d.ProdutoEscolhido(90011);
                d.edtQuantidade->setText(QStringLiteral("2"));
                d.edtValorUnitario->setText(QStringLiteral("5,00"));
                d.edtValorDesconto->setText(QStringLiteral("0,00"));
                QTest::mouseClick(d.btnOK, Qt::LeftButton);
                return d.result();
            };
            f.show();
            QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
            purchasing::EscolheNoCombo(f.dblFornecedor, 9001);
            QTest::mouseClick(f.btngravar, Qt::LeftButton);
            return f.result();
        };
        ordens->ImageButtonNovo->Click();
        ordens->ExecutaOrdem = executaOrdem;
        ASSERT_EQ(ordens->CDSCADASTRO.recordCount(), 1) << mundo.hook->texts().join(u'|').toStdString();
        // a quotation of the same product asked of the same supplier
        auto *cotacoes = qobject_cast<purchasing::TFormBrowseCotacao *>(
            abreLista("mniCompra_Cotacao", "FormBrowseCotacao"));
        ASSERT_TRUE(cotacoes);
        const auto executaCotacao = cotacoes->ExecutaCotacao;
        cotacoes->ExecutaCotacao = [](purchasing::TFormCompra_cotacao &f) {
            int linhas = 0;
            f.ExecutaDialogoItem = [&linhas](purchasing::TFormCompra_Orcamento_Edicao &d) {
                if (++linhas > 1)
                    return int(QDialog::Rejected);
                d.show();
                purchasing::EscolheNoCombo(d.dblProduto, 90011);
                d.edtQuantidade->setText(QStringLiteral("8"));
                QTest::mouseClick(d.btnOK, Qt::LeftButton);
                return d.result();
            };
            f.show();
            QTest::mouseClick(f.btnIncluirItem, Qt::LeftButton);
            purchasing::EscolheNoCombo(f.dblFornecedor, 9001);
            QTest::mouseClick(f.btnSelecionar, Qt::LeftButton);
            f.memoTitulo->setPlainText(QStringLiteral("COTAÇÃO DO CENSO"));
            QTest::mouseClick(f.btngravar, Qt::LeftButton);
            return int(QDialog::Accepted);
        };
        cotacoes->ImageButtonNovo->Click();
        cotacoes->ExecutaCotacao = executaCotacao;
        ASSERT_EQ(cotacoes->CDSCADASTRO.recordCount(), 1) << mundo.hook->texts().join(u'|').toStdString();
    }
    percorreLista("OrdemdeCompra1", "FormBrowseOrdem", QStringLiteral("ORDEM_COMPRA"));
    percorreLista("mniCompra_Cotacao", "FormBrowseCotacao", QStringLiteral("COTACAO"));
    if (lista) {
        lista->close();
        delete lista.data();
    }

    // the grid's menu of every module's window walked above, then on the rows made below
    for (const QString &modulo : modulosPercorridos) {
        SCOPED_TRACE(modulo.toStdString());
        percorreGrade(modulo, QString());
    }
    {
        // The receivables' once more as a store has them set (ContasDaLoja). A receivable of the census's
        // customer is received through "Receber esta conta" in cash, its receiving window filled as a cashier
        // does; the receivables walked again with it received, then the receipt reversed and the receivable
        // cancelled.
        auto &conexao = tdb.connection();
        ContasDaLoja contasLoja(conexao);
        contas::TContaReceber conta;
        const contas::TResultadoGravacao gravada = GravaContaReceberDoCenso(conexao, conta);
        ASSERT_TRUE(gravada.gravado);
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("conta a receber gravada: ") + falta;
        QStringList recebimento;
        censoGrade.aoAbrir = [&](QWidget *w) {
            auto *f = qobject_cast<TFormReceberContas *>(w);
            if (f && f->sRecDocumento == conta.documento && recebimento.isEmpty()) {
                recebimento << QStringLiteral("aberta");
                QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
                f->KvDBEditTOTAL->setText(QStringLiteral("40,00"));
                f->ComboBoxFormaPgto->setFocus();
                f->ComboBoxFormaPgto->setCurrentIndex(
                    f->ComboBoxFormaPgto->findText(QStringLiteral("<Dinheiro/Cheque>")));
                f->CheckBoxImprimirRecibo->setChecked(false);
                QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
            }
            olhaJanela(w);
        };
        percorreGrade(QStringLiteral("CTASRECEBER"), QStringLiteral("com as contas da loja "));
        censoGrade.aoAbrir = olhaJanela;
        percorreGrade(QStringLiteral("CTASRECEBER"), QStringLiteral("depois do recebimento "));
        EXPECT_EQ(contas::ContasRecebidasDoDocumento(conexao, conta.documento).size(), 1u)
            << mundo.hook->texts().join(u'|').toStdString();
        EstornaECancelaContaReceber(conexao, conta.documento, gravada.idConta);
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("recebimento estornado e conta cancelada: ") + falta;
        // A scheduled payable: the grid offers its conversion into a payable, confirmed in the record form as
        // it opens (filled from the scheduled payable); then cancelled.
        contas::TContaPagar pagar;
        const contas::TResultadoGravacao agendada = GravaAgendamentoDoCenso(conexao, pagar);
        if (agendada.gravado) {
            QString convertida;
            censoGrade.aoAbrir = [&](QWidget *w) {
                if (w->property("Tag").toInt() == 11 && w->property("idConta").toInt() == agendada.idConta &&
                    convertida.isEmpty()) {
                    if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("BitBtnOK"))) {
                        QTest::mouseClick(ok, Qt::LeftButton);
                        convertida = QStringLiteral("confirmada");
                    }
                }
                olhaJanela(w);
            };
            percorreGrade(QStringLiteral("CTASPAGAR"), QStringLiteral("com um agendamento "));
            censoGrade.aoAbrir = olhaJanela;
            EXPECT_EQ(convertida, QStringLiteral("confirmada"));
            const auto convertido = contas::CarregaContaPagar(conexao, agendada.idConta);
            ASSERT_TRUE(convertido);
            EXPECT_EQ(convertido->tipo, QStringLiteral("D"));
            percorreGrade(QStringLiteral("CTASPAGAR"), QStringLiteral("com o agendamento convertido "));
            CancelaContaPagar(conexao, agendada.idConta, convertido->tipo, pagar.documento);
        }
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("agendamento cancelado: ") + falta;
        // A fixed expense saved as its window saves it: its row in the payables offers no record action of
        // the grid's menu, and its "Alterar" reaches the conversion of the fixed account
        // (mniConverterContaFixa, an item the grid's menu never shows).
        {
            contas::TContaPagarFixa fixa = FixaDoCenso(conexao);
            percorreGrade(QStringLiteral("CTASPAGAR"), QStringLiteral("com uma conta fixa "));
            TFormBrowse *b = browseAberto(QStringLiteral("CTASPAGAR"));
            ASSERT_TRUE(b);
            b->LeTodosRegistros();
            int linhaFixa = 0;
            for (int r = 1; r <= b->cdsModulo.recordCount() && !linhaFixa; ++r) {
                b->cdsModulo.setRecNo(r);
                if (b->cdsModulo.fieldByName(QStringLiteral("TIP_CTAPAG")).asString().trimmed() ==
                    QLatin1String("F"))
                    linhaFixa = r;
            }
            ASSERT_GT(linhaFixa, 0);
            b = browseNaLinha(QStringLiteral("CTASPAGAR"), linhaFixa);
            ASSERT_TRUE(b);
            QAction *alterar = nullptr;
            for (QAction *a : itensBrowse(b))
                if (a->text() == QLatin1String("&Alterar"))
                    alterar = a;
            ASSERT_TRUE(alterar);
            const QString nome = QStringLiteral("CTASPAGAR/alterar com uma conta fixa [") + RotuloLinha(*b) +
                                 QStringLiteral("]/mniConverterContaFixa");
            censoGrade.anota(nome, QStringLiteral("Converter Conta Fixa em Conta a Pagar"),
                             censoGrade.executa([alterar] { alterar->trigger(); }));
            itensGradeAcionados.insert(QStringLiteral("mniConverterContaFixa"));
            for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
                livros << nome + QStringLiteral(": ") + falta;
            ExcluiFixaDoCenso(fixa.id);
        }
        // A cheque sent to collection: the grid offers "Baixar este Cheque", and no longer its deposit mark.
        ChequeEmCobrancaDoCenso(conexao, referencias);
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("cheque enviado para cobrança: ") + falta;
        percorreGrade(QStringLiteral("CHEQUESPRE"), QStringLiteral("com um cheque em cobrança "));
        // its write-off confirmed: the cheque cleared ("LIQUIDADO")
        censoGrade.resposta = platform::AnswerYes;
        const auto baixa = [&](const QString &loja) {
            TFormBrowse *b = browseAberto(QStringLiteral("CHEQUESPRE"));
            ASSERT_TRUE(b);
            b->LeTodosRegistros();
            for (int r = 1; r <= b->cdsModulo.recordCount(); ++r) {
                b = browseNaLinha(QStringLiteral("CHEQUESPRE"), r);
                ASSERT_TRUE(b);
                QAction *item = b->menuContexto->ItensContexto.value(QStringLiteral("mniBaixaresteCheque"));
                if (!item->isVisible())
                    continue;
                censoGrade.prefixo = QStringLiteral("CHEQUESPRE/grade ") + loja + QLatin1Char('[') +
                                     RotuloLinha(*b) + QStringLiteral("]/");
                censoGrade.percorre({item});
                return;
            }
        };
        baixa(QStringLiteral("confirmando a baixa "));
        censoGrade.resposta = platform::AnswerNo;
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("cheque baixado: ") + falta;
        percorreGrade(QStringLiteral("CHEQUESPRE"), QStringLiteral("com o cheque baixado "));
        // Sales of model 55 made through the sale window: one sent to the authority and authorised, one
        // with its NF-e left unsent; the sales' grid walked on each.
        NotasDoCenso notas;
        NotasNFeDoCenso(conexao, pasta.path(), notas);
        EXPECT_GT(notas.autorizada, 0) << mundo.hook->texts().join(u'|').toStdString();
        EXPECT_GT(notas.naoEnviada, 0) << mundo.hook->texts().join(u'|').toStdString();
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("notas fiscais eletrônicas emitidas: ") + falta;
        SaidasNFeDoPrograma saidasNFe;
        percorreGrade(QStringLiteral("NFVENDA"), QStringLiteral("com as NF-e "));
        // The authorised one cancelled through "Cancelar/Inutilizar NFe", its justification typed in the
        // window that asks it and confirmed; the sales walked again with it cancelled.
        QString justificada;
        QTimer justifica;
        justifica.setInterval(5);
        QObject::connect(&justifica, &QTimer::timeout, [&justificada] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String("FormPerguntaTexto") || !justificada.isEmpty())
                return;
            auto *texto = w->findChild<QLineEdit *>(QStringLiteral("edtResposta"));
            auto *ok = w->findChild<QPushButton *>(QStringLiteral("btnOK"));
            if (!texto || !ok)
                return;
            justificada = QStringLiteral("VENDA DESFEITA A PEDIDO DO CLIENTE");
            texto->setText(justificada);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        {
            TFormBrowse *b = browseAberto(QStringLiteral("NFVENDA"));
            ASSERT_TRUE(b);
            b->LeTodosRegistros();
            for (int r = 1; r <= b->cdsModulo.recordCount(); ++r) {
                b = browseNaLinha(QStringLiteral("NFVENDA"), r);
                ASSERT_TRUE(b);
                if (b->cdsModulo.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger() != notas.autorizada)
                    continue;
                QAction *cancelar =
                    b->menuContexto->ItensContexto.value(QStringLiteral("CancelarInutilizarNFe1"));
                const QString nome = QStringLiteral("NFVENDA/grade justificando o cancelamento [") +
                                     RotuloLinha(*b) + QStringLiteral("]/CancelarInutilizarNFe1");
                // the justification's window is confirmed here, not closed as the census closes the windows
                // an item opens
                auto gancho = test::RecordingMessageHook::install();
                gancho->defaultAnswer = platform::AnswerYes;
                justifica.start();
                cancelar->trigger();
                QCoreApplication::processEvents();
                justifica.stop();
                platform::db::Query nfe(conexao,
                                        QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = :ID"));
                nfe.param(QStringLiteral("ID")).setInteger(notas.autorizada);
                nfe.open();
                const QString status = nfe.eof() ? QString() : nfe.field(0).asString().trimmed();
                EXPECT_EQ(status, QStringLiteral("101")) << gancho->texts().join(u'|').toStdString();
                censoGrade.anota(nome, cancelar->text(),
                                 (justificada.isEmpty() ? QString() : QStringLiteral("FormPerguntaTexto")) +
                                     QStringLiteral(" (NF-e ") + status + QLatin1Char(')'));
                break;
            }
        }
        EXPECT_FALSE(justificada.isEmpty());
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("NF-e cancelada: ") + falta;
        percorreGrade(QStringLiteral("NFVENDA"), QStringLiteral("com a NF-e cancelada "));
        // "Arquivo"'s first entry follows the NF-e: disabled on the cancelled one, open on the unsent one
        {
            TFormBrowse *b = browseAberto(QStringLiteral("NFVENDA"));
            ASSERT_TRUE(b);
            b->LeTodosRegistros();
            int vistas = 0;
            for (int r = 1; r <= b->cdsModulo.recordCount(); ++r) {
                b = browseNaLinha(QStringLiteral("NFVENDA"), r);
                ASSERT_TRUE(b);
                const int id = b->cdsModulo.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
                if (id != notas.autorizada && id != notas.naoEnviada)
                    continue;
                auto *imprimir = b->findChild<QAction *>(QStringLiteral("MenuItemImprimirNFV"));
                ASSERT_TRUE(imprimir);
                EXPECT_EQ(imprimir->text(), QStringLiteral("Transmitir/Imprimir/Enviar NFe"));
                EXPECT_EQ(imprimir->isEnabled(), id == notas.naoEnviada) << id;
                ++vistas;
            }
            EXPECT_EQ(vistas, 2);
        }
        // The automatic return set up as the fiscal settings save it: the returns of the sale still issued
        // open the entry invoice returning it.
        EXPECT_TRUE(DevolucaoAutomaticaDoCenso(conexao, true));
        percorreGrade(QStringLiteral("NFVENDA"), QStringLiteral("com a devolução automática "));
        EXPECT_TRUE(DevolucaoAutomaticaDoCenso(conexao, false));
        for (const QString &falta : test::ConfereMudancasLivro(conexao, foto))
            livros << QStringLiteral("devolução automática: ") + falta;
    }
    // The pop-up of a filter's chip (its right click) on each module's window: a filter made through the
    // filter window (the first text field, "A"), then each item of the pop-up on its chip.
    test::CensoMenus censoFiltros;
    censoFiltros.aoAbrir = olhaJanela;
    censoFiltros.externo = externo;
    censoFiltros.janelaInterna = janelaModulo;
    censoFiltros.estado = censoBrowse.estado;
    for (const QString &modulo : modulosPercorridos) {
        SCOPED_TRACE(modulo.toStdString());
        censoFiltros.prefixo = modulo + QLatin1Char('/');
        for (const char *nome : {"mniAlterarFiltro", "mniStatusFiltro", "mniExcluirFiltro"}) {
            TFormBrowse *b = browseAberto(modulo);
            if (!b || !FiltraPelaJanela(*b))
                break;
            // what the right click on the chip asks before the pop-up shows
            b->faixa->PopupOpcoesFiltroPopup(0);
            censoFiltros.percorre({b->faixa->PopupOpcoesFiltro->findChild<QAction *>(QLatin1String(nome))});
        }
    }
    principal.DefineFormBrowse(QString());

    std::cout << "menu principal: " << censo.totais().toStdString() << "\n"
              << "janelas de módulo (" << modulosPercorridos.size()
              << "): " << censoBrowse.totais().toStdString() << std::endl;
    std::cout << "menu da grade: " << censoGrade.totais().toStdString() << std::endl;
    for (const QString &r : censo.resultados + censoBrowse.resultados + censoCompras.resultados +
                                censoGrade.resultados + censoFiltros.resultados)
        std::cout << "  " << r.toStdString() << "\n";
    // Disabled by the state (nothing downloaded to install, no row to act on): listed, not a fault.
    std::cout << "desabilitados pelo estado:\n  "
              << (censo.semAviso + censoBrowse.semAviso + censoCompras.semAviso + censoGrade.semAviso)
                     .join(QStringLiteral("\n  "))
                     .toStdString()
              << "\n";
    foco.removeDuplicates();
    QStringList porMendar = kFocoPorMendar;
    QStringList focoConhecido;
    for (const QString &janela : kFocoPorMendar) {
        const QStringList daJanela = foco.filter(QRegularExpression(QStringLiteral("^%1: ").arg(janela)));
        if (!daJanela.isEmpty())
            porMendar.removeAll(janela);
        focoConhecido << daJanela;
        for (const QString &f : daJanela)
            foco.removeAll(f);
    }
    std::cout << "teclado, por mendar:\n  " << focoConhecido.join(QStringLiteral("\n  ")).toStdString()
              << "\n";
    EXPECT_TRUE(foco.isEmpty()) << foco.join(QLatin1Char('\n')).toStdString();
    if (!porMendar.isEmpty())
        std::cout << "teclado sem falta nesta volta (tire da lista quando mendado): "
                  << porMendar.join(QStringLiteral(", ")).toStdString() << "\n";
    sobreposicoes.removeDuplicates();
    QStringList desenhoLimpo = kDesenhoPorMendar;
    QStringList desenhoConhecido;
    for (const QString &janela : kDesenhoPorMendar) {
        const QStringList daJanela = sobreposicoes.filter(
            QRegularExpression(QStringLiteral("^%1: ").arg(QRegularExpression::escape(janela))));
        if (!daJanela.isEmpty())
            desenhoLimpo.removeAll(janela);
        desenhoConhecido << daJanela;
        for (const QString &f : daJanela)
            sobreposicoes.removeAll(f);
    }
    std::cout << "desenho, por mendar:\n  " << desenhoConhecido.join(QStringLiteral("\n  ")).toStdString()
              << "\n";
    if (!desenhoLimpo.isEmpty())
        std::cout << "desenho sem falta nesta volta (tire da lista quando mendado): "
                  << desenhoLimpo.join(QStringLiteral(", ")).toStdString() << "\n";
    EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(censo.semEfeito.isEmpty()) << "sem efeito:\n"
                                           << censo.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(censoBrowse.semEfeito.isEmpty())
        << "janelas de módulo, sem efeito:\n"
        << censoBrowse.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(censoCompras.semEfeito.isEmpty())
        << "ordens e cotações, sem efeito:\n"
        << censoCompras.semEfeito.join(QLatin1Char('\n')).toStdString();
    // Nothing a store reaches is left unwalked: every item of a menu or pop-up found, and every record
    // action of the grid's menu on some module's row.
    const QSet<QString> percorridos =
        NomesPercorridos(censo.linhas + censoBrowse.linhas + censoCompras.linhas + censoFiltros.linhas) +
        QSet<QString>(kNaoAcionados.cbegin(), kNaoAcionados.cend());
    QStringList naoPercorridos;
    for (const QString &nome : alcancaveis)
        if (!percorridos.contains(nome))
            naoPercorridos << nome;
    for (const ItemContexto &i : ItensMenuContexto())
        if (!itensGradeAcionados.contains(QLatin1String(i.nome)))
            naoPercorridos << QStringLiteral("grade/") + QLatin1String(i.nome);
    naoPercorridos.removeDuplicates();
    QStringList conhecidos, percorridosJa = kPorPercorrer;
    naoPercorridos.removeIf([&conhecidos, &percorridosJa](const QString &nome) {
        const QString item =
            nome.startsWith(QLatin1String("grade/")) ? nome : nome.section(QLatin1Char('/'), -1);
        if (!kPorPercorrer.contains(item))
            return false;
        conhecidos << nome;
        percorridosJa.removeAll(item);
        return true;
    });
    std::cout << "encontrados, por percorrer:\n  " << conhecidos.join(QStringLiteral("\n  ")).toStdString()
              << "\n";
    if (!percorridosJa.isEmpty())
        std::cout << "percorridos nesta volta (tire da lista): "
                  << percorridosJa.join(QStringLiteral(", ")).toStdString() << "\n";
    EXPECT_TRUE(naoPercorridos.isEmpty()) << "encontrados e não acionados:\n"
                                          << naoPercorridos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(censoGrade.semEfeito.isEmpty()) << "menu da grade, sem efeito:\n"
                                                << censoGrade.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(censoFiltros.semEfeito.isEmpty())
        << "pop-up dos filtros, sem efeito:\n"
        << censoFiltros.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(censoFiltros.linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaListaCenso(golden, censoFiltros.linhas, QStringLiteral("pop-up dos filtros"))
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_TRUE(livros.isEmpty()) << "livros depois do menu da grade:\n"
                                  << livros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(censoGrade.linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaListaCenso(golden, censoGrade.linhas, QStringLiteral("menu da grade"))
                  .join(QLatin1Char('\n'))
                  .toStdString());
    const QStringList linhas = censo.linhas + censoBrowse.linhas + censoCompras.linhas;
    EXPECT_EQ(linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaListaCenso(golden, linhas).join(QLatin1Char('\n')).toStdString());
    FechaPrincipal(principal);
}

// The items a store's settings show, each walked once shown: the customers' window's "Ótica" reports for an
// optical shop (its line of business chosen in the company's record, written by the company's own save).
// Every item with what it did is the section "itens das configurações da loja" of menu_census.txt.
TEST(CensoMenusTavilStore, ItensQueAsConfiguracoesDaLojaMostram)
{
    test::formsApp();
    const QString golden = kListaCenso;
    auto &tdb = test::TestDatabase::instance();
    MundoCenso censoMundo;
    QTemporaryDir &pasta = censoMundo.pasta;
    DadosEmitente empresa;
    empresa.nome = QStringLiteral("OTICA DE TESTE LTDA");
    empresa.cnpj = QStringLiteral("11222333000181");
    empresa.simples = QStringLiteral("N");
    empresa.idRamo = 26; // "Ótica"
    ASSERT_TRUE(GravaEmitente(tdb.connection(), empresa));

    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    TForm_Principal principal(dm);
    principal.sAtual = pasta.path();
    LigaJanelaPrincipal(principal);
    principal.HabilitarOpcoesPermitidasUsuario();
    principal.show();
    principal.setWindowState(Qt::WindowNoState);
    principal.resize(1366, 728);
    QApplication::processEvents();

    test::CensoMenus censo;
    QStringList sobreposicoes;
    censo.aoAbrir = [&sobreposicoes](QWidget *w) { sobreposicoes << test::SobreposicoesJanela(w); };
    censo.janelaInterna = [&principal] { return JanelasDoModulo(principal); };
    // The customers' window as its main menu item opens it: its "Ótica" reports shown, each walked on the
    // window opened anew.
    const auto clientes = [&principal]() -> TFormBrowse * {
        principal.DefineFormBrowse(QString());
        principal.DefineFormBrowse(QStringLiteral("CLIENTES"));
        return qobject_cast<TFormBrowse *>(principal.FormBrowse());
    };
    TFormBrowse *browse = clientes();
    ASSERT_TRUE(browse);
    QMenu *otica = browse->findChild<QMenu *>(QStringLiteral("Otica1"));
    ASSERT_TRUE(otica);
    ASSERT_TRUE(otica->menuAction()->isVisible());
    QList<QAction *> itens;
    test::ItensMenu(otica, itens);
    EXPECT_EQ(itens.size(), 3);
    censo.prefixo = QStringLiteral("CLIENTES/Otica1/");
    for (int i = 0; i < itens.size(); ++i) {
        browse = clientes();
        ASSERT_TRUE(browse);
        QList<QAction *> lista;
        test::ItensMenu(browse->findChild<QMenu *>(QStringLiteral("Otica1")), lista);
        censo.percorre({lista.value(i)});
    }
    principal.DefineFormBrowse(QString());

    // "Cotação de Compra": hidden outside diagnostic mode; with the installation's diagnostic setting on,
    // the main menu shows it and it is walked as shown.
    const auto itemCotacao = [&principal] {
        QList<QAction *> menu;
        for (QAction *a : principal.menuBar()->actions())
            if (a->menu() && a->isVisible())
                test::ItensMenu(a->menu(), menu);
        menu.removeIf([](QAction *a) { return a->objectName() != QLatin1String("mniCompra_Cotacao"); });
        return menu;
    };
    principal.ExibeItensModoDiagnostico();
    EXPECT_TRUE(itemCotacao().isEmpty());
    {
        platform::IniFile ini(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"),
                                    QStringLiteral("S")));
    }
    principal.ExibeItensModoDiagnostico();
    censo.prefixo = QStringLiteral("modo diagnóstico/");
    const QList<QAction *> cotacao = itemCotacao();
    EXPECT_EQ(cotacao.size(), 1);
    censo.percorre(cotacao);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("FormBrowseCotacao"))
            w->close();

    for (const QString &r : censo.resultados + censo.semAviso)
        std::cout << "  " << r.toStdString() << "\n";
    sobreposicoes.removeDuplicates();
    EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(censo.semEfeito.isEmpty()) << censo.semEfeito.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(censo.linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaSecaoCenso(golden, QStringLiteral("itens das configurações da loja"), censo.linhas)
                  .join(QLatin1Char('\n'))
                  .toStdString());
    FechaPrincipal(principal);
}
