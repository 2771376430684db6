#include "support/write_transaction_guard.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/message_hook.h"
#include "platform/db/active_transactions.h"

namespace tavil::test {

namespace {

// Answers as the hook it replaces (the silent one) after the check.
class GanchoGuardado : public platform::MessageHook
{
public:
    std::shared_ptr<platform::MessageHook> anterior;

    void showMessage(const QString &text, platform::MessageKind kind, const QString &caption) override
    {
        ConfereSemTransacaoDeEscrita(text, false);
        anterior->showMessage(text, kind, caption);
    }
    int ask(const QString &text, const QString &caption, int flags) override
    {
        ConfereSemTransacaoDeEscrita(text, true);
        return anterior->ask(text, caption, flags);
    }
};

} // namespace

bool GuardaTransacoesLigada()
{
    static const bool ligada = [] {
        const char *valor = std::getenv("TAVIL_GUARDA_TRANSACOES");
        return !(valor && QByteArray(valor).trimmed() == "0");
    }();
    return ligada;
}

void ConfereSemTransacaoDeEscrita(const QString &texto, bool pergunta)
{
    if (!GuardaTransacoesLigada())
        return;
    const auto ativas = platform::db::ActiveWriteTransactionsOfThisThread();
    if (ativas.empty())
        return;
    std::ostringstream conexoes;
    for (const auto &t : ativas)
        conexoes << "\n  transação nº " << t.number << " da conexão "
                 << static_cast<const void *>(t.connection) << " (" << t.database.toStdString() << ")";
    ADD_FAILURE() << (pergunta ? "Pergunta feita" : "Mensagem mostrada")
                  << " com transação de escrita ativa nesta thread: \"" << texto.toStdString() << "\""
                  << conexoes.str();
}

void InstalaGuardaTransacoes()
{
    auto gancho = std::make_shared<GanchoGuardado>();
    gancho->anterior = platform::installMessageHook(gancho);
}

} // namespace tavil::test
