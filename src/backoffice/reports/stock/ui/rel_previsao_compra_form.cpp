/*
 * Collects the options of the purchase forecast and resolves a typed supplier into the id
 * m_fornecedor. PesquisaFornecedor is where that id gets set: a sure match settles it, several
 * candidates open a list under the edit, and a choice from the list goes through the same search
 * again. The rows of DBGridFornecedor match m_encontrados by index, so the two have to be filled
 * together. The event filter drives the lookup from the keyboard, and CarregaConsultas and
 * ConfiguraRelatorio both take their options from Opcoes.
 */
#include "backoffice/reports/stock/ui/rel_previsao_compra_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::backoffice {

TformRelPrevisaoCompraFast::TformRelPrevisaoCompraFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelPrevisaoCompraFast"));
    setWindowTitle(QStringLiteral("Relatório de Previsão de Compra"));
    AmpliaCaixaFiltros(*this, 440, 380);
    QWidget *g = GroupBoxPrincipal1;
    auto *rotulo = new QLabel(QStringLiteral("Prever estoque Até:"), g);
    rotulo->setGeometry(10, 130, 130, 20);
    dtpPrevista = new QDateEdit(g);
    dtpPrevista->setObjectName(QStringLiteral("dtpPrevista"));
    dtpPrevista->setGeometry(140, 128, 140, 24);
    dtpPrevista->setCalendarPopup(true);
    dtpPrevista->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    CheckBoxProdutosSemMov = CaixaFiltro(g, "CheckBoxProdutosSemMov",
                                         QStringLiteral("Incluir Produtos sem movimentação"), 10, 162);
    CheckBoxFornecedor =
        CaixaFiltro(g, "CheckBoxFornecedor", QStringLiteral("Incluir Fornecedor Preferencial"), 10, 184);
    CheckBoxQtdMinima = CaixaFiltro(g, "CheckBoxQtdMinima",
                                    QStringLiteral("Incluir Produtos com Qtde Mínima Menor"), 10, 206);
    CheckBoxFiltroEstoque = CaixaFiltro(g, "CheckBoxFiltroEstoque",
                                        QStringLiteral("Considerar filtro atual do estoque"), 10, 228);
    for (QCheckBox *c :
         {CheckBoxProdutosSemMov, CheckBoxFornecedor, CheckBoxQtdMinima, CheckBoxFiltroEstoque})
        c->resize(400, c->height());
    auto *rotuloFornecedor = new QLabel(QStringLiteral("Fornecedor (NF Compra):"), g);
    rotuloFornecedor->setGeometry(10, 256, 200, 20);
    PanelFornecedor = new QWidget(g);
    PanelFornecedor->setObjectName(QStringLiteral("PanelFornecedor"));
    // The closed panel is as high as the edit, 24, and clips the grid that starts at y 24.
    // PesquisaFornecedor makes it higher to let the list show.
    PanelFornecedor->setGeometry(10, 276, 420, 24);
    EditFornecedor = new QLineEdit(PanelFornecedor);
    EditFornecedor->setObjectName(QStringLiteral("EditFornecedor"));
    EditFornecedor->setGeometry(0, 0, 418, 24);
    // The edit and the grid both send their events through eventFilter of this form, which gives
    // the keys their meaning in the lookup.
    EditFornecedor->installEventFilter(this);
    DBGridFornecedor = new QTableWidget(PanelFornecedor);
    DBGridFornecedor->setObjectName(QStringLiteral("DBGridFornecedor"));
    DBGridFornecedor->setGeometry(0, 24, 416, 73);
    DBGridFornecedor->setColumnCount(3);
    DBGridFornecedor->setHorizontalHeaderLabels(
        {QStringLiteral("Nome"), QStringLiteral("Nome Fantasia"), QStringLiteral("Código")});
    DBGridFornecedor->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFornecedor->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridFornecedor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFornecedor->verticalHeader()->hide();
    DBGridFornecedor->horizontalHeader()->setStretchLastSection(true);
    DBGridFornecedor->setColumnWidth(0, 220);
    DBGridFornecedor->setColumnWidth(1, 110);
    DBGridFornecedor->installEventFilter(this);
    DBGridFornecedor->hide();
    connect(DBGridFornecedor, &QTableWidget::cellDoubleClicked, this, [this] { escolheDaLista(); });
    // Moving through the list previews the name in the edit without settling m_fornecedor. The row
    // is -1 when no cell is current, and m_encontrados is replaced before the grid gets its new
    // row count, so both limits are checked.
    connect(DBGridFornecedor, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < m_encontrados.size())
            EditFornecedor->setText(m_encontrados[linha].nome);
    });
    MontaRelPrevisaoCompra(*frxReportPrincipal);
}

// On 15 June the period is 16 May to 15 June and the forecast date 15 July. These defaults are set
// after the base FormShow, so they replace the dates it leaves.
void TformRelPrevisaoCompraFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const QDate hoje = QDate::currentDate();
    dtpInicial->setDate(hoje.addDays(-30));
    dtpFinal->setDate(hoje);
    dtpPrevista->setDate(hoje.addDays(30));
    CheckBoxQtdMinima->setChecked(true);
}

TOpcoesPrevisaoCompra TformRelPrevisaoCompraFast::Opcoes() const
{
    TOpcoesPrevisaoCompra o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    // The current date comes from the database server, not from the local clock used for the
    // defaults in FormShow. Every call of Opcoes reads it again.
    o.atual = shared::LeDataHoraServidor(&Conexao(), u'D').date();
    o.prevista = dtpPrevista->date();
    o.semMovimentacao = CheckBoxProdutosSemMov->isChecked();
    o.fornecedorPreferencial = CheckBoxFornecedor->isChecked();
    o.qtdMinimaMenor = CheckBoxQtdMinima->isChecked();
    o.filtroEstoque = CheckBoxFiltroEstoque->isChecked();
    o.ids = IdentificadoresDe(m_identificadores);
    // 0 stands for no settled supplier; text in the edit that has not been searched does not
    // change the id.
    o.fornecedor = m_fornecedor;
    return o;
}

// There are four outcomes: empty text clears the supplier and moves the focus on, one sure match
// settles it, no match clears it, and anything else opens the list with the supplier cleared until
// a row is chosen. nomeFantasia is handed on to the search.
void TformRelPrevisaoCompraFast::PesquisaFornecedor(bool nomeFantasia)
{
    const QString texto = EditFornecedor->text().trimmed();
    if (texto.isEmpty()) {
        m_fornecedor = 0;
        fechaLista();
        focusNextChild();
        return;
    }
    m_encontrados = PesquisaFornecedores(Conexao(), texto, nomeFantasia);
    // One hit is not enough by itself: FornecedorDoTexto must also accept it for the typed text.
    // Otherwise the single candidate is offered in the list for the user to confirm.
    if (m_encontrados.size() == 1 && FornecedorDoTexto(texto, m_encontrados.first())) {
        EditFornecedor->setText(m_encontrados.first().nome);
        m_fornecedor = m_encontrados.first().id;
        fechaLista();
        return;
    }
    // Cleared before both remaining exits, so the id of an earlier supplier cannot stay behind new
    // text.
    m_fornecedor = 0;
    if (m_encontrados.isEmpty()) {
        fechaLista();
        return;
    }
    DBGridFornecedor->setRowCount(int(m_encontrados.size()));
    for (int i = 0; i < m_encontrados.size(); ++i) {
        const TFornecedorEncontrado &f = m_encontrados[i];
        // The table takes ownership of the items, and setItem deletes the one that was in the
        // cell, so repeated searches need no cleanup.
        DBGridFornecedor->setItem(i, 0, new QTableWidgetItem(f.nome));
        DBGridFornecedor->setItem(i, 1, new QTableWidgetItem(f.nomeFantasia));
        DBGridFornecedor->setItem(i, 2, new QTableWidgetItem(QString::number(f.id)));
    }
    // 24 + 76 gives a height of 100, enough for the grid, which ends at 24 + 73 = 97. raise puts
    // the panel above neighbouring controls that it now overlaps.
    PanelFornecedor->resize(PanelFornecedor->width(), EditFornecedor->height() + 76);
    PanelFornecedor->raise();
    DBGridFornecedor->show();
    // Making the first row current can fire the preview handler, which overwrites the edit. The
    // comparison below therefore uses texto, the copy of what was typed.
    DBGridFornecedor->setCurrentCell(0, 0);
    DBGridFornecedor->setFocus();
    // True when the first hit was not found through its name, for example by its code. The
    // comparison ignores case, so "sil" counts as part of "SILVA".
    if (!m_encontrados.first().nome.contains(texto, Qt::CaseInsensitive))
        EditFornecedor->selectAll();
}

// Serves double click and Enter in the grid. It does not set m_fornecedor itself: for a row with
// id 57 the edit gets "57" and the search does the rest. The id has to be read before that search,
// which replaces m_encontrados.
void TformRelPrevisaoCompraFast::escolheDaLista()
{
    const int linha = DBGridFornecedor->currentRow();
    if (linha < 0 || linha >= m_encontrados.size())
        return;
    // the code goes into the edit and is searched again, which settles the supplier
    EditFornecedor->setText(QString::number(m_encontrados[linha].id));
    // The list is closed before the search, because PesquisaFornecedor may open it again when the
    // code does not lead to a sure match.
    fechaLista();
    EditFornecedor->setFocus();
    PesquisaFornecedor(false);
}

// Shrinks the panel back to the 24 of the edit, so it no longer covers the controls below.
// m_encontrados and m_fornecedor stay as they are.
void TformRelPrevisaoCompraFast::fechaLista()
{
    DBGridFornecedor->hide();
    PanelFornecedor->resize(PanelFornecedor->width(), 24);
}

// Returning true swallows the key, so Enter in the lookup does not go on to the dialog's default
// button. Events other than key presses, and keys without a meaning here, go to the base class.
bool TformRelPrevisaoCompraFast::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return TformRelPadraoPeriodoFast::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (objeto == EditFornecedor) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            PesquisaFornecedor(false);
            return true;
        }
        // F3 is the same search as Enter with nomeFantasia set.
        if (tecla->key() == Qt::Key_F3) {
            PesquisaFornecedor(true);
            return true;
        }
        if (tecla->key() == Qt::Key_Down && DBGridFornecedor->isVisible()) {
            DBGridFornecedor->setFocus();
            // Steps one row on and stops at the last: with three rows and row 2 current, min(3, 2)
            // stays at 2. Without a current row, -1 + 1 starts at row 0.
            DBGridFornecedor->setCurrentCell(
                std::min(DBGridFornecedor->currentRow() + 1, DBGridFornecedor->rowCount() - 1), 0);
            return true;
        }
    } else if (objeto == DBGridFornecedor) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            escolheDaLista();
            return true;
        }
        // Closes just the list; the key is consumed, so it does not reach the form, where Escape
        // would normally close a dialog.
        if (tecla->key() == Qt::Key_Escape) {
            fechaLista();
            EditFornecedor->setFocus();
            return true;
        }
        // Delete and every combination with Ctrl are consumed without effect while the grid has
        // the focus.
        if (tecla->key() == Qt::Key_Delete || tecla->modifiers() & Qt::ControlModifier)
            return true;
    }
    return TformRelPadraoPeriodoFast::eventFilter(objeto, evento);
}

void TformRelPrevisaoCompraFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // aguarde covers the query alone and is gone before the empty check.
        TAguardeRelatorio aguarde;
        m_linhas = CarregaPrevisaoCompra(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

// Opcoes is called a second time here, so the options given to the layout match the loaded rows
// only if the controls have not changed since CarregaConsultas.
void TformRelPrevisaoCompraFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelPrevisaoCompra(*frxReportPrincipal, Opcoes(), m_linhas, OpcoesRelatorio.mascaraQuant,
                               OpcoesRelatorio.mascaraPreco);
}

} // namespace tavil::backoffice
