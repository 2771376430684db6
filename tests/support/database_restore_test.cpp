// Every test meets its suite's starting database, whatever ran before it: two tests writing the same rows
// pass in either order (the binary runs under two seeds that order them both ways), and what a suite's
// SetUpTestSuite wrote is there for each of its tests, without what the test before wrote.
#include "support/database_restore.h"

#include <gtest/gtest.h>

#include "platform/db/active_transactions.h"
#include "platform/db/query.h"
#include "shared/routines/parameters/report_options.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

int Opcoes()
{
    platform::db::Query q(Conexao(), QStringLiteral("select count(*) from TB_PARAMS_REL"));
    q.open();
    return q.field(0).asInteger();
}

// The box as the screen reads it back; `seNaoHouver` when it has no row.
bool Caixa(const QString &nome, bool seNaoHouver)
{
    bool marcado = seNaoHouver;
    shared::LeOpcaoRelatorio(Conexao(), nome, marcado, 1, QStringLiteral("TelaTeste"));
    return marcado;
}

void Grava(const QString &nome, bool marcado)
{
    shared::GravaOpcaoRelatorio(Conexao(), nome, marcado, 1, QStringLiteral("TelaTeste"));
}

} // namespace

TEST(BancoRestaurado, OneTestTicksTheBox)
{
    ASSERT_EQ(Opcoes(), 0);
    EXPECT_FALSE(Caixa(QStringLiteral("cbxOpcao"), false));
    Grava(QStringLiteral("cbxOpcao"), true);
    EXPECT_TRUE(Caixa(QStringLiteral("cbxOpcao"), false));
    EXPECT_EQ(Opcoes(), 1);
}

TEST(BancoRestaurado, AnotherLeavesTheSameBoxUntickedBesideASecondOne)
{
    ASSERT_EQ(Opcoes(), 0);
    EXPECT_TRUE(Caixa(QStringLiteral("cbxOpcao"), true));
    Grava(QStringLiteral("cbxOpcao"), false);
    Grava(QStringLiteral("cbxOutra"), true);
    EXPECT_FALSE(Caixa(QStringLiteral("cbxOpcao"), true));
    EXPECT_EQ(Opcoes(), 2);
}

TEST(BancoRestaurado, AThirdWritesThroughAConnectionOfItsOwnThatItClosed)
{
    ASSERT_EQ(Opcoes(), 0);
    {
        const auto propria = test::TestDatabase::instance().connect();
        shared::GravaOpcaoRelatorio(*propria, QStringLiteral("cbxOpcao"), true, 1, QStringLiteral("TelaTeste"));
    }
    EXPECT_TRUE(Caixa(QStringLiteral("cbxOpcao"), false));
    EXPECT_EQ(Opcoes(), 1);
}

class BancoRestauradoDaSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Grava(QStringLiteral("cbxDaSuite"), true); }
};

TEST_F(BancoRestauradoDaSuite, EachTestMeetsWhatTheSuiteWrote)
{
    ASSERT_EQ(Opcoes(), 1);
    EXPECT_TRUE(Caixa(QStringLiteral("cbxDaSuite"), false));
    Grava(QStringLiteral("cbxDaSuite"), false);
    Grava(QStringLiteral("cbxDoTeste"), true);
    EXPECT_EQ(Opcoes(), 2);
}

TEST_F(BancoRestauradoDaSuite, AndNotWhatTheTestBeforeItWrote)
{
    ASSERT_EQ(Opcoes(), 1);
    EXPECT_TRUE(Caixa(QStringLiteral("cbxDaSuite"), false));
    EXPECT_TRUE(Caixa(QStringLiteral("cbxDoTeste"), true));
    Grava(QStringLiteral("cbxDoTeste"), false);
    EXPECT_EQ(Opcoes(), 2);
}

// Emptying a table already empty writes nothing, so it costs the next test no put-back; a table with rows is
// emptied.
TEST(BancoRestaurado, EmptyingAnEmptyTableWritesNothing)
{
    ASSERT_EQ(Opcoes(), 0);
    const quint64 antes = platform::db::WriteTransactionsEnded();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PARAMS_REL")});
    EXPECT_EQ(platform::db::WriteTransactionsEnded(), antes);
    Grava(QStringLiteral("cbxOpcao"), true);
    ASSERT_EQ(Opcoes(), 1);
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PARAMS_REL")});
    EXPECT_EQ(Opcoes(), 0);
}
