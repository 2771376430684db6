/*
 * Drives the payables routines against a test database and checks what they leave behind: daily
 * movements, settlement rows, links, account balances and messages shown. A base fixture sets up
 * accounts, parameters and one posted purchase, and a derived one adds a purchase in two
 * instalments with the first already paid. Both remember the last movement id once their setup is
 * done, so a test lists only the rows posted after it. Settlements run either through a helper
 * that adds the cash side and commits, or by a direct call when failure and rollback are under
 * test. Failure tests compare the tables with their state before the call, since a refused
 * operation must leave no partial rows.
 */
#include "shared/routines/finance/payables.h"

#include "finance_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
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

// History text that marks the rows posted by the paying window rather than by the settlement. The
// fixture's movimentos() drops rows by this ending, so a history expected from the settlement must
// not end with it.
const QString kSaidaDoCaixa = QStringLiteral("Saída do caixa");

// Accounts: 10 payables, 11 discounts obtained, 12 additions paid, 13 cash, 14 purchases, 20 the
// purchase's own debit entry. Payable 1 (NF123, "Compra", 100.00) has its purchase posted: the debit on 20
// against the payables.
class Payables : public FinanceTest
{
protected:
    // Builds the state the tests count from. Tests rely on payable 1 being unpaid and on the
    // purchase being posted before the starting movement id is read.
    void SetUp() override
    {
        FinanceTest::SetUp();
        for (int conta : {10, 11, 12, 13, 14, 20})
            contaPlano(conta, QStringLiteral("1.%1").arg(conta), QStringLiteral("Conta %1").arg(conta));
        // The settlement is never given these accounts as arguments; the parameters tie each role
        // to an account id, held as text. Account 20 has none, so what leads from payable 1 to it
        // is the movement link written below.
        parametro(QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("10"));
        parametro(QStringLiteral("CTA_DESC_OBTIDOS"), QStringLiteral("11"));
        parametro(QStringLiteral("CTA_ACRESC_PAGOS"), QStringLiteral("12"));
        parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("13"));
        parametro(QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("14"));
        fornecedor(1);
        contaPagar(1, QStringLiteral("NF123"), QStringLiteral("Compra"), QStringLiteral("100.00"));
        {
            Transaction t(conexao());
            // The id of the debit is kept because only this row gets linked to the payable. The
            // matching credit on 10 stays unlinked.
            const int compra = InsereMovimentoDiario(conexao(), 20, QStringLiteral("08:00"), TDateTime(),
                                                     QStringLiteral("Compra NF123"), QStringLiteral("D"),
                                                     reais("100"), -1, QString(), &t);
            ASSERT_GT(InsereMovimentoDiario(conexao(), 10, QStringLiteral("08:00"), TDateTime(),
                                            QStringLiteral("Compra NF123"), QStringLiteral("C"), reais("100"),
                                            -1, QString(), &t),
                      0);
            // exec is not handed this transaction, so the movement is committed before the link
            // row that names it is inserted.
            t.commit();
            exec(QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (1, %1)")
                     .arg(compra));
        }
        // Must come after the purchase is posted. Read any earlier, the two purchase rows would
        // show up in every list of new movements.
        inicio = ultimoMovimento();
    }

    // The payment as the paying window makes it: BaixaContaPagar in the window's transaction with the money
    // out of the cash (13) beside it (and, when the settlement is told not to post it, the payables debit
    // the window posts itself), committed.
    static int paga(int id, const QString &hora, TDateTime data, Currency pago, Currency juros,
                    Currency desconto, Currency acrescimo, int contaPlano, const QString &tipo, bool lanca)
    {
        Transaction t(conexao());
        // The chart account passed here goes to the settlement alone; the cash row below is on 13
        // whatever its value, even when a test passes 0.
        const int r = BaixaContaPagar(conexao(), id, hora, data, pago, juros, desconto, acrescimo, contaPlano,
                                      tipo, lanca, &t);
        // The cash leaves only for a settlement that was made. With any other result nothing is
        // added here, and the code is handed back to the test after the commit.
        if (r == kBaixaFeita) {
            EXPECT_GT(InsereMovimentoDiario(conexao(), 13, hora, TDateTime(), kSaidaDoCaixa,
                                            QStringLiteral("C"), pago, -1, QString(), &t),
                      0);
            // Without the settlement's own payables debit, the window has to balance the entry.
            // For 100 paid with a discount of 5 it debits 100 + 5 = 105, against 100 out of the
            // cash and the 5 credited to discounts. Interest and additions are taken off because
            // they are debited to their own account.
            if (!lanca)
                EXPECT_GT(InsereMovimentoDiario(
                              conexao(), 10, hora, TDateTime(), kSaidaDoCaixa, QStringLiteral("D"),
                              pago + desconto.abs() - acrescimo.abs() - juros.abs(), -1, QString(), &t),
                          0);
        }
        t.commit();
        return r;
    }

    // The settlement's own rows: the daily movements after `depoisDe` but the paying window's (paga).
    static QStringList movimentos(int depoisDe = 0)
    {
        // Hides the base method of the same name, so it has to be called with its class name; an
        // unqualified call would recurse.
        QStringList linhas = FinanceTest::movimentos(depoisDe);
        // Each line reads account, side, amount, history, as in "10 D 105 Pgto doc.NF123-Compra".
        // Matching the end of the line removes the window's rows on both accounts, 13 and 10.
        linhas.removeIf([](const QString &l) { return l.endsWith(QLatin1Char(' ') + kSaidaDoCaixa); });
        return linhas;
    }

    // Condenses the settlements into one string, such as "31 T 30/0/0" plus the date: payable,
    // kind, then paid/discount/addition. Rows are ordered by id and separated by ";", so comparing
    // two results shows an added, lost or changed row.
    static QString baixas()
    {
        tavil::platform::db::Query q(conexao(),
                                     QStringLiteral("select ID_CTAPAG, TIP_PAGTO, VLR_PAGO, VLR_DESC, "
                                                    "VLR_ACRESC, DT_BAIXA from TB_CTAPAG_BAIXA order by "
                                                    "ID_BAIXA"));
        QStringList linhas;
        for (q.open(); !q.eof(); q.next())
            linhas << QStringLiteral("%1 %2 %3/%4/%5 %6")
                          .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                               q.field(3).asString(), q.field(4).asString(), q.field(5).asString());
        return linhas.join(QLatin1Char(';'));
    }

    // Id of the last movement posted by the setup. Passed to movimentos() or put in a query, it
    // leaves the purchase rows out.
    int inicio = 0;
};

// Runs one payment per row of a table and compares the exact movements, in posting order, with the
// links and the settlement row.
TEST_F(Payables, SettlementCases)
{
    // Amounts are text so that they go through reais() unchanged. The flag lanca says whether the
    // settlement posts the payables debit itself, and contaAcrescimos false blanks the additions
    // account for that case.
    struct Caso
    {
        const char *nome;
        const char *pago;
        const char *juros;
        const char *desconto;
        const char *acrescimo;
        const char *tipo;
        bool lanca;
        bool contaAcrescimos;
        QStringList movimentos;
    };
    // History of a payment without a date: document, hyphen, then the payable's own history. A
    // payment dated on an earlier day gets the date between the two.
    const QString h = QStringLiteral("Pgto doc.NF123-Compra");
    // The debits and credits of each case balance once the cash is counted. Discount: 105 debited
    // on 10 equals 100 of cash plus 5 on 11. Interest and addition: 95 on 10 plus 3 and 2 on 12
    // equals 100 of cash, the addition posted before the interest. Partial: 60 settles part, then
    // the open 40 is reversed (20 C, 10 D) and posted again for the complement (10 C, 20 D), which
    // leaves 20 at its full 100. A partial payment of the whole amount skips the reversal but
    // still posts the complement rows, with zero.
    const Caso casos[] = {
        {"desconto",
         "100",
         "0",
         "5",
         "0",
         "T",
         true,
         true,
         {QStringLiteral("10 D 105 ") + h, QStringLiteral("11 C 5 ") + h}},
        {"juros e acrescimo",
         "100",
         "2",
         "0",
         "3",
         "T",
         true,
         true,
         {QStringLiteral("10 D 95 ") + h, QStringLiteral("12 D 3 ") + h, QStringLiteral("12 D 2 ") + h}},
        // without the additions account the interest and the addition stay in the payables debit
        {"acrescimo sem conta", "100", "2", "0", "3", "T", true, false, {QStringLiteral("10 D 100 ") + h}},
        {"desconto sem lancamento", "100", "0", "5", "0", "T", false, true, {QStringLiteral("11 C 5 ") + h}},
        {"parcial",
         "60",
         "0",
         "0",
         "0",
         "P",
         true,
         true,
         {QStringLiteral("10 D 60 ") + h, QStringLiteral("20 C 40 Estorno de pgto parcial NF123"),
          QStringLiteral("10 D 40 Estorno de pgto parcial NF123"), QStringLiteral("10 C 40 doc.NF123"),
          QStringLiteral("20 D 40 Complemento doc. NF123")}},
        {"parcial com tudo pago",
         "100",
         "0",
         "0",
         "0",
         "P",
         true,
         true,
         {QStringLiteral("10 D 100 ") + h, QStringLiteral("10 C 0 doc.NF123"),
          QStringLiteral("20 D 0 Complemento doc. NF123")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case pays payable 1, and a second payment of it would be answered with
        // kBaixaJaExistente. The fixture is therefore rebuilt for each case, which also takes a
        // new starting movement id.
        SetUp();
        // Has to follow SetUp, which sets this parameter to 12 again.
        if (!c.contaAcrescimos)
            parametro(QStringLiteral("CTA_ACRESC_PAGOS"), QString());
        EXPECT_EQ(paga(1, QStringLiteral("14:25"), TDateTime(), reais(c.pago), reais(c.juros),
                       reais(c.desconto), reais(c.acrescimo), 13, QString::fromLatin1(c.tipo), c.lanca),
                  kBaixaFeita);
        EXPECT_EQ(movimentos(inicio), c.movimentos);
        // The chart account given to the settlement is stored on its row, and the hour passed as
        // 14:25 is stored with seconds.
        EXPECT_EQ(contagem(QStringLiteral(
                      "select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 1 and ID_CTAPLA = 13 "
                      "and HR_BAIXA = '14:25:00'")),
                  1);
        // The payment is tied to its own movements: the main one, the discount, the addition and the
        // interest.
        const int vinculos = (c.lanca ? 1 : 0) + (reais(c.desconto).isZero() ? 0 : 1) +
                             (reais(c.acrescimo).isZero() || !c.contaAcrescimos ? 0 : 1) +
                             (reais(c.juros).isZero() || !c.contaAcrescimos ? 0 : 1);
        // Interest and addition give a link only when they have an account to be posted to. The
        // case with both expects 1 + 0 + 1 + 1 = 3 links, and the same amounts without the account
        // expect 1. The partial case also expects 1 although five rows are posted, because the
        // reversal and complement rows do not belong to the payment.
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO")), vinculos);
        // The main debit is the first row a settlement writes, so the lowest linked id directly
        // follows the setup's last one. When the window posts that debit itself there is no such
        // row to look for.
        if (c.lanca) {
            EXPECT_EQ(contagem(QStringLiteral(
                          "select min(M.ID_MOVTO) from TB_CTAPAG_BAIXA_MOVTO L join TB_MOVDIARIO M on "
                          "M.ID_MOVTO = L.ID_MOVTO")),
                      inicio + 1);
        }
        EXPECT_TRUE(hook->texts().isEmpty());
        TearDown();
    }
}

// Pays 60 of 100 and checks the payable opened for the other 40: its fields, its movement links,
// its debit account and the balances.
TEST_F(Payables, PartialPaymentOpensAComplementDueToday)
{
    ASSERT_EQ(paga(1, QStringLiteral("10:00"), TDateTime(), reais("60"), Currency(), Currency(), Currency(),
                   0, QStringLiteral("P"), true),
              kBaixaFeita);
    // The setup inserted payable 1 alone, so the highest id belongs to the complement. The
    // assertion below stops the test if none was created and the maximum is still 1.
    const int complemento = contagem(QStringLiteral("select max(ID_CTAPAG) from TB_CONTA_PAGAR"));
    ASSERT_GT(complemento, 1);
    // Joins the fields into one value so that a single comparison covers them all. In SQL a null
    // operand makes the whole concatenation null, so a match also proves that no field is null.
    const QString sql =
        QStringLiteral("select DOCUMENTO || '|' || HISTORICO || '|' || DT_EMISSAO || '|' || DT_VENCTO "
                       "|| '|' || VLR_CTAPAG || '|' || TIP_CTAPAG || '|' || ID_PORTADOR || '|' || "
                       "ID_FORNEC from TB_CONTA_PAGAR where ID_CTAPAG = %1")
            .arg(complemento);
    EXPECT_EQ(valor(sql), QStringLiteral("NF123|") + QStringLiteral("Compra (Complemento)") +
                              QStringLiteral("|2024-01-05|") + hoje().toString(Qt::ISODate) +
                              QStringLiteral("|40.0000|N|3|1"));
    // Both complement movements are linked to the complement; the payment has no chart entry.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select list(H, ';') from (select M.HISTORICO H from TB_CTAPAG_MOVTO L join "
                  "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where L.ID_CTAPAG = %1 order by M.ID_MOVTO)")
                  .arg(complemento)),
        QStringLiteral("doc.NF123;Complemento doc. NF123"));
    // A chart account of 0 means none and is stored as null.
    EXPECT_EQ(valor(QStringLiteral("select ID_CTAPLA from TB_CTAPAG_BAIXA")), QStringLiteral("<null>"));
    // The complement's linked debit is on 20, so the purchase's debit account carries over from
    // the original payable to the new one.
    EXPECT_EQ(ContaDebitoContaPagar(conexao(), complemento), 20);
    // The purchase entry's debit stays whole and the payables entry carries what is still owed (the
    // 100.00 bought less the 60.00 paid out of the cash): the 40.00 of the open complement.
    EXPECT_EQ(saldos(), QStringLiteral("10:-40.0000;13:-60.0000;20:100.0000"));
    // Payable 1 counts as closed even though it was paid in part, because it has a settlement row.
    // The open payables then add up to the 40 that account 10 shows as owed.
    EXPECT_EQ(
        valor(QStringLiteral("select sum(P.VLR_CTAPAG) from TB_CONTA_PAGAR P where not exists (select 1 from "
                             "TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG)")),
        QStringLiteral("40"));
}

TEST_F(Payables, PartialPaymentWhoseComplementIsRefusedLeavesNothing)
{
    // The condition spares payable 1 and hits the complement's insert, which comes late in the
    // settlement. By then there is earlier work to undo.
    falhaAoInserir(QStringLiteral("TB_CONTA_PAGAR"), QStringLiteral("new.ID_CTAPAG >= 1000"));
    // No transaction is passed, so the settlement has to undo its own work; the test neither
    // commits nor rolls back.
    const int resultado = BaixaContaPagar(conexao(), 1, QStringLiteral("10:00"), TDateTime(), reais("60"),
                                          Currency(), Currency(), Currency(), 0, QStringLiteral("P"), true);
    // Lifted before the checks, so that an assertion ending the test early cannot leave the
    // refusal in place.
    deixaDeFalhar(QStringLiteral("TB_CONTA_PAGAR"));
    EXPECT_EQ(resultado, kBaixaFalhou);
    const QStringList textos = hook->texts();
    // The database's own error is told first and the routine's general text second. The size is
    // asserted because both entries are indexed below.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("EX_TESTE_FALHA")));
    EXPECT_EQ(textos[1], QStringLiteral("Erro na gravação da tabela de contas a pagar."));
    EXPECT_TRUE(movimentos(inicio).isEmpty());
    EXPECT_EQ(baixas(), QString());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), 1);
}

// Tells the two refusals apart: a payable already settled has its own result code, while an id
// that does not exist is a plain failure.
TEST_F(Payables, AlreadyPaidOrMissingPayable)
{
    ASSERT_EQ(paga(1, QStringLiteral("10:00"), TDateTime(), reais("100"), Currency(), Currency(), Currency(),
                   0, QStringLiteral("T"), true),
              kBaixaFeita);
    const int depois = ultimoMovimento();
    const QString antes = baixas();
    // Repeats the payment with a discount of 5. Had it been written, both the last movement id and
    // the settlement text would differ from the values kept above.
    EXPECT_EQ(BaixaContaPagar(conexao(), 1, QStringLiteral("10:00"), TDateTime(), reais("100"), Currency(),
                              reais("5"), Currency(), 0, QStringLiteral("T"), true),
              kBaixaJaExistente);
    EXPECT_EQ(ultimoMovimento(), depois);
    EXPECT_EQ(baixas(), antes);
    EXPECT_EQ(BaixaContaPagar(conexao(), 555, QStringLiteral("10:00"), TDateTime(), reais("1"), Currency(),
                              Currency(), Currency(), 0, QStringLiteral("T"), true),
              kBaixaFalhou);
}

// The books stay on the current day: an earlier payment date goes into the history text and the
// settlement row, not into the date of the movements.
TEST_F(Payables, PaymentDatedYesterdayPostsTodayWithTheDateInTheHistory)
{
    const QDate ontem = hoje().addDays(-1);
    ASSERT_EQ(paga(1, QStringLiteral("10:00"), TDateTime::fromDate(ontem), reais("100"), Currency(),
                   Currency(), Currency(), 0, QStringLiteral("T"), true),
              kBaixaFeita);
    EXPECT_EQ(movimentos(inicio),
              QStringList{QStringLiteral("10 D 100 Pgto doc.NF123 data:") +
                          ontem.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("-Compra")});
    // One distinct date here, together with the earliest being today in the next check, proves
    // that every new row is dated today. The cash row posted by paga is included, as the query
    // does not filter by history.
    EXPECT_EQ(contagem(QStringLiteral("select count(distinct DT_MOVTO) from TB_MOVDIARIO where ID_MOVTO > %1")
                           .arg(inicio)),
              1);
    EXPECT_EQ(valor(QStringLiteral("select min(DT_MOVTO) from TB_MOVDIARIO where ID_MOVTO > %1").arg(inicio)),
              hoje().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(valor(QStringLiteral("select DT_BAIXA from TB_CTAPAG_BAIXA")),
              ontem.toString(QStringLiteral("dd/MM/yyyy")));
}

// Makes the failure come from a value limit instead of the database, after the first row was
// already written. Called without a transaction, the settlement must take that row back itself.
TEST_F(Payables, PostingRefusedMidwayLeavesNothing)
{
    // The payment posting (1.00 - 1,000,000,000.00) is written, then the addition is refused.
    EXPECT_EQ(BaixaContaPagar(conexao(), 1, QStringLiteral("10:00"), TDateTime(), reais("1"), Currency(),
                              Currency(), reais("1000000000"), 0, QStringLiteral("T"), true),
              kBaixaFalhou);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Valor maior que o permitido.")});
    EXPECT_TRUE(movimentos(inicio).isEmpty());
    EXPECT_EQ(baixas(), QString());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO")), 0);
}

// With a transaction passed in, a failed settlement may undo only its own part. The caller's
// earlier rows must survive, and the transaction must stay usable for another settlement and the
// commit.
TEST_F(Payables, InTheCallersTransactionAFailureKeepsTheCallersRows)
{
    // The caller keeps what the settlement tells and shows it after its commit.
    TMensagensAdiadas mensagens;
    Transaction t(conexao());
    const int doChamador = InsereMovimentoDiario(conexao(), 13, QStringLiteral("09:00"), TDateTime(),
                                                 QStringLiteral("Do chamador"), QStringLiteral("C"),
                                                 reais("7"), -1, QString(), &t);
    // the caller's work balances on its own
    ASSERT_GT(InsereMovimentoDiario(conexao(), 20, QStringLiteral("09:00"), TDateTime(),
                                    QStringLiteral("Do chamador"), QStringLiteral("D"), reais("7"), -1,
                                    QString(), &t),
              0);
    // Fails after its first posting, as in the test without a caller's transaction, but here two
    // rows of the caller are already pending in the same transaction.
    EXPECT_EQ(BaixaContaPagar(conexao(), 1, QStringLiteral("10:00"), TDateTime(), reais("1"), Currency(),
                              Currency(), reais("1000000000"), 0, QStringLiteral("T"), true, &t),
              kBaixaFalhou);
    // The same payable is paid again straight after the failure. A result of kBaixaFeita shows
    // that no settlement row of the failed attempt remained, or it would be taken as already paid.
    EXPECT_EQ(BaixaContaPagar(conexao(), 1, QStringLiteral("10:00"), TDateTime(), reais("100"), Currency(),
                              Currency(), Currency(), 0, QStringLiteral("T"), true, &t),
              kBaixaFeita);
    // the money of the payment out of the cash
    ASSERT_GT(InsereMovimentoDiario(conexao(), 13, QStringLiteral("10:00"), TDateTime(), kSaidaDoCaixa,
                                    QStringLiteral("C"), reais("100"), -1, QString(), &t),
              0);
    t.commit();
    // Comes after the commit, so the kept messages are shown when the transaction is no longer
    // open.
    mensagens.Mostra();
    // The caller's two rows and the second settlement's debit are all that remain. The 100 out of
    // the cash was posted too, but movimentos() leaves it out by its history.
    EXPECT_EQ(movimentos(inicio),
              (QStringList{QStringLiteral("13 C 7 Do chamador"), QStringLiteral("20 D 7 Do chamador"),
                           QStringLiteral("10 D 100 Pgto doc.NF123-Compra")}));
    EXPECT_GT(doChamador, inicio);
    // Entries are joined by ";", so no separator means there is no second settlement row.
    EXPECT_EQ(baixas().count(QLatin1Char(';')), 0);

    // A settlement the caller rolls back leaves nothing either.
    contaPagar(2, QStringLiteral("NF124"), QStringLiteral("Outra"), QStringLiteral("10.00"));
    const int antes = ultimoMovimento();
    {
        // Never committed: t2 is rolled back when the block ends, although the settlement inside
        // it reported success.
        Transaction t2(conexao());
        EXPECT_EQ(BaixaContaPagar(conexao(), 2, QStringLiteral("10:00"), TDateTime(), reais("10"), Currency(),
                                  Currency(), Currency(), 0, QStringLiteral("T"), true, &t2),
                  kBaixaFeita);
    }
    EXPECT_EQ(ultimoMovimento(), antes);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 2")), 0);
}

// Adds purchase 7, owed as 30 and 70, with the 30 already paid. Reversing it then meets both
// situations at once, a settled payable and an open one.
class PurchaseReversal : public Payables
{
protected:
    void SetUp() override
    {
        // Runs first because accounts 10 and 14 and the parameters used below come from it.
        Payables::SetUp();
        contaPagar(31, QStringLiteral("NF7/1"), QStringLiteral("Compra NF 7"), QStringLiteral("30.00"));
        contaPagar(32, QStringLiteral("NF7/2"), QStringLiteral("Compra NF 7 parcela 2"),
                   QStringLiteral("70.00"));
        // These rows tie the payables to purchase 7. The reversal is given only the purchase's
        // number, and for a purchase without payables it returns false.
        exec(QStringLiteral(
            "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (7, 31, '1')"));
        exec(QStringLiteral(
            "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (7, 32, '2')"));
        // purchase 7 posted as its save posts it: the purchases debited against the payables, both rows
        // linked to each payable
        {
            Transaction t(conexao());
            // Posts a single entry of 100, credit on 10 and debit on 14, and links both rows to
            // both payables. Each movement is thus reachable twice, and a reversal has to post it
            // back once, as 100 and not 200.
            for (const char *tipo : {"C", "D"}) {
                const int mov =
                    InsereMovimentoDiario(conexao(), tipo[0] == 'C' ? 10 : 14, QStringLiteral("08:00"),
                                          TDateTime(), QStringLiteral("Compra NF 7"),
                                          QString::fromLatin1(tipo), reais("100"), -1, QString(), &t);
                ASSERT_GT(mov, 0);
                for (int conta : {31, 32}) {
                    tavil::platform::db::Query q(
                        conexao(),
                        QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (:C, :M)"),
                        &t);
                    q.param(QStringLiteral("C")).setInteger(conta);
                    q.param(QStringLiteral("M")).setInteger(mov);
                    q.execute();
                }
            }
            t.commit();
        }
        EXPECT_EQ(paga(31, QStringLiteral("10:00"), TDateTime(), reais("30"), Currency(), Currency(),
                       Currency(), 13, QStringLiteral("T"), true),
                  kBaixaFeita);
        // Taken after the payment, so the lists that start here hold only what the reversal posts.
        pago = ultimoMovimento();
    }
    // Id of the last movement once payable 31 is paid; the starting point for the reversal's rows.
    int pago = 0;
};

// The return of purchase 7 after its first payable was paid: the payment stays (the supplier keeps the
// money) and becomes the supplier's credit, the open one is cancelled, and the purchase is reversed.
TEST_F(PurchaseReversal, PaymentsStayAsTheSuppliersCreditAndThePurchaseIsReversed)
{
    ASSERT_TRUE(EstornaFinanceiroNFCompra(conexao(), 7));
    // Each purchase row comes back on the same account with the opposite side, under its own
    // history with a prefix.
    EXPECT_EQ(movimentos(pago), (QStringList{QStringLiteral("10 D 100 Estorno compra Compra NF 7"),
                                             QStringLiteral("14 C 100 Estorno compra Compra NF 7")}));
    const QString hojeTexto = hoje().toString(QStringLiteral("dd/MM/yyyy"));
    // The payment of 31 is unchanged. The open 32 is closed by a row of kind C for its full 70,
    // dated today.
    EXPECT_EQ(baixas(), QStringLiteral("31 T 30/0/0 %1;32 C 70/0/0 %1").arg(hojeTexto));
    // The one link belongs to the payment of 31; the cancellation of 32 has no movement of its
    // own.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO")), 1);
    // Purchase NF123 20: D 100 and 10: C 100; purchase 7 14: D 100 and 10: C 100; payment of 31 on 10: D 30
    // out of the cash 13: C 30; purchase reversal 10: D 100 and 14: C 100. The payables account keeps the
    // 30 paid as the supplier's credit against NF123's 100 still owed.
    EXPECT_EQ(saldos(), QStringLiteral("10:-70.0000;13:-30.0000;14:0.0000;20:100.0000"));
    EXPECT_EQ(valor(QStringLiteral("select SALDO from V_CRED_FORNEC where ID_FORNECEDOR = 1")),
              QStringLiteral("30"));

    // A second reversal credits no payment again (the credit stays) and posts only the purchase.
    const int depois = ultimoMovimento();
    ASSERT_TRUE(EstornaFinanceiroNFCompra(conexao(), 7));
    EXPECT_EQ(movimentos(depois), (QStringList{QStringLiteral("10 D 100 Estorno compra Compra NF 7"),
                                               QStringLiteral("14 C 100 Estorno compra Compra NF 7")}));
    EXPECT_EQ(valor(QStringLiteral("select SALDO from V_CRED_FORNEC where ID_FORNECEDOR = 1")),
              QStringLiteral("30"));
    EXPECT_FALSE(EstornaFinanceiroNFCompra(conexao(), 8)); // no payables
}

// Refuses the cancellation row of payable 32 and expects settlements, movements, balances and
// links to be as they were before the call.
TEST_F(PurchaseReversal, SecondPayableFailingLeavesNothing)
{
    const QString antes = baixas();
    const QString saldosAntes = saldos();
    falhaAoInserir(QStringLiteral("TB_CTAPAG_BAIXA"), QStringLiteral("new.ID_CTAPAG = 32"));
    const bool resultado = EstornaFinanceiroNFCompra(conexao(), 7);
    deixaDeFalhar(QStringLiteral("TB_CTAPAG_BAIXA"));
    EXPECT_FALSE(resultado);
    EXPECT_EQ(baixas(), antes); // the payment of 31 is still there, no cancellation written
    EXPECT_TRUE(movimentos(pago).isEmpty());
    EXPECT_EQ(saldos(), saldosAntes);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO")), 1);
}

// Checks that a document counts as existing only if its client or supplier is registered, and, for
// payables, that kind E is left out.
TEST_F(Payables, DuplicateDocumentsOfRegisteredPeople)
{
    cliente(1, QStringLiteral("0"));
    // Receivable 1 belongs to the registered client and receivable 2 to 999, which is not
    // registered; they differ in nothing else that should matter to the lookup.
    contaReceber(1, 1, QStringLiteral("10"), QStringLiteral("DUP-1"));
    contaReceber(2, 999, QStringLiteral("10"), QStringLiteral("SEM-CLIENTE"));
    exec(QStringLiteral("update TB_CONTA_PAGAR set TIP_CTAPAG = 'E' where ID_CTAPAG = 1"));
    contaPagar(2, QStringLiteral("NF200"), QStringLiteral("x"), QStringLiteral("1"));
    contaPagar(3, QStringLiteral("NF300"), QStringLiteral("x"), QStringLiteral("1"), 999);

    EXPECT_TRUE(ExisteDocumentoContaPagar(QStringLiteral("NF200")));
    EXPECT_FALSE(ExisteDocumentoContaPagar(QStringLiteral("NF123"))); // kind "E"
    EXPECT_FALSE(ExisteDocumentoContaPagar(QStringLiteral("NF300"))); // supplier not registered
    // The quotes are part of the document searched for. If the text were spliced into the
    // statement, they would close the literal and make the condition true for every row, and NF200
    // would be found.
    EXPECT_FALSE(ExisteDocumentoContaPagar(QStringLiteral("' or ''='")));
    EXPECT_TRUE(ExisteDocumentoContaReceber(QStringLiteral("DUP-1")));
    EXPECT_FALSE(ExisteDocumentoContaReceber(QStringLiteral("SEM-CLIENTE")));
}

// Fills every table that refers to the payable, makes the last delete fail, and then deletes for
// real once the obstacle is gone.
TEST_F(Payables, DeletingAPayableIsAllOrNothing)
{
    // The payment supplies the settlement row and its movement link. With the purchase link from
    // the setup and the two inserts below, each table checked later holds at least one row.
    ASSERT_EQ(paga(1, QStringLiteral("10:00"), TDateTime(), reais("100"), Currency(), Currency(), Currency(),
                   0, QStringLiteral("T"), true),
              kBaixaFeita);
    exec(QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (9, 1)"));
    exec(QStringLiteral(
        "insert into TB_CRED_FORNEC (ID_CRED_FORNEC, ID_FORNECEDOR, VLR_CREDITO, ID_CTAPAG) values "
        "(1, 1, 5, 1)"));
    const int movimentosAntes = contagem(QStringLiteral("select count(*) from TB_MOVDIARIO"));

    auto &c = conexao();
    // The table may already exist from an earlier run, in which case the create fails and the
    // existing one is used.
    try {
        c.executeImmediate("create table TB_TESTE_REF_CTAPAG (ID_CTAPAG integer references TB_CONTA_PAGAR)");
    } catch (const tavil::platform::db::DbError &) {
    }
    // This foreign key is unknown to the deletion routine, so the payable's own delete is refused
    // while its other links can be removed.
    exec(QStringLiteral("insert into TB_TESTE_REF_CTAPAG (ID_CTAPAG) values (1)"));
    EXPECT_FALSE(ExcluiContaPagar(c, 1));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Erro na gravação da tabela de contas a pagar.")});
    for (const char *tabela : {"TB_CTAPAG_BAIXA_MOVTO", "TB_CTAPAG_MOVTO", "TB_NFC_CTAPAG", "TB_CTAPAG_BAIXA",
                               "TB_CRED_FORNEC", "TB_CONTA_PAGAR"})
        EXPECT_GE(contagem(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))), 1)
            << tabela;

    // Frees the payable for the second attempt; the test table itself stays in the database.
    exec(QStringLiteral("delete from TB_TESTE_REF_CTAPAG"));
    EXPECT_TRUE(RemoveContaPagar(c, 1));
    for (const char *tabela : {"TB_CTAPAG_BAIXA_MOVTO", "TB_CTAPAG_MOVTO", "TB_NFC_CTAPAG", "TB_CTAPAG_BAIXA",
                               "TB_CRED_FORNEC", "TB_CONTA_PAGAR"})
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))), 0)
            << tabela;
    // Only the links to the movements go. The postings in the daily movements remain after the
    // payable is deleted.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentosAntes);
    // Id 0 stands for no payable: there is nothing to delete, and that counts as success.
    EXPECT_TRUE(ExcluiContaPagar(c, 0));
}

// Same pattern for receivables: a first deletion that must restore every link, then one that must
// remove them all.
TEST_F(Payables, DeletingAReceivableIsAllOrNothing)
{
    cliente(1, QStringLiteral("0"));
    contaReceber(5, 1, QStringLiteral("50"));
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (1, 5)"));
    exec(QStringLiteral("insert into TB_CUPOM_CTAREC (ID_CUPOM, ID_CTAREC) values (1, 5)"));
    exec(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, VLR_RECEB) values (1, 5, 50)"));
    exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM) values (5, '123')"));
    exec(QStringLiteral("insert into TB_CTE_CTAREC (ID_CTE, ID_CTAREC) values (1, 5)"));
    exec(QStringLiteral("insert into TB_LOCACAO_CTAREC (ID_LOCACAO, ID_CTAREC) values (1, 5)"));
    // A grouped receivable is refused by its group item, after every link was deleted.
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA) values (1)"));
    exec(QStringLiteral(
        "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (1, 1, 5)"));

    // Each of these holds exactly one row for receivable 5, so the checks expect 1 after the
    // refusal and 0 after the deletion.
    const char *tabelas[] = {"TB_NFV_CTAREC", "TB_CUPOM_CTAREC",   "TB_CTAREC_BAIXA", "TB_CTAREC_BOLETO",
                             "TB_CTE_CTAREC", "TB_LOCACAO_CTAREC", "TB_CONTA_RECEBER"};
    EXPECT_FALSE(ExcluiContaReceber(conexao(), 5));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível excluir a conta a receber.")});
    for (const char *tabela : tabelas)
        EXPECT_EQ(
            contagem(
                QStringLiteral("select count(*) from %1 where ID_CTAREC = 5").arg(QLatin1String(tabela))),
            1)
            << tabela;

    // Removing the group item is enough to lift the refusal; the group row does not name the
    // receivable and stays.
    exec(QStringLiteral("delete from TB_CTAREC_AGRUPA_ITENS"));
    EXPECT_TRUE(ExcluiContaReceber(conexao(), 5));
    for (const char *tabela : tabelas)
        EXPECT_EQ(
            contagem(
                QStringLiteral("select count(*) from %1 where ID_CTAREC = 5").arg(QLatin1String(tabela))),
            0)
            << tabela;
    EXPECT_TRUE(ExcluiContaReceber(conexao(), 0));
}

} // namespace
