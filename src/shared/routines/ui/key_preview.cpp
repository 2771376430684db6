/*
 * Lets a form handle key presses ahead of its focused control, through an application filter that
 * works only after ativa(true), and gives dialogs their common look.
 */
#include "shared/routines/ui/key_preview.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace tavil::shared {

void PreparaFormularioPadrao(QDialog *form)
{
    form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
    form->setAutoFillBackground(true);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, Qt::white);
    form->setPalette(pal);
}

PreVisualizacaoTeclas::PreVisualizacaoTeclas(QWidget *form, std::function<bool(QKeyEvent *)> handler)
    : QObject(form), m_form(form), m_handler(std::move(handler))
{
}

PreVisualizacaoTeclas::~PreVisualizacaoTeclas()
{
    ativa(false);
}

void PreVisualizacaoTeclas::ativa(bool ativa)
{
    if (ativa == m_ativa)
        return;
    m_ativa = ativa;
    if (ativa)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool PreVisualizacaoTeclas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_form->isVisible())
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    QWidget *focado = QApplication::focusWidget();
    // The same press can pass the application filter several times, for the native window object
    // and for parents of a control that ignores it; accepting only the focused widget runs the
    // handler once per press.
    const bool daJanela = w && w->window() == m_form && (w == focado || (!focado && w == m_form));
    return daJanela && m_handler(static_cast<QKeyEvent *>(event));
}

} // namespace tavil::shared
