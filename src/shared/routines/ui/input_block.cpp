/*
 * Refuses user input to one window and its child controls while a TBloqueioEntrada object lives,
 * by filtering at the application, where events are seen before they reach their receivers.
 */
#include "shared/routines/ui/input_block.h"

#include <QCoreApplication>
#include <QEvent>

namespace tavil::shared {

namespace {

bool entradaDoUsuario(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

TBloqueioEntrada::TBloqueioEntrada(QWidget &janela) : m_janela(&janela)
{
    QCoreApplication::instance()->installEventFilter(this);
}

TBloqueioEntrada::~TBloqueioEntrada()
{
    // The application object may already be gone at shutdown, which makes instance() null.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TBloqueioEntrada::eventFilter(QObject *objeto, QEvent *evento)
{
    if (!m_janela || !entradaDoUsuario(evento->type()) || !objeto->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(objeto);
    // isAncestorOf looks only within the same window, so a dialog parented to the blocked one
    // still gets its input.
    if (w != m_janela && !m_janela->isAncestorOf(w))
        return false;
    ++m_recusados;
    return true;
}

} // namespace tavil::shared
