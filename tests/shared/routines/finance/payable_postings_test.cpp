/*
 * Runs the payable routines against a test database and reads back the rows and balances they
 * leave. SetUp seeds one posted purchase and notes the last daily movement; paga then settles a
 * payable and saida posts the money leaving, both in one transaction. The tests compare either the
 * movements written after that mark or the difference between two balance snapshots. They cover
 * partial and repeated payments, writing a payable, two connections paying the same one, and the
 * two kinds of reversal. Tests that loop over cases rebuild the fixture themselves, so each case
 * starts from the same books.
 */
#include "shared/routines/finance/payables.h"

#include <future>

#include "finance_fixture.h"

#include "platform/db/transaction.h"
#include "shared/routines/finance/bank_daily_link.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::db::Transaction;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

using tavil::platform::db::Connection;

// Doubles as the mark by which movimentos() tells the money's row from the settlement's rows, so
// no settlement history may end in this text.
const QString kSaida = QStringLiteral("Saída do pagamento");

// Accounts: 10 payables, 11 discounts obtained, 12 additions paid, 13 cash, 14 purchases, 20 the
// purchase's own debit entry, 30 the entry of bank account 1. Payable 1 ("NF123", "Compra", 100,00) has
// its purchase posted (the debit on 20 against the payables) and belongs to purchase invoice 5.
class PayablePostings : public FinanceTest
{
protected:
    // Called by hand as well as by the framework: in a looping test the first pass runs it over a
    // fixture that is already set up, with no TearDown between, so every step here has to bear
    // being repeated.
    void SetUp() override
    {
        FinanceTest::SetUp();
        for (int conta : {10, 11, 12, 13, 14, 20, 30})
            contaPlano(conta, QStringLiteral("1.%1").arg(conta), QStringLiteral("Conta %1").arg(conta));
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (1, 30, 'A')"));
        parametro(QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("10"));
        parametro(QStringLiteral("CTA_DESC_OBTIDOS"), QStringLiteral("11"));
        parametro(QStringLiteral("CTA_ACRESC_PAGOS"), QStringLiteral("12"));
        parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("13"));
        parametro(QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("14"));
        fornecedor(1);
        contaPagar(1, QStringLiteral("NF123"), QStringLiteral("Compra"), QStringLiteral("100.00"));
        // This tie is how the reversals that are given invoice 5 instead of a payable's id reach
        // payable 1.
        exec(QStringLiteral(
            "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (5, 1, '1')"));
        {
            // Both halves of the purchase go into one transaction, so the posting balances on its
            // own. The commit comes before the link is inserted because exec is not given `t`, and
            // the link refers to the debit's row.
            Transaction t(conexao());
            const int compra = InsereMovimentoDiario(
                conexao(), 20, QStringLiteral("08:00"), tavil::platform::TDateTime(),
                QStringLiteral("Compra NF123"), QStringLiteral("D"), reais("100"), -1, QString(), &t);
            ASSERT_GT(InsereMovimentoDiario(conexao(), 10, QStringLiteral("08:00"),
                                            tavil::platform::TDateTime(), QStringLiteral("Compra NF123"),
                                            QStringLiteral("C"), reais("100"), -1, QString(), &t),
                      0);
            t.commit();
            exec(QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (1, %1)")
                     .arg(compra));
        }
        // Taken last, so that movimentos(inicio) leaves out the two rows of the purchase and shows
        // what a test itself posted.
        inicio = ultimoMovimento();
    }

    // The money of a payment out of the account it was paid from, as the paying window posts it in the
    // payment's transaction: the cash (13) credited, or bank account 1 debited with its chart entry (30).
    static void saida(Transaction &t, Connection &c, int contaPlano, Currency valor)
    {
        // Stays 0 for a cash payment, and that 0 later tells that there is no bank movement to
        // link.
        int banco = 0;
        if (contaPlano == 30) {
            // The bank movement takes the amount negated, while the daily row below takes it
            // positive with the kind "C". Paying 60 through the bank passes -60 here and 60 there,
            // and the snapshots then show "banco 1: -60" and "plano 30: -60".
            banco = InsereMovimentoBancario(c, 0, 1, tavil::platform::TDateTime(), kSaida,
                                            QStringLiteral("D"), Currency() - valor, 10, QStringLiteral("P"),
                                            hoje().toString(QStringLiteral("dd/MM/yyyy")), &t);
            // The ASSERT macros return from the enclosing function without a value, which is why
            // this helper returns void and paga keeps the result code itself.
            ASSERT_GT(banco, 0);
        }
        const int mov =
            InsereMovimentoDiario(c, contaPlano, QStringLiteral("09:15"), tavil::platform::TDateTime(),
                                  kSaida, QStringLiteral("C"), valor, -1, QString(), &t);
        ASSERT_GT(mov, 0);
        // The link is written in the payment's transaction too, so the daily row and the bank
        // movement are never committed without it.
        if (banco > 0)
            ASSERT_TRUE(GravaVinculoMovDiarioBanco(c, t, mov, banco));
    }

    // LancaBaixaContaPagar with the money out of the account it was paid from, in one transaction.
    static int paga(int id, const char *pago, const char *desconto = "0", const char *acrescimo = "0",
                    int contaPlano = 13, const QString &tipo = QStringLiteral("T"))
    {
        // The settlement and the money's way out share this transaction, as one posting: the debit
        // on the payables has its credit in the row that saida writes.
        Transaction t(conexao());
        const int r = LancaBaixaContaPagar(t, id, hoje(), QStringLiteral("09:15"), reais(pago), Currency(),
                                           reais(desconto), reais(acrescimo), contaPlano, tipo, true);
        // A refused or failed settlement must not move money, so saida runs just for a payment
        // that was made.
        if (r == kBaixaTituloFeita)
            saida(t, conexao(), contaPlano, reais(pago));
        // Commits whatever the result was. After a refusal this would make any stray row
        // permanent, which is what lets the tests check that a refused payment wrote nothing.
        t.commit();
        return r;
    }

    // The settlement's own rows: the daily movements after `depoisDe` but the money's way out (saida).
    static QStringList movimentos(int depoisDe = 0)
    {
        // The qualified name is needed: this method hides the base class's, and an unqualified
        // call would recurse. Lines read "account side amount history", such as "10 D 90 Pgto
        // doc.NF123-Compra".
        QStringList linhas = FinanceTest::movimentos(depoisDe);
        linhas.removeIf([](const QString &l) { return l.endsWith(QLatin1Char(' ') + kSaida); });
        return linhas;
    }

    // "conta: 100" -> "conta: 100.0000", as diferencas() writes them.
    static QStringList emReais(const QStringList &diferencas)
    {
        QStringList r;
        // The text is cut at ": ", so "plano 20: -100" gives the name "plano 20" and the amount
        // "-100", which comes back as "plano 20: -100.0000". The cases can then be written with
        // short amounts.
        for (const QString &d : diferencas)
            r << d.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ") +
                     reais(d.section(QStringLiteral(": "), 1).toLatin1().constData()).toPlainString();
        return r;
    }

    // Id of the last daily movement that SetUp wrote.
    int inicio = 0;
};

// The settlement's history carries the document and the history of payable 1, so this text has to
// change along with the contaPagar call in SetUp.
const QString h = QStringLiteral("Pgto doc.NF123-Compra");

// A partial payment ("P") settles the payable and opens another, the complement, for what is left.
// With 90 of 100 paid, account 10 is debited 90, then debited 10 by the reversal and credited 10
// by the complement, a net debit of 90; account 20 is credited and debited 10 and ends where it
// was. With 100 of 100 the reversal pair is absent, but a complement of 0 is still written with
// its two rows.
TEST_F(PayablePostings, SettlementCases)
{
    struct Caso
    {
        const char *nome;
        const char *pago;
        QStringList movimentos;
        QString complemento;
    };
    const Caso casos[] = {
        {"90 de 100 parcial",
         "90",
         {QStringLiteral("10 D 90 ") + h, QStringLiteral("20 C 10 Estorno de pgto parcial NF123"),
          QStringLiteral("10 D 10 Estorno de pgto parcial NF123"), QStringLiteral("10 C 10 doc.NF123"),
          QStringLiteral("20 D 10 Complemento doc. NF123")},
         QStringLiteral("10.0000 hoje")},
        {"parcial pago por inteiro",
         "100",
         {QStringLiteral("10 D 100 ") + h, QStringLiteral("10 C 0 doc.NF123"),
          QStringLiteral("20 D 0 Complemento doc. NF123")},
         QStringLiteral("0.0000 hoje")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets fresh books, and its own TearDown at the end of the pass.
        SetUp();
        EXPECT_EQ(paga(1, c.pago, "0", "0", 13, QStringLiteral("P")), kBaixaTituloFeita);
        EXPECT_EQ(movimentos(inicio), c.movimentos);
        // Payables created by the routines get ids above 1000, which sets the complement apart
        // from the fixture's payable 1. Its due date is compared inside the database, so the
        // expected text does not depend on the day of the run.
        EXPECT_EQ(valor(QStringLiteral("select VLR_CTAPAG || ' ' || iif(DT_VENCTO = current_date, 'hoje', "
                                       "DT_VENCTO) from TB_CONTA_PAGAR where ID_CTAPAG > 1000")),
                  c.complemento);
        // A second payment of the same payable has to be refused without a trace: the settlement
        // count stays 1 and the last movement id does not move, though paga commits.
        const int antes = ultimoMovimento();
        EXPECT_EQ(paga(1, "10"), kBaixaTituloJaExistente);
        EXPECT_EQ(UltimoErroFinanceiro(), QStringLiteral("Esta conta já foi paga."));
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 1")), 1);
        EXPECT_EQ(ultimoMovimento(), antes);
        TearDown();
    }
    // The last pass ended with TearDown, and the framework will call it once more, so the fixture
    // is set up again for it. The other looping tests end the same way.
    SetUp();
    // Payable 99 does not exist, and that answer differs from the one for a payable already paid.
    EXPECT_EQ(paga(99, "10"), kBaixaTituloFalhou);
}

TEST_F(PayablePostings, WritingAPayable)
{
    Transaction t(conexao());
    // The document of 30 characters is stored cut to 25, and 9 with "2/2" goes to the invoice link
    // instead of the payable's own row.
    const int id = GravaContaPagar(t, 1, 3, 20, QStringLiteral("N").repeated(30),
                                   QStringLiteral("Compra NF 9"), QStringLiteral("N"), QDate(2024, 5, 1),
                                   QDate(2024, 6, 1), reais("55,5"), 9, QStringLiteral("2/2"), 0);
    t.commit();
    ASSERT_GT(id, 1000);
    // ID_CONTA is read through coalesce because a null operand makes the whole SQL concatenation
    // null; the -1 expected below therefore stands for null.
    EXPECT_EQ(
        valor(QStringLiteral("select DOCUMENTO || '|' || VLR_CTAPAG || '|' || ID_CTAPLA_ORIGEM || '|' || "
                             "coalesce(ID_CONTA, -1) || '|' || DT_VENCTO from TB_CONTA_PAGAR where "
                             "ID_CTAPAG = %1")
                  .arg(id)),
        QStringLiteral("%1|55.5000|20|-1|2024-06-01").arg(QStringLiteral("N").repeated(25)));
    EXPECT_EQ(
        valor(QStringLiteral("select ID_NFCOMPRA || ' ' || ID_NUMPAG from TB_NFC_CTAPAG where ID_CTAPAG = %1")
                  .arg(id)),
        QStringLiteral("9 2/2"));

    // The condition holds for any row, so every insert into the table fails until deixaDeFalhar is
    // called.
    falhaAoInserir(QStringLiteral("TB_CONTA_PAGAR"), QStringLiteral("1 = 1"));
    Transaction t2(conexao());
    EXPECT_EQ(GravaContaPagar(t2, 1, 3, 20, QStringLiteral("X"), QStringLiteral("H"), QStringLiteral("N"),
                              hoje(), hoje(), reais("1"), 0, QString()),
              0);
    // The caller commits after the failure on purpose: had the routine left a row behind, the
    // count at the end of the test would find it.
    t2.commit();
    deixaDeFalhar(QStringLiteral("TB_CONTA_PAGAR"));
    // Nothing shown inside the caller's transaction: the database's text waits for the caller.
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(UltimoErroFinanceiro().contains(QStringLiteral("falha de teste")));

    // Here just the invoice link fails while the payable's own insert is allowed. The payable "Y"
    // must still not remain, since it would be one without its invoice.
    falhaAoInserir(QStringLiteral("TB_NFC_CTAPAG"), QStringLiteral("1 = 1"));
    Transaction t3(conexao());
    EXPECT_EQ(GravaContaPagar(t3, 1, 3, 20, QStringLiteral("Y"), QStringLiteral("H"), QStringLiteral("N"),
                              hoje(), hoje(), reais("1"), 9, QString()),
              0);
    t3.commit();
    deixaDeFalhar(QStringLiteral("TB_NFC_CTAPAG"));
    EXPECT_TRUE(hook->texts().isEmpty());
    // The message opens with the name of the table that failed, and the database's own text
    // follows it.
    EXPECT_TRUE(
        UltimoErroFinanceiro().startsWith(QStringLiteral("Erro na gravação da tabela TB_NFC_CTAPAG.\r")));
    EXPECT_TRUE(UltimoErroFinanceiro().contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_PAGAR where DOCUMENTO in ('X', 'Y')")),
              0);
}

// Two connections settle the same payable at once. The second waits at its "with lock" reading
// until the first transaction ends: if that one commits, the second finds the payable paid; if it
// rolls back, the second makes the payment itself.
TEST_F(PayablePostings, TwoStationsPayOnePayable)
{
    for (bool primeiraConfirma : {true, false}) {
        SCOPED_TRACE(primeiraConfirma ? "a primeira confirma" : "a primeira desiste");
        SetUp();
        auto &tdb = tavil::test::TestDatabase::instance();
        auto estacaoA = tdb.connect();
        // Held by pointer so that the transaction can be destroyed within the pass, before
        // TearDown runs.
        auto ta = std::make_unique<Transaction>(*estacaoA);
        ASSERT_EQ(LancaBaixaContaPagar(*ta, 1, hoje(), QStringLiteral("10:00"), reais("100"), Currency(),
                                       Currency(), Currency(), 13, QStringLiteral("T"), true),
                  kBaixaTituloFeita);
        saida(*ta, *estacaoA, 13, reais("100"));
        const QDate dia = hoje();
        // launch::async forces a real thread. A deferred call would start at get(), after the
        // first station had already ended its transaction, and the wait below would have no
        // statement to see.
        auto resultadoB = std::async(std::launch::async, [&tdb, dia] {
            auto estacaoB = tdb.connect();
            Transaction tb(*estacaoB);
            const int r = LancaBaixaContaPagar(tb, 1, dia, QStringLiteral("10:01"), reais("100"), Currency(),
                                               Currency(), Currency(), 13, QStringLiteral("T"), true);
            if (r == kBaixaTituloFeita)
                saida(tb, *estacaoB, 13, reais("100"));
            tb.commit();
            return std::make_pair(r, UltimoErroFinanceiro());
        });
        // The first transaction may end only once the second station is seen running its locking
        // statement. Ending it earlier could let the two payments run one after the other, without
        // any contest for the row.
        ASSERT_TRUE(tdb.waitForRunningStatement(QStringLiteral("with lock"), 1));
        if (primeiraConfirma)
            ta->commit();
        else
            ta->rollback();
        // get() waits for the second station to commit, so the readings below see the final state
        // of both.
        const auto [r, erro] = resultadoB.get();
        EXPECT_EQ(r, primeiraConfirma ? kBaixaTituloJaExistente : kBaixaTituloFeita);
        if (primeiraConfirma) {
            EXPECT_EQ(erro, QStringLiteral("Esta conta já foi paga."));
        }
        // One settlement and one debit remain whichever station won; the time tells which, 10:00
        // for the first and 10:01 for the second. After the rollback nothing of the first
        // station's rows may show.
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 1);
        EXPECT_EQ(movimentos(inicio), QStringList{QStringLiteral("10 D 100 ") + h});
        EXPECT_EQ(valor(QStringLiteral("select HR_BAIXA from TB_CTAPAG_BAIXA")),
                  primeiraConfirma ? QStringLiteral("10:00:00") : QStringLiteral("10:01:00"));
        ta.reset();
        TearDown();
    }
    SetUp();
}

// Each payment is undone by EstornaPagamentosContaPagar: what was paid goes back to the account it left
// ("Estorno pagto." on that entry and, for a bank, the bank movement "Estorno", money coming back in), so
// every balance is as before the payment apart from the purchase reversal of the payable's amount (10
// debited, and credited the purchase's own entry 20 it debited).
TEST_F(PayablePostings, ReversalGivesEveryAccountBackItsBalance)
{
    // The six cases expect the same differences, because the way of paying must leave no trace.
    // "desconto" pays 95 with 5 off and "acrescimo" 103 with 3 added, and both settle the same
    // 100.
    struct Caso
    {
        const char *nome;
        const char *pago;
        const char *desconto;
        const char *acrescimo;
        int contaPlano;
        const char *tipo;
        QStringList diferencas;
    };
    const Caso casos[] = {
        {"dinheiro",
         "100",
         "0",
         "0",
         13,
         "T",
         {QStringLiteral("plano 10: 100"), QStringLiteral("plano 20: -100")}},
        {"banco",
         "100",
         "0",
         "0",
         30,
         "T",
         {QStringLiteral("plano 10: 100"), QStringLiteral("plano 20: -100")}},
        {"desconto",
         "95",
         "5",
         "0",
         13,
         "T",
         {QStringLiteral("plano 10: 100"), QStringLiteral("plano 20: -100")}},
        {"acrescimo",
         "103",
         "0",
         "3",
         30,
         "T",
         {QStringLiteral("plano 10: 100"), QStringLiteral("plano 20: -100")}},
        {"parcial",
         "90",
         "0",
         "0",
         13,
         "P",
         {QStringLiteral("plano 10: 100"), QStringLiteral("plano 20: -100")}},
        {"parcial com desconto no banco",
         "60",
         "2",
         "0",
         30,
         "P",
         {QStringLiteral("plano 10: 100"), QStringLiteral("plano 20: -100")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // Taken before the payment, so the comparison spans both the payment and its undoing, not
        // the reversal alone.
        const auto antes = fotografiaSaldos();
        ASSERT_EQ(paga(1, c.pago, c.desconto, c.acrescimo, c.contaPlano, QString::fromLatin1(c.tipo)),
                  kBaixaTituloFeita);
        Transaction t(conexao());
        // The payable is chosen by the last argument, with 0 for the invoice; ReversalOfAnInvoice
        // does the opposite, with 5 and 0.
        ASSERT_TRUE(EstornaPagamentosContaPagar(t, 0, 1));
        t.commit();
        const QStringList esperadas = emReais(c.diferencas);
        EXPECT_EQ(diferencas(antes, fotografiaSaldos()), esperadas);
        // The payment's settlement is gone and a single one of kind "C" closes the payable for its
        // full amount. The partial payment of 90 also ends as "C 100.0000".
        EXPECT_EQ(valor(QStringLiteral("select list(TIP_PAGTO || ' ' || VLR_PAGO) from TB_CTAPAG_BAIXA where "
                                       "ID_CTAPAG = 1")),
                  QStringLiteral("C 100.0000"));
        // No link from a settlement to its movements may outlive the settlement that was undone.
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO")), 0);
        EXPECT_TRUE(hook->texts().isEmpty());
        TearDown();
    }
    SetUp();
}

TEST_F(PayablePostings, ReversalOfAnInvoice)
{
    // Payables paid by "B" are passed over; the purchase reversal is posted all the same.
    exec(
        QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, TIP_PAGTO, VLR_PAGO) values (1, 1, "
                       "'B', 100)"));
    Transaction t(conexao());
    ASSERT_TRUE(EstornaPagamentosContaPagar(t, 5, 0));
    t.commit();
    // Both rows are written with 0: payable 1 is the one payable of the invoice and it is passed
    // over, so nothing adds to the amount reversed.
    EXPECT_EQ(movimentos(inicio), (QStringList{QStringLiteral("10 D 0 Estorno compra Compra"),
                                               QStringLiteral("20 C 0 Estorno compra Compra")}));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 1);

    // An invoice without payables has nothing to reverse.
    Transaction t2(conexao());
    // The answer is true, not a failure, and the movement count below stays at the two rows of the
    // first reversal.
    EXPECT_TRUE(EstornaPagamentosContaPagar(t2, 6, 0));
    t2.commit();
    EXPECT_EQ(movimentos(inicio).size(), 2);
}

// Undoing purchase invoice 5 for its return (EstornaFinanceiroNFCompra) keeps each payment made as it was:
// the supplier keeps the money and what was paid becomes the supplier's credit; the open payables, the
// complement a partial payment left included, are closed by their cancellation settlement. The payables
// account keeps the payments' debits (the credit) and gets the purchase's reversal; the money the payments
// took out stays out.
TEST_F(PayablePostings, PurchaseReturnKeepsEachPaymentAsTheSuppliersCredit)
{
    struct Caso
    {
        const char *nome;
        const char *pago;
        int contaPlano;
        const char *tipo;
        int contaComplemento; // 0: the complement stays unpaid before the reversal
        // A debit counts as positive. Paying 100 debits account 10 by 100 and the purchase's
        // reversal by another 100, hence 200; with 60 paid and the complement open it is 60 + 100
        // = 160. Account 20 loses the purchase's 100 in each case.
        QStringList diferencas;
        const char *baixas; // kind and amount of each payable's settlement, in payable order
        // The sum of the money paid: 60 when the complement stayed open, 60 + 40 = 100 when it was
        // paid too.
        const char *credito;
    };
    const Caso casos[] = {
        {"dinheiro",
         "100",
         13,
         "T",
         0,
         {QStringLiteral("plano 10: 200"), QStringLiteral("plano 13: -100"),
          QStringLiteral("plano 20: -100")},
         "T 100.0000",
         "100"},
        {"banco",
         "100",
         30,
         "T",
         0,
         {QStringLiteral("banco 1: -100"), QStringLiteral("plano 10: 200"), QStringLiteral("plano 20: -100"),
          QStringLiteral("plano 30: -100")},
         "T 100.0000",
         "100"},
        {"parcial no banco, complemento em aberto",
         "60",
         30,
         "P",
         0,
         {QStringLiteral("banco 1: -60"), QStringLiteral("plano 10: 160"), QStringLiteral("plano 20: -100"),
          QStringLiteral("plano 30: -60")},
         "P 60.0000;C 40.0000",
         "60"},
        {"parcial em dinheiro, complemento pago no banco",
         "60",
         13,
         "P",
         30,
         {QStringLiteral("banco 1: -40"), QStringLiteral("plano 10: 200"), QStringLiteral("plano 13: -60"),
          QStringLiteral("plano 20: -100"), QStringLiteral("plano 30: -40")},
         "P 60.0000;T 40.0000",
         "100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const auto antes = fotografiaSaldos();
        ASSERT_EQ(paga(1, c.pago, "0", "0", c.contaPlano, QString::fromLatin1(c.tipo)), kBaixaTituloFeita);
        // Reads 0 when the payment was total, as no complement exists then.
        const int complemento =
            contagem(QStringLiteral("select coalesce(max(ID_CTAPAG), 0) from TB_CONTA_PAGAR "
                                    "where ID_CTAPAG > 1000"));
        if (c.contaComplemento != 0) {
            ASSERT_GT(complemento, 1000);
            // The 40 is what the payment of 60 left of the 100, so it has to follow the amounts in
            // the case table.
            ASSERT_EQ(paga(complemento, "40", "0", "0", c.contaComplemento), kBaixaTituloFeita);
        }
        // Counted after the payments and before the reversal. The count must be the same
        // afterwards, since the payments stand and keep their links, unlike in
        // EstornaPagamentosContaPagar.
        const int baixasLigadas = contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO"));
        Currency credito;
        ASSERT_TRUE(EstornaFinanceiroNFCompra(conexao(), 5, nullptr, &credito));
        EXPECT_EQ(credito, reais(c.credito));
        const QStringList esperadas = emReais(c.diferencas);
        EXPECT_EQ(diferencas(antes, fotografiaSaldos()), esperadas);
        // Ordered by payable id, which puts payable 1 before its complement, whose id is above
        // 1000.
        EXPECT_EQ(
            valor(QStringLiteral("select list(TIP_PAGTO || ' ' || VLR_PAGO, ';') from (select TIP_PAGTO, "
                                 "VLR_PAGO from TB_CTAPAG_BAIXA order by ID_CTAPAG)")),
            QString::fromLatin1(c.baixas));
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO")), baixasLigadas);
        // The credit stored for the supplier has to agree with the amount the call answered
        // through `credito`.
        EXPECT_EQ(
            valor(QStringLiteral("select coalesce(sum(VLR_CREDITO - VLR_DEBITO), 0) from TB_CRED_FORNEC")),
            QString::fromLatin1(c.credito));
        EXPECT_TRUE(hook->texts().isEmpty());
        TearDown();
    }
    SetUp();
}

TEST_F(PayablePostings, AFailedReversalLeavesNothing)
{
    // Paid through the bank, so that undoing it must insert a bank movement, the step made to fail
    // below. The failure is switched on after the payment because paying inserts into that same
    // table.
    ASSERT_EQ(paga(1, "100", "0", "0", 30), kBaixaTituloFeita);
    const int pago = ultimoMovimento();
    const auto antes = fotografiaSaldos();
    falhaAoInserir(QStringLiteral("TB_BANCO_CTA_MOVTO"), QStringLiteral("1 = 1"));
    Transaction t(conexao());
    EXPECT_FALSE(EstornaPagamentosContaPagar(t, 0, 1));
    // Committed although the reversal answered false, so that anything it had written before
    // failing would stay and show in the checks below.
    t.commit();
    deixaDeFalhar(QStringLiteral("TB_BANCO_CTA_MOVTO"));
    EXPECT_EQ(diferencas(antes, fotografiaSaldos()), QStringList());
    // The balances alone would miss rows that cancel each other out, so the last movement id, the
    // settlement's kind and its link are checked as well.
    EXPECT_EQ(ultimoMovimento(), pago);
    EXPECT_EQ(valor(QStringLiteral("select list(TIP_PAGTO) from TB_CTAPAG_BAIXA")), QStringLiteral("T"));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA_MOVTO")), 1);
}

} // namespace
