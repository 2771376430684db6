/*
 * Runs the boleto-number routines against a real test database and checks both what they store and
 * what they tell the user. SetUp lays down receivables, wallets and one transmitted boleto. A test
 * then calls a routine, reads the rows back as one '|'-joined text and compares the messages
 * caught by `hook`. The refusal cases also read the bearer, because storing a number moves it to
 * the wallet's bearer and a refusal must leave it alone. One test holds a transaction open on a
 * second connection to make two stations collide on the same number.
 */
#include "shared/routines/finance/boleto_numbers.h"

#include "finance_fixture.h"

#include <future>

#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::db::Transaction;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// %1 takes the refused number. This text has a third sentence about the wallet's range that the
// group text lacks, so the two constants are not interchangeable.
const QString kMensagemUnica =
    QStringLiteral("Campo Nosso Número (%1) não será gerado.\rBoleto já existente para este "
                   "documento.\rVerifique a faixa na configuração da carteira.");
const QString kMensagemGrupo =
    QStringLiteral("Campo Nosso Número (%1) não será gerado.\rBoleto já existente para este "
                   "documento.");

// Receivables 1 to 3 of customer 1 with bearer 1; wallet 5 takes bearer 8 and wallet 6 bearer 9.
// Receivable 1 has the transmitted boleto "100" of wallet 5.
class BoletoNumbers : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        cliente(1, QStringLiteral("0"));
        for (int id : {1, 2, 3})
            contaReceber(id, 1, QStringLiteral("10"));
        exec(QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR) values (5, 8)"));
        exec(QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR) values (6, 9)"));
        // The registration date lies in the past on purpose: a kept date reads 2024-01-02, while a
        // row written by the routine carries today's date.
        exec(QStringLiteral(
            "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART, DT_CADASTRO, "
            "INV_TRANSMIT, DT_TRANSMIT) values (1, '100', 5, '2024-01-02', 'S', '2024-01-03')"));
    }

    // Joins the row into one text, such as "100|5|2024-01-02|S|2024-01-03". The dates go through
    // coalesce because in SQL a single null operand makes the whole || result null. A receivable
    // without a boleto reads "<sem linha>".
    static QString boleto(int id)
    {
        return valor(QStringLiteral(
                         "select NOSSO_NUM || '|' || ID_CTA_CART || '|' || coalesce(DT_CADASTRO, 'null') || "
                         "'|' || INV_TRANSMIT || '|' || coalesce(DT_TRANSMIT, 'null') from TB_CTAREC_BOLETO "
                         "where ID_CTAREC = %1")
                         .arg(id));
    }
    static QString portador(int id)
    {
        return valor(QStringLiteral("select ID_PORTADOR from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(id));
    }
};

// The number stays "100" and just the wallet goes from 5 to 6. The row and the bearer follow the
// wallet (9 is the bearer of wallet 6), while the registration date, flag and transmission date
// survive.
TEST_F(BoletoNumbers, SameNumberKeepsTheTransmission)
{
    ASSERT_TRUE(GravaNossoNumero(conexao(), QStringLiteral("100"), 6, 1));
    EXPECT_EQ(boleto(1), QStringLiteral("100|6|2024-01-02|S|2024-01-03"));
    EXPECT_EQ(portador(1), QStringLiteral("9"));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(BoletoNumbers, AnotherNumberMustBeTransmittedAgain)
{
    // Changing "100" to "101" on an existing row resets the flag to N and clears the transmission
    // date, but keeps the registration date.
    ASSERT_TRUE(GravaNossoNumero(conexao(), QStringLiteral("101"), 5, 1));
    EXPECT_EQ(boleto(1), QStringLiteral("101|5|2024-01-02|N|null"));
    // Receivable 2 has no boleto yet, so this call takes the insert path and the registration date
    // is today's.
    ASSERT_TRUE(GravaNossoNumero(conexao(), QStringLiteral("200"), 6, 2));
    EXPECT_EQ(boleto(2), QStringLiteral("200|6|") + hoje().toString(Qt::ISODate) + QStringLiteral("|N|null"));
    EXPECT_EQ(portador(2), QStringLiteral("9"));
}

TEST_F(BoletoNumbers, NumberHeldByAnotherReceivableChangesNothing)
{
    EXPECT_FALSE(GravaNossoNumero(conexao(), QStringLiteral("100"), 6, 2));
    EXPECT_EQ(hook->texts(), QStringList{kMensagemUnica.arg(QStringLiteral("100"))});
    // Wallet 6 would have moved the bearer to 9. Still reading 1 shows that the refusal leaves no
    // half-done change on the receivable.
    EXPECT_EQ(portador(2), QStringLiteral("1"));
    EXPECT_EQ(boleto(2), QStringLiteral("<sem linha>"));

    // Inside the caller's transaction only the routine's own changes go; the caller keeps the refusal
    // and tells it after its commit.
    hook->clear();
    // Must exist before the refused call: while it lives the refusal is held back, and Mostra
    // hands it to the hook.
    TMensagensAdiadas mensagens;
    Transaction t(conexao());
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = 1 where ID_CTAREC = 3"));
    EXPECT_FALSE(GravaNossoNumero(conexao(), QStringLiteral("100"), 6, 3, &t));
    // A second call in the same transaction works, so the refusal before it has left the caller's
    // transaction usable.
    EXPECT_TRUE(GravaNossoNumero(conexao(), QStringLiteral("300"), 6, 3, &t));
    t.commit();
    mensagens.Mostra();
    EXPECT_EQ(hook->texts(), QStringList{kMensagemUnica.arg(QStringLiteral("100"))});
    // Takes fields 0 and 1, number and wallet, so the comparison does not depend on the date.
    EXPECT_EQ(boleto(3).section(QLatin1Char('|'), 0, 1), QStringLiteral("300|6"));
}

// Station A stores "700" without committing and station B then tries the same number. B cannot
// know the outcome until A ends its transaction, so the duplicate shows up in B's insert and not
// in an earlier look-up.
TEST_F(BoletoNumbers, TwoStationsStoringTheSameNumberAtOnce)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    auto estacaoA = tdb.connect();
    Transaction t(*estacaoA);
    ASSERT_TRUE(GravaNossoNumero(*estacaoA, QStringLiteral("700"), 5, 2, &t));

    // std::launch::async is needed: a deferred task would not start before get(), and the wait
    // below would never see B's statement. B opens its own connection inside the thread.
    auto resultadoB = std::async(std::launch::async, [&tdb] {
        auto estacaoB = tdb.connect();
        return GravaNossoNumero(*estacaoB, QStringLiteral("700"), 6, 3);
    });
    // Committing before B's insert is running would turn this into the plain case of a number that
    // is already stored.
    ASSERT_TRUE(tdb.waitForRunningStatement(QStringLiteral("insert into TB_CTAREC_BOLETO"), 1));
    t.commit();
    EXPECT_FALSE(resultadoB.get());
    EXPECT_EQ(hook->texts(), QStringList{kMensagemUnica.arg(QStringLiteral("700"))});
    EXPECT_EQ(boleto(2).section(QLatin1Char('|'), 0, 1), QStringLiteral("700|5"));
    EXPECT_EQ(boleto(3), QStringLiteral("<sem linha>"));
    // B's bearer change for wallet 6 must go together with its failed insert, so receivable 3
    // keeps bearer 1 and not 9.
    EXPECT_EQ(portador(3), QStringLiteral("1"));
}

TEST_F(BoletoNumbers, GroupNumbers)
{
    // Group 1 holds receivables 2 and 3 and has no boleto. Group 2 has no items but owns the
    // transmitted number "500". Receivable 1 stays outside both groups.
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, ID_PORTADOR) values (1, 1)"));
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, ID_PORTADOR) values (2, 1)"));
    exec(QStringLiteral(
        "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (1, 1, 2)"));
    exec(QStringLiteral(
        "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (2, 1, 3)"));
    exec(QStringLiteral(
        "insert into TB_CTAREC_AGRUPA_BOLETO (ID_RECAGRUPA, NOSSO_NUM, ID_CTA_CART, INV_TRANSMIT, "
        "DT_TRANSMIT) values (2, '500', 5, 'S', '2024-01-03')"));

    // Number "500" belongs to group 2, so group 1 is refused, and neither the group nor its two
    // receivables move to bearer 8.
    EXPECT_FALSE(GravaNossoNumeroAgrupado(conexao(), QStringLiteral("500"), 5, 1));
    EXPECT_EQ(hook->texts(), QStringList{kMensagemGrupo.arg(QStringLiteral("500"))});
    EXPECT_EQ(valor(QStringLiteral("select ID_PORTADOR from TB_CTAREC_AGRUPA where ID_RECAGRUPA = 1")),
              QStringLiteral("1"));
    EXPECT_EQ(portador(2), QStringLiteral("1"));
    EXPECT_EQ(portador(3), QStringLiteral("1"));

    ASSERT_TRUE(GravaNossoNumeroAgrupado(conexao(), QStringLiteral("501"), 5, 1));
    EXPECT_EQ(valor(QStringLiteral("select ID_PORTADOR from TB_CTAREC_AGRUPA where ID_RECAGRUPA = 1")),
              QStringLiteral("8"));
    EXPECT_EQ(portador(2), QStringLiteral("8"));
    EXPECT_EQ(portador(3), QStringLiteral("8"));
    // Receivable 1 is the control: the bearer change reaches the group's own items and nothing
    // else.
    EXPECT_EQ(portador(1), QStringLiteral("1"));
    EXPECT_EQ(
        valor(QStringLiteral("select NOSSO_NUM || '|' || ID_CTA_CART from TB_CTAREC_AGRUPA_BOLETO where "
                             "ID_RECAGRUPA = 1")),
        QStringLiteral("501|5"));

    // The same number again keeps the transmission; another one resets it.
    ASSERT_TRUE(GravaNossoNumeroAgrupado(conexao(), QStringLiteral("500"), 6, 2));
    EXPECT_EQ(
        valor(QStringLiteral("select INV_TRANSMIT from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = 2")),
        QStringLiteral("S"));
    ASSERT_TRUE(GravaNossoNumeroAgrupado(conexao(), QStringLiteral("502"), 6, 2));
    EXPECT_EQ(valor(QStringLiteral(
                  "select INV_TRANSMIT || coalesce(DT_TRANSMIT, 'null') from TB_CTAREC_AGRUPA_BOLETO "
                  "where ID_RECAGRUPA = 2")),
              QStringLiteral("Nnull"));
}

TEST_F(BoletoNumbers, ConfirmationBeforeANewBoleto)
{
    // Receivable 2 has no boleto, so the answer is yes without asking anything.
    EXPECT_TRUE(ConfirmaNovoBoleto(2));
    EXPECT_TRUE(hook->entries().empty());

    // The answers are used up in order: the first call gets No and returns false, the second gets
    // Yes and returns true.
    hook->answers = {tavil::platform::AnswerNo, tavil::platform::AnswerYes};
    EXPECT_FALSE(ConfirmaNovoBoleto(1));
    EXPECT_TRUE(ConfirmaNovoBoleto(1));
    const auto perguntas = hook->entries();
    ASSERT_EQ(perguntas.size(), 2u);
    EXPECT_TRUE(perguntas[0].question);
    EXPECT_EQ(perguntas[0].text,
              QStringLiteral("O boleto dessa conta já foi gerado. Deseja gerar o boleto novamente?"));
    EXPECT_EQ(perguntas[0].caption, QStringLiteral("Atenção"));
    // The second button of a Yes/No box is No, so pressing Enter by reflex does not issue the
    // boleto again.
    EXPECT_EQ(perguntas[0].flags,
              tavil::platform::MbYesNo | tavil::platform::MbIconQuestion | tavil::platform::MbDefButton2);
}

TEST_F(BoletoNumbers, SupportedWallets)
{
    // With no supported wallets registered there is nothing to list, so the routine answers false
    // without a message.
    EXPECT_FALSE(ValidaCarteirasAtendidas());
    EXPECT_TRUE(hook->texts().isEmpty());

    exec(QStringLiteral(
        "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '001', 'Banco do Brasil')"));
    exec(
        QStringLiteral("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (2, '237', 'Bradesco')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO, CARTEIRA) values (11, 1, '17')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO, CARTEIRA) values (21, 2, '09')"));
    EXPECT_FALSE(ValidaCarteirasAtendidas());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Nenhuma das carteiras atendidas está configurada.\rCarteiras "
                                         "atendidas: \r\rBanco do Brasil: 17\rBradesco: 09\r")});

    // Links account wallet 5 to supported wallet 21. One configured wallet is enough for a yes,
    // although wallet 11 still has no link.
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (5, 21, 1)"));
    hook->clear();
    EXPECT_TRUE(ValidaCarteirasAtendidas());
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(BoletoNumbers, CheckDigit)
{
    struct Caso
    {
        const char *numero;
        bool dezComoZero;
        const char *digito;
    };
    // The digits agree with modulus 11 and weights 2 to 7 repeating from the right. "19" gives 9*2
    // + 1*3 = 21, remainder 10, digit 11 - 10 = 1. "6" gives 12, remainder 1, result 10, written
    // as P or as 0 when dezComoZero is set. "0" has remainder 0 and digit 0. The eleven-digit
    // number sums to 212, remainder 3, digit 8, and its length makes the weights wrap round.
    for (const Caso c : {Caso{"19", false, "1"}, Caso{"6", false, "P"}, Caso{"6", true, "0"},
                         Caso{"0", false, "0"}, Caso{"0", true, "0"}, Caso{"12345678901", false, "8"}}) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(DigitoNossoNumero(QString::fromLatin1(c.numero), c.dezComoZero),
                  QString::fromLatin1(c.digito));
    }
    // The preset text proves that a failed call leaves the output argument as it was.
    QString digito = QStringLiteral("anterior");
    EXPECT_FALSE(DigitoNossoNumero(QStringLiteral("1A"), false, digito));
    EXPECT_EQ(digito, QStringLiteral("anterior"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("'A' is not a valid integer value")});
}

} // namespace
