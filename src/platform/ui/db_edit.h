#pragma once

#include <QLineEdit>
#include <QPointer>

#include "platform/dataset/data_source.h"

namespace tavil::platform::dataset {
class Field;
}

namespace tavil::platform::ui {

// A line edit bound to one field of a data source. It shows the field of the current record, puts a
// browsing dataset into edit state when the user starts typing (auto-edit of the data source) and
// writes its text into the field when it loses the focus or when the dataset asks (before a post).
class DBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);

    dataset::DataSource *dataSource() const { return m_source; }
    void setDataSource(dataset::DataSource *source);
    const QString &dataField() const { return m_fieldName; }
    void setDataField(const QString &fieldName);
    // The bound field, nullptr when unbound or the dataset is closed.
    dataset::Field *field() const;

    // Writes a pending text into the field (throws DataSetError when the text is not a valid value).
    void updateRecord();
    // Shows the field's value again, dropping what was typed.
    void reset();
    bool isModified() const { return m_modified; }
    // The control's own read-only switch (the field's and the dataset's state are added to it).
    void setReadOnlyControl(bool readOnly);
    bool isReadOnlyControl() const { return m_readOnlyControl; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Hook of the edits that normalise typed characters: the text to type instead of `text` (empty
    // drops the key). The base passes every character unchanged.
    virtual QString filterKey(const QString &text) { return text; }

private:
    void load();
    void fieldChanged(dataset::Field *field);
    void refreshReadOnly();

    QPointer<dataset::DataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    bool m_loading = false;
    bool m_readOnlyControl = false;
};

} // namespace tavil::platform::ui
