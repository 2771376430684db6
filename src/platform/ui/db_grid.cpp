/*
 * Keeps a table view and a dataset's cursor on the same record, and paints, sizes and edits the
 * cells. A move in the dataset arrives through followCursor and a move in the view through
 * currentChanged; both set m_syncing while they work, so that neither answers the other. Painting
 * passes through a delegate that lets onDrawColumnCell change a cell's look first. The model is
 * created by setDataSource, which has to come before setColumns, because columns set without a
 * model are dropped.
 */
#include "platform/ui/db_grid.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/header_caption.h"

namespace tavil::platform::ui {

namespace {

class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(DBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_grid->onDrawColumnCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        dataset::ClientDataSet *ds = m_grid->dataSet();
        GridCell cell;
        // Rows count from 0 and records from 1: row 4 is record 5.
        cell.recNo = index.row() + 1;
        cell.column = index.column();
        cell.selected = option.state & QStyle::State_Selected;
        cell.gridFocused = m_grid->hasFocus();
        cell.datasetEmpty = !ds || ds->isEmpty();
        m_grid->onDrawColumnCell(cell);
        // The option is const, so the changes go into a copy that lasts for this one cell.
        QStyleOptionViewItem opt = option;
        if (cell.brush.isValid()) {
            painter->fillRect(option.rect, cell.brush);
            // A selected cell is painted with the Highlight colour, which would cover the brush
            // just filled in. Both highlight colours are replaced, with white text when the
            // handler gave no font colour.
            if (cell.selected) {
                opt.palette.setColor(QPalette::Highlight, cell.brush);
                opt.palette.setColor(QPalette::HighlightedText,
                                     cell.fontColor.isValid() ? cell.fontColor : QColor(Qt::white));
            }
        }
        if (cell.fontColor.isValid())
            opt.palette.setColor(QPalette::Text, cell.fontColor);
        if (cell.bold)
            opt.font.setBold(true);
        if (cell.strikeOut)
            opt.font.setStrikeOut(true);
        // With drawValue false the cell shows just the brush or, without one, what the view
        // painted beneath.
        if (cell.drawValue) {
            if (cell.brush.isValid() && !cell.selected)
                opt.backgroundBrush = cell.brush;
            QStyledItemDelegate::paint(painter, opt, index);
        }
    }

private:
    // A plain pointer is enough: the grid is the delegate's parent, so it outlives it.
    DBGrid *m_grid;
};

} // namespace

DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Outside an open cell editor, Tab goes to the next control of the window instead of the next
    // cell.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    // A font 16 pixels high gives rows of 22 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    setItemDelegate(new CellDelegate(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DBGrid::titleClick);
    // The header receives font changes of its own, which changeEvent of the grid does not see;
    // eventFilter catches them.
    horizontalHeader()->installEventFilter(this);
}

void DBGrid::setDataSource(dataset::DataSource *source)
{
    // Deleting the old model also ends the connections made to its signals below. On the first
    // call the pointer is null and nothing happens.
    delete m_model;
    m_model = new dataset::DataSetModel(source, this);
    setModel(m_model);
    // onCellEdited is looked up at each write, so it may be set or replaced after this call. When
    // it is set, its result is the answer and writeText is not called.
    m_model->writeCell = [this](int column, const QString &text) {
        return onCellEdited ? onCellEdited(column, text) : m_model->writeText(column, text);
    };
    connect(source, &dataset::DataSource::dataChanged, this, &DBGrid::followCursor);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation o, int first, int last) {
                if (o == Qt::Horizontal)
                    fitCaptions(first, last);
            });
    // Connected after setModel, so the view's own handling of the reset, which drops the current
    // cell, has already run when the widths and the cursor's row are restored here.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        followCursor();
    });
    // The new model has sent no reset yet, so the first sizing and positioning are done directly.
    applyWidths();
    followCursor();
}

dataset::DataSource *DBGrid::dataSource() const
{
    return m_model ? m_model->dataSource() : nullptr;
}

dataset::ClientDataSet *DBGrid::dataSet() const
{
    return m_model ? m_model->dataSet() : nullptr;
}

void DBGrid::setColumns(const QVector<dataset::GridColumn> &columns)
{
    if (!m_model)
        return;
    m_model->setColumns(columns);
    // An editable column that is hidden does not count: with no visible one the view has no edit
    // triggers at all.
    const bool digitavel = std::any_of(columns.begin(), columns.end(),
                                       [](const dataset::GridColumn &c) { return c.visible && c.editable; });
    setEditTriggers(digitavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
    applyWidths();
}

int DBGrid::columnCountShown() const
{
    return m_model ? m_model->columnCount() : 0;
}

QString DBGrid::columnTitle(int column) const
{
    return m_model ? m_model->headerData(column, Qt::Horizontal).toString() : QString();
}

void DBGrid::setColumnTitle(int column, const QString &title)
{
    if (m_model)
        m_model->setColumnTitle(column, title);
}

dataset::Field *DBGrid::columnField(int column) const
{
    return m_model ? m_model->fieldOf(column) : nullptr;
}

int DBGrid::captionWidth(int column) const
{
    return HeaderCaptionWidth(horizontalHeader(), columnTitle(column));
}

int DBGrid::defaultWidth(int column) const
{
    const dataset::Field *f = m_model ? m_model->fieldOf(column) : nullptr;
    if (!f)
        return std::max(64, captionWidth(column));
    // a text by the font's average letter; a date, a time or a number by its digits, as wide as bold ones
    int value = fontMetrics().averageCharWidth() * f->displayWidth() + 12;
    // With a display width of 10 and an average letter of 6 pixels the first estimate is 10 * 6 +
    // 12 = 72. If a bold digit is 8 pixels wide, ten zeros give 80 + 12 = 92, and the larger value
    // wins.
    if (dataset::valueStorage(f->dataType()) != dataset::ValueStorage::Text) {
        QFont bold = font();
        bold.setBold(true);
        QString sample(f->displayWidth(), QLatin1Char('0'));
        value = std::max(value, QFontMetrics(bold).horizontalAdvance(sample) + 12);
    }
    return std::max(value, captionWidth(column));
}

void DBGrid::applyWidths()
{
    if (!m_model)
        return;
    // A width of 0 or less means the column has none of its own and gets defaultWidth. A width of
    // 40 under a caption that needs 55 becomes 55.
    const auto cols = m_model->effectiveColumns();
    // a width of its own (the window's, the user's stored one) never cuts the caption when the list opens
    for (int i = 0; i < cols.size(); ++i)
        setColumnWidth(i, cols[i].width > 0 ? std::max(cols[i].width, captionWidth(i)) : defaultWidth(i));
}

void DBGrid::fitCaptions(int first, int last)
{
    // a caption changed (its order marker) widens a column that no longer holds it
    if (!m_model)
        return;
    const int columns = m_model->columnCount();
    // The range is clamped to the columns the model has. A column that is already wide enough is
    // left alone, so a wider size set by the user survives a change of caption.
    for (int i = std::max(0, first); i <= last && i < columns; ++i)
        if (columnWidth(i) < captionWidth(i))
            setColumnWidth(i, captionWidth(i));
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed; the base's answer is returned, so the header still handles it.
    if (watched == horizontalHeader() && event->type() == QEvent::FontChange)
        applyWidths();
    return QTableView::eventFilter(watched, event);
}

void DBGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyWidths();
}

void DBGrid::followCursor()
{
    dataset::ClientDataSet *ds = dataSet();
    // When m_syncing is set by currentChanged, the view is already on the record the dataset is
    // moving to.
    if (!ds || !m_model || m_syncing)
        return;
    m_syncing = true;
    if (ds->isEmpty() || m_model->columnCount() == 0)
        clearSelection();
    else {
        const int row = ds->recNo() - 1;
        const QModelIndex cur = currentIndex();
        const int col = cur.isValid() ? cur.column() : 0;
        // Setting the current cell calls currentChanged, which m_syncing keeps from moving the
        // dataset again.
        if (!cur.isValid() || cur.row() != row)
            setCurrentIndex(m_model->index(row, col));
        // Done even when the current row is already right, because the empty branch above clears
        // the selection without moving the current cell.
        selectRow(row);
    }
    m_syncing = false;
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    dataset::ClientDataSet *ds = dataSet();
    if (m_syncing || !ds || !ds->active() || !current.isValid())
        return;
    // Only a change of row moves the dataset. Going from column 1 to column 2 of row 4 while
    // record 5 is current does nothing here.
    if (current.row() + 1 != ds->recNo()) {
        m_syncing = true;
        ds->setRecNo(current.row() + 1);
        m_syncing = false;
    }
}

void DBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The handler runs while the editor still exists. If it moved on itself, the hint is replaced
    // by NoHint, since a hint such as EditNextItem would make the base open another cell as well.
    if (onEditEnd && onEditEnd(hint)) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    // a key the cell being typed let through (Enter ends the typing through the delegate, later)
    if (state() == QAbstractItemView::EditingState) {
        // Accepting stops the key from travelling on to the parent widgets. onKeyDown is not asked
        // while a cell is being typed.
        event->accept();
        return;
    }
    // Asked before the keys below are sorted out, so the handler can also claim Enter and Esc.
    if (onKeyDown && onKeyDown(event)) {
        event->accept();
        return;
    }
    // Enter, Esc and the function keys belong to the form
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // An ignored key goes on to the parent widget; returning here keeps the base view from
        // reacting to it too.
        event->ignore();
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base goes first, so an editable cell has its editor open before the signal is sent. The
    // signal also follows a double click below the last row.
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

} // namespace tavil::platform::ui
