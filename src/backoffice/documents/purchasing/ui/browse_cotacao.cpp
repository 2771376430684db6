/*
 * Shows the purchase quotations in a list window built on the generic browse form. The constructor
 * hands the base its query, key column and grid columns, then adds the supplier analysis as a
 * button and a menu item that share one handler. Editing and analysis start from the selected
 * row's key, where 0 stands for no row. New and changed quotations both pass through abreCotacao,
 * which runs the quotation form, reloads the list and puts the cursor back on the right row.
 */
#include "backoffice/documents/purchasing/ui/browse_cotacao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "backoffice/documents/purchasing/cotacao_dados.h"
#include "backoffice/documents/purchasing/ui/analise_form.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/cotacao_form.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchasing {

TFormBrowseCotacao::TFormBrowseCotacao(platform::db::Connection &conexao, int idFuncionario, QWidget *parent)
    : TFormPadraoBrowse(parent, &conexao), m_conexao(conexao), m_idFuncionario(idFuncionario)
{
    setObjectName(QStringLiteral("FormBrowseCotacao"));
    setWindowTitle(QStringLiteral("Cotação de Compra"));
    stabela = QStringLiteral("TB_PED_COMPRA_COTACAO");
    scampocodigo = QStringLiteral("ID_PED_COMPRA_COTACAO");
    // Both hooks default to a modal exec(). They can be replaced before a window is opened, so a
    // caller can drive the child form itself.
    ExecutaCotacao = [](TFormCompra_cotacao &f) { return f.exec(); };
    ExecutaAnalise = [](TFormCompra_Analise &f) { return f.exec(); };
    // The SQL must be set before the dataset opens, because open() runs it.
    QRYCADASTRO->setSql(SqlListaCotacoes());
    CDSCADASTRO.open();
    DBGridPrincipal->setColumns({{QStringLiteral("ID_PED_COMPRA_COTACAO"), QStringLiteral("Código"), 60},
                                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280},
                                 {QStringLiteral("DT_COTACAO"), QStringLiteral("Data"), 80},
                                 {QStringLiteral("HR_COTACAO"), QStringLiteral("Hora"), 60},
                                 {QStringLiteral("DT_LIMITE"), QStringLiteral("Data Limite"), 80},
                                 {QStringLiteral("HR_LIMITE"), QStringLiteral("Hora Limite"), 70},
                                 {QStringLiteral("NOMEFUNCIONARIO"), QStringLiteral("Funcionário"), 180},
                                 {QStringLiteral("STATUS"), QStringLiteral("Status"), 60}});
    lblAviso = new QLabel(QStringLiteral("ROTINA EM DESENVOLVIMENTO"), StatusBar1);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    btnAnalisar = new QPushButton(QStringLiteral("Analisar fornecedores"), StatusBar1);
    btnAnalisar->setObjectName(QStringLiteral("btnAnalisar"));
    StatusBar1->addPermanentWidget(lblAviso);
    StatusBar1->addPermanentWidget(btnAnalisar);
    MenuItemAnalise = MenuItemEditarClientes->addAction(QStringLiteral("Análise dos fornecedores..."));
    MenuItemAnalise->setObjectName(QStringLiteral("MenuItemAnalise"));
    connect(btnAnalisar, &QPushButton::clicked, this, &TFormBrowseCotacao::AnalisarClick);
    connect(MenuItemAnalise, &QAction::triggered, this, &TFormBrowseCotacao::AnalisarClick);
    // searching, printing, filtering and viewing the list are not built here (nor the menu items that click
    // them)
    shared::DefineIndisponivel({ImageButtonProcura, ImageButtonImprimir, ImageButtonFiltrar,
                                ImageButtonVisualizar, MenuItemTodosClientes, MenuItemImprimirClientes,
                                MenuItemProcurarClientes, MenuItemFiltrarCliente});
}

// Gives 0 for a closed or empty dataset, so fieldByName is not reached without a current row.
// Callers test for a value above 0.
int TFormBrowseCotacao::cotacaoAtual() const
{
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty())
        return 0;
    return int(CDSCADASTRO.fieldByName(QStringLiteral("ID_PED_COMPRA_COTACAO")).asInteger());
}

void TFormBrowseCotacao::abreCotacao(int id)
{
    // Declared outside the block because the form is destroyed at its end, before the list is
    // reloaded.
    int gravada = 0;
    {
        TFormCompra_cotacao cotacao(m_conexao, m_idFuncionario, this);
        cotacao.icodigo = id;
        ExecutaCotacao(cotacao);
        gravada = cotacao.UltimoCodigo();
    }
    CDSCADASTRO.refresh();
    // A saved code wins over the one opened. A new quotation (id 0) saved as 12 selects 12;
    // opening 7 and leaving without saving selects 7; a new one abandoned leaves both at 0 and no
    // row is looked for.
    if (gravada > 0 || id > 0)
        CDSCADASTRO.locate(scampocodigo, gravada > 0 ? gravada : id);
}

void TFormBrowseCotacao::ImageButtonNovoClick()
{
    if (ImageButtonNovo->isEnabled())
        abreCotacao(0);
}

void TFormBrowseCotacao::ImageButtonAlterarClick()
{
    if (ImageButtonAlterar->isEnabled() && cotacaoAtual() > 0)
        abreCotacao(cotacaoAtual());
}

// Goes through the button's handler, so a double click obeys the same enabled state and selection
// check.
void TFormBrowseCotacao::DBGridPrincipalDblClick()
{
    ImageButtonAlterarClick();
}

void TFormBrowseCotacao::AnalisarClick()
{
    const int id = cotacaoAtual();
    if (id <= 0)
        return;
    // The analysis window lives only for this call, and the list is not reloaded after it.
    TFormCompra_Analise analise(m_conexao, m_idFuncionario, id, this);
    ExecutaAnalise(analise);
}

} // namespace tavil::backoffice::purchasing
