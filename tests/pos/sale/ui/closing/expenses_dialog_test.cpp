/*
 * Checks the dialog that adds discount, expenses, freight and insurance to an open sale. Values
 * are typed into its fields and confirmed, and the result is then read from the sale's header,
 * which must stay unchanged after a refusal or a cancel. Messages go to a recording hook that also
 * supplies the answers to questions. The discount type is remembered in a stored parameter, so it
 * passes from one dialog to the next and has to be cleared before each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../closing/closing_fixture.h"
#include "../tela_venda_fixture.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/ui/closing/expenses_dialog.h"

using namespace fechamento_teste;

namespace {

class DespesasAdicionais : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tela_venda_teste::app();
        hook = tavil::test::RecordingMessageHook::install();
        // An emptied parameter makes the first dialog open with type 0, whatever an earlier test
        // left stored.
        ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFCE_TIPO_DESC"), QString(), {}, 0, true));
    }
    // The dialog over a sale of 200,00 with the values typed; answers its result.
    int confirma(bool sat, const std::function<void(TFormDespesasAdicionais &)> &digita)
    {
        // Each call builds a new dialog over the same sale, so header values and the remembered
        // type carry over between calls within a test.
        TFormDespesasAdicionais d(*venda.gravacao, sat);
        d.show();
        digita(d);
        d.btnOkClick();
        return d.result();
    }
    const tavil::pos::TCabecalhoVendaAberta &nota() { return venda.gravacao->Aberta.cabecalho; }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    Fechamento venda{C(200)};
};

TEST_F(DespesasAdicionais, TenPercentOfTheSaleAndTheTypeRemembered)
{
    EXPECT_EQ(confirma(false,
                       [](TFormDespesasAdicionais &d) {
                           EXPECT_EQ(d.cbDesc->currentIndex(), 0);
                           d.cbDesc->setCurrentIndex(1);
                           d.edtDesconto->setNumericValue(10);
                           d.edtDespesas->setNumericValue(5);
                       }),
              int(QDialog::Accepted));
    // The header keeps the amount, not the percentage: 10% of 200,00 is 20,00.
    EXPECT_EQ(nota().desconto, C(20));
    EXPECT_EQ(nota().despesas, C(5));
    TFormDespesasAdicionais outra(*venda.gravacao, false);
    outra.show();
    EXPECT_EQ(outra.cbDesc->currentIndex(), 1);
    // The reopened field shows the 20 held in the header, not the 10 that was typed.
    EXPECT_EQ(outra.edtDesconto->NumericValue(), 20);
}

TEST_F(DespesasAdicionais, APercentageIsRoundedToTheCentOnce)
{
    // 1.93% of 21,50 is 0.41495, which gives 0,41; rounding first to 0.415 and then again would
    // give 0,42. 5% of 10,50 is 0.525, and the half goes up to 0,53.
    const struct
    {
        double subtotal, percentual, desconto;
    } casos[] = {{21.50, 1.93, 0.41}, {10.50, 5, 0.53}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.subtotal);
        Fechamento outra{C(c.subtotal)};
        TFormDespesasAdicionais d(*outra.gravacao, false);
        d.show();
        d.cbDesc->setCurrentIndex(1);
        d.edtDesconto->setNumericValue(c.percentual);
        d.edtDesconto->setFocus();
        // the first F3 takes the value, the second confirms
        QTest::keyClick(d.edtDesconto, Qt::Key_F3);
        QTest::keyClick(d.botaoOk(), Qt::Key_F3);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(outra.gravacao->Aberta.cabecalho.desconto, C(c.desconto));
    }
}

TEST_F(DespesasAdicionais, TheWholeSaleAsDiscountIsRefused)
{
    // 100% of 200,00 equals the total, and the discount has to be below it.
    const auto cem = [](TFormDespesasAdicionais &d) {
        d.cbDesc->setCurrentIndex(1);
        d.edtDesconto->setNumericValue(100);
    };
    EXPECT_NE(confirma(false, cem), int(QDialog::Accepted));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Desconto deve ser menor que o valor total da venda."));
    EXPECT_EQ(nota().desconto, Currency());
    // Freight raises the total: the same discount then passes.
    EXPECT_EQ(confirma(false,
                       [](TFormDespesasAdicionais &d) {
                           // The total is now 210,00, so 200 passes. It counts as an amount
                           // because the refused attempt did not leave the percentage as the
                           // remembered type.
                           d.edtDesconto->setNumericValue(200);
                           d.edtFrete->setNumericValue(10);
                       }),
              int(QDialog::Accepted));
    EXPECT_EQ(nota().desconto, C(200));
}

TEST_F(DespesasAdicionais, FreightAsHighAsTheItemsAsks)
{
    hook->answers = {tavil::platform::AnswerNo};
    // Freight of 200 against items of 200: being equal is already enough to bring up the question.
    const auto frete = [](TFormDespesasAdicionais &d) { d.edtFrete->setNumericValue(200); };
    EXPECT_NE(confirma(false, frete), int(QDialog::Accepted));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O valor do frete está maior que o valor total dos itens. Confirma?"));
    // Answering no leaves the dialog unconfirmed and the header's freight at zero.
    EXPECT_EQ(nota().frete, Currency());
    hook->answers = {tavil::platform::AnswerYes};
    EXPECT_EQ(confirma(false, frete), int(QDialog::Accepted));
    EXPECT_EQ(nota().frete, C(200));
}

TEST_F(DespesasAdicionais, ASatStationCannotChangeFreightOrInsuranceAndCancelKeepsTheHeader)
{
    TFormDespesasAdicionais d(*venda.gravacao, true);
    d.show();
    EXPECT_FALSE(d.edtFrete->isEnabled());
    EXPECT_FALSE(d.edtSeguro->isEnabled());
    EXPECT_FALSE(d.cbFrete->isEnabled());
    EXPECT_FALSE(d.cbSeguro->isEnabled());
    // their captions are greyed with them
    for (const char *rotulo : {"lbFrete", "lbSeguro"}) {
        const auto *l = d.findChild<QLabel *>(QLatin1String(rotulo));
        ASSERT_NE(l, nullptr) << rotulo;
        EXPECT_FALSE(l->isEnabled()) << rotulo;
    }
    // Expenses stay open at such a station, so the lock covers selected fields and not the whole
    // dialog.
    EXPECT_TRUE(d.findChild<QLabel *>(QStringLiteral("lbDespesas"))->isEnabled());
    EXPECT_TRUE(d.edtDespesas->isEnabled());
    EXPECT_FALSE(d.cbDesoneracao->isEnabled());
    d.edtDesconto->setNumericValue(30);
    d.edtDesconto->setFocus();
    // Escape drops the 30 just typed before it reaches the header.
    QTest::keyClick(d.edtDesconto, Qt::Key_Escape);
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(nota().desconto, Currency());
}

} // namespace
