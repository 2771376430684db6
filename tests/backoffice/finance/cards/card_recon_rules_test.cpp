/*
 * Checks the rules that compare a receivable held in Tavil with the acquirer's data, and what
 * follows from them: status, explanation and permission to write off. Tests start from
 * conferida(), a row on which both sides agree, and from estadoDia(), then change what the rule
 * under test looks at. VerificaDivergencia returns a verdict and also rewrites the row's status,
 * so it runs before the status is read; ExibeDivergencias then words the reasons.
 */
#include <gtest/gtest.h>

#include "backoffice/finance/cards/card_recon_rules.h"

using namespace tavil::backoffice;
using tavil::platform::Currency;

namespace {

// Day under reconciliation for these tests; thirty days later is 09/06/2024, the due date that the
// expected texts quote.
const QDate kDia(2024, 5, 10);

Currency reais(double v) { return Currency::fromDouble(v); }

// A linked sale of 100,00 issued and due on the day that the acquirer shows alike, reconciled (status 1).
LinhaConciliacaoCartao conferida()
{
    LinhaConciliacaoCartao r;
    r.ID_CTAREC = 7;
    r.VLR_PAGTO = reais(100);
    r.DT_EMISSAO = kDia;
    // Due thirty days after the day, so no payment is expected on the day itself; the test about
    // an announced payment moves both due dates.
    r.DT_VENCTO = kDia.addDays(30);
    r.ADM_DT_EMISSAO = kDia;
    r.ADM_DT_VENCTO = kDia.addDays(30);
    r.ADM_VLR_PARCELA = reais(100);
    r.ADM_VLR_LIQ_RECEB = reais(97.5);
    r.STATUS_CONCILIACAO = kConciliada;
    r.STATUS_CONCIL_BAIXA = kConciliada;
    return r;
}

EstadoConciliacaoDia estadoDia(bool conciliado = true)
{
    EstadoConciliacaoDia e;
    e.dia = kDia;
    // Ten days past the day under reconciliation, so the messages about a day that is too recent
    // stay out unless a test moves this date.
    e.hoje = QDate(2024, 5, 20);
    if (conciliado)
        e.dtUltimoDia_Conciliado = kDia;
    e.saqueDescontoLancado = [] { return false; };
    return e;
}

} // namespace

TEST(CardReconRules, AgreeingRowStaysReconciledAndDueDateChangeDivergesUntilRestored)
{
    auto r = conferida();
    const auto e = estadoDia();
    EXPECT_FALSE(VerificaDivergencia(r, CampoStatus::Venda, false, e));
    EXPECT_EQ(r.STATUS_CONCILIACAO, kConciliada);
    r.DT_VENCTO = kDia.addDays(31);
    EXPECT_TRUE(VerificaDivergencia(r, CampoStatus::Venda, false, e));
    EXPECT_EQ(r.STATUS_CONCILIACAO, kDivergente);
    // Putting the date back must also bring the status back to reconciled: divergent is not a
    // final state.
    r.DT_VENCTO = kDia.addDays(30);
    EXPECT_FALSE(VerificaDivergencia(r, CampoStatus::Venda, false, e));
    EXPECT_EQ(r.STATUS_CONCILIACAO, kConciliada);
}

TEST(CardReconRules, StatusThreeNeverChangesStatusZeroOnlyWithForceStatusTwoNeedsAnIssueDate)
{
    const auto e = estadoDia();
    // forcar is passed as the third argument; semEmissaoAdm blanks the acquirer's issue date.
    // Since the amounts differ in each case, an unchanged status shows that the rules were
    // skipped, not that the row agreed.
    struct Caso { int status; bool forcar; bool semEmissaoAdm; int esperado; };
    const Caso casos[] = {
        {kNaoCadastrada, false, false, kNaoCadastrada}, {kNaoCadastrada, true, false, kNaoCadastrada},
        {kNaoConciliada, false, false, kNaoConciliada}, {kNaoConciliada, true, false, kDivergente},
        {kNaoEncontradaAdm, false, true, kNaoEncontradaAdm}, {kNaoEncontradaAdm, false, false, kDivergente},
    };
    for (const Caso &c : casos) {
        auto r = conferida();
        r.VLR_PAGTO = reais(90); // diverges whenever the rules run
        r.STATUS_CONCILIACAO = c.status;
        if (c.semEmissaoAdm)
            r.ADM_DT_EMISSAO = QDate();
        VerificaDivergencia(r, CampoStatus::Venda, c.forcar, e);
        EXPECT_EQ(r.STATUS_CONCILIACAO, c.esperado) << c.status << " " << c.forcar;
    }
}

TEST(CardReconRules, PartialCancellationComparesTheNetValue)
{
    auto r = conferida();
    // Starts as divergent to show that the rules lift that status when the net values agree: 100 -
    // 30 = 70.
    r.STATUS_CONCILIACAO = kDivergente;
    r.ADM_VLR_CANCELADO = reais(30);
    r.ADM_DT_CANCELADO = QStringLiteral("2024-05-10");
    r.VLR_PAGTO = reais(70);
    const auto e = estadoDia();
    EXPECT_FALSE(VerificaDivergencia(r, CampoStatus::Venda, false, e));
    EXPECT_EQ(r.STATUS_CONCILIACAO, kConciliada);
    // Equal to the full instalment but 30 above the net. With a partial cancellation only the net
    // rule may report this, otherwise the same difference would be listed twice.
    r.VLR_PAGTO = reais(100);
    EXPECT_TRUE(ValorLiquidoDiverge(r));
    EXPECT_FALSE(ValorDiverge(r));
    VerificaDivergencia(r, CampoStatus::Venda, false, e);
    EXPECT_EQ(ExibeDivergencias(r, CampoStatus::Venda, e),
              QStringLiteral("Dados divergentes:\r\n\r\n- Valor líquido no Tavil 100,00, na Stone 70,00."));
}

TEST(CardReconRules, CancelledInTwoPartsWithTheReceivableActive)
{
    auto r = conferida();
    r.ADM_VLR_CANCELADO = reais(100);
    // Two dates mean two cancellations. Together they reach the full 100,00, yet
    // CalculaAdmCancelada answers false for them, so CanceladaPorParciais has to catch the case.
    r.ADM_DT_CANCELADO = QStringLiteral("2024-05-10,2024-05-12");
    r.ADM_CANCELADA = CalculaAdmCancelada(r);
    EXPECT_FALSE(r.ADM_CANCELADA);
    EXPECT_TRUE(CanceladaPorParciais(r, true));
    const auto e = estadoDia();
    VerificaDivergencia(r, CampoStatus::Venda, false, e);
    EXPECT_EQ(r.STATUS_CONCILIACAO, kDivergente);
    EXPECT_EQ(ExibeDivergencias(r, CampoStatus::Venda, e),
              QStringLiteral("Dados divergentes:\r\n\r\n- Cancelada na Stone e ativa no Tavil.\r\n"
                             "- O valor da venda foi cancelado com a soma dos cancelamentos parciais."));
    // Now the receivable is cancelled in Tavil too. True as the second argument limits the answer
    // to active receivables; false drops that condition.
    r.BCANCELADA = true;
    EXPECT_FALSE(CanceladaPorParciais(r, true));
    EXPECT_TRUE(CanceladaPorParciais(r, false));
}

TEST(CardReconRules, AnnouncedPaymentAbsentWithoutBankDivergesOnlyOnceTheDayIsReconciled)
{
    auto r = conferida();
    // Both due dates go to the day itself, with no payment date and no bank code on the row:
    // announced for the day but not paid.
    r.DT_VENCTO = kDia;
    r.ADM_DT_VENCTO = kDia;
    r.STATUS_CONCIL_BAIXA = kConciliada;
    auto naoConciliado = estadoDia(false);
    EXPECT_FALSE(VerificaDivergencia(r, CampoStatus::Baixa, false, naoConciliado));
    EXPECT_EQ(r.STATUS_CONCIL_BAIXA, kConciliada);
    // A day in the middle of being reconciled counts like a reconciled one, even with no last
    // reconciled day set.
    naoConciliado.dtDia_Conciliando = kDia;
    EXPECT_TRUE(PagamentoPrevistoNaoRealizado(r, naoConciliado));
    const auto e = estadoDia();
    EXPECT_TRUE(VerificaDivergencia(r, CampoStatus::Baixa, false, e));
    EXPECT_EQ(r.STATUS_CONCIL_BAIXA, kDivergente);
    const QString texto = ExibeDivergencias(r, CampoStatus::Baixa, e);
    EXPECT_TRUE(texto.contains(QStringLiteral("será feito pela Stone nos próximos dias"))) << texto.toStdString();
    // A bank code is enough for the payment to count as made, although no payment date or id is
    // set.
    r.BANCO_BX_COD = QStringLiteral("001");
    EXPECT_FALSE(PagamentoPrevistoNaoRealizado(r, e));
}

TEST(CardReconRules, ExplanationsOfEachRuleInOrder)
{
    const auto e = estadoDia();
    struct Caso { const char *nome; void (*muda)(LinhaConciliacaoCartao &); const char *texto; };
    // Each entry changes the agreeing row just enough to fire one rule, and its text must be the
    // whole explanation, so a second rule firing by accident fails the case. Amounts use the
    // Brazilian format, 1234.5 becoming 1.234,50.
    const Caso casos[] = {
        {"emissao", [](LinhaConciliacaoCartao &r) { r.DT_EMISSAO = QDate(2024, 5, 9); },
         "- Emissão no Tavil 09/05/2024, na Stone 10/05/2024."},
        {"valor", [](LinhaConciliacaoCartao &r) { r.VLR_PAGTO = Currency::fromDouble(1234.5); },
         "- Valor no Tavil 1.234,50, na Stone 100,00."},
        {"vencimento", [](LinhaConciliacaoCartao &r) { r.DT_VENCTO = QDate(2024, 6, 10); },
         "- Vencimento no Tavil 10/06/2024, na Stone 09/06/2024."},
        {"cancelada adm", [](LinhaConciliacaoCartao &r) { r.ADM_CANCELADA = true; r.ADM_VLR_CANCELADO = r.ADM_VLR_PARCELA; r.ADM_DT_CANCELADO = QStringLiteral("2024-05-10"); },
         "- Cancelada na Stone e ativa no Tavil."},
        {"ativa adm", [](LinhaConciliacaoCartao &r) { r.BCANCELADA = true; },
         "- Ativa na Stone e cancelada no Tavil."},
        {"apos pagamento", [](LinhaConciliacaoCartao &r) { r.ADM_DT_CANC_POS_BX = QDate(2024, 5, 10); },
         "- Essa venda foi cancelada após a Stone já ter efetuado o pagamento.\r\n"
         "- O valor será descontado nos pagamentos da Stone dos próximos dias.\r\n"
         "- Dúvidas entrar em contato com a Stone."},
        {"pago em outro dia", [](LinhaConciliacaoCartao &r) { r.ADM_DT_PAGAMENTO = QDate(2024, 5, 10); },
         "- Pagamento realizado pela Stone em dia diferente do indicado.\r\n"
         "- Indicado 09/06/2024, realizado 10/05/2024.\r\n- Dúvidas entrar em contato com a Stone."},
        {"desconto no dia", [](LinhaConciliacaoCartao &r) { r.ADM_DT_DESC_CANC = QDate(2024, 5, 10); },
         "- Desconto de venda cancelada após a Stone já ter efetuado o pagamento.\r\n"
         "- Dúvidas entrar em contato com a Stone."},
    };
    for (const Caso &c : casos) {
        auto r = conferida();
        c.muda(r);
        VerificaDivergencia(r, CampoStatus::Venda, false, e);
        EXPECT_EQ(r.STATUS_CONCILIACAO, kDivergente) << c.nome;
        EXPECT_EQ(ExibeDivergencias(r, CampoStatus::Venda, e),
                  QStringLiteral("Dados divergentes:\r\n\r\n") + QString::fromUtf8(c.texto))
            << c.nome;
    }
    // An agreeing row gives no text at all, not even the heading.
    auto semDivergencia = conferida();
    EXPECT_TRUE(ExibeDivergencias(semDivergencia, CampoStatus::Venda, e).isEmpty());
}

TEST(CardReconRules, AmountsOfARow)
{
    auto r = conferida();
    r.ADM_VLR_LIQ_RECEB = reais(97);
    EXPECT_EQ(DescontoCancelamentoLiquido(r), Currency());
    EXPECT_EQ(ValorTaxa(r), reais(3));
    EXPECT_EQ(ValorLiquidoRecebido(r), reais(97));
    r.ADM_VLR_CANCELADO = reais(30);
    // 30 - 29,123 = 0,877, rounded to 0,88: the share of the fee that goes with the cancelled
    // part. Net received is then 97 - 30 + 0,88 = 67,88 and the fee 100 - 97 - 0,88 = 2,12, which
    // together make the remaining 70.
    r.ADM_VLR_LIQ_CANC = reais(29.123);
    EXPECT_EQ(DescontoCancelamentoLiquido(r), reais(0.88));
    EXPECT_EQ(ValorLiquidoRecebido(r), reais(97 - 30 + 0.88));
    EXPECT_EQ(ValorTaxa(r), reais(100 - 97 - 0.88));
}

TEST(CardReconRules, WriteOffReasons)
{
    auto e = estadoDia();
    struct Caso { const char *nome; void (*muda)(LinhaConciliacaoCartao &); bool pode; const char *motivo; };
    // The row from conferida() has no payment id, which alone is a reason to refuse. Cases about a
    // later reason therefore set P1, so that the refusal comes from their own change and not from
    // the missing payment.
    const Caso casos[] = {
        {"nao conciliada", [](LinhaConciliacaoCartao &r) { r.STATUS_CONCIL_BAIXA = kNaoConciliada; }, false,
         "Essa conta ainda não foi conciliada."},
        {"nao encontrada", [](LinhaConciliacaoCartao &r) { r.STATUS_CONCIL_BAIXA = kNaoEncontradaAdm; }, false,
         "Conta não encontrada no arquivo da Stone."},
        {"sem cadastro", [](LinhaConciliacaoCartao &r) { r.STATUS_CONCIL_BAIXA = kNaoCadastrada; }, false,
         "Conta não encontrada/cadastrada na base do Tavil.\r\nUtilize a opção \"Incluir conta\"."},
        {"paga", [](LinhaConciliacaoCartao &r) { r.ADM_ID_PAGAMENTO = QStringLiteral("P1"); }, true, ""},
        {"ja baixada", [](LinhaConciliacaoCartao &r) { r.ADM_ID_PAGAMENTO = QStringLiteral("P1"); r.DT_BAIXA = QDate(2024, 5, 10); }, false,
         "Essa conta já foi baixada no Tavil."},
        {"cancelada", [](LinhaConciliacaoCartao &r) { r.ADM_ID_PAGAMENTO = QStringLiteral("P1"); r.BCANCELADA = true; }, false,
         "Essa conta está cancelada no Tavil."},
        {"nao paga", [](LinhaConciliacaoCartao &) {}, false, "O pagamento dessa conta não foi realizado pela Stone."},
        {"desconto", [](LinhaConciliacaoCartao &r) { r.ADM_DT_DESC_CANC = QDate(2024, 5, 10); r.ADM_ID_PAGAMENTO = QStringLiteral("P1"); }, false,
         "\r\n- Desconto de venda cancelada após a Stone já ter efetuado o pagamento.\r\n"
         "- Dúvidas entrar em contato com a Stone.\r\n\r\n- Ao baixar as contas recebidas da Stone no dia, o Tavil irá "
         "lançar esse valor como um saque da conta bancária."},
    };
    for (const Caso &c : casos) {
        auto r = conferida();
        c.muda(r);
        const auto resultado = PodeBaixar(r, e);
        EXPECT_EQ(resultado.pode, c.pode) << c.nome;
        EXPECT_EQ(resultado.motivo, QString::fromUtf8(c.motivo)) << c.nome;
    }
    auto r = conferida();
    r.STATUS_CONCIL_BAIXA = kNaoConciliada;
    // A day can be reconciled only from the day after it. With today on 10/05 the text says
    // tomorrow; with today on 09/05 it names 11/05.
    e.hoje = kDia;
    EXPECT_EQ(PodeBaixar(r, e).motivo,
              QStringLiteral("Essa conta ainda não foi conciliada.\r\nDia de hoje só poderá ser conciliado amanhã."));
    e.hoje = kDia.addDays(-1);
    EXPECT_EQ(PodeBaixar(r, e).motivo,
              QStringLiteral("Essa conta ainda não foi conciliada.\r\nPoderá ser conciliada a partir de 11/05/2024."));
    r = conferida();
    r.ADM_DT_DESC_CANC = kDia;
    // Once the withdrawal is posted the closing sentence says so instead of announcing it; only
    // the end of the text is compared.
    e.saqueDescontoLancado = [] { return true; };
    EXPECT_TRUE(PodeBaixar(r, e).motivo.endsWith(
        QStringLiteral("- Esse valor já foi lançado pelo Tavil como um saque da conta bancária.")));
}

TEST(CardReconRules, StatusColoursAndLegend)
{
    EXPECT_EQ(CorStatus(0), 0x0000FF);
    EXPECT_EQ(CorStatus(1), 0x008000);
    EXPECT_EQ(CorStatus(2), 0xFFFF00);
    EXPECT_EQ(CorStatus(3), 0xFF0000);
    EXPECT_EQ(CorStatus(4), 0xFF8040);
    // Statuses run from 0 to 4; for a number beyond them the colour is -1 and the text is empty.
    EXPECT_EQ(CorStatus(5), -1);
    EXPECT_EQ(TextoStatus(0), QStringLiteral("Conciliação não realizada.\r\nClique na opção \"Baixar Arquivo da "
                                             "Administradora Conciliar Dados\"."));
    EXPECT_TRUE(TextoStatus(9).isEmpty());
    // An empty list has to count as zero, although splitting an empty QString would give one part.
    EXPECT_EQ(QtdeCancelamentos(QString()), 0);
    EXPECT_EQ(QtdeCancelamentos(QStringLiteral("2024-05-10,2024-05-12")), 2);
}
