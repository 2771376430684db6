/*
 * Lists the advance payments recorded against one or more pre-sales in a read-only grid that the
 * operator can only look at and close. Both constructors end in the same one, which builds the
 * widgets and then has `carrega` fill the grid with a single query. The rows are read once, during
 * construction, so advances recorded later appear only in a new dialog. Closing by OK or by key
 * changes no data; only the dialog's result code differs.
 */
#include "pos/sale/closing/ui/advances_summary_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/db/query.h"

namespace tavil::pos::fechamento {

TFResumoAdiantamentos::TFResumoAdiantamentos(QWidget *dono, platform::db::Connection &AConexao, int AId_Prevenda)
    : TFResumoAdiantamentos(dono, AConexao, QList<int>{AId_Prevenda})
{
}

// The single pre-sale constructor delegates here with a one-element list, so layout and loading
// exist in one place. The widgets are children of the dialog, and Qt deletes them with it.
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
    // Loading comes last because `carrega` writes straight into `DBGrid1`, which must exist with
    // its three columns by then.
    carrega(AConexao, AIn_Id_Prevenda);
}

void TFResumoAdiantamentos::carrega(platform::db::Connection &conexao, const QList<int> &preVendas)
{
    // With no ids the statement would contain "in ()", which is not valid SQL, so the grid is left
    // empty without querying.
    if (preVendas.isEmpty())
        return;
    QStringList marcadores;
    // One named parameter is made per id: for the ids 7 and 9 the filter becomes "in (:P0, :P1)".
    // The loop that binds the values must produce the same names in the same order.
    for (int i = 0; i < preVendas.size(); ++i)
        marcadores << QStringLiteral(":P%1").arg(i);
    platform::db::Query q(conexao,
                          QStringLiteral("select F.DESCRICAO, A.VLR_PAGTO as VALOR, A.OBS from TB_PREVENDA_ADIANTAMENTO A "
                                         "inner join TB_FORMA_PAGTO_NFCE F on A.ID_FMANFCE = F.ID_FMANFCE where "
                                         "A.ID_PREVENDA in (%1) order by A.ID_PV_ADIANT")
                              .arg(marcadores.join(QStringLiteral(", "))));
    for (int i = 0; i < preVendas.size(); ++i)
        q.param(QStringLiteral("P%1").arg(i)).setInteger(preVendas[i]);
    for (q.open(); !q.eof(); q.next()) {
        const int linha = DBGrid1->rowCount();
        DBGrid1->insertRow(linha);
        DBGrid1->setItem(linha, 0, new QTableWidgetItem(q.field(0).asString()));
        // The amount is stored as already formatted text, so the cell holds no number to calculate
        // with.
        auto *valor = new QTableWidgetItem(
            platform::FormatCurr(QStringLiteral("###,###,##0.00"), q.field(1).asCurrency()));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(linha, 1, valor);
        DBGrid1->setItem(linha, 2, new QTableWidgetItem(q.field(2).asString()));
    }
    // The first row becomes current so the arrow keys have a starting point; an empty result has
    // no cell to select.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

// F3 closes like Escape, both with the rejected result. Keys not handled here go on to `QDialog`,
// which keeps its usual handling of Enter.
void TFResumoAdiantamentos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 || event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier))
        return; // ignored
    QDialog::keyPressEvent(event);
}

} // namespace tavil::pos::fechamento
