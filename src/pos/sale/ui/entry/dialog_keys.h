#pragma once

#include <functional>

#include <QKeyEvent>
#include <QPushButton>

// The keys of ringing up's dialogs: F3 confirms, ESC cancels; true when the key was one of them.
namespace tavil::pos {

inline bool TeclaDeBotoes(QKeyEvent *e, const std::function<void()> &ok, const std::function<void()> &sair)
{
    if (e->key() == Qt::Key_F3) {
        ok();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        sair();
        return true;
    }
    return false;
}

// Enter moves to the next control; on a button it presses the button. True when the key was Enter.
inline bool EnterAvanca(QKeyEvent *e, QWidget &janela)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    QWidget *atual = janela.focusWidget();
    if (auto *botao = qobject_cast<QPushButton *>(atual)) {
        botao->click();
        return true;
    }
    // the next control that takes the focus from the keyboard
    for (QWidget *w = atual ? atual->nextInFocusChain() : nullptr; w && w != atual; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == &janela) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    return true;
}

// The two buttons of a dialog made taller or wider than the base's: "F3 - OK" then "ESC - ...", at its
// bottom right as the base places them.
inline void BotoesNoRodape(QWidget &janela, QPushButton *ok, QPushButton *sair)
{
    ok->move(janela.width() - 2 * ok->width() - 20, janela.height() - ok->height() - 12);
    sair->move(janela.width() - sair->width() - 12, janela.height() - sair->height() - 12);
}

} // namespace tavil::pos
