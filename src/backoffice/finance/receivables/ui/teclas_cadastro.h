#pragma once

#include <functional>

class QDialog;
class QEvent;
class QKeyEvent;

// The keys the grouped-receivables, write-off and fixed-payables windows share.
namespace tavil::backoffice {

// Enter moves to the next control unless the focus is on a button. True when the key was taken.
bool EnterProximoControle(QDialog *janela, QKeyEvent *evento);

// The keys of a list grid: Insert includes, Delete deletes, F5 reads the list again, Enter changes (when
// `alterar` is given), F6 runs `f6` (when given). True when the key was taken.
struct TTeclasGrade
{
    std::function<void()> incluir, excluir, atualiza, alterar, f6;
};
bool TeclaGradeLista(QEvent *evento, const TTeclasGrade &teclas);

} // namespace tavil::backoffice
