#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QMainWindow>

#include "backoffice/browse/browse_filter.h"
#include "backoffice/browse/browse_window_rules.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"

class QAction;
class QFont;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;

namespace tavil::platform::ui {
class DBGrid;
class TImageButton;
struct GridCell;
} // namespace tavil::platform::ui

namespace tavil::backoffice {

class TFormBrowse;

// The handlers of the modules' menu items, installed by the modules by name
// ("MenuItemNovoClienteClick"); a name without a handler does nothing.
using ManipuladorBrowse = std::function<void(TFormBrowse &)>;
void RegistraManipuladorBrowse(const QString &nome, ManipuladorBrowse manipulador);
void RemoveManipuladorBrowse(const QString &nome);

// The panel buttons that act, for the per-module dispatch.
enum class BotaoBrowse { Novo, Alterar, Excluir };
// The handler the button reaches in the module (empty: none).
QString ManipuladorDoBotao(BotaoBrowse botao, const QString &modulo);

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
    TFiltroBrowse Filtro;

    // --- components
    QWidget *PanelBotoes;
    platform::ui::TImageButton *ImageButtonNovo, *ImageButtonAlterar, *ImageButtonExcluir,
        *ImageButtonImprimir, *ImageButtonProcura, *ImageButtonFiltrar, *ImageButtonVisualizar,
        *ImageButtonMostrar, *ImageButtonFontes, *ImageButtonBoleto, *ImageButtonConciliacao,
        *ImageButtonMovBanco, *ImageButtonPagarContas, *ImageButtonReceberContas;
    QLabel *ImageTavil;
    QLabel *LabelFiltros;
    QLineEdit *ButtonedEditPesquisa;
    platform::ui::DBGrid *DBGridPrincipal;
    platform::dataset::DataSource *DsBrowsePrincipal;
    platform::dataset::ClientDataSet cdsModulo; // objectName: the module's dataset (cdsBrowseCliente ...)
    std::unique_ptr<platform::dataset::Provider> dspModulo;
    QWidget *PanelGrids;
    QTabWidget *PageControlBrowseSecundario;
    QMenu *MenuEditar; // the module's "Editar" group (MenuItemEditarClientes ...)
    QMenu *MenuExibir; // the view entries
    QAction *MenuItemNovo, *MenuItemAlterar, *MenuItemExcluir, *MenuItemFiltrar, *MenuItemVisualizar,
        *MenuItemSair, *MostrarDetalhes;
    // view entries
    QAction *MenuItemCaractere, *MenuItemColunas, *MenuItemCordaListra, *MenuItemGravarFiltros,
        *MenuItemDetalhes;

    // --- state
    QString FPermissaoUsuario;
    QString FPermissaoUsuarioNFVenda;
    bool FAbrindoSistema = true;
    bool bMudouTamanhoColuna = false;
    bool bMovendoColuna = false;
    int iCorListra = 0; // the stripe colour (0: the default)
    int iFonteCor = -1;
    int iPacote = 50; // rows per packet

    // --- lifecycle and rules
    // Module set-up: rights, stored filters and order, the list and the employee's columns.
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void AplicaPermissoes();
    const EstadoPermissoes &Permissoes() const { return m_permissoes; }
    // Reloads the list with the filters and order in force (the window side of Filtra).
    bool Filtra(const QString &sFiltro = QString());
    void DBGridPrincipalTitleClick(int coluna);
    void DBGridPrincipalColumnMoved();
    bool DBGridPrincipalKeyDown(QKeyEvent *event);
    void DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula);
    void ImageButtonNovoClick();
    void ImageButtonAlterarClick();
    void ImageButtonExcluirClick();
    void MostrarDetalhesClick();
    // View entries: the chosen font or stripe colour applied and stored; "&Gravar Filtros" toggled; the
    // columns dialog (the supervisor's password first for restricted access).
    void AplicaFonte(const QFont &fonte, int cor);
    void AplicaCorListra(int cor);
    void MenuItemGravarFiltrosClick();
    void AbreExibirColunas();
    // Asked before the columns dialog for restricted access (SolicitaSenhaSupervisor by default).
    std::function<bool()> solicitaSupervisor;
    // Shows the columns dialog; true when it closed with OK (a hook for tests).
    std::function<bool(TFormBrowse &)> mostraDialogoColunas;
    // Reads the rest of the list under the wait popup (before walking it all).
    void LeTodosRegistros();

    // The employee's stored layout of the grid's columns.
    QList<ColunaJanela> ColunasJanelaAtuais() const;
    // Customers looked up for the selected-cell colour (cached for the window's life, emptied on reload).
    int ConsultasClienteEmAberto() const { return m_consultasCliente; }
    std::function<bool(int)> clienteEmAberto; // the question asked (ClienteEmAberto by default)

protected:
    void changeEvent(QEvent *event) override;

private:
    void montaBotoes();
    int numeroModulo() const;
    void montaMenus();
    void despacha(BotaoBrowse botao);
    void gravaColunas(const QList<GravacaoColuna> &linhas);
    void aplicaMarcadores();

    ContextoBrowse m_ctx;
    EstadoPermissoes m_permissoes;
    QHash<int, bool> m_clientesEmAberto;
    int m_consultasCliente = 0;
};

// Opens the module's browse window in `area` (the main window's module area, or a top-level window when
// null), replacing `anterior` when given; the window set up (FormShow) and shown.
TFormBrowse *AbreFormBrowse(const QString &modulo, const ContextoBrowse &contexto, QWidget *area,
                            TFormBrowse *anterior = nullptr);

} // namespace tavil::backoffice
