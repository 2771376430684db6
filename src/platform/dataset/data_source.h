#pragma once

#include <QObject>

namespace tavil::platform::dataset {

class ClientDataSet;
class Field;

// Links data-aware controls and grids to a dataset and tells them what changed:
//   stateChanged   the dataset opened, closed or went to browse, edit or insert
//   dataChanged    the cursor moved to another record or the record's values were replaced
//   fieldChanged   one field of the current record got a new value
//   recordsChanged records were added, removed, re-read or re-ordered (grids reset their rows)
//   recordsAppended rows of the next packet were added at the end (grids insert rows)
//   updateData     controls must write their pending text into their fields now (before a post)
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    ClientDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet *dataSet);
    // A control that starts typing puts a browsing dataset into edit state (true by default).
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // Whether a control may change values: the dataset is open and editing, or auto-edit is on.
    bool canModify() const;
    // Puts the dataset into edit state when it is browsing, has a record and auto-edit is on; true
    // when it is (now) editing or inserting.
    bool startEdit();

Q_SIGNALS:
    void stateChanged();
    void dataChanged();
    void fieldChanged(tavil::platform::dataset::Field *field);
    void recordsChanged();
    // `count` records read by packets were added after the `first` visible ones (nothing else moved)
    void recordsAppended(int first, int count);
    void updateData();

private:
    friend class ClientDataSet;
    ClientDataSet *m_dataSet = nullptr;
    bool m_autoEdit = true;
};

} // namespace tavil::platform::dataset
