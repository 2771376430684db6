/*
 * Drives the lot picker dialog through its grid and keys, then checks what it leaves in the
 * caller's dataset. The tests share two lots in memory, 5 of L-A and 10 of L-B, and an open sale
 * that may already hold part of them. The dialog gets both at construction and offers the stock
 * less what the sale took. F3 either reports through the message hook and stays, or accepts and
 * leaves the chosen quantities in QTD_BAIXA. Options such as cQtd, bApenasComSaldo and MarcaLotes
 * are set before show().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../../entry/entry_values.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/ui/entry/lot_picker.h"

using namespace tela_venda_teste;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

namespace {

class SeletorDeLotes : public ::testing::Test
{
protected:
    // The fields are declared before createDataSet, which builds the in-memory table from them;
    // lote can append only after that.
    void SetUp() override
    {
        app();
        lotes.addField(QStringLiteral("ID_LOTE"), platform::ftInteger);
        lotes.addField(QStringLiteral("NUM_LOTE"), platform::ftString, 30);
        lotes.addField(QStringLiteral("DT_VALIDAD"), platform::ftDate);
        lotes.addField(QStringLiteral("QTD_ATUAL"), platform::ftCurrency);
        lotes.addField(QStringLiteral("QTD_BAIXA"), platform::ftCurrency);
        lotes.createDataSet();
        lote(1, "L-A", "5");
        lote(2, "L-B", "10");
    }
    // QTD_BAIXA starts at zero, so a quantity found there later was put there by the dialog or by
    // the test itself.
    void lote(int id, const char *numero, const char *atual)
    {
        lotes.append();
        lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(id);
        lotes.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(QString::fromLatin1(numero));
        lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(C(atual));
        lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(Currency());
        lotes.post();
    }
    // Adds a sale line that already holds this quantity of the lot, so the picker has less to
    // offer: 3 taken from lot 1 leaves 5 - 3 = 2.
    void tomadoPelaVenda(int id, const char *quantidade)
    {
        TItemVendaPdv item;
        item.numero = 1;
        item.lotes.push_back({id, C(quantidade)});
        venda.Acrescenta(item);
    }
    // Installed with the fixture, before a window exists. Texts pile up in order, so value(1) is
    // the second message unless the hook is cleared.
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    ClientDataSet lotes;
    TItensVendaAberta venda;
};

TEST_F(SeletorDeLotes, BalancesLessTheSaleAndTheRequiredTotal)
{
    tomadoPelaVenda(1, "3");
    TfrmBaixaLote janela(conexao(), lotes, venda);
    // The total that the chosen quantities must reach before F3 accepts.
    janela.cQtd = Currency(2);
    janela.show();
    ASSERT_EQ(janela.DBGrid1->rowCount(), 2);
    EXPECT_EQ(janela.DBGrid1->item(0, 2)->text(), QStringLiteral("2,00"));
    salvaTela(&janela, QStringLiteral("pos_baixa_lote"));
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(hook->texts().value(0), QStringLiteral("É necessário informar 2 lote(s) para baixar."));
    // Set by grid row: 1 + 0,5 = 1,50 is still short of 2, so the next F3 repeats the refusal.
    janela.DefineQuantidade(0, C("1"));
    janela.DefineQuantidade(1, C("0,5"));
    EXPECT_EQ(janela.lblQtde->text(), QStringLiteral("1,50"));
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(hook->texts().value(1), QStringLiteral("É necessário informar 2 lote(s) para baixar."));
    janela.DefineQuantidade(1, C("1"));
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    lotes.first();
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTD_BAIXA")).asCurrency(), C("1"));
    // The dataset carries the reduced balance too: 5 in stock less the 3 in the sale.
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTD_ATUAL")).asCurrency(), C("2"));
}

TEST_F(SeletorDeLotes, NothingTypedAndOnlyLotsWithBalance)
{
    tomadoPelaVenda(1, "5");
    TfrmBaixaLote janela(conexao(), lotes, venda);
    // Lot 1 has 5 - 5 = 0 left and gets no row, so L-B moves up to row 0 and grid rows no longer
    // match dataset positions.
    janela.bApenasComSaldo = true;
    janela.show();
    ASSERT_EQ(janela.DBGrid1->rowCount(), 1);
    EXPECT_EQ(janela.DBGrid1->item(0, 0)->text(), QStringLiteral("L-B"));
    // With no cQtd set, an empty choice gets the general message instead of the one about the
    // required total.
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(hook->texts().value(0), QStringLiteral("Informe os lotes a serem baixados."));
    EXPECT_NE(janela.result(), QDialog::Accepted);
    janela.DBGrid1->item(0, 3)->setText(QStringLiteral("abc"));
    EXPECT_EQ(hook->texts().value(1), QStringLiteral("Valor inválido."));
    EXPECT_EQ(janela.Total(), Currency());
}

// The open editor of the current row's quantity, where the typing goes.
QLineEdit *editor(TfrmBaixaLote &janela)
{
    // The open editor is found through the keyboard focus; a line edit outside the grid gives
    // null. Fetch it again after each move, because the grid opens another editor for another
    // cell.
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return e && janela.DBGrid1->isAncestorOf(e) ? e : nullptr;
}

TEST_F(SeletorDeLotes, TheQuantityColumnFromTheKeyboard)
{
    TfrmBaixaLote janela(conexao(), lotes, venda);
    janela.show();
    janela.activateWindow();
    // Focus exists only in the active window; without this wait editor() could return null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    ASSERT_EQ(janela.DBGrid1->currentColumn(), 3);
    ASSERT_NE(editor(janela), nullptr);
    // The minus key does nothing; Enter stores the quantity and goes to the next lot.
    QTest::keyClicks(editor(janela), QStringLiteral("-2"));
    EXPECT_EQ(editor(janela)->text(), QStringLiteral("2"));
    QTest::keyClick(editor(janela), Qt::Key_Return);
    EXPECT_EQ(janela.DBGrid1->item(0, 3)->text(), QStringLiteral("2,00"));
    EXPECT_EQ(janela.DBGrid1->currentRow(), 1);
    EXPECT_EQ(janela.DBGrid1->currentColumn(), 3);
    // Tab on the last lot stores it and goes to OK.
    ASSERT_NE(editor(janela), nullptr);
    QTest::keyClicks(editor(janela), QStringLiteral("1,5"));
    QTest::keyClick(editor(janela), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnOk"));
    // 2 from the first lot and 1,5 from the second.
    EXPECT_EQ(janela.lblQtde->text(), QStringLiteral("3,50"));
    // Another column chosen brings the selection back to the quantity.
    janela.DBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(janela.DBGrid1->currentColumn(), 3);
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(SeletorDeLotes, EscWhileTypingDropsTheQuantityAndCancels)
{
    TfrmBaixaLote janela(conexao(), lotes, venda);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    ASSERT_NE(editor(janela), nullptr);
    QTest::keyClicks(editor(janela), QStringLiteral("3"));
    // The key goes to the cell editor, not to the window, and one press must still close the
    // dialog.
    QTest::keyClick(editor(janela), Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    // The 3 was never stored, so it does not reach the total.
    EXPECT_EQ(janela.Total(), Currency());
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(SeletorDeLotes, TheLotsChosenBeforeForTheLineAreFilledIn)
{
    // A component's lots chosen earlier: 4 of L-B; the lot's QTD_BAIXA left by another use counts for
    // nothing.
    lotes.first();
    lotes.edit();
    lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(C("1"));
    lotes.post();
    TfrmBaixaLote janela(conexao(), lotes, venda);
    // Lots are matched by id, not by row: id 2 fills the second row and the first stays at zero
    // despite its old QTD_BAIXA.
    janela.MarcaLotes({{2, C("4"), 7}});
    janela.show();
    EXPECT_EQ(janela.DBGrid1->item(0, 3)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(janela.DBGrid1->item(1, 3)->text(), QStringLiteral("4,00"));
    EXPECT_EQ(janela.lblQtde->text(), QStringLiteral("4,00"));
    QTest::keyClick(&janela, Qt::Key_F3);
    ASSERT_EQ(janela.result(), QDialog::Accepted);
    lotes.last();
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTD_BAIXA")).asCurrency(), C("4"));
}

} // namespace
