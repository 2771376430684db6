/*
 * Exercises the reconciliation engine against the test database: loading a day, storing and
 * rereading rows, filtering them for the two tabs, searching receivables and tracking the
 * reconciled days. The tests create receivables through the fixture, run one engine operation and
 * then look at the rows in memory or at the tables. Loading works from what is stored, so data is
 * inserted before CarregaDia is called. Two tests go beyond the engine class, to the stored
 * procedure that accumulates cancellations and to the function that changes a receivable together
 * with its audit row.
 */
#include <gtest/gtest.h>

#include "backoffice/finance/cards/card_recon_actions.h"
#include "backoffice/finance/cards/card_recon_engine.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"
#include "card_recon_fixture.h"

using namespace tavil::backoffice;
using tavil::platform::Currency;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;
using tavil::test::CardReconEngineTest;
using tavil::test::kDia;



TEST_F(CardReconEngineTest, LoadsTheDaysCardReceivablesFromSalesAndLinks)
{
    // These two have no card link of their own; they reach the day through the sale created below,
    // which pays both with one card payment.
    conta(301, kDia, kDia.addDays(30), "50");
    conta(302, kDia, kDia.addDays(60), "50");
    vendaCartao(3001, {301, 302});
    conta(101, kDia, kDia.addDays(30), "100");
    vinculo(101, "S101");
    conta(102, kDia, kDia.addDays(30), "40", "S"); // left out of the reconciliation
    vinculo(102, "S102");
    conta(103, kDia, kDia.addDays(30), "40"); // another administrator
    vinculo(103, "S103", 902);
    conta(104, kDia.addDays(-5), kDia.addDays(25), "40"); // another day
    vinculo(104, "S104");

    MotorConciliacaoCartao m(conexao());
    m.CarregaDia(QStringLiteral("Stone"), false, kDia);
    // Six receivables exist and three remain: the sale's two instalments, then the linked 101. The
    // other three each miss one condition: the ignore flag, the administrator or the day.
    ASSERT_EQ(m.linhas().size(), 3);
    const auto &venda1 = m.linhas()[0];
    EXPECT_EQ(venda1.ID_CTAREC, 301);
    EXPECT_EQ(venda1.PARCELA, 1);
    EXPECT_EQ(venda1.STONE_ID, QStringLiteral("SID3001"));
    EXPECT_EQ(venda1.ID_NUMPAG, 3001);
    EXPECT_EQ(venda1.HR_SAIDA, QTime(9, 15));
    EXPECT_EQ(venda1.BANDEIRA, QStringLiteral("VISA"));
    EXPECT_EQ(venda1.PARCELAMENTO, QStringLiteral("Crédito à vista"));
    EXPECT_EQ(m.linhas()[1].ID_CTAREC, 302);
    EXPECT_EQ(m.linhas()[1].PARCELA, 2);
    const auto &link = m.linhas()[2];
    EXPECT_EQ(link.ID_CTAREC, 101);
    // A receivable known by its card link has no sale payment, hence 0, and its time is the link's
    // transaction time (10:30) instead of the sale's exit time (09:15).
    EXPECT_EQ(link.ID_NUMPAG, 0);
    EXPECT_EQ(link.HR_SAIDA, QTime(10, 30));
    EXPECT_EQ(link.VLR_PAGTO, Currency(100));
    for (const auto &r : m.linhas()) {
        EXPECT_EQ(r.STATUS_CONCILIACAO, kNaoConciliada);
        EXPECT_EQ(r.STATUS_CONCIL_BAIXA, kNaoConciliada);
        EXPECT_EQ(r.MARCADO_BX, QStringLiteral("N"));
    }
    // INDICE counts from 1, so the third row, at position 2 of the list, carries 3.
    EXPECT_EQ(m.linhas()[2].INDICE, 3);
}

TEST_F(CardReconEngineTest, StoresARowAndReadsItBackWithTheReceiptStatusOnlyForReconciledDays)
{
    conta(101, kDia, kDia.addDays(30), "100");
    vinculo(101, "S101");
    MotorConciliacaoCartao m(conexao());
    m.CarregaDia(QStringLiteral("Stone"), false, kDia);
    ASSERT_EQ(m.linhas().size(), 1);
    {
        // Only the id is filled. Dates, amounts and texts that were never set must reach the table
        // as null and not as zero or empty text, because null is what tells that the acquirer sent
        // nothing. The coalesce below yields null only when all six columns are null.
        LinhaConciliacaoCartao vazia;
        vazia.ID_CTAREC = 101;
        Transaction t(conexao());
        m.GravaConciliacaoConta(t, vazia);
        t.commit();
    }
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_CTAREC_CONCIL_ADM where ID_CTAREC = 101")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select coalesce(DT_EMISSAO, VLR_PARCELA, DT_CANCELADO, VLR_LIQUIDO, ID_PAGAMENTO, "
                                "BANCO_BX_COD) from TB_CTAREC_CONCIL_ADM where ID_CTAREC = 101")),
              QStringLiteral("<null>"));

    LinhaConciliacaoCartao r = m.linhas()[0];
    r.STATUS_CONCILIACAO = kConciliada;
    r.STATUS_CONCIL_BAIXA = kConciliada;
    r.ADM_DT_EMISSAO = kDia;
    r.ADM_DT_VENCTO = kDia.addDays(30);
    r.ADM_VLR_PARCELA = Currency(100);
    // The cancelled amount equals the whole instalment, which makes the row count as cancelled at
    // the acquirer when it is read back.
    r.ADM_VLR_CANCELADO = Currency(100);
    r.ADM_DT_CANCELADO = QStringLiteral("2024-05-10");
    // Four decimals, to show that the net amount is stored without being rounded to cents.
    r.ADM_VLR_LIQ_RECEB = Currency::fromDouble(97.1234);
    // The apostrophe must survive both the write and the later read.
    r.ADM_ID_PAGAMENTO = QStringLiteral("O'Brien");
    {
        Transaction t(conexao());
        m.GravaConciliacaoConta(t, r);
        LinhaConciliacaoCartao semConta; // an acquirer item without a receivable is never stored
        semConta.ADM_VLR_PARCELA = Currency(5);
        m.GravaConciliacaoConta(t, semConta);
        t.commit();
    }
    // One row after three calls: the second write for 101 replaced the first, and the row with
    // ID_CTAREC 0 was skipped.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_CONCIL_ADM")), QStringLiteral("1"));
    EXPECT_EQ(le(QStringLiteral("select VLR_LIQUIDO from TB_CTAREC_CONCIL_ADM")), QStringLiteral("97.1234"));

    m.CarregaDia(QStringLiteral("Stone"), true, kDia); // not reconciled: the receipt status reads 0
    ASSERT_EQ(m.linhas().size(), 1);
    EXPECT_EQ(m.linhas()[0].STATUS_CONCILIACAO, kDivergente); // wholly cancelled at the acquirer, active here
    EXPECT_TRUE(m.linhas()[0].ADM_CANCELADA);
    EXPECT_EQ(m.linhas()[0].STATUS_CONCIL_BAIXA, kNaoConciliada);
    EXPECT_EQ(m.linhas()[0].ADM_ID_PAGAMENTO, QStringLiteral("O'Brien"));
    // The last reconciled day decides whether the stored receipt status is trusted on loading.
    // With it set to the loaded day the stored 1 is used, and the comparison with the receivable
    // then turns it into a divergence.
    m.dtUltimoDia_Conciliado = kDia;
    m.CarregaDia(QStringLiteral("Stone"), true, kDia); // reconciled: the stored 1 is read, and diverges
    EXPECT_EQ(m.linhas()[0].STATUS_CONCIL_BAIXA, kDivergente);
}

TEST_F(CardReconEngineTest, AcquirerOnlyDatesBringARowIntoTheDay)
{
    // Issued 40 days and due 10 days before the day, so neither of its own dates brings it in.
    // DT_CANCELADO holds several dates separated by commas, and the second one, 10/05, is what
    // matches.
    conta(101, kDia.addDays(-40), kDia.addDays(-10), "100");
    vinculo(101, "S101");
    exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_CANCELADO) values (101, 1, 1, "
         "'2024-04-01,2024-05-10')");
    MotorConciliacaoCartao m(conexao());
    m.CarregaDia(QStringLiteral("Stone"), false, kDia);
    ASSERT_EQ(m.linhas().size(), 1);
    EXPECT_EQ(m.FiltroAba(AbaConciliacao::Vendas, false).size(), 1);
    // A cancellation belongs to the sales tab; nothing was due or paid on this day, so the
    // receipts tab stays empty. The next day loads nothing at all.
    EXPECT_EQ(m.FiltroAba(AbaConciliacao::Recebimentos, false).size(), 0);
    m.CarregaDia(QStringLiteral("Stone"), false, kDia.addDays(1));
    EXPECT_TRUE(m.linhas().isEmpty());
}

TEST_F(CardReconEngineTest, ReceiptsViewHidesCancelledReceivablesTheAcquirerDidNotPay)
{
    MotorConciliacaoCartao m(conexao());
    // The row is added by hand without CarregaDia, so the loaded day that the tab filter compares
    // dates with has to be set here.
    m.dtDiaCarregado = kDia;
    LinhaConciliacaoCartao r;
    r.ID_CTAREC = 1;
    r.DT_EMISSAO = kDia;
    r.DT_VENCTO = kDia;
    // Cancelled here and due on the day: the sales tab shows it, while the receipts tab hides it
    // unless the second argument asks for hidden rows too.
    r.BCANCELADA = true;
    m.AdicionaConta(r);
    EXPECT_EQ(m.FiltroAba(AbaConciliacao::Vendas, false).size(), 1);
    EXPECT_EQ(m.FiltroAba(AbaConciliacao::Recebimentos, false).size(), 0);
    EXPECT_EQ(m.FiltroAba(AbaConciliacao::Recebimentos, true).size(), 1);
    // A payment id means that the acquirer did pay, so the cancelled receivable has to appear
    // among the receipts without the flag.
    m.linhas()[0].ADM_ID_PAGAMENTO = QStringLiteral("P1");
    EXPECT_EQ(m.FiltroAba(AbaConciliacao::Recebimentos, false).size(), 1);
}

TEST_F(CardReconEngineTest, KeysHoldingQuotesAndSqlMatchNothing)
{
    conta(101, kDia, kDia.addDays(30), "100");
    vinculo(101, "S101");
    MotorConciliacaoCartao m(conexao());
    // The search key must be compared as plain text. If it became part of the statement, the first
    // value would match every receivable and the second would empty the table, which the count at
    // the end of the test would show.
    for (const char *chave : {"S101' or '1'='1", "x'; delete from TB_CONTA_RECEBER; --"}) {
        CondicaoContas c;
        c.tipo = CondicaoContas::StoneId;
        c.texto = QString::fromLatin1(chave);
        EXPECT_TRUE(m.ConsultaContas(QStringLiteral("Stone"), c).isEmpty()) << chave;
    }
    CondicaoContas c;
    c.tipo = CondicaoContas::StoneId;
    c.texto = QStringLiteral("S101");
    EXPECT_EQ(m.ConsultaContas(QStringLiteral("Stone"), c).size(), 1);
    // The search by authorisation code covers only links without a recorded key. The same code
    // finds nothing while STONE_ID is filled and finds 101 once it is null.
    c.tipo = CondicaoContas::Autorizacao;
    c.texto = QStringLiteral("A101");
    EXPECT_TRUE(m.ConsultaContas(QStringLiteral("Stone"), c).isEmpty()); // its key is recorded
    exec("update TB_CTAREC_BANDEIRA set STONE_ID = null");
    EXPECT_EQ(m.ConsultaContas(QStringLiteral("Stone"), c).size(), 1);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("1"));
}

TEST_F(CardReconEngineTest, CancellationsAreKeptOncePerDateAndAccumulated)
{
    conta(101, kDia, kDia.addDays(30), "100");
    // Calls the procedure for receivable 101 and joins its answer as dates|gross|net. The three
    // values are the totals after the call, not the amounts just passed.
    const auto cancela = [](const char *dia, const char *bruto, const char *liquido) {
        Query q(conexao(), QStringLiteral("select O_DT_CANCELADO, O_VLR_CANCELADO, O_VLR_LIQ_CANC from "
                                          "SP_AT_TB_CTAREC_CONCIL_ADM_CANC(101, :DIA, :B, :L)"));
        q.param(QStringLiteral("DIA")).setDate(QDate::fromString(QString::fromLatin1(dia), Qt::ISODate));
        q.param(QStringLiteral("B")).setString(QString::fromLatin1(bruto));
        q.param(QStringLiteral("L")).setString(QString::fromLatin1(liquido));
        q.open();
        return QStringLiteral("%1|%2|%3").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString());
    };
    EXPECT_EQ(cancela("2024-05-12", "40", "39"), QStringLiteral("2024-05-12|40|39"));
    // The earlier date is placed first although it arrived second, and the amounts add up: 40 + 60
    // = 100 gross and 39 + 58.5 = 97.5 net.
    EXPECT_EQ(cancela("2024-05-10", "60", "58.5"), QStringLiteral("2024-05-10,2024-05-12|100|97.5"));
    // Repeating a date leaves the totals as they were, so the same statement can be processed
    // again without doubling a cancellation.
    EXPECT_EQ(cancela("2024-05-10", "60", "58.5"), QStringLiteral("2024-05-10,2024-05-12|100|97.5"));
}

TEST_F(CardReconEngineTest, FirstAndLastReconciledDaysAndTheInitialDay)
{
    MotorConciliacaoCartao m(conexao());
    m.hoje = QDate(2024, 5, 20);
    m.LeDiasConciliados();
    EXPECT_FALSE(m.dtPrimeira_Conciliacao.isValid());
    EXPECT_EQ(m.DefineDiaInicial(), QDate(2024, 5, 19)); // nothing known: yesterday
    conta(101, kDia, kDia.addDays(30), "100");
    // No first-day parameter exists, so the first day is taken from this stored issue date, 03/05.
    // LeDiasConciliados then writes it as a parameter in the dd/MM/yyyy form.
    exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO) values (101, 1, 1, '2024-05-03')");
    tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamUltimoDia), QStringLiteral("10/05/2024"),
                                  QStringLiteral("Último dia conciliado com a Stone"), 0, true);
    m.LeDiasConciliados();
    EXPECT_EQ(m.dtPrimeira_Conciliacao, QDate(2024, 5, 3));
    EXPECT_EQ(m.dtUltimoDia_Conciliado, kDia);
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QString::fromLatin1(kParamPrimeiroDia)), QStringLiteral("03/05/2024"));
    EXPECT_EQ(m.DefineDiaInicial(), QDate(2024, 5, 11));
    // The day after the last reconciled one, 11/05, is now today, whose file is not out yet, so
    // the proposal falls back to yesterday.
    m.hoje = QDate(2024, 5, 11);
    EXPECT_EQ(m.DefineDiaInicial(), QDate(2024, 5, 10)); // never today
}

TEST_F(CardReconEngineTest, DiscountWithdrawalOfTheDayIsFound)
{
    MotorConciliacaoCartao m(conexao());
    // SetUp does not empty this table, so movements already there have to be removed before
    // expecting that none is found.
    exec("delete from TB_BANCO_CTA_MOVTO");
    EXPECT_FALSE(m.SaqueDescontoLancado(kDia));
    exec("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, HISTORICO, VALOR, DT_REC_PAGTO) values (77, 'Saque Stone "
         "Desconto de venda cancelada', -12.34, '2024-05-10')");
    EXPECT_TRUE(m.SaqueDescontoLancado(kDia));
    EXPECT_FALSE(m.SaqueDescontoLancado(kDia.addDays(1)));
}

TEST_F(CardReconEngineTest, ARefusedAuditRowLeavesTheReceivableUnchanged)
{
    conta(101, kDia, kDia.addDays(30), "100");
    LinhaConciliacaoCartao r;
    r.ID_CTAREC = 101;
    r.DOCUMENTO = QStringLiteral("D101");
    r.DT_EMISSAO = kDia;
    r.DT_VENCTO = kDia.addDays(30);
    r.VLR_PAGTO = Currency(100);
    // The issue date agrees on both sides and is therefore absent from the list of changes; the
    // due date moves by one day and the amount from 100 to 90.
    r.ADM_DT_EMISSAO = kDia;
    r.ADM_DT_VENCTO = kDia.addDays(31);
    r.ADM_VLR_PARCELA = Currency(90);
    EXPECT_EQ(ListaAlteracoes(r), QStringLiteral("Data de vencimento de 09/06/24 para 10/06/24.\r\nValor da conta de "
                                                 "100,00 para 90,00."));
    // Makes the insert of the audit row fail. The update of the receivable and its audit must
    // stand or fall together, so the call has to return false, fill the error text and leave
    // amount and due date as they were.
    exec("create or alter trigger TRG_TESTE_AUDITORIA for TB_FUNC_AUDITORIA_SIS before insert as begin "
         "exception EX_RANGE_EXISTS; end");
    QString erro;
    EXPECT_FALSE(GravaAlteracaoConta(conexao(), r, QStringLiteral("1.0"), 1, &erro));
    exec("drop trigger TRG_TESTE_AUDITORIA");
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(le(QStringLiteral("select VLR_CTAREC || '|' || DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = 101")),
              QStringLiteral("100.0000|2024-06-09"));
    // The same call succeeds once the trigger is gone, which shows that the refusal came from the
    // audit alone.
    EXPECT_TRUE(GravaAlteracaoConta(conexao(), r, QStringLiteral("1.0"), 1, &erro));
    EXPECT_EQ(le(QStringLiteral("select VLR_CTAREC || '|' || DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = 101")),
              QStringLiteral("90.0000|2024-06-10"));
}
