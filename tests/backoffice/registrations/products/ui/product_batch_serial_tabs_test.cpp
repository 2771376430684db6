// The product form's "Lotes" and "Seriais" tabs driven offscreen through their own widgets: buttons clicked,
// dialogs filled and keys typed by objectName.
#include "product_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/registrations/products/ui/product_batches_tab.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_serials_tab.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Adds two helpers to the fixture for dialogs that hold up their caller. A test first hands
// aoAbrir the work to do inside the dialog and only then clicks the button or presses the key that
// opens it, because that call does not return until the dialog is closed. Arming it afterwards
// would leave the dialog waiting with nobody to answer it.
class ProductBatchSerialTabsTest : public ProductFormFixture
{
protected:
    // Runs `f` on the next modal dialog that opens, then closes it if still open.
    template <typename F> static void aoAbrir(F f)
    {
        // A zero timer fires as soon as an event loop runs, and here that is the loop the modal
        // dialog starts for itself, so the dialog is already the active modal widget. `f` is
        // captured by copy because aoAbrir has returned by then.
        QTimer::singleShot(0, [f] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // With no modal dialog the failure is recorded but the test goes on, so the checks
            // after the click still report what the list holds.
            if (!d) {
                ADD_FAILURE() << "the dialog did not open";
                return;
            }
            f(*d);
            // The dialog is still open when its OK was refused or when an ASSERT inside `f`
            // returned early, since such an ASSERT leaves only the callback. Rejecting it ends the
            // modal loop and lets the opening click return.
            if (d->isVisible())
                d->reject();
        });
    }
    // Fills the batch dialog and presses its OK.
    static void preencheLote(QDialog &d, const QString &numero, const QString &validade, const QString &qtd)
    {
        // The values are given as the user types them, with a comma for decimals and
        // day/month/year dates; an empty string leaves the expiry date blank.
        filho<QLineEdit>(&d, "edtNumLote")->setText(numero);
        filho<QLineEdit>(&d, "edtDtValidade")->setText(validade);
        filho<QLineEdit>(&d, "edtQtdLote")->setText(qtd);
        // OK is pressed as a button instead of calling accept(), so whatever the dialog ties to
        // the button runs as it does for the user.
        d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }
};

// One form carries three steps that build on each other: the control is ticked, two batches are
// added and a third is refused, and the search then relies on LT-10 being in row 0 and LT-20 in
// row 1.
TEST_F(ProductBatchSerialTabsTest, BatchTabAddsThroughItsDialogSearchesByEnterAndTicksTheBatchControl)
{
    auto c = produtoValido(QStringLiteral("QUEIJO MINAS"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    QWidget *aba = form.abaLotes;
    form.paginas()->setCurrentWidget(aba);
    auto *lista = filho<QTableWidget>(aba, "gridLotes");
    auto *controle = filho<QCheckBox>(aba, "DBCheckBox1");
    auto *pdv = filho<QComboBox>(aba, "ComboBoxBaixaLotePDV");
    auto *modo = form.findChild<QComboBox *>(QStringLiteral("rgGradeSerie"));

    // Ticking the batch control opens the write-off modes and closes the serial/grid choice.
    EXPECT_FALSE(pdv->isEnabled());
    // The click lands 4 pixels from the left edge at half height, on the check mark itself. A
    // check box reacts only over its mark and label, so the centre of a widget stretched by the
    // layout could miss both.
    QTest::mouseClick(controle, Qt::LeftButton, {}, QPoint(4, controle->height() / 2));
    EXPECT_TRUE(controle->isChecked());
    EXPECT_TRUE(pdv->isEnabled());
    EXPECT_TRUE(filho<QComboBox>(aba, "ComboBoxBaixaLoteNFE")->isEnabled());
    EXPECT_FALSE(modo->isEnabled());
    // Nothing has been saved yet; this shows that the click alone already changed the record the
    // form holds.
    EXPECT_EQ(form.cadastro().atual().controlaLoteVenda, QStringLiteral("S"));

    // "Incluir" through the dialog; a repeated number is refused and the dialog comes back until cancelled.
    aoAbrir([](QDialog &d) {
        preencheLote(d, QStringLiteral("LT-10"), QStringLiteral("31/12/2026"), QStringLiteral("4"));
    });
    clica(aba, "BitBtnIncluiLote");
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->item(0, 0)->text(), QStringLiteral("LT-10"));
    EXPECT_EQ(lista->item(0, 2)->text(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(lista->item(0, 3)->text(), QStringLiteral("4,0000"));
    aoAbrir([](QDialog &d) { preencheLote(d, QStringLiteral("LT-20"), QString(), QStringLiteral("2")); });
    clica(aba, "BitBtnIncluiLote");
    // Drops earlier messages, so that the comparison below sees only the refusal of the repeated
    // number.
    hook->clear();
    int abertos = 0;
    QTimer vigia;
    // aoAbrir serves a single dialog, while this one click opens two, so a repeating timer looks
    // for the active dialog every 10 ms until it is stopped.
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&abertos] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The "visto" mark makes each dialog count once although the timer ticks many times while
        // it is open. The second round is counted because it comes as a new dialog object without
        // the mark.
        if (!d || !d->isVisible() || d->property("visto").toBool())
            return;
        // The mark is set before the dialog is filled, so a tick that arrives while OK is being
        // handled does not fill it again.
        d->setProperty("visto", true);
        if (++abertos == 1)
            preencheLote(*d, QStringLiteral("LT-10"), QString(), QStringLiteral("1"));
        else
            d->reject();
    });
    vigia.start();
    // Returns only after both rounds: the first gives LT-10 and is refused, raising `abertos` to
    // 1, and the second is cancelled, raising it to 2. The list therefore stays at two rows.
    clica(aba, "BitBtnIncluiLote");
    vigia.stop();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Este lote já foi informado para este produto.")});
    EXPECT_EQ(abertos, 2);
    EXPECT_EQ(lista->rowCount(), 2);

    // Enter in "Pesquisar nº lote:" finds the batch whatever its case; an unknown one is told.
    auto *busca = filho<QLineEdit>(aba, "EditBuscaLote");
    // Typed in lower case while the stored number is "LT-20", which sits in row 1.
    busca->setText(QStringLiteral("lt-20"));
    QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(lista->currentRow(), 1);
    hook->clear();
    busca->setText(QStringLiteral("LT-99"));
    clica(aba, "SpeedButtonBuscaLote");
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O lote \"LT-99\" não foi encontrado.")});
}

// A batch's quantity shows in the list as the first tab shows the product's: thousands separated, the
// quantity's decimals ("CASAS_DEC_QTDE"), and a quantity with more decimals of its own keeps them; the stored
// batches and one added through the dialog alike.
TEST_F(ProductBatchSerialTabsTest, BatchQuantitiesShowInTheFirstTabsQuantityFormat)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CASAS_DEC_QTDE"), QStringLiteral("2"),
                                        QString())); // false: written
    auto c = produtoValido(QStringLiteral("QUEIJO PRATO"));
    c.atual().controlaLoteVenda = QStringLiteral("S");
    // The two batches add up to 1250.5 + 4 = 1254.5, the same figure given below as the product's
    // own quantity.
    for (const auto &[numero, quantidade] : {std::pair{"LT-1", 1250.5}, std::pair{"LT-2", 4.0}}) {
        TLoteProduto lote;
        lote.numLote = QString::fromLatin1(numero);
        lote.qtdAtual = Currency::fromDouble(quantidade);
        c.atual().lotes.push_back(lote);
    }
    c.atual().qtdAtual = Currency::fromDouble(1254.5);
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    auto *quantidade = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"));
    ASSERT_NE(quantidade, nullptr);
    // With two decimals set, 1254.5 gains a trailing zero and a dot for the thousands; the batch
    // column must follow this same pattern.
    EXPECT_EQ(quantidade->text(), QStringLiteral("1.254,50"));
    QWidget *aba = form.abaLotes;
    form.paginas()->setCurrentWidget(aba);
    auto *lista = filho<QTableWidget>(aba, "gridLotes");
    // Three decimals, one more than the parameter asks for, so rounding to two places would show
    // up in the list as a changed value.
    aoAbrir([](QDialog &d) { preencheLote(d, QStringLiteral("LT-3"), QString(), QStringLiteral("2,125")); });
    clica(aba, "BitBtnIncluiLote");
    ASSERT_EQ(lista->rowCount(), 3);
    QStringList mostradas;
    for (int r = 0; r < lista->rowCount(); ++r)
        mostradas << lista->item(r, 0)->text() + QLatin1Char(' ') + lista->item(r, 3)->text();
    // Number and quantity are joined per row, so one comparison covers both the order and the
    // format: 1250.5 gives "1.250,50", 4 gives "4,00" and 2.125 stays "2,125".
    EXPECT_EQ(mostradas, (QStringList{QStringLiteral("LT-1 1.250,50"), QStringLiteral("LT-2 4,00"),
                                      QStringLiteral("LT-3 2,125")}));
}

// The serials are entered one per dialog, and the order of entry fixes the rows that the searches
// expect: TB-001 in 0, TB-002 in 1 and XTB-3 in 2.
TEST_F(ProductBatchSerialTabsTest, SerialTabAddsByTheAskedNumberAndSearchesByItsButton)
{
    auto c = produtoValido(QStringLiteral("TABLET"));
    // "S" makes this a product with serials, and the form then shows the serials tab and hides the
    // batches tab.
    c.estoque.gradeSerie = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    QWidget *aba = form.abaSeriais;
    ASSERT_TRUE(form.paginas()->isTabVisible(form.paginas()->indexOf(aba)));
    EXPECT_FALSE(form.paginas()->isTabVisible(form.paginas()->indexOf(form.abaLotes)));
    form.paginas()->setCurrentWidget(aba);
    auto *lista = filho<QTableWidget>(aba, "DBGridSerial");
    auto *quantidade = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"));

    // Each number needs its own aoAbrir before its own click, since a callback is used up by one
    // dialog.
    for (const char *numero : {"TB-001", "TB-002", "XTB-3"}) {
        aoAbrir([numero](QDialog &d) {
            auto *pergunta = qobject_cast<QInputDialog *>(&d);
            // On a wrong dialog type this leaves only the callback; aoAbrir then rejects the
            // dialog, so the test fails instead of hanging.
            ASSERT_NE(pergunta, nullptr);
            pergunta->setTextValue(QString::fromLatin1(numero));
            pergunta->accept();
        });
        clica(aba, "BitBtnIncluirSeriais");
    }
    ASSERT_EQ(lista->rowCount(), 3);
    // The quantity of the first tab follows the serials.
    EXPECT_EQ(form.cadastro().atual().qtdAtual, Currency(3));
    // Only the part before the comma is compared, so the number of decimals shown does not matter
    // here.
    EXPECT_EQ(quantidade->text().section(QLatin1Char(','), 0, 0), QStringLiteral("3"))
        << quantidade->text().toStdString();

    // A part of the number: the button goes on to the next serial that has it.
    lista->setCurrentCell(0, 0);
    // All three serials contain "TB-". The first press stops at row 0, although it is already the
    // current one, and the second goes on to row 1; a search that skipped a match would land
    // elsewhere.
    auto *busca = filho<QLineEdit>(aba, "edtBuscaSerial");
    QTest::keyClicks(busca, QStringLiteral("TB-"));
    clica(aba, "SpeedButtonProcuraSerial");
    EXPECT_EQ(lista->currentRow(), 0);
    clica(aba, "SpeedButtonProcuraSerial");
    EXPECT_EQ(lista->currentRow(), 1);
    // The whole number by Enter.
    filho<QCheckBox>(aba, "chbxCampoInteiro")->setChecked(true);
    // setText replaces the "TB-" left from the partial search, so the whole-field comparison gets
    // exactly "XTB-3".
    busca->setText(QStringLiteral("XTB-3"));
    QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(lista->currentRow(), 2);
}

// The batch list shows the current and the reserved quantity; "Alterar" and "Excluir" act only on a current
// batch.
TEST_F(ProductBatchSerialTabsTest, BatchListShowsReservedQuantityAndItsButtonsFollowTheCurrentBatch)
{
    auto c = produtoValido(QStringLiteral("QUEIJO COALHO"));
    c.atual().controlaLoteVenda = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    QWidget *aba = form.abaLotes;
    form.paginas()->setCurrentWidget(aba);
    auto *lista = filho<QTableWidget>(aba, "gridLotes");
    // The titles also pin down the column order that these tests rely on when they read column 3
    // as the current quantity and column 4 as the reserved one.
    QStringList titulos;
    for (int col = 0; col < lista->columnCount(); ++col)
        titulos << lista->horizontalHeaderItem(col)->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Número Lote"), QStringLiteral("Data de Fabricação"),
                                    QStringLiteral("Data de validade"), QStringLiteral("Quantidade atual"),
                                    QStringLiteral("Quantidade reservada")}));
    auto *alterar = filho<QPushButton>(aba, "BitBtnAlterarLote");
    auto *excluir = filho<QPushButton>(aba, "BitBtnExcluirLote");
    // The product was saved without batches, so the list has no current row and neither button has
    // anything to act on.
    EXPECT_FALSE(alterar->isEnabled());
    EXPECT_FALSE(excluir->isEnabled());
    aoAbrir([](QDialog &d) { preencheLote(d, QStringLiteral("LC-1"), QString(), QStringLiteral("3")); });
    clica(aba, "BitBtnIncluiLote");
    ASSERT_EQ(lista->rowCount(), 1);
    // Chosen explicitly, so the check does not depend on which row is left current after an
    // insertion.
    lista->setCurrentCell(0, 0);
    EXPECT_TRUE(alterar->isEnabled());
    EXPECT_TRUE(excluir->isEnabled());
    ASSERT_NE(lista->item(0, 4), nullptr);
    // A batch just added has nothing reserved, and this is shown as a formatted zero and not as a
    // blank cell.
    EXPECT_EQ(lista->item(0, 4)->text(), QStringLiteral("0,0000"));
    // The answer has to be in place before the click, because the confirmation is asked and
    // answered while the click is being handled.
    hook->answers = {platform::AnswerYes};
    clica(aba, "BitBtnExcluirLote");
    EXPECT_EQ(lista->rowCount(), 0);
    EXPECT_FALSE(alterar->isEnabled());
    EXPECT_FALSE(excluir->isEnabled());
}

// The serial list's keys: Insert adds, Delete removes the current serial after the question, Enter goes to
// "Pesquisar serial:"; an inactive serial can neither be changed nor removed.
TEST_F(ProductBatchSerialTabsTest, SerialListKeysAndButtonsFollowTheCurrentSerial)
{
    auto c = produtoValido(QStringLiteral("CELULAR"));
    c.estoque.gradeSerie = QStringLiteral("S");
    // One active serial ("A") and one inactive ("I"). Both count in the quantity of 2 given below.
    for (const auto &[numero, status] : {std::pair{"CL-1", "A"}, std::pair{"CL-2", "I"}}) {
        TSerialProduto s;
        s.numSerial = QString::fromLatin1(numero);
        s.status = QString::fromLatin1(status);
        c.atual().seriais.push_back(s);
    }
    c.atual().qtdAtual = Currency(2);
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    form.activateWindow();
    // Keyboard focus belongs to the active window only, so the key presses and hasFocus() checks
    // further on need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget *aba = form.abaSeriais;
    form.paginas()->setCurrentWidget(aba);
    auto *lista = filho<QTableWidget>(aba, "DBGridSerial");
    auto *alterar = filho<QPushButton>(aba, "BitBtnAlterarSeriais");
    auto *excluir = filho<QPushButton>(aba, "BitBtnExcluirSeriais");
    ASSERT_EQ(lista->rowCount(), 2);
    // The order in which the stored serials come back is not assumed. With exactly two rows, 1 -
    // inativo is the other one: if CL-2 is in row 1, the active CL-1 is in row 0.
    const int inativo = lista->item(0, 0)->text() == QStringLiteral("CL-2") ? 0 : 1;
    lista->setCurrentCell(inativo, 0);
    EXPECT_FALSE(alterar->isEnabled());
    EXPECT_FALSE(excluir->isEnabled());
    lista->setCurrentCell(1 - inativo, 0);
    EXPECT_TRUE(alterar->isEnabled());
    EXPECT_TRUE(excluir->isEnabled());

    // Insert asks the new number.
    lista->setFocus();
    aoAbrir([](QDialog &d) {
        auto *pergunta = qobject_cast<QInputDialog *>(&d);
        ASSERT_NE(pergunta, nullptr);
        pergunta->setTextValue(QStringLiteral("CL-3"));
        pergunta->accept();
    });
    QTest::keyClick(lista, Qt::Key_Insert);
    ASSERT_EQ(lista->rowCount(), 3);
    EXPECT_EQ(form.cadastro().atual().qtdAtual, Currency(3));

    // Delete on the active stored serial asks and removes it; the quantity follows.
    for (int r = 0; r < lista->rowCount(); ++r)
        if (lista->item(r, 0)->text() == QStringLiteral("CL-1"))
            lista->setCurrentCell(r, 0);
    // The key must reach the list with CL-1 current, the row having been looked up by its number
    // because the insertion may have moved it.
    lista->setFocus();
    hook->clear();
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(lista, Qt::Key_Delete);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma a exclusão ?")});
    EXPECT_EQ(lista->rowCount(), 2);
    // Three serials less the one removed; the inactive CL-2 is still counted together with CL-3.
    EXPECT_EQ(form.cadastro().atual().qtdAtual, Currency(2));

    // Delete on the inactive one does nothing.
    lista->setCurrentCell(0, 0);
    for (int r = 0; r < lista->rowCount(); ++r)
        if (lista->item(r, 0)->text() == QStringLiteral("CL-2"))
            lista->setCurrentCell(r, 0);
    lista->setFocus();
    hook->clear();
    QTest::keyClick(lista, Qt::Key_Delete);
    // No text at all means that the key stopped before the question, not that the question was
    // answered with a no.
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(lista->rowCount(), 2);

    // Enter goes to the search.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    lista->setFocus();
    ASSERT_TRUE(lista->hasFocus());
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(filho<QLineEdit>(aba, "edtBuscaSerial")->hasFocus());
}

} // namespace
} // namespace tavil::test
