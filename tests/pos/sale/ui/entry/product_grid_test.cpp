/*
 * Drives the sale screen's product search offscreen, from typed text to the item rung up. A test
 * creates the screen with criaELiga, opens a sale through abreEDigita and types, and the key
 * events arm TimerConsultaProdutos. The tests then call the timer's handler themselves instead of
 * waiting for it, so the grid is filled at a known moment. From there keys sent to the command
 * line or the grid move the focus, choose a row, leave the search or load more rows.
 */
#include <QTableWidget>
#include <QTimer>

#include "pos/sale/entry/grid_line.h"
#include "pos/sale/ui/entry/product_grid.h"
#include "registro_tela_fixture.h"

using namespace tela_venda_teste;

namespace {

// Adds two rice products and 60 numbered ones to the three of RegistroNaTela, 65 in all, so that a
// full listing does not fit in one page of 50.
class GradeNaTela : public RegistroNaTela
{
protected:
    void maisProdutos() override
    {
        // Only this product carries "AR-55", so the search for "AR-5" has one row to find although
        // neither name contains that text.
        rotinas_teste::produto({1, QStringLiteral("TIPO 1 ARROZ"), QString(), QStringLiteral("AR-55")});
        // Shares "ARROZ" with product 1 but lacks "TIPO", so it must drop out of the search for
        // "arroz tipo".
        rotinas_teste::produto({2, QStringLiteral("ARROZ INTEGRAL")});
        executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 4 where ID_ESTOQUE in (1, 2)"));
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 12.5 where ID_IDENTIFICADOR in (1, 2)"));
        // A price that starts and ends today; product 1 must show 3,50 from here and not its list
        // price of 4,00.
        executa(QStringLiteral("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, DT_INICIO, DT_FIM) "
                               "values (1, 3.5, current_date, current_date)"));
        for (int i = 0; i < 60; ++i)
            rotinas_teste::produto({1000 + i, QStringLiteral("PAGINA %1").arg(1000 + i)});
    }

    TGradeProdutosTela &grade() { return *registro->gradeProdutos(); }

    // The screen active (focus moves between its widgets), F2 (no cash-opening receipt), then the text.
    void abreEDigita(const QString &texto)
    {
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        tela->EditComando->setFocus();
        hook->answers = {platform::AnswerNo};
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        ASSERT_TRUE(tela->bCupomAberto);
        // Sends a press and a release for each character, which setText would not do, and the
        // search depends on those key events. An empty text sends nothing.
        QTest::keyClicks(tela->EditComando, texto);
    }
};

TEST_F(GradeNaTela, ChoosingARowRingsItUpAfterTheTypedQuantity)
{
    // Traced: "3*arroz tipo" searches for "arroz tipo", finds one row, and Return sells 3 at 3,50,
    // giving 10,50.
    ASSERT_TRUE(criaELiga());
    abreEDigita(QStringLiteral("3*arroz tipo"));
    EXPECT_TRUE(grade().TimerConsultaProdutos->isActive());
    // The quantity prefix "3*" is left out of the search text.
    EXPECT_EQ(grade().sProdutoConsultaTimer, QStringLiteral("arroz tipo"));
    grade().TimerConsultaProdutosTimer();
    QTableWidget *g = tela->DBGridProdutos;
    ASSERT_TRUE(g->isVisible());
    // The words match in either order: "arroz tipo" finds "TIPO 1 ARROZ".
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("TIPO 1 ARROZ"));
    salvaTela(tela.get(), QStringLiteral("pos_grade_produtos"));
    // Down moves into the grid: the row's description, stock and today's price.
    QTest::keyClick(tela->EditComando, Qt::Key_Down);
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("TIPO 1 ARROZ"));
    EXPECT_EQ(tela->LabelQuantidade->text(), QStringLiteral("Qtd em estoque:"));
    EXPECT_EQ(tela->LabelQtdValor->text(), QStringLiteral("12,50"));
    EXPECT_EQ(tela->LabelUnitarioValor->text(), QStringLiteral("3,50"));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(tela->EditComando->hasFocus());
    ASSERT_EQ(tela->GridCupom->model()->rowCount(), 1);
    const TLinhaCupom linha = LeLinhaCupom(tela->GridCupom->model()->index(0, 0).data().toString());
    EXPECT_EQ(linha.descricao, QStringLiteral("TIPO 1 ARROZ"));
    EXPECT_EQ(linha.quantidade, QStringLiteral("3,00"));
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("10,50"));
}

TEST_F(GradeNaTela, EscInTheGridEmptiesTheCommandLine)
{
    ASSERT_TRUE(criaELiga());
    abreEDigita(QStringLiteral("AR-5"));
    grade().TimerConsultaProdutosTimer();
    ASSERT_EQ(tela->DBGridProdutos->rowCount(), 1);
    QTest::keyClick(tela->EditComando, Qt::Key_Down);
    QTest::keyClick(tela->DBGridProdutos, Qt::Key_Escape);
    EXPECT_FALSE(tela->DBGridProdutos->isVisible());
    EXPECT_TRUE(tela->EditComando->text().isEmpty());
    EXPECT_TRUE(tela->LabelDisplay->text().isEmpty());
    EXPECT_TRUE(tela->EditComando->hasFocus());
    // The labels that showed the stock of the selected row go back to the quantity of the sale.
    EXPECT_EQ(tela->LabelQuantidade->text(), QStringLiteral("Quantidade:"));
    EXPECT_EQ(tela->LabelQtdValor->text(), QStringLiteral("0,00"));
    // Esc leaves the search only; the sale stays open with no item.
    EXPECT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 0);
}

TEST_F(GradeNaTela, WhenTheSearchStarts)
{
    ASSERT_TRUE(criaELiga());
    // No sale open: typing lists nothing.
    QTest::keyClicks(tela->EditComando, QStringLiteral("arroz"));
    EXPECT_FALSE(grade().TimerConsultaProdutos->isActive());
    tela->EditComando->clear();
    // Three characters, or digits, are not enough.
    abreEDigita(QStringLiteral("arr"));
    EXPECT_FALSE(grade().TimerConsultaProdutos->isActive());
    tela->EditComando->setText(QStringLiteral("7891"));
    // Makes "78912", five characters, so it is the digits and not the length that hold the search
    // back.
    QTest::keyClick(tela->EditComando, Qt::Key_2);
    EXPECT_FALSE(grade().TimerConsultaProdutos->isActive());
    // Items by bar code only: no search.
    tela->FLancarSomenteCodBarras = true;
    tela->EditComando->setText(QStringLiteral("arro"));
    // Makes "arroz", which is long enough to search, so only the flag can stop it here.
    QTest::keyClick(tela->EditComando, Qt::Key_Z);
    EXPECT_FALSE(grade().TimerConsultaProdutos->isActive());
    tela->FLancarSomenteCodBarras = false;
    // With the flag off again, the next key arms the search over the text already there.
    QTest::keyClick(tela->EditComando, Qt::Key_Space);
    EXPECT_TRUE(grade().TimerConsultaProdutos->isActive());
    // A key pressed stops the waiting search.
    QTest::keyPress(tela->EditComando, Qt::Key_A);
    EXPECT_FALSE(grade().TimerConsultaProdutos->isActive());
    // The release arms the timer, so a held key keeps the search waiting.
    QTest::keyRelease(tela->EditComando, Qt::Key_A);
    EXPECT_TRUE(grade().TimerConsultaProdutos->isActive());
}

TEST_F(GradeNaTela, F7ListsEveryProductAPageAtATime)
{
    ASSERT_TRUE(criaELiga());
    abreEDigita(QString());
    QTest::keyClick(tela->EditComando, Qt::Key_F7);
    ASSERT_TRUE(grade().TimerConsultaProdutos->isActive());
    grade().TimerConsultaProdutosTimer();
    QTableWidget *g = tela->DBGridProdutos;
    ASSERT_TRUE(g->isVisible());
    // The first page only; Ctrl+End must then load the 15 rows left to reach 65.
    EXPECT_EQ(g->rowCount(), 50);
    QTest::keyClick(tela->EditComando, Qt::Key_PageDown);
    ASSERT_TRUE(g->hasFocus());
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), 65); // 60 pages of "PAGINA", 3 of the screen's own and 2 of rice
    // Rows are never deleted.
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), 65);
}

} // namespace
