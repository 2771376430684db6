/*
 * Lets the user pick a day and then one of the register closings found for it.
 * CarregaFechamentos() refills the grid whenever the date changes and keeps each closing's id and
 * time in its row. btnOkClick(), reached by the button, F3 or a double click, copies them from the
 * current row into iIDCaixa and dDataCaixa. The caller should read these only after the dialog was
 * accepted.
 */
#include "pos/shift/ui/closing_date_filter_form.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "platform/db/query.h"
#include "pos/shift/consultas_fechamento.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

TfrmFiltroFechamento::TfrmFiltroFechamento(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmFiltroFechamento"));
    setWindowTitle(QStringLiteral("Selecione a Data do Fechamento"));
    dtpData = new QDateEdit(QDate::currentDate(), this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpData->setGeometry(16, 50, 160, 28);
    dtpData->installEventFilter(this);
    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("DATA")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Computed once from the dialog's size at this point: 16 on each side, 84 above and 56 below.
    // A 400 by 300 dialog would give a grid of 368 by 160.
    DBGrid1->setGeometry(16, 84, width() - 32, height() - 84 - 56);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    setTabOrder(dtpData, DBGrid1);
    setTabOrder(DBGrid1, btnOk);
    setTabOrder(btnOk, btnSair);
    // Connected after the date was set, and an initial value emits no dateChanged, hence the
    // explicit CarregaFechamentos() call below for today's closings.
    connect(dtpData, &QDateEdit::dateChanged, this, &TfrmFiltroFechamento::CarregaFechamentos);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmFiltroFechamento::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmFiltroFechamento::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    CarregaFechamentos();
    dtpData->setFocus();
}

void TfrmFiltroFechamento::CarregaFechamentos()
{
    // Removing the rows also deletes their items, so no pointer to an item may be kept across a
    // reload.
    DBGrid1->setRowCount(0);
    const QDate dia = dtpData->date();
    for (const TFechamentoDoDia &f : TConsultasFechamento(m_conexao).FechamentosDoDia(dia)) {
        const int linha = DBGrid1->rowCount();
        DBGrid1->insertRow(linha);
        const QDateTime quando = f.fechamento;
        auto *item = new QTableWidgetItem(quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        // The id and the full QDateTime travel with the item, so btnOkClick() does not have to
        // parse the text, which stops at seconds.
        item->setData(Qt::UserRole, f.idPdvMov);
        item->setData(Qt::UserRole + 1, quando);
        DBGrid1->setItem(linha, 0, item);
    }
}

void TfrmFiltroFechamento::btnOkClick()
{
    // currentRow() is -1 when no row is current, as in an empty grid. The dialog then stays open
    // and the results keep their earlier values.
    QTableWidgetItem *item = DBGrid1->currentRow() >= 0 ? DBGrid1->item(DBGrid1->currentRow(), 0) : nullptr;
    if (!item) {
        shared::CaixaMensagem(QStringLiteral("Favor informe uma data para geração do relatório"),
                              QStringLiteral("Morvane Software e Sistemas"),
                              platform::MbOk | platform::MbIconInformation);
        return;
    }
    iIDCaixa = item->data(Qt::UserRole).toInt();
    dDataCaixa = item->data(Qt::UserRole + 1).toDateTime();
    accept();
}

bool TfrmFiltroFechamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dtpData && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Reloads even when the date has not changed, which dateChanged alone would not do.
            CarregaFechamentos();
            // The first row becomes current, so F3 can confirm it at once. On a day without
            // closings the grid gets the focus but has no row to confirm.
            DBGrid1->setFocus();
            if (DBGrid1->rowCount() > 0)
                DBGrid1->setCurrentCell(0, 0);
            return true;
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TfrmFiltroFechamento::keyPressEvent(QKeyEvent *evento)
{
    // Takes the same path as btnOk, including the message when no closing is selected; other keys
    // go to the base class.
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
