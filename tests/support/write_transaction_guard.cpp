/*
 * Fails the running test when a message, question or window appears while the current thread holds
 * a write transaction. Messages and questions arrive through a hook that checks them and then
 * passes them to the hook it replaced; windows arrive through an event filter put on the
 * application at startup. Both paths end in one check, which reads an on/off switch shared by the
 * whole process, lists the open transactions and reports them. The failure is recorded without
 * stopping the message or window.
 */
#include "support/write_transaction_guard.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <sstream>

#include <cxxabi.h>
#include <execinfo.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QVariant>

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
        // An unset variable gives an empty array, so it falls through to the default, as does any
        // text other than 1 or 0. This runs once, at the first use of the switch; changing the
        // environment later has no effect.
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
        // A frame reads like "bin(_Z1fv+0x1c)": a is 3, b is 9, and the 5 characters between them
        // demangle to "f()". With no name, as in "bin(+0x1c)", b is a + 1 and the line stays raw.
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
    // backtrace_symbols allocates one block for the array and its strings, so the strings must not
    // be freed singly.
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

namespace {

void confere(const char *oQue, const QString &texto)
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
    ADD_FAILURE() << oQue << " com transação de escrita ativa nesta thread: \"" << texto.toStdString() << "\""
                  << conexoes.str() << pilha();
}

// Sees every window of the application shown: a dialog (modal or not, by exec() or show()) or any other
// modal window.
class FiltroJanelas : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Properties are read by name, so a widget that is no QDialog still counts once its modal
        // property is true.
        if (evento->type() == QEvent::Show && objeto->isWidgetType() &&
            (objeto->inherits("QDialog") || objeto->property("modal").toBool()))
            ConfereJanelaSemTransacaoDeEscrita(
                QString::fromLatin1(objeto->metaObject()->className()) + QStringLiteral(" \"") +
                objeto->property("windowTitle").toString() + QStringLiteral("\" (") + objeto->objectName() +
                QLatin1Char(')'));
        return QObject::eventFilter(objeto, evento);
    }
};

// Every application a test binary creates gets the window filter.
void instalaFiltroJanelas()
{
    // The startup function runs while the application is being constructed, so the instance
    // exists; as parent, it deletes the filter.
    auto *app = QCoreApplication::instance();
    app->installEventFilter(new FiltroJanelas(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalaFiltroJanelas)

void ConfereSemTransacaoDeEscrita(const QString &texto, bool pergunta)
{
    confere(pergunta ? "Pergunta feita" : "Mensagem mostrada", texto);
}

void ConfereJanelaSemTransacaoDeEscrita(const QString &janela)
{
    confere("Janela aberta", janela);
}

void InstalaGuardaTransacoes()
{
    auto gancho = std::make_shared<GanchoGuardado>();
    // A second call would wrap the first guard and check each message twice.
    gancho->anterior = platform::installMessageHook(gancho);
}

} // namespace tavil::test
