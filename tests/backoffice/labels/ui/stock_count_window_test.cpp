// "Conferência de Estoque / Lista de Presentes" offscreen on the test database, driven by its widgets: a
// count typed twice, a collector's file, the listed products, the not-found list and both printouts.
#include "backoffice/labels/ui/stock_count_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "labels_ui_support.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
using namespace tavil::test::etiquetas;

namespace {

// Two products whose descriptions both begin with CAFE, with 4 and 1 in stock, and two customers,
// one of them with id 0. The tests type or import counts into the window, then check its lists,
// the recorded messages and the texts of the prepared report. Counts are kept in the shared
// database, so SetUp has to empty it before each test.
class Conferencia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        test::TestDatabase::instance().emptyTables({"TB_COMPARA", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO",
                                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_CLIENTE"});
        // The stock quantities 4 and 1 run against the product ids 11 and 22, so that ordering by
        // one or the other gives a different first row.
        const char *linhas[] = {
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, PRC_VENDA) values "
            "(1, 'CAFE 500G', 'UN', 'A', 12.5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, PRC_VENDA) values "
            "(2, 'CAFE EXTRA FORTE', 'UN', 'A', 20)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (22, 2)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, QTD_ATUAL) values (11, "
            "'7891234567895', 4)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, QTD_ATUAL) values (22, "
            "'7890000000001', 1)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (0, 'CONSUMIDOR', 'A')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (5, 'MARIA NOIVA', 'A')",
        };
        for (const char *l : linhas)
            Exec(QString::fromUtf8(l));
        hook = test::RecordingMessageHook::install();
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// Types one count from the search to the save button, checking where the focus goes on the way.
// The window must be shown and active and both edits empty, since the typed keys are added to any
// text already there. The ASSERT leaves only this helper; the calling test goes on.
void Conta(TFEstoque_conferencia &f, const char *texto, const char *quantidade)
{
    f.edtCodigo->setFocus();
    QTest::keyClicks(f.edtCodigo, QString::fromUtf8(texto));
    QTest::keyClick(f.edtCodigo, Qt::Key_Return); // the search grid shows under the edit
    ASSERT_TRUE(f.dbgProcuraItem->isVisible());
    QTest::keyClick(f.dbgProcuraItem, Qt::Key_Return); // the first item found
    EXPECT_FALSE(f.dbgProcuraItem->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.edtQuantidade);
    QTest::keyClicks(f.edtQuantidade, QString::fromLatin1(quantidade));
    QTest::keyClick(f.edtQuantidade, Qt::Key_Return);
    // Enter in the quantity only moves to the button; the count is recorded by the click.
    EXPECT_EQ(QApplication::focusWidget(), f.btnGravar);
    QTest::mouseClick(f.btnGravar, Qt::LeftButton);
}

// The non-empty texts in page, band and object order. The report must have been prepared, or there
// are no pages to read.
QStringList Textos(const platform::report::Report &r)
{
    QStringList t;
    for (const auto &p : r.prepared().pages)
        for (const auto &b : p.bands)
            for (const auto &o : b.objects)
                if (!o.text.isEmpty())
                    t << o.text;
    return t;
}

} // namespace

TEST_F(Conferencia, TypedCountsAddUpAndPrintTheDifferences)
{
    TFEstoque_conferencia f(Conexao());
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.dbcbCliente->isVisible());
    // The digit matters: "CAFE" alone would also find CAFE EXTRA FORTE, while "CAFE 5" leaves one
    // product.
    Conta(f, "CAFE 5", "2");
    Conta(f, "cafe 5", "3"); // "Começando com" ignores case
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Dados gravados com sucesso."),
                                          QStringLiteral("Dados gravados com sucesso.")}));
    // The second count is added to the first, 2 + 3 = 5, in the same row. It is an ASSERT because
    // the lines below index that row.
    ASSERT_EQ(f.itens().size(), 1u);
    EXPECT_DOUBLE_EQ(f.itens()[0].qtdColetada, 5);
    EXPECT_EQ(f.dbgProdutos->item(0, 7)->text(), QStringLiteral("1,0000")); // 5 counted, 4 in stock

    // the missing pieces are named and nothing is recorded
    hook->clear();
    // Both edits are empty at the first click, the quantity at the second, and at the third both
    // are filled but the product was set as text and never picked in the search grid.
    QTest::mouseClick(f.btnGravar, Qt::LeftButton);
    f.edtCodigo->setText(QStringLiteral("CAFE"));
    QTest::mouseClick(f.btnGravar, Qt::LeftButton);
    f.edtQuantidade->setText(QStringLiteral("1"));
    QTest::mouseClick(f.btnGravar, Qt::LeftButton); // no item chosen from a search
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Informe o Produto e Quantidade."),
                                          QStringLiteral("Informe a Quantidade do Produto."),
                                          QStringLiteral("Produto não localizado no estoque.")}));

    // an edit of "Qtd Coletada" changes the difference and the printout, not the count
    f.dbgProdutos->item(0, 5)->setText(QStringLiteral("7"));
    EXPECT_EQ(f.dbgProdutos->item(0, 7)->text(), QStringLiteral("3,0000"));
    platform::report::Report r;
    f.montaRelatorio(r);
    r.prepare();
    const QStringList t = Textos(r);
    EXPECT_TRUE(t.contains(QStringLiteral("Diferença de Estoque")));
    EXPECT_TRUE(t.contains(QStringLiteral("CAFE 500G")));
    EXPECT_TRUE(t.contains(QStringLiteral("3,0000")));
    // Read again from the database, where the count is still 5 and not the 7 typed in the grid.
    EXPECT_DOUBLE_EQ(ItensConferencia(Conexao())[0].qtdColetada, 5);
    QDir().mkpath(QStringLiteral("screenshots"));
    f.grab().save(QStringLiteral("screenshots/TFEstoque_conferencia.png"));
}

TEST_F(Conferencia, FileCountsTheNotFoundListAndTheGiftList)
{
    // The folder and its file are deleted when this object goes out of scope.
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("coletor.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // One known bar code and one that no product has, so a single import feeds both lists.
    arquivo.write("7891234567895|3\r\n9999999999999|2\r\n");
    // Closed before the import so that the text is on disk when the window opens the file by its
    // name.
    arquivo.close();
    TFEstoque_conferencia f(Conexao());
    f.show();
    EXPECT_FALSE(f.BitBtnNaoEncontrado->isVisible());
    f.importaArquivo(arquivo.fileName());
    // A repeated import is not refused or ignored: its quantities are added, 3 + 3 = 6 for the
    // known product and 2 + 2 = 4 for the unknown code.
    f.importaArquivo(arquivo.fileName());
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Arquivo importado com sucesso."),
                                          QStringLiteral("Arquivo importado com sucesso.")}));
    ASSERT_EQ(f.itens().size(), 1u);
    EXPECT_DOUBLE_EQ(f.itens()[0].qtdColetada, 6);
    EXPECT_TRUE(f.BitBtnNaoEncontrado->isVisible());
    QTest::mouseClick(f.BitBtnNaoEncontrado, Qt::LeftButton);
    EXPECT_TRUE(f.pnlNaoEncontrado->isVisible());
    EXPECT_EQ(f.dbgProdNaoEncontrado->item(0, 0)->text(), QStringLiteral("9999999999999"));
    // a title click orders the list by that column, as numbers for the quantity, its title in bold
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("1111111111111|10\r\n");
    arquivo.close();
    f.importaArquivo(arquivo.fileName());
    ASSERT_EQ(f.dbgProdNaoEncontrado->rowCount(), 2);
    QHeaderView *titulos = f.dbgProdNaoEncontrado->horizontalHeader();
    // A header receives its clicks on the viewport, and 5 pixels past the start of the section
    // falls inside the title and away from its resizing edge.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(1) + 5, titulos->height() / 2));
    // As text, "10,0000" would come before "4,0000"; the 4 in front shows that the numbers are
    // compared.
    EXPECT_EQ(f.dbgProdNaoEncontrado->item(0, 1)->text(), QStringLiteral("4,0000"));
    EXPECT_EQ(f.dbgProdNaoEncontrado->item(1, 1)->text(), QStringLiteral("10,0000"));
    EXPECT_TRUE(f.dbgProdNaoEncontrado->horizontalHeaderItem(1)->font().bold());
    EXPECT_FALSE(f.dbgProdNaoEncontrado->horizontalHeaderItem(0)->font().bold());
    // The order and the bold title both move to the newly clicked column.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(0) + 5, titulos->height() / 2));
    EXPECT_EQ(f.dbgProdNaoEncontrado->item(0, 0)->text(), QStringLiteral("1111111111111"));
    EXPECT_TRUE(f.dbgProdNaoEncontrado->horizontalHeaderItem(0)->font().bold());
    hook->clear();

    // a line without "|" stops with the structure warning
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("7891234567895\r\n");
    arquivo.close();
    hook->clear();
    f.importaArquivo(arquivo.fileName());
    EXPECT_EQ(hook->texts(),
              QStringList({QStringLiteral("Arquivo com estrutura inválida. Estrutura correta:\r"
                                          "Código|Quantidade. Ex:9999999999999|99")}));

    // the gift list: the customer chosen, the difference column hidden, counted × price printed
    QTest::mouseClick(f.rbLista, Qt::LeftButton);
    EXPECT_TRUE(f.dbcbCliente->isVisible());
    EXPECT_TRUE(f.dbgProdutos->isColumnHidden(7));
    // The customer with id 0 is left out of the list.
    EXPECT_EQ(f.dbcbCliente->findText(QStringLiteral("CONSUMIDOR")), -1);
    f.dbcbCliente->setCurrentIndex(f.dbcbCliente->findText(QStringLiteral("MARIA NOIVA")));
    platform::report::Report r;
    f.montaRelatorio(r);
    r.prepare();
    const QStringList t = Textos(r);
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de Presente")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente: MARIA NOIVA")));
    // The count is still 6, so the import with the invalid line did not change it.
    EXPECT_TRUE(t.contains(QStringLiteral("75,0000"))); // 6 × 12,50
    EXPECT_FALSE(t.contains(QStringLiteral("Diferença")));

    // a title click orders the rows by that column
    f.setProperty("identificadores", QVariantList{11, 22});
    // The answer is set before the click because the question comes up, and is answered, while the
    // click is being handled.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f.btnFiltros, Qt::LeftButton);
    f.ordenaPorColuna(0);
    EXPECT_EQ(f.dbgProdutos->item(0, 0)->text(), QStringLiteral("11"));
    // Product 22 comes first with its stock of 1, although ordering by id had put it last.
    f.ordenaPorColuna(6); // "Qtd Estoque": 1 before 4
    EXPECT_EQ(f.dbgProdutos->item(0, 0)->text(), QStringLiteral("22"));

    // the listed products replace the count after the question; "Limpar Lista" empties it
    f.setProperty("identificadores", QVariantList{11, 22});
    hook->clear();
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f.btnFiltros, Qt::LeftButton);
    EXPECT_EQ(f.itens().size(), 2u);
    // Replacing the count also drops the codes that were not found, and with them the button that
    // opens their list.
    EXPECT_FALSE(f.BitBtnNaoEncontrado->isVisible());
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f.btnLimpar, Qt::LeftButton);
    EXPECT_TRUE(f.itens().empty());
    // With no rows left there is nothing to delete.
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

TEST_F(Conferencia, TheKeyboardReachesThePrintoutAndTheCustomerList)
{
    TFEstoque_conferencia f(Conexao());
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.rbLista, Qt::LeftButton);
    ASSERT_TRUE(f.dbcbCliente->isVisible());
    f.dbcbCliente->setCurrentIndex(f.dbcbCliente->findText(QStringLiteral("MARIA NOIVA")));
    f.dbcbCliente->setFocus();
    // The same key opens the preview from other controls, as tested below, so the customer list
    // has to keep it for itself.
    QTest::keyClick(f.dbcbCliente, Qt::Key_V); // the list's own search, no printout
    // Delete takes the chosen customer away and leaves the box empty.
    QTest::keyClick(f.dbcbCliente, Qt::Key_Delete);
    EXPECT_EQ(f.dbcbCliente->currentText(), QString());
    QTest::keyClick(f.dbcbCliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.rbDiferenca);
    QTest::keyClick(f.rbDiferenca, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.btnGerar);
    QTest::keyClick(f.btnGerar, Qt::Key_Escape); // back one control; the window stays open
    EXPECT_NE(QApplication::focusWidget(), f.btnGerar);
    EXPECT_TRUE(f.isVisible());

    // F7 or V elsewhere opens the printout's preview; in the product edit they do not
    QStringList previas;
    // The preview is modal and holds the key press until it is closed, so only something that runs
    // inside its event loop, such as a timer, can close it.
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        // Any other modal window gives null here and is neither counted nor closed.
        if (auto *p = qobject_cast<platform::report::ReportPreview *>(QApplication::activeModalWidget())) {
            previas << p->metaObject()->className();
            p->close();
        }
    });
    // The timer repeats, so it also closes the later previews.
    fecha.start(20);
    f.rbLista->setFocus();
    QTest::keyClick(f.rbLista, Qt::Key_F7);
    EXPECT_EQ(previas.size(), 1);
    QApplication::setActiveWindow(&f); // back from the preview
    EXPECT_EQ(QApplication::focusWidget(), f.btnGerar);
    f.edtCodigo->setFocus();
    // Neither key adds to the count here: F7 does nothing visible and V is typed into the edit, in
    // lower case because no Shift is held.
    QTest::keyClick(f.edtCodigo, Qt::Key_F7);
    QTest::keyClick(f.edtCodigo, Qt::Key_V);
    EXPECT_EQ(previas.size(), 1);
    EXPECT_EQ(f.edtCodigo->text(), QStringLiteral("v"));
    f.btnLimpar->setFocus();
    QTest::keyClick(f.btnLimpar, Qt::Key_V);
    EXPECT_EQ(previas.size(), 2);
    // the quantity edit takes digits only: V there opens the preview as well
    QApplication::setActiveWindow(&f);
    f.edtQuantidade->setFocus();
    // Emptied first, so that the last check shows V opened the preview without leaving a letter in
    // the edit.
    f.edtQuantidade->clear();
    QTest::keyClick(f.edtQuantidade, Qt::Key_V);
    EXPECT_EQ(previas.size(), 3);
    EXPECT_EQ(f.edtQuantidade->text(), QString());
}
