// The sheet-label form offscreen on the test database, driven by its widgets: the format rules, the stock
// and related-products sources, the start position and the warnings, and the report it builds.
#include "backoffice/labels/ui/sheet_label_form.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/taxes/document_amounts.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "labels_ui_support.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
using namespace tavil::test::etiquetas;

namespace {

// Three stock items with one product each, whose ids (50, 12, 30) do not follow the order of the
// stock items, so a test can tell the two orders apart. Each test sets properties and widgets on a
// form, lets montaRelatorio fill a Report, calls prepare() on it and reads the laid-out bands from
// prepared(). The tables belong to one shared test database, so what a test leaves behind stays
// until SetUp empties it.
class FormPagina : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        // Emptied from the dependent rows up to TB_ESTOQUE, the reverse of the order of the
        // inserts below. Tables outside this list keep their rows, so a test that writes to others
        // has to clean them itself.
        test::TestDatabase::instance().emptyTables(
            {"TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        // The quantities and bar codes are the edge cases: 3.5 with a bar code, 2.5 with an empty
        // one and a negative stock with a null one. Many expected counts below depend on these
        // numbers.
        const char *linhas[] = {
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (1, 'CAFE 500G', 'A', "
            "12.5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (2, 'ACUCAR', 'A', 5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (3, 'SAL', 'A', 2)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (50, 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (30, 3)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, QTD_ATUAL) values (50, "
            "'7891234567895', 3.5)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, QTD_ATUAL) values (12, '', 2.5)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, QTD_ATUAL) values (30, null, -2)",
        };
        for (const char *l : linhas)
            Exec(QString::fromUtf8(l));
        // Tests compare the whole list of recorded texts, so an unexpected message fails them just
        // as a missing one does.
        hook = test::RecordingMessageHook::install();
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// These captions must match the combo box items character for character, since Escolhe looks them
// up by their full text.
const char *k80 = "12,7mm x 44,45mm - 20 linhas e 4 colunas (80 etiquetas por folha)";
const char *k20 = "25,4mm x 101,6mm - 10 linhas e 2 colunas (20 etiquetas por folha)";
const char *k60 = "16,93mm x 44,45mm - 15 linhas e 4 colunas (60 etiquetas por folha)";

// A click on the mark of a radio button or check box (its row may be wider than its text).
void Marca(QWidget *w)
{
    // A real click leaves a disabled widget as it is, where setChecked would change it, so this
    // also proves that the option can be reached.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

void Escolhe(TFormEtiquetasPaginaFast &f, const char *modelo)
{
    // findText gives -1 for an unknown caption and setCurrentIndex(-1) then clears the choice: a
    // wrong caption shows up only in the expectations that follow the call.
    f.ComboBoxModelos->setCurrentIndex(f.ComboBoxModelos->findText(QString::fromUtf8(modelo)));
}

// Counts the bands that print something and returns that number; the empty ones go to *brancos,
// which must not be null. The report has to be prepared first. A Custom object makes its band
// count as printed even when its text is empty.
int Reais(const platform::report::Report &r, int *brancos)
{
    int n = 0;
    *brancos = 0;
    for (const auto &p : r.prepared().pages)
        for (const auto &b : p.bands) {
            // Starts afresh for each band and stays true after the first object that prints; the
            // conditional below then picks which of the two counters goes up.
            bool algum = false;
            for (const auto &o : b.objects)
                algum = algum || !o.text.isEmpty() || o.kind == platform::report::ObjectKind::Custom;
            (algum ? n : *brancos) += 1;
        }
    return n;
}

} // namespace

// One form goes through several formats in a row, so the order of the choices matters: each step
// starts from the ticks the previous one left.
TEST_F(FormPagina, FormatRules)
{
    TFormEtiquetasPaginaFast f(Conexao());
    f.show();
    EXPECT_EQ(f.ComboBoxModelos->count(), 11);
    EXPECT_EQ(f.ComboBoxModelos->currentText(),
              QStringLiteral("25,4mm x 66,7mm - 10 linhas e 3 colunas (30 etiquetas por folha)"));
    // The start position is limited to the sheet: 10 rows and 3 columns for the format chosen at
    // opening, and the column limit drops to 2 for the 20-label sheet further down.
    EXPECT_EQ(f.SpinEditLinha->maximum(), 10);
    EXPECT_EQ(f.SpinEditColuna->maximum(), 3);
    EXPECT_FALSE(f.PageControl->isTabVisible(1));
    // The folder must exist first, because saving a pixmap does not create it.
    QDir().mkpath(QStringLiteral("screenshots"));
    f.grab().save(QStringLiteral("screenshots/TFormEtiquetasPaginaFast.png"));
    // Ticked here so that the 80-label format has something to untick; it also opens the
    // instalments edit.
    Marca(f.CheckBoxPrazo);
    EXPECT_TRUE(f.EditParcelas->isEnabled());
    Escolhe(f, k80);
    EXPECT_FALSE(f.CheckBoxBarras->isEnabled());
    EXPECT_FALSE(f.CheckBoxBarras->isChecked());
    EXPECT_FALSE(f.CheckBoxPrazo->isEnabled());
    EXPECT_FALSE(f.CheckBoxPrazo->isChecked());
    Escolhe(f, k60); // after the 80-label one: the bar code stays off
    EXPECT_FALSE(f.CheckBoxBarras->isEnabled());
    EXPECT_FALSE(f.CheckBoxBarras->isChecked());
    // This sheet enables both options again but does not bring back the bar code tick that the
    // 80-label format removed.
    Escolhe(f, k20);
    EXPECT_TRUE(f.CheckBoxBarras->isEnabled());
    EXPECT_TRUE(f.CheckBoxPrazo->isEnabled());
    EXPECT_FALSE(f.CheckBoxBarras->isChecked());
    EXPECT_EQ(f.SpinEditLinha->maximum(), 10);
    EXPECT_EQ(f.SpinEditColuna->maximum(), 2);
    // the reference: a notice, the bar code off, the reference-bars option shown
    Marca(f.CheckBoxReferencia);
    EXPECT_EQ(hook->texts(),
              QStringList({QStringLiteral(
                  "Com a opção marcada a etiqueta será impressa com a referência do produto.")}));
    // isVisible is true only while the whole chain of parents is shown, which is why the form is
    // shown at the start.
    EXPECT_TRUE(f.chbxRef_barras->isVisible());
}

TEST_F(FormPagina, DecimalPlacesOfPriceAndQuantityAreStoredTogether)
{
    const QString limpa = QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in "
                                         "('CASAS_DEC_PRECO_ETIQUETA', 'CASAS_DEC_QTDE_ETIQUETA')");
    // SetUp does not empty TB_PARAMETRO, so the two rows are deleted before the test, to start
    // from the defaults, and again at its end, to leave nothing for other tests.
    Exec(limpa);
    {
        // The inner block destroys this form before the second one opens, so the second can know
        // the values only from the database.
        TFormEtiquetasPaginaFast f(Conexao());
        f.show();
        EXPECT_EQ(f.seCasasPreco->value(), shared::CasasDecimaisPreco);
        // A spin box signals only a real change, so the new value must differ from the current
        // one: 3 becomes 4, and anything else becomes 3. The value is stored at once, with no save
        // button.
        f.seCasasPreco->setValue(f.seCasasPreco->value() == 3 ? 4 : 3);
        EXPECT_EQ(shared::LeParametro(Conexao(), QStringLiteral("CASAS_DEC_PRECO_ETIQUETA")),
                  QString::number(f.seCasasPreco->value()));
        // Changing the price places also writes the quantity places, kept within 2 to 4: a general
        // setting of 0 would be stored as 2, and one of 6 as 4.
        EXPECT_EQ(shared::LeParametro(Conexao(), QStringLiteral("CASAS_DEC_QTDE_ETIQUETA")),
                  QString::number(std::clamp(shared::CasasDecimaisQtde, 2, 4)));
    }
    shared::GravaParametro(Conexao(), QStringLiteral("CASAS_DEC_QTDE_ETIQUETA"), QStringLiteral("4"),
                           QString());
    TFormEtiquetasPaginaFast outra(Conexao());
    outra.show();
    EXPECT_EQ(outra.seCasasQtd->value(), 4); // read back when the form opens
    // The quantity places are loaded although their spin box is not shown.
    EXPECT_FALSE(outra.seCasasQtd->isVisible());
    Exec(limpa);
}

TEST_F(FormPagina, StockLabelsFromTheStartPositionWithTheWarning)
{
    TFormEtiquetasPaginaFast f(Conexao());
    // The products come in as a property, set before the form is shown, and in an order that is
    // neither that of their ids nor one the form must keep.
    f.setProperty("identificadores", QVariantList{50, 12, 30});
    f.show();
    // Row 2, column 3 on the 3-column sheet skips one full row and two places: (2 - 1) × 3 + (3 -
    // 1) = 5 blank positions.
    f.SpinEditLinha->setValue(2);
    f.SpinEditColuna->setValue(3);
    Marca(f.RadioButtonQtdEmEstoque);
    platform::report::Report r;
    ASSERT_TRUE(f.montaRelatorio(r));
    // 3,5 units give 4 labels, 2,5 give 2, -2 none; 5 blank positions before them
    EXPECT_EQ(hook->texts(),
              QStringList({QStringLiteral("2 etiqueta(s) encontrada(s) sem o código de barras "
                                          "cadastrado.\r\rVerifique antes de fazer a impressão.")}));
    ASSERT_TRUE(r.prepare());
    int brancos = 0;
    // 4 + 2 labels. Halves go to the even number here; rounding them up would give 3 for the 2,5
    // and a total of 7.
    EXPECT_EQ(Reais(r, &brancos), 6);
    EXPECT_EQ(brancos, 5);
    // the stock source prints in the order of the stock items: product 50 (stock item 1) before
    // product 12 (stock item 2), whatever their product codes
    const auto &bandas = r.prepared().pages[0].bands;
    // Looks for an object whose whole text equals the given one; a longer text that merely
    // contains it does not count.
    const auto descreve = [&](std::size_t banda, const char *texto) {
        bool achou = false;
        for (const auto &o : bandas[banda].objects)
            achou = achou || o.text == QLatin1String(texto);
        return achou;
    };
    // Bands count from 0: 0 to 4 are the blank positions, 5 to 8 the four coffee labels, and 9 and
    // 10 the two sugar labels.
    EXPECT_TRUE(descreve(5, "CAFE 500G"));
    EXPECT_TRUE(descreve(9, "ACUCAR"));
}

TEST_F(FormPagina, RelatedProductsFoundAndListed)
{
    TFormEtiquetasPaginaFast f(Conexao());
    f.show();
    // QApplication::focusWidget() reports a widget only in the active window, and the focus is
    // checked below.
    QApplication::setActiveWindow(&f);
    Marca(f.RadioRelacionarProdutos);
    EXPECT_TRUE(f.PageControl->isTabVisible(1));
    EXPECT_EQ(f.PageControl->currentIndex(), 1);
    // In this source each listed row carries its own quantity, so one label for each product is
    // not offered.
    EXPECT_FALSE(f.RadioButton1ParaCada->isEnabled());
    QTest::keyClicks(f.EditProcura, QStringLiteral("CAFE"));
    QTest::keyClick(f.EditProcura, Qt::Key_Return);
    // An ASSERT, because the key press and adicionaProcurado(0) below need row 0 to exist.
    ASSERT_EQ(f.DBGridProcura->rowCount(), 1);
    QTest::keyClick(f.DBGridProcura, Qt::Key_Return); // Enter adds the current row, as a double click does
    EXPECT_EQ(QApplication::focusWidget(), f.EditProcura);
    // Adding the same product again makes a second row instead of merging with the first, so the
    // two can have different quantities.
    f.adicionaProcurado(0);
    ASSERT_EQ(f.DBGridRelacionar->rowCount(), 2);
    // Column 4 holds the number of labels of the row; only the second row is changed.
    f.DBGridRelacionar->item(1, 4)->setText(QStringLiteral("2"));
    platform::report::Report r;
    ASSERT_TRUE(f.montaRelatorio(r));
    ASSERT_TRUE(r.prepare());
    int brancos = 0;
    EXPECT_EQ(Reais(r, &brancos), 4 + 2); // the rows' quantities: the stock 3,5 gives 4, the edited one 2
}

TEST_F(FormPagina, InvoiceAndSupplierLabelsOfAPurchaseInvoice)
{
    // SetUp leaves the invoice tables alone, so this test empties them itself, items before
    // invoices.
    test::TestDatabase::instance().emptyTables({"TB_NFC_ITEM", "TB_NFCOMPRA"});
    Exec(QStringLiteral(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, ID_FORNEC) "
        "values (1, 4321, '1', '55', 'A', 9)"));
    // Two units of product 50: the quantity on the invoice, not the 3.5 in stock, decides that two
    // labels come out.
    Exec(
        QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM) values "
                       "(10, 1, 50, 2)"));
    TFormEtiquetasPaginaFast f(Conexao());
    f.show();
    Marca(f.RadioNFCompra);
    ASSERT_TRUE(f.RadioNFCompra->isChecked());
    // isHidden reads the widget's own flag, whereas isVisible would also be false when a parent is
    // not showing.
    EXPECT_TRUE(f.chbxGarantia->isHidden()); // only on the 65-label sheet
    Escolhe(f, "21,2mm x 38,2mm - 13 linhas e 5 colunas (65 etiquetas por folha)");
    ASSERT_FALSE(f.chbxGarantia->isHidden());
    // Ticking this option takes the bar code and instalment options away; leaving the 65-label
    // format below gives the bar code back.
    Marca(f.chbxGarantia);
    EXPECT_FALSE(f.CheckBoxBarras->isEnabled());
    EXPECT_FALSE(f.CheckBoxPrazo->isEnabled());
    ASSERT_EQ(f.DBGridNota->rowCount(), 1);
    // Choosing the invoice row is what gives the report its products, so it has to come before
    // montaRelatorio.
    f.escolheNota(0);
    platform::report::Report r;
    ASSERT_TRUE(f.montaRelatorio(r));
    ASSERT_TRUE(r.prepare());
    QStringList textos;
    for (const auto &b : r.prepared().pages[0].bands)
        for (const auto &o : b.objects)
            textos << o.text;
    // Each count is 2 because both labels carry the caption, the invoice number and the supplier's
    // id once. The list's count compares whole texts, so a 9 inside another number is not counted.
    EXPECT_EQ(textos.count(QStringLiteral("Nº Nota:")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("4321")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("9")), 2);
    EXPECT_TRUE(textos.contains(QStringLiteral("R$ 12,50")));
    // another format hides and unticks the option
    Escolhe(f, "25,4mm x 66,7mm - 10 linhas e 3 colunas (30 etiquetas por folha)");
    EXPECT_TRUE(f.chbxGarantia->isHidden());
    EXPECT_FALSE(f.chbxGarantia->isChecked());
    EXPECT_TRUE(f.CheckBoxBarras->isEnabled());
}

TEST_F(FormPagina, CustomisedLabelsPrintTheBrowsesFirstColumns)
{
    TFormEtiquetasPaginaFast f(Conexao());
    f.setProperty("identificadores", QVariantList{50, 12});
    // One name for each of the five lines of a label; the last is empty, as there is no fifth
    // column here.
    f.setProperty("camposPersonalizar",
                  QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("PRC_VENDA"), QStringLiteral("PRC_PROMOCIONAL"), QString()});
    // One row for each product, in the order of the ids above: the five texts as displayed, then
    // the stock quantity as a sixth, which sets the number of labels and is not one of the lines.
    f.setProperty(
        "linhasPersonalizar",
        QVariantList{QStringList{QStringLiteral("50"), QStringLiteral("CAFE 500G"), QStringLiteral("12,50"),
                                 QStringLiteral("0"), QString(), QStringLiteral("3,5")},
                     QStringList{QStringLiteral("12"), QStringLiteral("ACUCAR"), QStringLiteral("5,00"),
                                 QStringLiteral("4,50"), QString(), QStringLiteral("2,5")}});
    f.show();
    EXPECT_FALSE(f.chbxCampo[1]->isEnabled());
    f.chbxPersonalizar->setChecked(true);
    EXPECT_TRUE(f.chbxCampo[1]->isEnabled());
    // The index counts from 0, so this is the second column, the description; the bold count below
    // checks its effect.
    f.chbxCampo[1]->setChecked(true);
    f.RadioButtonQtdEmEstoque->setChecked(true);
    platform::report::Report r;
    ASSERT_TRUE(f.montaRelatorio(r));
    ASSERT_TRUE(r.prepare());
    QStringList textos;
    int negritos = 0;
    for (const auto &b : r.prepared().pages[0].bands)
        for (const auto &o : b.objects) {
            textos << o.text;
            // The comparison yields a bool that adds 1 for a bold description and 0 otherwise.
            negritos += o.text == QLatin1String("CAFE 500G") && o.style.bold;
        }
    EXPECT_EQ(textos.count(QStringLiteral("CAFE 500G")), 4); // 3,5 in stock
    EXPECT_EQ(textos.count(QStringLiteral("ACUCAR")), 2);    // 2,5
    EXPECT_EQ(negritos, 4);
    EXPECT_FALSE(textos.contains(QStringLiteral("0"))); // no promotional price: the line is not printed
    EXPECT_EQ(textos.count(QStringLiteral("4,50")), 2);
    // another source cannot print them
    f.RadioRelacionarProdutos->setChecked(true);
    EXPECT_FALSE(f.chbxPersonalizar->isEnabled());
    EXPECT_FALSE(f.chbxPersonalizar->isChecked());
}

// A column the browse grid hides among its first five has no name: its line stays empty on every label, the
// other lines keep their places, and the real labels still print when it is the first one (the blank
// position before them prints nothing).
TEST_F(FormPagina, CustomisedLabelsLeaveTheLineOfAHiddenColumnEmpty)
{
    struct Caso
    {
        const char *nome;
        int oculta; // the hidden slot
    };
    // A middle, the first and the last slot, as the lines after, before and on both sides of a gap
    // must all stay put.
    const Caso casos[] = {{"second column hidden", 1}, {"first column hidden", 0}, {"fifth column hidden", 4}};
    const QStringList todos = {QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("PRC_VENDA"), QStringLiteral("UNI_MEDIDA"),
                               QStringLiteral("COD_NCM")};
    // The first five texts match the names above by position; the sixth is the stock quantity,
    // which is never cleared.
    const QStringList valores[] = {
        {QStringLiteral("50"), QStringLiteral("CAFE 500G"), QStringLiteral("12,50"), QStringLiteral("PC"),
         QStringLiteral("09012100"), QStringLiteral("3,5")},
        {QStringLiteral("12"), QStringLiteral("ACUCAR"), QStringLiteral("5,00"), QStringLiteral("KG"),
         QStringLiteral("17019900"), QStringLiteral("2,5")}};
    // the line tops of the 30-label sheet
    const double topos[] = {0.1, 4.1, 8.1, 12.1, 16.1};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // what the browse gives: no name and no text for the hidden column
        QStringList campos = todos;
        campos[caso.oculta].clear();
        QVariantList linhas;
        // Taken by value on purpose: clearing the slot changes a copy, and valores stays whole for
        // the comparison below and for the next case.
        for (QStringList v : valores) {
            v[caso.oculta].clear();
            linhas << v;
        }
        TFormEtiquetasPaginaFast f(Conexao());
        f.setProperty("identificadores", QVariantList{50, 12});
        f.setProperty("camposPersonalizar", campos);
        f.setProperty("linhasPersonalizar", linhas);
        f.show();
        Marca(f.chbxPersonalizar);
        ASSERT_TRUE(f.chbxPersonalizar->isChecked());
        // In the first row, column 2 leaves (2 - 1) = 1 blank position.
        f.SpinEditColuna->setValue(2); // one blank position first
        f.edtObs->setFocus();
        QTest::keyClicks(f.edtObs, QStringLiteral("OFERTA"));
        ASSERT_EQ(f.edtObs->text(), QStringLiteral("OFERTA"));
        platform::report::Report r;
        ASSERT_TRUE(f.montaRelatorio(r));
        ASSERT_TRUE(r.prepare());
        ASSERT_EQ(r.prepared().pages.size(), 1u);
        const auto &bandas = r.prepared().pages[0].bands;
        ASSERT_EQ(bandas.size(), 3u); // the blank position and one label per product ("1 para cada produto")
        for (const auto &o : bandas[0].objects)
            EXPECT_TRUE(o.text.isEmpty()) << o.name.toStdString(); // the blank position prints nothing
        // Starts after the blank position, so band b holds the label of valores[b - 1].
        for (std::size_t b = 1; b < bandas.size(); ++b) {
            SCOPED_TRACE(b);
            // Keyed by object name, because an object's place in the band says nothing about which
            // line it is.
            QMap<QString, QString> textos;
            QMap<QString, double> alturas;
            for (const auto &o : bandas[b].objects) {
                textos.insert(o.name, o.text);
                // Measured from the top of its own band, so the same heights hold wherever the
                // label lies on the sheet.
                alturas.insert(o.name, o.rect.top() - bandas[b].top);
            }
            for (int k = 0; k < 5; ++k) {
                const QString linha = QStringLiteral("mmCampo%1").arg(k + 1);
                if (k == caso.oculta) {
                    // value() gives an empty text for a missing key, so the line may be absent or
                    // present without text.
                    EXPECT_TRUE(textos.value(linha).isEmpty()) << k;
                    continue;
                }
                EXPECT_EQ(textos.value(linha), valores[b - 1].at(k)) << k;
                // With the second column hidden, mmCampo3 must still be at 8.1 mm and not move up
                // to 4.1.
                EXPECT_NEAR(alturas.value(linha), platform::report::mmToUnits(topos[k]), 0.01) << k;
            }
            EXPECT_EQ(textos.value(QStringLiteral("mmObsPersonalizar")), QStringLiteral("OFERTA"));
        }
    }
}
