/*
 * Takes the return picker through its whole course: a number and Enter list the documents, the
 * select button loads the items of one, quantities are edited or left whole, and OK checks them
 * and closes the dialog. Each test starts from the same coupons and invoice and adds the rows its
 * own case needs, such as serials or linked sales. Modes such as a partial or a remittance return
 * are set before the dialog is shown, since they shape what it opens with. Results are read from
 * the dialog after OK, as a caller would, and the messages come from a recording hook.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"
#include "backoffice/documents/sale/ui/imports/form_pesquisa_devolucao.h"
#include "forms_test_support.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::purchase_returns;
using tavil::platform::Currency;
using tavil::test::TestDatabase;

void Executa(const QString &sql, const QVariantList &valores = {})
{
    tavil::test::items::Executa(TestDatabase::instance().connection(), sql, valores);
}

// Coupons 1123 and 5123; invoice 123 with PARAFUSO sold 5 (2 returned before) and FURADEIRA kept by serial.
class FormPesquisaDevolucaoVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::formsApp();
        tavil::test::useTestDatabaseAsMain();
        // TB_NFV_SERIAL and TB_GR_CONVERTIDO are listed because single tests below fill them. A
        // row left in the latter would bring its warning into tests that expect no message.
        TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFV_SERIAL"), QStringLiteral("TB_NFC_ITEM_DEVOLUCAO"),
             QStringLiteral("TB_CUPOM_ITEM"), QStringLiteral("TB_CUPOM"), QStringLiteral("TB_GR_CONVERTIDO"),
             QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA")});
        tavil::test::items::LimpaTabelas();
        tavil::test::items::InsereProduto({1001, 2001, QStringLiteral("PARAFUSO")});
        tavil::test::items::InsereProduto({1002, 2002, QStringLiteral("FURADEIRA")});
        // Makes FURADEIRA an item kept by serial, whose quantity is not typed but comes from the
        // serials chosen.
        Executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 1002"));
        // The same number serves as id and as COO. Both coupons share date and time, so their
        // order in the results is not fixed by these.
        for (int coo : {1123, 5123})
            Executa(
                QStringLiteral(
                    "insert into TB_CUPOM (ID_CUPOM, COO, DT_CUPOM, HR_CUPOM, IND_CANCEL, VLR_TOTAL) values "
                    "(?, ?, '2026-12-01', '10:35:20', 'N', 50)"),
                {coo, coo});
        Executa(QStringLiteral(
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
            "values (20, 123, '1', '55', 'E', '2026-12-05')"));
        // The two lines become grid rows 0 and 1: PARAFUSO with 5 units and, below, FURADEIRA with
        // 1.
        Executa(QStringLiteral(
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM, "
            "VLR_UNIT, VLR_TOTAL) values (201, 20, 1, 2001, 5, 10, 50)"));
        Executa(QStringLiteral(
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM, "
            "VLR_UNIT, VLR_TOTAL) values (202, 20, 2, 2002, 1, 300, 300)"));
        // With 2 of the 5 PARAFUSO returned before, 3 are left, the limit that the quantity tests
        // work against.
        Executa(QStringLiteral(
            "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values "
            "(900, 201, 'V', 2)"));
        hook = tavil::test::RecordingMessageHook::install();
    }
    // Keeps the recorder alive for the whole test.
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

TEST_F(FormPesquisaDevolucaoVenda, CupomPorParteDoNumeroNotaPeloNumero)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    ASSERT_TRUE(tavil::test::showActive(&f));
    EXPECT_TRUE(f.rbNota->isChecked());
    f.rbCupom->setChecked(true);
    // The letter is dropped as it is typed, so the search receives 123.
    QTest::keyClicks(f.maskPesquisa, QStringLiteral("12a3"));
    EXPECT_EQ(f.maskPesquisa->text(), QStringLiteral("123")); // digits only
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    // 1123 and 5123 both contain 123.
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 2);
    // Coupon, date, time, total and customer.
    QStringList titulos, linha;
    for (int c = 0; c < f.DBGridOrigem->columnCount(); ++c) {
        titulos << f.DBGridOrigem->horizontalHeaderItem(c)->text();
        linha << f.DBGridOrigem->item(0, c)->text();
    }
    EXPECT_EQ(titulos.join(QLatin1Char('|')), QStringLiteral("Cupom|Data|Hora|Total|Cliente"));
    // Takes the three middle columns. The first is left out because either coupon may be in row 0,
    // while date, time and total are the same for both. The seconds of 10:35:20 are not shown.
    EXPECT_EQ(linha.mid(1, 3).join(QLatin1Char('|')), QStringLiteral("01/12/2026|10:35|50,00"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFCompra_Pesquisa_Devolucao_cupons"));
    // The other origin searches again: only invoice 123.
    f.rbNota->setChecked(true);
    // Changing the origin was enough to repeat the search; Enter was not pressed again.
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.DBGridOrigem->item(0, 0)->text(), QStringLiteral("123"));
    // The columns differ by origin: the date is in column 3 for invoices and in column 1 for
    // coupons.
    EXPECT_EQ(f.DBGridOrigem->item(0, 3)->text(), QStringLiteral("05/12/2026"));
    // The text is replaced by a number without a match, so the message for invoices appears and
    // there is nothing left to select.
    f.maskPesquisa->setText(QStringLiteral("999"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota fiscal não encontrada.")});
    EXPECT_FALSE(f.btnSelecionar->isEnabled());
}

// Passing through the number field keeps the documents and items found; typing a new number closes them.
// The buttons wear the image repository's glyphs.
TEST_F(FormPesquisaDevolucaoVenda, NovoNumeroDigitadoFechaDocumentosEItens)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    ASSERT_TRUE(tavil::test::showActive(&f));
    for (QPushButton *b : {f.btngravar, f.btnCancelar})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    // Finds and selects the invoice first, so that there are documents and items that could be
    // lost.
    f.maskPesquisa->setText(QStringLiteral("123"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    f.btnSelecionar->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.btngravar); // whole return: focus on OK
    // Goes back with Shift+Tab until the number field has the focus. The limit of 20 steps keeps
    // the test from looping for good if the field is never reached.
    for (int i = 0; i < 20 && QApplication::focusWidget() != f.maskPesquisa; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), f.maskPesquisa);
    // Receiving the focus is not an edit, so the items and the chosen document are still there.
    EXPECT_EQ(f.grdItens->rowCount(), 2);
    ASSERT_NE(f.Documento(), nullptr);
    // Entering a line edit by Tab selects its text, and a key would then replace it. End drops the
    // selection, so the 4 makes 1234 out of 123.
    QTest::keyClick(f.maskPesquisa, Qt::Key_End);
    QTest::keyClicks(f.maskPesquisa, QStringLiteral("4"));
    // The lists close on the first key typed, before any Enter, so items of 123 are never shown
    // beside another number.
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 0);
    EXPECT_EQ(f.grdItens->rowCount(), 0);
    // Documento() gives a null pointer while no document is chosen, so callers have to test it
    // before use.
    EXPECT_EQ(f.Documento(), nullptr);
    EXPECT_FALSE(f.btnSelecionar->isEnabled());
    // back to 123: Enter finds the invoice again
    QTest::keyClick(f.maskPesquisa, Qt::Key_Backspace);
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 1);
    // Neither the half-typed number nor the repeated search brought up a message.
    EXPECT_TRUE(hook->texts().isEmpty());
}

// The documents' titles are in size 9 whatever the desktop's font.
TEST_F(FormPesquisaDevolucaoVenda, TitulosDosDocumentosEmTamanhoNove)
{
    // The application font is shared by the whole process, so it is saved here and put back at the
    // end.
    const QFont antes = QApplication::font();
    QFont grande = antes;
    grande.setPointSize(12);
    QApplication::setFont(grande);
    {
        // The dialog is created after the larger font is set and is destroyed at the end of the
        // block, before the old font returns.
        TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
        EXPECT_EQ(f.DBGridOrigem->horizontalHeader()->font().pointSize(), 9);
        // The items grid follows the application font, which shows that size 9 belongs to the
        // documents grid alone.
        EXPECT_EQ(f.grdItens->horizontalHeader()->font().pointSize(), 12);
    }
    QApplication::setFont(antes);
}

// An NF-e that an earlier installation converted from management coupons warns, on being chosen, that the
// till's entry is reversed apart; its items load as any other's.
TEST_F(FormPesquisaDevolucaoVenda, NFeConvertidaDeCuponsGerenciaisAvisaDoEstornoNoCaixa)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    ASSERT_TRUE(tavil::test::showActive(&f));
    f.maskPesquisa->setText(QStringLiteral("123"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    f.btnSelecionar->click();
    // The first selection is the control case: without a conversion record there is no warning.
    EXPECT_EQ(hook->texts(), QStringList());
    // The record is added with the dialog already open, so the warning below shows that the check
    // is made at each selection and not just at opening.
    Executa(QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (20)"));
    f.btnSelecionar->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção!\rOrigem do documento Pré Venda Gerencial.\rApós "
                                         "a devolução ser confirmada, realize o estorno no caixa.")});
    EXPECT_EQ(f.grdItens->rowCount(), 2);
    Executa(QStringLiteral("delete from TB_GR_CONVERTIDO"));
}

// The automatic partial return of sale 20: its invoice is found and chosen at once, nothing to return yet
// and the grid open for typing.
TEST_F(FormPesquisaDevolucaoVenda, DevolucaoParcialAutomaticaEscolheAVendaComTudoZerado)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    // Receives the sale's id, 20, and has to come before the dialog is shown, because the search
    // and the choice are then made without any key from the user.
    f.DefineDevolucaoParcial(20);
    ASSERT_TRUE(tavil::test::showActive(&f));
    // The id was turned into the invoice number, as if the user had typed it.
    EXPECT_EQ(f.maskPesquisa->text(), QStringLiteral("123"));
    ASSERT_NE(f.Documento(), nullptr);
    EXPECT_EQ(f.Documento()->ID_NFVENDA, 20);
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    EXPECT_FALSE(f.chbxDevolucaoTotal->isChecked());
    EXPECT_TRUE(f.grdItens->isEnabled());
    // The rows start at zero and not at the 3 and 1 left to return, so whatever is not typed does
    // not come back.
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("0,000"));
    EXPECT_EQ(f.grdItens->item(1, 4)->text(), QStringLiteral("0,000"));
    // 1 of the 3 left is a valid partial return, and OK accepts it with the other row still at
    // zero.
    f.grdItens->item(0, 4)->setText(QStringLiteral("1"));
    f.btngravar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.Itens()[0].QTD_DISPONIVEL, Currency(1));
    EXPECT_FALSE(f.chbxDevolucaoTotal->isChecked());
}

// Enter in the quantities goes down the items, typed or not, and after the last one to OK.
TEST_F(FormPesquisaDevolucaoVenda, EnterNasQuantidadesDesceAteOOk)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    ASSERT_TRUE(tavil::test::showActive(&f));
    f.maskPesquisa->setText(QStringLiteral("123"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    f.btnSelecionar->click();
    // The grid is locked while the whole return is ticked, so the box is cleared before any cell
    // can be edited.
    f.chbxDevolucaoTotal->click();
    ASSERT_TRUE(f.grdItens->isEnabled());
    f.grdItens->setFocus();
    f.grdItens->setCurrentCell(0, 4);
    f.grdItens->editItem(f.grdItens->item(0, 4));
    // Opening the edit moves the focus to a temporary editor inside the grid. The keys go there,
    // and the next check makes sure that it was opened.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, f.grdItens);
    // Selects the old text first, so that the 1 replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Return);
    for (int k = 0; k < 3; ++k) // the edit closes, then the move
        QApplication::processEvents();
    EXPECT_EQ(f.Itens()[0].QTD_DISPONIVEL, Currency(1));
    // The move goes to the next item even though FURADEIRA is kept by serial and its quantity
    // cannot be typed.
    EXPECT_EQ(f.grdItens->currentRow(), 1);
    EXPECT_EQ(f.grdItens->currentColumn(), 4);
    // No editor is open in this row, so Enter goes to the grid itself. It is the last item, and
    // the focus passes to OK.
    QTest::keyClick(f.grdItens, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.btngravar);
}

TEST_F(FormPesquisaDevolucaoVenda, QuantidadeDisponivelEMaiorQueEssaRecusada)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    ASSERT_TRUE(tavil::test::showActive(&f));
    f.maskPesquisa->setText(QStringLiteral("123"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    f.btnSelecionar->click();
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    // The whole return at first: sold 5, returned 2, 3 to return; the grid is locked.
    EXPECT_TRUE(f.chbxDevolucaoTotal->isChecked());
    EXPECT_FALSE(f.grdItens->isEnabled());
    // Columns 2, 3 and 4 hold the quantities sold, returned before and to return: 5 - 2 = 3.
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), QStringLiteral("5,000"));
    EXPECT_EQ(f.grdItens->item(0, 3)->text(), QStringLiteral("2,000"));
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("3,000"));
    // An item kept by serial is not typed.
    EXPECT_FALSE(f.grdItens->item(1, 4)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f.grdItens->item(0, 4)->flags() & Qt::ItemIsEditable);
    f.chbxDevolucaoTotal->click();
    EXPECT_TRUE(f.grdItens->isEnabled());
    // One more than the 3 left. The cell accepts it, and the refusal comes with OK.
    f.grdItens->item(0, 4)->setText(QStringLiteral("4"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFCompra_Pesquisa_Devolucao"));
    QStringList usos; // each OK counts one use of the purchase's return feature
    // Installs a recorder for the use count and receives the previous handler, which is put back
    // right after the click. The recorder writes to a local list, so it must not outlive this
    // test.
    const auto anterior =
        tavil::shared::setRegistroUsoRecurso([&usos](int modulo, int recurso, int quantidade) {
            usos << QStringLiteral("%1/%2/%3").arg(modulo).arg(recurso).arg(quantidade);
        });
    f.btngravar->click();
    tavil::shared::setRegistroUsoRecurso(anterior);
    // The use is counted although this OK was refused for its quantity. The later OK is not in the
    // list because the old handler is back by then.
    EXPECT_EQ(usos, QStringList{QStringLiteral("6/113/1")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "A quantidade a devolver não pode ser maior que a quantidade disponível.")});
    // Sets all the rows to zero, which also removes the refused 4.
    f.btnZerarTodos->click();
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("0,000"));
    f.grdItens->item(0, 4)->setText(QStringLiteral("2"));
    f.btngravar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // "V" tells the caller that the origin is an invoice, the same letter that the earlier returns
    // carry in TIPO_DOCTO.
    EXPECT_EQ(f.ctipo_origem, QStringLiteral("V"));
    ASSERT_NE(f.Documento(), nullptr);
    EXPECT_EQ(f.Documento()->ID_NFVENDA, 20);
    EXPECT_EQ(f.Itens()[0].QTD_DISPONIVEL, Currency(2));
    // Zeroed by the button and not filled again, so FURADEIRA stays out of this return.
    EXPECT_EQ(f.Itens()[1].QTD_DISPONIVEL, Currency(0));
    EXPECT_FALSE(f.chbxDevolucaoTotal->isChecked());
}

TEST_F(FormPesquisaDevolucaoVenda, FiltroDeItensESemDocumentoPedeUmItem)
{
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    ASSERT_TRUE(tavil::test::showActive(&f));
    // OK can be clicked before a document is chosen; the answer is a request for an item and the
    // dialog stays open.
    f.btngravar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione um item")});
    EXPECT_TRUE(f.isVisible());
    f.maskPesquisa->setText(QStringLiteral("123"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    f.btnSelecionar->click();
    QTest::keyClicks(f.MaskEditPesquisaItens, QStringLiteral("furad"));
    QTest::keyClick(f.MaskEditPesquisaItens, Qt::Key_Return);
    // With a filter on, grid rows are not positions in the sale: row 0 is now FURADEIRA, the
    // second item.
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    EXPECT_EQ(f.grdItens->item(0, 1)->text(), QStringLiteral("FURADEIRA"));
    // OK clears the filter and takes every item.
    f.btngravar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Both items are back in the grid and the return is still whole, so a filter left on does not
    // cut items out of it.
    EXPECT_EQ(f.grdItens->rowCount(), 2);
    EXPECT_TRUE(f.chbxDevolucaoTotal->isChecked());
}

// The FURADEIRA line sold three serials; SN-3 came back before (its newest record is not sold).
TEST_F(FormPesquisaDevolucaoVenda, DoisSeriaisEscolhidosDaoQuantidadeDois)
{
    // Raises the line to three units so that it can hold the three serials linked below.
    Executa(QStringLiteral("update TB_NFV_ITEM set QTD_ITEM = 3 where ID_NFVITEM = 202"));
    // SN-3 has two records: id 3, sold with this invoice, and the newer id 4 with status "D", not
    // linked to it. The newer one decides, so SN-3 must not be offered again.
    const struct
    {
        int id;
        const char *numero, *status;
        bool naVenda;
    } seriais[] = {
        {1, "SN-1", "V", true}, {2, "SN-2", "V", true}, {3, "SN-3", "V", true}, {4, "SN-3", "D", false}};
    for (const auto &x : seriais) {
        // SetUp does not list TB_EST_SERIAL among the tables it empties, so each id is removed
        // before it is inserted, or a row left there could clash with it.
        Executa(QStringLiteral("delete from TB_EST_SERIAL where ID_SERIAL = ?"), {x.id});
        Executa(QStringLiteral(
                    "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (?, "
                    "2002, ?, ?)"),
                {x.id, QString::fromLatin1(x.numero), QString::fromLatin1(x.status)});
        if (x.naVenda)
            Executa(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (?, 202)"),
                    {x.id});
    }
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    QStringList listados;
    // Stands in for the user in the serial dialog: notes each serial offered, ticks the first two
    // and confirms. Were SN-3 offered too, it would stay unticked but show up in listados.
    f.executaDialogo = [&](QDialog &d) {
        auto &s = dynamic_cast<tavil::backoffice::sale_imports::TfrmSeriais_devolucao &>(d);
        for (int i = 0; i < s.CheckListBoxSerial->count(); ++i) {
            listados << s.CheckListBoxSerial->item(i)->text();
            s.CheckListBoxSerial->item(i)->setCheckState(i < 2 ? Qt::Checked : Qt::Unchecked);
        }
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(tavil::test::showActive(&f));
    f.maskPesquisa->setText(QStringLiteral("123"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    f.btnSelecionar->click();
    f.chbxDevolucaoTotal->click();
    // The serial button works on the current item, so the FURADEIRA row is made current before the
    // button is checked.
    f.grdItens->setCurrentCell(1, 4);
    ASSERT_TRUE(f.btnSeriais->isVisible());
    ASSERT_TRUE(f.btnSeriais->isEnabled());
    f.btnSeriais->click();
    // Two of the three serials sold are offered.
    EXPECT_EQ(listados, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
    // The quantity comes from the number of serials ticked, as this cell cannot be typed.
    EXPECT_EQ(f.grdItens->item(1, 4)->text(), QStringLiteral("2,000"));
    f.btngravar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(f.SeriaisDevolvidos().size(), 2u);
    // Ids 1 and 2 add up to 3 in whichever order they come.
    EXPECT_EQ(f.SeriaisDevolvidos()[0].ID_SERIAL + f.SeriaisDevolvidos()[1].ID_SERIAL, 3);
    EXPECT_EQ(f.Itens()[1].QTD_DISPONIVEL, Currency(2));
}

// "Retorno": invoice 123 as a remittance of 10 PARAFUSO of which two invoices of presence 5 sold 6.
TEST_F(FormPesquisaDevolucaoVenda, ARemittanceOfTenWithSixSoldLeavesFour)
{
    // The return of 2 PARAFUSO made by SetUp is removed as well, so the sales are the one thing
    // that reduces the 10 sent.
    TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_VINCULO"), QStringLiteral("TB_NFC_ITEM_DEVOLUCAO")});
    // Leaves the remittance with a single line, so there is one row to check.
    Executa(QStringLiteral("delete from TB_NFV_ITEM where ID_NFVITEM = 202"));
    Executa(QStringLiteral("update TB_NFV_ITEM set QTD_ITEM = 10 where ID_NFVITEM = 201"));
    // Each tuple holds the invoice id, its number, the line id and the quantity sold: 2 and 4,
    // together 6 of the 10.
    for (const auto &[venda, numero, item, qtd] : {std::tuple{30, 501, 301, 2}, std::tuple{31, 502, 311, 4}}) {
        Executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, IND_PRES) "
                               "values (?, ?, '1', '55', 'E', '5')"),
                {venda, numero});
        Executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM) "
                               "values (?, ?, 1, 2001, ?)"),
                {item, venda, qtd});
        // Ties the sale to remittance 20; these links are how its sales are found.
        Executa(QStringLiteral("insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO) values (?, 20)"),
                {venda});
    }
    TFormNFCompra_Pesquisa_Devolucao f(TestDatabase::instance().connection());
    // Set before the dialog is shown, so it opens in the remittance mode.
    f.DefineNFRetorno(true);
    ASSERT_TRUE(tavil::test::showActive(&f));
    // A remittance is an invoice, so coupons cannot be chosen as the origin in this mode.
    EXPECT_FALSE(f.rbCupom->isEnabled());
    f.maskPesquisa->setText(QStringLiteral("123"));
    QTest::keyClick(f.maskPesquisa, Qt::Key_Return);
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    f.btnSelecionar->click();
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    // Unlike an ordinary return, this one starts without the whole return ticked.
    EXPECT_FALSE(f.chbxDevolucaoTotal->isChecked());
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), QStringLiteral("10,000"));
    // 10 sent less 6 sold. The quantity is already filled in, and OK below accepts it without any
    // typing.
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("4,000"));
    f.btngravar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.Itens()[0].QTD_DISPONIVEL, Currency(4));
    // SetUp does not empty this table, so the links are removed here and do not reach the tests
    // that reuse invoice 20.
    TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_VINCULO")});
}

} // namespace
