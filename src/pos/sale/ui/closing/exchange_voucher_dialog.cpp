#include "pos/sale/ui/closing/exchange_voucher_dialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace tavil::pos::fechamento {

namespace {

// The mark field in the rules' own list, which holds "S" for a marked item; sCampoChecado names
// the source's field instead.
const QString kChecado = QStringLiteral("CHECADO");

} // namespace

TFCompTroca::TFCompTroca(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_regras(std::make_unique<TComprovanteTroca>(conexao))
{
    setObjectName(QStringLiteral("FCompTroca"));
    setWindowTitle(QStringLiteral("Comprovante de Troca - Itens"));
    resize(524, 339);
    // Starts from the rules' own names, so an opener sets only those that differ; aplicaNomes
    // hands them back at each redraw.
    sCampoID = m_regras->sCampoID;
    sCampoDescricao = m_regras->sCampoDescricao;
    sCampoChecado = m_regras->sCampoChecado;
    sCampoNumItem = m_regras->sCampoNumItem;
    DBCtrlGrid1 = new QTableWidget(0, 3, this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setGeometry(10, 48, 504, 10 * 24 + 2);
    DBCtrlGrid1->horizontalHeader()->hide();
    DBCtrlGrid1->verticalHeader()->hide();
    DBCtrlGrid1->verticalHeader()->setDefaultSectionSize(24);
    DBCtrlGrid1->setColumnWidth(0, 30);
    DBCtrlGrid1->setColumnWidth(1, 80);
    DBCtrlGrid1->horizontalHeader()->setStretchLastSection(true);
    DBCtrlGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBCtrlGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGrid1->setFont(QFont(QStringLiteral("Calibri"), 11));
    DBCtrlGrid1->installEventFilter(this);
    connect(DBCtrlGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // Filling the table also emits itemChanged, and only column 0 carries a box.
        if (m_atualizando || i->column() != 0)
            return;
        m_regras->CDSItens.setRecNo(i->row() + 1);
        const bool marcado = i->checkState() == Qt::Checked;
        // AlternaMarca flips the mark instead of setting it, so it runs only when list and box
        // disagree; otherwise a change that left the box alone would invert the mark.
        if ((m_regras->CDSItens.fieldByName(kChecado).asString() == QStringLiteral("S")) != marcado)
            m_regras->AlternaMarca();
        DBCtrlGrid1->setFocus();
    });
    connect(DBCtrlGrid1, &QTableWidget::currentCellChanged, this,
            [this](int linha) {
                if (!m_atualizando && linha >= 0)
                    m_regras->CDSItens.setRecNo(linha + 1);
            });
    cbTodos = new QCheckBox(QStringLiteral("Todos"), this);
    cbTodos->setObjectName(QStringLiteral("cbTodos"));
    cbTodos->setGeometry(12, 339 - 38, 100, 24);
    // clicked fires on user action only, so the setChecked calls in AtualizaGrade don't come back
    // here and re-mark every item.
    connect(cbTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        m_regras->MarcaTodos(marcado);
        AtualizaGrade();
        DBCtrlGrid1->setFocus();
    });
    btnOk->move(524 - 105 - 12, 339 - 29 - 12);
    btnSair->move(524 - 2 * 105 - 20, 339 - 29 - 12);
    btnSair->hide();
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TFCompTroca::~TFCompTroca() = default;

void TFCompTroca::setbPode_Cancelar(bool pode)
{
    m_podeCancelar = pode;
    btnSair->setVisible(pode);
}

void TFCompTroca::aplicaNomes()
{
    m_regras->sCampoID = sCampoID;
    m_regras->sCampoDescricao = sCampoDescricao;
    m_regras->sCampoChecado = sCampoChecado;
    m_regras->sCampoNumItem = sCampoNumItem;
}

void TFCompTroca::AtualizaGrade()
{
    aplicaNomes();
    m_atualizando = true;
    ClientDataSet &l = m_regras->CDSItens;
    const int atual = l.recNo();
    DBCtrlGrid1->setRowCount(l.recordCount());
    for (int i = 0; i < l.recordCount(); ++i) {
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(l.valueAt(i, l.fieldByName(kChecado).index()).toString() == QStringLiteral("S")
                                 ? Qt::Checked
                                 : Qt::Unchecked);
        DBCtrlGrid1->setItem(i, 0, marca);
        // The table owns its items, and setItem deletes the one it replaces.
        DBCtrlGrid1->setItem(i, 1, new QTableWidgetItem(l.valueAt(i, l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).index()).toString()));
        DBCtrlGrid1->setItem(i, 2, new QTableWidgetItem(l.valueAt(i, l.fieldByName(QStringLiteral("PRODUTO")).index()).toString()));
    }
    if (m_regras->todosMarcados == 1)
        cbTodos->setChecked(true);
    else if (m_regras->todosMarcados == 0)
        cbTodos->setChecked(false);
    // Restores the record that was current before the redraw: record 3 selects row 2. With no
    // current record, the selection is left alone.
    if (atual > 0) {
        l.setRecNo(atual);
        DBCtrlGrid1->setCurrentCell(atual - 1, 0);
    }
    m_atualizando = false;
}

void TFCompTroca::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    AtualizaGrade();
    DBCtrlGrid1->setFocus();
}

void TFCompTroca::alternaLinha(int linha)
{
    // currentRow() is -1 when no cell is current, as in an empty table.
    if (linha < 0)
        return;
    m_regras->CDSItens.setRecNo(linha + 1);
    m_regras->AlternaMarca();
    AtualizaGrade();
}

bool TFCompTroca::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBCtrlGrid1 && evento->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(evento);
        if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
            return true;
        // Consumed here because the table itself toggles a checkable cell on Space, and the second
        // flip would undo the first.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
            alternaLinha(DBCtrlGrid1->currentRow());
            return true;
        }
        if (e->key() == Qt::Key_F3 || e->key() == Qt::Key_Escape) {
            keyPressEvent(e);
            return true;
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFCompTroca::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        accept();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        // Without permission Esc is swallowed, since QDialog's own handling would reject the
        // dialog.
        if (m_podeCancelar)
            reject();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos::fechamento
