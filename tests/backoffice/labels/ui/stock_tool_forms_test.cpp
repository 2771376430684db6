// The bar-code, terminal-file and label-sheet adjustment dialogs offscreen on the test database, driven by
// their widgets; screenshots go to <build>/screenshots.
#include "backoffice/labels/ui/sheet_adjustments.h"
#include "backoffice/labels/ui/stock_tool_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "support/widget_overlaps.h"

#include "labels_ui_support.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
using namespace tavil::test::etiquetas;

namespace {

// Yields the first column of the first row, or "<nada>" when no row matches, so a missing row
// cannot pass for an empty value.
QString Texto(const QString &sql)
{
    platform::db::Query q(Conexao(), sql);
    q.open();
    return q.eof() ? QStringLiteral("<nada>") : q.field(0).asString();
}

// grab().save() does not create folders, hence the mkpath first. The result of save is ignored, so
// a screenshot that cannot be written never fails a test.
void Tela(QWidget *w, const char *nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(nome)));
}

class Dialogos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        test::TestDatabase::instance().emptyTables(
            {"TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        // The ids have one, five and six digits, and 123456 ends in the digits of 23456, which is
        // what makes two built codes collide. Each id serves as both stock id and identifier, and
        // arg() fills every %1 with it, so id 7 is described as "PRODUTO 7".
        for (int id : {7, 23456, 123456}) {
            Exec(QStringLiteral(
                     "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, PRC_VENDA) values "
                     "(%1, 'PRODUTO %1', 'KG', 'A', 12.5)")
                     .arg(id));
            Exec(QStringLiteral(
                     "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                     .arg(id));
            Exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR) values (%1)").arg(id));
        }
        hook = test::RecordingMessageHook::install();
    }
    // Lives as long as the test. Tests read the dialogs' messages back from it and put replies to
    // questions in its answers before the click that asks.
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(Dialogos, BarCodesRefusedWhenTwoProductsShareOneThenStoredForTheOthers)
{
    TFormEstoque_Codigo_Barras f(Conexao());
    // The ids are handed over before show(), and the grid is then expected to hold one row for
    // each.
    f.setProperty("identificadores", QVariantList{7, 23456, 123456});
    f.show();
    ASSERT_EQ(f.gridProdutos->rowCount(), 3);
    Tela(&f, "TFormEstoque_Codigo_Barras");
    // every row selected: 23456 and 123456 would share 2234560
    QTest::mouseClick(f.btnAplicarCodigoBarras, Qt::LeftButton);
    // The built code is 2, the id padded to five digits, then 0: 7 gives 2-00007-0 and 23456 gives
    // 2-23456-0. A six-digit id fits only by its last five digits, so 123456 gives 2234560 as
    // well.
    EXPECT_EQ(f.gridProdutos->item(0, 3)->text(), QStringLiteral("2000070"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("2234560")));
    EXPECT_TRUE(f.isVisible()); // nothing stored, the list stays
    // coalesce turns a null code into empty text, while a missing row would read "<nada>" and
    // fail. The row is therefore shown to exist and to have no code.
    EXPECT_EQ(Texto(QStringLiteral(
                  "select coalesce(COD_BARRA, '') from TB_EST_PRODUTO where ID_IDENTIFICADOR = 7")),
              QString());

    // a new list, only the first row chosen
    f.gridProdutos->clearSelection();
    f.gridProdutos->selectRow(0);
    hook->clear();
    // the first run's codes were only built: the list is rebuilt from the parameters
    QTest::mouseClick(f.rbTodosProdutos, Qt::LeftButton);
    // Choosing the products again rebuilt the rows, so the selection is made anew. With row 0
    // alone selected, 23456 and 123456 get no code and nothing collides.
    f.gridProdutos->clearSelection();
    f.gridProdutos->selectRow(0);
    QTest::mouseClick(f.btnAplicarCodigoBarras, Qt::LeftButton);
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Dados gravados com sucesso.")}));
    EXPECT_EQ(Texto(QStringLiteral("select COD_BARRA from TB_EST_PRODUTO where ID_IDENTIFICADOR = 7")),
              QStringLiteral("2000070"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// Product 23456 builds the one code the trigger refuses, 2234560, while the code of product 7 is
// acceptable. Reading product 7 afterwards shows whether an update that succeeded survives a later
// refusal in the same run.
TEST_F(Dialogos, BarCodesRefusedByTheDatabaseNameTheItemAndStoreNothing)
{
    // The exception has to exist before the trigger whose body names it.
    Exec(QStringLiteral("create exception E_TESTE_CODBARRA 'codigo recusado'"));
    Exec(QStringLiteral("create trigger T_TESTE_CODBARRA for TB_EST_PRODUTO before update as begin "
                        "if (new.COD_BARRA = '2234560') then exception E_TESTE_CODBARRA; end"));
    TFormEstoque_Codigo_Barras f(Conexao());
    f.setProperty("identificadores", QVariantList{7, 23456});
    f.show();
    QTest::mouseClick(f.btnAplicarCodigoBarras, Qt::LeftButton);
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    const QString codigo7 = Texto(
        QStringLiteral("select coalesce(COD_BARRA, '') from TB_EST_PRODUTO where ID_IDENTIFICADOR = 7"));
    // SetUp empties rows but leaves schema objects alone, so a trigger left here would go on
    // refusing 2234560 in later tests. It is dropped before the exception because the database
    // does not drop an exception that a trigger still uses.
    Exec(QStringLiteral("drop trigger T_TESTE_CODBARRA"));
    Exec(QStringLiteral("drop exception E_TESTE_CODBARRA"));
    // Two messages are expected in this order: the one naming the item whose update failed, then
    // the general one for the whole run.
    EXPECT_EQ(hook->texts(),
              QStringList({QStringLiteral("Não foi possível gravar os dados.\rVerifique o cadastro do item "
                                          "PRODUTO 23456"),
                           QStringLiteral("Não foi possível gravar os dados.")}));
    EXPECT_EQ(codigo7, QString()); // the whole run rolled back
    // A QDialog's result is Rejected from the start, so the hidden window checked next is what
    // shows that it closed. A duplicate found before storing leaves the dialog open instead.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Dialogos, BarCodesNeedAUnitAndSomethingBuilt)
{
    TFormEstoque_Codigo_Barras f(Conexao());
    f.setProperty("identificadores", QVariantList{7});
    f.show();
    // Both units start checked. The first click leaves KU alone, the second would leave none, and
    // that raises the message and turns both back on.
    QTest::mouseClick(f.cbxKG, Qt::LeftButton);
    QTest::mouseClick(f.cbxKU, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList({QStringLiteral("É necessário selecionar ao menos uma das Unidades de Medida.")}));
    EXPECT_TRUE(f.cbxKG->isChecked());
    EXPECT_TRUE(f.cbxKU->isChecked());
    hook->clear();
    // The apply button was not clicked in this test, so there is no built code to store.
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Não há dados para gravar.")}));
}

TEST_F(Dialogos, TerminalFileOfTheChosenMaker)
{
    // Only product 7 gets a code. The file checked at the end has a single line, so products
    // without a bar code are left out of it.
    Exec(QStringLiteral("update TB_EST_PRODUTO set COD_BARRA = '7891234567895' where ID_IDENTIFICADOR = 7"));
    QTemporaryDir pasta;
    TFormTerminal f(Conexao());
    // Sends the output below the temporary folder, which is removed with its contents when the
    // test ends.
    f.setProperty("pasta", pasta.path());
    f.show();
    EXPECT_FALSE(f.chbxSeparar->isVisible());
    QTest::mouseClick(f.BitBtnGerar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Selecione um modelo de terminal!")}));
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.rdbSweda, Qt::LeftButton);
    EXPECT_TRUE(f.chbxSeparar->isVisible());
    Tela(&f, "TFormTerminal");
    // Changing the maker hides the separate option again and decides the format of the file
    // generated below.
    QTest::mouseClick(f.rdbElgin, Qt::LeftButton);
    EXPECT_FALSE(f.chbxSeparar->isVisible());
    hook->clear();
    QTest::mouseClick(f.BitBtnGerar, Qt::LeftButton);
    // The temporary folder starts empty, so the "terminal" subfolder is made by the generation
    // itself.
    const QString caminho = pasta.filePath(QStringLiteral("terminal/Produtos.txt"));
    EXPECT_EQ(f.sarquivo_caminho, caminho);
    EXPECT_EQ(hook->texts(),
              QStringList({QStringLiteral("Dados gravados com sucesso.\r\rArquivo gerado em: ") + caminho +
                           QLatin1Char('.')}));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Code, description and price are divided by bars, with two decimals and a point (12.5 becomes
    // 12.50). The file is opened without the Text flag so that the CR LF ending is compared byte
    // for byte.
    EXPECT_EQ(arquivo.readAll(), QByteArray("7891234567895|PRODUTO 7|12.50\r\n"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

namespace {

// These texts are the keys of the models: they are searched in the combo box and matched against
// MODELO, so they must equal the stored names to the letter.
const QString k126 = QStringLiteral("15,0mm x 26,0mm - 18 linhas e 7 colunas (126 etiquetas por folha)");
const QString k30 = QStringLiteral("25,4mm x 66,7mm - 10 linhas e 3 colunas (30 etiquetas por folha)");

// A column name cannot be bound as a parameter, so it goes into the SQL text and callers pass
// literals, while the model name is bound. End of rows is not checked, so modelo must name a
// stored model.
QVariant Coluna(const char *coluna, const QString &modelo)
{
    platform::db::Query q(
        Conexao(), QStringLiteral("select %1 from TB_ETIQUETA where MODELO = :M").arg(QLatin1String(coluna)));
    q.param(QStringLiteral("M")).setString(modelo);
    q.open();
    return q.field(0).asVariant();
}

} // namespace

TEST_F(Dialogos, AdjustmentsDiagramLeadsToTheMargins)
{
    TFormEtiquetasPaginaFastAjustes d(Conexao(), QStringLiteral("FormEtiquetasPaginaFast"), k30);
    d.show();
    // focusWidget() answers only for the active window, and show() alone need not activate one
    // offscreen. Without this line the focus checks could see null.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(d.LabelMargemEsquerda->isVisible());
    QTest::mouseClick(d.LabelMargemEsquerda, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), d.edtMargemEsquerda);
    QTest::mouseClick(d.LabelMargemSuperior, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), d.edtMargemSuperior);
    EXPECT_EQ(test::SobreposicoesJanela(&d), QStringList());
    // The mailing variant shows another font group, so its layout is checked for overlaps
    // separately.
    TFormEtiquetasPaginaFastAjustes mala(Conexao(), QStringLiteral("FormEtiquetaMalaDireta"), QString());
    mala.show();
    EXPECT_EQ(test::SobreposicoesJanela(&mala), QStringList());
}

TEST_F(Dialogos, AdjustmentsKeepTheEditsOfEveryModelUntilOK)
{
    TFormEtiquetasPaginaFastAjustes d(Conexao(), QStringLiteral("FormEtiquetasPaginaFast"), k30);
    d.show();
    EXPECT_EQ(d.ComboBoxModelos->count(), 11);
    EXPECT_EQ(d.ComboBoxModelos->currentText(), k30);
    EXPECT_TRUE(d.gbFonteProduto->isVisible());
    EXPECT_FALSE(d.gbFonteMala->isVisible());
    EXPECT_EQ(d.cbCorPreco->currentText(), QStringLiteral("clBlack"));
    Tela(&d, "TFormEtiquetasPaginaFastAjustes");
    // This edit belongs to the 30-label model and must survive the change of model below, though
    // nothing has been written yet.
    d.edtMargemEsquerda->setValue(6.5);
    d.ComboBoxModelos->setCurrentIndex(d.ComboBoxModelos->findText(k126));
    // The 8 is the second model's own stored margin; seeing 6.5 here would mean that the edit had
    // leaked from one model into the other.
    EXPECT_DOUBLE_EQ(d.edtMargemEsquerda->value(), 8);
    d.edtMargemEsquerda->setValue(9.25);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // One click on OK writes the pending edits of both models, 6.50 for the first and 9.25 for the
    // second, not just those of the model on screen.
    EXPECT_EQ(Coluna("MARGEM_ESQUERDA", k30).toDouble(), 6.50);
    EXPECT_EQ(Coluna("MARGEM_ESQUERDA", k126).toDouble(), 9.25);
    EXPECT_EQ(Coluna("COR", k30).toString(),
              QStringLiteral("clBlack")); // the same colour keeps its stored text
    // The dialog reports the model selected last, not the one it was opened with.
    EXPECT_EQ(d.modeloEscolhido(), k126);
}

TEST_F(Dialogos, AdjustmentsRestoreDropsUnsavedEditsAndARefusalKeepsTheDialogOpen)
{
    // Without a where clause this changes every model, which gives the restore values to put back:
    // 1 returns to 14, 3 to 10 and clRed to clblack.
    Exec(QStringLiteral("update TB_ETIQUETA set MARGEM_SUPERIOR = 1, TAMANHO_PRECO = 3, COR = 'clRed'"));
    TFormEtiquetasPaginaFastAjustes d(Conexao(), QStringLiteral("FormEtiquetasPaginaFast"), k126);
    d.show();
    d.edtMargemEsquerda->setValue(20);
    // The reply is queued before the click because the question is answered inside it.
    hook->answers = {platform::AnswerOk};
    QTest::mouseClick(d.btnRestaurar, Qt::LeftButton);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Restaurar os padrões para o modelo ") + k126 + QLatin1Char('?'));
    // OK has not been clicked, so the restore itself writes the defaults to the table. The unsaved
    // margin of 20 is dropped with it and reads 8 again.
    EXPECT_EQ(Coluna("MARGEM_SUPERIOR", k126).toDouble(), 14.00);
    EXPECT_EQ(Coluna("TAMANHO_PRECO", k126).toInt(), 10);
    EXPECT_EQ(Coluna("COR", k126).toString(), QStringLiteral("clblack"));
    EXPECT_DOUBLE_EQ(d.edtMargemEsquerda->value(), 8);
    EXPECT_EQ(d.seTamanhoPreco->value(), 10);

    // the database refuses the change: the error shows and the dialog stays with the edits
    Exec(QStringLiteral("create exception E_TESTE_ETIQUETA 'margem recusada'"));
    Exec(QStringLiteral("create trigger T_TESTE_ETIQUETA for TB_ETIQUETA before update as begin "
                        "if (new.MARGEM_ESQUERDA > 50) then exception E_TESTE_ETIQUETA; end"));
    d.edtMargemEsquerda->setValue(60);
    hook->clear();
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    // Both objects are dropped before the first ASSERT, which would leave the test on failure and
    // keep the trigger refusing margins above 50 in later tests.
    Exec(QStringLiteral("drop trigger T_TESTE_ETIQUETA"));
    Exec(QStringLiteral("drop exception E_TESTE_ETIQUETA"));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("margem recusada")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_DOUBLE_EQ(d.edtMargemEsquerda->value(), 60);
    EXPECT_EQ(Coluna("MARGEM_ESQUERDA", k126).toDouble(), 8.00);

    // "Cancelar" asks; No keeps the dialog
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(hook->entries().back().text, QStringLiteral("Cancelar as alterações não salvas?"));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Confirmação"));
}

TEST_F(Dialogos, AdjustmentsOfTheMailingModels)
{
    // The form name passed in decides the set of models and the font group: 5 models and the
    // mailing fonts here, against 11 models and the product fonts for FormEtiquetasPaginaFast.
    TFormEtiquetasPaginaFastAjustes d(
        Conexao(), QStringLiteral("FormEtiquetaMalaDireta"),
        QStringLiteral("50,8mm x 101,6mm - 5 linhas e 2 colunas (10 etiquetas na folha) | 1"));
    d.show();
    EXPECT_EQ(d.ComboBoxModelos->count(), 5);
    EXPECT_FALSE(d.gbFonteProduto->isVisible());
    EXPECT_TRUE(d.gbFonteMala->isVisible());
    EXPECT_EQ(d.seTamanhoDestinatario->value(), 13);
    EXPECT_EQ(d.seTamanhoOutros->value(), 11);
    Tela(&d, "TFormEtiquetasPaginaFastAjustes_mala");
}

// Stored colours come as names in any letter case, as decimals or as $ hexadecimals. The lowest
// byte is red, so 255 and $000000FF are both clRed, while a number without a colour name gives
// empty text.
TEST(CoresEtiqueta, StoredNamesAndNumbers)
{
    EXPECT_EQ(NomeCorEtiqueta(QStringLiteral("clblack")), QStringLiteral("clBlack"));
    EXPECT_EQ(NomeCorEtiqueta(QStringLiteral("255")), QStringLiteral("clRed"));
    EXPECT_EQ(NomeCorEtiqueta(QStringLiteral("$000000FF")), QStringLiteral("clRed"));
    EXPECT_EQ(NomeCorEtiqueta(QStringLiteral("12345")), QString());
}
