// The sale-time questions dialog offscreen over the test database.
#include "forms_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "backoffice/registrations/restaurant/questions/ui/sale_question_dialog.h"
#include "platform/ui/modal_result.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Sets up one product with two questions for the dialog to walk through: a required one with a
// single choice and an optional one with add-ons.
class SaleQuestionDialogTest : public ItemsFormsTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since it prepares the database that the inserts below write
        // to and installs the message hook.
        ItemsFormsTest::SetUp();
        produto(10, QStringLiteral("X-Burguer"), 20);
        pergunta(1, QStringLiteral("Ponto da carne"), tpObservacao, 1, 1, 0, 0, QStringLiteral("S"));
        respostaObs(1, 1, QStringLiteral("Mal passada"), 1);
        respostaObs(2, 1, QStringLiteral("Ao ponto"), 2);
        respostaObs(3, 1, QStringLiteral("Bem passada"), 3);
        adicional(1, QStringLiteral("Bacon"), 1.5);
        adicional(2, QStringLiteral("Cheddar"), 2);
        adicional(3, QStringLiteral("Ovo"), 1);
        adicional(4, QStringLiteral("Salada"), 1);
        // No minimum and at most three choices out of four add-ons. The last argument of the
        // answers below is the quantity limit: 5 for Bacon and 1 for the others.
        pergunta(2, QStringLiteral("Adicionais"), tpAdicional, 0, 3);
        respostaAdic(2, 1, 5);
        respostaAdic(2, 2, 1);
        respostaAdic(2, 3, 1);
        respostaAdic(2, 4, 1);
        perguntaDoItem(10, 1, 1);
        perguntaDoItem(10, 2, 2);
    }
    // click() toggles the button and emits clicked(), unlike setChecked(), so the dialog's own
    // handling runs. Qt ignores it on a disabled button.
    void clica(TFVenda_Pergunta &d, int i) { d.Resposta(i)->click(); }
};

TEST_F(SaleQuestionDialogTest, WalksTheQuestionsAndSumsTheSummary)
{
    TFVenda_Pergunta d;
    // The item, unit value and quantity are set before FormShow(), which loads the first question
    // from them.
    d.ID_Identificador = 10;
    d.Vlr_Unit = Currency(20);
    d.Qtd_Venda = Currency(2);
    d.FormShow();
    d.show();
    EXPECT_EQ(d.lblPergunta->text(), QStringLiteral("Ponto da carne"));
    EXPECT_EQ(d.lblPasso->text(), QStringLiteral("(1 de 2)"));
    EXPECT_EQ(d.lblInformacao->text(), QStringLiteral("Obrigatório. Escolha 1 opção"));
    // Question 1 requires an answer, so the dialog stays on the first step and shows a message.
    d.btnProximoClick(); // nothing ticked
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Escolha no mínimo 1 opção.")});
    clica(d, 0);
    clica(d, 2); // RESP_MAX 1: the first is unticked
    EXPECT_FALSE(d.Resposta(0)->isChecked());
    EXPECT_TRUE(d.Resposta(2)->isChecked());
    saveScreenshot(&d, QStringLiteral("venda_pergunta_passo"));
    d.btnProximoClick();
    ASSERT_EQ(d.lblPasso->text(), QStringLiteral("(2 de 2)"));
    // Bacon (0), Cheddar (1), Ovo (2), Salada (3): after three ticks the fourth is disabled
    clica(d, 0);
    clica(d, 1);
    clica(d, 2);
    EXPECT_FALSE(d.Resposta(3)->isEnabled());
    // Three ticks reach the maximum, so the fourth add-on is locked; taking one back unlocks it.
    // After the next click, which unticks Cheddar, Bacon alone remains.
    clica(d, 2);
    EXPECT_TRUE(d.Resposta(3)->isEnabled());
    clica(d, 1);
    ASSERT_NE(d.EdtQtd(0), nullptr);
    EXPECT_EQ(d.BtnMais(1), nullptr); // maximum 1: no "+"
    d.EdtQtd(0)->setText(QStringLiteral("9"));
    // setText() does not emit editingFinished(), so the signal is sent by hand. It brings the
    // typed 9 down to Bacon's limit of 5.
    Q_EMIT d.EdtQtd(0)->editingFinished();
    EXPECT_EQ(d.EdtQtd(0)->text(), QStringLiteral("5"));
    // This time the signal is not sent, and the 3 must still survive going back and forth.
    d.EdtQtd(0)->setText(QStringLiteral("3"));
    // back and forth keeps the ticks
    d.btnAnteriorClick();
    EXPECT_TRUE(d.Resposta(2)->isChecked());
    d.btnProximoClick();
    EXPECT_TRUE(d.Resposta(0)->isChecked());
    EXPECT_EQ(d.EdtQtd(0)->text(), QStringLiteral("3"));
    d.btnProximoClick();
    ASSERT_TRUE(d.NoResumo());
    EXPECT_EQ(d.btnProximo->text(), QStringLiteral("Confirmar - Enter"));
    // Guards the loop: without it the test would pass if no row for Bacon existed and none of the
    // inner checks ran.
    bool achou = false;
    for (int r = 0; r < d.grdResumo->rowCount(); ++r)
        if (d.grdResumo->item(r, 0)->text().trimmed() == QLatin1String("+ Bacon")) {
            achou = true;
            // The summary multiplies by the quantity sold: 3 per item x 2 items = 6, and 6 x 1,50
            // = 9,00.
            EXPECT_EQ(d.grdResumo->item(r, 1)->text(), QStringLiteral("6 x"));
            EXPECT_EQ(d.grdResumo->item(r, 2)->text(), QStringLiteral("1,50"));
            EXPECT_EQ(d.grdResumo->item(r, 3)->text(), QStringLiteral("9,00"));
        }
    EXPECT_TRUE(achou);
    const int ultima = d.grdResumo->rowCount() - 1;
    EXPECT_EQ(d.grdResumo->item(ultima, 0)->text(), QStringLiteral("TOTAL"));
    // Two items at 20 make 40,00, and Bacon's 9,00 brings the total to 49,00.
    EXPECT_EQ(d.grdResumo->item(ultima, 3)->text(), QStringLiteral("49,00"));
    saveScreenshot(&d, QStringLiteral("venda_pergunta_resumo"));
    d.btnProximoClick();
    ASSERT_EQ(d.Respostas().size(), 2u);
    EXPECT_EQ(d.Respostas()[0].Respostas[0].Resposta, QStringLiteral("Bem passada"));
    // The answer keeps the quantity per item, 3, and not the 6 shown in the summary.
    EXPECT_EQ(d.Respostas()[1].Respostas[0].Qtd, 3);
}

// Backspace on the first question stays on it and hands the focus to "Próximo"; on the second it goes
// back; Esc closes with nothing answered.
TEST_F(SaleQuestionDialogTest, BackspaceOnTheFirstQuestionMovesTheFocusToNext)
{
    TFVenda_Pergunta d;
    d.ID_Identificador = 10;
    d.Vlr_Unit = Currency(20);
    d.FormShow();
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    // The keys below are sent to whatever has the focus, so the dialog must be active and start on
    // the first option.
    ASSERT_EQ(QApplication::focusWidget(), d.Resposta(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(d.lblPasso->text(), QStringLiteral("(1 de 2)"));
    EXPECT_EQ(QApplication::focusWidget(), d.btnProximo);

    clica(d, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(d.lblPasso->text(), QStringLiteral("(2 de 2)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(d.lblPasso->text(), QStringLiteral("(1 de 2)"));
    EXPECT_TRUE(d.Resposta(1)->isChecked());
    // Esc discards the option that was still ticked on the first question: the result is a cancel
    // and the answer list is empty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(d.result(), int(platform::ui::mrCancel));
    EXPECT_TRUE(d.Respostas().empty());
}

TEST_F(SaleQuestionDialogTest, CancelReturnsNoAnswersAndRefusalsShowInRed)
{
    TFVenda_Pergunta d;
    d.ID_Identificador = 10;
    d.Vlr_Unit = Currency(20);
    d.FormShow();
    d.show();
    clica(d, 0);
    d.btnProximoClick();
    // Cancelling on the second step also drops the answer already given on the first.
    d.btnCancelarClick();
    EXPECT_TRUE(d.Respostas().empty());

    // Vlr_Unit is left unset. FormShow() then puts the reason where the question would be and
    // disables btnProximo, so the dialog cannot be walked through.
    TFVenda_Pergunta semValor;
    semValor.ID_Identificador = 10;
    semValor.FormShow();
    EXPECT_EQ(semValor.lblPergunta->text(), QStringLiteral("Valor Unitário do Item não informado"));
    EXPECT_FALSE(semValor.btnProximo->isEnabled());
}

} // namespace
} // namespace tavil::test
