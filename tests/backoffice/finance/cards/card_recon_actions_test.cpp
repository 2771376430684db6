/*
 * Checks the decisions and postings behind the card reconciliation screens. The first tests work
 * in memory: they take a fully reconciled row from linhaDoDia() and a day state from
 * estadoDoDia(), alter the few fields that matter and compare buttons, texts, panels and totals.
 * The rest use CardReconActionsDbTest, which prepares chart accounts, parameters and a bank
 * account, runs the action on the test database and reads the resulting rows back by SQL. Messages
 * shown on the way are captured by a recording hook, which also supplies the answers to questions.
 * Where an action writes, the tests also look at what remains after a refusal, a rollback or a
 * repetition.
 */
#include <QList>

#include "backoffice/finance/cards/card_recon_actions.h"
#include "backoffice/finance/cards/card_recon_include.h"
#include "backoffice/finance/cards/card_recon_panel.h"
#include "backoffice/finance/cards/card_recon_totals.h"
#include "backoffice/finance/cards/card_recon_writeoff.h"
#include "backoffice/finance/receivables/cancelamento_conta_receber.h"
#include "card_recon_fixture.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"

namespace tavil::test {
namespace {

// Parses with a decimal point whatever the machine's locale, so write "12.34" and not "12,34".
// Text that is not a number becomes zero without any error.
Currency reais(const char *v) { return Currency::fromDouble(QString::fromLatin1(v).toDouble()); }

// The neutral starting row: sold on kDia (10 May 2024), due 30 days later on 9 June, 100 on both
// sides and both statuses reconciled. Tests depend on this agreement, since a field they leave
// alone must not change the outcome.
LinhaConciliacaoCartao linhaDoDia()
{
    LinhaConciliacaoCartao r;
    r.ID_CTAREC = 501;
    r.DT_EMISSAO = kDia;
    r.ADM_DT_EMISSAO = kDia;
    r.DT_VENCTO = kDia.addDays(30);
    r.ADM_DT_VENCTO = kDia.addDays(30);
    r.VLR_PAGTO = reais("100");
    r.ADM_VLR_PARCELA = reais("100");
    r.STATUS_CONCILIACAO = kConciliada;
    r.STATUS_CONCIL_BAIXA = kConciliada;
    return r;
}

// The last reconciled day stays at kDia whichever day is asked for, so passing a later day yields
// one that is not yet reconciled. Today is fixed at 20 May 2024 to keep results independent of the
// real date.
EstadoConciliacaoDia estadoDoDia(const QDate &dia = kDia)
{
    EstadoConciliacaoDia e;
    e.dia = dia;
    e.dtUltimoDia_Conciliado = kDia;
    e.hoje = QDate(2024, 5, 20);
    // Answers that the discount withdrawal has not been posted yet, without needing a database.
    e.saqueDescontoLancado = [] { return false; };
    return e;
}

// The buttons of the sales view by the row's statuses and states.
TEST(CardReconButtons, SalesViewButtonsFollowTheSaleStatusAndTheStates)
{
    // One scenario: a name printed when a check fails, a change applied to the neutral row, and
    // the expected buttons in the order include, change, cancel, activate.
    struct Caso
    {
        const char *nome;
        std::function<void(LinhaConciliacaoCartao &)> ajusta;
        bool incluir, alterar, cancelar, ativar;
    };
    // The status picks the button, and the day decides whether there is one. A divergent sale
    // cancelled here may be activated, but not if the acquirer cancelled it too. A sale of 7 May
    // has no buttons on 10 May, unless its acquirer cancellation is dated 10 May, which makes it
    // the day's business again.
    const QList<Caso> casos{
        {"agrees", [](auto &) {}, false, false, false, false},
        {"unknown to the system", [](auto &r) { r.STATUS_CONCILIACAO = kNaoCadastrada; r.ID_CTAREC = 0; }, true, false, false, false},
        {"divergent", [](auto &r) { r.STATUS_CONCILIACAO = kDivergente; }, false, true, false, false},
        {"divergent, cancelled here", [](auto &r) { r.STATUS_CONCILIACAO = kDivergente; r.BCANCELADA = true; }, false, true, false, true},
        {"missing from the statement", [](auto &r) { r.STATUS_CONCILIACAO = kNaoEncontradaAdm; }, false, false, true, false},
        {"missing, already cancelled", [](auto &r) { r.STATUS_CONCILIACAO = kNaoEncontradaAdm; r.BCANCELADA = true; }, false, false, false, false},
        {"cancelled at the acquirer", [](auto &r) { r.ADM_CANCELADA = true; r.STATUS_CONCILIACAO = kDivergente; r.BCANCELADA = true; }, false, true, false, false},
        {"another day", [](auto &r) { r.DT_EMISSAO = r.ADM_DT_EMISSAO = kDia.addDays(-3); r.STATUS_CONCILIACAO = kDivergente; }, false, false, false, false},
        {"cancelled on the day, sold before", [](auto &r) { r.DT_EMISSAO = r.ADM_DT_EMISSAO = kDia.addDays(-3); r.ADM_DT_CANCELADO = QStringLiteral("2024-05-10"); r.STATUS_CONCILIACAO = kDivergente; }, false, true, false, false},
    };
    for (const Caso &c : casos) {
        // A new row for each case, so one adjustment does not leak into the next.
        LinhaConciliacaoCartao r = linhaDoDia();
        c.ajusta(r);
        const BotoesConciliacao b = BotoesVenda(r, kDia);
        EXPECT_EQ(b.incluir, c.incluir) << c.nome;
        EXPECT_EQ(b.alterar, c.alterar) << c.nome;
        EXPECT_EQ(b.cancelar, c.cancelar) << c.nome;
        EXPECT_EQ(b.ativar, c.ativar) << c.nome;
    }
}

TEST(CardReconButtons, ReceiptsViewButtonsFollowTheReceiptStatusOnTheDaysDueOrPaidRows)
{
    LinhaConciliacaoCartao r = linhaDoDia();
    // The receipts view goes by due or payment date, not by sale date. The neutral row is due 30
    // days later and would have its buttons disabled, so it is moved to the day first.
    r.DT_VENCTO = r.ADM_DT_VENCTO = kDia;
    r.STATUS_CONCIL_BAIXA = kNaoCadastrada;
    EXPECT_TRUE(BotoesRecebimento(r, kDia).incluir);
    r.STATUS_CONCIL_BAIXA = kDivergente;
    r.BCANCELADA = true;
    EXPECT_TRUE(BotoesRecebimento(r, kDia).ativar);
    EXPECT_FALSE(BotoesRecebimento(r, kDia).cancelar);
    // Makes the receivable active again, so the next check concerns the missing receipt and not
    // the earlier cancellation.
    r.BCANCELADA = false;
    r.STATUS_CONCIL_BAIXA = kNaoEncontradaAdm;
    EXPECT_TRUE(BotoesRecebimento(r, kDia).cancelar);
    // neither due nor paid on the day: all disabled
    r.DT_VENCTO = r.ADM_DT_VENCTO = kDia.addDays(5);
    const BotoesConciliacao nada = BotoesRecebimento(r, kDia);
    EXPECT_FALSE(nada.incluir || nada.ativar || nada.cancelar);
    // The row is still due on 15 May, yet being paid on the day is enough to bring the cancel
    // button back.
    r.ADM_DT_PAGAMENTO = kDia;
    EXPECT_TRUE(BotoesRecebimento(r, kDia).cancelar);
}

TEST(CardReconButtons, CancellationRefusalsAndTheNoticeAboutASaleOfAnotherDay)
{
    LinhaConciliacaoCartao r = linhaDoDia();
    r.BCANCELADA = true;
    EXPECT_EQ(RecusaCancelamento(r), QStringLiteral("Essa conta já está cancelada no Tavil."));
    // Each obstacle is removed before the next is set, so that the message returned has a single
    // possible cause.
    r.BCANCELADA = false;
    r.DT_BAIXA = kDia;
    EXPECT_EQ(RecusaCancelamento(r), QStringLiteral("Essa conta já foi baixada no Tavil."));
    r.DT_BAIXA = QDate();
    r.STATUS_CONCIL_BAIXA = kNaoCadastrada;
    EXPECT_EQ(RecusaCancelamento(r), QStringLiteral("Essa conta não está cadastrada no Tavil para ser cancelada."));
    r.STATUS_CONCIL_BAIXA = kConciliada;
    // An empty text means that cancelling is allowed.
    EXPECT_EQ(RecusaCancelamento(r), QString());
    // Allowed is not the same as advised: a reconciled sale may be cancelled, but cancellation is
    // suggested here once the acquirer's statement lacks the sale.
    EXPECT_FALSE(CancelamentoIndicado(r));
    r.STATUS_CONCILIACAO = kNaoEncontradaAdm;
    EXPECT_TRUE(CancelamentoIndicado(r));

    // The sale is moved to 8 May while the day being reconciled is 10 May. The last argument adds
    // the closing request to reconcile the receipts of 10 May again.
    r.ADM_DT_EMISSAO = QDate(2024, 5, 8);
    EXPECT_EQ(AvisaVendaOutroDia(r, kDia, false), QStringLiteral("Essa conta é de uma venda do dia 08/05/2024.\r\nPara "
                                                                "incluir essa conta no Tavil, concilie as vendas desse dia."));
    EXPECT_EQ(AvisaVendaOutroDia(r, kDia, true),
              QStringLiteral("Essa conta é de uma venda do dia 08/05/2024.\r\nPara incluir essa conta no Tavil, concilie "
                             "as vendas desse dia.\r\n\r\nApós concilie os recebimentos do dia 10/05/2024 novamente."));
}

TEST(CardReconInclude, AnInstalmentBecomesItsAuthorisationWithTheNumberAndASeventeenCharacterReference)
{
    LinhaConciliacaoCartao r;
    r.DOCUMENTO = QStringLiteral("Parcela 02");
    r.NUM_AUT = QStringLiteral("123456");
    r.PARCELA = 2;
    // The generic "Parcela 02" would not identify the sale, so the authorisation replaces it,
    // followed by the instalment in two digits: 123456 and 2 give 123456-02.
    EXPECT_EQ(DocumentoInclusao(r), QStringLiteral("123456-02"));
    const QString ref = ReferenciaInclusao(87, DocumentoInclusao(r));
    // Built as D, the number in four digits and the document without its hyphen, padded with zeros
    // to twelve: D + 0087 + 000012345602, 17 characters in total.
    EXPECT_EQ(ref, QStringLiteral("D0087000012345602"));
    EXPECT_EQ(ref.size(), 17);
    // A number longer than four digits keeps its last four, 1234567 giving 4567. The document is
    // also too long here, having 17 characters without spaces and hyphens, and the reference must
    // still come out at 17.
    EXPECT_EQ(ReferenciaInclusao(1234567, QStringLiteral("  AB-CD-1234567890123 ")).left(5), QStringLiteral("D4567"));
    EXPECT_EQ(ReferenciaInclusao(1234567, QStringLiteral("  AB-CD-1234567890123 ")).size(), 17);
    r.DOCUMENTO = QStringLiteral("NF 77");
    // A document that is not a generic instalment label is kept, even though the row has an
    // authorisation number.
    EXPECT_EQ(DocumentoInclusao(r), QStringLiteral("NF 77"));
    r.STONE_ID = QStringLiteral("K9");
    // With no earlier remark the text starts directly, without a leading line break; an existing
    // remark is kept above the new lines.
    EXPECT_EQ(ObservacaoInclusao(QString(), r), QStringLiteral("Gerada na conciliação\r\nStone ID: K9"));
    EXPECT_EQ(ObservacaoInclusao(QStringLiteral("velha"), r), QStringLiteral("velha\r\nGerada na conciliação\r\nStone ID: K9"));
    r.ADM_CANCELADA = true;
    EXPECT_EQ(RecusaInclusao(r), QStringLiteral("Essa parcela não pode ser cadastrada no Tavil, pois está cancelada na Stone."));
}

TEST(CardReconWriteOff, TheWalkAddsDiscountsKeepsOneBankAndRefusesMarkedRowsThatMayNotGo)
{
    const EstadoConciliacaoDia e = estadoDoDia();
    // Builds a row due and paid on the day and marked for write-off. The bank code is a parameter
    // because the checks below turn on whether two rows went to the same account.
    const auto paga = [](int id, const char *banco, const char *liquido) {
        LinhaConciliacaoCartao r = linhaDoDia();
        r.ID_CTAREC = id;
        r.DT_VENCTO = r.ADM_DT_VENCTO = r.ADM_DT_PAGAMENTO = kDia;
        r.ADM_ID_PAGAMENTO = QStringLiteral("P%1").arg(id);
        r.ADM_VLR_LIQ_RECEB = reais(liquido);
        r.BANCO_BX_COD = QString::fromLatin1(banco);
        r.BANCO_BX_AGENCIA = QStringLiteral("1234");
        r.BANCO_BX_CONTA = QStringLiteral("99887");
        r.MARCADO_BX = QStringLiteral("S");
        return r;
    };
    LinhaConciliacaoCartao a = paga(1, "001", "97"), b = paga(2, "237", "48");
    PreparacaoBaixa p = PreparaBaixa({&a, &b}, e);
    EXPECT_EQ(p.recusa, QStringLiteral("Há contas marcadas para serem baixadas, recebidas em contas bancárias diferentes."
                                       "\r\nSó é permitido baixar os recebimentos de uma única conta bancária."));
    // Bank codes are compared as numbers: "1" and "001" are the same bank, so the refusal caused
    // by 237 disappears.
    b.BANCO_BX_COD = QStringLiteral("1");
    // This row is left unmarked. It represents an amount the acquirer withheld on the day for a
    // cancellation, not a receipt to write off.
    LinhaConciliacaoCartao desconto = linhaDoDia();
    desconto.ID_CTAREC = 3;
    desconto.ADM_DT_DESC_CANC = kDia;
    desconto.ADM_VLR_CANCELADO = reais("20");
    desconto.ADM_VLR_LIQ_CANC = reais("12.34");
    p = PreparaBaixa({&a, &desconto, &b}, e);
    EXPECT_EQ(p.recusa, QString());
    // The discount row is passed between the two receipts but its id 3 stays out of the list. The
    // total is 97 + 48 = 145, with the discount kept apart.
    EXPECT_EQ(p.contas, (QList<int>{1, 2}));
    EXPECT_EQ(p.total, reais("145"));
    // The net cancelled amount, 12.34, is what was withheld; the gross 20 is not used.
    EXPECT_EQ(p.desconto, reais("12.34"));
    EXPECT_EQ(p.codigoBanco, 1);
    EXPECT_EQ(PerguntaDescontoBaixa(p.desconto),
              QStringLiteral("A Stone descontou (referente a cancelamentos) 12,34 do total pago no dia.\r\nPara o saldo "
                             "ficar correto, no momento da baixa será feito\r\no lançamento desse valor como um saque da "
                             "conta bancária.\r\nConfirma?"));
    a.MARCADO_BX = b.MARCADO_BX = QStringLiteral("N");
    EXPECT_EQ(PreparaBaixa({&a, &b}, e).recusa, QStringLiteral("Nenhuma conta marcada para ser baixada."));
    a.MARCADO_BX = QStringLiteral("S");
    // Marked but already written off, so the whole preparation is refused, with the reason in
    // place of a silent skip.
    a.DT_BAIXA = kDia;
    EXPECT_EQ(PreparaBaixa({&a, &b}, e).recusa, QStringLiteral("Essa conta já foi baixada no Tavil."));
}

TEST(CardReconPanels, AdvancedPaymentAndCancellationAfterPaymentAndTheFeeDetail)
{
    EstadoConciliacaoDia e = estadoDoDia(QDate(2024, 5, 15));
    // Puts the viewed day, 15 May, before the last reconciled day, so the panel shows an actual
    // payment rather than a forecast.
    e.dtUltimoDia_Conciliado = QDate(2024, 5, 20);
    LinhaConciliacaoCartao r = linhaDoDia();
    r.DT_VENCTO = QDate(2024, 5, 20);
    r.ADM_DT_PGTO_SEM_ANTECIPA = QDate(2024, 5, 20);
    r.ADM_DT_PAGAMENTO = e.dia;
    r.ADM_VLR_LIQ_RECEB = reais("96.5");
    r.ADM_V_TAXA_EXTRA_ANTECIPA = reais("1.25");
    PainelRecebimento p = ConteudoPainelRecebimento(r, e);
    // The date shown is when the payment would have come without the advance, 20 May, and not the
    // day it was paid.
    EXPECT_EQ(p.antecipacao, QStringLiteral(" Antecipado do dia 20/05/24 "));
    EXPECT_EQ(p.corValor, CorTexto::Verde);
    EXPECT_EQ(p.liquido, QStringLiteral("Pago Adm: 96,50"));
    // The total fee is 100 - 96.50 = 3.50. Taking off the 1.25 charged for the advance leaves 2.25
    // as the fee on the sale.
    EXPECT_EQ(TextoDetalheTaxa(r), QStringLiteral("Taxa sobre a venda: 2,250000.\r\nTaxa extra pela antecipaçao: 1,250000."));
    r.ADM_DT_PAGAMENTO = QDate(2024, 5, 14);
    // The same payment dated one day earlier does not belong to the viewed day and is greyed.
    EXPECT_EQ(ConteudoPainelRecebimento(r, e).corValor, CorTexto::Cinza);

    LinhaConciliacaoCartao v = linhaDoDia();
    v.ADM_DT_CANC_POS_BX = kDia;
    v.ADM_VLR_CANC_POS_BX = reais("40");
    const PainelVenda pv = ConteudoPainelVenda(v, estadoDoDia());
    EXPECT_EQ(pv.cancelamentoStone, QStringLiteral(" Canc. Stone após ser paga "));
    // For a cancellation after payment the panel shows the cancelled 40, not the instalment's 100.
    EXPECT_EQ(pv.valor, QStringLiteral("40,00"));
    EXPECT_EQ(pv.corValor, CorTexto::Cinza);
    // Both parts of the description are empty in this row, and the separator still appears between
    // them.
    EXPECT_EQ(pv.descricao, QStringLiteral(" | "));
}

TEST(CardReconTotals, TheDaysTotalsAndTheForecastLabel)
{
    const EstadoConciliacaoDia e = estadoDoDia();
    // Four rows, each feeding different totals: a sale of the day, a sale cancelled on both sides,
    // an older sale paid on the day, and an older sale with a discount withheld on the day.
    LinhaConciliacaoCartao venda = linhaDoDia();
    LinhaConciliacaoCartao cancelada = linhaDoDia();
    cancelada.BCANCELADA = true;
    cancelada.VLR_PAGTO = reais("30");
    cancelada.ADM_VLR_PARCELA = reais("30");
    cancelada.ADM_VLR_CANCELADO = reais("30");
    cancelada.ADM_DT_CANCELADO = QStringLiteral("2024-05-10");
    cancelada.ADM_CANCELADA = true;
    LinhaConciliacaoCartao paga = linhaDoDia();
    // Sold on 10 April, so it stays out of the day's sales and counts only among the receipts.
    paga.DT_EMISSAO = paga.ADM_DT_EMISSAO = kDia.addDays(-30);
    paga.DT_VENCTO = paga.ADM_DT_VENCTO = paga.ADM_DT_PAGAMENTO = kDia;
    paga.ADM_VLR_LIQ_RECEB = reais("97");
    LinhaConciliacaoCartao desconto = linhaDoDia();
    desconto.DT_EMISSAO = desconto.ADM_DT_EMISSAO = kDia.addDays(-30);
    desconto.ADM_DT_DESC_CANC = kDia;
    desconto.ADM_VLR_CANCELADO = reais("20");
    desconto.ADM_VLR_LIQ_CANC = reais("12.34");
    const TotaisConciliacao t = CalculaTotais({venda, cancelada, paga, desconto}, e);
    // The cancelled sale's 30 goes to its own total and is not part of the 100 sold.
    EXPECT_EQ(t.totalTavilVendas, reais("100"));
    EXPECT_EQ(t.canceladoTavil, reais("30"));
    EXPECT_EQ(t.totalAdmVendas, reais("100"));
    EXPECT_EQ(t.canceladoAdm, reais("30"));
    // Comes from the paid row alone, since the others are due on 9 June.
    EXPECT_EQ(t.totalTavilReceb, reais("100"));
    EXPECT_EQ(t.pagoAdm, reais("97"));
    // The fee is what was due less what was paid, 100 - 97 = 3. The discount is not a fee; it is
    // taken off afterwards, 97 - 12.34 = 84.66.
    EXPECT_EQ(t.taxaAdm, reais("3"));
    EXPECT_EQ(t.descontoAdm, reais("12.34"));
    EXPECT_EQ(t.liquidoAdm(), reais("84.66"));
    // 11 May is already past on the fixed today of 20 May, but it comes after the last reconciled
    // day, and that makes the label a forecast.
    EXPECT_EQ(RotuloPagoAdm(estadoDoDia(kDia.addDays(1))), QStringLiteral("Prev. Adm: "));
    const TotaisConciliacao semDesconto = CalculaTotais({venda, paga}, e);
    EXPECT_EQ(semDesconto.descontoAdm, Currency());
}

// Adds to the engine's fixture the accounting side that the actions post to. Ids from 901 up are
// reserved for these rows, and 901 is at once a chart account, a bank and a bank account, so read
// it according to the column or argument it goes into.
class CardReconActionsDbTest : public CardReconEngineTest
{
protected:
    void SetUp() override
    {
        // the rows of the previous test that hold on to its receivables go first
        tavil::shared::ConexaoPrincipal = &tavil::test::TestDatabase::instance().connection();
        for (const char *sql : {"delete from TB_CTAREC_MOVTO", "delete from TB_BANCO_MOVDIARIO", "delete from TB_MOVDIARIO",
                                "delete from TB_CTAREC_BAIXA"})
            exec(sql);
        CardReconEngineTest::SetUp();
        hook = RecordingMessageHook::install();
        // Movements are removed before their accounts, and accounts before the bank and chart rows
        // they refer to. The ranges leave lower ids alone.
        for (const char *sql : {"delete from TB_BANCO_CTA_MOVTO", "delete from TB_BANCO_CTA where ID_CONTA >= 901",
                                "delete from TB_BANCO_SIS where ID_BANCO >= 901",
                                "delete from TB_PLANO_CONTAS where ID_CTAPLA >= 901",
                                "delete from TB_PARAMETRO where INFORMACAO in ('CTA_VENDA_MERC', 'CTA_CTAS_RECEBER')"})
            exec(sql);
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (901, '3.1', 'Vendas')");
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (902, '1.2', 'Contas a receber')");
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (903, '1.1', 'Banco do Brasil')");
        // The two parameters name the default accounts, 901 for sales and 902 for receivables;
        // their earlier rows were deleted above.
        tavil::shared::GravaParametro(conexao(), QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("901"), QString(), 0, true);
        tavil::shared::GravaParametro(conexao(), QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("902"), QString(), 0, true);
        // Agency and account are stored with punctuation and check digits, 1234-5 and 99.887-1,
        // which the search by digits has to cope with.
        exec("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (901, '001', 'Banco do Brasil')");
        exec("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO, AGENCIA, CONTA) values (901, 903, "
             "'A', 'BB Loja', 901, '1234-5', '99.887-1')");
    }
    void TearDown() override
    {
        hook.reset();
        CardReconEngineTest::TearDown();
    }
    // Meant for counts. A result that is not a number reads as 0, so a check for zero relies on
    // the query itself being right.
    static int numero(const QString &sql) { return le(sql).toInt(); }

    // An acquirer sale the system lacks: instalment 2 of authorisation 445566, VISA.
    static LinhaConciliacaoCartao vendaAdm()
    {
        // ID_CTAREC stays unset because the system has no receivable for this sale yet. With 5 of
        // the 80 cancelled, the receivable created from it is worth 75.
        LinhaConciliacaoCartao r;
        r.HISTORICO = QStringLiteral("Venda Stone 445566");
        r.DOCUMENTO = QStringLiteral("Parcela 02");
        r.NUM_AUT = QStringLiteral("445566");
        r.PARCELA = 2;
        r.STONE_ID = QStringLiteral("SK-1");
        r.BANDEIRA = QStringLiteral("VISA");
        r.ADM_DT_EMISSAO = kDia;
        r.ADM_DT_VENCTO = kDia.addDays(60);
        r.ADM_VLR_PARCELA = reais("80");
        r.ADM_VLR_CANCELADO = reais("5");
        r.HR_SAIDA = QTime(11, 20);
        r.STATUS_CONCILIACAO = kNaoCadastrada;
        return r;
    }
    std::shared_ptr<RecordingMessageHook> hook;
};

TEST_F(CardReconActionsDbTest, TheRegisteredBankAccountIsFoundByDigitsWithOrWithoutItsCheckDigit)
{
    // The acquirer may send the numbers without check digits (1234 and 99887) or with them (12345
    // and 998871); both forms must lead to the stored account.
    EXPECT_EQ(DescricaoContaBancaria(conexao(), 1, QStringLiteral("1234"), QStringLiteral("99887")), QStringLiteral("BB Loja"));
    EXPECT_EQ(DescricaoContaBancaria(conexao(), 1, QStringLiteral("12345"), QStringLiteral("998871")), QStringLiteral("BB Loja"));
    EXPECT_EQ(DescricaoContaBancaria(conexao(), 1, QStringLiteral("1234"), QStringLiteral("5555")), QString());
    EXPECT_EQ(DescricaoContaBancaria(conexao(), 237, QStringLiteral("1234"), QStringLiteral("99887")), QString());
    // An empty agency finds nothing, although the bank and the account would match.
    EXPECT_EQ(DescricaoContaBancaria(conexao(), 1, QString(), QStringLiteral("99887")), QString());
    // A deactivated account is not offered, even with matching numbers.
    exec("update TB_BANCO_CTA set STATUS = 'I' where ID_CONTA = 901");
    EXPECT_EQ(DescricaoContaBancaria(conexao(), 1, QStringLiteral("1234"), QStringLiteral("99887")), QString());
}

TEST_F(CardReconActionsDbTest, TheDiscountWithdrawalIsPostedOnceAndFoundForTheDay)
{
    MotorConciliacaoCartao motor(conexao());
    EXPECT_FALSE(motor.SaqueDescontoLancado(kDia));
    QString erro;
    // written in the caller's transaction: undone with it
    {
        // The withdrawal is written through the caller's transaction and the function does not
        // commit it. The caller decides, so the withdrawal can stand or fall with whatever else is
        // in that transaction.
        platform::db::Transaction t(conexao());
        ASSERT_TRUE(LancaSaqueDesconto(t, 901, 903, kDia, reais("12.34"), &erro)) << erro.toStdString();
        t.rollback();
    }
    EXPECT_FALSE(motor.SaqueDescontoLancado(kDia));
    // once per day and account, whoever posts it again
    for (int vez = 0; vez < 2; ++vez) {
        platform::db::Transaction t(conexao());
        ASSERT_TRUE(LancaSaqueDesconto(t, 901, 903, kDia, reais("12.34"), &erro)) << erro.toStdString();
        t.commit();
    }
    // The query joins the rows it finds into one text, so an exact match also proves that two
    // calls left a single movement. The withdrawal is stored as a negative value.
    EXPECT_EQ(
        le(QStringLiteral("select list(VALOR || ' ' || TIP_MOVTO || ' ' || TIPO_LACTO || ' ' || HISTORICO) "
                          "from TB_BANCO_CTA_MOVTO where ID_CONTA = 901")),
        QStringLiteral("-12.3400 D S Saque Stone Desconto de venda cancelada"));
    // the withdrawal credits the bank's chart account and debits the receivables, balanced
    EXPECT_EQ(
        le(QStringLiteral("select list(ID_CTAPLA || ' ' || TIP_MOVTO || ' ' || VLR_MOVTO, ', ') from (select "
                          "ID_CTAPLA, TIP_MOVTO, VLR_MOVTO from TB_MOVDIARIO where ID_CTAPLA in (902, 903) "
                          "order by ID_MOVTO)")),
        QStringLiteral("903 C 12.3400, 902 D 12.3400"));
    EXPECT_TRUE(motor.SaqueDescontoLancado(kDia));
    EXPECT_FALSE(motor.SaqueDescontoLancado(kDia.addDays(1)));
}

TEST_F(CardReconActionsDbTest, ACreatedReceivableHasItsBalancedMovementsAndCardLink)
{
    QString erro;
    DadosInclusaoConta dados;
    // The chart account credited with the sale; the receivables account 902 takes the other side.
    dados.idContaPlanoOrigem = 901;
    const int id = GravaInclusaoConta(conexao(), vendaAdm(), dados, 901, 901, &erro);
    ASSERT_GT(id, 0) << erro.toStdString();
    // The stored value is 80 less the cancelled 5, and the due date is 60 days after 10 May, 9
    // July 2024.
    EXPECT_EQ(le(QStringLiteral("select DOCUMENTO || '|' || VLR_CTAREC || '|' || NSU_CARTAO || '|' || TIP_CTAREC || '|' || "
                                "DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(id)),
              QStringLiteral("445566-02|75.0000|445566|D|2024-07-09"));
    const QString ref = le(QStringLiteral("select INV_REFERENCIA from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(id));
    EXPECT_EQ(ref.size(), 17);
    EXPECT_TRUE(ref.startsWith(QLatin1Char('D')));
    EXPECT_EQ(le(QStringLiteral("select OBSERVACAO from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(id)),
              QStringLiteral("Gerada na conciliação\r\nStone ID: SK-1"));
    // Credits count as positive and debits as negative, so a balanced pair adds up to zero. The
    // count is there to show that exactly two movements are linked to the receivable.
    EXPECT_EQ(le(QStringLiteral("select sum(iif(M.TIP_MOVTO = 'C', M.VLR_MOVTO, -M.VLR_MOVTO)) || '/' || count(*) from "
                                "TB_MOVDIARIO M join TB_CTAREC_MOVTO L on L.ID_MOVTO = M.ID_MOVTO where L.ID_CTAREC = %1")
                     .arg(id)),
              QStringLiteral("0.0000/2"));
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 901")),
              QStringLiteral("Venda Stone 445566 doc.445566-02"));
    // No customer was given, so the history on the receivables side carries the general customer's
    // name.
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 902")),
              QStringLiteral("doc.445566-02-CLIENTES DIVERSOS"));
    EXPECT_EQ(le(QStringLiteral("select STONE_ID || ' ' || NUM_AUT || ' ' || ID_ADMINISTRADORA || ' ' || PARCELA from "
                                "TB_CTAREC_BANDEIRA where ID_CTAREC = %1").arg(id)),
              QStringLiteral("SK-1 445566 901 2"));
    // the day now loads it as the acquirer's sale, linked
    MotorConciliacaoCartao motor(conexao());
    // Reloading through the engine shows that the link is complete: the sale comes back as a
    // single row carrying the new id.
    motor.CarregaDia(QStringLiteral("Stone"), true, kDia);
    ASSERT_EQ(motor.linhas().size(), 1);
    EXPECT_EQ(motor.linhas()[0].ID_CTAREC, id);
}

TEST_F(CardReconActionsDbTest, AReCreationLeavesTheOldReceivableOutOfTheReconciliation)
{
    // Insert or update, so the customer may already exist from an earlier run.
    exec("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (9401, 'MARIA SOUZA') matching (ID_CLIENTE)");
    conta(401, kDia, kDia.addDays(60), "80");
    exec("update TB_CONTA_RECEBER set ID_CLIENTE = 9401, OBSERVACAO = 'antiga' where ID_CTAREC = 401");
    // The old receivable has the same Stone ID as the sale about to be included. Unless it is
    // taken out of the reconciliation, both would claim that sale.
    vinculo(401, "SK-1");
    // Customer and remark are read from the old receivable before the new one is written, which is
    // how they carry over.
    const DadosInclusaoConta dados = LeDadosRecriacao(conexao(), 401);
    EXPECT_EQ(dados.nomeCliente, QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(dados.idCliente, 9401);
    LinhaConciliacaoCartao r = vendaAdm();
    r.ID_CTAREC = 401;
    r.BCANCELADA = true;
    r.STATUS_CONCILIACAO = kDivergente;
    // Having an id, being cancelled here and diverging from the acquirer turns the inclusion into
    // a re-creation.
    EXPECT_EQ(TipoInclusaoConta(r, CampoStatus::Venda), TipoInclusao::Recriacao);
    QString erro;
    const int id = GravaInclusaoConta(conexao(), r, dados, 901, 901, &erro);
    ASSERT_GT(id, 0) << erro.toStdString();
    // The old receivable is not deleted, just flagged so that reconciliation passes over it.
    EXPECT_EQ(le(QStringLiteral("select IGNORA_CONCIL_CARTAO from TB_CONTA_RECEBER where ID_CTAREC = 401")), QStringLiteral("S"));
    EXPECT_EQ(le(QStringLiteral("select ID_CLIENTE || ' ' || OBSERVACAO from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(id)),
              QStringLiteral("9401 antiga\r\nGerada na conciliação\r\nStone ID: SK-1"));
    MotorConciliacaoCartao motor(conexao());
    motor.CarregaDia(QStringLiteral("Stone"), true, kDia);
    QList<int> carregadas;
    for (const auto &l : motor.linhas())
        carregadas << l.ID_CTAREC;
    // Comparing the whole list shows both that the new receivable is loaded and that 401 is not.
    EXPECT_EQ(carregadas, QList<int>{id});
}

TEST_F(CardReconActionsDbTest, AFailingPostingLeavesNothing)
{
    // Makes the database reject the posting to the receivables account, so that the inclusion
    // fails partway through its writes.
    exec("create trigger TR_TESTE_MOV for TB_MOVDIARIO before insert as begin if (new.ID_CTAPLA = 902) then exception "
         "EX_UF_INVALIDA 'movimento recusado'; end");
    QString erro;
    DadosInclusaoConta dados;
    const int id = GravaInclusaoConta(conexao(), vendaAdm(), dados, 901, 901, &erro);
    // Dropped before the checks, because the trigger would otherwise break the postings of the
    // tests that follow.
    exec("drop trigger TR_TESTE_MOV");
    // Zero is the failure value, and the database's own message reaches the caller through erro.
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(erro.contains(QStringLiteral("movimento recusado"))) << erro.toStdString();
    // The receivable, the movements and the card link are written as a unit, so none of them may
    // remain after the failure.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BANDEIRA")), 0);
}

// An acquirer's instalment above what a daily movement holds: the refusal ("Valor maior que o permitido.")
// is said once the inclusion's transaction was rolled back (the guard of the tests fails a message shown
// while one is open), and every balance stays where it was.
TEST_F(CardReconActionsDbTest, AnInstalmentAboveTheMovementCeilingIsRefusedAfterTheRollback)
{
    LinhaConciliacaoCartao r = vendaAdm();
    // After the 5 cancelled in vendaAdm(), the amount left to post is 1000000000.
    r.ADM_VLR_PARCELA = reais("1000000005");
    // The balances are photographed before and after, since a rolled back inclusion must not leave
    // a trace in them either; an empty difference text means they are equal.
    const auto antes = FotografaSaldos(conexao());
    QString erro;
    DadosInclusaoConta dados;
    EXPECT_EQ(GravaInclusaoConta(conexao(), r, dados, 901, 901, &erro), 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Valor maior que o permitido.")});
    EXPECT_EQ(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BANDEIRA")), 0);
}

TEST_F(CardReconActionsDbTest, TheCancellationAsksAndRefusesReceivedOrRentalReceivables)
{
    conta(402, kDia, kDia.addDays(30), "50");
    // The fields are the id, the reference, the write-off date and the document. The reference
    // F0001 is what ties the receivable to a rental, and the null date means not yet received.
    ContaParaCancelar c{402, QStringLiteral("F0001"), QDate(), QStringLiteral("D402")};
    EXPECT_FALSE(Excluir_ContaReceber(conexao(), c, 1, QStringLiteral("t")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta conta possui vínculo com Locação e não pode ser excluída."));
    // Clearing the reference lifts the rental refusal, so the next message can come from the
    // write-off date alone.
    c.INV_REFERENCIA.clear();
    c.DT_BAIXA = kDia;
    EXPECT_FALSE(Excluir_ContaReceber(conexao(), c, 1, QStringLiteral("t")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta conta já foi recebida e não pode ser excluída."));
    c.DT_BAIXA = QDate();
    // The answer must be queued before the call, because the question is asked inside it. After a
    // No, nothing is written.
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(Excluir_ContaReceber(conexao(), c, 1, QStringLiteral("t")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Confirma o cancelamento da conta D402?"));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = 402")), 0);
    hook->answers = {platform::AnswerYes};
    EXPECT_TRUE(Excluir_ContaReceber(conexao(), c, 1, QStringLiteral("t")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro excluído com sucesso."));
    // Despite the success text, the receivable is not removed: cancelling adds a write-off row of
    // type C with value zero.
    EXPECT_EQ(le(QStringLiteral("select TIP_RECBTO || ' ' || VLR_RECEB from TB_CTAREC_BAIXA where ID_CTAREC = 402")),
              QStringLiteral("C 0.0000"));
    EXPECT_EQ(le(QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS where DESCRICAO = 'Cadastro de Contas "
                                "a Receber D402'")),
              QStringLiteral("Cadastro de Contas a Receber D402"));
    // a second cancellation is refused by the database and nothing changes
    hook->answers = {platform::AnswerYes};
    // c still has a null write-off date, so the earlier checks pass and the question is asked
    // again; the refusal comes from the write itself, and the count stays at one.
    EXPECT_FALSE(Excluir_ContaReceber(conexao(), c, 1, QStringLiteral("t")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = 402")), 1);
}

TEST_F(CardReconActionsDbTest, FutureReceiptsByDueDateWithTheAcquirersOrTheSystemsValues)
{
    // In the system both receivables are due on 10 June. The acquirer's data below puts 404 on 11
    // June, which is why its view has two lines and the system's has one.
    conta(403, kDia, QDate(2024, 6, 10), "100");
    vinculo(403, "K403");
    conta(404, kDia, QDate(2024, 6, 10), "50");
    vinculo(404, "K404");
    exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, DT_VENCTO, VLR_PARCELA, VLR_LIQUIDO, VLR_CANCELADO, DT_CANCELADO) "
         "values (403, '2024-06-10', 100, 97, 10, '2024-05-12')");
    exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, DT_VENCTO, VLR_PARCELA, VLR_LIQUIDO) values (404, '2024-06-11', 50, 48)");
    const QList<LinhaFuturos> adm = CarregaFuturos(conexao(), QStringLiteral("Stone"), true, QDate(2024, 5, 20));
    ASSERT_EQ(adm.size(), 2);
    EXPECT_EQ(adm[0].DT_VENCTO, QDate(2024, 6, 10));
    EXPECT_EQ(adm[0].VLR_PARCELA, reais("100"));
    // Deductions are returned as negative values, so the net is the plain sum of the other
    // columns.
    EXPECT_EQ(adm[0].VLR_CANCELADO, reais("-10"));
    EXPECT_EQ(adm[0].VLR_TAXA, reais("-2.7"));   // fee 3,00 less the cancelled part's 0,30
    EXPECT_EQ(adm[0].VLR_LIQUIDO, reais("87.3")); // 100 - 10 - 2,70
    // Nothing was cancelled here, so the acquirer's net value of 48 passes through unchanged.
    EXPECT_EQ(adm[1].VLR_LIQUIDO, reais("48"));
    const QList<LinhaFuturos> tavil = CarregaFuturos(conexao(), QStringLiteral("Stone"), false, QDate(2024, 5, 20));
    ASSERT_EQ(tavil.size(), 1);
    // 100 + 50 for the shared due date. The acquirer's cancelled 10 and its fees are ignored in
    // this view, so the net equals the gross.
    EXPECT_EQ(tavil[0].VLR_PARCELA, reais("150"));
    EXPECT_EQ(tavil[0].VLR_CANCELADO, Currency());
    EXPECT_EQ(tavil[0].VLR_TAXA, Currency());
    EXPECT_EQ(tavil[0].VLR_LIQUIDO, reais("150"));
    // Starting from 12 June leaves both acquirer due dates, 10 and 11 June, in the past, and the
    // result is an empty list.
    EXPECT_TRUE(CarregaFuturos(conexao(), QStringLiteral("Stone"), true, QDate(2024, 6, 12)).isEmpty());
    // The two column titles are passed in and placed in the sentence, so the explanation uses the
    // same words as the grid.
    EXPECT_EQ(InfoFuturos(false, QStringLiteral("Cancelado Parcial"), QStringLiteral("Taxa da Adm")),
              QStringLiteral("Os dados exibidos levam em consideração vencimentos e valores lançados no Tavil.\r\nCancelado "
                             "Parcial não é lançado no Tavil e será exibido zerado.\r\nComo considera apenas dados do Tavil, "
                             "a Taxa da Adm será exibida zerada."));
}

} // namespace
} // namespace tavil::test
