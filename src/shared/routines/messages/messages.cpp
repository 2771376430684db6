#include "shared/routines/messages/messages.h"

#include <optional>
#include <vector>

#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::shared {

void MostraMensagem(const QString &texto, MessageKind tipo)
{
    platform::messageHook().showMessage(texto, tipo, QString());
}

void ExibeMensagem(const QString &texto, MessageKind tipo)
{
    MostraMensagem(texto, tipo);
}

int CaixaMensagem(const QString &texto, const QString &titulo, int flags)
{
    return platform::messageHook().ask(texto, titulo, flags);
}

} // namespace tavil::shared

namespace tavil::shared {

namespace {

// The keeping of a TMensagensAdiadas as AposTransacao finds it behind the installed hook.
class GuardaAcoes
{
public:
    virtual ~GuardaAcoes() = default;
    std::vector<std::function<void()>> acoes;
};

} // namespace

// The keeping is the calling thread's own hook (a worker's keeping never takes the messages of another
// thread, and the keepings of two threads never undo each other's).
class TMensagensAdiadas::Gancho : public platform::MessageHook, public GuardaAcoes
{
public:
    struct Mensagem
    {
        QString texto;
        MessageKind tipo;
        QString titulo;
    };
    std::vector<Mensagem> guardadas;
    // The thread's own hook before this one, when it had one (else the installed hook answers).
    platform::MessageHook *anteriorProprio = nullptr;
    std::optional<platform::TThreadMessageHook> desvio;

    void showMessage(const QString &text, MessageKind kind, const QString &caption) override
    {
        guardadas.push_back({text, kind, caption});
    }
    int ask(const QString &text, const QString &caption, int flags) override
    {
        return anteriorProprio ? anteriorProprio->ask(text, caption, flags)
                               : platform::installedMessageHook().ask(text, caption, flags);
    }
};

TMensagensAdiadas::TMensagensAdiadas() : m_gancho(std::make_shared<Gancho>())
{
    platform::MessageHook &antes = platform::messageHook();
    if (&antes != &platform::installedMessageHook())
        m_gancho->anteriorProprio = &antes;
    m_gancho->desvio.emplace(m_gancho);
}

TMensagensAdiadas::~TMensagensAdiadas()
{
    restaura();
}

void TMensagensAdiadas::restaura()
{
    if (!m_gancho)
        return;
    m_gancho->desvio.reset();
    m_gancho->anteriorProprio = nullptr;
}

void TMensagensAdiadas::Mostra(bool soAvisos)
{
    if (!m_gancho)
        return;
    restaura();
    const auto guardadas = std::move(m_gancho->guardadas);
    const auto acoes = std::move(m_gancho->acoes);
    m_gancho.reset();
    for (const auto &m : guardadas)
        if (!soAvisos || m.tipo != MessageKind::Information)
            platform::messageHook().showMessage(m.texto, m.tipo, m.titulo);
    if (!soAvisos)
        for (const auto &acao : acoes)
            AposTransacao(acao); // an enclosing keeping (a caller's transaction) keeps it in turn
}

TMensagensAoSair::~TMensagensAoSair()
{
    try {
        m_mensagens.Mostra();
    } catch (...) {
        // A dialog that failed while the routine was leaving: nothing more to tell.
    }
}

void AposTransacao(std::function<void()> acao)
{
    if (!acao)
        return;
    if (auto *guarda = dynamic_cast<GuardaAcoes *>(&platform::messageHook())) {
        guarda->acoes.push_back(std::move(acao));
        return;
    }
    acao();
}

} // namespace tavil::shared
