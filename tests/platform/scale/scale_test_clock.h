#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include "platform/core/sleeper.h"
#include "platform/device/scale/scale.h"

namespace tavil::test {

// The time of a scale test: a clock that moves `passo` at every look (the looks are counted) and by every
// pause the component asks for (the pauses return at once and are recorded), and a fixed wall clock for the
// log.
class TempoDeBalanca
{
public:
    explicit TempoDeBalanca(std::chrono::milliseconds passo = std::chrono::milliseconds(20))
        : m_estado(std::make_shared<Estado>())
    {
        m_estado->agora = std::chrono::steady_clock::now();
        m_estado->passo = passo;
        auto estado = m_estado;
        m_anterior = platform::setSleeper([estado](std::chrono::milliseconds pausa) {
            std::lock_guard lock(estado->mutex);
            estado->pausas.push_back(pausa);
            estado->agora += pausa;
        });
    }
    ~TempoDeBalanca() { platform::setSleeper(m_anterior); }
    TempoDeBalanca(const TempoDeBalanca &) = delete;
    TempoDeBalanca &operator=(const TempoDeBalanca &) = delete;

    void instalar(platform::device::TFscBAL &bal)
    {
        auto estado = m_estado;
        bal.setClock([estado] {
            std::lock_guard lock(estado->mutex);
            ++estado->olhadas;
            return estado->agora += estado->passo;
        });
        bal.setRelogio([] { return QDateTime(QDate(2026, 12, 19), QTime(10, 11, 12, 345)); });
    }
    std::chrono::steady_clock::time_point agora() const
    {
        std::lock_guard lock(m_estado->mutex);
        return m_estado->agora;
    }
    // How many times the component and its port looked at the clock.
    int olhadas() const
    {
        std::lock_guard lock(m_estado->mutex);
        return m_estado->olhadas;
    }
    std::chrono::milliseconds passo() const { return m_estado->passo; }
    std::vector<std::chrono::milliseconds> pausas() const
    {
        std::lock_guard lock(m_estado->mutex);
        return m_estado->pausas;
    }

private:
    struct Estado
    {
        std::mutex mutex;
        std::chrono::steady_clock::time_point agora;
        std::chrono::milliseconds passo{20};
        std::vector<std::chrono::milliseconds> pausas;
        int olhadas = 0;
    };
    std::shared_ptr<Estado> m_estado;
    platform::Sleeper m_anterior;
};

// Waits (at most 2 s) until bytes the stand-in sent wait at the component's port.
inline bool esperarBytes(platform::device::TFscBAL &bal)
{
    for (int i = 0; i < 200; ++i) {
        if (bal.Device().BytesAguardando() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// The monitoring timer needs the application object of the thread.
inline void garantirAplicacao()
{
    static int argc = 1;
    static char nome[] = "test_platform_scale";
    static char *argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

} // namespace tavil::test
