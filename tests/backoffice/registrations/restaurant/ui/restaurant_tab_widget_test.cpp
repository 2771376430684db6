// The "Restaurante" tab on the product form, offscreen over the test database.
#include "forms_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/restaurant/ui/restaurant_tab_widget.h"
#include "shared/routines/text/numbers.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Tests the tab in two ways. Some tests remove the registered extension and build a
// TAbaRestaurante themselves, to reach its members directly; the others use the tab that the form
// creates and find its controls by object name. The seeded rows are one group with two sizes, one
// with a single size, a pizza group without sizes, one category with one add-on, and one
// ingredient.
class RestaurantFormTest : public ItemsFormsTest
{
protected:
    void SetUp() override
    {
        ItemsFormsTest::SetUp();
        exec(QStringLiteral(
            "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (1, 'Lanches', 'N')"));
        exec(QStringLiteral(
            "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (3, 'Pizzas', 'S')"));
        exec(QStringLiteral(
            "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (4, 'Pastéis', 'N')"));
        exec(QStringLiteral(
            "insert into TB_PREVENDA_CATEG_ADICIONAL (ID_CATEGORIA, DESCRICAO) values (1, 'Lanches')"));
        // The only add-on of category 1, priced 3; it accounts for the "Adicionais (1)" title and
        // the "3,000" cell in the tests.
        adicional(1, QStringLiteral("Bacon"), 3, 1);
        tamanho(1, QStringLiteral("Pequeno"), QStringLiteral("P"), 1);
        tamanho(2, QStringLiteral("Grande"), QStringLiteral("G"), 1);
        tamanho(3, QStringLiteral("Médio"), QStringLiteral("M"), 4);
        produto(20, QStringLiteral("Pão"), 1, 1, 0, 0, QStringLiteral("UN"), 2);
        // Forms built from here on get the tab while the module is on, so this has to come before
        // the first form.
        InstalaAbaRestaurante();
    }
    void TearDown() override
    {
        // The registration is not tied to a form and would outlive the test, so an empty one under
        // the same name replaces it; otherwise forms in later tests could still get the tab.
        RegistraExtensaoFormProduto(QStringLiteral("Restaurante"), {});
        ItemsFormsTest::TearDown();
    }
    static bool temPagina(TFormCadEstoque &f, const QString &nome)
    {
        for (int i = 0; i < f.paginas()->count(); ++i)
            if (f.paginas()->tabText(i) == nome)
                return true;
        return false;
    }
    // A new product that passes the form's own checks.
    static void preencheNovoProduto(TFormCadEstoque &f)
    {
        auto &c = f.cadastro();
        c.estoque.descricao = QStringLiteral("X-TUDO");
        c.estoque.idTipoItem = 0;
        c.estoque.prcVenda = Currency(25);
        c.atual().cst = QStringLiteral("000");
        c.atual().codNcm = QStringLiteral("10063021");
        // The record is filled first and then shown, so that the controls agree with it when OK is
        // clicked.
        f.mostraCadastro();
    }
    // Setting the index in code does not leave the field as a user would, so the exit handler is
    // called by hand. A group that is not in the list gives index -1, which clears the selection.
    void escolheGrupo(TAbaRestaurante &aba, int id)
    {
        aba.DBLFavoritos->setCurrentIndex(aba.DBLFavoritos->findData(id));
        aba.DBLFavoritosExit();
    }
};

// The module setting decides when a form is built, so each half of the test builds its own.
TEST_F(RestaurantFormTest, TheTabExistsOnlyWithTheModuleOn)
{
    {
        // The inner block destroys this form before the module is switched off.
        TFormCadEstoque f(conn(), 0);
        EXPECT_TRUE(temPagina(f, QStringLiteral("Restaurante")));
    }
    DefineBraskNovo(false);
    TFormCadEstoque f(conn(), 0);
    EXPECT_FALSE(temPagina(f, QStringLiteral("Restaurante")));
}

TEST_F(RestaurantFormTest, ANewProductInASizedGroupAndTheRefusedChange)
{
    // Removes the form's own tab before the form is built, so that aba is the only instance on it.
    RegistraExtensaoFormProduto(QStringLiteral("Restaurante"), {});
    TFormCadEstoque f(conn(), 0);
    TAbaRestaurante aba(f);
    aba.mostra(f.cadastro());
    f.resize(900, 600);
    f.paginas()->setCurrentWidget(aba.tsRestaurante);
    escolheGrupo(aba, 1);
    ASSERT_EQ(aba.DBCtrlGridTamanhos->rowCount(), 2);
    // Column 0 holds the size's name with its check box and column 2 the sale price; a new size
    // starts unticked at zero.
    EXPECT_EQ(aba.DBCtrlGridTamanhos->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(aba.DBCtrlGridTamanhos->item(0, 2)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(aba.cbTamanho_Pergunta->itemText(0), QStringLiteral("<TODOS>"));
    aba.DBLCategoria->setCurrentIndex(aba.DBLCategoria->findData(1));
    aba.DBLCategoriaExit();
    // The page title carries the number of add-ons in the chosen category, which is one here.
    EXPECT_EQ(aba.pgcRestaurante->tabText(3), QStringLiteral("Adicionais (1)"));
    // a sheet row in the first size: the group is kept
    TItemFichaTecnica i;
    i.idIdentInsumo = 20;
    i.descComNivel = QStringLiteral("Pão");
    i.qtd = Currency(1);
    i.prcCustoCad = i.prcCusto = Currency(2);
    i.idTamanho = 1;
    i.ordem = 1;
    // The row goes straight into the tab's data, past the controls, so MostraListas has to bring
    // it to the screen.
    aba.dados().ficha.push_back(i);
    aba.MostraListas();
    EXPECT_EQ(aba.lblCustoTotal->text(), QStringLiteral("Custo total: 2,00"));
    // In the page order of pgcRestaurante; the last one is the add-ons page whose title was
    // checked above.
    const char *paginas[] = {"restaurante_tamanhos", "restaurante_ficha", "restaurante_perguntas",
                             "restaurante_adicionais"};
    for (int p = 0; p < 4; ++p) {
        aba.pgcRestaurante->setCurrentIndex(p);
        saveScreenshot(&f, QString::fromLatin1(paginas[p]));
    }
    // Drops earlier messages, so the count of 1 belongs to the group change alone.
    hook->clear();
    escolheGrupo(aba, 4);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("A troca do ")));
    // The refused group must not stay selected: the combo goes back to 1, and the grid keeps its
    // two rows where group 4 would have one.
    EXPECT_EQ(aba.DBLFavoritos->currentData().toInt(), 1);
    EXPECT_EQ(aba.DBCtrlGridTamanhos->rowCount(), 2);
}

// The sizes' prices, the add-ons' values and the sheet's quantities and costs show with the store's price
// and quantity decimals.
TEST_F(RestaurantFormTest, PricesAndQuantitiesShowWithTheStoresDecimals)
{
    // The first number is the decimals of prices, the second those of quantities. They differ, so
    // a cell that used the wrong one would show.
    shared::DefineMascarasExibicao(3, 4);
    // Restores the masks in its destructor, so it also happens when an ASSERT leaves the test
    // early. They are shared state, and tests that expect "0,00" would fail if 3 and 4 stayed in
    // force.
    struct Volta
    {
        ~Volta() { shared::DefineMascarasExibicao(2, 2); }
    } volta;
    RegistraExtensaoFormProduto(QStringLiteral("Restaurante"), {});
    TFormCadEstoque f(conn(), 0);
    TAbaRestaurante aba(f);
    aba.mostra(f.cadastro());
    escolheGrupo(aba, 1);
    ASSERT_EQ(aba.DBCtrlGridTamanhos->rowCount(), 2);
    EXPECT_EQ(aba.DBCtrlGridTamanhos->item(0, 1)->text(), QStringLiteral("0,000"));
    EXPECT_EQ(aba.DBCtrlGridTamanhos->item(0, 2)->text(), QStringLiteral("0,000"));
    aba.DBLCategoria->setCurrentIndex(aba.DBLCategoria->findData(1));
    aba.DBLCategoriaExit();
    ASSERT_EQ(aba.DBGridAdicionais->rowCount(), 1);
    EXPECT_EQ(aba.DBGridAdicionais->item(0, 1)->text(), QStringLiteral("3,000"));
    TItemFichaTecnica i;
    i.idIdentInsumo = 20;
    i.descComNivel = QStringLiteral("Pão");
    // Quantity 1.5 at cost 2 gives the row cost of 3 set below. Column 2 shows the quantity with
    // four decimals and column 4 the row cost with three.
    i.qtd = Currency::fromDouble(1.5);
    i.prcCustoCad = Currency(2);
    i.prcCusto = Currency(3);
    i.idTamanho = 1;
    i.ordem = 1;
    aba.dados().ficha.push_back(i);
    aba.MostraListas();
    ASSERT_EQ(aba.dbgrdFicha->rowCount(), 1);
    EXPECT_EQ(aba.dbgrdFicha->item(0, 2)->text(), QStringLiteral("1,5000"));
    EXPECT_EQ(aba.dbgrdFicha->item(0, 4)->text(), QStringLiteral("3,000"));
}

TEST_F(RestaurantFormTest, APizzaProductTakesNoQuestionsAndNeedsACategory)
{
    RegistraExtensaoFormProduto(QStringLiteral("Restaurante"), {});
    TFormCadEstoque f(conn(), 0);
    TAbaRestaurante aba(f);
    aba.mostra(f.cadastro());
    escolheGrupo(aba, 3);
    // isHidden() reads the widget's own flag. isVisible() would be false for both controls as long
    // as the form itself is not shown.
    EXPECT_FALSE(aba.lblPerguntasPizza->isHidden());
    EXPECT_TRUE(aba.DBGridPerguntas->isHidden());
    hook->clear();
    // A copy of the form's record. valida writes the tab's group into it even when it refuses,
    // which the check of idFavorito at the end relies on.
    TCadastroProduto c = f.cadastro();
    EXPECT_FALSE(aba.valida(c));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "A Categoria é obrigatória para Grupo de Favoritos do tipo Pizza.")});
    EXPECT_EQ(c.estoque.idFavorito, 3);
}

TEST_F(RestaurantFormTest, PizzaCategoriesUnavailableSizesAndTheGridConflict)
{
    // Category 2 will be linked to the pizza group, while category 1 from the set-up stays outside
    // it.
    exec(QStringLiteral(
        "insert into TB_PREVENDA_CATEG_ADICIONAL (ID_CATEGORIA, DESCRICAO) values (2, 'Massas')"));
    exec(QStringLiteral(
        "insert into TB_BRASK_CATEG_PIZZA (ID_CATEGORIA, ID_FAVORITO, TIPO) values (2, 3, 1)"));
    {
        RegistraExtensaoFormProduto(QStringLiteral("Restaurante"), {});
        TFormCadEstoque f(conn(), 0);
        TAbaRestaurante aba(f);
        aba.mostra(f.cadastro());
        EXPECT_EQ(aba.DBLCategoria->count(), 3); // blank, Lanches, Massas
        // Chosen before the group, because it is the change to the pizza group that has to clear
        // it.
        aba.DBLCategoria->setCurrentIndex(aba.DBLCategoria->findData(1));
        aba.DBLCategoriaExit();
        escolheGrupo(aba, 3);
        // the pizza group offers its own category only; the chosen one is cleared
        ASSERT_EQ(aba.DBLCategoria->count(), 2);
        // Entry 0 is the blank one, so the group's own category sits at 1.
        EXPECT_EQ(aba.DBLCategoria->itemData(1).toInt(), 2);
        EXPECT_EQ(aba.dados().idCategoria, 0);
        EXPECT_EQ(
            aba.lblFavoritos->text(),
            QStringLiteral("Controle de Pizza. Escolha entre as categorias de massas, bordas e sabores"));
        EXPECT_TRUE(aba.pnlTamanho_Ficha->isHidden()); // the pizza group has no sizes
        InstalaAbaRestaurante();
    }
    {
        RegistraExtensaoFormProduto(QStringLiteral("Restaurante"), {});
        TFormCadEstoque f(conn(), 0);
        TAbaRestaurante aba(f);
        aba.mostra(f.cadastro());
        escolheGrupo(aba, 1);
        EXPECT_TRUE(aba.lblFavoritos->text().isEmpty());
        EXPECT_FALSE(aba.pnlTamanho_Ficha->isHidden());
        // Ticking the box makes "Pequeno" available.
        aba.DBCtrlGridTamanhos->item(0, 0)->setCheckState(Qt::Checked);
        // The current row of the size grid also decides which size the sheet page refers to, so
        // moving between rows shows or hides the label there.
        aba.DBCtrlGridTamanhos->setCurrentCell(0, 0);
        EXPECT_TRUE(aba.lblIndisponivelFicha->isHidden());
        aba.DBCtrlGridTamanhos->setCurrentCell(1, 0); // "Grande" is still unavailable
        EXPECT_FALSE(aba.lblIndisponivelFicha->isHidden());
        EXPECT_EQ(aba.lblIndisponivelFicha->text(), QStringLiteral("Indisponível para venda"));
        EXPECT_TRUE(aba.lblIndisponivelPergunta->isHidden()); // the questions are on "<TODOS>"
        aba.pgcRestaurante->setCurrentIndex(1);
        f.resize(900, 600);
        f.paginas()->setCurrentWidget(aba.tsRestaurante);
        saveScreenshot(&f, QStringLiteral("restaurante_ficha_indisponivel"));
        // The form built after this block has to create the tab itself, so the registration must
        // be back in place by then.
        InstalaAbaRestaurante();
    }
    // through the form's own tab: "Grade" is refused while the group sells by size
    TFormCadEstoque f(conn(), 0);
    auto *favoritos = f.findChild<QComboBox *>(QStringLiteral("DBLFavoritos"));
    ASSERT_TRUE(favoritos);
    favoritos->setCurrentIndex(favoritos->findData(1));
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is raised by hand to make the tab load the group.
    Q_EMIT favoritos->activated(favoritos->currentIndex());
    auto *controle = f.findChild<QComboBox *>(QStringLiteral("rgGradeSerie"));
    controle->setCurrentIndex(controle->findData(QStringLiteral("G")));
    hook->clear();
    // Called by hand after the list of messages is emptied, so the one message counted comes from
    // this call.
    f.DBRadioGroupSerialGradeChange();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts()[0],
              QStringLiteral("Grade não pode ser usado com Grupo de Favoritos com controle de Tamanho."));
    // The refusal also takes the choice back, from "G" to "N".
    EXPECT_EQ(f.gradeSerieEscolhida(), QStringLiteral("N"));
}

// The save's restaurant checks reached through the form's OK: the price order of the sizes, the
// inactivation of a size that answers questions, and the rows written in the product's save.
TEST_F(RestaurantFormTest, TheFormsOkRunsTheRestaurantChecksAndSavesTheSizes)
{
    TFormCadEstoque f(conn(), 0);
    preencheNovoProduto(f);
    // This test uses the tab that the form created, so its controls are found by object name.
    auto *favoritos = f.findChild<QComboBox *>(QStringLiteral("DBLFavoritos"));
    auto *tamanhos = f.findChild<QTableWidget *>(QStringLiteral("DBCtrlGridTamanhos"));
    ASSERT_TRUE(favoritos && tamanhos);
    favoritos->setCurrentIndex(favoritos->findData(1));
    Q_EMIT favoritos->activated(favoritos->currentIndex());
    ASSERT_EQ(tamanhos->rowCount(), 2);
    // "Grande" (second) priced below "Pequeno"
    for (int linha = 0; linha < 2; ++linha)
        tamanhos->item(linha, 0)->setCheckState(Qt::Checked);
    // Prices go in as text with a decimal comma, as a user would type them.
    tamanhos->item(0, 2)->setText(QStringLiteral("20,00"));
    tamanhos->item(1, 2)->setText(QStringLiteral("15,00"));
    const QString rever = QStringLiteral("O preço de venda do tamanho Grande (G) está menor que o preço do "
                                         "tamanho Pequeno (P).\r\nDeseja rever os preços de venda?");
    hook->clear();
    // Yes means reviewing the prices, so the save stops: OK returns false, the form moves to the
    // tab and no product row is written.
    hook->answers = {platform::AnswerYes};
    EXPECT_FALSE(f.BitBtnOKClick());
    EXPECT_TRUE(hook->texts().contains(rever));
    EXPECT_EQ(f.paginas()->tabText(f.paginas()->currentIndex()), QStringLiteral("Restaurante"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'X-TUDO'")).toInt(), 0);

    hook->clear();
    // No accepts the prices as they are, and the second click on the same form saves the product.
    hook->answers = {platform::AnswerNo};
    ASSERT_TRUE(f.BitBtnOKClick()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    // The save puts the new key into the form's record; the queries below and the reopened form
    // need it.
    const int id = f.cadastro().estoque.idEstoque;
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_EST_TAMANHO where ID_ESTOQUE = %1 and STATUS = 'A'")
                  .arg(id))
            .toInt(),
        2);
    EXPECT_EQ(
        valor(QStringLiteral("select ID_FAVORITO from TB_ESTOQUE where ID_ESTOQUE = %1").arg(id)).toInt(), 1);

    // the small size answers a question: making it unavailable asks first, and No keeps it
    pergunta(5, QStringLiteral("Bebida"), tpProduto);
    // The answer row refers to the product's identifier and not to its stock key, so the value
    // comes from atual().
    exec(QStringLiteral("insert into TB_BRASK_RESP_PROD (ID_PERGUNTA, ID_IDENTIFICADOR, ID_TAMANHO) values "
                        "(5, %1, 1)")
             .arg(f.cadastro().atual().idIdentificador));
    // A second form reads the stored product, so the small size arrives with "A" as its loaded
    // status and unticking it counts as an inactivation.
    TFormCadEstoque reaberto(conn(), id);
    auto *grade = reaberto.findChild<QTableWidget *>(QStringLiteral("DBCtrlGridTamanhos"));
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(0, 0)->checkState(), Qt::Checked);
    // 25,00 is above the small size's 20,00, so the prices give no cause for a question and the
    // single No goes to the inactivation.
    grade->item(1, 2)->setText(QStringLiteral("25,00"));
    grade->item(0, 0)->setCheckState(Qt::Unchecked);
    hook->clear();
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(reaberto.BitBtnOKClick());
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("Deseja inativar mesmo assim?")))
        << hook->texts().last().toStdString();
    // The refused save must leave the stored status alone, although the box is unticked on the
    // screen.
    EXPECT_EQ(
        valor(QStringLiteral("select STATUS from TB_EST_TAMANHO where ID_ESTOQUE = %1 and ID_TAMANHO = 1")
                  .arg(id))
            .toString(),
        QStringLiteral("A"));
}

// With the module off the form has no tab and its save writes no restaurant row.
TEST_F(RestaurantFormTest, WithTheModuleOffTheSaveWritesNoRestaurantRow)
{
    // Switched off before the form is built, because a form that exists already would have its
    // tab.
    DefineBraskNovo(false);
    TFormCadEstoque f(conn(), 0);
    preencheNovoProduto(f);
    EXPECT_FALSE(f.findChild<QComboBox *>(QStringLiteral("DBLFavoritos")));
    // Must succeed first, because the counts below use the key of the product just saved.
    ASSERT_TRUE(f.BitBtnOKClick()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    for (const char *tabela : {"TB_EST_TAMANHO", "TB_EST_FICHATECNICA", "TB_EST_PERGUNTA"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from %1 where ID_ESTOQUE = %2")
                            .arg(QLatin1String(tabela))
                            .arg(f.cadastro().estoque.idEstoque))
                      .toInt(),
                  0)
            << tabela;
}

// The space bar switches the availability of the current row whichever column is current, and the
// price editor filters what is typed into it.
TEST_F(RestaurantFormTest, SpaceFlipsTheSizeAndPricesTakeTwoDecimals)
{
    RegistraExtensaoFormProduto(QStringLiteral("Restaurante"), {});
    TFormCadEstoque f(conn(), 0);
    TAbaRestaurante aba(f);
    aba.mostra(f.cadastro());
    escolheGrupo(aba, 1);
    ASSERT_EQ(aba.DBCtrlGridTamanhos->rowCount(), 2);
    // Sends the key straight to the grid. sendEvent delivers it before it returns, so no focus or
    // event loop is needed and the result can be checked at once.
    auto espaco = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(aba.DBCtrlGridTamanhos, &e);
    };
    // on the name: the size becomes available
    aba.DBCtrlGridTamanhos->setCurrentCell(1, 0);
    espaco();
    EXPECT_EQ(aba.DBCtrlGridTamanhos->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(aba.dados().tamanhos[1].status, QStringLiteral("A"));
    // on its price (editable now): flipped back, and no price edit was opened
    aba.DBCtrlGridTamanhos->setCurrentCell(1, 2);
    espaco();
    EXPECT_EQ(aba.dados().tamanhos[1].status, QStringLiteral("I"));
    // In an editable cell a typed key normally opens an editor, so the missing QLineEdit shows
    // that the space was used for the switch alone.
    EXPECT_EQ(aba.DBCtrlGridTamanhos->findChild<QLineEdit *>(), nullptr);
    // The other row must not change along with the current one.
    EXPECT_EQ(aba.dados().tamanhos[0].status, QStringLiteral("I"));

    // the price editor: digits, one comma, two decimals
    aba.dbtxtTAMANHOClick();
    ASSERT_EQ(aba.dados().tamanhos[1].status, QStringLiteral("A"));
    aba.DBCtrlGridTamanhos->editItem(aba.DBCtrlGridTamanhos->item(1, 2));
    // The table creates the editor as its own child, and the check above found none, so this is
    // the one just opened.
    auto *edit = aba.DBCtrlGridTamanhos->findChild<QLineEdit *>();
    ASSERT_TRUE(edit);
    edit->clear();
    // The keys go in one at a time, since each is accepted or dropped by itself: 1 and 2 stay, the
    // letter goes, the first comma and the 3 stay, the second comma goes, the 4 stays, and the 5
    // would be a third decimal. The result is "12,34".
    for (const QChar c : QStringLiteral("12a,3,45")) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &e);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("12,34"));
}

} // namespace
} // namespace tavil::test
