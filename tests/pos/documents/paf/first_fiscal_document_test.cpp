// Santa Catarina's stock registers before the day's first fiscal document, on the test database: the empty
// E2 register filled and keyed, the day's E1 row with its key and count, the second call of the day doing
// nothing, a changed stock rewritten and keyed again, a tampered row keeping its bad key, and a failure
// leaving no E1 row.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/query.h"
#include "pos/documents/paf/first_fiscal_document.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Reads one number from the first row. -1 stands for no row at all, which a count(*) never gives,
// since an empty table counts as 0.
int inteiro(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? -1 : q.field(0).asInteger();
}

// Gives the registered quantity as text, so a missing row reads as a marker word and can't be
// mistaken for a quantity of 0.
QString quantidade(int id)
{
    platform::db::Query q(conexao(), QStringLiteral("select QTD_ESTOQUE from TB_E2_SIS where ID_IDENTIFICADOR = %1")
                                         .arg(id));
    q.open();
    return q.eof() ? QStringLiteral("<nenhum>") : QString::number(q.field(0).asCurrency().toDouble());
}

// Goes through the same routine that writes the keys, in its checking mode, so the tests hold no
// key formula of their own.
bool chaveConfere(const char *tipo, int id)
{
    return shared::TrataChavePAF(&conexao(), QString::fromLatin1(tipo), id, shared::kModoConfere);
}

class EstoquePAF : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({"TB_E1_SIS", "TB_E2_SIS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR",
                                                    "TB_ESTOQUE"});
        // TB_CONTROLREG_SIS isn't among the tables emptied above, so its EX row is put back to a
        // known digest here. Matching on TABELA replaces a row left by an earlier test instead of
        // adding a second one.
        executa(QStringLiteral("update or insert into TB_CONTROLREG_SIS (TABELA, CHAVE) values ('EX', '%1') "
                               "matching (TABELA)")
                    .arg(shared::DigestoPAF(QStringLiteral("EX"))));
        // One id serves as both ID_ESTOQUE and ID_IDENTIFICADOR, and the quantity is ten times the
        // id: 10, 20 and 30.
        for (int id : {1, 2, 3}) {
            executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, PRC_VENDA) "
                                   "values (%1, 'PRODUTO %1', 'UN', 'A', 2.5)")
                        .arg(id));
            executa(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                        .arg(id));
            executa(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (%1, %2)")
                        .arg(id)
                        .arg(id * 10));
            // Keyed after the stock row is in. A quantity changed later without this call no
            // longer matches its key, which the tampering test relies on.
            shared::TrataChavePAF(&conexao(), QStringLiteral("E2"), id, shared::kModoGrava);
        }
    }
    // The moment passed is today at 8:00, because the tests look for the E1 row by current_date; a
    // fixed date would not be found.
    pos::TAtualizacaoE1E2 atualiza(const std::function<void(int, int)> &progresso = {})
    {
        return pos::AtualizaEstoquePAF(conexao(), {"11.222.333/0001-81", "251234567", "998877", "MERCADO LTDA"},
                                       QDateTime(QDate::currentDate(), QTime(8, 0)), progresso);
    }
    // The day's row moved to yesterday: the next call is the next day's first.
    void diaSeguinte() { executa(QStringLiteral("update TB_E1_SIS set DT_ESTOQUE = current_date - 1")); }
};

TEST_F(EstoquePAF, RegistroVazioPreenchidoPeloProcedimentoEDepoisOE1)
{
    ASSERT_TRUE(pos::PrecisaAtualizarEstoquePAF(conexao()));
    std::vector<int> progresso;
    const auto r = atualiza([&](int feito, int) { progresso.push_back(feito); });
    EXPECT_TRUE(r.preenchido);
    EXPECT_EQ(progresso, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(quantidade(2), QStringLiteral("20"));
    for (int id : {1, 2, 3})
        EXPECT_TRUE(chaveConfere("E2", id)) << id;
    EXPECT_EQ(inteiro(QStringLiteral("select count(*) from TB_E1_SIS where DT_ESTOQUE = current_date")), 1);
    // The key of the E1 row is checked under the type E3, with the id that the update itself
    // returned.
    EXPECT_TRUE(chaveConfere("E3", r.idE1));
    EXPECT_TRUE(shared::ControlaRegistrosPAF(&conexao(), QStringLiteral("EX"), 1, shared::kModoConfere));
    // The second F2 of the day: nothing to do.
    EXPECT_FALSE(pos::PrecisaAtualizarEstoquePAF(conexao()));
}

TEST_F(EstoquePAF, EstoqueAlteradoReescritoEChaveAdulteradaMantida)
{
    atualiza();
    diaSeguinte();
    ASSERT_TRUE(pos::PrecisaAtualizarEstoquePAF(conexao()));
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 25 where ID_IDENTIFICADOR = 2"));
    shared::TrataChavePAF(&conexao(), QStringLiteral("E2"), 2, shared::kModoGrava); // changed by the system
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 99 where ID_IDENTIFICADOR = 3")); // outside it
    const auto r = atualiza();
    EXPECT_FALSE(r.preenchido);
    // Products 2 and 3 differ from the register (25 against 20, 99 against 30) and are rewritten;
    // product 1 still has 10 and isn't counted. Of the two, only product 3 had a bad key, hence
    // one key kept.
    EXPECT_EQ(r.reescritas, 2);
    EXPECT_EQ(r.chavesMantidas, 1);
    EXPECT_EQ(quantidade(2), QStringLiteral("25"));
    EXPECT_EQ(quantidade(3), QStringLiteral("99"));
    EXPECT_TRUE(chaveConfere("E2", 2));
    EXPECT_FALSE(chaveConfere("E2", 3));
    EXPECT_TRUE(chaveConfere("E2", 1));
    // Yesterday's row, moved back by diaSeguinte, and today's.
    EXPECT_EQ(inteiro(QStringLiteral("select count(*) from TB_E1_SIS")), 2);
}

TEST_F(EstoquePAF, FalhaNoMeioNaoGravaOE1EODiaSeRefaz)
{
    atualiza();
    diaSeguinte();
    // All three quantities change, to 11, 21 and 31, and are keyed again below, so each row has
    // something to rewrite on the next call.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL + 1"));
    for (int id : {1, 2, 3})
        shared::TrataChavePAF(&conexao(), QStringLiteral("E2"), id, shared::kModoGrava);
    // The callback throws on the second row. Only one rewrite is left for the retry below, so rows
    // 1 and 2 were written before their callbacks ran and stay written after the exception.
    EXPECT_THROW(atualiza([](int feito, int) {
                     if (feito == 2)
                         throw std::runtime_error("interrompido");
                 }),
                 std::runtime_error);
    EXPECT_EQ(inteiro(QStringLiteral("select count(*) from TB_E1_SIS where DT_ESTOQUE = current_date")), 0);
    EXPECT_TRUE(pos::PrecisaAtualizarEstoquePAF(conexao()));
    const auto r = atualiza();
    EXPECT_EQ(r.reescritas, 1); // the rows written before the failure are already right
    EXPECT_EQ(quantidade(3), QStringLiteral("31"));
    EXPECT_FALSE(pos::PrecisaAtualizarEstoquePAF(conexao()));
}

} // namespace
