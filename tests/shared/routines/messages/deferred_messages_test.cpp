// The messages kept while a transaction holds rows, and what a routine leaves for after its caller's
// transaction.
#include <thread>

#include <gtest/gtest.h>

#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using platform::MessageKind;
using shared::AposTransacao;
using shared::MostraMensagem;
using shared::TMensagensAdiadas;

// Kept in order and shown by Mostra; after a rollback only the warnings and errors.
TEST(MensagensAdiadas, KeptUntilShownNoticesDroppedAfterARollback)
{
    auto hook = test::RecordingMessageHook::install();
    for (const bool rollback : {false, true}) {
        hook->clear();
        {
            TMensagensAdiadas adiadas;
            MostraMensagem(QStringLiteral("aviso"), MessageKind::Information);
            MostraMensagem(QStringLiteral("erro"), MessageKind::Error);
            EXPECT_TRUE(hook->texts().isEmpty());
            adiadas.Mostra(rollback);
        }
        EXPECT_EQ(hook->texts(), rollback ? QStringList{QStringLiteral("erro")}
                                          : (QStringList{QStringLiteral("aviso"), QStringLiteral("erro")}));
    }
    // Ended without showing: nothing.
    hook->clear();
    {
        TMensagensAdiadas adiadas;
        MostraMensagem(QStringLiteral("perdida"), MessageKind::Warning);
    }
    EXPECT_TRUE(hook->texts().isEmpty());
}

// What is left for after the transaction runs after the messages, not after a rollback, at once without a
// keeping, and an inner keeping hands it to the enclosing one (the caller's transaction).
TEST(MensagensAdiadas, AfterTheTransaction)
{
    auto hook = test::RecordingMessageHook::install();
    QStringList feitos;
    const auto acao = [&feitos](const char *nome) {
        return [&feitos, nome] {
            feitos << QString::fromLatin1(nome);
            MostraMensagem(QString::fromLatin1(nome), MessageKind::Information);
        };
    };
    AposTransacao(acao("agora"));
    EXPECT_EQ(feitos, QStringList{QStringLiteral("agora")});

    feitos.clear();
    hook->clear();
    {
        TMensagensAdiadas adiadas;
        AposTransacao(acao("depois"));
        MostraMensagem(QStringLiteral("mensagem"), MessageKind::Warning);
        EXPECT_TRUE(feitos.isEmpty());
        adiadas.Mostra();
    }
    EXPECT_EQ(feitos, QStringList{QStringLiteral("depois")});
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("mensagem"), QStringLiteral("depois")}));

    feitos.clear();
    {
        TMensagensAdiadas adiadas;
        AposTransacao(acao("desfeita"));
        adiadas.Mostra(true);
    }
    EXPECT_TRUE(feitos.isEmpty());

    hook->clear();
    {
        TMensagensAdiadas externa;
        {
            TMensagensAdiadas interna;
            AposTransacao(acao("da rotina"));
            interna.Mostra();
        }
        EXPECT_TRUE(feitos.isEmpty());
        externa.Mostra();
    }
    EXPECT_EQ(feitos, QStringList{QStringLiteral("da rotina")});
}

// A keeping is its thread's: another thread's messages are shown at once (a worker's keeping never takes
// the window's messages), and the keeping shows its own when a routine leaves (TMensagensAoSair).
TEST(MensagensAdiadas, EachThreadKeepsItsOwn)
{
    auto hook = test::RecordingMessageHook::install();
    {
        shared::TMensagensAoSair aoSair;
        MostraMensagem(QStringLiteral("desta thread"), MessageKind::Warning);
        std::thread([] { MostraMensagem(QStringLiteral("de outra thread"), MessageKind::Warning); }).join();
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("de outra thread")});
    }
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("de outra thread"), QStringLiteral("desta thread")}));
}
