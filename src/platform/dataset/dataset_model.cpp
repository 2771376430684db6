/*
 * Presents a data source's dataset to Qt views as a table and turns typed cells back into field
 * writes. Row count, column count and open state are cached, and once a view is attached they
 * change only between the begin and end calls of a reset or an insertion. Signals of the data
 * source lead to a full reset, to a refresh of the cells, or to an insertion of appended rows.
 * Cell values are not cached: they are asked of the dataset each time. An edit first makes its row
 * current and then writes through the current record.
 */
#include "platform/dataset/dataset_model.h"

#include <QFont>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"

namespace tavil::platform::dataset {

DataSetModel::DataSetModel(DataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    connect(source, &DataSource::recordsChanged, this, &DataSetModel::reset);
    connect(source, &DataSource::stateChanged, this, &DataSetModel::stateChanged);
    connect(source, &DataSource::dataChanged, this, &DataSetModel::currentChanged);
    connect(source, &DataSource::fieldChanged, this, &DataSetModel::currentChanged);
    connect(source, &DataSource::recordsAppended, this, &DataSetModel::appended);
    // No view can be attached during construction, so the cached counts are filled without a
    // reset.
    m_shownColumns = int(effectiveColumns().size());
    m_rows = countRecords();
    m_active = dataSet() && dataSet()->active();
}

ClientDataSet *DataSetModel::dataSet() const
{
    // The QPointer turns null when the data source is destroyed, so callers have to cope with a
    // null dataset.
    return m_source ? m_source->dataSet() : nullptr;
}

void DataSetModel::setColumns(const QVector<GridColumn> &columns)
{
    // The cached counts must change inside the reset, because views ask for them again when it
    // ends.
    beginResetModel();
    m_columns = columns;
    m_shownColumns = int(effectiveColumns().size());
    m_rows = countRecords();
    m_active = dataSet() && dataSet()->active();
    endResetModel();
}

QVector<GridColumn> DataSetModel::effectiveColumns() const
{
    QVector<GridColumn> out;
    // Given columns win as soon as there is one, even if all of them are hidden. A model column is
    // a position in the returned list, not in m_columns: with A, a hidden B and C, column 1 is C.
    if (!m_columns.isEmpty()) {
        for (const GridColumn &c : m_columns)
            if (c.visible)
                out << c;
        return out;
    }
    ClientDataSet *ds = dataSet();
    if (!ds)
        return out;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const Field &f = ds->field(i);
        if (f.visible())
            out << GridColumn{f.fieldName(), f.displayLabel(), 0, true};
    }
    return out;
}

void DataSetModel::setColumnTitle(int column, const QString &title)
{
    // A title needs a stored column to live in, so the derived columns are frozen into m_columns.
    // From then on a change in the dataset's fields no longer adds or removes columns.
    if (m_columns.isEmpty())
        m_columns = effectiveColumns();
    int shown = -1;
    for (GridColumn &c : m_columns) {
        if (!c.visible)
            continue;
        if (++shown == column) {
            c.title = title;
            Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
            return;
        }
    }
}

Field *DataSetModel::fieldOf(int column) const
{
    ClientDataSet *ds = dataSet();
    const QVector<GridColumn> cols = effectiveColumns();
    if (!ds || column < 0 || column >= cols.size())
        return nullptr;
    return ds->findField(cols[column].fieldName);
}

int DataSetModel::countRecords() const
{
    ClientDataSet *ds = dataSet();
    return !ds || !ds->active() ? 0 : ds->recordCount();
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // The cached count is given, not the dataset's own, because Qt requires the count to agree
    // with the insertions and resets announced so far.
    return parent.isValid() ? 0 : m_rows;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    ClientDataSet *ds = dataSet();
    return !parent.isValid() && ds && ds->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    // m_rows is not touched here; it moves in appended(), when the data source signals the new
    // rows.
    if (ClientDataSet *ds = dataSet(); !parent.isValid() && ds)
        ds->fetchMore();
}

void DataSetModel::appended(int first, int count)
{
    // Only rows starting right behind the last known one can be announced as an insertion. With
    // m_rows 50, first 50 and count 20 insert rows 50 to 69; first 40 means the counts have
    // drifted apart, and a reset realigns them.
    if (count <= 0 || first != m_rows) {
        reset();
        return;
    }
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_rows = first + count;
    endInsertRows();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownColumns;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    Field *f = fieldOf(index.column());
    if (!f || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QString texto = f->textOf(dataSet()->valueAt(index.row(), f->index()), f->displayFormat());
        return cellText ? cellText(*f, texto) : texto;
    }
    case Qt::EditRole:
        // an editable cell is typed as its field's editing text
        if (flags(index) & Qt::ItemIsEditable)
            return f->textOf(dataSet()->valueAt(index.row(), f->index()), f->editFormat());
        // A cell that cannot be edited gives the typed value itself, such as a QDate, instead of a
        // text.
        return dataSet()->valueAt(index.row(), f->index());
    case Qt::TextAlignmentRole: {
        // Without given columns the list stays empty, the alignment falls to -1 and the field's
        // type decides.
        const QVector<GridColumn> cols = m_columns.isEmpty() ? QVector<GridColumn>() : effectiveColumns();
        const int alignment = index.column() < cols.size() ? cols.at(index.column()).alignment : -1;
        if (alignment == 1 || (alignment < 0 && f->isNumeric()))
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
        return QVariant::fromValue(Qt::AlignVCenter | (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const QVector<GridColumn> cols = effectiveColumns();
    if (!index.isValid() || index.column() >= cols.size() || !cols.at(index.column()).editable)
        return f;
    const Field *campo = fieldOf(index.column());
    return campo && !campo->readOnly() ? f | Qt::ItemIsEditable : f;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    ClientDataSet *ds = dataSet();
    if (role != Qt::EditRole || !ds || !ds->active() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Record numbers start at 1 and model rows at 0, so row 4 is record 5. The move must precede
    // the write, which goes to the current record.
    if (index.row() + 1 != ds->recNo())
        ds->setRecNo(index.row() + 1);
    return writeCell ? writeCell(index.column(), value.toString())
                     : writeText(index.column(), value.toString());
}

bool DataSetModel::writeText(int column, const QString &text)
{
    ClientDataSet *ds = dataSet();
    Field *f = fieldOf(column);
    if (!ds || !f)
        return false;
    ds->edit();
    // A text the field cannot convert throws in setAsString and ends in cancel(). Errors from
    // edit() and post() lie outside the try and reach the caller.
    try {
        f->setAsString(text);
    } catch (const DataSetError &) {
        ds->cancel();
        return false;
    }
    ds->post();
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::FontRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const QVector<GridColumn> cols = effectiveColumns();
    if (section < 0 || section >= cols.size())
        return {};
    if (role == Qt::FontRole) {
        // An invalid variant lets the header use its own font.
        if (cols[section].titleFontSize <= 0)
            return {};
        QFont fonte;
        fonte.setPointSize(cols[section].titleFontSize);
        return fonte;
    }
    // The title falls back from the given one to the field's label, then to the bare field name
    // when the dataset lacks the field.
    if (!cols[section].title.isEmpty())
        return cols[section].title;
    Field *f = fieldOf(section);
    return f ? f->displayLabel() : cols[section].fieldName;
}

void DataSetModel::reset()
{
    beginResetModel();
    m_active = dataSet() && dataSet()->active();
    m_shownColumns = int(effectiveColumns().size());
    m_rows = countRecords();
    endResetModel();
}

void DataSetModel::stateChanged()
{
    // editing and posting a record keep the rows and columns (and a cell being typed stays open)
    ClientDataSet *ds = dataSet();
    const bool ativo = ds && ds->active();
    // An empty dataset has 0 rows both closed and just opened; m_active tells the two apart, so
    // opening it still resets.
    if (ativo && m_active && countRecords() == m_rows && int(effectiveColumns().size()) == m_shownColumns)
        currentChanged();
    else
        reset();
}

void DataSetModel::currentChanged()
{
    const int rows = rowCount();
    // Without a row or a column there is no valid last index to report. Otherwise the whole table
    // is refreshed, not just the current record.
    if (rows > 0 && m_shownColumns > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, m_shownColumns - 1), {Qt::DisplayRole});
}

} // namespace tavil::platform::dataset
