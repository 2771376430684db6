/*
 * Checks what happens to the receivables of a sale when it is cancelled: each is closed, left open
 * or turned into store credit, depending on its payment form and on whether it was received. The
 * helpers build the sale's rows and the receipts, estorna runs the reversal inside a transaction
 * and shows its messages afterwards, and the tests compare settlements, account balances and
 * credit. Printing and the choice of a Pix key go through installed callbacks, which the fixture
 * sets and the tests observe. The later tests cover the question that offers credit, the
 * customer's balance and the lookup of a Pix account.
 */
#include "shared/routines/finance/credito_recebimentos.h"

#include <vector>

#include "credit_fixture.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"

using namespace tavil::shared;
using tavil::platform::AnswerNo;
using tavil::platform::AnswerYes;
using tavil::platform::Currency;
using tavil::platform::TDateTime;
using tavil::platform::db::Transaction;
using tavil::test::CreditTest;
using tavil::test::reais;

namespace {

// The sale: invoice 500, number 123, model 55, series 1; its receivables carry the reference
// "N55001000000123" followed by the instalment. Customer 1 has a CPF, customer 2 none.
const QString kReferencia = QStringLiteral("N55001000000123");

// These values are stored as ID_FMANFCE in the payment rows. Credito and Debito are the cards;
// store credit has no value here and is built by recebeComCredito.
enum Forma { Dinheiro = 1, Cheque = 2, Credito = 3, Debito = 4 };

// Tests that loop over cases call TearDown and SetUp themselves to start each case afresh, so both
// must bear being run several times within one test.
class Recebimentos : public CreditTest
{
protected:
    void SetUp() override
    {
        CreditTest::SetUp();
        cliente(1, QStringLiteral("0"));
        cliente(2, QStringLiteral("0"));
        exec(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '123.456.789-09')"));
        // A CPF made of spaces must count as no CPF; ACustomerWithoutCpfOrCnpjHasNoCredit depends
        // on this row.
        exec(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (2, '   ')"));
        exec(QStringLiteral(
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE) values "
            "(500, 123, '1', '55', 1)"));
        InstalaImpressaoReciboCredito([this](const ReciboCredito &r) { recibos.push_back(r); });
        // Drops a chooser left by an earlier case, so that none is called unless the test installs
        // its own.
        InstalaEscolhaChavePix(nullptr);
    }
    void TearDown() override
    {
        // The callback captures this, so it is removed before the fixture goes away; a later
        // receipt would otherwise reach a dead object.
        InstalaImpressaoReciboCredito(nullptr);
        recibos.clear();
        CreditTest::TearDown();
    }

    // Receivable `id` of customer `cliente`: instalment `parcela` of the sale, paid with `forma`.
    static void parcela(int id, int parcela, const char *valor, int forma, int cliente = 1,
                        const QString &referencia = kReferencia)
    {
        contaReceber(id, cliente, QString::fromLatin1(valor));
        // The instalment completes the reference: number 2 gives "N5500100000012302". The three
        // texts go in through one arg call, so a percent sign inside referencia, as in "N55%01",
        // is not taken for a place marker.
        exec(QStringLiteral("update TB_CONTA_RECEBER set INV_REFERENCIA = '%1%2' where ID_CTAREC = %3")
                 .arg(referencia, QString::number(parcela).rightJustified(2, QLatin1Char('0')),
                      QString::number(id)));
        // The payment key is the receivable's id times ten, so receivable 3 gets 30. The link row
        // below repeats it, and through it the receivable leads to its payment form.
        exec(QStringLiteral(
                 "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                 "values (%1, 500, %2, %3)")
                 .arg(id * 10)
                 .arg(forma)
                 .arg(QString::fromLatin1(valor)));
        exec(QStringLiteral(
                 "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (500, %1, '%2')")
                 .arg(id)
                 .arg(id * 10));
    }
    static void baixa(Transaction &t, int id, const char *recebido, int contaPlano, const char *tipo,
                      int conta = 0)
    {
        // A failed ASSERT leaves this helper alone, not the calling test: the failure is recorded
        // and the caller carries on.
        ASSERT_EQ(LancaBaixaContaReceber(t, id, hoje(), QStringLiteral("10:00"), reais(recebido), Currency(),
                                         Currency(), Currency(), contaPlano, Currency(),
                                         QString::fromLatin1(tipo), QString(), 0, conta),
                  kBaixaTituloFeita);
    }
    // Received in cash: the settlement and the money into the cash account (5).
    static void recebeDinheiro(int id, const char *valor)
    {
        // The settlement and the movement share one transaction, so neither is committed without
        // the other. The movement routine is given t for that reason.
        Transaction t(conexao());
        baixa(t, id, valor, 5, "T");
        ASSERT_GT(LancaMovimentoDiario(conexao(), 5, TDateTime(), QStringLiteral("10:00"),
                                       QStringLiteral("Receb."), QStringLiteral("D"), reais(valor), -1,
                                       QString(), QString(), QString(), &t),
                  0);
        t.commit();
    }
    // Received in bank account 1 (chart entry 40).
    static void recebeBanco(int id, const char *valor)
    {
        Transaction t(conexao());
        baixa(t, id, valor, 40, "T", 1);
        // At the bank, money coming in is C, whereas the cash movement above uses D for it.
        ASSERT_TRUE(LancaMovimentoBancario(t, 1, 40, 30, QStringLiteral("Receb."), QStringLiteral("C"),
                                           QStringLiteral("R"), reais(valor), hoje()));
        t.commit();
    }
    // Paid with the customer's store credit: the debit linked to the receivable, settled at 0,00.
    static void recebeComCredito(int id, const char *valor, int cliente = 1)
    {
        Transaction t(conexao());
        TCredCliGravacao debito;
        debito.transacao = &t;
        debito.id_cliente = cliente;
        debito.vlr_debito = reais(valor);
        // Ties the debit to the receivable, which lets the reversal find the credit spent on it
        // and give it back.
        debito.id_ctarec = id;
        debito.obs = QStringLiteral("Pagamento com crédito");
        debito.GravaDadosCredCli();
        baixa(t, id, "0", 5, "T");
        t.commit();
    }
    // This credit is tied to no receivable, so it forms a plain opening balance that a reversal
    // leaves alone.
    static void credita(int cliente, const char *valor)
    {
        Transaction t(conexao());
        TCredCliGravacao credito;
        credito.transacao = &t;
        credito.id_cliente = cliente;
        credito.vlr_credito = reais(valor);
        credito.obs = QStringLiteral("Crédito inicial");
        credito.GravaDadosCredCli();
        t.commit();
    }
    static bool estorna(bool geraCredito, bool processaBaixados = true,
                        const QString &referencia = kReferencia, int clientePadrao = 0)
    {
        // As a caller does: what the reversal tells waits for the commit.
        TMensagensAdiadas adiadas;
        bool feito = false;
        {
            // The inner scope ends the transaction before the messages are shown, so no question
            // waits while it is open.
            Transaction t(conexao());
            feito = EstornaRecebimentosDaNota(t, referencia, geraCredito, processaBaixados, clientePadrao);
            // Commits even when feito is false. A reversal that fails halfway must therefore undo
            // its own work, or this commit would keep the part already done.
            t.commit();
        }
        adiadas.Mostra();
        return feito;
    }
    // The kinds of the receivable's settlements, in order ("" when none).
    static QString baixas(int id)
    {
        // The inner query sets the order before list joins the types. Over no rows list gives
        // null, which valor returns as "<null>", and that becomes the empty string below.
        const QString lista = valor(QStringLiteral("select list(TIP_RECBTO, '') from (select TIP_RECBTO from "
                                                   "TB_CTAREC_BAIXA where ID_CTAREC = %1 order by ID_BAIXA)")
                                        .arg(id));
        return lista == QLatin1String("<null>") ? QString() : lista;
    }
    // The hook records plain messages as well, so the entries are filtered to count questions
    // only.
    int perguntas() const
    {
        int n = 0;
        for (const auto &e : hook->entries())
            n += e.question ? 1 : 0;
        return n;
    }

    std::vector<ReciboCredito> recibos;
};

TEST_F(Recebimentos, AWrittenOffReceivableIsLeftAlone)
{
    parcela(1, 1, "10", Dinheiro);
    parcela(2, 2, "10", Dinheiro);
    parcela(3, 3, "10", Dinheiro);
    {
        Transaction t(conexao());
        // Type B marks a write-off. Although processaBaixados is false, it does not stop the
        // reversal as a T does in SettledReceivablesWaitForTheCallersConsent; it is passed over
        // and the other two are cancelled.
        baixa(t, 2, "10", 5, "B");
        t.commit();
    }
    EXPECT_TRUE(estorna(false, false));
    EXPECT_EQ(baixas(1), QStringLiteral("C"));
    EXPECT_EQ(baixas(2), QStringLiteral("B"));
    EXPECT_EQ(baixas(3), QStringLiteral("C"));
}

TEST_F(Recebimentos, WithoutReceivablesTheAnswerIsFalse)
{
    EXPECT_FALSE(estorna(false));
    EXPECT_FALSE(estorna(true));
}

TEST_F(Recebimentos, SettledReceivablesWaitForTheCallersConsent)
{
    parcela(1, 1, "30", Dinheiro);
    recebeDinheiro(1, "30");
    // Without consent one settled receivable is enough for a refusal, and its settlement stays as
    // it was.
    EXPECT_FALSE(estorna(false, false));
    EXPECT_EQ(baixas(1), QStringLiteral("T"));
    EXPECT_TRUE(estorna(false, true));
    // The list is "C" and not "TC": the cancellation takes the place of the receipt instead of
    // standing beside it.
    EXPECT_EQ(baixas(1), QStringLiteral("C"));
}

// Which receivable is closed by a cancellation, and what becomes credit.
TEST_F(Recebimentos, CardInstalmentsTurnedIntoCreditStayOpenTheOthersAreCancelled)
{
    struct Caso
    {
        const char *nome;
        int forma;
        bool pago;
        bool credito;
        const char *baixas;
        const char *credito_gerado;
    };
    // A card instalment becomes credit without having been received and stays open, hence no
    // settlement and 50 of credit. Cash needs a receipt first: unpaid it is just cancelled, and
    // paid it keeps its T when its 50 become credit.
    const Caso casos[] = {
        {"cartão de crédito em crédito", Credito, false, true, "", "50"},
        {"cartão de débito em crédito", Debito, false, true, "", "50"},
        {"cartão sem crédito", Credito, false, false, "C", "0"},
        {"dinheiro não pago, com crédito", Dinheiro, false, true, "C", "0"},
        {"dinheiro pago, sem crédito", Dinheiro, true, false, "C", "0"},
        {"dinheiro pago, em crédito", Dinheiro, true, true, "T", "50"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the set-up made by the framework or by the previous case, so that balances and
        // ids start again. The framework's own TearDown later closes the last SetUp.
        TearDown();
        SetUp();
        parcela(1, 1, "50", c.forma);
        if (c.pago)
            recebeDinheiro(1, "50");
        EXPECT_TRUE(estorna(c.credito));
        EXPECT_EQ(baixas(1), QString::fromLatin1(c.baixas));
        EXPECT_EQ(saldoCredito(1), reais(c.credito_gerado));
    }
}

TEST_F(Recebimentos, ThePrintQuestionComesOnceAndTheReceiptsFollowTheAnswer)
{
    for (const int resposta : {AnswerYes, AnswerNo}) {
        SCOPED_TRACE(resposta);
        TearDown();
        SetUp();
        hook->answers = {resposta};
        parcela(1, 1, "30", Dinheiro);
        parcela(2, 2, "20", Dinheiro);
        parcela(3, 3, "50", Credito);
        recebeDinheiro(1, "30");
        recebeDinheiro(2, "20");
        EXPECT_TRUE(estorna(true));
        // Three credits are created, but the question is asked once for all of them.
        ASSERT_EQ(perguntas(), 1);
        EXPECT_EQ(hook->entries().front().text,
                  QStringLiteral("Deseja imprimir o(s) Comprovante(s) de crédito?"));
        EXPECT_EQ(hook->entries().front().caption, QStringLiteral("Atenção"));
        if (resposta == AnswerYes) {
            // One receipt for each credit, in the order of the receivables: 30, 20 and then the 50
            // of the card, which was never settled.
            ASSERT_EQ(recibos.size(), 3u);
            EXPECT_FALSE(recibos[0].reimpressao);
            EXPECT_TRUE(recibos[0].NFCompra);
            EXPECT_EQ(recibos[0].valorcredito, reais("30"));
            EXPECT_EQ(recibos[2].valorcredito, reais("50"));
            EXPECT_TRUE(recibos[0].valordebito.isZero());
            EXPECT_EQ(recibos[0].cliente, QStringLiteral("Cliente 1"));
            EXPECT_EQ(recibos[0].obs, QStringLiteral("Créditos referente a Devolução de NF, documento R1"));
        } else {
            EXPECT_TRUE(recibos.empty());
        }
    }
}

TEST_F(Recebimentos, NothingPaidAsksNothing)
{
    parcela(1, 1, "30", Dinheiro);
    // An unpaid cheque behaves like unpaid cash: it is cancelled, creates no credit and so gives
    // nothing to print.
    parcela(2, 2, "20", Cheque);
    EXPECT_TRUE(estorna(true));
    EXPECT_EQ(perguntas(), 0);
    EXPECT_TRUE(recibos.empty());
    EXPECT_EQ(saldoCredito(1), Currency());
}

TEST_F(Recebimentos, ACustomerlessReceivableTakesTheCustomerGiven)
{
    parcela(1, 1, "30", Dinheiro, 0);
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_CLIENTE = null where ID_CTAREC = 1"));
    recebeDinheiro(1, "30");
    // The last argument is used because the receivable has no customer of its own: the 30 go to
    // customer 2.
    EXPECT_TRUE(estorna(true, true, kReferencia, 2));
    EXPECT_EQ(saldoCredito(2), reais("30"));
    // No answer is queued, so the print question gets the hook's default, which has to be yes for
    // this receipt to exist.
    ASSERT_EQ(recibos.size(), 1u);
    EXPECT_EQ(recibos[0].cliente, QStringLiteral("Cliente 2"));
}

TEST_F(Recebimentos, StoreCreditSpentOnAReceivableComesBackOnce)
{
    credita(1, "40");
    parcela(1, 1, "25", Dinheiro);
    recebeComCredito(1, "25");
    // 40 of opening credit less the 25 spent.
    ASSERT_EQ(saldoCredito(1), reais("15"));
    EXPECT_TRUE(estorna(false));
    EXPECT_EQ(saldoCredito(1), reais("40"));
    EXPECT_EQ(valor(QStringLiteral("select OBS from TB_CRED_CLI where ID_CTAREC = 1 and VLR_CREDITO > 0")),
              QStringLiteral("Estorno receb. adiantamento de crédito doc. R1"));
    // The second run still answers true, but the 25 must not come back again: the balance stays at
    // 40 and does not rise to 65.
    EXPECT_TRUE(estorna(false));
    EXPECT_EQ(saldoCredito(1), reais("40"));
}

TEST_F(Recebimentos, ARefusedPostingEndsTheReversalWithNothingKept)
{
    parcela(1, 1, "30", Dinheiro);
    parcela(2, 2, "20", Dinheiro);
    recebeDinheiro(1, "30");
    recebeDinheiro(2, "20");
    // The condition matches the reversal of R2 alone, so R1 can be reversed without trouble and
    // its work must then be undone too.
    falhaAoInserir(QStringLiteral("TB_MOVDIARIO"),
                   QStringLiteral("NEW.HISTORICO = 'Estorno receb. doc. R2'"));
    // Counts and balances are taken after the receipts, because the failed reversal has to lead
    // back to this state and not to the one before them.
    const int movimentos = contagem(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    const auto antes = saldosContas();
    EXPECT_FALSE(estorna(false));
    deixaDeFalhar(QStringLiteral("TB_MOVDIARIO"));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentos);
    EXPECT_EQ(saldosContas(), antes);
    EXPECT_EQ(baixas(1), QStringLiteral("T"));
    EXPECT_EQ(baixas(2), QStringLiteral("T"));
}

TEST_F(Recebimentos, TheReferenceIsAPrefixTakenLiterally)
{
    // The percent sign and the underscore are wildcards in a LIKE pattern. Used as one, "N55%"
    // would match all three references; taken literally it begins just the first.
    parcela(1, 1, "10", Dinheiro, 1, QStringLiteral("N55%01"));
    parcela(2, 1, "10", Dinheiro, 1, QStringLiteral("N55001"));
    parcela(3, 1, "10", Dinheiro, 1, QStringLiteral("N55_01"));
    EXPECT_TRUE(estorna(false, false, QStringLiteral("N55%")));
    EXPECT_EQ(baixas(1), QStringLiteral("C"));
    EXPECT_EQ(baixas(2), QString());
    EXPECT_EQ(baixas(3), QString());
    // As a pattern "N5_" would match every reference here. Literally it begins none, so the answer
    // is false, as for a sale without receivables.
    EXPECT_FALSE(estorna(false, false, QStringLiteral("N5_")));
}

// A sale received in cash, by bank, by card and partly with store credit, reversed without and with
// credit.
TEST_F(Recebimentos, ReversedReceiptsGiveEveryAccountItsBalanceBackOrBecomeCredit)
{
    for (const bool comCredito : {false, true}) {
        SCOPED_TRACE(comCredito ? "em crédito" : "pelos livros");
        TearDown();
        SetUp();
        // Declines the print question in the pass with credit, which this test does not look at.
        hook->defaultAnswer = AnswerNo;
        credita(1, "100");
        parcela(1, 1, "30", Dinheiro);
        parcela(2, 2, "20", Cheque);
        parcela(3, 3, "50", Credito);
        parcela(4, 4, "25", Dinheiro);
        // Taken after the opening credit but before any receipt; this is the state that a reversal
        // without credit must restore.
        const auto antes = saldosContas();
        const Currency creditoAntes = saldoCredito(1);
        recebeDinheiro(1, "30");
        recebeBanco(2, "20");
        recebeComCredito(4, "25");
        const auto recebido = saldosContas();
        const Currency creditoRecebido = saldoCredito(1);
        // The opening 100 less the 25 spent on receivable 4.
        ASSERT_EQ(creditoRecebido, reais("75"));

        ASSERT_TRUE(estorna(comCredito));
        const auto depois = saldosContas();
        const QStringList contas = {QStringLiteral("plano 5"), QStringLiteral("plano 40"),
                                    QStringLiteral("banco 1")};
        for (const QString &conta : contas) {
            SCOPED_TRACE(conta.toStdString());
            // With credit the shop keeps the money, so the accounts stay as they were after the
            // receipts. Without it each returns to its balance before them.
            EXPECT_EQ(depois.value(conta), (comCredito ? recebido : antes).value(conta));
        }
        if (!comCredito) {
            EXPECT_EQ(saldoCredito(1), creditoAntes);
            for (int id : {1, 2, 3, 4})
                EXPECT_EQ(baixas(id), QStringLiteral("C")) << id;
            continue;
        }
        // The 125 are 30 in cash, 20 through the bank and 50 by card as new credit, plus the 25 of
        // store credit given back, so 75 becomes 200.
        EXPECT_EQ(saldoCredito(1), creditoRecebido + reais("125"));
        // Each credit made from a receipt has its receivable "C<credit>-01", settled at 0,00.
        tavil::platform::db::Query q(
            conexao(),
            QStringLiteral(
                "select C.ID_CRED_CLI, C.VLR_CREDITO, R.DOCUMENTO, R.VLR_CTAREC, R.INV_REFERENCIA, "
                "B.TIP_RECBTO, B.VLR_RECEB, (select ID_NFVENDA from TB_NFV_CTAREC N where "
                "N.ID_CTAREC = R.ID_CTAREC) from TB_CRED_CLI C join TB_CONTA_RECEBER R on "
                "R.ID_CTAREC = C.ID_CTAREC left join TB_CTAREC_BAIXA B on B.ID_CTAREC = "
                "R.ID_CTAREC where C.OBS starting with 'Créditos referente' order by 1"));
        // The left join in the query keeps a credit whose receivable lacks a settlement, so the
        // checks below fail on it instead of missing the row.
        QStringList creditos;
        for (q.open(); !q.eof(); q.next()) {
            // Credit 12 gives "000012" and so the document "C000012-01".
            const QString id = QString::number(q.field(0).asInteger()).rightJustified(6, QLatin1Char('0'));
            EXPECT_EQ(q.field(2).asString(), QStringLiteral("C") + id + QStringLiteral("-01"));
            EXPECT_EQ(q.field(4).asString(),
                      MontaDocumentoTitulo(q.field(0).asInteger(), QStringLiteral("AC"), QStringLiteral("0"),
                                           QStringLiteral("NFVENDA")) +
                          QStringLiteral("01"));
            EXPECT_TRUE(q.field(3).asCurrency().isZero());
            EXPECT_EQ(q.field(5).asString(), QStringLiteral("T"));
            EXPECT_TRUE(q.field(6).asCurrency().isZero());
            // The new receivable is linked to the same invoice as the ones it comes from.
            EXPECT_EQ(q.field(7).asInteger(), 500);
            creditos << q.field(1).asCurrency().toPlainString();
        }
        // The rows are ordered by credit key, so this is also the order of creation. The 25 are
        // absent because the text of a returned credit starts with "Estorno".
        EXPECT_EQ(creditos, (QStringList{QStringLiteral("30.0000"), QStringLiteral("20.0000"),
                                         QStringLiteral("50.0000")}));
        EXPECT_EQ(baixas(1), QStringLiteral("T"));
        EXPECT_EQ(baixas(2), QStringLiteral("T"));
        // The card instalment stays open, while the receivable paid with store credit is cancelled
        // because that credit has been returned.
        EXPECT_EQ(baixas(3), QString());
        EXPECT_EQ(baixas(4), QStringLiteral("C"));
    }
}

TEST_F(Recebimentos, TheCreditOfferNamesWhatWasPaid)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<int, const char *>> parcelas; // form, amount received ("" = not received)
        int resposta;
        const char *pergunta; // "" = none
        bool resultado;
    };
    // The summed case adds 1000 and 234,5 and leaves out the unreceived instalment, giving 1234,50
    // with no thousands separator. Once a card is among the instalments, the question speaks of
    // the card and names no amount, even with 30 received in cash.
    const Caso casos[] = {
        {"dinheiro, sim",
         {{Dinheiro, "30"}},
         AnswerYes,
         "Deseja deixar o valor de R$ 30,00, já pago pelo cliente de crédito na loja?",
         true},
        {"dinheiro, não",
         {{Dinheiro, "30"}},
         AnswerNo,
         "Deseja deixar o valor de R$ 30,00, já pago pelo cliente de crédito na loja?",
         false},
        {"somado",
         {{Dinheiro, "1000"}, {Cheque, "234,5"}, {Dinheiro, ""}},
         AnswerYes,
         "Deseja deixar o valor de R$ 1234,50, já pago pelo cliente de crédito na loja?",
         true},
        {"cartão",
         {{Dinheiro, "30"}, {Credito, ""}},
         AnswerYes,
         "Deseja deixar o valor das parcelas do cartão referente à venda, como crédito do cliente na loja?",
         true},
        {"nada pago", {{Dinheiro, ""}}, AnswerYes, "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        hook->answers = {c.resposta};
        int id = 0;
        for (const auto &[forma, recebido] : c.parcelas) {
            ++id;
            // The face value is 1000 in each case, so a question naming 30,00 shows that the
            // amount comes from what was received.
            parcela(id, id, "1000", forma);
            // An empty text starts with its terminator, so the instalment stays unreceived.
            if (*recebido)
                recebeDinheiro(id, recebido);
        }
        // The result follows the answer given. With nothing paid it is false without a question,
        // although a yes is queued.
        EXPECT_EQ(ConsultaRecebimentosDaNota(conexao(), kReferencia), c.resultado);
        const QStringList textos = hook->texts();
        EXPECT_EQ(textos.join(QLatin1Char('|')), QString::fromUtf8(c.pergunta));
    }
}

TEST_F(Recebimentos, ACustomerWithoutCpfOrCnpjHasNoCredit)
{
    credita(1, "40");
    credita(2, "40");
    credita(9, "40"); // not registered
    EXPECT_EQ(SaldoCreditoDoCliente(QStringLiteral("1")), reais("40"));
    // Customer 2 does hold a credit of 40, but the blank CPF makes the balance zero.
    EXPECT_EQ(SaldoCreditoDoCliente(QStringLiteral("2")), Currency());
    // The document check applies to registered customers: number 9 has no record at all and still
    // gets its 40.
    EXPECT_EQ(SaldoCreditoDoCliente(QStringLiteral("9")), reais("40"));
    EXPECT_EQ(SaldoCreditoDoCliente(QStringLiteral("3")), Currency());
    // Text that is not a number gives a zero balance and no exception.
    EXPECT_EQ(SaldoCreditoDoCliente(QStringLiteral("abc")), Currency());
}

TEST_F(Recebimentos, TheIntegratedPixAccountOfAReceivable)
{
    struct Caso
    {
        const char *nome;
        std::vector<const char *> chaves; // ID_BANK_ACCOUNT of integrated keys of account 1
        bool escolhe;
        const char *esperado;
        int escolhas;
    };
    // A single integrated key is returned without asking. With two the chooser runs once, and its
    // pick counts only if it was confirmed.
    const Caso casos[] = {
        {"nenhuma", {}, true, "", 0},
        {"uma", {"ACC-1"}, true, "ACC-1", 0},
        {"duas, OK", {"ACC-1", "ACC-2"}, true, "ACC-2", 1},
        {"duas, cancelado", {"ACC-1", "ACC-2"}, false, "", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        contaReceber(1, 1, QStringLiteral("10"));
        // The lookup goes from the receivable to its bank account and from there to the keys, so
        // the account has to be set here.
        exec(QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = 1 where ID_CTAREC = 1"));
        int id = 0;
        for (const char *chave : c.chaves)
            exec(QStringLiteral(
                     "insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_CONTA, ID_BANK_ACCOUNT, CHAVE_PIX, "
                     "DESC_BANCO_PIX, INTEGRADO) values (%1, 1, '%2', 'k%1', 'Dinâmico', 'S')")
                     .arg(++id)
                     .arg(QLatin1String(chave)));
        // This key is not integrated and is present in every case. If it counted, the first case
        // would return it and the second would call the chooser.
        exec(QStringLiteral(
            "insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_CONTA, ID_BANK_ACCOUNT, CHAVE_PIX, "
            "DESC_BANCO_PIX, INTEGRADO) values (90, 1, 'ESTATICA', 'k', 'PIX Estático', 'N')"));
        int escolhas = 0;
        InstalaEscolhaChavePix([&](int idConta, QString &conta) {
            ++escolhas;
            EXPECT_EQ(idConta, 1);
            // The account is filled in even when the chooser reports a cancel, so the last case
            // shows that the value is then ignored.
            conta = QStringLiteral("ACC-2");
            return c.escolhe;
        });
        EXPECT_EQ(ContaPixIntegradaDoRecebivel(1), QString::fromLatin1(c.esperado));
        EXPECT_EQ(escolhas, c.escolhas);
    }
    // SetUp also removes the last chooser, which refers to variables of the loop that no longer
    // exist.
    TearDown();
    SetUp();
    contaReceber(1, 1, QStringLiteral("10"));
    EXPECT_EQ(ContaPixIntegradaDoRecebivel(1), QString()); // no bank account
}

} // namespace
