/*
 * Fills a grid that cannot be edited with the advances of one or more pre-sales and waits to be
 * closed. Both constructors end in the list one, whose last step is `carrega`, so the rows are a
 * snapshot taken while the dialog is being built. The connection is used during that load and not
 * kept.
 */
#include "pos/sale/ui/closing/advances_summary_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "pos/sale/closing/imported_charges.h"

namespace tavil::pos::fechamento {

TFResumoAdiantamentos::TFResumoAdiantamentos(QWidget *dono, platform::db::Connection &AConexao, int AId_Prevenda)
    : TFResumoAdiantamentos(dono, AConexao, QList<int>{AId_Prevenda})
{
}

TFResumoAdiantamentos::TFResumoAdiantamentos(QWidget *dono, platform::db::Connection &AConexao,
                                             const QList<int> &AIn_Id_Prevenda)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("FResumoAdiantamentos"));
    setWindowTitle(QStringLiteral("Resumo adiantamentos"));
    auto *layout = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Forma"), QStringLiteral("Valor"), QStringLiteral("Observação")});
    DBGrid1->setColumnWidth(0, 150);
    DBGrid1->setColumnWidth(1, 100);
    DBGrid1->setColumnWidth(2, 1000);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    layout->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    botoes->addWidget(btnOK);
    layout->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 300);
    carrega(AConexao, AIn_Id_Prevenda);
}

void TFResumoAdiantamentos::carrega(platform::db::Connection &conexao, const QList<int> &preVendas)
{
    // With no pre-sales the grid stays empty and nothing is asked of the database.
    if (preVendas.isEmpty())
        return;
    for (const fechamento::TAdiantamentoPreVenda &a :
         fechamento::LeAdiantamentosPreVendas(conexao, preVendas)) {
        // The row count before the insert is the index of the new last row, so the grid keeps the
        // order in which the advances were read.
        const int linha = DBGrid1->rowCount();
        DBGrid1->insertRow(linha);
        DBGrid1->setItem(linha, 0, new QTableWidgetItem(a.forma));
        auto *valor = new QTableWidgetItem(platform::FormatCurr(QStringLiteral("###,###,##0.00"), a.valor));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(linha, 1, valor);
        DBGrid1->setItem(linha, 2, new QTableWidgetItem(a.obs));
    }
    // Gives the arrow keys a starting row; an empty grid has no cell to select.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TFResumoAdiantamentos::keyPressEvent(QKeyEvent *event)
{
    // Both keys end the dialog as rejected, while the button accepts it; there is nothing to save,
    // so the two results differ in the return code alone.
    if (event->key() == Qt::Key_F3 || event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier))
        return; // ignored
    QDialog::keyPressEvent(event);
}

} // namespace tavil::pos::fechamento
