/*
 * Turns a key press into the ok, cancel or next-field action that the calling dialog supplies, and
 * tells the caller whether to stop the event there or let it go on.
 */
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace tavil::shared::pos {

bool TeclaDialogoCartao(QWidget *dialogo, QObject *objeto, QEvent *evento, const TAcoesCartao &acoes)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    auto *caixa = qobject_cast<QComboBox *>(objeto);
    switch (tecla->key()) {
    case Qt::Key_F3:
        acoes.ok();
        return true;
    case Qt::Key_Escape:
        if (objeto != dialogo)
            return false; // reaches the dialog's own handler
        acoes.cancela();
        return true;
    case Qt::Key_Down:
        // Down with a modifier, such as Alt or Shift, is left to the box.
        if (caixa && tecla->modifiers() == Qt::NoModifier) {
            caixa->showPopup();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // For another kind of widget the answer is false, and Enter goes on to it.
        if (objeto == dialogo || caixa || qobject_cast<QLineEdit *>(objeto) ||
            qobject_cast<QCheckBox *>(objeto)) {
            acoes.proximo();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace tavil::shared::pos
