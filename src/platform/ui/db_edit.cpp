/*
 * Ties a line edit to one field of a data source, in both directions. load() copies the field into
 * the text when the source reports a change, and typing marks the text as modified. updateRecord()
 * writes it back when the source asks for pending data or the focus leaves. A key that would alter
 * the text must first get the dataset into editing through startEdit().
 */
#include "platform/ui/db_edit.h"

#include <QKeyEvent>

#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"

namespace tavil::platform::ui {

using dataset::DataSetState;

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent)
{
    // textEdited comes from the user's edits and not from setText(), so load() doesn't mark the
    // text as modified.
    connect(this, &QLineEdit::textEdited, this, [this] { m_modified = true; });
}

void DBEdit::setDataSource(dataset::DataSource *source)
{
    // Otherwise the former source would go on reloading this control and asking it for data.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &dataset::DataSource::dataChanged, this, &DBEdit::load);
        connect(m_source, &dataset::DataSource::stateChanged, this, &DBEdit::refreshReadOnly);
        connect(m_source, &dataset::DataSource::recordsChanged, this, &DBEdit::load);
        connect(m_source, &dataset::DataSource::fieldChanged, this, &DBEdit::fieldChanged);
        connect(m_source, &dataset::DataSource::updateData, this, &DBEdit::updateRecord);
    }
    load();
}

void DBEdit::setDataField(const QString &fieldName)
{
    m_fieldName = fieldName;
    load();
}

dataset::Field *DBEdit::field() const
{
    if (!m_source || !m_source->dataSet() || m_fieldName.isEmpty())
        return nullptr;
    return m_source->dataSet()->findField(m_fieldName);
}

void DBEdit::refreshReadOnly()
{
    dataset::Field *f = field();
    // A field is found only through a source, so `!f` also guards the use of m_source.
    setReadOnly(m_readOnlyControl || !f || f->readOnly() || !m_source->canModify());
    // (setting the same length again would reset the text and its selection)
    const int length = f && f->isText() && f->size() > 0 ? f->size() : 32767;
    if (maxLength() != length)
        setMaxLength(length);
    const Qt::Alignment align =
        f && f->isNumeric() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    if (alignment() != align)
        setAlignment(align);
}

void DBEdit::setReadOnlyControl(bool readOnly)
{
    m_readOnlyControl = readOnly;
    refreshReadOnly();
}

void DBEdit::load()
{
    if (m_loading)
        return;
    m_loading = true;
    refreshReadOnly();
    dataset::Field *f = field();
    // The focused control shows the form meant for editing, the others the formatted one.
    setText(!f ? QString() : hasFocus() ? f->editText() : f->displayText());
    m_modified = false;
    m_loading = false;
}

void DBEdit::fieldChanged(dataset::Field *changed)
{
    if (changed == field() && !m_loading)
        load();
}

void DBEdit::reset()
{
    load();
    selectAll();
}

void DBEdit::updateRecord()
{
    dataset::Field *f = field();
    if (!m_modified || !f)
        return;
    const DataSetState s = f->dataSet()->state();
    if (s != DataSetState::Edit && s != DataSetState::Insert)
        return;
    // Storing the value can make the source signal a change, and a load() at that point would
    // replace the text being written. The flag is cleared on failure too, or later loads would do
    // nothing; m_modified then stays true and the typed text is kept.
    m_loading = true;
    try {
        f->setAsString(text());
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    m_modified = false;
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The first Escape only undoes the typing; with nothing typed, it goes on to the base
        // class.
        if (m_modified) {
            reset();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool changes = printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (changes && field()) {
        if (m_readOnlyControl || !m_source->startEdit()) {
            event->accept();
            return;
        }
        // Brought up to date before the base class sees the key, since a read-only line edit would
        // ignore it.
        refreshReadOnly();
    }
    if (!printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString replaced = filterKey(typed);
    // An empty result swallows the key, and a different one is typed in its place: "," returned
    // for "." enters a comma.
    if (replaced.isEmpty()) {
        event->accept();
        return;
    }
    if (replaced == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), 0, event->modifiers(), replaced, event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Loading over text not yet written would discard it.
    if (!m_modified)
        load();
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    try {
        updateRecord();
        // Text that couldn't be written, because of an error or a dataset not in editing, stays as
        // typed.
        if (!m_modified)
            load();
    } catch (const dataset::DataSetError &e) {
        messageHook().showMessage(e.message(), MessageKind::Error, QStringLiteral("Erro"));
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace tavil::platform::ui
