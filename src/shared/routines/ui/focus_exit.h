#pragma once

#include <QWidget>

// The leaving checks of a window's controls, run from QApplication::focusChanged. Qt tells a focus change
// after it happened, so two things are kept apart here: the focus going to another window (a message box, a
// dialog) is no leaving of the control, and while one check runs (and perhaps sends the focus back) the
// focus changes it causes run no other check: the control the focus only passed through was never entered.
namespace tavil::shared {

class TSaidaDeCampo
{
public:
    // Whether the change from `antes` to `agora` is a leaving to check in `janela`.
    bool trata(const QWidget *janela, const QWidget *antes, const QWidget *agora) const
    {
        return !m_emCurso && antes && agora && janela->isAncestorOf(antes) && janela->isAncestorOf(agora);
    }

    // Runs one check; the focus changes inside it are not checked.
    template <typename F> void executa(F &&verificacao)
    {
        m_emCurso = true;
        struct Fim
        {
            bool &flag;
            ~Fim() { flag = false; }
        } fim{m_emCurso};
        verificacao();
    }

private:
    bool m_emCurso = false;
};

} // namespace tavil::shared
