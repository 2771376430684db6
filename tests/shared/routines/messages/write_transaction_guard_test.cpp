// The tests' guard: a message or question while the thread holds a write transaction fails the test with
// the text and the connection; read-only transactions and a plain select's own one hold nothing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/db/active_transactions.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "support/write_transaction_guard.h"

using namespace tavil;
using platform::MessageKind;
using platform::db::ActiveWriteTransactionsOfThisThread;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// The guard on for these tests, whatever the binary's switch.
class GuardaTransacoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_antes = test::GuardaTransacoesLigada();
        test::DefineGuardaTransacoes(true);
    }
    void TearDown() override { test::DefineGuardaTransacoes(m_antes); }

private:
    bool m_antes = false;
};

} // namespace

TEST_F(GuardaTransacoes, AMessageOrAQuestionInsideAWriteTransactionFails)
{
    auto &conexao = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install();
    Transaction t(conexao);
    ASSERT_EQ(ActiveWriteTransactionsOfThisThread().size(), 1u);
    EXPECT_EQ(ActiveWriteTransactionsOfThisThread().front().connection, &conexao);
    EXPECT_NONFATAL_FAILURE(
        shared::MostraMensagem(QStringLiteral("Cliente com Cashback Ativo."), MessageKind::Information),
        "Cliente com Cashback Ativo.");
    EXPECT_NONFATAL_FAILURE(shared::CaixaMensagem(QStringLiteral("Deseja prosseguir?"),
                                                  QStringLiteral("Atenção"), platform::MbYesNo),
                            "Deseja prosseguir?");
    // without a hook of the test: the binary's default one
    hook.reset();
    EXPECT_NONFATAL_FAILURE(shared::MostraMensagem(QStringLiteral("sem gancho"), MessageKind::Warning),
                            conexao.params().database.toStdString());
    // kept until the transaction ended: nothing is shown meanwhile
    {
        shared::TMensagensAdiadas adiadas;
        shared::MostraMensagem(QStringLiteral("guardada"), MessageKind::Warning);
        t.commit();
        adiadas.Mostra();
    }
    EXPECT_TRUE(ActiveWriteTransactionsOfThisThread().empty());
}

TEST_F(GuardaTransacoes, ReadsHoldNothing)
{
    auto &conexao = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install();
    {
        Transaction leitura(conexao, TransactionOptions::readOnlyCommitted());
        Query q(conexao, QStringLiteral("select 1 from RDB$DATABASE"), &leitura);
        q.open();
        shared::MostraMensagem(QStringLiteral("leitura"), MessageKind::Information);
    }
    {
        // a plain select's own transaction stays while its cursor is open
        Query q(conexao, QStringLiteral("select 1 from RDB$DATABASE"));
        q.open();
        EXPECT_TRUE(ActiveWriteTransactionsOfThisThread().empty());
        shared::MostraMensagem(QStringLiteral("consulta"), MessageKind::Information);
    }
    {
        // one that locks the rows it reads holds them
        Query q(conexao, QStringLiteral("select * from TB_PARAMETRO with lock"));
        q.open();
        EXPECT_EQ(ActiveWriteTransactionsOfThisThread().size(), 1u);
    }
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("leitura"), QStringLiteral("consulta")}));
}

// Another thread's transaction is another station's: the showing thread holds nothing.
TEST_F(GuardaTransacoes, OnlyTheShowingThreadsTransactionsCount)
{
    auto hook = test::RecordingMessageHook::install();
    auto outra = test::TestDatabase::instance().connect();
    Transaction t(*outra);
    std::thread([&] {
        shared::MostraMensagem(QStringLiteral("outra thread"), MessageKind::Information);
    }).join();
    EXPECT_EQ(hook->writeTransactionsAt(QStringLiteral("outra thread")), 0);
}
