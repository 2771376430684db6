#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include <QString>
#include <QStringList>

namespace tavil::test {

// The fiscal integrator, played by a thread: it takes command files from the input folder and, when told
// what to answer, writes the answer to the output folder (under a temporary name, then renamed).
class IntegradorStandin
{
public:
    using Resposta = std::function<QString(const QString &comando)>; // empty: the command is not taken

    IntegradorStandin(const QString &input, const QString &output);
    ~IntegradorStandin();
    IntegradorStandin(const IntegradorStandin &) = delete;
    IntegradorStandin &operator=(const IntegradorStandin &) = delete;

    void responde(Resposta r);
    QStringList comandos() const;

    // The command number a command carries ("<Identificador><Valor>n</Valor>").
    static QString NumeroDe(const QString &comando);

private:
    void passo();

    QString m_input, m_output;
    mutable std::mutex m_mutex;
    Resposta m_resposta;
    QStringList m_comandos;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

} // namespace tavil::test
