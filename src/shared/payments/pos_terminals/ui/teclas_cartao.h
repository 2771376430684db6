#pragma once

#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace tavil::shared::pos {

// The keys of the card dialogs, for their key handler (objeto = the dialog) and their event filter on the
// fields: F3 runs `ok`, Esc runs `cancela` (an open list closes first: the list takes that key itself),
// Enter runs `proximo` (the next field) from the dialog, a box, an edit or a tick box, Down opens a box's
// list. True when the key was used.
struct TAcoesCartao
{
    std::function<void()> ok, cancela, proximo;
};
bool TeclaDialogoCartao(QWidget *dialogo, QObject *objeto, QEvent *evento, const TAcoesCartao &acoes);

} // namespace tavil::shared::pos
