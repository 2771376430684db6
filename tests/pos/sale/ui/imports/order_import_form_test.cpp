// The order window offscreen on the test database: Enter on the number and the name, the instalments of
// the current order, the question and the hook for one order, several marked with Space and F3, and the
// refusals (nothing found, observations with several).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "../tela_venda_fixture.h"
#include "pos/sale/ui/imports/order_import_form.h"
#include "pos/station/station_files.h"
#include "shared/routines/settings/ini_access.h"

using namespace tela_venda_teste;

namespace {

// Drives the order window by key presses and mouse clicks against rows seeded in the test
// database, then checks the grids, the recorded messages and what the window handed over. SetUp
// empties and refills the tables, and janela() opens a window on a fixed day with its importa
// callback replaced by one that appends to three lists. The message hook stands in for the
// cashier: an answer has to be queued before the key that raises the question, and the texts shown
// are read back afterwards. The instalment parameter and the stored filter belong to the station
// and outlive a window, so tests that change them do it in a fixed order.
class JanelaDav : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        hook = test::RecordingMessageHook::install();
        // Leftover orders would change the row counts the tests expect. Instalments and items come
        // before the orders they point to, and orders before their customers and sellers.
        test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_PARCELAS", "TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA",
                                                    "TB_CLIENTE", "TB_FUNCIONARIO"});
        // Two orders of one customer, both dated December 2026. 123 is the pedido: seller 4, total
        // 100, two instalments of 50. 124 is the orçamento: seller 5, total 30, no instalments.
        // The different modules feed the filter tests, and the different sellers feed the question
        // about mixed sellers.
        for (const char *sql : {
                 "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'MARIA', 'A')",
                 "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (5, 'PEDRO', 'A')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (8, 'JOSE DA SILVA')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "DT_VALIDA) values (123, 4, 8, 4, 1, '2026-12-10', '2026-12-31')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "DT_VALIDA) values (124, 17, 8, 5, 1, '2026-12-20', '2027-01-10')",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (1, 123, 100, 0)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (2, 124, 30, 0)",
                 "insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, DT_VENCTO, VALOR) values "
                 "(11, 123, '2027-01-10', 50)",
                 "insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, DT_VENCTO, VALOR) values "
                 "(12, 123, '2027-02-10', 50)"})
            executa(QString::fromUtf8(sql));
        // Instalments are on unless a test says otherwise. A test that wants them off changes the
        // parameter before it calls janela().
        estacao_teste::parametro(QStringLiteral("DAV-GERARPARCELAS"), QStringLiteral("S"));
    }
    // The parameter is kept outside the fixture, so it is set back to a null string or the "S" or
    // "N" of one test would carry over to the next.
    void TearDown() override { estacao_teste::parametro(QStringLiteral("DAV-GERARPARCELAS"), QString()); }
    // Reads the filter from the station's ini instead of from the window. The default "?" is none
    // of the stored values "0", "1" and "2", so a key that was never written cannot pass for one
    // of them.
    static QString filtroGuardado()
    {
        return shared::LeParametroIni(ArquivoIniEstacao(), QStringLiteral("CFE"),
                                      QStringLiteral("FiltroDAVs"), platform::ftString, QStringLiteral("?"))
            .toString();
    }
    // Column 1 holds the order number. The rows are taken from top to bottom, so comparing this
    // list checks the sort order as well as which orders are shown.
    static QStringList numeros(const TFormImportaDav &j)
    {
        QStringList r;
        for (int i = 0; i < j.dbgDavs->rowCount(); ++i)
            r << j.dbgDavs->item(i, 1)->text();
        return r;
    }
    // ja holds the orders already in the sale, which the search leaves out. hoje replaces the real
    // date: with the default 31/12/2026 both seeded orders fall in the window's month, and 123 is
    // on its last valid day.
    std::unique_ptr<TFormImportaDav> janela(QList<int> ja = {}, QDate hoje = QDate(2026, 12, 31))
    {
        auto j = std::make_unique<TFormImportaDav>(conexao(), ja, hoje);
        // Each call adds one entry to each of the three lists, so equal positions describe the
        // same import. ids goes in as a single element: {{123, 124}} means one call with two
        // orders, not two calls.
        j->importa = [this](const QList<int> &ids, bool obs, bool valida) {
            importados << ids;
            observacoes.push_back(obs);
            validaVendedor.push_back(valida);
        };
        j->show();
        // Qt gives keyboard focus to widgets of the active window. Without this the hasFocus()
        // checks and the tests that depend on leaving a field would not work offscreen.
        QApplication::setActiveWindow(j.get());
        return j;
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
    QList<QList<int>> importados;
    std::vector<bool> observacoes, validaVendedor;
};

TEST_F(JanelaDav, NumberSearchInstalmentsAndOneOrderImported)
{
    auto j = janela();
    j->edtNumero->setText(QStringLiteral("123"));
    // Enter in the number field runs the search, and the order found becomes the current row,
    // which also fills the instalment grid checked below.
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    ASSERT_EQ(j->dbgDavs->rowCount(), 1);
    EXPECT_EQ(j->dbgDavs->item(0, 4)->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(j->dbgDavs->item(0, 6)->text(), QStringLiteral("100,00"));
    ASSERT_EQ(j->DBGridFatura->rowCount(), 2);
    // The document number is the order number padded to seven digits plus the instalment's
    // position: order 123 gives 0000123, then -01 for the January instalment and -02 for the
    // February one.
    EXPECT_EQ(j->DBGridFatura->item(0, 1)->text(), QStringLiteral("0000123-01"));
    EXPECT_EQ(j->DBGridFatura->item(1, 1)->text(), QStringLiteral("0000123-02"));
    // The focus has moved from the number to the result, so a second Enter means "import this
    // order" and does not search again.
    EXPECT_TRUE(j->dbgDavs->hasFocus());
    salvaTela(j.get(), QStringLiteral("importacao_dav"));
    j->cbImpOBS->setChecked(true);
    // Queued before Enter because the question is asked and answered inside the key press.
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(j->dbgDavs, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja importar o pedido de venda nº 123 para finalizar a venda?"));
    EXPECT_EQ(importados, QList<QList<int>>{{123}});
    EXPECT_EQ(observacoes, std::vector<bool>{true});
    EXPECT_EQ(j->result(), int(QDialog::Accepted));
}

// The result's and the instalments' dates centred and amounts to the right, every column inside its grid
// (the horizontal scroll bar is off); the mark column 20 wide when shown.
TEST_F(JanelaDav, ColumnAlignmentsAndTheMarkColumn)
{
    auto j = janela();
    j->edtNumero->setText(QStringLiteral("123"));
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    ASSERT_EQ(j->dbgDavs->rowCount(), 1);
    ASSERT_EQ(j->DBGridFatura->rowCount(), 2);
    // One expected alignment for each column, by column index. The hidden mark column keeps its
    // entry in the first list so that the later indexes still match.
    const struct
    {
        QTableWidget *grade;
        QList<Qt::Alignment> alinhamentos;
    } casos[] = {
        {j->dbgDavs,
         {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft,
          Qt::AlignRight}},
        {j->DBGridFatura, {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.grade->objectName().toStdString());
        int soma = 0;
        for (int col = 0; col < c.grade->columnCount(); ++col) {
            // A hidden column takes no room, so its width stays out of the sum.
            if (!c.grade->isColumnHidden(col))
                soma += c.grade->columnWidth(col);
            if (col == 0 && c.grade == j->dbgDavs)
                continue; // the mark column, hidden here
            // textAlignment() also carries the vertical bits. They are masked off so that a
            // vertically centred cell compares equal to a plain horizontal value.
            const Qt::Alignment a =
                Qt::Alignment(c.grade->item(0, col)->textAlignment()) & Qt::AlignHorizontal_Mask;
            EXPECT_EQ(a == Qt::AlignLeading ? Qt::AlignLeft : a, c.alinhamentos[col]) << col;
        }
        // With no scroll bar, a sum wider than the viewport would leave the last column cut off
        // and out of reach.
        EXPECT_LE(soma, c.grade->viewport()->width());
    }
    EXPECT_EQ(j->DBGridFatura->item(0, 3)->text(), QStringLiteral("50,00"));
    j->cbSelecMultiplos->setChecked(true);
    EXPECT_EQ(j->dbgDavs->columnWidth(0), 20);
    int soma = 0;
    // No column is skipped this time: the mark column is now shown, and its 20 pixels have to fit
    // as well.
    for (int col = 0; col < j->dbgDavs->columnCount(); ++col)
        soma += j->dbgDavs->columnWidth(col);
    EXPECT_LE(soma, j->dbgDavs->viewport()->width());
    j->cbSelecMultiplos->setChecked(false);
}

TEST_F(JanelaDav, NothingFoundAndOrdersOfTheSaleLeftOut)
{
    // Order 123 is passed as already in the sale, so searching for it by number finds nothing
    // although it exists in the table.
    auto j = janela({123});
    j->edtNumero->setText(QStringLiteral("123"));
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum pedido/orçamento encontrado na pesquisa."));
    // The number is emptied after a failed search.
    EXPECT_TRUE(j->edtNumero->text().isEmpty());
    j->edtNome->setText(QStringLiteral("SILVA"));
    // The name matches inside "JOSE DA SILVA". Both orders belong to that customer, so finding 124
    // alone shows that the name search leaves out 123 too.
    QTest::keyClick(j->edtNome, Qt::Key_Return);
    ASSERT_EQ(j->dbgDavs->rowCount(), 1);
    EXPECT_EQ(j->dbgDavs->item(0, 1)->text(), QStringLiteral("124"));
    hook->answers = {platform::AnswerNo};
    // The key goes to the window itself and not to a grid or field. The question then names the
    // kind of document, here an orçamento.
    QTest::keyClick(j.get(), Qt::Key_F3);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Deseja importar o orçamento nº 124")));
    EXPECT_TRUE(importados.isEmpty()); // answered No
}

TEST_F(JanelaDav, SeveralMarkedWithMixedSellers)
{
    auto j = janela();
    j->cbSelecMultiplos->setChecked(true); // searches at once
    ASSERT_EQ(j->dbgDavs->rowCount(), 2);
    // A number picks out a single order, so the field is disabled while several can be marked.
    EXPECT_FALSE(j->edtNumero->isEnabled());
    j->dbgDavs->setFocus();
    // Space marks the current row, so each row has to be made current before the key is sent.
    j->dbgDavs->setCurrentCell(0, 1);
    QTest::keyClick(j->dbgDavs, Qt::Key_Space);
    j->dbgDavs->setCurrentCell(1, 1);
    QTest::keyClick(j->dbgDavs, Qt::Key_Space);
    j->cbImpOBS->setChecked(true);
    // An observation can come from one order at a time. With two marked, F3 stops at this message
    // and importa is not called.
    QTest::keyClick(j.get(), Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não é possível importar a observação para o documento fiscal "
                                                   "quando importado múltiplos documentos."));
    EXPECT_TRUE(importados.isEmpty());
    j->cbImpOBS->setChecked(false);
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(j.get(), Qt::Key_F3);
    // One message carries both warnings, the instalment notice first and the sellers after it, and
    // one Yes accepts both. Order 123 has seller 4 and order 124 seller 5.
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("vendedores diferentes")));
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("Não é possível importar o parcelamento para o documento fiscal quando importado "
                       "múltiplos documentos.")));
    EXPECT_EQ(importados, (QList<QList<int>>{{123, 124}})); // the month's orders in number order
    EXPECT_EQ(validaVendedor, std::vector<bool>{false}); // the sale keeps the logged-in user
}

// Without DAV-GERARPARCELAS "S" the instalment grid is hidden, the result reaches its bottom, no instalment
// is read and several marked orders are asked about without the instalment notice.
TEST_F(JanelaDav, NoInstalmentGridUnlessTheBackOfficeGeneratesThem)
{
    // Set before janela(), since the window is expected to come up with the grid already hidden.
    estacao_teste::parametro(QStringLiteral("DAV-GERARPARCELAS"), QStringLiteral("N"));
    auto j = janela();
    EXPECT_TRUE(j->DBGridFatura->isHidden());
    // QRect::bottom() is the last pixel row inside the rectangle, so 399 means that the grid ends
    // at 400.
    EXPECT_EQ(j->dbgDavs->geometry().bottom(), 399);
    j->edtNumero->setText(QStringLiteral("123"));
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    ASSERT_EQ(j->dbgDavs->rowCount(), 1);
    // Order 123 does have two instalments in the table. Zero rows shows that they were not loaded,
    // not that there were none.
    EXPECT_EQ(j->DBGridFatura->rowCount(), 0);
    j->cbSelecMultiplos->setChecked(true);
    ASSERT_EQ(j->dbgDavs->rowCount(), 2);
    for (int linha : {0, 1}) {
        j->dbgDavs->setCurrentCell(linha, 1);
        QTest::keyClick(j->dbgDavs, Qt::Key_Space);
    }
    // No is enough here, as the test looks at the wording of the question and not at an import.
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(j.get(), Qt::Key_F3);
    EXPECT_FALSE(hook->texts().last().contains(QStringLiteral("parcelamento")));
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Os DAVs selecionados possuem vendedores")));
}

// A click on the filter searches and the station keeps the filter; the next window opens on it with its
// search already run.
TEST_F(JanelaDav, FilterClickSearchesAndIsRestoredWithItsSearch)
{
    {
        // The inner block destroys this window before the next one is made, so the second window
        // can take its filter from nowhere but the station.
        auto j = janela();
        EXPECT_TRUE(j->rbTodos->isChecked());
        EXPECT_EQ(j->dbgDavs->rowCount(), 0);
        // A radio button reacts to clicks on its indicator and label, not on its whole area. The
        // point near the left edge hits the indicator, while the default centre could miss it.
        QTest::mouseClick(j->rbOrcamentos, Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_EQ(numeros(*j), QStringList{QStringLiteral("124")});
        EXPECT_EQ(filtroGuardado(), QStringLiteral("2"));
        QTest::mouseClick(j->rbPedidos, Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_EQ(numeros(*j), QStringList{QStringLiteral("123")});
        EXPECT_EQ(filtroGuardado(), QStringLiteral("1"));
        // Closing without an import does not undo the filter: it was stored at the click, and the
        // next window opens on it.
        j->reject();
    }
    {
        auto j = janela();
        EXPECT_TRUE(j->rbPedidos->isChecked());
        EXPECT_EQ(numeros(*j), QStringList{QStringLiteral("123")});
        QTest::mouseClick(j->rbTodos, Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_EQ(numeros(*j), (QStringList{QStringLiteral("123"), QStringLiteral("124")}));
        EXPECT_EQ(filtroGuardado(), QStringLiteral("0"));
        j->reject();
    }
    // "Todos" restored runs no search.
    auto j = janela();
    EXPECT_TRUE(j->rbTodos->isChecked());
    EXPECT_EQ(j->dbgDavs->rowCount(), 0);
}

// A number searches alone and empties the name; leaving the start date empties the number and searches
// by the dates, with no message of its own (the cashier clicks the name field).
TEST_F(JanelaDav, NumberEmptiesTheNameAndLeavingTheStartDateSearches)
{
    auto j = janela();
    j->edtNome->setText(QStringLiteral("SILVA"));
    j->edtNumero->setText(QStringLiteral("123"));
    // The name alone would match both orders. Getting 123 by itself shows that the number decided
    // the search.
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    EXPECT_EQ(numeros(*j), QStringList{QStringLiteral("123")});
    EXPECT_TRUE(j->edtNome->text().isEmpty());
    // Typed without Enter, so the result still shows 123 and a number is waiting when the start
    // date loses the focus.
    j->edtNumero->setText(QStringLiteral("124"));
    j->dtpInicial->setFocus();
    ASSERT_TRUE(j->dtpInicial->hasFocus());
    // The count is taken once and compared at the end, so it covers both searches made by leaving
    // the start date.
    const auto mensagens = hook->texts().size();
    QTest::mouseClick(j->edtNome, Qt::LeftButton);
    EXPECT_TRUE(j->edtNome->hasFocus());
    EXPECT_TRUE(j->edtNumero->text().isEmpty());
    EXPECT_EQ(numeros(*j), (QStringList{QStringLiteral("123"), QStringLiteral("124")}));
    // Nothing in the period: the result empties without a message.
    j->dtpInicial->setDate(QDate(2026, 11, 1));
    j->dtpFinal->setDate(QDate(2026, 11, 30));
    // The earlier click left the focus on the name. The start date must have it again before it
    // can be left a second time.
    j->dtpInicial->setFocus();
    QTest::mouseClick(j->edtNome, Qt::LeftButton);
    EXPECT_EQ(j->dbgDavs->rowCount(), 0);
    EXPECT_EQ(hook->texts().size(), mensagens);
}

// F3 with the focus on the start date imports the order shown: the window's closing is no leaving of the
// field, so nothing is searched again.
TEST_F(JanelaDav, F3FromTheStartDateImportsTheOrderShown)
{
    auto j = janela();
    j->edtNumero->setText(QStringLiteral("123"));
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    ASSERT_EQ(numeros(*j), QStringList{QStringLiteral("123")});
    j->dtpInicial->setFocus();
    ASSERT_TRUE(j->dtpInicial->hasFocus());
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(j->dtpInicial, Qt::Key_F3);
    EXPECT_EQ(importados, QList<QList<int>>{{123}});
    EXPECT_EQ(j->result(), int(QDialog::Accepted));
    // Had closing counted as leaving the field, the number would be empty and the grid would show
    // both December orders.
    EXPECT_EQ(j->edtNumero->text(), QStringLiteral("123"));
    EXPECT_EQ(numeros(*j), QStringList{QStringLiteral("123")});
}

// An order past its validity or without one is listed in red; in multiple selection the mark is a check
// box ticked by Space, and the customer column gives the mark column its room.
TEST_F(JanelaDav, UndatedOrExpiredInRedAndTheMarkIsACheckBox)
{
    // DT_VALIDA is not given, so the order has a null validity date.
    executa(QStringLiteral(
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, "
        "DT_PEDIDO) values (125, 17, 8, 4, 1, '2026-12-15')"));
    executa(
        QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values "
                       "(3, 125, 20, 0)"));
    // The chosen day lies between the two validity dates, so 123 has expired and 124 has not.
    auto j = janela(QList<int>{}, QDate(2027, 1, 5));
    const int cliente = j->dbgDavs->columnWidth(4), vendedor = j->dbgDavs->columnWidth(5);
    j->cbSelecMultiplos->setChecked(true);
    // The 20 pixels of the mark column plus one come out of the customer column. The seller column
    // keeps its width.
    EXPECT_EQ(j->dbgDavs->columnWidth(4), cliente - 21);
    EXPECT_EQ(j->dbgDavs->columnWidth(5), vendedor);
    EXPECT_FALSE(j->dbgDavs->isColumnHidden(0));
    // Today 05/01/2027: 123 expired on 31/12/2026, 124 valid until 10/01/2027, 125 without a validity date.
    j->dtpInicial->setDate(QDate(2026, 12, 1));
    j->dtpFinal->setDate(QDate(2026, 12, 31));
    QTest::keyClick(j->dtpFinal, Qt::Key_Return);
    ASSERT_EQ(numeros(*j),
              (QStringList{QStringLiteral("123"), QStringLiteral("124"), QStringLiteral("125")}));
    // By row: 123 expired, 124 still valid, 125 without a date.
    const QList<bool> vermelhas{true, false, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(j->dbgDavs->item(i, 4)->foreground().color() == QColor(Qt::red), vermelhas[i]) << i;
        EXPECT_EQ(j->dbgDavs->item(i, 0)->checkState(), Qt::Unchecked) << i;
    }
    j->dbgDavs->setFocus();
    j->dbgDavs->setCurrentCell(1, 1);
    QTest::keyClick(j->dbgDavs, Qt::Key_Space);
    EXPECT_EQ(j->dbgDavs->item(1, 0)->checkState(), Qt::Checked);
    salvaTela(j.get(), QStringLiteral("importacao_dav_marcas"));
    j->cbSelecMultiplos->setChecked(false);
    EXPECT_EQ(j->dbgDavs->columnWidth(4), cliente);
    EXPECT_TRUE(j->dbgDavs->isColumnHidden(0));
}

// A month of more orders than one page of the search lists them all.
TEST_F(JanelaDav, EveryOrderOfTheMonthListed)
{
    // 200 orders, 1000 to 1199, join the two from SetUp, which makes the 202 rows expected below.
    // Each item reuses its order's number as ID, clear of items 1 and 2.
    for (int id = 1000; id < 1200; ++id) {
        executa(QStringLiteral(
                    "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, "
                    "ID_STATUS, DT_PEDIDO, DT_VALIDA) values (%1, 4, 8, 4, 1, '2026-12-05', '2026-12-31')")
                    .arg(id));
        executa(QStringLiteral(
                    "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values "
                    "(%1, %1, 10, 0)")
                    .arg(id));
    }
    auto j = janela();
    QTest::keyClick(j->dtpFinal, Qt::Key_Return);
    ASSERT_EQ(j->dbgDavs->rowCount(), 202);
    // These orders are dated 05/12 and 123 is dated 10/12, so 123 in the first row shows that the
    // list goes by number and not by date.
    EXPECT_EQ(j->dbgDavs->item(0, 1)->text(), QStringLiteral("123"));
    EXPECT_EQ(j->dbgDavs->item(201, 1)->text(), QStringLiteral("1199"));
}

} // namespace
