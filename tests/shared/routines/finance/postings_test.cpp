/*
 * Runs the bank posting routines against the test database inside a caller's transaction and reads
 * the tables back after the commit. The main path goes from a bank movement to its entries in the
 * daily movement and to the rows linking the two. The failure tests commit after a refusal instead
 * of rolling back, so empty tables show that the routine took back its own writes. Messages raised
 * inside the transaction are held back and shown after the commit, and the last financial error
 * text is checked beside them. The remaining tests cover the link to a receivable and the choice
 * of chart entry for a bank account.
 */
#include "shared/routines/finance/postings.h"

#include "finance_fixture.h"

#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::TDateTime;
using tavil::platform::db::Transaction;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// Accounts: 13 cash, 30 the bank account 1's entry ("Banco Um"), 31 the other side of a transfer. Bank
// account 1 is active, 2 (entry 32) is not.
class BankPostings : public FinanceTest
{
protected:
    // Bank account 2 points to chart entry 32, which is not created here; the lookup test expects
    // the cash entry 13 for that inactive account, so 32 must never come back as an answer.
    void SetUp() override
    {
        FinanceTest::SetUp();
        contaPlano(13, QStringLiteral("1.1"), QStringLiteral("Caixa"));
        contaPlano(30, QStringLiteral("1.2"), QStringLiteral("Banco Um"));
        contaPlano(31, QStringLiteral("1.3"), QStringLiteral("Aplicação"));
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (1, 30, 'A')"));
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (2, 32, 'I')"));
        parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("13"));
    }

    // Packs each bank movement into one line, joined by ';'. In SQL a null operand makes the whole
    // concatenation null and list() skips nulls, so the nullable columns go through coalesce;
    // without it a row would vanish from the result instead of failing visibly. The trim is needed
    // because iif gives both literals the length of the longer one, which pads 'hoje' with a
    // blank.
    static QString movimentosBancarios()
    {
        return valor(QStringLiteral(
            "select list(ID_CONTA || ' ' || TIP_MOVTO || ' ' || VALOR || ' ' || coalesce(TIPO_LACTO, '-') || "
            "' ' || HISTORICO || ' ' || trim(iif(DT_MOVTO = current_date and DT_PREDATA = current_date and "
            "DT_COMPENS is null, 'hoje', 'outra')) || ' ' || coalesce(DT_REC_PAGTO, '-'), ';') from "
            "TB_BANCO_CTA_MOVTO"));
    }
};

TEST_F(BankPostings, MovementsAndTheirDailyEntries)
{
    struct Caso
    {
        const char *nome;
        const char *tipo;
        const char *lancamento;
        const char *valor;
        QString banco;
        QStringList diarios;
        // Rows expected in the link table: 1 when the routine posts just the bank's side, 2 when
        // it posts both sides of a transfer.
        int vinculos;
        // the caller's half of a receipt or payment on account 31, in the same transaction; a transfer
        // posts both halves itself
        const char *contrapartida;
    };
    // A credit at the bank is a debit on its chart entry: "C" 150,25 gives "30 D 150.25", balanced
    // by the caller's "31 C 150.25". The sign does not turn the sides round: "D" with -20 stays
    // -20.0000 in the bank movement, while the daily entries carry 20. In the transfer the entry
    // on 31 takes the history "Depósito-Banco Um", the text followed by the name of the bank's
    // chart entry.
    const Caso casos[] = {
        {"credito",
         "C",
         "R",
         "150,25",
         QStringLiteral("1 C 150.2500 R Depósito hoje 2024-03-10"),
         {QStringLiteral("30 D 150.25 Depósito"), QStringLiteral("31 C 150.25 Recebimento")},
         1,
         "C"},
        {"debito negativo",
         "D",
         "P",
         "-20",
         QStringLiteral("1 D -20.0000 P Depósito hoje 2024-03-10"),
         {QStringLiteral("30 C 20 Depósito"), QStringLiteral("31 D 20 Recebimento")},
         1,
         "D"},
        {"transferencia",
         "D",
         "S",
         "80",
         QStringLiteral("1 D 80.0000 S Depósito hoje 2024-03-10"),
         {QStringLiteral("30 C 80 Depósito"), QStringLiteral("31 D 80 Depósito-Banco Um")},
         2,
         nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The framework sets up and tears down once per test, not once per case, so the loop does
        // both itself. Each case then counts rows from a fresh state, and the SetUp after the loop
        // leaves a live fixture for the framework's own TearDown.
        SetUp();
        Transaction t(conexao());
        ASSERT_TRUE(LancaMovimentoBancario(t, 1, 30, 31, QStringLiteral("Depósito"),
                                           QString::fromLatin1(c.tipo), QString::fromLatin1(c.lancamento),
                                           reais(c.valor), QDate(2024, 3, 10)));
        // The amount goes in as an absolute value because the bank's daily entry is also expected
        // without its sign: for -20 both sides must read 20.
        if (c.contrapartida)
            ASSERT_GT(LancaMovimentoDiario(conexao(), 31, TDateTime(), QStringLiteral("09:00:00"),
                                           QStringLiteral("Recebimento"),
                                           QString::fromLatin1(c.contrapartida), reais(c.valor).abs(), -1,
                                           QString(), QString(), QString(), &t),
                      0);
        t.commit();
        EXPECT_EQ(movimentosBancarios(), c.banco);
        EXPECT_EQ(movimentos(), c.diarios);
        // Joining through to both movement tables makes a link count only when its two ends exist,
        // so a link with a wrong id lowers the number.
        EXPECT_EQ(
            contagem(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO L join TB_BANCO_CTA_MOVTO B on "
                                    "B.ID_MOVBCO = L.ID_MOVBCO join TB_MOVDIARIO M on M.ID_MOVTO = "
                                    "L.ID_MOVTO")),
            c.vinculos);
        // The bank's own entry carries the payment date as its real date; the counter-entry does not.
        EXPECT_EQ(valor(QStringLiteral("select DT_MOVTO_REAL from TB_MOVDIARIO where ID_CTAPLA = 30")),
                  QStringLiteral("10/03/2024"));
        // Comparing with the number of expected entries requires hours, minutes and seconds in
        // every row, including the bank's entry, whose time the caller does not pass.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_MOVDIARIO where HR_MOVTO similar to "
                                       "'[0-9]{2}:[0-9]{2}:[0-9]{2}'")),
                  QString::number(c.diarios.size()));
        EXPECT_TRUE(hook->texts().isEmpty());
        TearDown();
    }
    SetUp();
}

TEST_F(BankPostings, AnAmountOverTheCeilingLeavesNothingOfTheMovement)
{
    // The caller keeps what the routine tells and shows it after its commit.
    TMensagensAdiadas mensagens;
    // Declared after the deferred messages, the transaction is destroyed before them, since locals
    // go in reverse order.
    Transaction t(conexao());
    // The caller's own work in the same transaction stays.
    ASSERT_GT(LancaMovimentoDiario(conexao(), 13, TDateTime(), QStringLiteral("09:00"),
                                   QStringLiteral("Antes"), QStringLiteral("C"), reais("5"), -1, QString(),
                                   QString(), QString(), &t),
              0);
    ASSERT_GT(LancaMovimentoDiario(conexao(), 31, TDateTime(), QStringLiteral("09:00"),
                                   QStringLiteral("Antes"), QStringLiteral("D"), reais("5"), -1, QString(),
                                   QString(), QString(), &t),
              0);
    // One cent over the ceiling of 999.999.999,00 is refused. Type "S" is the transfer, where the
    // routine would post both daily entries itself, so neither of them may remain.
    EXPECT_FALSE(LancaMovimentoBancario(t, 1, 30, 31, QStringLiteral("Grande"), QStringLiteral("C"),
                                        QStringLiteral("S"), reais("999.999.999,01"), QDate(2024, 3, 10)));
    // Committing after the refusal is deliberate: a rollback would empty the tables anyway and
    // prove nothing about what the routine undid. It also keeps the two entries of 5,00 posted
    // beforehand.
    t.commit();
    mensagens.Mostra();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().first(), QStringLiteral("Valor maior que o permitido."));
    EXPECT_TRUE(UltimoErroFinanceiro().startsWith(
        QStringLiteral("O sistema não gravou o lançamento no movimento diário.")));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO")), 0);
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("13 C 5 Antes"), QStringLiteral("31 D 5 Antes")}));

    // The ceiling itself is accepted.
    Transaction t2(conexao());
    // This transaction is not committed here; the return value alone is under test.
    EXPECT_TRUE(LancaMovimentoBancario(t2, 1, 30, 31, QStringLiteral("Teto"), QStringLiteral("C"),
                                       QStringLiteral("R"), reais("999.999.999,00"), QDate(2024, 3, 10)));
}

TEST_F(BankPostings, ARefusedLinkTakesBackTheMovements)
{
    // The condition 1 = 1 holds for any row, so every insert into the link table fails. The bank
    // movement and its daily entry must then disappear although the caller commits.
    falhaAoInserir(QStringLiteral("TB_BANCO_MOVDIARIO"), QStringLiteral("1 = 1"));
    TMensagensAdiadas mensagens;
    Transaction t(conexao());
    EXPECT_FALSE(LancaMovimentoBancario(t, 1, 30, 31, QStringLiteral("Depósito"), QStringLiteral("C"),
                                        QStringLiteral("R"), reais("10"), QDate(2024, 3, 10)));
    t.commit();
    mensagens.Mostra();
    // Lifted before the checks, so that the fault does not outlast the call it was meant for.
    deixaDeFalhar(QStringLiteral("TB_BANCO_MOVDIARIO"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível gravar na tabela de movimento diário do "
                                         "banco.\nReinicie o sistema e tente novamente.")});
    EXPECT_TRUE(UltimoErroFinanceiro().contains(QStringLiteral("EX_TESTE_FALHA")));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    EXPECT_TRUE(movimentos().isEmpty());
}

TEST_F(BankPostings, ReceivableLink)
{
    cliente(1, QStringLiteral("0"));
    contaReceber(5, 1, QStringLiteral("10.00"));
    contaPlano(40, QStringLiteral("3.1"), QStringLiteral("Vendas"));
    Transaction t(conexao());
    // The sale's two sides: the debit on the till and the credit on the sales entry.
    const int movimento =
        LancaMovimentoDiario(conexao(), 13, TDateTime(), QStringLiteral("09:00"), QStringLiteral("Venda"),
                             QStringLiteral("D"), reais("10"), -1, QString(), QString(), QString(), &t);
    const int contra =
        LancaMovimentoDiario(conexao(), 40, TDateTime(), QStringLiteral("09:00"), QStringLiteral("Venda"),
                             QStringLiteral("C"), reais("10"), -1, QString(), QString(), QString(), &t);
    // One receivable may be linked to several movements: both sides of the sale are tied to
    // receivable 5.
    EXPECT_TRUE(VinculaMovimentoContaReceber(t, 5, movimento));
    EXPECT_TRUE(VinculaMovimentoContaReceber(t, 5, contra));
    EXPECT_FALSE(VinculaMovimentoContaReceber(t, 6, movimento)); // no such receivable
    EXPECT_FALSE(UltimoErroFinanceiro().isEmpty());
    t.commit();
    // The inner select fixes the order before list() joins the rows, so the text can be compared
    // as a whole, with the movement posted first at the front.
    EXPECT_EQ(valor(QStringLiteral("select list(ID_CTAREC || '/' || ID_MOVTO, ',') from (select ID_CTAREC, "
                                   "ID_MOVTO from TB_CTAREC_MOVTO order by ID_MOVTO)")),
              QStringLiteral("5/%1,5/%2").arg(movimento).arg(contra));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(BankPostings, ChartEntryOfABankAccount)
{
    Transaction t(conexao());
    // Just an active, existing account gives its own entry, and blanks around the number are
    // ignored. Zero, empty text, the inactive 2, the unknown 9, non-numeric text and a negative
    // number fall back to the cash entry 13.
    const struct
    {
        const char *conta;
        int esperado;
    } casos[] = {{"1", 30}, {" 1 ", 30}, {"0", 13}, {"", 13}, {"2", 13}, {"9", 13}, {"abc", 13}, {"-1", 13}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        EXPECT_EQ(ContaPlanoDaContaBancaria(t, QString::fromLatin1(c.conta)), c.esperado);
    }
    // With a cash setting that is not a number there is nothing to fall back to, and the answer is
    // 0. The same transaction answered 13 for "0" just before, so the setting has to be read again
    // on this call.
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("x"));
    EXPECT_EQ(ContaPlanoDaContaBancaria(t, QStringLiteral("0")), 0);
}

} // namespace
