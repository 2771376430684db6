#pragma once

#include <functional>

#include <QColor>
#include <QPointer>
#include <QTableView>

#include "platform/dataset/dataset_model.h"

namespace tavil::platform::ui {

// What the drawing of one cell may look at and change before the grid paints the value over it.
struct GridCell
{
    int recNo = 0; // record number of the row (1-based); 0 when the dataset is empty
    int column = 0;
    bool selected = false;    // the row is the selected one
    bool gridFocused = false; // the grid has the focus
    bool datasetEmpty = false;
    QColor brush;     // background (invalid: the grid's own)
    QColor fontColor; // text colour (invalid: the grid's own)
    bool bold = false;
    bool strikeOut = false;
    bool drawValue = true; // false: only the background is painted
};

// A grid over a data source: one row per record, the selected row follows the dataset's cursor and the
// other way round. Column titles, widths and the order are set through the columns; only the columns
// marked editable are typed into (a key or a double click opens the cell), every other cell is read-only.
class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    void setDataSource(dataset::DataSource *source);
    dataset::DataSource *dataSource() const;
    dataset::ClientDataSet *dataSet() const;
    dataset::DataSetModel *dataModel() const { return m_model; }

    void setColumns(const QVector<dataset::GridColumn> &columns);
    int columnCountShown() const;
    QString columnTitle(int column) const;
    void setColumnTitle(int column, const QString &title);
    dataset::Field *columnField(int column) const;

    // Called for every cell before it is painted (zebra stripes, highlighted cells).
    std::function<void(GridCell &)> onDrawColumnCell;
    // Called for every key press; true consumes the key.
    std::function<bool(QKeyEvent *)> onKeyDown;
    // Takes the text typed into an editable cell of the current row (unset: written to the field as typed);
    // true when it was taken.
    std::function<bool(int column, const QString &text)> onCellEdited;
    // Called when the typing in a cell ends (Enter, Tab, Esc, the focus leaving: the hint tells which);
    // true when it moved on itself (the grid then does not move to another cell).
    std::function<bool(QAbstractItemDelegate::EndEditHint)> onEditEnd;

Q_SIGNALS:
    void titleClick(int column);
    void dblClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followCursor();
    // A column without a width of its own: as wide as its field's display width and as its caption; one
    // with a width: never narrower than its caption.
    void applyWidths();
    int defaultWidth(int column) const;
    int captionWidth(int column) const;
    void fitCaptions(int first, int last);

    dataset::DataSetModel *m_model = nullptr;
    bool m_syncing = false;
};

} // namespace tavil::platform::ui
