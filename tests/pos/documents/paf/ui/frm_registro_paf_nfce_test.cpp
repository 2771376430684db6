// The register request dialog offscreen: its defaults, the product list from the keyboard, its refusals, the
// DAV control form, and its screenshot.
#include "pos/documents/paf/ui/frm_registro_paf_nfce.h"

#include "aplicacao_teste.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace tavil;

namespace {

// Each test starts with three products: an active one with a 13-digit barcode, an active one whose
// barcode is the word SEM, and an inactive one with an empty barcode.
class FrmRegistroPAFNFCe : public ::testing::Test
{
protected:
    platform::db::Connection &c = test::TestDatabase::instance().connection();

    void SetUp() override
    {
        // Qt needs the application object before the first widget is built, and the tests create
        // their dialogs after SetUp.
        aplicacaoTeste();
        test::TestDatabase::instance().emptyTables({"TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        produto(1, "CANETA AZUL", "A", "7891234567890");
        produto(2, "CANETA VERMELHA", "A", "SEM");
        produto(3, "CADERNO VELHO", "I", "");
    }

    // The texts are pasted into the SQL between quotes, so a description with an apostrophe would
    // break the statement. An empty barras is stored as '' and not as NULL.
    void produto(int id, const char *descricao, const char *status, const char *barras)
    {
        c.executeImmediate(
            QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS) values "
                           "(%1, '%2', 'UN', '%3')")
                .arg(id)
                .arg(QLatin1String(descricao), QLatin1String(status)));
        c.executeImmediate(
            QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                .arg(id));
        c.executeImmediate(
            QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (%1, '%2')")
                .arg(id)
                .arg(QLatin1String(barras)));
    }
};

} // namespace

// The dialog is confirmed without touching a field, so the values read afterwards are its
// defaults: a period from thirty days ago up to today, with the whole stock.
TEST_F(FrmRegistroPAFNFCe, OkUntouchedGivesTheLastThirtyDaysAndTheTotalStock)
{
    pos::TfrmRegistroPAFNFCe f(c);
    f.show();
    // The product panel stays disabled until the partial stock option is chosen.
    EXPECT_FALSE(f.findChild<QWidget *>("pnEstoque")->isEnabled());
    QTest::mouseClick(f.findChild<QPushButton *>("btOk"), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.DataInicial(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(f.DataFinal(), QDate::currentDate());
    EXPECT_TRUE(f.EstoqueTotal());
}

// Walks through one session in which each step builds on the list left by the one before: pick
// from the results, insert, meet three refusals, then delete.
TEST_F(FrmRegistroPAFNFCe, ChosenProductsFromTheKeyboard)
{
    auto hook = test::RecordingMessageHook::install();
    pos::TfrmRegistroPAFNFCe f(c);
    f.show();
    QTest::mouseClick(f.findChild<QRadioButton *>("rbEstoqueParcial"), Qt::LeftButton);
    ASSERT_TRUE(f.findChild<QWidget *>("pnEstoque")->isEnabled());
    auto *edt = f.findChild<QLineEdit *>("edtProduto");
    auto *inserir = f.findChild<QPushButton *>("btInserir");
    auto *resultados = f.findChild<QTableWidget *>("dbgProduto");
    QTest::keyClicks(edt, "CANETA");
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_TRUE(resultados->isVisible());
    EXPECT_EQ(resultados->rowCount(), 2);
    // The search leaves two rows; Down moves to the second one, CANETA VERMELHA, and Return takes
    // it.
    QTest::keyClick(resultados, Qt::Key_Down);
    QTest::keyClick(resultados, Qt::Key_Return);
    // The field shows 14 of the 15 characters of CANETA VERMELHA. Inserting this shortened text
    // must still find product 2, as the list of codes below confirms.
    EXPECT_EQ(edt->text(), "CANETA VERMELH");
    QTest::mouseClick(inserir, Qt::LeftButton);
    // The first pass adds product 1 and the second is refused as a duplicate. The field is cleared
    // by hand because the next keys would otherwise be added to whatever text a refusal leaves
    // there.
    for (int vez = 0; vez < 2; ++vez) {
        QTest::keyClicks(edt, "CANETA AZUL");
        QTest::mouseClick(inserir, Qt::LeftButton);
        edt->clear();
    }
    QTest::keyClicks(edt, "CADERNO");
    QTest::mouseClick(inserir, Qt::LeftButton);
    edt->clear();
    // The apostrophe has to reach the search as plain text: the expected outcome is the ordinary
    // not-found message, not a database error.
    QTest::keyClicks(edt, "L'AGUA");
    QTest::mouseClick(inserir, Qt::LeftButton);
    // One message for each refusal, in the order of the steps: the repeated CANETA AZUL, the
    // inactive CADERNO VELHO and the unknown L'AGUA. The successful inserts say nothing.
    EXPECT_EQ(hook->texts(), (QStringList{"Esse produto já foi confimado na relação.",
                                          "Esse produto se encontra INATIVO na sua tabela de estoque.",
                                          "Informe o código ou descrição do produto."}));
    ASSERT_EQ(f.cdsItensEstoque().Itens().size(), 2);
    // Items keep the order of insertion and their codes are filled to 14 digits. Product 2 has no
    // numeric barcode, so its id 2 becomes 00000000000002; product 1 gets one leading zero before
    // its 13 digits.
    EXPECT_EQ(f.cdsItensEstoque().Itens()[0].COD_BARRA, "00000000000002");
    EXPECT_EQ(f.cdsItensEstoque().Itens()[1].COD_BARRA, "07891234567890");
    EXPECT_EQ(f.cdsItensEstoque().Codigos(), (QList<int>{2, 1}));
    QDir().mkpath("screenshots");
    f.grab().save("screenshots/pos_paf_registro_paf_nfce.png");
    EXPECT_LE(f.sizeHint().height(), 768);

    auto *lista = f.findChild<QTableWidget *>("dbgListaProdutos");
    // The deletion works on the current row, so row 0, which holds product 2, is selected first.
    // The Yes is queued before the key press because the question is asked while the key is
    // handled.
    lista->setCurrentCell(0, 0);
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(lista, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.cdsItensEstoque().Codigos(), QList<int>{1});
    EXPECT_EQ(lista->rowCount(), 1);
}

// Delete on an empty list and Inserir with no text each give their own message, and neither puts
// anything in the list.
TEST_F(FrmRegistroPAFNFCe, EmptyListAndEmptyTextAreRefused)
{
    auto hook = test::RecordingMessageHook::install();
    pos::TfrmRegistroPAFNFCe f(c);
    f.show();
    QTest::mouseClick(f.findChild<QRadioButton *>("rbEstoqueParcial"), Qt::LeftButton);
    QTest::keyClick(f.findChild<QTableWidget *>("dbgListaProdutos"), Qt::Key_Delete);
    QTest::mouseClick(f.findChild<QPushButton *>("btInserir"), Qt::LeftButton);
    EXPECT_EQ(hook->texts(), (QStringList{"Nenhum item selecionado!", "Favor informar um produto."}));
    EXPECT_TRUE(f.cdsItensEstoque().Itens().isEmpty());
}

TEST_F(FrmRegistroPAFNFCe, DavControlAsksOnlyThePeriod)
{
    pos::TfrmRegistroPAFNFCe f(c);
    // The mode is switched before show, so the visibility checks below see the form as the user
    // first gets it.
    f.ModoControleDAV();
    f.show();
    EXPECT_EQ(f.windowTitle(), "Controle dos DAVs");
    // isVisible is true only when the parents are shown as well, so these checks mean something
    // only after show.
    EXPECT_FALSE(f.findChild<QGroupBox *>("GroupBox1")->isVisible());
    EXPECT_FALSE(f.findChild<QWidget *>("pnEstoque")->isVisible());
    EXPECT_TRUE(f.findChild<QDateEdit *>("dtpInicial")->isVisible());
    QDir().mkpath("screenshots");
    f.grab().save("screenshots/pos_paf_controle_dav.png");
}
