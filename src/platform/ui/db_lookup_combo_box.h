#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

#include "platform/dataset/data_source.h"

namespace tavil::platform::ui {

// A drop-down list bound to a key field (DataSource + DataField) that offers the rows of a list dataset
// (ListSource): it shows ListField and stores KeyField. Without a DataField it is a plain chooser whose
// KeyValue the program reads and sets.
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setDataSource(dataset::DataSource *source);
    dataset::DataSource *dataSource() const { return m_source; }
    void setDataField(const QString &fieldName);
    const QString &dataField() const { return m_dataField; }
    void setListSource(dataset::DataSource *source);
    dataset::DataSource *listSource() const { return m_listSource; }
    void setKeyField(const QString &fieldName);
    void setListField(const QString &fieldName);

    // The selected key (null when none); setting it selects the row with that key.
    QVariant KeyValue() const { return m_key; }
    void setKeyValue(const QVariant &key);
    // Read-only: the user cannot change the choice.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

protected:
    // Runs after every change of the selected key, whoever made it, once the text is updated.
    virtual void KeyValueChanged() {}
    void keyPressEvent(QKeyEvent *event) override;
    void showPopup() override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void loadList();
    void loadKey();
    void userChose(int index);
    void applyKey(const QVariant &key);

    QPointer<dataset::DataSource> m_source;
    QPointer<dataset::DataSource> m_listSource;
    QString m_dataField, m_keyField, m_listField;
    QVariant m_key;
    bool m_loading = false;
    bool m_readOnly = false;
};

// Lookup combo box with a change event: OnChange fires with the combo box as sender whenever the
// selected key changes, by the user or by the program.
class TKvDBLookupComboBox : public DBLookupComboBox
{
    Q_OBJECT
public:
    explicit TKvDBLookupComboBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void OnChange(QObject *sender);

protected:
    void KeyValueChanged() override;
};

// Lookup combo box framed by a flat one-pixel border of BorderColor (grey at creation).
class TDBLookupComboBoxExt : public DBLookupComboBox
{
    Q_OBJECT
public:
    explicit TDBLookupComboBoxExt(QWidget *parent = nullptr);

    int BorderColor() const { return FBorderColor; }
    void setBorderColor(int color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FBorderColor;
};

} // namespace tavil::platform::ui
