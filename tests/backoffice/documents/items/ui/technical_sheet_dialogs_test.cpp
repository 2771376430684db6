// The technical sheet's item and copy dialogs offscreen over the test database.
#include "forms_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "backoffice/registrations/products/product_search.h"
#include "backoffice/registrations/restaurant/questions/ui/technical_sheet_dialogs.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;
using platform::dataset::ClientDataSet;

// The product form's sheet list with its columns, filtered on one size.
void criaFicha(ClientDataSet &d)
{
    // The fields have to be defined before createDataSet() builds the dataset from them.
    // Quantities and costs have four decimals, which is what lets a row hold 0,0015.
    d.addField(QStringLiteral("DESC_COM_NIVEL"), platform::ftString, 130);
    d.addField(QStringLiteral("UNI_MEDIDA"), platform::ftString, 6);
    d.addField(QStringLiteral("QTD"), platform::ftBCD, 4);
    d.addField(QStringLiteral("PRC_CUSTO"), platform::ftBCD, 4);
    d.addField(QStringLiteral("PRC_CUSTOCAD"), platform::ftBCD, 4);
    d.addField(QStringLiteral("ID_IDENT_INSUMO"), platform::ftInteger);
    d.addField(QStringLiteral("ORDEM"), platform::ftInteger);
    d.addField(QStringLiteral("ORDEM_ANT"), platform::ftInteger);
    d.addField(QStringLiteral("ID_TAMANHO"), platform::ftInteger);
    d.createDataSet();
}

void filtraTamanho(ClientDataSet &d, int tamanho)
{
    // The size is captured by value because the filter is kept and run after this function has
    // returned. setFiltered() switches it on separately, so a test can turn it off later to see
    // the other sizes.
    d.setFilter([tamanho](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("ID_TAMANHO")).toInt() == tamanho;
    });
    d.setFiltered(true);
}

void linha(ClientDataSet &d, int insumo, const QString &qtd, int tamanho)
{
    // Stores a row with a registered cost of 10 for the given size. The quantity is text with a
    // decimal comma, and PRC_CUSTO is left unset.
    d.append();
    d.fieldByName(QStringLiteral("DESC_COM_NIVEL")).setValue(QStringLiteral("Insumo %1").arg(insumo));
    d.fieldByName(QStringLiteral("ID_IDENT_INSUMO")).setValue(insumo);
    d.fieldByName(QStringLiteral("QTD")).setAsString(qtd);
    d.fieldByName(QStringLiteral("PRC_CUSTOCAD")).setAsString(QStringLiteral("10"));
    d.fieldByName(QStringLiteral("ID_TAMANHO")).setValue(tamanho);
    d.post();
}

class TechnicalSheetDialogsTest : public ItemsFormsTest
{
};

TEST_F(TechnicalSheetDialogsTest, KilosShowGramsAndTheSameInputTwiceIsRefused)
{
    produto(20, QStringLiteral("Farinha"), 5, 1, 0, 0, QStringLiteral("KG"), 8);
    ClientDataSet ficha;
    criaFicha(ficha);
    filtraTamanho(ficha, 1);
    TFCadFichaTecnica d;
    // The dialog works directly on the caller's dataset, which therefore has to outlive it, and
    // id_Tamanho is the size that a new row gets.
    d.CDSDados = &ficha;
    d.id_Tamanho = 1;
    d.show();
    d.edtProduto->setText(QStringLiteral("Farinha"));
    d.Pesquisa();
    ASSERT_EQ(d.dbedtUNI_MEDIDA->text(), QStringLiteral("KG"));
    EXPECT_TRUE(d.EditQtd2->isVisibleTo(&d));
    EXPECT_EQ(d.LblQtd->text(), QStringLiteral("Qtd. em Quilos (KG)"));
    // Typing kilos updates the other two fields: 0,250 kg is 250 g, and the product's cost of 8
    // gives 8 x 0,250 = 2,00. The sale price of 5 plays no part.
    d.EditQtd->setText(QStringLiteral("0,250"));
    EXPECT_EQ(d.EditQtd2->text(), QStringLiteral("250"));
    EXPECT_EQ(d.edtPrecoCusto->text(), QStringLiteral("2,00"));
    // The focus goes to the grams before their text changes, as it would for a user. The
    // conversion then runs the other way, and 1500 g rewrites the kilos as 1,500.
    d.EditQtd2->setFocus();
    d.EditQtd->clearFocus();
    d.EditQtd2->setText(QStringLiteral("1500"));
    EXPECT_EQ(d.EditQtd->text(), QStringLiteral("1,500"));
    saveScreenshot(&d, QStringLiteral("ficha_tecnica_item"));
    d.btngravarClick();
    ASSERT_EQ(ficha.recordCount(), 1);
    // Raw 15000 is 1,5 kilos: the row stores kilos even though the last entry was made in grams.
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("QTD")).asCurrency(), Currency::fromRaw(15000));
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("ID_TAMANHO")).asInteger(), 1);

    // A second dialog on the same dataset and size finds the row saved by the first. It refuses
    // the input instead of adding to its quantity, so the count stays at 1.
    TFCadFichaTecnica outra;
    outra.CDSDados = &ficha;
    outra.id_Tamanho = 1;
    outra.show();
    outra.edtProduto->setText(QStringLiteral("Farinha"));
    outra.Pesquisa();
    outra.EditQtd->setText(QStringLiteral("1"));
    outra.btngravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Produto já informado na ficha técnica.\r\nUse a opção "
                                                   "\"Alterar\" para ajustar a quantidade."));
    EXPECT_EQ(ficha.recordCount(), 1);
}

// The quantity of an input sold in fractions takes a number of three decimals at most, with one comma.
TEST_F(TechnicalSheetDialogsTest, QuantityTakesThreeDecimalsAndOneComma)
{
    produto(21, QStringLiteral("Acucar"), 5, 1, 0, 0, QStringLiteral("KG"), 8);
    ClientDataSet ficha;
    criaFicha(ficha);
    filtraTamanho(ficha, 1);
    TFCadFichaTecnica d;
    d.CDSDados = &ficha;
    d.id_Tamanho = 1;
    d.show();
    d.edtProduto->setText(QStringLiteral("Acucar"));
    d.Pesquisa();
    ASSERT_TRUE(d.EditQtd2->isVisibleTo(&d));
    d.EditQtd->clear();
    d.EditQtd->setFocus();
    // The second comma and the letter are refused, and the last 5 would be a fourth decimal, so
    // 0,250 remains.
    QTest::keyClicks(d.EditQtd, QStringLiteral("0,,2a505"));
    EXPECT_EQ(d.EditQtd->text(), QStringLiteral("0,250"));
    // the grams take digits only
    d.EditQtd2->clear();
    d.EditQtd2->setFocus();
    // Here even one comma is refused, so the digits run together as 150.
    QTest::keyClicks(d.EditQtd2, QStringLiteral("1,5a0"));
    EXPECT_EQ(d.EditQtd2->text(), QStringLiteral("150"));
}

TEST_F(TechnicalSheetDialogsTest, CopyWithHalfTheQuantities)
{
    ClientDataSet ficha;
    criaFicha(ficha);
    // The rows are added before the filter is on. Size 2 has the row to copy from and size 1, the
    // current one, has a row that the copy will replace.
    linha(ficha, 30, QStringLiteral("0,0015"), 2);
    linha(ficha, 31, QStringLiteral("1"), 1);
    filtraTamanho(ficha, 1);
    TFCopiaCadastro d;
    d.CDSOrigem = &ficha;
    d.Tamanhos = {
        {QStringLiteral("Médio"), 1}, {QStringLiteral("Grande"), 2}, {QStringLiteral("Família"), 3}};
    d.idTamanhoAtual = 1;
    d.show();
    // One option per size. The current size cannot be its own source and size 3 has no rows, so
    // size 2 is the one that can be chosen.
    ASSERT_EQ(d.opcoes.size(), 3u);
    EXPECT_FALSE(d.opcoes[0]->isEnabled());
    EXPECT_TRUE(d.opcoes[1]->isEnabled());
    EXPECT_FALSE(d.opcoes[2]->isEnabled());
    d.MostraFator(1.5);
    EXPECT_EQ(d.lblPerc_Qtd->text(), QStringLiteral("Atual +50%"));
    // the factor takes a decimal number with one comma
    d.EditQtd->clear();
    d.EditQtd->setFocus();
    QTest::keyClicks(d.EditQtd, QStringLiteral("0,,7a5"));
    EXPECT_EQ(d.EditQtd->text(), QStringLiteral("0,75"));
    // Replaces the 0,75 left by the typing check, so the copy below runs with one half.
    d.MostraFator(0.5);
    d.opcoes[1]->setChecked(true);
    saveScreenshot(&d, QStringLiteral("ficha_tecnica_copia"));
    // Size 1 already has a row, so the copy asks first; Yes allows its rows to be replaced.
    hook->answers = {platform::AnswerYes};
    d.btngravarClick();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(
        hook->entries()[0].text.startsWith(QStringLiteral("O tamanho \"Médio\" já tem ficha técnica")));
    // With the filter still on size 1, the single row is now input 30, and input 31 is gone.
    ASSERT_EQ(ficha.recordCount(), 1);
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("ID_IDENT_INSUMO")).asInteger(), 30);
    // Half of 0,0015 is 0,00075, taken as 0,0008 and stored as 0,001, which is raw 10. The cost is
    // 10 x 0,0008 = 0,008, stored as 0,01, which is raw 100.
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("QTD")).asCurrency(), Currency::fromRaw(10));
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("PRC_CUSTO")).asCurrency(), Currency::fromRaw(100));
    // Without the filter the source row of size 2 and its copy in size 1 are both counted.
    ficha.setFiltered(false);
    EXPECT_EQ(ficha.recordCount(), 2); // size 2 keeps its row
}

} // namespace
} // namespace tavil::test
