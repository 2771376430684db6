/*
 * Runs the window that lists one module's records; the module name picks its captions, buttons,
 * handlers and rights. The constructor joins a filter, a provider and a client dataset to the main
 * grid, and gives helper objects the filter strip, columns, details, menus, record forms and
 * printing. A reload goes through recarrega, which closes the dataset, runs the filter's query,
 * fetches the rows and then refreshes chips, rights and details. New, change and delete requests
 * from buttons, menus and keys meet in despacha, which checks the rights and runs a handler found
 * by name in the form registry. A window must be constructed first, then given FormShow, then
 * shown, as AbreFormBrowse does.
 */
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/browse/report_statement.h"
#include "backoffice/browse/ui/search_dialog.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDebug>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/crypto/secret_cipher.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/browse/ui/colunas.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/report_connection.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_controls.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using platform::ui::GridCell;
using platform::ui::TImageButton;

namespace {

// The report generator's list is read through the user reports' own attachment, which cannot read the stored
// secrets. One that cannot be opened stays closed (the list then fails): it never falls back to the
// program's.
std::unique_ptr<platform::db::Connection> ConexaoRelatorioDoModulo(const QString &modulo,
                                                                   const ContextoBrowse &contexto)
{
    // For any other module, or with no connection in the context, the result is null and the
    // constructor leaves the filter on the connection it already has.
    if (modulo != QLatin1String("GERADORRELATORIOS") || !contexto.conexao)
        return nullptr;
    auto conexao = std::make_unique<platform::db::Connection>();
    try {
        conexao->params() = shared::ParametrosConexaoRelatorio(*contexto.conexao);
        // After either catch the unopened connection is still returned. Being non-null, it is what
        // makes the constructor switch the filter to it.
        conexao->open();
    } catch (const platform::db::DbError &e) {
        shared::MostraMensagem(e.message(), platform::MessageKind::Error);
    } catch (const platform::ESegredo &e) {
        shared::MostraMensagem(e.mensagem(), platform::MessageKind::Error);
    }
    return conexao;
}

// The suffix of the module's handler names (MenuItemNovo<suffix>Click ...).
struct NomesModulo
{
    // The pointers refer to string literals, so copies of the struct stay valid for the whole run.
    // modulo is the search key and the other three are names looked up in the form registry.
    const char *modulo, *novo, *alterar, *excluir;
};

// The table is built once, on the first call, and handed out by reference. The names must be
// listed because they follow no single pattern: deleting is MenuItemExcluirClienteClick for
// CLIENTES, MenuItemCancelarNFVClick for NFVENDA and mniCaixaExcluirClick for CAIXA.
const QList<NomesModulo> &nomesModulos()
{
    static const QList<NomesModulo> n{
        {"CLIENTES", "MenuItemNovoClienteClick", "MenuItemAlterarClienteClick",
         "MenuItemExcluirClienteClick"},
        {"FORNECEDORES", "MenuItemNovoFornecedorClick", "MenuItemAlterarFornecedorClick",
         "MenuItemExcluirFornecedorClick"},
        {"ESTOQUE", "MenuItemNovoEstoqueClick", "MenuItemAlterarEstoqueClick", "MenuItemExcluirEstoqueClick"},
        {"FUNCIONARIOS", "MenuItemNovoFuncionarioClick", "MenuItemAlterarFuncionarioClick",
         "MenuItemExcluirFuncionarioClick"},
        {"CTASRECEBER", "MenuItemNovoCtasReceberClick", "MenuItemAlterarCtasReceberClick",
         "MenuItemExcluirCtasReceberClick"},
        {"CTASPAGAR", "MenuItemNovoCtasPagarClick", "MenuItemAlterarCtasPagarClick",
         "MenuItemExcluirCtasPagarClick"},
        {"NFVENDA", "MenuItemNovaNFVClick", "MenuItemAlterarNFVClick", "MenuItemCancelarNFVClick"},
        {"NFCOMPRA", "MenuItemNovaNFCClick", "MenuItemAlterarNFCClick", "MenuItemCancelarNFCClick"},
        {"BANCOS", "MenuItemNovoBancosClick", "MenuItemAlterarBancosClick", "MenuItemExcluirBancosClick"},
        {"MOVBANCOS", "MenuItemNovoMovBancosClick", "MenuItemAlterarMovBancosClick",
         "MenuItemExcluirMovBancosClick"},
        {"MOVDIARIO", "MenuItemNovoDiarioClick", "mniMovDiarioAlterarClick", "mniMovDiarioExcluirClick"},
        {"DESCONTOS", "MenuItemNovoDescontosClick", "MenuItemAlterarDescontosClick",
         "MenuItemExcluirDescontosClick"},
        {"CHEQUESPRE", "MenuItemNovoChequesPreClick", "MenuItemAlterarChequesPreClick",
         "MenuItemExcluirChequesPreClick"},
        {"CAIXA", "MenuItemNovoCaixaClick", "mniCaixaAlterarClick", "mniCaixaExcluirClick"},
    };
    return n;
}

} // namespace

// Puts a window action into the same registry as the forms, so that one "is it installed" test
// serves both. An empty handler removes the name, so callers can pass one through without testing
// it first.
void RegistraManipuladorBrowse(const QString &nome, ManipuladorBrowse manipulador)
{
    if (!manipulador) {
        RemoveManipuladorBrowse(nome);
        return;
    }
    // an action is installed like a form: its maker runs it on the window it is given and makes no window
    shared::RegistraFormulario(nome, [m = std::move(manipulador)](QWidget *dono) -> QWidget * {
        // The registry hands over a plain QWidget. An owner of another type, or a null one, gives
        // a null cast and the handler is not run.
        if (auto *janela = qobject_cast<TFormBrowse *>(dono))
            m(*janela);
        return nullptr;
    });
}

void RemoveManipuladorBrowse(const QString &nome)
{
    // Removing is registering an empty maker under the same name.
    shared::RegistraFormulario(nome, {});
}

// True means that the handler was started, not that it did its work; the handler gives no result.
// An empty name or one with nothing installed gives false and does nothing.
bool ExecutaManipuladorBrowse(const QString &nome, TFormBrowse &janela)
{
    if (nome.isEmpty() || !shared::FormularioInstalado(nome))
        return false;
    shared::CriaFormulario(nome, &janela);
    return true;
}

// Looks for the exact module name, upper case as in the table. Excluir with NFCOMPRA gives
// MenuItemCancelarNFCClick, and a module outside the table gives an empty string.
QString ManipuladorDoBotao(BotaoBrowse botao, const QString &modulo)
{
    for (const NomesModulo &n : nomesModulos())
        if (modulo == QLatin1String(n.modulo))
            return QLatin1String(botao == BotaoBrowse::Novo      ? n.novo
                                 : botao == BotaoBrowse::Alterar ? n.alterar
                                                                 : n.excluir);
    return {};
}

// Gives the name whose installation enables the button, and unlike ManipuladorDoBotao it is never
// empty. A module outside the table gets a composed name: Alterar with GERADORRELATORIOS gives
// MenuItemAlterarGERADORRELATORIOSClick.
QString RequisitoBotao(BotaoBrowse botao, const QString &modulo)
{
    const QString nome = ManipuladorDoBotao(botao, modulo);
    if (!nome.isEmpty())
        return nome;
    const char *acao = botao == BotaoBrowse::Novo      ? "Novo"
                       : botao == BotaoBrowse::Alterar ? "Alterar"
                                                       : "Excluir";
    return QStringLiteral("MenuItem%1%2Click").arg(QLatin1String(acao), modulo);
}

// Builds and connects the controls but calls no reload itself; the caller follows with FormShow.
// The order of the steps below matters, because the later helpers use controls made by the earlier
// ones.
TFormBrowse::TFormBrowse(const QString &modulo, ContextoBrowse contexto, QWidget *parent)
    : QMainWindow(parent), sModulo(modulo), m_conexaoRelatorio(ConexaoRelatorioDoModulo(modulo, contexto)),
      Filtro(contexto), campos(modulo), m_ctx(contexto)
{
    setObjectName(QStringLiteral("FormBrowse"));
    // Null for a module that is not in the list: the title then falls back to the module name and
    // the dataset to cdsBrowse.
    const ModuloBrowse *m = ModuloBrowsePorNome(modulo);
    setWindowTitle(m ? m->legenda : modulo);
    cdsModulo.objectName = m ? m->dataSet : QStringLiteral("cdsBrowse");
    // Rows come in packets of iPacote, so the dataset may hold only the start of a long list until
    // LeTodosRegistros is called.
    cdsModulo.setPacketRecords(iPacote);
    // This has to come before the provider is made, because the provider is given the result of
    // ConexaoConsulta at that moment.
    if (m_conexaoRelatorio)
        Filtro.DefineConexaoConsulta(m_conexaoRelatorio.get());
    dspModulo = std::make_unique<platform::dataset::Provider>(Filtro.ConexaoConsulta());
    cdsModulo.setProvider(dspModulo.get());
    // The report the generator's window handed over, run by this window.
    if (modulo == QLatin1String("GERADORRELATORIOS"))
        if (std::optional<TRelatorioGerador> relatorio = RetiraRelatorioGerador()) {
            Filtro.SQL = relatorio->SQL;
            Filtro.ParametrosSQL = relatorio->Parametros;
            sNomeRel = relatorio->Nome;
        }

    auto *centro = new QWidget(this);
    auto *coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    PanelBotoes = new QWidget(centro);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    PanelBotoes->setFixedHeight(96);
    PanelBotoes->setAutoFillBackground(true);
    QPalette pal = PanelBotoes->palette();
    pal.setColor(QPalette::Window, platform::ui::colorFromTColor(14079702));
    PanelBotoes->setPalette(pal);
    coluna->addWidget(PanelBotoes);
    montaBotoes();

    // The strip reaches the window through these callbacks. The last two press the toolbar
    // buttons, so the strip runs whatever OnClick those buttons hold at the time.
    faixa = std::make_unique<TFaixaFiltrosBrowse>(*this, centro, Filtro, cdsModulo);
    faixa->filtra = [this](const QString &sFiltro) { return Filtra(sFiltro); };
    faixa->limpaFiltros = [this] { return LimpaFiltros(); };
    faixa->chamaTela = [this](bool excluir, int indice) { Filtro_ChamarTela(excluir, indice); };
    faixa->clicaFiltrar = [this] { ImageButtonFiltrar->Click(); };
    faixa->clicaProcurar = [this] { ImageButtonProcura->Click(); };
    coluna->addWidget(faixa->PanelProcura);

    DsBrowsePrincipal = new platform::dataset::DataSource(this);
    DsBrowsePrincipal->setObjectName(QStringLiteral("DsBrowsePrincipal"));
    DsBrowsePrincipal->setAutoEdit(false);
    DBGridPrincipal = new platform::ui::DBGrid(centro);
    DBGridPrincipal->setObjectName(QStringLiteral("DBGridPrincipal"));
    DBGridPrincipal->setDataSource(DsBrowsePrincipal);
    // Only the text shown in a cell goes through TextoCelulaModulo. Code that needs the stored
    // value reads the dataset, as valorAtual does.
    DBGridPrincipal->dataModel()->cellText = [this](const platform::dataset::Field &campo,
                                                    const QString &texto) {
        return TextoCelulaModulo(sModulo, campo.fieldName(), texto);
    };
    DBGridPrincipal->horizontalHeader()->setSectionsMovable(true);
    // The strip is made before the grid, so it gets its grid here and not in its constructor.
    faixa->grade = DBGridPrincipal;
    grade = std::make_unique<TGradeBrowse>(sModulo, m_ctx, Filtro, cdsModulo, DBGridPrincipal);
    grade->filtra = [this] { return Filtra(); };
    DBGridPrincipal->onDrawColumnCell = [this](GridCell &c) { grade->DBGridPrincipalDrawColumnCell(c); };
    DBGridPrincipal->onKeyDown = [this](QKeyEvent *e) { return DBGridPrincipalKeyDown(e); };
    connect(DBGridPrincipal, &platform::ui::DBGrid::titleClick, this,
            [this](int coluna) { grade->DBGridPrincipalTitleClick(coluna); });
    // A double click takes the same route as the Enter key, rights check included, and does
    // nothing on an empty list.
    connect(DBGridPrincipal, &platform::ui::DBGrid::dblClick, this, [this] {
        if (!cdsModulo.isEmpty())
            despacha(BotaoBrowse::Alterar);
    });
    connect(DBGridPrincipal->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this] { grade->DBGridPrincipalColumnMoved(); });
    // sectionResized comes many times during one drag, and also when code sets a width, so it only
    // raises a flag.
    connect(DBGridPrincipal->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { grade->bMudouTamanhoColuna = true; });
    coluna->addWidget(DBGridPrincipal, 1);

    PanelGrids = new QWidget(centro);
    PanelGrids->setObjectName(QStringLiteral("PanelGrids"));
    PanelGrids->setFixedHeight(160);
    detalhes = std::make_unique<TDetalhesBrowse>(PanelGrids, sModulo, m_ctx, cdsModulo, campos);
    detalhes->abrindo = [this] { return FAbrindoSistema; };
    // The repaint depends on bAtivaEventoAfterScroll, so code that moves through the rows with the
    // flag off does not redraw the grid at each step.
    detalhes->redesenhaGrade = [this] {
        if (bAtivaEventoAfterScroll)
            DBGridPrincipal->viewport()->update();
    };
    PanelGrids->hide();
    // the search dialog searches the last of these that had the focus
    for (QWidget *w :
         {static_cast<QWidget *>(DBGridPrincipal), static_cast<QWidget *>(detalhes->DBGrid1),
          static_cast<QWidget *>(detalhes->DBGrid2), static_cast<QWidget *>(detalhes->DBRichEditOBSERVACAO)})
        w->installEventFilter(this);
    coluna->addWidget(PanelGrids);
    setCentralWidget(centro);
    montaMenus();
    // From here on most helpers receive the whole window, so they are made only after its buttons,
    // grid, detail panel and menus exist.
    menuContexto = std::make_unique<TMenuContextoBrowse>(*this);
    menuContexto->Monta();
    menusEstoque = std::make_unique<TMenusEstoqueBrowse>(*this);
    fichas = std::make_unique<TFichasBrowse>(*this);
    montaItensModulo();
    impressao = std::make_unique<TImpressaoBrowse>(*this);
    impressao->Monta();
    abertura = std::make_unique<TAberturaBrowse>(*this);
    // a handler or form installed (or removed) while the window is open enables (or disables) its controls
    shared::AoMudarInstalacoes(this, [this] { shared::AplicaDisponibilidades(this); });
    // The dataset is attached last. The afterScroll callback uses detalhes and menusModulos, which
    // must be in place before a row change can reach it.
    DsBrowsePrincipal->setDataSet(&cdsModulo);
    cdsModulo.afterScroll = [this](platform::dataset::ClientDataSet &) {
        detalhes->AtualizaDetalhes();
        for (const auto &m : menusModulos)
            m->AoMudarLinha();
    };
}

// The members are destroyed after this body and the child widgets later still, in the base class.
// The grid and the data source therefore outlive grade and cdsModulo, and must let go of them
// here.
TFormBrowse::~TFormBrowse()
{
    cdsModulo.afterScroll = nullptr;
    detalhes.reset(); // the detail grids and their lists
    // These callbacks use grade and the window's own methods; a grid still alive after the members
    // are gone must not be able to call them.
    DBGridPrincipal->onDrawColumnCell = nullptr;
    DBGridPrincipal->onKeyDown = nullptr;
    // The source is a child object and is deleted after cdsModulo, so it is detached before the
    // dataset is closed and destroyed.
    DsBrowsePrincipal->setDataSet(nullptr);
    cdsModulo.close(); // lets go of the filter's query before it goes
}

// Fills the toolbar. Which buttons are visible is settled here once from the module;
// AplicaPermissoes later only enables or disables them.
void TFormBrowse::montaBotoes()
{
    auto *linha = new QHBoxLayout(PanelBotoes);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    // Makes one button, owned by the panel. The 96 by 96 size matches the panel's fixed height,
    // and the tool tip text is also given to the glyph routine.
    auto cria = [&](const char *nome, const QString &dica, const char *glifo) {
        auto *b = new TImageButton(PanelBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        shared::AplicaGlifoBotao(b, QString::fromLatin1(glifo), dica);
        b->setFixedSize(96, 96);
        linha->addWidget(b);
        return b;
    };
    ImageButtonNovo = cria("ImageButtonNovo", QStringLiteral("Novo"), "BitBtnIncluir");
    ImageButtonAlterar = cria("ImageButtonAlterar", QStringLiteral("Alterar"), "BitBtnAlterar");
    ImageButtonExcluir = cria("ImageButtonExcluir", QStringLiteral("Excluir"), "BitBtnExcluir");
    ImageButtonImprimir = cria("ImageButtonImprimir", QStringLiteral("Imprimir"), "BitBtnImprimir");
    ImageButtonProcura = cria("ImageButtonProcura", QStringLiteral("Procurar"), "BitBtnProcurar");
    ImageButtonFiltrar = cria("ImageButtonFiltrar", QStringLiteral("Filtrar"), "BitBtnFiltro");
    ImageButtonVisualizar = cria("ImageButtonVisualizar", QStringLiteral("Visualizar"), "BitBtnVisualizar");
    ImageButtonMostrar = cria("ImageButtonMostrar", QStringLiteral("Exibir colunas"), "BitBtnGrade");
    ImageButtonFontes = cria("ImageButtonFontes", QStringLiteral("Fonte"), "BitBtnConfigurar");
    ImageButtonBoleto = cria("ImageButtonBoleto", QStringLiteral("Boleto Bancário"), "BitBtnBoleto");
    ImageButtonConciliacao =
        cria("ImageButtonConciliacao", QStringLiteral("Conciliação Bancária"), "BitBtnAjuste");
    ImageButtonMovBanco =
        cria("ImageButtonMovBanco", QStringLiteral("Movimentação Bancária"), "BitBtnHistorico");
    ImageButtonPagarContas =
        cria("ImageButtonPagarContas", QStringLiteral("Pagar Contas"), "BitBtnProcessar");
    ImageButtonReceberContas =
        cria("ImageButtonReceberContas", QStringLiteral("Receber Contas"), "BitBtnProcessar");
    linha->addStretch(1);
    ImageTavil = new QLabel(PanelBotoes);
    ImageTavil->setObjectName(QStringLiteral("ImageTavil"));
    ImageTavil->setPixmap(shared::ImagemCantoBrowse());
    ImageTavil->setToolTip(QStringLiteral("↖Dúvidas? Obtenha ajuda sobre esse módulo!"));
    linha->addWidget(ImageTavil);

    // the finance buttons belong to their modules
    const bool receber = sModulo == QLatin1String("CTASRECEBER");
    const bool pagar = sModulo == QLatin1String("CTASPAGAR");
    const bool bancos = sModulo == QLatin1String("MOVBANCOS") || sModulo == QLatin1String("BANCOS");
    // Example: CTASRECEBER shows the Boleto, Receber Contas and Conciliação buttons, MOVBANCOS and
    // BANCOS show Conciliação and Movimentação, CTASPAGAR shows only Pagar Contas, and CLIENTES
    // shows none of these.
    ImageButtonBoleto->setVisible(receber);
    ImageButtonReceberContas->setVisible(receber);
    ImageButtonPagarContas->setVisible(pagar);
    ImageButtonConciliacao->setVisible(receber || bancos);
    ImageButtonMovBanco->setVisible(bancos);

    ImageButtonNovo->OnClick = [this] { ImageButtonNovoClick(); };
    ImageButtonAlterar->OnClick = [this] { ImageButtonAlterarClick(); };
    ImageButtonExcluir->OnClick = [this] { ImageButtonExcluirClick(); };
    ImageButtonProcura->OnClick = [this] { MenuItemProcurarClientesClick(); };
    ImageButtonFiltrar->OnClick = [this] { MenuItemFiltrarEstoqueClick(); };
    // MenuItemCaractere does not exist yet, since montaMenus runs later. The lambda reads the
    // member at the click, so this order works.
    ImageButtonFontes->OnClick = [this] { MenuItemCaractere->trigger(); };
    // the record buttons reach the module's installed handlers: without one they stay disabled
    shared::RequerFormulario(ImageButtonNovo, RequisitoBotao(BotaoBrowse::Novo, sModulo));
    shared::RequerFormulario(ImageButtonAlterar, RequisitoBotao(BotaoBrowse::Alterar, sModulo));
    shared::RequerFormulario(ImageButtonExcluir, RequisitoBotao(BotaoBrowse::Excluir, sModulo));
    // One name is both the requirement that enables the button and the handler that a click runs,
    // so the two cannot drift apart. The name is captured by value because the click comes long
    // after this function has returned.
    const auto despachaBotao = [this](TImageButton *botao, const char *acao) {
        const QString nome = QLatin1String(acao);
        shared::RequerFormulario(botao, nome);
        botao->OnClick = [this, nome] { ExecutaManipuladorBrowse(nome, *this); };
    };
    // A module with a record form class waits for that class and opens it through fichas; the
    // others wait for the general MenuItemVisualizarClick handler. The menu entry in montaMenus
    // makes the same choice, so change both together.
    if (FichaDoModulo(sModulo).classe.isEmpty())
        despachaBotao(ImageButtonVisualizar, "MenuItemVisualizarClick");
    else {
        shared::RequerFormulario(ImageButtonVisualizar, FichaDoModulo(sModulo).classe);
        ImageButtonVisualizar->OnClick = [this] { fichas->Visualiza(); };
    }
    despachaBotao(ImageButtonBoleto, "ImageButtonBoletoClick");
    despachaBotao(ImageButtonConciliacao, "ImageButtonConciliacaoClick");
    // the bank movements' reconciliation is its own window: the button waits for it there
    if (bancos)
        shared::RequerFormulario(ImageButtonConciliacao, QStringLiteral("MenuItemConciliacaoClick"));
    // "Movimentação Bancária" does what the menu's "Movimento desta conta" does
    ImageButtonMovBanco->OnClick = [this] {
        // The menu item is made after the toolbar, so it is looked up by object name at each
        // click. In a module without that item the click does nothing.
        if (auto *item = findChild<QAction *>(QStringLiteral("MenuItemMovimentoDestaCta")))
            item->trigger();
    };
    despachaBotao(ImageButtonPagarContas, "ImageButtonPagarContasClick");
    despachaBotao(ImageButtonReceberContas, "ImageButtonReceberContasClick");
}

// Builds the menu bar and the two replaceable dialog callbacks. It must run after montaBotoes, the
// grid and the detail panel, and before AplicaPermissoes, which uses these actions without testing
// for null.
void TFormBrowse::montaMenus()
{
    const ModuloBrowse *m = ModuloBrowsePorNome(sModulo);
    menuBar()->setObjectName(m ? m->menu : QStringLiteral("MainMenu"));
    MenuArquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    MenuArquivo->setObjectName(QStringLiteral("MenuItemArquivo"));
    const FichaBrowse ficha = FichaDoModulo(sModulo);
    MenuItemVisualizar = MenuArquivo->addAction(QStringLiteral("&Visualizar"), this, [this] {
        if (FichaDoModulo(sModulo).classe.isEmpty())
            ExecutaManipuladorBrowse(QStringLiteral("MenuItemVisualizarClick"), *this);
        else
            fichas->Visualiza();
    });
    MenuItemVisualizar->setObjectName(QStringLiteral("MenuItemVisualizar"));
    shared::RequerFormulario(MenuItemVisualizar, ficha.classe.isEmpty()
                                                     ? QStringLiteral("MenuItemVisualizarClick")
                                                     : ficha.classe);
    MenuEditar = menuBar()->addMenu(QStringLiteral("&Editar"));
    MenuEditar->setObjectName(QStringLiteral("MenuItemEditar"));
    MenuItemNovo = MenuEditar->addAction(QStringLiteral("&Novo"), this, [this] { ImageButtonNovoClick(); });
    MenuItemAlterar =
        MenuEditar->addAction(QStringLiteral("&Alterar"), this, [this] { ImageButtonAlterarClick(); });
    MenuItemExcluir =
        MenuEditar->addAction(QStringLiteral("E&xcluir"), this, [this] { ImageButtonExcluirClick(); });
    // The same requirement names as on the toolbar, so that a button and its menu entry become
    // available together.
    shared::RequerFormulario(MenuItemNovo, RequisitoBotao(BotaoBrowse::Novo, sModulo));
    shared::RequerFormulario(MenuItemAlterar, RequisitoBotao(BotaoBrowse::Alterar, sModulo));
    shared::RequerFormulario(MenuItemExcluir, RequisitoBotao(BotaoBrowse::Excluir, sModulo));
    MenuItemFiltrar =
        MenuEditar->addAction(QStringLiteral("&Filtrar"), this, [this] { MenuItemFiltrarEstoqueClick(); });
    MenuItemFiltrar->setObjectName(QStringLiteral("MenuItemFiltrar"));
    MenuEditar->addSeparator();
    // AplicaPermissoes recognises this entry by its text. If the caption changes here and not
    // there, the rights will start to disable the way out of the window.
    MenuItemSair = MenuEditar->addAction(QStringLiteral("&Sair"), this, [this] { close(); });
    MenuExibir = menuBar()->addMenu(QStringLiteral("E&xibir"));
    MostrarDetalhes =
        MenuExibir->addAction(LegendaDetalhesModulo(sModulo), this, [this] { MostrarDetalhesClick(); });
    MostrarDetalhes->setObjectName(QStringLiteral("MenuItemDetalhes"));
    MostrarDetalhes->setCheckable(true);
    // Two members point to one action, so a change of state through either name shows in both.
    MenuItemDetalhes = MostrarDetalhes;
    MenuItemCaractere = MenuExibir->addAction(QStringLiteral("&Fonte"), this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, DBGridPrincipal->font(), this);
        // A negative iFonteCor is passed on as 0 while other values go through unchanged: -1
        // becomes 0 and 255 stays 255. On cancel ok is false and the font is left alone.
        if (ok)
            grade->AplicaFonte(f, grade->iFonteCor < 0 ? 0 : grade->iFonteCor);
    });
    MenuItemColunas =
        MenuExibir->addAction(QStringLiteral("Exibir &colunas"), this, [this] { AbreExibirColunas(); });
    MenuItemProcurar =
        MenuExibir->addAction(QStringLiteral("&Procurar"), this, [this] { MenuItemProcurarClientesClick(); });
    MenuItemProcurar->setObjectName(QStringLiteral("MenuItemProcurar"));
    MenuItemProcurar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    MenuItemCordaListra = MenuExibir->addAction(QStringLiteral("Cor da &Listra"), this, [this] {
        const QColor c = QColorDialog::getColor(platform::ui::colorFromTColor(grade->CorListraAtual()), this);
        // A cancelled colour dialog returns an invalid colour, and the stripe keeps the one it
        // has.
        if (c.isValid())
            grade->AplicaCorListra(platform::ui::tcolorFromColor(c));
    });
    MenuItemCordaListra->setObjectName(QStringLiteral("MenuItemCordaListra"));
    // on opening: the details entry ticked as the panel shows, the stripe colour's swatch painted
    connect(MenuExibir, &QMenu::aboutToShow, this, [this] {
        // isHidden tells whether the panel itself was hidden. isVisible would also be false
        // whenever the window around it is not on screen.
        MostrarDetalhes->setChecked(!PanelGrids->isHidden());
        grade->DesenhaAmostraCorListra(MenuItemCordaListra);
    });
    MenuItemGravarFiltros = MenuExibir->addAction(QStringLiteral("&Gravar Filtros"), this,
                                                  [this] { MenuItemGravarFiltrosClick(); });
    MenuItemGravarFiltros->setStatusTip(QStringLiteral("Gravar filtros ativos ao sair do módulo"));
    MenuItemGravarFiltros->setCheckable(true);
    MenuAjuda = menuBar()->addMenu(QStringLiteral("?"));
    MenuAjuda->setObjectName(QStringLiteral("MenuItemInt"));
    // the module's support article on the maker's site, or the local help
    QAction *ajuda = MenuAjuda->addAction(QStringLiteral("Ajuda"), this, [this] {
        const QString artigo = EnderecoAjudaModulo(sModulo, shared::LeConfiguracaoSistema().siteFabricante);
        if (artigo.isEmpty())
            shared::AbreAjuda(QStringLiteral("inicial.htm"));
        else
            shared::AbreURL(artigo, false);
    });
    ajuda->setObjectName(QStringLiteral("MenuItemAjuda"));
    connect(MenuAjuda, &QMenu::aboutToShow, this, [this] { EscondeDicaAjuda(); });
    MenuItemSobre = MenuAjuda->addAction(QStringLiteral("Sobre o programa"), this, [this] { MostraSobre(); });
    MenuItemSobre->setObjectName(QStringLiteral("MenuItemSobreClientes"));
    shared::RequerFormulario(MenuItemSobre, QStringLiteral("TfrmSobre"));
    MenuItemSobre->setShortcut(QKeySequence(Qt::Key_F8));
    // the cash and daily-movement menus have no about entry
    MenuItemSobre->setVisible(sModulo != QLatin1String("CAIXA") && sModulo != QLatin1String("MOVDIARIO"));
    MenuItemGravarFiltros->setVisible(sModulo != QLatin1String("DESCONTOS"));
    // the report generator's menu has no filter entry
    MenuItemFiltrar->setVisible(sModulo != QLatin1String("GERADORRELATORIOS"));
    ImageButtonMostrar->OnClick = [this] { AbreExibirColunas(); };
    // AbreExibirColunas tests both callbacks before calling them, so they can be replaced or
    // emptied. An empty solicitaSupervisor counts as a refusal, and an empty mostraDialogoColunas
    // leaves the grid as it is.
    solicitaSupervisor = [this] {
        return shared::SolicitaSenhaSupervisor(QString::number(m_ctx.iFuncionarioLogado), true, true);
    };
    mostraDialogoColunas = [](TFormBrowse &j) {
        shared::TFormColunas dialogo(&j);
        dialogo.bgravar_configuracao = true;
        dialogo.DBGrid_Origem = j.DBGridPrincipal;
        dialogo.CDSOrigem = &j.cdsModulo;
        return dialogo.exec() == QDialog::Accepted;
    };
}

// An unknown module gives 0, and callers then ask for rights under that number.
int TFormBrowse::numeroModulo() const
{
    const ModuloBrowse *m = ModuloBrowsePorNome(sModulo);
    return m ? m->numero : 0;
}

// An invalid value stands for a closed dataset, an empty list or an unknown field alike; callers
// cannot tell these apart.
QVariant TFormBrowse::valorAtual(const QString &campo) const
{
    if (!cdsModulo.active() || cdsModulo.isEmpty())
        return {};
    const platform::dataset::Field *f = cdsModulo.findField(campo);
    // recNo counts from 1 and valueAt from 0, so the first row, recNo 1, is read at index 0.
    return f ? cdsModulo.valueAt(cdsModulo.recNo() - 1, f->index()) : QVariant();
}

void TFormBrowse::MenuItemGravarFiltrosClick()
{
    // Qt has already toggled a checkable action when its slot runs, so this is the new state and
    // not the one before the click.
    const bool marcado = MenuItemGravarFiltros->isChecked();
    const int filtro = FiltroInicialAGravar(marcado, Filtro.iFiltroTmp);
    // The number is kept aside so that iFiltroTmp ends with the value it had, whatever
    // GravaFiltroInicial does to it. Afterwards iFiltroInicial holds the stored filter when
    // ticked, and -1 when not.
    const int atual = Filtro.iFiltroTmp;
    Filtro.GravaFiltroInicial(sModulo, filtro);
    Filtro.iFiltroTmp = atual; // the list in force does not change
    Filtro.iFiltroInicial = marcado ? filtro : -1;
}

// Lets the user choose the grid's columns, with a supervisor's consent for some rights. The method
// ends without a change to the columns if that consent is refused.
void TFormBrowse::AbreExibirColunas()
{
    const QString flags = shared::PermissoesFuncionarioModulo(m_ctx.iFuncionarioLogado, numeroModulo());
    // Only these two exact strings ask for the supervisor. A value such as 01000001 opens the
    // dialog directly.
    if ((flags == QLatin1String("01000000") || flags == QLatin1String("0")) &&
        !(solicitaSupervisor && solicitaSupervisor()))
        return;
    // Pending column changes go to be saved before the dialog opens, because an accepted dialog
    // loads the user's columns over those of the grid. After a cancel nothing is reloaded.
    grade->GravaColunasNaMudanca();
    if (mostraDialogoColunas && mostraDialogoColunas(*this)) {
        grade->CarregaColunasUsuario();
    }
}

// Reads the list again with the filter's own condition and order. The result tells whether the
// list could be read.
bool TFormBrowse::Filtra(const QString &sFiltro)
{
    return recarrega(Filtro.sWhereBrowse(), sFiltro, Filtro.sOrderByBrowse);
}

// Reloads with the given condition in place of the filter's own. The condition is not stored here,
// so a later Filtra goes back to sWhereBrowse.
bool TFormBrowse::FiltraPesquisa(const TCondicaoSQL &condicao, const QString &sFiltro)
{
    return recarrega(condicao, sFiltro, Filtro.sOrderByBrowse.trimmed());
}

void TFormBrowse::MenuItemProcurarClientesClick()
{
    AbreProcura(*this);
}

void TFormBrowse::MenuItemFiltrarEstoqueClick()
{
    // The same entry point as the strip's chamaTela callback, with -1 where the strip passes an
    // index.
    Filtro_ChamarTela(true, -1);
}

// Filtra and FiltraPesquisa both end here. A failed read does not stop the method: labels, rights
// and module menus are still brought up to date, so the controls match the list that is left.
bool TFormBrowse::recarrega(const TCondicaoSQL &sWhere, const QString &sFiltro, const QString &ordem)
{
    // the dataset lets go of the previous list's query before the reload closes it
    cdsModulo.close();
    grade->EsqueceClientesConsultados();
    const bool lida = Filtro.Filtra(sModulo, sWhere, sFiltro, ordem);
    if (lida && Filtro.Consulta()) {
        dspModulo->fetchFrom(cdsModulo, *Filtro.Consulta());
        // Fields are adjusted after the fetch, when the dataset has the columns of the new query.
        campos.Ajusta(cdsModulo);
    }
    faixa->AjustarLabelFiltro(Filtro.LabelFiltros, false);
    if (!Filtro.LabelPesquisas.isEmpty())
        faixa->AjustarLabelPesquisas(Filtro.LabelPesquisas, false);
    // With packet reading the last row may not have arrived yet, so going to the end needs the
    // whole list first. For a long list this is the costly part of a reload.
    if (lida && Filtro.IrParaUltimo)
        LeTodosRegistros();
    // This must follow the fetch, because the rights depend on whether the list is empty and on
    // the STATUS of the current row.
    AplicaPermissoes();
    if (lida)
        detalhes->AtualizaDetalhes();
    for (const auto &m : menusModulos)
        m->AoMudarLinha();
    return lida;
}

void TFormBrowse::LeTodosRegistros()
{
    shared::LeTodosRegistros(cdsModulo);
}

// Works out the rights and applies them to buttons and menus. The result stays in m_permissoes,
// from which despacha later takes the answers for change and delete.
void TFormBrowse::AplicaPermissoes()
{
    const platform::dataset::Field *status =
        cdsModulo.active() ? cdsModulo.findField(QStringLiteral("STATUS")) : nullptr;
    // The value stays invalid when the list is empty or the module has no STATUS field, and the
    // rules are then applied without a status.
    QVariant valorStatus;
    if (status && !cdsModulo.isEmpty())
        valorStatus = cdsModulo.valueAt(cdsModulo.recNo() - 1, status->index());
    m_permissoes = RegrasPermissoes(FPermissaoUsuario, FPermissaoUsuarioNFVenda, sModulo, cdsModulo.isEmpty(),
                                    valorStatus);
    const EstadoPermissoes &e = m_permissoes;
    // the rights' state, and for the controls whose handler or form is not installed, disabled
    using shared::DefineHabilitado;
    DefineHabilitado(ImageButtonNovo, e.novo);
    DefineHabilitado(ImageButtonAlterar, e.alterar);
    DefineHabilitado(ImageButtonExcluir, e.excluir);
    DefineHabilitado(ImageButtonVisualizar, e.visualizar);
    // Plain setEnabled suits controls that montaBotoes ties to no handler. On the buttons above it
    // would skip the check for an installed handler.
    ImageButtonImprimir->setEnabled(e.imprimir);
    ImageButtonFiltrar->setEnabled(e.filtrar);
    faixa->ButtonedEditPesquisa->setEnabled(e.caixaPesquisa);
    for (TImageButton *b :
         {ImageButtonPagarContas, ImageButtonBoleto, ImageButtonConciliacao, ImageButtonReceberContas})
        DefineHabilitado(b, e.botoesFinanceiros);
    DefineHabilitado(MenuItemVisualizar, e.itensVisualizar);
    // the "Editar" group: every item but "&Sair" (DesabilitaItensMenu)
    for (QAction *a : MenuEditar->actions())
        if (!a->isSeparator() && a->text() != QLatin1String("&Sair"))
            DefineHabilitado(a, e.gruposEditar);
    // The loop has just given the whole group one state; this narrows the record entries to their
    // own rights. With the group on and excluir false, Excluir is enabled by the loop and disabled
    // again here. With the group off this is skipped, so novo cannot switch its entry back on.
    if (e.gruposEditar) {
        DefineHabilitado(MenuItemNovo, e.novo);
        DefineHabilitado(MenuItemAlterar, e.alterar);
        DefineHabilitado(MenuItemExcluir, e.excluir);
    }
    // Copies the state of the toolbar button, so it has to come after that button was set above.
    if (e.itensFiltrarSeguem)
        MenuItemFiltrar->setEnabled(ImageButtonFiltrar->isEnabled());
    // For a viewing profile this is applied even when the group is off, so Alterar can be
    // available while the rest of the menu is not.
    if (PerfilVisualizacao(FPermissaoUsuario))
        DefineHabilitado(MenuItemAlterar, e.alterar);
    HabilitaItensNomeados(e);
    HabilitaMenuRelatorios();
}

// MenuRelatorios is touched only when the module has a report item name; for the others the method
// leaves before using the pointer.
void TFormBrowse::HabilitaMenuRelatorios()
{
    const QString item = ItemMenuRelatorios(sModulo);
    if (item.isEmpty())
        return;
    MenuRelatorios->menuAction()->setObjectName(item);
    // The state of the menu's own action governs the whole menu: when it is disabled, the reports
    // in it cannot be reached.
    MenuRelatorios->menuAction()->setEnabled(RelatoriosHabilitados(FPermissaoUsuario));
}

// Shows the help hint beside the corner picture, or takes it down once mostraHintAjuda is off.
void TFormBrowse::MostraDicaAjuda()
{
    if (!mostraHintAjuda) {
        shared::EscondeDicaControle(HintAjuda);
        return;
    }
    const QString descricao = DescricaoRecursoAjuda(sModulo);
    // HintAjuda is tested first, so the connection is not used while a hint is already up.
    if (HintAjuda || RecursoAjudaConhecido(*m_ctx.conexao, descricao))
        return;
    HintAjuda = shared::MostraDicaControle(ImageTavil, 0, 0);
}

// Besides hiding the hint this clears the flag, so later calls of MostraDicaAjuda hide it instead
// of showing it again.
void TFormBrowse::EscondeDicaAjuda()
{
    mostraHintAjuda = false;
    shared::EscondeDicaControle(HintAjuda);
}

// Called from closeEvent, so it runs on close() and not when the window is simply deleted. The
// dashboard callback is optional and is tested first.
void TFormBrowse::FormClose()
{
    shared::EscondeDicaControle(HintAjuda);
    if (m_ctx.encerraServidorDashboard)
        m_ctx.encerraServidorDashboard();
}

void TFormBrowse::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFormBrowse::MostraSobre()
{
    // the about box is the main window's; installed by the program
    shared::AbreFormularioRegistrado(QStringLiteral("TfrmSobre"), shared::TModoAbertura::Modal, this);
}

void TFormBrowse::despacha(BotaoBrowse botao)
{
    // the rights are checked here, not the state of a button: keys and menus reach this too
    const EstadoPermissoes e = RegrasPermissoes(FPermissaoUsuario, FPermissaoUsuarioNFVenda, sModulo,
                                                cdsModulo.isEmpty(), QVariant());
    // Novo is judged on rights worked out now without a status, as a new record does not depend on
    // the current row. Alterar and Excluir use m_permissoes from the last AplicaPermissoes, where
    // the row's STATUS was taken into account.
    const bool pode = botao == BotaoBrowse::Novo      ? e.novo
                      : botao == BotaoBrowse::Alterar ? m_permissoes.alterar
                                                      : m_permissoes.excluir;
    if (!pode)
        return;
    // For a module outside the table the name is empty, and the call returns false without doing
    // anything.
    ExecutaManipuladorBrowse(ManipuladorDoBotao(botao, sModulo), *this);
}

void TFormBrowse::ImageButtonNovoClick()
{
    despacha(BotaoBrowse::Novo);
}

void TFormBrowse::ImageButtonAlterarClick()
{
    despacha(BotaoBrowse::Alterar);
}

void TFormBrowse::ImageButtonExcluirClick()
{
    // This comes before the rights check in despacha, so in such a case the user gets the message
    // and no handler runs. The Delete key and the menu entry also enter here.
    if (ExclusaoSomenteInativacao(*m_ctx.conexao, sModulo)) {
        shared::MostraMensagem(QString::fromUtf8(kMensagemExclusaoMultiEmpresa),
                               platform::MessageKind::Information);
        return;
    }
    despacha(BotaoBrowse::Excluir);
}

// Runs whenever the window stops being the active one, which includes the moment one of its own
// dialogs opens, and not only when the user leaves the module.
void TFormBrowse::FormDeactivate()
{
    grade->GravaColunasNaSaida();
}

void TFormBrowse::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Qt sends the same event for gaining and for losing activation; only the current state tells
    // which one it was.
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

void TFormBrowse::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Resize events also arrive while the window is being opened, and the flag keeps them from
    // laying out the strip at that stage.
    if (!FAbrindoSistema)
        faixa->AjustarLabelFiltro(Filtro.LabelFiltros, false); // the chips are laid again in the new width
}

// Runs at each activation, so the chips and the server's date are refreshed each time the user
// returns to the window.
void TFormBrowse::FormActivate()
{
    if (!FAbrindoSistema)
        faixa->AjustarLabelFiltro(Filtro.LabelFiltros, false);
    // the main window keeps the server's date for the whole program
    if (m_ctx.dataServidorLida) {
        // A failed date query is only written to the log, so coming back to the window is not
        // interrupted by a message. An invalid date is not passed on, and the main window keeps
        // the one it has.
        try {
            const QDate data = shared::LeDataHoraServidor(m_ctx.conexao, QLatin1Char('D')).date();
            if (data.isValid())
                m_ctx.dataServidorLida(data);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Data do servidor:" << e.what();
        }
    }
    // The result only decides whether the picture is shown: negative hides it, zero or more shows
    // it. Its place is set by the toolbar's layout.
    const int esquerda = PosicaoImagemAjuda(width(), ImageButtonConciliacao->x());
    ImageTavil->setVisible(esquerda >= 0);
}

// Gives the main grid its shortcuts. True means that the key was dealt with, also when the action
// was not possible, as with F3 on a disabled button; false is for keys with no meaning here.
bool TFormBrowse::DBGridPrincipalKeyDown(QKeyEvent *event)
{
    const int k = event->key();
    if (k == Qt::Key_F5) {
        // through the strip: with filter chips the chips are rebuilt and no message is laid over them
        faixa->AjustarLabelFiltro(QStringLiteral("Atualizando dados em exibição"), false);
        // Lets the strip paint the message before the reload blocks the interface. Other waiting
        // events are delivered too, so their handlers can run before Filtra.
        QApplication::processEvents();
        Filtra();
        faixa->AjustarLabelFiltro(QStringLiteral("Dados em exibição atualizados com sucesso."), false);
        return true;
    }
    if (k == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("inicial.htm"));
        return true;
    }
    if (k == Qt::Key_F3 || k == Qt::Key_F6) {
        TImageButton *botao = k == Qt::Key_F3 ? ImageButtonProcura : ImageButtonFiltrar;
        // Filter and search have no check in despacha, so the key respects the state of the
        // button.
        if (botao->isEnabled())
            botao->Click();
        return true;
    }
    if (k == Qt::Key_Insert) {
        ImageButtonNovoClick();
        return true;
    }
    if (k == Qt::Key_Delete) {
        ImageButtonExcluirClick();
        return true;
    }
    // Qt reports the main key as Return and the one on the numeric pad as Enter, so both are
    // tested. On an empty list the key is used up without any action.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (!cdsModulo.isEmpty())
            despacha(BotaoBrowse::Alterar);
        return true;
    }
    // The modifiers are compared for equality, so Ctrl+F matches and Ctrl+Shift+F falls through to
    // the false below.
    if (k == Qt::Key_F && event->modifiers() == Qt::ControlModifier) {
        QLineEdit *pesquisa = faixa->ButtonedEditPesquisa;
        if (pesquisa->isEnabled() && pesquisa->isVisible()) {
            pesquisa->setFocus();
            pesquisa->clear();
        }
        return true;
    }
    return false;
}

// Shows or hides the detail panel and remembers the choice. With an empty list the answer is
// always to hide: the entry is unticked and N is stored, even if the panel was hidden before.
void TFormBrowse::MostrarDetalhesClick()
{
    // toggled; an empty list shows no details
    const bool mostrar = !cdsModulo.isEmpty() && PanelGrids->isHidden();
    // The click has already toggled the tick, so it is set again to what really happens to the
    // panel.
    MostrarDetalhes->setChecked(mostrar);
    PanelGrids->setVisible(mostrar);
    if (mostrar)
        detalhes->AtualizaDetalhes(); // the detail lists follow the current row
    const ModuloBrowse *m = ModuloBrowsePorNome(sModulo);
    // The choice is stored by employee and module number, with 0 for a module that is not in the
    // list.
    shared::GravaDetalhesModulo(m_ctx.iFuncionarioLogado, m ? m->numero : 0,
                                mostrar ? QStringLiteral("S") : QStringLiteral("N"));
}

// Opens a module's window inside area, or as a window of its own when area is null. In the first
// case area owns it; in the second it deletes itself on closing, so the returned pointer must not
// be used after that.
TFormBrowse *AbreFormBrowse(const QString &modulo, const ContextoBrowse &contexto, QWidget *area,
                            TFormBrowse *anterior)
{
    // Deletion waits for the event loop, so the call may come from code of the previous window
    // itself. Until then both windows exist side by side.
    if (anterior)
        anterior->deleteLater();
    auto *janela = new TFormBrowse(modulo, contexto, area);
    if (area) {
        // QMainWindow makes itself a top-level window even when it has a parent. Without these
        // flags it would open separately instead of inside area.
        janela->setWindowFlags(Qt::Widget);
        if (area->layout())
            area->layout()->addWidget(janela);
    } else {
        janela->setAttribute(Qt::WA_DeleteOnClose);
    }
    // FormShow comes before show, so its preparation is done before the window first appears.
    janela->FormShow();
    janela->show();
    return janela;
}

} // namespace tavil::backoffice
