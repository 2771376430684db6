/*
 * Fills a table with one checkable row per account while the dialog is being built, lets the user
 * flip the marks one at a time or all together, and passes the ids of the unmarked rows to the
 * database routine on OK. The table and Contas run in parallel: row i shows Contas[i], so the
 * current marks live in column 0 of the table while the ids come from the vector. Toggling a row
 * does not touch Contas, whose marks stay as loaded.
 */
#include "backoffice/reports/accounts/ui/selecionar_contas_dialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "platform/db/db_error.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

TFormSelecionarContas::TFormSelecionarContas(platform::db::Connection &conexao,
                                             const TOpcoesResultados &grupos, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormSelecionarContas"));
    setWindowTitle(QStringLiteral("Selecionar contas"));
    setFixedSize(691, 521);
    auto *rotulo =
        new QLabel(QStringLiteral("Marque as contas que deseja gerar no relatório de resultados"), this);
    rotulo->setGeometry(10, 8, 670, 20);
    dbgContas = new QTableWidget(this);
    dbgContas->setObjectName(QStringLiteral("dbgContas"));
    dbgContas->setGeometry(10, 32, 671, 420);
    dbgContas->setColumnCount(5);
    dbgContas->setHorizontalHeaderLabels({QStringLiteral("º"), QStringLiteral("Identificador"),
                                          QStringLiteral("Descrição"), QStringLiteral("Grupo"),
                                          QStringLiteral("Descrição conta pai")});
    dbgContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgContas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgContas->verticalHeader()->hide();
    dbgContas->setColumnWidth(0, 24);
    dbgContas->setColumnWidth(2, 260);
    // The filter sees the table's events before the table does, which is how the space bar reaches
    // pMarca.
    dbgContas->installEventFilter(this);
    connect(dbgContas, &QTableWidget::cellDoubleClicked, this, [this] { pMarca(); });
    chbxMarcarDesmarcar = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos"), this);
    chbxMarcarDesmarcar->setObjectName(QStringLiteral("chbxMarcarDesmarcar"));
    chbxMarcarDesmarcar->setGeometry(10, 462, 250, 20);
    chbxMarcarDesmarcar->setChecked(true);
    // clicked comes from the user's action and not from setChecked, so the initial tick above
    // changes no row. The loop relies on an item in column 0 of each row, which the fill loop
    // below creates.
    connect(chbxMarcarDesmarcar, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int i = 0; i < dbgContas->rowCount(); ++i)
            dbgContas->item(i, 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        if (dbgContas->rowCount() > 0)
            dbgContas->setCurrentCell(0, 1);
    });
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(480, 486, 95, 28);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(586, 486, 95, 28);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The vector's order becomes the row order. Sorting one without the other would pair marks
    // with the wrong ids in btnOKClick.
    Contas = ContasResultados(conexao, grupos, true);
    dbgContas->setRowCount(int(Contas.size()));
    for (int i = 0; i < int(Contas.size()); ++i) {
        const TContaResultado &c = Contas[size_t(i)];
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        marca->setCheckState(c.marcado ? Qt::Checked : Qt::Unchecked);
        dbgContas->setItem(i, 0, marca);
        dbgContas->setItem(i, 1, new QTableWidgetItem(QString::number(c.id)));
        dbgContas->setItem(i, 2, new QTableWidgetItem(c.descricao));
        dbgContas->setItem(i, 3, new QTableWidgetItem(c.tipo));
        dbgContas->setItem(i, 4, new QTableWidgetItem(c.descPai));
    }
    // pMarca acts on the current row, so selecting the first one makes the space bar work at once.
    // An empty list has no cell to select.
    if (!Contas.empty())
        dbgContas->setCurrentCell(0, 1);
}

void TFormSelecionarContas::pMarca()
{
    const int linha = dbgContas->currentRow();
    if (linha < 0)
        return;
    QTableWidgetItem *m = dbgContas->item(linha, 0);
    m->setCheckState(m->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TFormSelecionarContas::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true keeps the key from the table. With column 0 current, the table would flip the
    // checkbox itself and undo the toggle just made.
    if (objeto == dbgContas && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
        pMarca();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormSelecionarContas::btnOKClick()
{
    // With ids 7, 9 and 12 listed and 9 unmarked, the list holds just 9; with all rows marked it
    // is empty.
    QList<int> desmarcadas;
    for (int i = 0; i < dbgContas->rowCount(); ++i)
        if (dbgContas->item(i, 0)->checkState() != Qt::Checked)
            desmarcadas << Contas[size_t(i)].id;
    try {
        GravaContasResultados(m_conexao, desmarcadas);
    } catch (const platform::db::DbError &e) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível gravar a escolha das contas; a escolha anterior foi "
                           "mantida.\r%1")
                .arg(e.message()),
            shared::MessageKind::Warning);
        // The dialog stays open with its marks intact, so the user can press OK again or cancel.
        return;
    }
    accept();
}

} // namespace tavil::backoffice
