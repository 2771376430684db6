/*
 * Exercises the writing and settling of receivables against the test database, from a single
 * payment to two connections competing for the same row. A settlement writes its own record, the
 * daily movements and the link between them, while the caller posts the cash side in the same
 * transaction. A partial payment also closes the rest of the old receivable and opens a complement
 * for it. Failures are followed by a commit, which shows what the routines undo by themselves.
 * Tests with several cases call SetUp and TearDown by hand and finish with one more SetUp, which
 * the framework's TearDown needs.
 */
#include "shared/routines/finance/receivables.h"

#include <future>

#include "finance_fixture.h"

#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::db::Transaction;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// Accounts: 40 receivables, 41 discounts granted, 42 additions received, 43 interest received, 44 the
// sale (the receivables' chart entry of origin), 45 the cash the money goes into. Receivable 1 of customer 1:
// "R1", "Venda", 100,00, due in ten days.
class Receivables : public FinanceTest
{
protected:
    // The routines find their accounts through these settings, so a case can take one away by
    // emptying it. The due date lies ahead, which lets a complement inherit it without asking; the
    // past-due test moves it back. The question is cleared here as well, so that a test starts
    // without one.
    void SetUp() override
    {
        FinanceTest::SetUp();
        for (int conta : {40, 41, 42, 43, 44, 45})
            contaPlano(conta, QStringLiteral("2.%1").arg(conta), QStringLiteral("Conta %1").arg(conta));
        parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("40"));
        parametro(QStringLiteral("CTA_DESC_CONC"), QStringLiteral("41"));
        parametro(QStringLiteral("CTA_ACRESC_RECEBIDOS"), QStringLiteral("42"));
        parametro(QStringLiteral("CTA_JUROS_REC"), QStringLiteral("43"));
        cliente(1, QStringLiteral("0"));
        contaReceber(1, 1, QStringLiteral("100.00"));
        exec(QStringLiteral("update TB_CONTA_RECEBER set HISTORICO = 'Venda', ID_CTAPLA_ORIGEM = 44, "
                            "DT_VENCTO = current_date + 10 where ID_CTAREC = 1"));
        InstalaPerguntaVencimentoComplemento(nullptr);
    }
    // The installed question outlives a single test object, and the one used below captures local
    // variables by reference. It has to be removed before those variables go out of scope.
    void TearDown() override
    {
        InstalaPerguntaVencimentoComplemento(nullptr);
        FinanceTest::TearDown();
    }

    // The receipt's other half, as the receiving window posts it beside the settlement in its transaction:
    // the money received into the cash (account 45).
    static void dinheiro(Transaction &t, Currency recebido)
    {
        ASSERT_GT(LancaMovimentoDiario(conexao(), 45, tavil::platform::TDateTime(), QStringLiteral("10:30"),
                                       QStringLiteral("Dinheiro recebido"), QStringLiteral("D"), recebido, -1,
                                       QString(), QString(), QString(), &t),
                  0);
    }

    // The settlement's own rows: the daily movements but the cash's (45), as FinanceTest::movimentos.
    static QStringList movimentos(int depoisDe = 0)
    {
        QStringList linhas = FinanceTest::movimentos(depoisDe);
        linhas.removeIf([](const QString &l) { return l.startsWith(QLatin1String("45 ")); });
        return linhas;
    }

    // Settles receivable `id` today at 10:30 in a transaction of the test, with the money into the cash,
    // committed.
    static int baixa(int id, const char *recebido, const char *juros = "0", const char *desconto = "0",
                     const char *acrescimo = "0", const QString &tipo = QStringLiteral("T"))
    {
        Transaction t(conexao());
        const int r = LancaBaixaContaReceber(t, id, hoje(), QStringLiteral("10:30"), reais(recebido),
                                             reais(juros), reais(desconto), reais(acrescimo), 0, Currency(),
                                             tipo, QStringLiteral("2"), 0, 0);
        if (r == kBaixaTituloFeita)
            dinheiro(t, reais(recebido));
        t.commit();
        return r;
    }

    // Picks out the complement by its id: the tests' own receivables have ids such as 1 and 2,
    // while ids the routine assigns lie above 1000. The argument is pasted into the SQL as the
    // select list, so it can be an expression or an aggregate.
    static QString complemento(const QString &colunas)
    {
        return valor(QStringLiteral("select %1 from TB_CONTA_RECEBER where ID_CTAREC > 1000").arg(colunas));
    }
};

// The history expected for receivable 1: its document "R1" and its history "Venda" behind a fixed
// beginning.
const QString h = QStringLiteral("Receb doc.R1-Venda");

TEST_F(Receivables, SettlementCases)
{
    struct Caso
    {
        const char *nome;
        const char *recebido;
        const char *juros;
        const char *desconto;
        const char *acrescimo;
        bool contaAcrescimos;
        QStringList movimentos;
    };
    // The entries balance with the cash: 100 received and 10 of discount credit the receivables
    // with 110. Interest is split off, so 105 with 5 gives 100 and 5, but interest of 60 on 50
    // received is not split and the whole 50 goes to account 40. An addition without an account of
    // its own falls to the interest account 43.
    const Caso casos[] = {
        {"desconto",
         "100",
         "0",
         "10",
         "0",
         true,
         {QStringLiteral("40 C 110 ") + h, QStringLiteral("41 D 10 ") + h}},
        {"juros acima do valor", "50", "60", "0", "0", true, {QStringLiteral("40 C 50 ") + h}},
        {"juros",
         "105",
         "5",
         "0",
         "0",
         true,
         {QStringLiteral("40 C 100 ") + h, QStringLiteral("43 C 5 ") + h}},
        {"acrescimo",
         "103",
         "0",
         "0",
         "3",
         true,
         {QStringLiteral("40 C 100 ") + h, QStringLiteral("42 C 3 ") + h}},
        {"acrescimo sem conta",
         "103",
         "0",
         "0",
         "3",
         false,
         {QStringLiteral("40 C 100 ") + h, QStringLiteral("43 C 3 ") + h}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // Takes the account for additions away after SetUp has written it.
        if (!c.contaAcrescimos)
            parametro(QStringLiteral("CTA_ACRESC_RECEBIDOS"), QString());
        EXPECT_EQ(baixa(1, c.recebido, c.juros, c.desconto, c.acrescimo), kBaixaTituloFeita);
        EXPECT_EQ(movimentos(), c.movimentos);
        // The record keeps the amounts as passed, even where the entries do not follow them: the
        // case with interest of 60 stores 60 although no interest entry is posted. The time 10:30
        // is stored with seconds.
        EXPECT_EQ(
            contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = 1 and "
                                    "VLR_RECEB = %1 and VLR_JURO = %2 and VLR_DESC = %3 and VLR_ACRESC = %4 "
                                    "and TIP_RECBTO = 'T' and HR_BAIXA = '10:30:00' and VLR_RENEG = 0 and "
                                    "DT_BAIXA = current_date")
                         .arg(QLatin1String(c.recebido), QLatin1String(c.juros), QLatin1String(c.desconto),
                              QLatin1String(c.acrescimo))),
            1);
        // The main movement is tied to the settlement, with the settlement date as its real date.
        EXPECT_EQ(
            valor(QStringLiteral("select list(M.ID_CTAPLA || ' ' || M.DT_MOVTO_REAL) from "
                                 "TB_CTAREC_BAIXA_MOVTO L join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO")),
            QStringLiteral("40 ") + hoje().toString(Qt::ISODate));

        // A second settlement answers 0 and writes nothing.
        const int antes = ultimoMovimento();
        EXPECT_EQ(baixa(1, "100"), kBaixaTituloJaExistente);
        EXPECT_EQ(UltimoErroFinanceiro(), QStringLiteral("Conta já recebida."));
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 1);
        EXPECT_EQ(ultimoMovimento(), antes);
        EXPECT_TRUE(hook->texts().isEmpty());
        TearDown();
    }
    SetUp();
    // An unknown receivable is a failure, a different answer from one that is already settled.
    EXPECT_EQ(baixa(77, "10"), kBaixaTituloFalhou);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
}

TEST_F(Receivables, PartialPaymentsOpenAComplement)
{
    struct Caso
    {
        const char *nome;
        QString referencia;
        QString referenciaExistente;
        QString referenciaComplemento;
    };
    // The complement needs a reference of its own. Eighteen characters step the last one, A to B;
    // seventeen get an A appended, or B when that is already in use. Sixteen also step the last, 1
    // to 2. Fifteen become 12345, 00, 678901234 and B: two zeros go in after the fifth character
    // and the final 5 gives way to B. With no reference at all a zero-filled one ending in 1A is
    // made.
    const Caso casos[] = {
        {"18 caracteres", QStringLiteral("00000000000000001A"), QString(),
         QStringLiteral("00000000000000001B")},
        {"17 caracteres", QStringLiteral("ABCDEFGHIJKLMNOPQ"), QString(),
         QStringLiteral("ABCDEFGHIJKLMNOPQA")},
        {"17 caracteres com A existente", QStringLiteral("ABCDEFGHIJKLMNOPQ"),
         QStringLiteral("ABCDEFGHIJKLMNOPQA"), QStringLiteral("ABCDEFGHIJKLMNOPQB")},
        {"15 caracteres", QStringLiteral("123456789012345"), QString(), QStringLiteral("1234500678901234B")},
        {"16 caracteres", QStringLiteral("ABCDEFGHIJKLMNO1"), QString(), QStringLiteral("ABCDEFGHIJKLMNO2")},
        {"sem referencia", QString(), QString(), QStringLiteral("0000000000000001A")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // A missing reference is written as null without quotes, not as empty text.
        exec(QStringLiteral("update TB_CONTA_RECEBER set INV_REFERENCIA = %1 where ID_CTAREC = 1")
                 .arg(c.referencia.isEmpty() ? QStringLiteral("null")
                                             : QLatin1Char('\'') + c.referencia + QLatin1Char('\'')));
        // Ties the original receivable to invoice 9 as instalment 1, so that there is a link for
        // the complement to continue.
        exec(QStringLiteral(
            "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (9, 1, '1')"));
        // Receivable 2 occupies the first candidate, which forces the search on to the next
        // letter.
        if (!c.referenciaExistente.isEmpty()) {
            contaReceber(2, 1, QStringLiteral("5.00"));
            exec(QStringLiteral("update TB_CONTA_RECEBER set INV_REFERENCIA = '%1' where ID_CTAREC = 2")
                     .arg(c.referenciaExistente));
        }
        EXPECT_EQ(baixa(1, "60", "0", "0", "0", QStringLiteral("P")), kBaixaTituloFeita);
        // With 60 paid of 100, the first entry settles 60. The next two reverse the remaining 40
        // against the sale's account 44, and the last two open it again for the complement.
        // Accounts 40 and 44 each get the 40 once on either side, so the net effect is the 60 that
        // the cash balances.
        EXPECT_EQ(
            movimentos(),
            (QStringList{QStringLiteral("40 C 60 ") + h, QStringLiteral("44 D 40 Estorno de pgto parcial R1"),
                         QStringLiteral("40 C 40 Estorno de pgto parcial R1"),
                         QStringLiteral("40 D 40 doc.R1"), QStringLiteral("44 C 40 Complemento doc. R1")}));
        // The complement keeps the document, customer, account of origin and due date. The iif
        // returns the actual date when it differs, which puts the wrong value into the failure
        // text; coalesce keeps a null reference from blanking the whole line.
        EXPECT_EQ(complemento(QStringLiteral("DOCUMENTO || '|' || HISTORICO || '|' || VLR_CTAREC || '|' || "
                                             "coalesce(INV_REFERENCIA, '') || '|' || ID_CLIENTE || '|' || "
                                             "ID_CTAPLA_ORIGEM || '|' || iif(DT_VENCTO = current_date + 10, "
                                             "'vencimento mantido', DT_VENCTO)")),
                  QStringLiteral("R1|Venda (Complemento)|40.0000|%1|1|44|vencimento mantido")
                      .arg(c.referenciaComplemento));
        // The part carried over is recorded in the old receivable's settlement: 100 - 60 = 40.
        EXPECT_EQ(contagem(QStringLiteral(
                      "select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = 1 and VLR_RENEG = 40")),
                  1);
        // The complement joins the same invoice under the next instalment number, 2 after 1.
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFV_CTAREC where ID_NFVENDA = 9 and "
                                          "ID_CTAREC > 1000 and ID_NUMPAG = '2'")),
                  1);
        // The two are the opening entries of the complement, the debit on 40 and the credit on 44.
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_MOVTO where ID_CTAREC > 1000")), 2);
        EXPECT_TRUE(hook->texts().isEmpty());
        TearDown();
    }
    SetUp();
}

TEST_F(Receivables, PartialPaymentCases)
{
    // 90,00 of 100,00 leaves 10,00; "P" paid in full opens nothing.
    EXPECT_EQ(baixa(1, "90", "0", "0", "0", QStringLiteral("P")), kBaixaTituloFeita);
    EXPECT_EQ(complemento(QStringLiteral("iif(VLR_CTAREC = 10, 'dez', VLR_CTAREC)")), QStringLiteral("dez"));
    // Starts over, since receivable 1 is already settled and a second settlement would be refused.
    SetUp();
    EXPECT_EQ(baixa(1, "100", "0", "0", "0", QStringLiteral("P")), kBaixaTituloFeita);
    EXPECT_EQ(movimentos(), QStringList{QStringLiteral("40 C 100 ") + h});
    EXPECT_EQ(complemento(QStringLiteral("count(*)")), QStringLiteral("0"));
}

TEST_F(Receivables, APastDueComplementAsksItsDueDate)
{
    struct Caso
    {
        const char *nome;
        bool pergunta;
        int resposta; // days from today
        bool confirma;
        int esperado;
    };
    // The due date is three days past, so it cannot be carried over. Without a question the
    // complement falls due today; an answer of five days ahead is taken; yesterday is turned down
    // in favour of today even though it was confirmed. Cancelling also gives today, whatever date
    // was filled in.
    const Caso casos[] = {
        {"sem pergunta instalada", false, 0, false, 0},
        {"data futura", true, 5, true, 5},
        {"ontem recusado", true, -1, true, 0},
        {"cancelada", true, 7, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        exec(QStringLiteral("update TB_CONTA_RECEBER set DT_VENCTO = current_date - 3 where ID_CTAREC = 1"));
        // Lives inside the loop body, as does the case the question refers to, so TearDown at the
        // end of the body removes the question while both still exist.
        QDate perguntadoCom;
        if (c.pergunta)
            InstalaPerguntaVencimentoComplemento(
                [&c, &perguntadoCom](const QDate &hojeServidor, QDate &vencimento) {
                    // Keeps the date proposed by the routine before overwriting it. The answer is
                    // written back even when the case cancels, which proves that the return value
                    // decides and not the changed date.
                    perguntadoCom = vencimento;
                    vencimento = hojeServidor.addDays(c.resposta);
                    return c.confirma;
                });
        EXPECT_EQ(baixa(1, "60", "0", "0", "0", QStringLiteral("P")), kBaixaTituloFeita);
        EXPECT_EQ(complemento(QStringLiteral("DT_VENCTO - current_date")), QString::number(c.esperado));
        if (c.pergunta) {
            // Today is offered as the starting value, not the old due date.
            EXPECT_EQ(perguntadoCom, hoje());
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Receivables, ARefusedSettlementLinkKeepsTheCallersReceivable)
{
    // The link is refused after the settlement has begun writing, so there is something to take
    // back.
    falhaAoInserir(QStringLiteral("TB_CTAREC_BAIXA_MOVTO"), QStringLiteral("1 = 1"));
    Transaction t(conexao());
    // The receivable is created in the same transaction as its settlement. The undo must therefore
    // stop at the settlement's own work: rolling back the whole transaction would lose the
    // caller's row.
    const int id = GravaContaReceber(t, 0, 1, 1, 44, 0, QStringLiteral("NF55/1"),
                                     QStringLiteral("Venda NF 55"), QStringLiteral("N"), QString(), hoje(),
                                     hoje().addDays(30), reais("80"), 0, QString(), QString());
    ASSERT_GT(id, 1000);
    EXPECT_EQ(LancaBaixaContaReceber(t, id, hoje(), QStringLiteral("11:00"), reais("80"), Currency(),
                                     Currency(), Currency(), 0, Currency(), QStringLiteral("T"), QString(), 0,
                                     0),
              kBaixaTituloFalhou);
    // The caller goes on and commits in spite of the failure; the receivable has to be there
    // afterwards, with no settlement and no movements.
    t.commit();
    deixaDeFalhar(QStringLiteral("TB_CTAREC_BAIXA_MOVTO"));
    EXPECT_TRUE(UltimoErroFinanceiro().startsWith(QStringLiteral("Inserir TB_CTAREC_BAIXA_MOVTO - ")));
    EXPECT_TRUE(UltimoErroFinanceiro().contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(id)),
              1);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
    EXPECT_TRUE(movimentos().isEmpty());
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(Receivables, WritingAReceivable)
{
    Transaction t(conexao());
    // Document and reference are longer than what is stored: 30 characters are cut to 25 and 20 to
    // 18. The account of origin is passed as 0 and the card number as empty text; both must be
    // stored as null.
    const int id = GravaContaReceber(t, 0, 1, 2, 0, 7, QStringLiteral("D").repeated(30), QStringLiteral("H"),
                                     QStringLiteral("N"), QStringLiteral("R").repeated(20), QDate(2024, 5, 1),
                                     QDate(2024, 6, 1), reais("12,34"), 9, QString(), QStringLiteral("1/3"),
                                     0, QString(), 0, 5);
    t.commit();
    // Coalesce turns the two expected nulls into -1 and 'nulo', because one null would make the
    // whole line null.
    EXPECT_EQ(
        valor(QStringLiteral("select DOCUMENTO || '|' || INV_REFERENCIA || '|' || DT_VENCTO || '|' || "
                             "VLR_CTAREC || '|' || coalesce(ID_CTAPLA_ORIGEM, -1) || '|' || "
                             "coalesce(NSU_CARTAO, 'nulo') || '|' || ID_VENDEDOR || '|' || ID_VENDA from "
                             "TB_CONTA_RECEBER where ID_CTAREC = %1")
                  .arg(id)),
        QStringLiteral("%1|%2|2024-06-01|12.3400|-1|nulo|7|5")
            .arg(QStringLiteral("D").repeated(25), QStringLiteral("R").repeated(18)));
    // Passing invoice 9 also writes its link, with the instalment text "1/3" unchanged.
    EXPECT_EQ(
        valor(QStringLiteral("select ID_NFVENDA || ' ' || ID_NUMPAG from TB_NFV_CTAREC where ID_CTAREC = %1")
                  .arg(id)),
        QStringLiteral("9 1/3"));

    // A refused invoice link takes the receivable back as well.
    falhaAoInserir(QStringLiteral("TB_NFV_CTAREC"), QStringLiteral("1 = 1"));
    Transaction t2(conexao());
    EXPECT_EQ(GravaContaReceber(t2, 0, 1, 2, 0, 7, QStringLiteral("X"), QStringLiteral("H"),
                                QStringLiteral("N"), QString(), hoje(), hoje(), reais("1"), 9, QString(),
                                QString()),
              0);
    // As 0 was returned, this commit must bring no receivable with document 'X' into the table.
    t2.commit();
    deixaDeFalhar(QStringLiteral("TB_NFV_CTAREC"));
    // Nothing shown inside the caller's transaction: the database's text waits for the caller.
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        UltimoErroFinanceiro().startsWith(QStringLiteral("Erro na gravação da tabela TB_NFV_CTAREC.")));
    EXPECT_TRUE(UltimoErroFinanceiro().contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'X'")), 0);
}

TEST_F(Receivables, TwoStationsSettleOneReceivable)
{
    // Both outcomes of the first station matter: after its commit the second must find the
    // receivable settled, after its rollback the second must be able to settle it.
    for (bool primeiraConfirma : {true, false}) {
        SCOPED_TRACE(primeiraConfirma ? "a primeira confirma" : "a primeira desiste");
        SetUp();
        auto &tdb = tavil::test::TestDatabase::instance();
        // Each station has its own connection, as a lock conflict needs two separate transactions.
        // The transaction is held by pointer so that it can be destroyed before TearDown.
        auto estacaoA = tdb.connect();
        auto ta = std::make_unique<Transaction>(*estacaoA);
        // Left uncommitted on purpose: the open transaction keeps the receivable locked while the
        // second station tries.
        ASSERT_EQ(LancaBaixaContaReceber(*ta, 1, hoje(), QStringLiteral("10:00"), reais("100"), Currency(),
                                         Currency(), Currency(), 0, Currency(), QStringLiteral("T"),
                                         QString(), 0, 0),
                  kBaixaTituloFeita);
        ASSERT_GT(LancaMovimentoDiario(*estacaoA, 45, tavil::platform::TDateTime(), QStringLiteral("10:00"),
                                       QStringLiteral("Dinheiro recebido"), QStringLiteral("D"), reais("100"),
                                       -1, QString(), QString(), QString(), ta.get()),
                  0);
        // Runs on another thread because the call blocks until the first station ends its
        // transaction. The error text is read on that same thread, right after the work, and
        // returned together with the result.
        auto resultadoB = std::async(std::launch::async, [&tdb] {
            auto estacaoB = tdb.connect();
            Transaction tb(*estacaoB);
            const int r = LancaBaixaContaReceber(tb, 1, QDate::currentDate(), QStringLiteral("10:01"),
                                                 reais("100"), Currency(), Currency(), Currency(), 0,
                                                 Currency(), QStringLiteral("T"), QString(), 0, 0);
            if (r == kBaixaTituloFeita)
                LancaMovimentoDiario(*estacaoB, 45, tavil::platform::TDateTime(), QStringLiteral("10:01"),
                                     QStringLiteral("Dinheiro recebido"), QStringLiteral("D"), reais("100"),
                                     -1, QString(), QString(), QString(), &tb);
            tb.commit();
            return std::make_pair(r, UltimoErroFinanceiro());
        });
        // Waits until the second station is seen in its locking statement. Ending the first
        // transaction earlier could let the two run one after the other, and the test would pass
        // without any contention.
        ASSERT_TRUE(tdb.waitForRunningStatement(QStringLiteral("with lock"), 1));
        if (primeiraConfirma)
            ta->commit();
        else
            ta->rollback();
        // Waits for the second station to commit, so the counts below see its final state.
        const auto [r, erro] = resultadoB.get();
        EXPECT_EQ(r, primeiraConfirma ? kBaixaTituloJaExistente : kBaixaTituloFeita);
        EXPECT_EQ(erro, primeiraConfirma ? QStringLiteral("Conta já recebida.") : QString());
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 1);
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 40")), 1);
        // The time tells whose settlement survived: 10:00 from the first station, 10:01 from the
        // second.
        EXPECT_EQ(valor(QStringLiteral("select HR_BAIXA from TB_CTAREC_BAIXA")),
                  primeiraConfirma ? QStringLiteral("10:00:00") : QStringLiteral("10:01:00"));
        // Ends the first station's transaction object before the fixture is taken down.
        ta.reset();
        TearDown();
    }
    SetUp();
}

TEST_F(Receivables, AmountDueWithFineAndInterest)
{
    struct Caso
    {
        const char *nome;
        const char *multa;
        const char *juros;
        const char *carencia;
        const char *tipo;
        int diasAtraso;
        const char *esperado;
    };
    // The same rules as for the other amount routine, here read through a transaction: 3 days late
    // give 100 + 2 + 3 = 105 with or without 2 days of grace, and exactly 2 days late within that
    // grace give 100. Compound interest over 2 days gives 102,01, and at a rate of zero the fine
    // is dropped as well.
    const Caso casos[] = {
        {"dentro da carencia", "2", "1", "2", "S", 2, "100"},
        {"simples 3 dias", "2", "1", "0", "S", 3, "105"},
        {"simples 3 dias com carencia", "2", "1", "2", "Simples", 3, "105"},
        {"composto 2 dias sem multa", "0", "1", "0", "C", 2, "102,01"},
        {"composto sem juros", "2", "0", "0", "C", 5, "100"},
        {"a vencer", "2", "1", "0", "S", -4, "100"},
    };
    // One transaction serves all cases while the settings change between them, so each call has to
    // see the values written just before it.
    Transaction t(conexao());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        parametro(QStringLiteral("PERC_MULTA"), QLatin1String(c.multa));
        parametro(QStringLiteral("PERC_JUROS"), QLatin1String(c.juros));
        parametro(QStringLiteral("DIAS_CARENCIA"), QLatin1String(c.carencia));
        parametro(QStringLiteral("TIPO_JUROS"), QLatin1String(c.tipo));
        EXPECT_EQ(ValorComJuros(t, 1, hoje().addDays(-c.diasAtraso), reais("100")), reais(c.esperado));
    }
    // Unchanged amounts come to the cent as well.
    parametro(QStringLiteral("DIAS_CARENCIA"), QStringLiteral("5"));
    // The last case left a fine of 2 and interest of 1 in place, so it is the five days of grace
    // that keep the amount free of charges. Rounding still applies: 33,335 becomes 33,34.
    EXPECT_EQ(ValorComJuros(t, 1, hoje().addDays(-1), reais("33,335")), reais("33,34"));
}

} // namespace

// The settlement's history begins with its payment form: PIX, credit card or debit card; another form adds
// nothing.
TEST_F(Receivables, TheSettlementHistoryNamesItsPaymentForm)
{
    // The prefix stands in front of the usual history, so the PIX case reads "Pix - Receb
    // doc.R1-Venda". The last case has an empty prefix and guards the plain text.
    const struct
    {
        const char *codigo, *descricao, *prefixo;
    } casos[] = {{"17", "Pagamento Instantâneo (PIX)", "Pix - "},
                 {"03", "Cartão de Crédito", "Cartão Créd. - "},
                 {"04", "Cartão de Débito", "Cartão Déb. - "},
                 {"01", "Dinheiro", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descricao);
        SetUp();
        // Writes payment form 90, updating the row if it already exists, and the settlement below
        // names it by that id.
        exec(QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values "
                            "(90, '%1', '%2') matching (ID_FMANFCE)")
                 .arg(QLatin1String(c.codigo), QString::fromUtf8(c.descricao)));
        Transaction t(conexao());
        EXPECT_EQ(LancaBaixaContaReceber(t, 1, hoje(), QStringLiteral("10:30"), reais("100"), Currency(),
                                         Currency(), Currency(), 0, Currency(), QStringLiteral("T"),
                                         QStringLiteral("2"), 90, 0),
                  kBaixaTituloFeita);
        // The cash entry completes the posting before the commit; the comparison leaves it out
        // because movimentos drops account 45.
        dinheiro(t, reais("100"));
        t.commit();
        EXPECT_EQ(movimentos(), QStringList{QStringLiteral("40 C 100 ") + QString::fromUtf8(c.prefixo) + h});
        TearDown();
    }
    SetUp();
}
