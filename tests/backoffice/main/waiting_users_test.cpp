/*
 * Runs the wait for other users against the test database with real second connections, so the
 * attachment count comes from the engine itself. A scripted hook plays the user: a guard installs
 * it, it answers the retry question from a list, and it can run a callback while the question is
 * open, which is how a test makes the other user leave. Both tests first close the shared
 * connection, which would otherwise count as one more attachment.
 */
#include <gtest/gtest.h>

#include "backoffice/main/update_script.h"
#include "platform/core/message_hook.h"
#include "support/test_database.h"
#include "support/write_transaction_guard.h"

using namespace tavil;
using namespace tavil::platform;

namespace {

class ScriptedHook : public MessageHook
{
public:
    std::vector<int> answers;
    QStringList questions;
    std::function<void()> onAsk;

    void showMessage(const QString &text, MessageKind, const QString &) override
    {
        tavil::test::ConfereSemTransacaoDeEscrita(text, false);
    }
    int ask(const QString &text, const QString &caption, int flags) override
    {
        tavil::test::ConfereSemTransacaoDeEscrita(text, true);
        EXPECT_EQ(caption, QStringLiteral("Atenção"));
        EXPECT_EQ(flags, MbYesNo | MbIconQuestion);
        questions << text;
        if (onAsk)
            onAsk();
        // An exhausted list answers No, so a wait that asks more often than the test planned ends
        // instead of looping on.
        const int a = answers.empty() ? AnswerNo : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return a;
    }
};

struct HookGuard
{
    std::shared_ptr<ScriptedHook> hook = std::make_shared<ScriptedHook>();
    // Must stay declared after hook: members are built in declaration order and this initializer
    // installs it. The destructor puts the earlier hook back even when an ASSERT leaves the test
    // early.
    std::shared_ptr<MessageHook> previous = installMessageHook(hook);
    ~HookGuard() { installMessageHook(previous); }
};

const QString kQuestion = QStringLiteral(
    "Para dar sequência à essa instalação é necessário que todos os\rusuários estejam desconectados de sua "
    "base "
    "de dados servidora.\r\rNo momento existem 1 outro(s) usuário(s) conectados.\r\rSolicite que os mesmos "
    "fechem "
    "todos os programas conectados\rà base de dados e, em seguida, tente novamente.\r\rTentar novamente ?");

} // namespace

TEST(AguardaUsuariosDesconectados, AsksWhileOthersAreConnectedAndCountsOnlyUserAttachments)
{
    auto &tdb = test::TestDatabase::instance();
    tdb.connection().close();
    auto mine = tdb.connect();
    EXPECT_EQ(backoffice::UsuariosConectados(*mine), 1); // the engine's own attachments do not count

    auto other = tdb.connect();
    ASSERT_EQ(backoffice::UsuariosConectados(*mine), 2);

    HookGuard guard;
    guard.hook->answers = {AnswerYes};
    // Runs during the first question, so the recount after Yes drops from 2 to 1 and no second
    // question follows.
    guard.hook->onAsk = [&] { other->close(); }; // the other user leaves while we ask
    bool ended = false;
    EXPECT_TRUE(backoffice::AguardaUsuariosDesconectados(*mine, [&](int) { ended = true; }));
    EXPECT_FALSE(ended);
    ASSERT_EQ(guard.hook->questions.size(), 1);
    EXPECT_EQ(guard.hook->questions.first(), kQuestion);
}

TEST(AguardaUsuariosDesconectados, NoEndsTheProcessWithCodeZero)
{
    auto &tdb = test::TestDatabase::instance();
    tdb.connection().close();
    auto mine = tdb.connect();
    auto other = tdb.connect();
    HookGuard guard;
    // The other connection stays open, so Yes leads to a second question and No then ends the
    // wait.
    guard.hook->answers = {AnswerYes, AnswerNo};
    int exitCode = -1;
    EXPECT_FALSE(backoffice::AguardaUsuariosDesconectados(*mine, [&](int code) { exitCode = code; }));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(guard.hook->questions.size(), 2);
}
