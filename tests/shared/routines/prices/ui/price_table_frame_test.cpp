/*
 * Drives the price table search frame inside a real window, against two price tables stored in the
 * test database. The fixture rebuilds rows, window and frame for each test; the tests then fill
 * the edit box or move the grid's current cell and call the frame's Enter handlers directly,
 * without sending key events. Results are read back from the selected id, the text and the
 * visibility of the widgets. Some tests also save a picture of the window.
 */
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "price_tables_fixture.h"
#include "shared/routines/prices/ui/price_table_frame.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using shared::TfraPesqTabelaPrecos;

namespace {

// The frame is created with janela as its parent, so the window deletes it and the raw pointer
// must not be deleted by a test.
class FramePesqTabelaPrecos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs a QApplication before the first widget, and allows one per process, so it is
        // built only if none exists. It keeps a reference to argc and uses argv for its whole
        // life, which is why they are static.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_prices_frame";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        auto &tdb = test::TestDatabase::instance();
        tdb.emptyTables({QStringLiteral("TB_EST_TAB_PRECO")});
        // Both descriptions start with "Abc", so one prefix matches two rows and cannot settle on
        // a table by itself.
        test::InsereTabelaPreco(tdb.connection(), 12, QStringLiteral("Abc Atacado"), 0, 0,
                                QStringLiteral("10"));
        test::InsereTabelaPreco(tdb.connection(), 13, QStringLiteral("Abc Varejo"), 0, 0,
                                QStringLiteral("5"));
        hook = test::RecordingMessageHook::install();
        janela = std::make_unique<QWidget>();
        janela->resize(320, 260);
        auto *l = new QVBoxLayout(janela.get());
        frame = new TfraPesqTabelaPrecos(tdb.connection(), janela.get());
        l->addWidget(frame);
        l->addStretch();
        frame->setUsar_Tab_Preco(true);
        frame->DataSet_Itens = &itens;
        // A widget reports isVisible() only when its ancestors are shown too, so without this the
        // visibility checks on the grid would fail.
        janela->show();
        QApplication::processEvents();
    }

    static void foto(QWidget *w, const QString &nome)
    {
        // Lets pending layout and paint events run first, so the picture shows the state the test
        // has just reached.
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }

    std::unique_ptr<QWidget> janela;
    TfraPesqTabelaPrecos *frame = nullptr;
    std::vector<shared::TLinhaTabelaPreco> itens;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(FramePesqTabelaPrecos, TypedPrefixDropsTheListAndEnterChooses)
{
    // Lower case "abc" finds "Abc Atacado" and "Abc Varejo", so the match ignores case. The list
    // opens with 2 rows and the selection stays 0 until a row is confirmed.
    frame->edtTab_Preco->setText(QStringLiteral("abc"));
    frame->edtTab_PrecoEnter();
    EXPECT_TRUE(frame->DBGridTabPreco->isVisible());
    EXPECT_EQ(frame->DBGridTabPreco->rowCount(), 2);
    EXPECT_EQ(frame->Selecionada(), 0);
    foto(janela.get(), QStringLiteral("TfraPesqTabelaPrecos_lista"));
    // Row 1 is the second match, id 13. Enter on the grid selects it, copies its description to
    // the edit box and closes the list.
    frame->DBGridTabPreco->setCurrentCell(1, 0);
    frame->DBGridTabPrecoEnter();
    EXPECT_EQ(frame->Selecionada(), 13);
    EXPECT_EQ(frame->edtTab_Preco->text(), QStringLiteral("Abc Varejo"));
    EXPECT_FALSE(frame->DBGridTabPreco->isVisible());
    foto(janela.get(), QStringLiteral("TfraPesqTabelaPrecos"));
}

TEST_F(FramePesqTabelaPrecos, ListModeShowsEveryActiveTable)
{
    frame->setTabelaPreco(12, false, false);
    frame->setModoListar(true);
    EXPECT_FALSE(frame->edtTab_Preco->isVisible());
    EXPECT_EQ(frame->DBGridTabPreco->rowCount(), 3); // with the empty row for no table
    // Row 0 is the empty one, so table 12, chosen before the mode changed, is highlighted in row 1
    // and table 13 is in row 2.
    EXPECT_EQ(frame->DBGridTabPreco->currentRow(), 1);
    frame->DBGridTabPreco->setCurrentCell(2, 0);
    // In list mode the table read is the highlighted row; the selection changes on Enter.
    EXPECT_EQ(frame->Tabela_Preco().iID, 13);
    EXPECT_EQ(frame->Selecionada(), 12);
    frame->DBGridTabPrecoEnter();
    EXPECT_EQ(frame->Selecionada(), 13);
    foto(janela.get(), QStringLiteral("TfraPesqTabelaPrecos_modo_lista"));
}

TEST_F(FramePesqTabelaPrecos, LeavingWithAnUnconfirmedNameCollapsesTheListAndKeepsTheFocus)
{
    // The focus needs another widget to go to; this one plays the next field of the form.
    auto *depois = new QLineEdit(janela.get());
    depois->setObjectName(QStringLiteral("edtDepois"));
    janela->layout()->addWidget(depois);
    // Keyboard focus is only effective in the active window, so hasFocus() below depends on this.
    janela->activateWindow();
    frame->edtTab_Preco->setFocus();
    QApplication::processEvents();

    // A prefix drops the list; leaving without confirming collapses it and keeps the user in the frame.
    frame->edtTab_Preco->setText(QStringLiteral("abc"));
    frame->edtTab_PrecoEnter();
    // Stops here if the list never opened, since the check that it collapsed would then pass
    // without proving anything.
    ASSERT_TRUE(frame->DBGridTabPreco->isVisible());
    depois->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(frame->DBGridTabPreco->isVisible());
    EXPECT_TRUE(frame->edtTab_Preco->hasFocus());
    EXPECT_EQ(frame->Selecionada(), 0);

    // A confirmed table lets the focus go.
    frame->edtTab_Preco->setText(QStringLiteral("12"));
    // A typed id picks the table at once: "12" selects table 12 and the text becomes its
    // description, with no list step between.
    frame->edtTab_PrecoEnter();
    ASSERT_EQ(frame->Selecionada(), 12);
    depois->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(depois->hasFocus());
    EXPECT_EQ(frame->edtTab_Preco->text(), QStringLiteral("Abc Atacado"));
}

TEST_F(FramePesqTabelaPrecos, TablesOffDisableTheEditBox)
{
    frame->setUsar_Tab_Preco(false);
    EXPECT_FALSE(frame->edtTab_Preco->isEnabled());
    EXPECT_TRUE(frame->edtTab_Preco->isReadOnly());
}

} // namespace
