/*
 * Changes how a list combo box reacts to typing, through event filters installed on it. Each
 * filter is a child of its combo and is destroyed with it. A key it handles is reported as
 * consumed, so the combo doesn't act on it a second time; editable combos are left alone.
 */
#include "platform/ui/combo_search.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace tavil::platform::ui {

namespace {

class EspacoNaBusca : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        auto *combo = qobject_cast<QComboBox *>(objeto);
        if (!combo || combo->isEditable() || tecla->key() != Qt::Key_Space ||
            tecla->modifiers() != Qt::NoModifier)
            return false;
        // a key with no code of its own but the space's text: the combo searches with it
        QKeyEvent texto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(" "));
        // The sent event passes through this filter again and is let through, as its key isn't
        // Key_Space.
        QCoreApplication::sendEvent(combo, &texto);
        return true;
    }
};

class BuscaPeloInicio : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Leaving the combo ends the search; the event itself still goes on to the combo.
        if (evento->type() == QEvent::FocusOut)
            m_busca.clear();
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        auto *combo = qobject_cast<QComboBox *>(objeto);
        const QString texto = tecla->text();
        if (!combo || combo->isEditable() || texto.isEmpty() || !texto.at(0).isPrint() ||
            (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // the letters typed in a row make one search; a pause starts another
        if (!m_relogio.isValid() || m_relogio.elapsed() > QApplication::keyboardInputInterval())
            m_busca.clear();
        // Restarted at each key, so the pause is measured from the last letter, not the first.
        m_relogio.start();
        m_busca += texto;
        // With "01 - A" chosen, "0" keeps it, and a "2" typed soon after makes "02", which moves
        // on to "02 - B".
        if (combo->currentText().startsWith(m_busca, Qt::CaseInsensitive))
            return true;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(m_busca, Qt::CaseInsensitive) &&
                (combo->model()->flags(combo->model()->index(i, combo->modelColumn())) & Qt::ItemIsEnabled)) {
                combo->setCurrentIndex(i);
                // setCurrentIndex() doesn't emit activated(), the signal of a choice made by the
                // user, so it is emitted here.
                Q_EMIT combo->activated(i);
                break;
            }
        return true;
    }

private:
    QString m_busca;
    QElapsedTimer m_relogio;
};

} // namespace

void BuscaPeloInicioNoCombo(QComboBox *combo)
{
    combo->installEventFilter(new BuscaPeloInicio(combo));
}

void EspacoNaBuscaDoCombo(QComboBox *combo)
{
    combo->installEventFilter(new EspacoNaBusca(combo));
}

} // namespace tavil::platform::ui
