#include "support/write_transaction_guard.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <sstream>

#include <cxxabi.h>
#include <execinfo.h>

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

namespace {

// On for the whole suite (see the header).
constexpr bool kLigadaPorPadrao = true;

std::atomic<bool> &ligada()
{
    static std::atomic<bool> valor = [] {
        const QByteArray ambiente = QByteArray(std::getenv("TAVIL_GUARDA_TRANSACOES")).trimmed();
        if (ambiente == "1")
            return true;
        if (ambiente == "0")
            return false;
        return kLigadaPorPadrao;
    }();
    return valor;
}

// The calling frames (TAVIL_GUARDA_PILHA=1), to find the routine that showed the message.
std::string pilha()
{
    if (QByteArray(std::getenv("TAVIL_GUARDA_PILHA")).trimmed() != "1")
        return {};
    void *quadros[40];
    const int n = backtrace(quadros, 40);
    char **nomes = backtrace_symbols(quadros, n);
    std::ostringstream s;
    for (int i = 2; i < n && nomes; ++i) {
        std::string linha = nomes[i];
        const auto a = linha.find('('), b = linha.find('+', a == std::string::npos ? 0 : a);
        if (a != std::string::npos && b != std::string::npos && b > a + 1) {
            int st = 0;
            char *d = abi::__cxa_demangle(linha.substr(a + 1, b - a - 1).c_str(), nullptr, nullptr, &st);
            if (st == 0 && d)
                linha = std::string(d).substr(0, 200);
            std::free(d);
        }
        s << "\n    " << linha;
    }
    std::free(nomes);
    return s.str();
}

} // namespace

bool GuardaTransacoesLigada()
{
    return ligada();
}

void DefineGuardaTransacoes(bool liga)
{
    ligada() = liga;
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
                  << conexoes.str() << pilha();
}

void InstalaGuardaTransacoes()
{
    auto gancho = std::make_shared<GanchoGuardado>();
    gancho->anterior = platform::installMessageHook(gancho);
}

} // namespace tavil::test
