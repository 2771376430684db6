/*
 * An event filter that turns Enter in the watched controls into a Tab-like step: it walks Qt's
 * focus chain from the control that got the key to the next usable one in the window.
 */
#include "backoffice/finance/receivables/ui/enter_avanca.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tavil::backoffice {

TEnterAvanca::TEnterAvanca(QWidget *janela) : QObject(janela), m_janela(janela) {}

void TEnterAvanca::vigia(std::initializer_list<QWidget *> controles)
{
    for (QWidget *w : controles)
        w->installEventFilter(this);
}

bool TEnterAvanca::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            QWidget *atual = qobject_cast<QWidget *>(objeto);
            // the next control of the window, past the watched one's own parts (a date edit's line edit)
            QWidget *proximo = atual ? atual->nextInFocusChain() : nullptr;
            // The focus chain is circular, so coming back to atual ends the search. Controls that
            // are disabled, hidden, outside Tab order or delegating to a focus proxy are skipped.
            while (proximo && proximo != atual &&
                   (atual->isAncestorOf(proximo) || proximo->focusProxy() || !proximo->isEnabled() ||
                    !proximo->isVisible() || !(proximo->focusPolicy() & Qt::TabFocus) ||
                    !m_janela->isAncestorOf(proximo)))
                proximo = proximo->nextInFocusChain();
            if (proximo && proximo != atual)
                proximo->setFocus(Qt::TabFocusReason);
            // Enter is consumed even when no next control was found, so it never reaches the
            // dialog's default button.
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice
