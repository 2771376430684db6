/*
 * Fills a two-column grid with PIX keys and hands the chosen row back through public fields. The
 * caller sets id_conta or selectFiltro before showing the dialog, because the query runs in
 * showEvent and not in the constructor. Every row keeps its account and key ids as item data on
 * the description cell, so btnOKClick reads its outputs from the grid alone. A change of the
 * current cell, by the user or by Carrega, passes through LinhaAlterada, which decides on the red
 * notice.
 */
#include "shared/routines/finance/ui/chave_pix_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/routines/finance/chaves_pix.h"

namespace tavil::shared {

namespace {

// Compared with the description of a row, accent included, so it must stay equal to the text that
// ChavesPixParaEscolha delivers for such keys.
const QString kPixEstatico = QStringLiteral("PIX Estático");

enum Coluna { ColDescricao, ColChave };
// Qt::UserRole is the first role free for application data; PapelId takes the next number, so the
// two ids share one cell without overwriting each other or its text.
enum Papel { PapelConta = Qt::UserRole, PapelId };

} // namespace

TFApresentaChavePIX::TFApresentaChavePIX(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FApresentaChavePIX"));
    setWindowTitle(QStringLiteral("Selecione a chave PIX para geração do QRCode"));
    auto *layout = new QVBoxLayout(this);

    DBCtrlGridCategorias = new QTableWidget(0, 2, this);
    DBCtrlGridCategorias->setObjectName(QStringLiteral("DBCtrlGridCategorias"));
    DBCtrlGridCategorias->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("Chave PIX")});
    DBCtrlGridCategorias->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBCtrlGridCategorias->setSelectionMode(QAbstractItemView::SingleSelection);
    DBCtrlGridCategorias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGridCategorias->verticalHeader()->hide();
    DBCtrlGridCategorias->horizontalHeader()->setStretchLastSection(true);
    DBCtrlGridCategorias->setColumnWidth(ColDescricao, 200);
    // Room for eight rows: with a section size of 30 and a header hint of 25, the minimum height
    // is 30 * 8 + 25 + 4 = 269 pixels.
    const int linha = DBCtrlGridCategorias->verticalHeader()->defaultSectionSize();
    DBCtrlGridCategorias->setMinimumHeight(linha * 8 +
                                           DBCtrlGridCategorias->horizontalHeader()->sizeHint().height() + 4);
    DBCtrlGridCategorias->setMinimumWidth(520);
    DBCtrlGridCategorias->installEventFilter(this);
    layout->addWidget(DBCtrlGridCategorias);

    lblObs =
        new QLabel(QStringLiteral("Obs: Para o PIX Estático, você não poderá realizar a baixa automática no "
                                  "receber contas. Será necessário realizar manualmente."),
                   this);
    lblObs->setObjectName(QStringLiteral("lblObs"));
    lblObs->setWordWrap(true);
    lblObs->setStyleSheet(QStringLiteral("color: red;"));
    lblObs->hide();
    layout->addWidget(lblObs);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnOK);
    layout->addLayout(botoes);

    connect(btnOK, &QPushButton::clicked, this, &TFApresentaChavePIX::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFApresentaChavePIX::btnCancelarClick);
    connect(DBCtrlGridCategorias, &QTableWidget::currentCellChanged, this, [this] { LinhaAlterada(); });
}

void TFApresentaChavePIX::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reloading on every show event drops the earlier selection and goes back to the first row.
    Carrega();
}

void TFApresentaChavePIX::Carrega()
{
    const std::vector<TChavePixConta> chaves = ChavesPixParaEscolha(selectFiltro, id_conta);
    // Emptied first, so that a second show does not append the same keys again.
    DBCtrlGridCategorias->setRowCount(0);
    for (const TChavePixConta &c : chaves) {
        const int linha = DBCtrlGridCategorias->rowCount();
        DBCtrlGridCategorias->insertRow(linha);
        auto *descricao = new QTableWidgetItem(c.descricao);
        descricao->setData(PapelConta, c.idBankAccount);
        descricao->setData(PapelId, c.idBancoPix);
        DBCtrlGridCategorias->setItem(linha, ColDescricao, descricao);
        DBCtrlGridCategorias->setItem(linha, ColChave, new QTableWidgetItem(c.chave));
    }
    // Choosing the first row fires currentCellChanged, so the notice also reacts to the
    // preselected key. An empty list leaves no current row.
    if (DBCtrlGridCategorias->rowCount() > 0)
        DBCtrlGridCategorias->setCurrentCell(0, ColDescricao);
    DBCtrlGridCategorias->setFocus();
}

void TFApresentaChavePIX::LinhaAlterada()
{
    // Without a current row currentRow() is -1 and item() returns null, hence the test on item
    // below.
    const QTableWidgetItem *item =
        DBCtrlGridCategorias->item(DBCtrlGridCategorias->currentRow(), ColDescricao);
    if (item && item->text() == kPixEstatico)
        lblObs->show(); // stays visible for the rest of the dialog
}

void TFApresentaChavePIX::btnOKClick()
{
    // With no current row both items are null: the dialog still closes as accepted, with empty
    // texts and idBancoPix 0.
    const int linha = DBCtrlGridCategorias->currentRow();
    const QTableWidgetItem *descricao = DBCtrlGridCategorias->item(linha, ColDescricao);
    const QTableWidgetItem *chave = DBCtrlGridCategorias->item(linha, ColChave);
    id_accountbank = descricao ? descricao->data(PapelConta).toString() : QString();
    idBancoPix = descricao ? descricao->data(PapelId).toInt() : 0;
    descBanco = descricao ? descricao->text() : QString();
    chavePix = chave ? chave->text() : QString();
    accept();
}

void TFApresentaChavePIX::btnCancelarClick()
{
    reject();
}

bool TFApresentaChavePIX::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBCtrlGridCategorias && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the numeric keypad. Returning true ends
        // the event here; otherwise it could travel on to QDialog, which presses its default
        // button on Enter.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnOK->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavil::shared
