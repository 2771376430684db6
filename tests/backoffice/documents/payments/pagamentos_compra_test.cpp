/*
 * Runs the purchase payment dialog against a host with in-memory datasets and the test database,
 * without showing a window. A payment is made by choosing a form by name and confirming an amount;
 * the tests then look at the messages, the remaining amount and the payables written to the host.
 * Refused payments must leave the datasets as they were.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/payments/pagamentos_compra.h"
#include "hospede_compra.h"
#include "platform/dataset/field.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::payments;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;
using tavil::test::HospedeCompra;

Currency R(double v)
{
    return Currency::fromDouble(v);
}

// A purchase with its payment dialog open. The global connection, the date and the account plan
// are set before FormShow.
struct Compra
{
    explicit Compra(double total)
        : hospede(total, 321), formas(hospede, tavil::test::TestDatabase::instance().connection())
    {
        tavil::shared::ConexaoPrincipal = &tavil::test::TestDatabase::instance().connection();
        formas.regras.hoje = QDate(2024, 1, 10);
        formas.idPlanoContas = 3;
        formas.FormShow();
    }
    bool paga(const QString &item, double valor)
    {
        formas.SelecionaItem(item);
        return formas.ConfirmaPagamento(R(valor));
    }
    // Declared before formas, which takes it in its constructor: members are built in this order
    // and destroyed in reverse.
    HospedeCompra hospede;
    TFormaPagamentoCompra formas;
};

TEST(PagamentosCompra, NoChangeInAPurchase)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Compra c(100);
    ASSERT_TRUE(c.paga(QStringLiteral("Dinheiro"), 5));
    // 5 in cash plus 100 by card exceeds the total by 5, which is not less than the cash paid, so
    // no change can be given. The card is not recorded and 95 stays open.
    EXPECT_FALSE(c.paga(QStringLiteral("Cartão"), 100));
    EXPECT_EQ(hook->texts(),
              QStringList{"A diferença do pagamento deve ser menor que o valor informado em dinheiro "
                          "para poder gerar troco."});
    EXPECT_EQ(c.formas.RESTANTE, R(95));
    EXPECT_EQ(c.hospede.pag.recordCount(), 1);

    hook->clear();
    Compra d(100);
    EXPECT_FALSE(d.paga(QStringLiteral("Dinheiro"), 120));
    EXPECT_EQ(hook->texts(),
              QStringList{"O valor acumulado do(s) pagamento(s) já é maior ou igual ao total da compra."});

    // The card in three instalments, a cent on the first.
    Compra e(100);
    // Takes the place of the instalment dialog: opens it, picks a plan by its description and
    // returns what OK returns. It has to be set before the card is paid.
    e.formas.abreParcelamento = [](TParcelamentoCompra &p) {
        p.FormShow();
        p.SelecionaPlano(QStringLiteral("Cartão de Crédito 3x"));
        return p.BitBtnOKClick();
    };
    ASSERT_TRUE(e.paga(QStringLiteral("Cartão"), 100));
    ClientDataSet &t = e.hospede.pagarTotal;
    ASSERT_EQ(t.recordCount(), 3);
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("VLR_CTAPAG")).asCurrency(), R(33.34));
    EXPECT_EQ(t.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("0000321-01"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID_FORNEC")).asInteger(), 9);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID_FMANFCE")).asInteger(), 3);
    // Kept before moving on, because the next row must carry a different temporary key, also below
    // zero.
    const qint64 primeira = t.fieldByName(QStringLiteral("ID_CTAPAG")).asInteger();
    t.next();
    EXPECT_LT(primeira, 0);
    EXPECT_NE(t.fieldByName(QStringLiteral("ID_CTAPAG")).asInteger(), primeira);
    EXPECT_TRUE(e.formas.btngravarClick());
}

TEST(PagamentosCompra, AtMostFiveCardsAndCancellingEmpties)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Compra c(100);
    // Five cards of 10 leave 50 of the 100 open, so the sixth fails on the number of cards and not
    // on the amount.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(c.paga(QStringLiteral("Cartão"), 10)) << i;
    EXPECT_FALSE(c.paga(QStringLiteral("Cartão"), 10));
    EXPECT_EQ(hook->texts(),
              QStringList{"Já existem cinco cartões (limite) lançados para este pagamento. Selecione "
                          "outra forma de pagamento para o valor restante."});
    ASSERT_TRUE(c.paga(QStringLiteral("Dinheiro"), 20));
    EXPECT_EQ(c.hospede.pagarTotal.recordCount(), 6);

    // Deleting the current payment takes its payable.
    c.hospede.pag.first();
    c.formas.RemovePagamento();
    EXPECT_EQ(c.hospede.pag.recordCount(), 5);
    EXPECT_EQ(c.hospede.pagarTotal.recordCount(), 5);

    hook->clear();
    // Cancelling asks for confirmation, so the answer has to be waiting before the call.
    hook->answers = {tavil::platform::AnswerYes};
    c.formas.BitBtnCancelarClick();
    EXPECT_TRUE(c.hospede.pag.isEmpty());
    EXPECT_TRUE(c.hospede.pagarTotal.isEmpty());
}

} // namespace
