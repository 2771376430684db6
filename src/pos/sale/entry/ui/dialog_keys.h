#pragma once

#include <functional>

#include <QKeyEvent>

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

} // namespace tavil::pos
