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

// The two buttons of a dialog made taller or wider than the base's: "F3 - OK" then "ESC - ...", at its
// bottom right as the base places them.
inline void BotoesNoRodape(QWidget &janela, QPushButton *ok, QPushButton *sair)
{
    ok->move(janela.width() - 2 * ok->width() - 20, janela.height() - ok->height() - 12);
    sair->move(janela.width() - sair->width() - 12, janela.height() - sair->height() - 12);
}

} // namespace tavil::pos
