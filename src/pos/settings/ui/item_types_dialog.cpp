/*
 * Shows the item types in a two-column grid and lets the user flip each one's mark before saving
 * them together. The list cdsTipoItem holds the marks being edited, and a grid row has the same
 * index as its list entry. The constructor loads the list and draws it; a double click or Space
 * changes the list and then the cell. OK hands the list, not the grid's check states, to
 * GravaTiposItem, and leaving any other way discards it with the dialog.
 */
#include "pos/settings/ui/item_types_dialog.h"

#include <algorithm>
#include <exception>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/header_caption.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

// Keeps a reference to the connection, which must outlive the dialog because btnOkClick uses it
// again.
TFrmExibirTipoItem::TFrmExibirTipoItem(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmExibirTipoItem"));
    setWindowTitle(QStringLiteral("Tipos de Item"));
    resize(330, 360);
    auto *layout = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(2);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Exibe")});
    DBGrid1->setColumnWidth(0, 230);
    // Never narrower than 35 pixels, and wider when the caption needs it.
    DBGrid1->setColumnWidth(1, std::max(35, platform::ui::HeaderCaptionWidth(DBGrid1->horizontalHeader(),
                                                                             QStringLiteral("Exibe"))));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false); // Tab goes on to the buttons
    DBGrid1->verticalHeader()->hide();
    // Lets eventFilter see the grid's keys before the grid handles them.
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Without this, Enter pressed in the grid could trigger one of the buttons, as QDialog does
    // with auto-default ones.
    btnOk->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TFrmExibirTipoItem::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The cell's position is ignored: the click has already made its row the current one, which
    // DBGrid1DblClick reads.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });

    cdsTipoItem = CarregaTiposItem(m_conexao);
    DBGrid1->setRowCount(int(cdsTipoItem.size()));
    for (int i = 0; i < cdsTipoItem.size(); ++i)
        mostraLinha(i);
    // Selecting the first row lets Space work at once; with no rows the current row stays -1.
    if (!cdsTipoItem.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// The row must already exist, so setRowCount comes first. The table takes ownership of both items
// and deletes those they replace.
void TFrmExibirTipoItem::mostraLinha(int linha)
{
    const TTipoItemExibido &t = cdsTipoItem[linha];
    auto *descricao = new QTableWidgetItem(t.descricao);
    auto *exibe = new QTableWidgetItem;
    // Drawn as a check box, not the letter.
    exibe->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    exibe->setCheckState(t.marcado ? Qt::Checked : Qt::Unchecked);
    exibe->setTextAlignment(Qt::AlignCenter);
    DBGrid1->setItem(linha, 0, descricao);
    DBGrid1->setItem(linha, 1, exibe);
}

void TFrmExibirTipoItem::DBGrid1DblClick()
{
    // -1 when no row is current, as in an empty grid; the check keeps it from indexing the list.
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= cdsTipoItem.size())
        return;
    cdsTipoItem[linha].marcado = !cdsTipoItem[linha].marcado;
    DBGrid1->item(linha, 1)->setCheckState(cdsTipoItem[linha].marcado ? Qt::Checked : Qt::Unchecked);
}

void TFrmExibirTipoItem::btnOkClick()
{
    try {
        GravaTiposItem(m_conexao, cdsTipoItem);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os tipos de item: ") +
                                   QString::fromUtf8(e.what()),
                               platform::MessageKind::Error);
        // Skips accept, so the dialog stays open with the marks still in the list for another try.
        return;
    }
    accept();
}

bool TFrmExibirTipoItem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true; // rows are never deleted
        if (tecla->key() == Qt::Key_Space) {
            DBGrid1DblClick();
            // Consumes the key; otherwise the table would apply its own Space handling, which can
            // toggle a checkable cell again.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::pos
