/*
 * Exercises the dialog that splits a sale into several payments, checking after each step the
 * payments, their receivables, the amount left, the change and the messages. Venda joins the
 * datasets of the sale to the dialog object, and FormShow has to come before the first payment, as
 * it prepares the items and the amount left. A payment is made by selecting an item and confirming
 * an amount. Term payments go through a nested instalment dialog, played here by a callback that
 * picks the plan; its result decides whether the payment stays.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/payments/formas_pagamento.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/dataset/field.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::payments;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

// Amounts are compared as Currency, not as doubles.
Currency R(double v)
{
    return Currency::fromDouble(v);
}

// A sale of `total` with its payments and receivables, and the dialog's steps over them (no window).
struct Venda
{
    // A positive credito also makes customer 5 the buyer; without it the customer is 0 and the
    // balance callback returns zero.
    explicit Venda(double total, double credito = 0)
        : formas(tavil::test::TestDatabase::instance().connection())
    {
        tavil::shared::ConexaoPrincipal = &tavil::test::TestDatabase::instance().connection();
        dados.NovaNota();
        // The dataset needs its fields before the dialog is pointed at it.
        DefineCamposReceber(receberTotal);
        // The dialog holds pointers to members of this same object, so a copied Venda would have a
        // dialog still writing to the first one's datasets.
        formas.cdsPagamentos = &dados.cdsPagamentos;
        formas.cdsReceberTotal = &receberTotal;
        formas.id_cliente = credito > 0 ? 5 : 0;
        formas.saldoCredito = [credito](int) { return R(credito); };
        formas.dt_Emissao = QDate(2024, 1, 10);
        formas.regras.hoje = QDate(2024, 1, 10);
        formas.vlr_Total = R(total);
        formas.vlr_Fatura = R(total);
        formas.idPlanoContas = 5;
    }
    // item is the label in the dialog's list, which may differ from the description stored:
    // "Cartão" is recorded as "Cartão de Crédito". The result is that of the confirmation.
    bool paga(const QString &item, double valor)
    {
        formas.SelecionaItem(item);
        return formas.ConfirmaPagamento(R(valor));
    }
    // Gives description and amount, with 80,00 written as "80". The cursor ends past the last
    // payment, so tests call first() before reading a particular one.
    QStringList pagamentos()
    {
        QStringList l;
        for (dados.cdsPagamentos.first(); !dados.cdsPagamentos.eof(); dados.cdsPagamentos.next())
            l << dados.cdsPagamentos.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).asString() +
                     QLatin1Char(' ') +
                     QString::number(dados.cdsPagamentos.fieldByName(QStringLiteral("VLR_PAGTO"))
                                         .asCurrency()
                                         .toDouble());
        return l;
    }
    // The filter is dropped, and stays off, so that the count covers the receivables of all
    // payments.
    int receber()
    {
        receberTotal.setFiltered(false);
        return receberTotal.recordCount();
    }
    TDadosNFVenda dados;
    ClientDataSet receberTotal;
    TFormaPagamentoNFe formas;
};

// Of the 100,00 handed over, 80,00 is recorded as payment and as receivable and 20,00 becomes
// change, so nothing is left and the dialog can be confirmed.
TEST(FormasPagamento, CashAboveTheTotalGivesChange)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Venda v(80);
    v.formas.FormShow();
    EXPECT_TRUE(v.formas.itens.contains(QStringLiteral("Cartão")));
    // Store credit is not offered because this sale has no credit balance.
    EXPECT_FALSE(v.formas.itens.contains(QStringLiteral("Crédito Loja")));
    EXPECT_EQ(v.formas.RESTANTE, R(80));
    ASSERT_TRUE(v.paga(QStringLiteral("Dinheiro"), 100));
    EXPECT_EQ(v.pagamentos(), QStringList{"Dinheiro 80"});
    EXPECT_EQ(v.formas.vlr_Troco, R(20));
    EXPECT_EQ(v.formas.RESTANTE, Currency());
    ASSERT_EQ(v.receber(), 1);
    EXPECT_EQ(v.receberTotal.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency(), R(80));
    EXPECT_LT(v.receberTotal.fieldByName(QStringLiteral("ID_CTAREC")).asInteger(), 0);
    // ID_NUMPAG links a receivable to the payment that produced it.
    EXPECT_EQ(v.receberTotal.fieldByName(QStringLiteral("ID_NUMPAG")).asInteger(),
              v.dados.cdsPagamentos.fieldByName(QStringLiteral("ID_NUMPAG")).asInteger());
    EXPECT_TRUE(v.formas.btngravarClick());
    EXPECT_TRUE(hook->texts().isEmpty());
}

// 60,00 in cash plus 30,00 on the card passes 80,00 by 10,00. A refused amount leaves the payments
// and the amount left as they were.
TEST(FormasPagamento, AmountsAboveWhatIsLeftAreRefused)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Venda v(80);
    v.formas.FormShow();
    ASSERT_TRUE(v.paga(QStringLiteral("Dinheiro"), 60));
    EXPECT_FALSE(v.paga(QStringLiteral("Cartão"), 30));
    EXPECT_EQ(hook->texts(),
              QStringList{"O valor acumulado do(s) pagamento(s) já é maior ou igual ao total da venda."});
    EXPECT_EQ(v.pagamentos(), QStringList{"Dinheiro 60"});
    EXPECT_EQ(v.formas.RESTANTE, R(20));
    // The incomplete payments cannot be confirmed.
    hook->clear();
    EXPECT_FALSE(v.formas.btngravarClick());
    EXPECT_EQ(hook->texts(), QStringList{"O valor acumulado dos pagamentos é menor que o valor total."});

    // A card above the rest when cash does not cover the excess.
    Venda w(100);
    w.formas.FormShow();
    ASSERT_TRUE(w.paga(QStringLiteral("Dinheiro"), 5));
    hook->clear();
    // 5,00 plus 100,00 passes the total by 5,00, and that difference must be less than the cash
    // given; 5,00 against 5,00 is not.
    EXPECT_FALSE(w.paga(QStringLiteral("Cartão"), 100));
    EXPECT_EQ(hook->texts(),
              QStringList{"A diferença do pagamento deve ser menor que o valor informado em dinheiro "
                          "para poder gerar troco."});
    EXPECT_EQ(w.formas.RESTANTE, R(95));
}

TEST(FormasPagamento, AtMostFiveCardsAndDeletingAPaymentTakesItsInstalments)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Venda v(100);
    v.formas.FormShow();
    // Five cards take 50,00 of the 100,00, so the sixth would fit by its amount and is refused by
    // the count.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(v.paga(QStringLiteral("Cartão"), 10)) << i;
    EXPECT_EQ(v.pagamentos().first(), QStringLiteral("Cartão de Crédito 10"));
    EXPECT_FALSE(v.paga(QStringLiteral("Cartão"), 10));
    EXPECT_EQ(hook->texts(),
              QStringList{"Já existem cinco cartões (limite) lançados para este pagamento. Selecione "
                          "outra forma de pagamento para o valor restante."});

    // A term payment in three instalments, then removed while another receivable row is current.
    Venda w(90);
    w.formas.FormShow();
    // Plays the user in the instalment dialog: show it, choose the plan, press OK. The value
    // returned tells the payments dialog whether the instalments were accepted.
    w.formas.abreParcelamento = [](TParcelamentoNFE &d) {
        d.FormShow();
        d.SelecionaPlano(QStringLiteral("30/60/90 dias"));
        return d.BitBtnOKClick();
    };
    ASSERT_TRUE(w.paga(QStringLiteral("Prazo"), 60));
    ASSERT_TRUE(w.paga(QStringLiteral("Dinheiro"), 30));
    // Three instalments of the term payment and one receivable for the cash.
    EXPECT_EQ(w.receber(), 4);
    w.dados.cdsPagamentos.first();
    ASSERT_EQ(w.dados.cdsPagamentos.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).asString(), "Prazo");
    // Puts the receivables on the cash row while the term payment is current among the payments.
    // The removal must go by the payment, so the cash receivable is the one that survives.
    w.receberTotal.last();
    w.formas.RemovePagamento();
    EXPECT_EQ(w.pagamentos(), QStringList{"Dinheiro 30"});
    EXPECT_EQ(w.receber(), 1);
}

TEST(FormasPagamento, StoreCreditIsProposedAndCancellingEmptiesEverything)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Venda v(80, 50);
    // Set before FormShow, which is the step that proposes the credit.
    v.formas.preencherCreditoCliente = true;
    v.formas.FormShow();
    EXPECT_EQ(v.pagamentos(), QStringList{"Crédito Loja 50"});
    EXPECT_EQ(v.receber(), 1);
    EXPECT_EQ(v.formas.RESTANTE, R(30));
    // More credit than the customer has.
    EXPECT_FALSE(v.paga(QStringLiteral("Crédito Loja"), 60));
    EXPECT_EQ(hook->texts(),
              QStringList{"O valor do pagamento excede o valor do crédito do cliente.\rCrédito do "
                          "cliente R$: 50,00"});

    hook->clear();
    // The queued answer is given to the confirmation question: No keeps the dialog open, Yes
    // discards the payments.
    hook->answers = {tavil::platform::AnswerNo};
    EXPECT_FALSE(v.formas.BitBtnCancelarClick());
    hook->answers = {tavil::platform::AnswerYes};
    EXPECT_TRUE(v.formas.BitBtnCancelarClick());
    EXPECT_TRUE(v.formas.bCancelouPgtos);
    EXPECT_TRUE(v.dados.cdsPagamentos.isEmpty());
    EXPECT_EQ(v.receber(), 0);
    // The working instalments are emptied along with the payments and their receivables.
    EXPECT_TRUE(v.formas.CDSCONTA_RECEBER.isEmpty());
}

TEST(FormasPagamento, InstalmentDialogGeneratesRecalculatesAndChecksTheSum)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Venda v(100);
    v.formas.FormShow();
    // Runs inside paga, so the working instalments are inspected while the nested dialog is still
    // in progress.
    v.formas.abreParcelamento = [&](TParcelamentoNFE &d) {
        d.FormShow();
        d.SelecionaPlano(QStringLiteral("30/60/90 dias"));
        ClientDataSet &t = v.formas.CDSCONTA_RECEBER;
        EXPECT_EQ(t.recordCount(), 3);
        t.first();
        EXPECT_EQ(t.fieldByName(QStringLiteral("DT_VENCTO")).asDate(), QDate(2024, 2, 9));
        // Venda gives the dialog no invoice number, so the document is built on zeros.
        EXPECT_EQ(t.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("0000000-01"));
        t.last();
        EXPECT_EQ(t.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency(), R(33.34));
        // The last one changed: nothing is recalculated and OK refuses the sum.
        t.edit();
        // 33,33 + 33,33 + 40,00 makes 106,66 against a payment of 100,00.
        t.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(40));
        t.post();
        EXPECT_FALSE(d.BitBtnOKClick());
        // Brings the sum back to the payment's amount, so the second OK is accepted.
        d.RecalculaParcelas(false);
        return d.BitBtnOKClick();
    };
    ASSERT_TRUE(v.paga(QStringLiteral("Prazo"), 100));
    EXPECT_EQ(hook->texts(),
              QStringList{"O valor total dos parcelamentos é diferente que o valor do pagamento. "
                          "Refaça o parcelamento atual."});
    EXPECT_EQ(v.receber(), 3);
    v.dados.cdsPagamentos.first();
    EXPECT_EQ(v.dados.cdsPagamentos.fieldByName(QStringLiteral("N_PARCELAS")).asInteger(), 3);

    // More instalments than cents: the warning, no instalment (a sum that differs from the payment), and the
    // payment is dropped.
    hook->clear();
    Venda w(0.02);
    w.formas.FormShow();
    w.formas.abreParcelamento = [](TParcelamentoNFE &d) {
        d.FormShow();
        d.SelecionaPlano(QStringLiteral("30/60/90 dias"));
        return d.BitBtnOKClick();
    };
    EXPECT_FALSE(w.paga(QStringLiteral("Prazo"), 0.02));
    // The division warning comes from choosing the plan; the one about the sum comes from OK, as
    // no instalments add up to zero and not to 0,02.
    EXPECT_EQ(hook->texts(),
              (QStringList{tavil::shared::kMsgDivisaoImpossivel,
                           "O valor total dos parcelamentos é diferente que o valor do pagamento. Refaça o "
                           "parcelamento atual."}));
    EXPECT_TRUE(w.dados.cdsPagamentos.isEmpty());
    // The dropped payment gives its amount back to what is left.
    EXPECT_EQ(w.formas.RESTANTE, R(0.02));
}

} // namespace
