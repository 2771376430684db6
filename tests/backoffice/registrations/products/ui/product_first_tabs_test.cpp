// The product form's first tab ("Cadastro") and "Tributos Adicionais" driven offscreen through their own
// widgets: text typed, Tab to leave, boxes clicked, by objectName.
#include "product_form_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

class ProductFirstTabsTest : public ProductFormFixture
{
protected:
    // Types `texto` into a cleared edit that has the focus, then leaves it by Tab.
    static void digitaESai(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void abre(TFormCadEstoque &form, QWidget *aba)
    {
        form.resize(1000, 720);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.paginas()->setCurrentWidget(aba);
    }
};

TEST_F(ProductFirstTabsTest, FirstTabTypedValuesAreCheckedOnLeaving)
{
    TFormCadEstoque form(conexao(), 0);
    QWidget *aba = form.abaCadastro;
    abre(form, aba);

    // A CST typed gives the goods' origin its first digit; a CST outside the table is refused.
    auto *cst = filho<QLineEdit>(aba, "dblCST");
    digitaESai(cst, QStringLiteral("200"));
    EXPECT_EQ(filho<QComboBox>(aba, "dblOrigem")->currentData().toString(), QStringLiteral("2"));
    hook->clear();
    digitaESai(cst, QStringLiteral("099"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CST inválido.")});
    EXPECT_TRUE(cst->hasFocus());

    // Cost and gross margin typed give the price in the price's display format.
    digitaESai(filho<QLineEdit>(aba, "KvDBEditCustoCompra"), QStringLiteral("10"));
    digitaESai(filho<QLineEdit>(aba, "KvDBEditLucroBruto"), QStringLiteral("30"));
    EXPECT_EQ(filho<QLineEdit>(aba, "KvDBEditPreco")->text(), QStringLiteral("13,00"));

    // A quantity out of range is refused and cleared; an NCM that is not a number is told.
    hook->clear();
    auto *quantidade = filho<QLineEdit>(aba, "KvDBEditQuantidade");
    digitaESai(quantidade, QStringLiteral("1000000000"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Quantidade inválido.")});
    EXPECT_TRUE(quantidade->text().isEmpty());
    hook->clear();
    digitaESai(filho<QLineEdit>(aba, "KvDBEditNCM"), QStringLiteral("12AB"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Número inválido.")});

    // "Dias da Semana" clicked opens the weekday boxes and times.
    auto *dias = filho<QCheckBox>(aba, "chbxDiasSemana");
    EXPECT_FALSE(filho<QCheckBox>(aba, "chbxSegunda")->isEnabled());
    QTest::mouseClick(dias, Qt::LeftButton, {}, QPoint(4, dias->height() / 2));
    EXPECT_TRUE(dias->isChecked());
    EXPECT_TRUE(filho<QCheckBox>(aba, "chbxSegunda")->isEnabled());
    EXPECT_TRUE(filho<QLineEdit>(aba, "meSegI")->isEnabled());
}

TEST_F(ProductFirstTabsTest, TaxTabChecksTheManufacturerAndTheBenefitCodesAsTyped)
{
    TFormCadEstoque form(conexao(), 0);
    QWidget *aba = form.abaTributos;
    abre(form, aba);

    // The manufacturer's CNPJ: refused when invalid (the edit keeps the focus), shown formatted otherwise.
    auto *cnpj = filho<QLineEdit>(aba, "EditCNPJFabricante");
    hook->clear();
    digitaESai(cnpj, QStringLiteral("11222333000180"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CNPJ inválido.")});
    EXPECT_TRUE(cnpj->hasFocus());
    digitaESai(cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(cnpj->text(), QStringLiteral("11.222.333/0001-81"));

    // The benefit code drops the characters it refuses as they are typed.
    auto *beneficio = filho<QLineEdit>(aba, "KvDBEditCBenefNFe");
    beneficio->setFocus();
    QTest::keyClicks(beneficio, QStringLiteral("SP\"80&01"));
    EXPECT_EQ(beneficio->text(), QStringLiteral("SP8001"));

    // By the CFOP table: the codes are cleared and closed with their pickers.
    auto *porCfop = filho<QCheckBox>(aba, "dbCodBeneficCFOP");
    QTest::mouseClick(porCfop, Qt::LeftButton, {}, QPoint(4, porCfop->height() / 2));
    EXPECT_TRUE(porCfop->isChecked());
    EXPECT_TRUE(beneficio->text().isEmpty());
    for (const char *nome : {"KvDBEditCBenefNFe", "KvDBEditCBenefCFe"})
        EXPECT_FALSE(filho<QLineEdit>(aba, nome)->isEnabled()) << nome;
    for (const char *nome : {"sbAddCodBeneficio", "sbAddCodBeneficioNFCe"})
        EXPECT_FALSE(filho<QPushButton>(aba, nome)->isEnabled()) << nome;

    // The nature of revenue opens for the CSTs that ask for it.
    auto *natureza = filho<QLineEdit>(aba, "KvDBEditNatReceita");
    filho<QLineEdit>(aba, "KvDBEditCSTPIS")->setFocus();
    QTest::keyClicks(filho<QLineEdit>(aba, "KvDBEditCSTPIS"), QStringLiteral("06"));
    EXPECT_TRUE(natureza->isEnabled());
    // What the tab shows goes into the record.
    form.abaTributos->le();
    EXPECT_EQ(form.cadastro().atual().cnpjFabricante, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(form.cadastro().estoque.codBenefCfop, 1);
}

} // namespace
} // namespace tavil::test
