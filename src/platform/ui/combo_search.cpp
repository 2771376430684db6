#include "platform/ui/combo_search.h"

#include <QComboBox>
#include <QCoreApplication>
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
        QCoreApplication::sendEvent(combo, &texto);
        return true;
    }
};

} // namespace

void EspacoNaBuscaDoCombo(QComboBox *combo)
{
    combo->installEventFilter(new EspacoNaBusca(combo));
}

} // namespace tavil::platform::ui
