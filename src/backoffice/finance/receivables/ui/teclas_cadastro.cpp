#include "backoffice/finance/receivables/ui/teclas_cadastro.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace tavil::backoffice {

bool EnterProximoControle(QDialog *janela, QKeyEvent *evento)
{
    const bool botao = qobject_cast<QPushButton *>(QApplication::focusWidget()) != nullptr;
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !botao) {
        // A Tab sent to the window moves the focus along its tab order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(janela, &tab);
        return true;
    }
    return false;
}

bool TeclaGradeLista(QEvent *evento, const TTeclasGrade &teclas)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const std::function<void()> *acao = nullptr;
    switch (static_cast<QKeyEvent *>(evento)->key()) {
    case Qt::Key_Insert:
        acao = &teclas.incluir;
        break;
    case Qt::Key_Delete:
        acao = &teclas.excluir;
        break;
    case Qt::Key_F5:
        acao = &teclas.atualiza;
        break;
    case Qt::Key_F6:
        acao = &teclas.f6;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        acao = &teclas.alterar;
        break;
    default:
        break;
    }
    if (!acao || !*acao)
        return false;
    (*acao)();
    return true;
}

} // namespace tavil::backoffice
