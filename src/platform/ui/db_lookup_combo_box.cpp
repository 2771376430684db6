/*
 * Keeps a bound field, the selected key and the shown list entry in step. loadList fills the
 * entries and loadKey reads the field, while a user's choice passes through userChose to
 * setKeyValue, which writes the field. Both key paths end in applyKey, which calls KeyValueChanged
 * if the key differs. m_loading marks changes made by the class itself, so that loadKey and
 * userChose ignore them. Two subclasses add a change signal and a coloured frame.
 */
#include "platform/ui/db_lookup_combo_box.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/dataset/client_dataset.h"
#include "platform/ui/colors.h"

namespace tavil::platform::ui {

using dataset::DataSetState;
using dataset::DataSource;

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    // Qt sends activated for the user's choices only, so the setCurrentIndex calls in this class
    // do not reach userChose.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &DBLookupComboBox::userChose);
}

void DBLookupComboBox::setDataSource(DataSource *source)
{
    // A replaced source must stop driving this control. One that was deleted has already turned
    // the QPointer null.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &DataSource::dataChanged, this, &DBLookupComboBox::loadKey);
        connect(m_source, &DataSource::stateChanged, this, &DBLookupComboBox::loadKey);
        connect(m_source, &DataSource::fieldChanged, this, [this](dataset::Field *f) {
            // Changes of the record's other fields are skipped; names match without regard to
            // case.
            if (f && f->fieldName().compare(m_dataField, Qt::CaseInsensitive) == 0)
                loadKey();
        });
    }
    loadKey();
}

void DBLookupComboBox::setDataField(const QString &fieldName)
{
    m_dataField = fieldName;
    loadKey();
}

void DBLookupComboBox::setListSource(DataSource *source)
{
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    if (m_listSource) {
        connect(m_listSource, &DataSource::recordsChanged, this, &DBLookupComboBox::loadList);
        connect(m_listSource, &DataSource::stateChanged, this, &DBLookupComboBox::loadList);
    }
    loadList();
}

void DBLookupComboBox::setKeyField(const QString &fieldName)
{
    m_keyField = fieldName;
    loadList();
}

void DBLookupComboBox::setListField(const QString &fieldName)
{
    m_listField = fieldName;
    loadList();
}

// Rebuilds the entries from scratch. The list stays empty until the list dataset is open and both
// fields are found, so the setters that call this can come in any order.
void DBLookupComboBox::loadList()
{
    m_loading = true;
    clear();
    dataset::ClientDataSet *ds = m_listSource ? m_listSource->dataSet() : nullptr;
    dataset::Field *key = ds ? ds->findField(m_keyField) : nullptr;
    dataset::Field *text = ds ? ds->findField(m_listField) : nullptr;
    if (ds && ds->active() && key && text)
        for (int row = 0; row < ds->recordCount(); ++row)
            addItem(text->textOf(ds->valueAt(row, text->index()), text->displayFormat()),
                    ds->valueAt(row, key->index()));
    // The key survives the rebuild, so KeyValueChanged is not called. A key without a row shows no
    // entry but stays in m_key.
    setCurrentIndex(m_key.isValid() ? findData(m_key) : -1);
    m_loading = false;
}

void DBLookupComboBox::loadKey()
{
    // Without a data field the key belongs to the program and is left as it is.
    if (m_loading || !m_source || m_dataField.isEmpty())
        return;
    dataset::ClientDataSet *ds = m_source->dataSet();
    dataset::Field *f = ds ? ds->findField(m_dataField) : nullptr;
    applyKey(f ? f->value() : QVariant());
}

void DBLookupComboBox::applyKey(const QVariant &key)
{
    // Two invalid keys count as equal: going from 5 to no key is a change, from no key to no key
    // is not.
    const bool changed = key.isValid() != m_key.isValid() || (key.isValid() && key != m_key);
    m_key = key;
    m_loading = true;
    setCurrentIndex(key.isValid() ? findData(key) : -1);
    m_loading = false;
    // Called last, so an override finds both m_key and the shown entry updated.
    if (changed)
        KeyValueChanged();
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    // keys compare in the list's own type
    QVariant k = key;
    // If the list holds the number 12 and the caller passes the text "12", both read "12" and the
    // number is used from here on. The first match wins; a key that is not in the list goes on as
    // given.
    if (k.isValid())
        for (int i = 0; i < count(); ++i)
            if (itemData(i).toString() == k.toString()) {
                k = itemData(i);
                break;
            }
    if (m_source && !m_dataField.isEmpty()) {
        dataset::ClientDataSet *ds = m_source->dataSet();
        dataset::Field *f = ds ? ds->findField(m_dataField) : nullptr;
        if (f && m_source->startEdit()) {
            // Writing the field reports back through fieldChanged. Ignoring that leaves the update
            // to applyKey below, so KeyValueChanged runs after the write and not inside it.
            m_loading = true;
            f->setValue(k);
            m_loading = false;
        }
    }
    applyKey(k);
}

void DBLookupComboBox::userChose(int index)
{
    if (m_loading)
        return;
    if (m_readOnly || (m_source && !m_dataField.isEmpty() && !m_source->canModify())) {
        // The box already shows the refused choice and has to be put back. loadKey returns early
        // when there is no data source, so the entry is also restored from m_key.
        loadKey();
        setCurrentIndex(m_key.isValid() ? findData(m_key) : -1);
        return;
    }
    setKeyValue(index < 0 ? QVariant() : itemData(index));
}

void DBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    // Tab and Backtab still pass, so the focus can leave a read-only box.
    if (m_readOnly && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::showPopup()
{
    // The key filter does not cover the mouse: without this check a click would open the list.
    if (!m_readOnly)
        QComboBox::showPopup();
}

void DBLookupComboBox::wheelEvent(QWheelEvent *event)
{
    if (!m_readOnly)
        QComboBox::wheelEvent(event);
}

TKvDBLookupComboBox::TKvDBLookupComboBox(QWidget *parent) : DBLookupComboBox(parent) {}

void TKvDBLookupComboBox::KeyValueChanged()
{
    Q_EMIT OnChange(this);
}

TDBLookupComboBoxExt::TDBLookupComboBoxExt(QWidget *parent) : DBLookupComboBox(parent), FBorderColor(clGray)
{
}

void TDBLookupComboBoxExt::setBorderColor(int color)
{
    FBorderColor = color;
    update();
}

void TDBLookupComboBoxExt::paintEvent(QPaintEvent *event)
{
    // The base paints first, otherwise it would draw over the frame.
    DBLookupComboBox::paintEvent(event);
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    p.setPen(colorFromTColor(FBorderColor));
    // drawRect with a one-pixel pen reaches one pixel past the given size, so a box 100 wide is
    // drawn as 99 to keep its right edge visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Button));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

} // namespace tavil::platform::ui
