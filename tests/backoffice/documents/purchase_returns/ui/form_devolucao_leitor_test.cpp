/*
 * Sends keys and clicks to the reader and picker dialogs over one seeded consigned sale, then
 * checks their widgets, the messages shown and the results a caller would take. The reader is
 * built straight from the sale's items, while the picker goes through search and selection and
 * opens the reader through executaDialogo, which a test replaces with a scripted one. SetUp
 * prepares the application and the rows before any dialog exists, since the dialogs load from the
 * database. Messages go to a recording hook and pile up during a test, so some checks compare the
 * whole list and others just the last text.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/purchase/returns/ui/form_devolucao_pesquisa_leitor.h"
#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"
#include "backoffice/documents/purchase/returns/ui/painel_vinculos_manuais_compra.h"
#include "forms_test_support.h"
#include "shared/routines/ui/form_images.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

// The bar-code reader of a consigned sale's return, the consignment in the return picker and the picker's
// tab of documents typed by hand, offscreen.

namespace {

using namespace tavil::backoffice::purchase_returns;
using tavil::platform::Currency;
using tavil::test::TestDatabase;

void Executa(const QString &sql, const QVariantList &valores = {})
{
    tavil::test::items::Executa(TestDatabase::instance().connection(), sql, valores);
}

// Expected both when one read too many is made and when too large a quantity is typed in the grid.
const QString kMaiorQueVendida = QStringLiteral("Quantidade informada é maior que a vendida.");

// NFC-e 456 (id 30) of consigned order 123: CANETA sold 2 (bar code 7890000000017), CADERNO sold 3.
class FormDevolucaoConsignado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget is created.
        tavil::test::formsApp();
        tavil::test::useTestDatabaseAsMain();
        // TB_CONSIGNADO is emptied too, because two tests change the status of its row.
        TestDatabase::instance().emptyTables({QStringLiteral("TB_CONSIGNADO"),
                                              QStringLiteral("TB_NFC_ITEM_DEVOLUCAO"),
                                              QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA")});
        tavil::test::items::LimpaTabelas();
        tavil::test::items::InsereProduto(
            {1101, 2101, QStringLiteral("CANETA AZUL"), QStringLiteral("7890000000017")});
        tavil::test::items::InsereProduto({1102, 2102, QStringLiteral("CADERNO")});
        // Model 65 is the NFC-e, the document type that the consignment label of the picker names.
        Executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                               "DT_EMISSAO) values (30, 456, '1', '65', 'E', '2026-12-10')"));
        Executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, "
                               "QTD_ITEM, VLR_UNIT, VLR_TOTAL) values (301, 30, 1, 2101, 2, 5, 10)"));
        Executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, "
                               "QTD_ITEM, VLR_UNIT, VLR_TOTAL) values (302, 30, 2, 2102, 3, 10, 30)"));
        // STATUS_DEVOLUCAO is left unset, which stands for a consignment with nothing returned
        // yet; tests set "P" or "T" for one returned in part or in full.
        Executa(QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA) values (30, 123)"));
        hook = tavil::test::RecordingMessageHook::install();
    }

    // Skips the search and describes the sale by its id and model alone, which is enough to load
    // the two lines for the reader.
    static std::vector<TItemDevolucao> Itens()
    {
        TDocumentoVenda d;
        d.ID_NFVENDA = 30;
        d.NF_MODELO = QStringLiteral("65");
        return ItensDocumentoOrigem(TestDatabase::instance().connection(), d, false);
    }

    // Types the code and ends it with Enter, as a reader that works as a keyboard does.
    // Identifiers and descriptions go through the same field.
    static void Le(TForm_DevolucaoPesquisaLeitor &f, const QString &codigo)
    {
        QTest::keyClicks(f.EditProduto, codigo);
        QTest::keyClick(f.EditProduto, Qt::Key_Return);
    }

    // Searches for the NFC-e by number and selects it, leaving its two items in the grid. A failed
    // ASSERT here leaves this helper but not the test that called it, which goes on to its own
    // checks.
    void AbreConsignado(TFormNFCompra_Pesquisa_Devolucao &f)
    {
        ASSERT_TRUE(tavil::test::showActive(&f));
        f.maskPesquisa->setText(QStringLiteral("456"));
        QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
        f.btnSelecionar->click();
        ASSERT_EQ(f.grdItens->rowCount(), 2);
    }

    // Held by the fixture so that the recorded texts stay readable until the end of the test.
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

TEST_F(FormDevolucaoConsignado, TheReaderRefusesAThirdReadOfAnItemSoldTwice)
{
    TForm_DevolucaoPesquisaLeitor f(Itens());
    ASSERT_TRUE(tavil::test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Informe os itens para devolução"));
    // Nothing has been read yet, so there is nothing to confirm.
    EXPECT_FALSE(f.btnOK->isEnabled());
    // the buttons wear the image repository's OK and Cancel glyphs
    EXPECT_EQ(f.btnOK->icon().pixmap(24, 24).toImage(),
              tavil::shared::GlifoRepositorio(QStringLiteral("BitBtnOK")).pixmap(24, 24).toImage());
    // The glyphs are compared as rendered images, because two QIcon objects cannot be compared
    // with each other.
    EXPECT_EQ(f.btnCancelar->icon().pixmap(24, 24).toImage(),
              tavil::shared::GlifoRepositorio(QStringLiteral("BitBtnCancelar")).pixmap(24, 24).toImage());
    EXPECT_FALSE(f.btnOK->icon().isNull());
    // The sale has 2 of this item, so the first two reads pass and the third is refused with a
    // message.
    for (int leitura = 0; leitura < 3; ++leitura)
        Le(f, QStringLiteral("7890000000017"));
    EXPECT_EQ(hook->texts(), QStringList{kMaiorQueVendida});
    // Two accepted reads of the same code give two rows and not one row of quantity 2; the refused
    // read adds none.
    ASSERT_EQ(f.dbgItens->rowCount(), 2);
    EXPECT_EQ(f.dbgItens->item(1, 1)->text(), QStringLiteral("CANETA AZUL"));
    EXPECT_EQ(f.Leitura().QuantidadeLida(301), Currency(2));
    // By identifier, then a quantity typed past what was sold comes back to the one before.
    Le(f, QStringLiteral("2102"));
    ASSERT_EQ(f.dbgItens->rowCount(), 3);
    // Setting the text of the cell goes through the same change signal as an edit by the user. 4
    // is more than the 3 sold, so the message comes and the cell returns to the 1 it had.
    f.dbgItens->item(2, 2)->setText(QStringLiteral("4"));
    EXPECT_EQ(hook->texts().last(), kMaiorQueVendida);
    EXPECT_EQ(f.dbgItens->item(2, 2)->text(), QStringLiteral("1,000"));
    // Exactly the quantity sold is still accepted.
    f.dbgItens->item(2, 2)->setText(QStringLiteral("3"));
    EXPECT_EQ(f.Leitura().QuantidadeLida(302), Currency(3));
    // The field is left empty after a read, ready for the next code; leftover text would run into
    // it.
    EXPECT_TRUE(f.EditProduto->text().isEmpty());
    tavil::test::saveScreenshot(&f, QStringLiteral("TForm_DevolucaoPesquisaLeitor"));
    // F3 confirms the dialog just as the OK button would.
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FormDevolucaoConsignado, APartDescriptionListsTheItemsAndAZeroQuantityStopsOK)
{
    TForm_DevolucaoPesquisaLeitor f(Itens());
    ASSERT_TRUE(tavil::test::showActive(&f));
    // Part of CADERNO. The list opens with the match, even though it is the only one, and no row
    // is added to the items.
    Le(f, QStringLiteral("cad"));
    EXPECT_TRUE(f.DBGridProdutos->isVisible());
    ASSERT_EQ(f.DBGridProdutos->rowCount(), 1);
    EXPECT_EQ(f.dbgItens->rowCount(), 0); // not the whole description: picked from the list
    // Down moves from the field into the list, and Enter there copies the description back to the
    // field. The item is added by the next Enter, now that the whole description is in place.
    QTest::keyClick(f.EditProduto, Qt::Key_Down);
    QTest::keyClick(f.DBGridProdutos, Qt::Key_Return);
    EXPECT_EQ(f.EditProduto->text(), QStringLiteral("CADERNO"));
    QTest::keyClick(f.EditProduto, Qt::Key_Return);
    ASSERT_EQ(f.dbgItens->rowCount(), 1);
    // The zero stays in the grid until OK is clicked; OK then names the item and leaves the reader
    // open.
    f.dbgItens->item(0, 2)->setText(QStringLiteral("0"));
    f.btnOK->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não foi informada a quantidade a ser devolvida para o item "
                             "CADERNO.\r\rInforme a quantidade ou remova o item da listagem."));
    // Escape empties the field and keeps the reader open.
    QTest::keyClicks(f.EditProduto, QStringLiteral("xyz"));
    QTest::keyClick(f.EditProduto, Qt::Key_Escape);
    EXPECT_TRUE(f.EditProduto->text().isEmpty());
    EXPECT_TRUE(f.isVisible());
}

// Enter on an empty field lists the sale's items; moving in the list shows each row's description in the
// field, and Enter there takes it back to the field.
TEST_F(FormDevolucaoConsignado, MovingInTheListShowsTheRowInTheField)
{
    TForm_DevolucaoPesquisaLeitor f(Itens());
    ASSERT_TRUE(tavil::test::showActive(&f));
    QTest::keyClick(f.EditProduto, Qt::Key_Return);
    ASSERT_EQ(f.DBGridProdutos->rowCount(), 2);
    QTest::keyClick(f.EditProduto, Qt::Key_Down);
    // The keys below are sent to the list itself, so this confirms that Down really moved the
    // focus there.
    ASSERT_TRUE(f.DBGridProdutos->hasFocus());
    // Both descriptions are read from the grid, so the test does not depend on the order in which
    // the items are listed.
    const QString primeira = f.DBGridProdutos->item(0, 1)->text(),
                  segunda = f.DBGridProdutos->item(1, 1)->text();
    QTest::keyClick(f.DBGridProdutos, Qt::Key_Down);
    EXPECT_EQ(f.EditProduto->text(), segunda);
    QTest::keyClick(f.DBGridProdutos, Qt::Key_Up);
    EXPECT_EQ(f.EditProduto->text(), primeira);
    // Enter keeps the description of the current row, closes the list and gives the focus back to
    // the field.
    QTest::keyClick(f.DBGridProdutos, Qt::Key_Return);
    EXPECT_EQ(f.EditProduto->text(), primeira);
    EXPECT_FALSE(f.DBGridProdutos->isVisible());
    EXPECT_TRUE(f.EditProduto->hasFocus());
}

TEST_F(FormDevolucaoConsignado, ThePickerShowsTheConsignmentAndTheGoodsReadLeaveTheRestInANewOrder)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    // The picker calls this function where it would run a dialog and wait for the user. The script
    // reads one unit of each item and confirms. The cast to a reference throws if the dialog
    // passed in is not the reader.
    f.executaDialogo = [&](QDialog &d) {
        auto &leitor = dynamic_cast<TForm_DevolucaoPesquisaLeitor &>(d);
        Le(leitor, QStringLiteral("7890000000017"));
        Le(leitor, QStringLiteral("2102"));
        leitor.btnOK->click();
        return leitor.result();
    };
    AbreConsignado(f);
    EXPECT_TRUE(f.lblConsignado->isVisible());
    EXPECT_EQ(f.lblConsignado->text(),
              QStringLiteral("NFCe relacionada ao pedido de venda consignado nº 123"));
    ASSERT_TRUE(f.btnLeitorDevolver->isVisible());
    EXPECT_TRUE(f.chbxReparcelar->isEnabled()); // the whole return ticked at first
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFCompra_Pesquisa_Devolucao_consignado"));
    f.btnLeitorDevolver->click();
    // What was read, 1 of 2 and 1 of 3, is less than the whole sale, so the box loses its tick and
    // the grid takes the quantities read.
    EXPECT_FALSE(f.chbxDevolucaoTotal->isChecked());
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("1,000"));
    EXPECT_EQ(f.grdItens->item(1, 4)->text(), QStringLiteral("1,000"));
    f.btngravar->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    // The whole consignment comes back; what was not read is kept in the new order.
    EXPECT_TRUE(f.chbxDevolucaoTotal->isChecked());
    // One unit was read, yet the item comes back with the 2 that were sold.
    EXPECT_EQ(f.Itens()[0].QTD_DISPONIVEL, Currency(2));
    ASSERT_EQ(f.ItensNovoPedido().size(), 2u);
    // The new order keeps what was sold less what was read: 2 - 1 = 1 here and 3 - 1 = 2 for the
    // second item, while QTD_ORIGINAL still holds the 3 sold.
    EXPECT_EQ(f.ItensNovoPedido()[0].QTD, Currency(1));
    EXPECT_EQ(f.ItensNovoPedido()[1].QTD, Currency(2));
    EXPECT_EQ(f.ItensNovoPedido()[1].QTD_ORIGINAL, Currency(3));
}

TEST_F(FormDevolucaoConsignado, AConsignmentReturnedInPartComesBackWhole)
{
    // "P" marks a consignment that already had a partial return, after which another partial one
    // is refused.
    Executa(QStringLiteral("update TB_CONSIGNADO set STATUS_DEVOLUCAO = 'P' where ID_NFCE = 30"));
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    AbreConsignado(f);
    f.chbxDevolucaoTotal->click();
    // 1 of the 3 sold makes this a partial return. The refusal comes with OK, not with the edit.
    f.grdItens->item(1, 4)->setText(QStringLiteral("1"));
    f.btngravar->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Já foi efetuada uma devolução parcial para essa venda consignada. É necessário "
                  "efetuar devolução total dos itens pendentes.")});
    // Returned whole with re-instalment: everything comes back and goes into the new order.
    f.chbxDevolucaoTotal->click();
    // A click does nothing on a disabled box, so the whole return is ticked again before this one.
    f.chbxReparcelar->click();
    f.btngravar->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Reparcelar());
    ASSERT_EQ(f.ItensNovoPedido().size(), 2u);
    // With re-instalment the full 3 go into the new order; in the reading test it was the
    // remainder after the goods read.
    EXPECT_EQ(f.ItensNovoPedido()[1].QTD, Currency(3));
}

TEST_F(FormDevolucaoConsignado, AReturnedConsignmentIsAnOrdinaryNFCe)
{
    // "T" marks a consignment returned in full. The sale still opens with its two items, but the
    // label, the reader button and the re-instalment box are gone.
    Executa(QStringLiteral("update TB_CONSIGNADO set STATUS_DEVOLUCAO = 'T' where ID_NFCE = 30"));
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    AbreConsignado(f);
    EXPECT_FALSE(f.lblConsignado->isVisible());
    EXPECT_FALSE(f.btnLeitorDevolver->isVisible());
    EXPECT_FALSE(f.chbxReparcelar->isVisible());
}

// "Documentos sem vínculo": a key is required once its type is chosen and must be well formed; a row left
// empty goes away.
TEST_F(FormDevolucaoConsignado, DocumentsTypedByHandAreCheckedBeforeTheyAreKept)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    ASSERT_TRUE(tavil::test::showActive(&f));
    // The panel of documents typed by hand is on the second tab.
    f.PageControl->setCurrentIndex(1);
    auto *p = f.painelSemVinculo;
    p->btnSemVinculoIncluir->click();
    p->btnSemVinculoIncluir->click(); // the untouched row goes away
    EXPECT_EQ(p->grdSemVinculo->rowCount(), 1);
    p->rbChave->click();
    EXPECT_FALSE(p->rbModelo1->isEnabled()); // locked once chosen
    EXPECT_TRUE(p->dbedtCHAVE->isVisible());
    EXPECT_FALSE(p->dbedtNUMERO->isVisible());
    // The type is chosen but the key is empty, so the picker's OK is refused and the dialog stays
    // open.
    f.btngravar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Chave de Acesso deve ser preenchido.")});
    EXPECT_TRUE(f.isVisible());
    // The key has 44 digits. Below, the last one (position 43 counting from zero) is changed from
    // 0 to 1 on a copy, so the length stays right and it is the content that is refused.
    const QString chave = QStringLiteral("41261145997418000153550010000009871123456780");
    QTest::keyClicks(p->dbedtCHAVE, QString(chave).replace(43, 1, QStringLiteral("1")));
    // The panel has an OK of its own, which makes the same kind of check as the picker's OK and,
    // further down, accepts the whole dialog.
    p->btnSemVinculoOK->click();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Chave inválida.\rInforme uma chave NF-e/NFC-e/SAT."));
    // Typed keys are added to the text already in the field, so the refused key has to go first.
    p->dbedtCHAVE->clear();
    QTest::keyClicks(p->dbedtCHAVE, chave);
    // A coupon by register and COO.
    p->btnSemVinculoIncluir->click();
    p->rbCupom->click();
    EXPECT_TRUE(p->dbedtCOO->isVisible());
    // The register ends up in SERIE ("2") and the coupon number in NUMERO ("8811") of the
    // resulting link.
    QTest::keyClicks(p->dbedtCAIXA, QStringLiteral("2"));
    QTest::keyClicks(p->dbedtCOO, QStringLiteral("8811"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFCompra_Pesquisa_Devolucao_sem_vinculo"));
    p->btnSemVinculoOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f.SemVinculo());
    // One link for the key and one for the coupon; the row left untouched at the start produced
    // none.
    ASSERT_EQ(f.VinculosManuais().size(), 2u);
    EXPECT_EQ(f.VinculosManuais()[0].TIPO, QStringLiteral("E"));
    // No model was typed for this row: the key was the one thing entered.
    EXPECT_EQ(f.VinculosManuais()[0].MODELO, QStringLiteral("55"));
    EXPECT_EQ(f.VinculosManuais()[1].TIPO, QStringLiteral("C"));
    EXPECT_EQ(f.VinculosManuais()[1].MODELO, QStringLiteral("2D"));
    EXPECT_EQ(f.VinculosManuais()[1].SERIE, QStringLiteral("2"));
    EXPECT_EQ(f.VinculosManuais()[1].NUMERO, QStringLiteral("8811"));
}

TEST_F(FormDevolucaoConsignado, LoadedDocumentsAreMarkedWhenRemovedAndHiddenForARemittanceReturn)
{
    TVinculoManualCompra v;
    // The status the row comes in with. Removing the row later turns it into "D".
    v.STATUSGRAVACAO = QStringLiteral("X");
    v.ID_NFCVINCMAN = 7;
    v.TIPO = QStringLiteral("A");
    v.MODELO = QStringLiteral("1");
    v.NUMERO = QStringLiteral("55");
    v.DT_EMISSAO = QDate(2026, 11, 2);
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    // The links are handed over before the dialog is shown, as a caller does when it reopens a
    // saved return.
    f.DefineVinculosManuais({v});
    ASSERT_TRUE(tavil::test::showActive(&f));
    f.PageControl->setCurrentIndex(1);
    auto *p = f.painelSemVinculo;
    ASSERT_EQ(p->grdSemVinculo->rowCount(), 1);
    EXPECT_TRUE(p->rbModelo1->isChecked());
    EXPECT_EQ(p->dbedtNUMERO->text(), QStringLiteral("55"));
    p->btnSemVinculoExcluir->click();
    // The grid drops the row but the list keeps it, marked "D" and with its id, so whoever saves
    // can still tell that a stored link was removed.
    EXPECT_EQ(p->grdSemVinculo->rowCount(), 0);
    ASSERT_EQ(f.VinculosManuais().size(), 1u);
    EXPECT_EQ(f.VinculosManuais()[0].STATUSGRAVACAO, QStringLiteral("D"));
    // Hides the tab even with the dialog already open.
    f.DefineNFRetorno(true);
    EXPECT_FALSE(f.PageControl->isTabVisible(1));
}

// CONSIGNADO-SENHA_DEVOLUCAO "S": without the supervisor's password the consignment is not returned.
TEST_F(FormDevolucaoConsignado, AConsignmentMayNeedTheSupervisorsPassword)
{
    tavil::test::items::Parametro(QStringLiteral("CONSIGNADO-SENHA_DEVOLUCAO"), QStringLiteral("S"));
    // Counts the requests for the password, to show that it is asked for once per selection.
    int pedidas = 0;
    bool concede = false;
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    // Replaces the password prompt. Both variables are captured by reference, so changing concede
    // further down changes the next answer.
    f.senhaSupervisor = [&] {
        ++pedidas;
        return concede;
    };
    // The steps of AbreConsignado are written out here because that helper expects two items after
    // the selection, and a refused password gives none.
    ASSERT_TRUE(tavil::test::showActive(&f));
    f.maskPesquisa->setText(QStringLiteral("456"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    f.btnSelecionar->click();
    EXPECT_EQ(pedidas, 1);
    // A refusal loads no items and keeps OK disabled, but the document found stays listed and can
    // be selected again.
    EXPECT_EQ(f.grdItens->rowCount(), 0);
    EXPECT_FALSE(f.btngravar->isEnabled());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Nota informada é de uma venda consignada. Para efetuar a "
                                         "devolução, somente com senha do supervisor/gerente.")});
    concede = true;
    // The earlier refusal is not remembered: selecting the same document asks again, and this time
    // the items load.
    f.btnSelecionar->click();
    EXPECT_EQ(pedidas, 2);
    EXPECT_EQ(f.grdItens->rowCount(), 2);
    EXPECT_TRUE(f.btngravar->isEnabled());
    // Put back to "N" so that the tests that follow can open the consignment without a password.
    tavil::test::items::Parametro(QStringLiteral("CONSIGNADO-SENHA_DEVOLUCAO"), QStringLiteral("N"));
}

} // namespace
