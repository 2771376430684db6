/*
 * Turns SIGTERM and SIGINT into ordinary calls from Qt's event loop. The handler only writes the
 * signal's number to a socket pair; a notifier on the other end reads it and calls the owner's
 * function.
 */
#include "platform/core/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>

namespace tavil::platform {

namespace {

int g_escrita = -1; // the pipe's end the handler writes to
bool g_encerrando = false;

extern "C" void aoSinal(int sinal)
{
    // write may change errno, which the interrupted code may be about to read.
    const int erro = errno;
    if (g_escrita >= 0) {
        const unsigned char byte = static_cast<unsigned char>(sinal);
        [[maybe_unused]] const ssize_t n = ::write(g_escrita, &byte, 1);
    }
    errno = erro;
}

// The pipe, the notifier and the handlers that were in force, undone when the owner goes.
class Receptor : public QObject
{
public:
    Receptor(QObject *dono, int leitura, int escrita, std::function<void(int)> aoReceber)
        : QObject(dono), m_leitura(leitura), m_escrita(escrita), m_aoReceber(std::move(aoReceber)),
          m_notificador(leitura, QSocketNotifier::Read, this)
    {
        QObject::connect(&m_notificador, &QSocketNotifier::activated, this, [this] {
            unsigned char byte = 0;
            // Several signals may be waiting, so it reads until the non-blocking socket is empty.
            // The flag is set first, so the callback already sees EncerrandoPorSinal as true.
            while (::read(m_leitura, &byte, 1) == 1) {
                g_encerrando = true;
                if (m_aoReceber)
                    m_aoReceber(byte);
            }
        });
    }
    ~Receptor() override
    {
        ::sigaction(SIGTERM, &termAnterior, nullptr);
        ::sigaction(SIGINT, &intAnterior, nullptr);
        // A later receptor may have taken over the globals; they are cleared only while they are
        // still this one's, and before the descriptor closes.
        if (g_escrita == m_escrita) {
            g_escrita = -1;
            g_encerrando = false;
        }
        ::close(m_leitura);
        ::close(m_escrita);
    }
    struct sigaction termAnterior = {};
    struct sigaction intAnterior = {};

private:
    int m_leitura;
    int m_escrita;
    std::function<void(int)> m_aoReceber;
    QSocketNotifier m_notificador;
};

// Sets the handler of both signals; the handling in force before is kept where asked.
bool instalaAcao(struct sigaction *anteriorTerm, struct sigaction *anteriorInt)
{
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &acao, anteriorTerm) == 0 && ::sigaction(SIGINT, &acao, anteriorInt) == 0;
}

} // namespace

bool EncerrandoPorSinal()
{
    return g_encerrando;
}

void ReafirmaSinaisEncerramento()
{
    if (g_escrita < 0)
        return;
    // Passes no place for the handlers being replaced, so the receptor still restores those from
    // before the installation.
    instalaAcao(nullptr, nullptr);
}

bool InstalaSinaisEncerramento(QObject *dono, std::function<void(int sinal)> aoReceber)
{
    int par[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, par) != 0)
        return false;
    auto *receptor = new Receptor(dono, par[1], par[0], std::move(aoReceber));
    // Set before the handlers go in, so that the first signal already finds a descriptor to write
    // to.
    g_escrita = par[0];
    g_encerrando = false;
    if (!instalaAcao(&receptor->termAnterior, &receptor->intAnterior)) {
        delete receptor;
        return false;
    }
    return true;
}

} // namespace tavil::platform
