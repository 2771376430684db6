#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "backoffice/browse/browse_filter.h"
#include "backoffice/browse/browse_opening.h"
#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/campos_modulo_browse.h"
#include "backoffice/browse/ui/abertura_browse.h"
#include "backoffice/browse/ui/detalhes_browse.h"
#include "backoffice/browse/ui/faixa_filtros_browse.h"
#include "backoffice/browse/ui/fichas_browse.h"
#include "backoffice/browse/ui/grade_browse.h"
#include "backoffice/browse/ui/impressao_browse.h"
#include "backoffice/browse/ui/menu_contexto_browse.h"
#include "backoffice/browse/ui/menus_estoque_browse.h"
#include "backoffice/browse/ui/menus_modulo_browse.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/ui/browse_controls.h"

class QAction;
class QLabel;
class QMenu;

namespace tavil::platform::ui {
class DBGrid;
class TImageButton;
} // namespace tavil::platform::ui

namespace tavil::backoffice {

class TFormBrowse;

// The handlers of the modules' menu items, buttons and context actions, installed by the modules by name
// ("MenuItemNovoClienteClick") in the form registry: the control that reaches a name not installed is
// disabled with the tooltip "Ainda não disponível nesta versão", and enables when the name is installed.
using ManipuladorBrowse = std::function<void(TFormBrowse &)>;
void RegistraManipuladorBrowse(const QString &nome, ManipuladorBrowse manipulador);
void RemoveManipuladorBrowse(const QString &nome);
// Runs the handler installed under the name; false when there is none.
bool ExecutaManipuladorBrowse(const QString &nome, TFormBrowse &janela);

// The filter dialog (TFormFiltros unless another is installed): opened on the filter at `indice` (-1: a
// new one), with or without its delete button. An empty one opens nothing.
using DialogoFiltroBrowse = std::function<void(TFormBrowse &, bool permiteExcluirFiltro, int indice)>;
void RegistraDialogoFiltroBrowse(DialogoFiltroBrowse dialogo);

// The panel buttons that act, for the per-module dispatch.
enum class BotaoBrowse { Novo, Alterar, Excluir };
// The handler the button reaches in the module (empty: none).
QString ManipuladorDoBotao(BotaoBrowse botao, const QString &modulo);
// The installed name the button needs: its handler, or for a module without one a name nothing installs
// ("MenuItemNovo<module>Click"), so that the button stays disabled.
QString RequisitoBotao(BotaoBrowse botao, const QString &modulo);

// The record sheet "Visualizar" opens in a module: the registered form, the property that takes the key and
// the list's key column, and the properties set before it shows. Empty `classe`: the module has none here
// (its "Visualizar" waits for the handler "MenuItemVisualizarClick").
struct FichaBrowse
{
    QString classe, propriedade, campo;
    QVariantMap propriedades;
};
FichaBrowse FichaDoModulo(const QString &modulo);

// Whether "Enviar e-mail para:" may send to a customer: its contact e-mail when it has one (valid), otherwise
// its additional e-mail (valid).
bool EmailClienteValido(const QString &emailContato, const QString &emailAdicional);
// The module's support article that "Ajuda" opens, on the maker's site `site` (its trailing "/" dropped);
// empty for a module without an article or when no site is set (the local help opens).
QString EnderecoAjudaModulo(const QString &modulo, const QString &site);
// The caption of a send entry: `inicio` and the name with every "&" doubled (so that it shows as typed).
QString LegendaEnvio(const QString &inicio, const QString &nome);

// The one grid window of the back office: the module's list read by packets, the panel buttons that
// dispatch to the module's handlers, the rights applied to buttons and menus, the grid's colours, the
// title-click order and the employee's stored layout.
class TFormBrowse : public QMainWindow
{
    Q_OBJECT
public:
    TFormBrowse(const QString &modulo, ContextoBrowse contexto, QWidget *parent = nullptr);
    ~TFormBrowse() override;

    const QString sModulo;
    // The user reports' own attachment (module GERADORRELATORIOS), the list's statement read from it; kept
    // before the filter so that it outlives the filter's query.
    std::unique_ptr<platform::db::Connection> m_conexaoRelatorio;
    TFiltroBrowse Filtro;

    // --- components
    QWidget *PanelBotoes;
    platform::ui::TImageButton *ImageButtonNovo, *ImageButtonAlterar, *ImageButtonExcluir,
        *ImageButtonImprimir, *ImageButtonProcura, *ImageButtonFiltrar, *ImageButtonVisualizar,
        *ImageButtonMostrar, *ImageButtonFontes, *ImageButtonBoleto, *ImageButtonConciliacao,
        *ImageButtonMovBanco, *ImageButtonPagarContas, *ImageButtonReceberContas;
    QLabel *ImageTavil;
    platform::ui::DBGrid *DBGridPrincipal;
    platform::dataset::DataSource *DsBrowsePrincipal;
    platform::dataset::ClientDataSet cdsModulo; // objectName: the module's dataset (cdsBrowseCliente ...)
    std::unique_ptr<platform::dataset::Provider> dspModulo;
    QWidget *PanelGrids; // the detail pages' panel (`detalhes`)
    QMenu *MenuEditar; // the module's "Editar" group (MenuItemEditarClientes ...)
    QMenu *MenuArquivo;
    QMenu *MenuExibir; // the view entries
    QMenu *MenuRelatorios;
    QMenu *MenuOtica = nullptr; // customers' optical-trade reports
    QMenu *MenuAjuda;           // "?"
    QAction *MenuItemSobre;     // "Sobre o programa" (F8)
    QAction *MenuItemNovo, *MenuItemAlterar, *MenuItemExcluir, *MenuItemFiltrar, *MenuItemVisualizar,
        *MenuItemSair, *MostrarDetalhes;
    // view entries
    QAction *MenuItemCaractere, *MenuItemColunas, *MenuItemCordaListra, *MenuItemGravarFiltros,
        *MenuItemDetalhes, *MenuItemProcurar;

    // --- state
    QString FPermissaoUsuario;
    QString FPermissaoUsuarioNFVenda;
    bool FAbrindoSistema = true;
    int iPacote = shared::RegistrosPorPacote; // rows per packet
    bool bAtivaEventoAfterScroll = false;
    bool mostraHintAjuda = true;
    // The module's quick-filter items by name (MenuItemVencendoHojeCtasReceber ...).
    QHash<QString, QAction *> ItensMenu;

    // --- lifecycle and rules
    // Module set-up (`abertura`): rights, stored filters and order, the list and the employee's columns.
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void AplicaPermissoes();
    // The module's reports menu follows the fourth flag of the employee's profile.
    void HabilitaMenuRelatorios();
    // "Sobre o programa": the about box (TfrmSobre), modal.
    void MostraSobre();
    // The hint under the help image for a module not used more than twice (while mostraHintAjuda is
    // set); EscondeDicaAjuda turns it off for the window ("?" menus).
    void MostraDicaAjuda();
    void EscondeDicaAjuda();
    QPointer<QLabel> HintAjuda;
    // Closing: the hint goes and the main window's web-dashboard server program ends.
    void FormClose();
    const EstadoPermissoes &Permissoes() const { return m_permissoes; }
    // The program-wide values the window was opened with (connection, employee, accounts, today).
    const ContextoBrowse &Contexto() const { return m_ctx; }
    // Reloads the list with the filters and order in force (the window side of Filtra).
    bool Filtra(const QString &sFiltro = QString());
    // A search of the search dialog: the list narrowed by `condicao` besides the filters, `sFiltro` naming
    // the control searched ("PESQUISA", "PESQUISA_1", "PESQUISA_2", "PESQUISA_OBS").
    bool FiltraPesquisa(const TCondicaoSQL &condicao, const QString &sFiltro);
    // The control the search dialog searches: the last of the grids and the notes that had the focus.
    QString sComponentePesquisa = QStringLiteral("DBGridPrincipal");
    // "Procurar" (button, menu items): the search dialog.
    void MenuItemProcurarClientesClick();
    // "Filtrar" (button, menu items): the filter dialog, deleting allowed, no filter to alter.
    void MenuItemFiltrarEstoqueClick();
    bool DBGridPrincipalKeyDown(QKeyEvent *event);
    void ImageButtonNovoClick();
    void ImageButtonAlterarClick();
    void ImageButtonExcluirClick();
    void MostrarDetalhesClick();
    // View entries: "&Gravar Filtros" toggled; the columns dialog (the supervisor's password first for
    // restricted access).
    void MenuItemGravarFiltrosClick();
    void AbreExibirColunas();
    // Asked before the columns dialog for restricted access (SolicitaSenhaSupervisor by default).
    std::function<bool()> solicitaSupervisor;
    // Shows the columns dialog; true when it closed with OK (a hook for tests).
    std::function<bool(TFormBrowse &)> mostraDialogoColunas;
    // Reads the rest of the list under the wait popup (before walking it all).
    void LeTodosRegistros();

    // --- opening: the module set up for the employee
    std::unique_ptr<TAberturaBrowse> abertura;
    // A quick filter of the module's menus: the list reloaded with it and, when the employee keeps an
    // initial filter, its position stored.
    void FiltroRapido(const QString &nome, int posicao);
    // Clears every filter and search and reloads the module; the result of the reload.
    bool LimpaFiltros();
    // "Contas Bancárias" of the bank movements: back to the account list.
    void MenuItemContasBancariasClick();
    // The bank account whose movements are shown (0: every account).
    int ContaEmUso() const { return m_ctx.iContaEmUso; }
    void TodosLancamentosClick();
    void MenuItemAtrasadasEHojerCtasPagarClick();
    // The stock module's own entries and their steps.
    std::unique_ptr<TMenusEstoqueBrowse> menusEstoque;
    // "Visualizar" (the current row's record sheet) and the products' item movements.
    std::unique_ptr<TFichasBrowse> fichas;
    // The other modules' own entries (invoices, bank accounts and movements, cheques, receivables and
    // payables, boleto wallets, registrations, reports), in menu order.
    std::vector<std::unique_ptr<TMenusModuloBrowse>> menusModulos;

    // --- the filter strip: the filters' chips, the searches and the search box
    std::unique_ptr<TFaixaFiltrosBrowse> faixa;
    // The filter dialog over this window (deleting allowed or not, the filter at `iIndice_Alterar` to alter,
    // -1: a new one).
    void Filtro_ChamarTela(bool bPermiteExcluirFiltro, int iIndice_Alterar);

    // --- the grid's context menu: record actions, the employee's marks and the list read again after them
    std::unique_ptr<TMenuContextoBrowse> menuContexto;

    // --- print and export
    QString sNomeRel; // the report generator's report (its CSV file's name)
    std::unique_ptr<TImpressaoBrowse> impressao;

    // --- detail pages: the current row's lists and notes under the grid
    std::unique_ptr<TDetalhesBrowse> detalhes;

    // The main grid's look, columns' layout, title-click order and cell colours.
    std::unique_ptr<TGradeBrowse> grade;
    // The list's fields as the module shows them: tags, captions and value masks.
    TCamposModuloBrowse campos;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void montaBotoes();
    bool recarrega(const TCondicaoSQL &sWhere, const QString &sFiltro, const QString &ordem);
    int numeroModulo() const;
    void montaMenus();
    void despacha(BotaoBrowse botao);
    void montaItensModulo();
    // the rights on the named items of the modules' menus (registration sub-menus, sales reports, mail
    // and reconciliation items, the view-only extras)
    void HabilitaItensNomeados(const EstadoPermissoes &e);
    void defineContaEmUso(int conta, const QString &banco);
    // Opens a registered form over the listed products (property "identificadores", in the list's order) and
    // the active filters ("filtrosRelatorio"), modal; false when it is not installed.
    // The product identifiers the list shows, in its order (every row read).
    // The ids of the listed rows in the column `campo` (products by default).
    QVariantList identificadoresListados(const QString &campo = QStringLiteral("ID_IDENTIFICADOR"));
    bool abreFormularioProdutos(const QString &classe, const QVariantMap &propriedades = {},
                                const QString &campoId = QStringLiteral("ID_IDENTIFICADOR"));
    // A summary of the listed rows (ids of `campoId`), the form told its origin by the property `origem`;
    // "Não há dados a exibir." when nothing is listed.
    void abreResumoListados(const QString &classe, const QString &origem, const QString &campoId);
    friend class TMenusEstoqueBrowse;
    friend class TImpressaoBrowse;
    friend class TMenuContextoBrowse;
    friend class TAberturaBrowse;
    friend class TMenusModuloBrowse;
    // A menu item named `nome` (kept in ItensMenu) running `acao`.
    QAction *itemMenu(QMenu *menu, const char *nome, const QString &texto, std::function<void()> acao);
    // An item whose work is a registered form (`modulo`, when given, made the current module first): it
    // needs that class.
    QAction *itemRegistro(QMenu *menu, const char *nome, const QString &texto, const char *classe,
                          const QString &modulo = QString());
    QVariant valorAtual(const QString &campo) const;

    ContextoBrowse m_ctx;
    EstadoPermissoes m_permissoes;
};

// Opens the module's browse window in `area` (the main window's module area, or a top-level window when
// null), replacing `anterior` when given; the window set up (FormShow) and shown.
TFormBrowse *AbreFormBrowse(const QString &modulo, const ContextoBrowse &contexto, QWidget *area,
                            TFormBrowse *anterior = nullptr);

} // namespace tavil::backoffice
