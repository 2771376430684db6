#pragma once

// The contingency events a station was told, for the tests of several stations: counted by name (one call
// of the listener may carry several posts), with the number of calls.

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <QMap>
#include <QString>

namespace tavil::test {

struct AvisosContingencia
{
    std::mutex mutex;
    std::condition_variable cv;
    QMap<QString, int> contagem;
    int chamadas = 0;

    void chegou(const QString &nome, int vezes)
    {
        std::lock_guard lock(mutex);
        contagem[nome] += vezes;
        ++chamadas;
        cv.notify_all();
    }
    // Waits (at most a minute, so a lost event fails the test rather than hanging it) until `nome` was
    // told `vezes` times.
    bool espera(const char *nome, int vezes)
    {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(60),
                           [&] { return contagem.value(QLatin1String(nome)) >= vezes; });
    }
    int vezes(const char *nome)
    {
        std::lock_guard lock(mutex);
        return contagem.value(QLatin1String(nome));
    }
};

} // namespace tavil::test
