#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <QVector>

namespace tavil::platform::dataset {

class ClientDataSet;
class DataSource;
class Field;

// One column of a grid: the field it shows, its title and width in pixels (0: from the field).
struct GridColumn
{
    QString fieldName;
    QString title;
    int width = 0;
    bool visible = true;
    int alignment = -1; // 0 left, 1 right, 2 centre; -1: numbers right, the rest left
    bool editable = false; // the user types into the column's cells (a read-only field stays read-only)
    int titleFontSize = 0; // the point size of the column's title; 0 keeps the header's font
};

// The visible records of a data source's dataset as a table: one row per record, one column per grid
// column (every visible field when no columns were given); follows the data source. Only the columns
// marked editable take typed text: the row becomes current and the text goes to its field through
// `writeCell`, or, when that is unset, through writeText.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(DataSource *source, QObject *parent = nullptr);

    DataSource *dataSource() const { return m_source; }
    ClientDataSet *dataSet() const;

    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const { return m_columns; }
    // The columns actually shown (the given ones, or one per visible field).
    QVector<GridColumn> effectiveColumns() const;
    void setColumnTitle(int column, const QString &title);
    // The field of a column (nullptr when the dataset is closed or has no such field).
    Field *fieldOf(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Writes a typed text into the column's field of the current record (edit, value, post); false when the
    // text does not fit the field (the edit is cancelled).
    bool writeText(int column, const QString &text);
    // Takes the typed text of an editable cell, the row already current; true when it was taken.
    std::function<bool(int column, const QString &text)> writeCell;
    // The text a cell shows in place of its field's display text `text` (a field's get-text event); unset,
    // the display text shows.
    std::function<QString(const Field &field, const QString &text)> cellText;
    // A dataset read by packets gives its next packet when the view scrolls to its end.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void reset();
    void stateChanged();
    void currentChanged();
    void appended(int first, int count);
    int countRecords() const;

    QPointer<DataSource> m_source;
    QVector<GridColumn> m_columns;
    int m_shownColumns = 0;
    int m_rows = 0; // rows the view was told of
    bool m_active = false; // the dataset was open at the last reset
};

} // namespace tavil::platform::dataset
