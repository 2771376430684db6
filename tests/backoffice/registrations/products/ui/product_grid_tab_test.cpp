// The product form's "Grade" tab driven offscreen through its own widgets: buttons clicked and lists chosen
// by objectName.
#include "product_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_grid_tab.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_serials_tab.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

using ProductGridTabTest = ProductFormFixture;

TEST_F(ProductGridTabTest, ButtonsAddRefuseConfirmCancelAndChooseTheCurrentItem)
{
    const auto c = gradeGravada(QStringLiteral("CALCA JEANS"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    QWidget *aba = form.abaGrade;
    form.paginas()->setCurrentWidget(aba);
    ASSERT_TRUE(form.paginas()->isTabEnabled(form.paginas()->indexOf(aba)));
    auto *lista = filho<QTableWidget>(aba, "DBGridEst_produto");
    auto *painel = filho<QWidget>(aba, "PanelGrade");
    auto *codBarras = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"));
    ASSERT_EQ(lista->rowCount(), 2);

    // A row chosen in the list is the current item of the first tab.
    lista->setCurrentCell(1, 0);
    EXPECT_EQ(codBarras->text(), QStringLiteral("7890000000002"));

    // "Incluir" opens the panel over a copy without codes; "Confirma" without a level is refused and keeps
    // it.
    clica(aba, "BitBtnEst_ProdutoIncluir");
    EXPECT_TRUE(painel->isVisible());
    EXPECT_EQ(lista->rowCount(), 3);
    EXPECT_TRUE(filho<QLineEdit>(aba, "KvDBEditCodBarrasGrade")->text().isEmpty());
    hook->clear();
    clica(aba, "BitBtnProdutoOk");
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "É necessário preencher pelo menos um dos campos (cor ou tamanho)")});
    EXPECT_TRUE(painel->isVisible());

    // "Cancelar" takes the unconfirmed item away.
    clica(aba, "BitBtnProdutoCancelar");
    EXPECT_FALSE(painel->isVisible());
    EXPECT_EQ(lista->rowCount(), 2);

    // "Alterar" of an item: the panel shows it; a colour, a bar code and "Ativo" unticked are confirmed.
    lista->setCurrentCell(0, 0);
    clica(aba, "BitBtnEst_ProdutoAlterar");
    EXPECT_EQ(filho<QLineEdit>(aba, "KvDBEditCodBarrasGrade")->text(), QStringLiteral("7890000000001"));
    EXPECT_TRUE(filho<QCheckBox>(aba, "DBCheckBoxAtivoGrade")->isChecked());
    auto *cor = filho<QComboBox>(aba, "DBLookupComboBoxCor");
    cor->setCurrentIndex(cor->findData(2));
    filho<QComboBox>(aba, "DBLookupComboBoxTamanho")
        ->setCurrentIndex(filho<QComboBox>(aba, "DBLookupComboBoxTamanho")->findData(2));
    filho<QLineEdit>(aba, "KvDBEditCodBarrasGrade")->setText(QStringLiteral("7890000000099"));
    filho<QCheckBox>(aba, "DBCheckBoxAtivoGrade")->setChecked(false);
    clica(aba, "BitBtnProdutoOk");
    EXPECT_FALSE(painel->isVisible());
    EXPECT_EQ(lista->item(0, 3)->text(), QStringLiteral("I"));
    EXPECT_EQ(codBarras->text(), QStringLiteral("7890000000099"));
    EXPECT_EQ(form.cadastro().atual().idNivel2, 2);
}

TEST_F(ProductGridTabTest, TheTabAndItsButtonsAreOffForAProductWithoutGrid)
{
    auto c = produtoValido(QStringLiteral("FEIJAO"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.show();
    EXPECT_FALSE(form.paginas()->isTabEnabled(form.paginas()->indexOf(form.abaGrade)));
    for (const char *botao :
         {"BitBtnEst_ProdutoIncluir", "BitBtnEst_ProdutoAlterar", "BitBtnEst_ProdutoExcluir"})
        EXPECT_FALSE(filho<QPushButton>(form.abaGrade, botao)->isEnabled()) << botao;
    EXPECT_EQ(filho<QTableWidget>(form.abaGrade, "DBGridEst_produto")->rowCount(), 1);
}

// The first tab shows the colour and size of the current grid item, for a grid product only; a click there
// opens "Grade".
TEST_F(ProductGridTabTest, FirstTabShowsTheCurrentGridItemAndOpensTheGrid)
{
    const auto c = gradeGravada(QStringLiteral("BERMUDA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    form.paginas()->setCurrentWidget(form.abaCadastro);
    auto *painel = filho<QWidget>(form.abaCadastro, "PanelExibeGrade");
    auto *cor = filho<QLineEdit>(form.abaCadastro, "edtExibeCor");
    ASSERT_TRUE(painel->isVisible());
    EXPECT_EQ(cor->text(), QStringLiteral("COR 1"));
    EXPECT_EQ(filho<QLineEdit>(form.abaCadastro, "edtExibeTamanho")->text(), QStringLiteral("TAM 1"));
    filho<QTableWidget>(form.abaGrade, "DBGridEst_produto")->setCurrentCell(1, 0);
    EXPECT_EQ(cor->text(), QStringLiteral("COR 2"));
    form.paginas()->setCurrentWidget(form.abaCadastro);
    QTest::mouseClick(cor, Qt::LeftButton);
    EXPECT_EQ(form.paginas()->currentWidget(), form.abaGrade);

    auto simples = produtoValido(QStringLiteral("MEIA"));
    ASSERT_TRUE(GravaProduto(simples, contexto()).sucesso);
    TFormCadEstoque outro(conexao(), simples.estoque.idEstoque);
    outro.show();
    EXPECT_FALSE(filho<QWidget>(outro.abaCadastro, "PanelExibeGrade")->isVisible());
}

// Choosing "Serial" for a product with stock tells why and asks to zero it: No goes back to "Nenhum" with the
// stock kept, Yes zeroes it, shows "Seriais" and stops the quantity from being typed.
TEST_F(ProductGridTabTest, ChoosingSerialAsksToZeroTheStock)
{
    auto c = produtoValido(QStringLiteral("RELOGIO"));
    c.atual().qtdAtual = Currency(5);
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    auto *controle = filho<QComboBox>(form.abaCadastro, "rgGradeSerie");
    auto *quantidade = filho<QLineEdit>(form.abaCadastro, "KvDBEditQuantidade");
    ASSERT_TRUE(controle->isEnabled());
    const QString aviso =
        QStringLiteral("Somente é possível alterar para o tipo serial se o estoque estiver zerado.");
    const QString pergunta = QStringLiteral("Deseja zerar a quantidade?");
    auto escolheSerial = [&] {
        controle->setCurrentIndex(controle->findData(QStringLiteral("S")));
        Q_EMIT controle->activated(controle->currentIndex());
    };
    hook->clear();
    hook->answers = {platform::AnswerNo};
    escolheSerial();
    EXPECT_EQ(hook->texts(), (QStringList{aviso, pergunta}));
    EXPECT_EQ(controle->currentData().toString(), QStringLiteral("N"));
    EXPECT_EQ(quantidade->text(), QStringLiteral("5,0000"));
    const int seriais = form.paginas()->indexOf(form.abaSeriais);
    EXPECT_FALSE(form.paginas()->isTabVisible(seriais));

    hook->clear();
    hook->answers = {platform::AnswerYes};
    escolheSerial();
    EXPECT_EQ(hook->texts(), (QStringList{aviso, pergunta}));
    EXPECT_EQ(controle->currentData().toString(), QStringLiteral("S"));
    EXPECT_EQ(quantidade->text(), QStringLiteral("0,0000"));
    EXPECT_TRUE(form.paginas()->isTabVisible(seriais));
    EXPECT_TRUE(quantidade->isReadOnly());
}

// A new product that becomes a grid starts its first grid item at once.
TEST_F(ProductGridTabTest, NewProductChoosingGridStartsItsFirstItem)
{
    TFormCadEstoque form(conexao(), 0);
    form.resize(1000, 720);
    form.show();
    auto *controle = filho<QComboBox>(form.abaCadastro, "rgGradeSerie");
    controle->setCurrentIndex(controle->findData(QStringLiteral("G")));
    Q_EMIT controle->activated(controle->currentIndex());
    EXPECT_TRUE(form.paginas()->isTabEnabled(form.paginas()->indexOf(form.abaGrade)));
    EXPECT_FALSE(filho<QWidget>(form.abaGrade, "PanelGrade")->isHidden());
    EXPECT_EQ(form.cadastro().itens.size(), 1u);
}

// Leaving the panel's bar code checks it as the first tab's does: a text that is not a number, and a wrong
// check digit moved to the panel's reference after Yes.
TEST_F(ProductGridTabTest, PanelBarCodeIsCheckedOnLeavingIt)
{
    const auto c = gradeGravada(QStringLiteral("SAIA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(1000, 720);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget *aba = form.abaGrade;
    form.paginas()->setCurrentWidget(aba);
    filho<QTableWidget>(aba, "DBGridEst_produto")->setCurrentCell(0, 0);
    clica(aba, "BitBtnEst_ProdutoAlterar");
    auto *codBarras = filho<QLineEdit>(aba, "KvDBEditCodBarrasGrade");
    auto *referencia = filho<QLineEdit>(aba, "KvDBEditReferenciaGrade");
    auto sai = [&](const QString &texto) {
        codBarras->setFocus();
        codBarras->clear();
        QTest::keyClicks(codBarras, texto);
        QTest::keyClick(codBarras, Qt::Key_Tab);
    };
    hook->clear();
    sai(QStringLiteral("12AB"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Número inválido.")});
    EXPECT_TRUE(codBarras->hasFocus());

    referencia->clear();
    hook->clear();
    hook->answers = {platform::AnswerYes};
    sai(QStringLiteral("7890000000008"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Código de barras padrão GTIN inválido.\rDeseja mover o código de "
                                         "barras para o campo \"Referência\"?")});
    EXPECT_EQ(referencia->text(), QStringLiteral("7890000000008"));
    EXPECT_TRUE(codBarras->text().isEmpty());
    EXPECT_TRUE(referencia->hasFocus());
}

} // namespace
} // namespace tavil::test
