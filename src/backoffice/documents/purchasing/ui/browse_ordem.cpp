/*
 * Shows the purchase orders in a list window built on the generic browse form, adding cloning,
 * cancelling and a filter to it. New, change and clone all end in abreOrdem, which runs the order
 * form, reloads the list and selects the order concerned. A clone is a new order whose source
 * travels in iOrdem_Clonar, set just before the form opens and cleared right after. The employee's
 * rights decide whether the editing controls are enabled, and they are applied again whenever the
 * current row changes, because the handlers rely on that enabled state.
 */
#include "backoffice/documents/purchasing/ui/browse_ordem.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "backoffice/browse/ui/filter_assistant.h"
#include "backoffice/documents/purchasing/ordem_dados.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/ordem_form.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchasing {

TFormBrowseOrdem::TFormBrowseOrdem(platform::db::Connection &conexao, int idFuncionario, QWidget *parent)
    : TFormPadraoBrowse(parent, &conexao), m_conexao(conexao), m_idFuncionario(idFuncionario)
{
    setObjectName(QStringLiteral("FormBrowseOrdem"));
    setWindowTitle(QStringLiteral("Ordem de Compra"));
    stabela = QStringLiteral("TB_PED_COMPRA_ORDEM");
    scampocodigo = QStringLiteral("ID_PED_COMPRA_ORDEM");
    // Runs the order form modally by default; replacing the hook lets a caller fill in and close
    // the form by code.
    ExecutaOrdem = [](TFormCompra_Ordem &f) { return f.exec(); };
    QRYCADASTRO->setSql(SqlListaOrdens());
    // Opening can already trigger DSCADASTRODataChange while MenuItemClonar is still null, which
    // is why that handler tests the pointer.
    CDSCADASTRO.open();
    DBGridPrincipal->setColumns({{QStringLiteral("ID_PED_COMPRA_ORDEM"), QStringLiteral("Ordem"), 60},
                                 {QStringLiteral("NOMEFORNECEDOR"), QStringLiteral("Fornecedor"), 260},
                                 {QStringLiteral("DT_ORDEM"), QStringLiteral("Data"), 80},
                                 {QStringLiteral("HR_ORDEM"), QStringLiteral("Hora"), 60},
                                 {QStringLiteral("PRAZO_ENTREGA"), QStringLiteral("Prazo Entrega"), 90},
                                 {QStringLiteral("NOMEFUNCIONARIO"), QStringLiteral("Funcionário"), 180},
                                 {QStringLiteral("DESCSTATUS"), QStringLiteral("Status"), 160},
                                 {QStringLiteral("VLR_TOTAL"), QStringLiteral("Valor Total"), 100}});
    // findField gives null when the query has no such column, so the price format is applied only
    // if the total is present.
    if (platform::dataset::Field *f = CDSCADASTRO.findField(QStringLiteral("VLR_TOTAL")))
        f->setDisplayFormat(shared::sFormatoPreco);
    MenuItemClonar = MenuItemEditarClientes->addAction(QStringLiteral("Clonar"));
    MenuItemClonar->setObjectName(QStringLiteral("MenuItemClonar"));
    connect(MenuItemClonar, &QAction::triggered, this, &TFormBrowseOrdem::ClonarClick);
    // "Filtrar" (menu and button) opens the filter assistant on the list; the menu clicks the button.
    ImageButtonFiltrar->OnClick = [this] { FiltrarClick(); };
    MenuItemFiltrarCliente->setEnabled(true);
    // searching, printing and viewing the list are not built here (nor the menu items that click them)
    shared::DefineIndisponivel({ImageButtonProcura, ImageButtonImprimir, ImageButtonVisualizar,
                                MenuItemTodosClientes, MenuItemImprimirClientes, MenuItemProcurarClientes});
}

// The rights come after the base's own show work, so that they have the last word on the editing
// controls.
void TFormBrowseOrdem::FormShow()
{
    TFormPadraoBrowse::FormShow();
    AplicaPermissoes();
}

// Sets buttons and menu items from one result, so the two ways to an action cannot disagree.
// Rights are looked up only for an employee id above 0; otherwise PermiteEdicaoOrdens gets false
// and an empty rights string.
void TFormBrowseOrdem::AplicaPermissoes()
{
    const bool permite = PermiteEdicaoOrdens(
        m_idFuncionario > 0, m_idFuncionario > 0
                                 ? shared::PermissoesFuncionarioModulo(
                                       m_idFuncionario, shared::NumeroModulo(QStringLiteral("ORDEM_COMPRA")))
                                 : QString());
    for (platform::ui::TImageButton *b : {ImageButtonNovo, ImageButtonAlterar, ImageButtonExcluir})
        b->setEnabled(permite);
    MenuItemNovoCliente->setEnabled(permite);
    MenuItemAlterarCliente->setEnabled(permite);
    MenuItemExcluirCliente->setEnabled(permite);
    MenuItemClonar->setEnabled(permite);
}

// The base handler runs first and the rights are put on top of whatever it set. Swapping the two
// calls would let the base override the rights check.
void TFormBrowseOrdem::DSCADASTRODataChange()
{
    TFormPadraoBrowse::DSCADASTRODataChange();
    if (MenuItemClonar)
        AplicaPermissoes();
}

// Gives 0 when the dataset is closed or empty; the callers treat that as nothing selected.
int TFormBrowseOrdem::ordemAtual() const
{
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty())
        return 0;
    return int(CDSCADASTRO.fieldByName(QStringLiteral("ID_PED_COMPRA_ORDEM")).asInteger());
}

// idOrdem 0 opens a new order, and a value above 0 opens that order. The clone source is handed
// over before the form runs, since the form has to know it when it loads.
void TFormBrowseOrdem::abreOrdem(int idOrdem)
{
    int gravada = 0;
    {
        TFormCompra_Ordem ordem(m_conexao, m_idFuncionario, this);
        ordem.icodigo = idOrdem;
        ordem.iOrdem_Clonar = iOrdem_Clonar;
        ExecutaOrdem(ordem);
        gravada = ordem.UltimoCodigo();
    }
    // Cleared after every run, saved or not. Without this, cloning order 15 and later choosing
    // "Novo" would pass 15 to the new form again.
    iOrdem_Clonar = 0;
    CDSCADASTRO.refresh();
    // The saved code comes first, then the order that was opened. A new order or clone that was
    // not saved has neither, so no row is looked for.
    if (gravada > 0)
        CDSCADASTRO.locate(scampocodigo, gravada);
    else if (idOrdem > 0)
        CDSCADASTRO.locate(scampocodigo, idOrdem);
}

void TFormBrowseOrdem::ImageButtonNovoClick()
{
    if (ImageButtonNovo->isEnabled())
        abreOrdem(0);
}

void TFormBrowseOrdem::ImageButtonAlterarClick()
{
    if (ImageButtonAlterar->isEnabled() && ordemAtual() > 0)
        abreOrdem(ordemAtual());
}

void TFormBrowseOrdem::DBGridPrincipalDblClick()
{
    ImageButtonAlterarClick();
}

// Opens with id 0, so the selected order is only the source and is not itself opened for change.
// Cloning order 15 reaches the form as icodigo 0 and iOrdem_Clonar 15.
void TFormBrowseOrdem::ClonarClick()
{
    if (!MenuItemClonar->isEnabled() || ordemAtual() <= 0)
        return;
    iOrdem_Clonar = ordemAtual();
    abreOrdem(0);
}

void TFormBrowseOrdem::ImageButtonExcluirClick()
{
    // The id is read once, so the check, the cancellation and the final locate all use the same
    // order even if the current row moves while a message is open.
    const int id = ordemAtual();
    if (!ImageButtonExcluir->isEnabled() || id <= 0)
        return;
    // Checked before the question, so the user isn't asked to confirm a cancellation that has
    // already been made.
    if (OrdemCancelada(m_conexao, id)) {
        shared::MostraMensagem(QStringLiteral("Ordem de compra já está cancelada."),
                               shared::MessageKind::Warning);
        return;
    }
    // Any answer other than Yes leaves the order as it is, including a box closed without a
    // choice.
    if (shared::CaixaMensagem(QStringLiteral("Confirma o cancelamento do registro selecionado?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    if (!CancelaOrdem(m_conexao, id)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível excluir."), shared::MessageKind::Warning);
        return;
    }
    PainelStatus(0)->setText(QStringLiteral("Registro excluído com sucesso."));
    shared::MostraMensagem(QStringLiteral("Registro cancelado com sucesso."),
                           shared::MessageKind::Information);
    // The list is read again to show the new status, and the cursor then returns to the same
    // order.
    CDSCADASTRO.refresh();
    CDSCADASTRO.locate(scampocodigo, id);
}

// The assistant gets this window twice, as the list to work on and as its parent widget. Nothing
// is reloaded here after it closes.
void TFormBrowseOrdem::FiltrarClick()
{
    TFormPadraoFiltros filtros(this, this);
    filtros.exec();
}

} // namespace tavil::backoffice::purchasing
