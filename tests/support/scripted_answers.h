/*
 * Logs each question and counts each password request before answering, so a test can check
 * afterwards what was asked.
 */
#pragma once

#include <deque>

#include <QString>
#include <QStringList>

namespace tavil::test {

// Scripted Yes/No answers (then Yes) and supervisor passwords, recorded.
struct RespostasRoteirizadas
{
    std::deque<bool> respostas;
    bool senhaAceita = true;
    QStringList perguntas;
    int senhasPedidas = 0;

    bool responde(const QString &texto)
    {
        perguntas << texto;
        // With only false queued, the first question gets false and the second true.
        if (respostas.empty())
            return true;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    bool senha()
    {
        // Refused requests count too.
        ++senhasPedidas;
        return senhaAceita;
    }
};

} // namespace tavil::test
