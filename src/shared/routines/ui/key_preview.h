#pragma once

#include <functional>

#include <QObject>

class QDialog;
class QKeyEvent;
class QWidget;

namespace tavil::shared {

// The look every base form starts with: a dialog with the system menu and close box, white client area.
void PreparaFormularioPadrao(QDialog *form);

// The form sees each key before its focused control (key preview): while the form is
// shown, every key press meant for the form's focused control (or for the form when nothing has the
// focus) goes first to `handler`; true consumes the key.
class PreVisualizacaoTeclas : public QObject
{
public:
    PreVisualizacaoTeclas(QWidget *form, std::function<bool(QKeyEvent *)> handler);
    ~PreVisualizacaoTeclas() override;
    void ativa(bool ativa);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
    std::function<bool(QKeyEvent *)> m_handler;
    bool m_ativa = false;
};

} // namespace tavil::shared
