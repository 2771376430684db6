/*
 * Drives the sale invoice window's import and return buttons against a test database and checks
 * the lines, header, billing, notes and messages that result. Abre and AbreDevolucao build the
 * window with a constant clock and send the dialogs it runs to the `resposta` callback, so a test
 * plays the user in the picker before the button's click returns. Messages go to a recording hook,
 * whose `answers` supply the replies to questions. The first fixture seeds two DAVs, and the
 * second adds a purchase to be returned. `resposta` and the database rows must be set before the
 * click that uses them, because the whole import runs inside that click.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/imports/form_entrega_futura.h"
#include "backoffice/documents/sale/ui/imports/form_importacoes.h"
#include "backoffice/documents/sale/ui/imports/form_pesquisa_devolucao.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_adicionais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using backoffice::sale_imports::TFNFVendaImportacoes;
using platform::Currency;

namespace {

// DAV 10 of customer 1 (payment form 5 "Prazo", plan 7 "30 dias", one instalment of 25,00 due on
// 15/01/2099): 2 x 10,00 of product 600 and 1 x 5,00 of product 601. DAV 20: 1 x 25,00 of product 602.
class ImportacaoNaJanela : public ::testing::Test
{
protected:
    // Prepares the store first and then replaces the DAV rows, so a test starts from the same two
    // DAVs whatever an earlier one did to them. The message hook goes in last, so its list begins
    // with what the test itself provokes.
    void SetUp() override
    {
        // Widgets cannot exist without a QApplication, so one is made if the process has none. It
        // is not deleted, so it stays alive from test to test. argc and argv are static because
        // QApplication keeps referring to them for as long as it lives.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_imports";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        auto &tdb = test::TestDatabase::instance();
        // The tables whose rows carry an ID_PEDIDO are named ahead of TB_PEDIDO_VENDA, so that in
        // this order no line or instalment is left pointing at a DAV already deleted.
        tdb.emptyTables({QStringLiteral("TB_PED_VENDA_PARCELAS"), QStringLiteral("TB_PED_VENDA_FMAPAGTO"),
                         QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA")});
        // Each DAV header is inserted ahead of the rows that name it. VLR_TOTAL is the amount of
        // the whole line, so 2 units for 20 mean 10,00 each. DAV 20 has no payment form, plan or
        // instalment, and the second-DAV and cash-sale tests depend on that. Both DAVs start with
        // ID_STATUS 1; a test later sets 9 to make one count as already imported.
        for (const char *sql :
             {"insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, ID_CLIENTE, ID_FORMA_PAGTO, "
              "ID_PARCELAMENTO, DT_VALIDA) "
              "values (10, 1, 1, 5, 7, '2999-12-31')",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
              "VLR_TOTAL, VLR_DESC, ID_SEQUENCIA_DAV) values (101, 10, 600, 'CAFE EM PO 500G', 2, 20, 0, 1)",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
              "VLR_TOTAL, VLR_DESC, ID_SEQUENCIA_DAV) values (102, 10, 601, 'ACUCAR CRISTAL 1KG', 1, 5, 0, "
              "2)",
              "insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, ID_PARCELA, DT_VENCTO, "
              "VALOR) "
              "values (1, 10, 7, '2099-01-15', 25)",
              "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, ID_CLIENTE, DT_VALIDA) values (20, 1, 1, "
              "'2999-12-31')",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
              "VLR_TOTAL, VLR_DESC, ID_SEQUENCIA_DAV) values (201, 20, 602, 'ARROZ 5KG', 1, 25, 0, 1)"})
            Executa(tdb.connection(), QString::fromUtf8(sql));
        // This setting is written to the database, so it would stay there after the test; TearDown
        // sets it back to empty.
        Parametro(QStringLiteral("DAV-GERARPARCELAS"), QStringLiteral("S"));
        hook = test::RecordingMessageHook::install();
    }
    void TearDown() override
    {
        Parametro(QStringLiteral("DAV-GERARPARCELAS"), QString());
        // the import picker stores its "DAVs válidos" choice at its first showing
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFV_IMPORTACAO_DAV_VALIDOS'"));
    }

    // Opens a new invoice and types its nature, returning a window ready for the import button.
    // The text may be a CFOP or a description: most tests keep 5102, the cash sale passes its
    // description. The caller owns the window, and since its dialog callback captures the fixture
    // it must not outlive the test.
    std::unique_ptr<TFormNFVenda> Abre(const QString &natureza = QStringLiteral("5102"))
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        // The window takes the current time from here, so dates it derives do not depend on the
        // day the tests run.
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        // `resposta` is looked up when a dialog opens, not when the window is made, so a test can
        // change its answer between two clicks. With no answer set the dialog counts as cancelled.
        f->executaDialogo = [this](QDialog &d) { return resposta ? resposta(d) : int(QDialog::Rejected); };
        LigaFaturamentoEGravacao(*f);
        // An EXPECT is used because ASSERT macros return without a value and so do not compile in
        // a function that returns something. The texts recorded so far are printed, since a
        // refusal to open is usually explained by one of them.
        EXPECT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        // Typing, Enter and leaving the panel are called one after the other, because no real
        // focus change happens here to trigger the last of them.
        f->natureza->EditNatOperacao->setText(natureza);
        f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f->natureza->PanelNatOperacaoExit();
        return f;
    }

    // The picker answered: DAV origin, the DAV marked, OK (`antesDoOK` runs just before it).
    void MarcaDAV(const QString &numero, std::function<void()> antesDoOK = {})
    {
        // Only stores the answer; nothing is marked until a click opens the picker. Both arguments
        // are captured by value because the callback runs after MarcaDAV has returned and its
        // parameters are gone.
        resposta = [numero, antesDoOK](QDialog &d) {
            // The cast is unchecked, so this answer suits only a click that opens the import
            // picker and no other dialog through the window. Tests that meet two kinds of dialog
            // use a checked cast instead.
            auto &p = static_cast<TFNFVendaImportacoes &>(d);
            p.SelecionaOrigem(backoffice::sale_imports::oiDAV);
            // The row is found by the number in column 1, so the test does not depend on the order
            // of the list. If no row matches, OK is still pressed with nothing marked, and the
            // failure shows up later as a wrong line count.
            for (int r = 0; r < p.DBGridOrigem->rowCount(); ++r)
                if (p.DBGridOrigem->item(r, 1)->text() == numero)
                    p.InverteMarcacao(r);
            if (antesDoOK)
                antesDoOK();
            // The handler is called directly and no modal loop is running. The code it leaves in
            // the dialog is read back with result() and returned as the window would have got it
            // from exec().
            p.btnGravarClick();
            return d.result();
        };
    }

    // Plays the user in the next dialogs of the window and returns their result code. It stays in
    // force until replaced, so a second click repeats the same choice. Callbacks that capture
    // locals by reference must not be run once those locals are gone.
    std::function<int(QDialog &)> resposta;
    // Records the messages shown, in order. A question without a prepared answer goes ahead as
    // Yes, as the repeated import below shows, so a test that wants a refusal must put AnswerNo in
    // `answers`.
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// Presses the button four times on one invoice, each press starting from what the previous one
// left: a successful import, the same DAV again, a DAV taken meanwhile by someone else, and a No
// to the question. After the first press the counts and totals must not move, which shows that the
// three refusals change nothing.
TEST_F(ImportacaoNaJanela, DAVIntoAnEmptyInvoiceBringsLinesAndPayment)
{
    auto f = Abre();
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    // The cast gives null when the section is another widget, and the pointer is used further
    // down, so the test has to stop here instead of going on.
    ASSERT_NE(faturamento, nullptr);
    ASSERT_NE(f->bitbtnImportar, nullptr);
    EXPECT_EQ(f->bitbtnImportar->text(), QStringLiteral("Impor&tar"));

    MarcaDAV(QStringLiteral("10"));
    f->bitbtnImportar->click();
    auto &itens = f->dados.cdsNFV_Item;
    ASSERT_EQ(itens.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    // Record numbers count from 1, so this moves to the first imported line. The fieldByName calls
    // below read whichever record is current.
    itens.setRecNo(1);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("CAFE EM PO 500G"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(20));
    auto &cab = f->dados.CDSNFVENDA;
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 1);
    // The header total is the sum of the two lines: 2 x 10,00 + 1 x 5,00 = 25,00, which is also
    // the value of the DAV's one instalment.
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(25));
    // The payment form is read as text and converted to a number, so a code with leading zeros
    // would still compare equal to 5.
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_FMAPGTO")).asString().toInt(), 5);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 7);
    // the billing section shows the DAV's payment form and plan, and its instalment was taken over
    EXPECT_EQ(faturamento->dblFormaPagtoSis->currentData().toInt(), 5);
    EXPECT_EQ(faturamento->dblParcelamento->currentData().toInt(), 7);
    auto &receber = f->dados.CDSCONTA_RECEBER;
    // One row means that the DAV's own instalment was taken and no further one was generated
    // beside it. Its due date and value below are those seeded in SetUp.
    ASSERT_EQ(receber.recordCount(), 1);
    receber.first();
    EXPECT_EQ(receber.fieldByName(QStringLiteral("DT_VENCTO")).asDate(), QDate(2099, 1, 15));
    EXPECT_EQ(receber.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency(), Currency(25));
    // the additional information names the DAV, once
    const auto notas = [&cab] { return cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString(); };
    // The space after the number belongs to the check: without it a note about DAV 100 would pass
    // as well.
    EXPECT_TRUE(notas().startsWith(QStringLiteral("NF vinculada ao DAV nº 10 "))) << notas().toStdString();
    // The text control has to show what the field holds, because the note is written by the import
    // and not typed into the control.
    EXPECT_EQ(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(), notas());

    // The same DAV again: its lines are already on the invoice.
    hook->clear();
    // `resposta` still marks DAV 10, so this click repeats the first import. The list was cleared
    // just before, and the comparison below is exact, so it also proves the order: the question
    // comes first and the refusal after it.
    f->bitbtnImportar->click();
    // the invoice has lines: asked first (Yes)
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("Já existem itens informados na nota em edição.\rConfirma a importação?"),
                     QStringLiteral("O documento selecionado já foi importado anteriormente.")}));
    EXPECT_EQ(itens.recordCount(), 2);

    // DAV 20 invoiced at another station while the picker was open.
    hook->clear();
    // The update runs after the row is marked and before OK. The picker has therefore listed DAV
    // 20 with status 1, and only a new look at the status on confirming can find the 9.
    MarcaDAV(QStringLiteral("20"), [] {
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("update TB_PEDIDO_VENDA set ID_STATUS = 9 where ID_PEDIDO = 20"));
    });
    f->bitbtnImportar->click();
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("Já existem itens informados na nota em edição.\rConfirma a importação?"),
                     QStringLiteral("Esse documento já foi importado.")}));
    EXPECT_EQ(itens.recordCount(), 2);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(25));

    // No to the question leaves the invoice as it was.
    hook->clear();
    // The reply is prepared before the click because the question is asked and answered inside it.
    hook->answers = {platform::AnswerNo};
    // DAV 20 gets its importable status back. Otherwise the import would be refused for the
    // status, and the test could not tell that the No had stopped it.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_PEDIDO_VENDA set ID_STATUS = 1 where ID_PEDIDO = 20"));
    MarcaDAV(QStringLiteral("20"));
    f->bitbtnImportar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Já existem itens informados na nota em edição.\rConfirma a importação?")});
    EXPECT_EQ(itens.recordCount(), 2);
    // Four presses leave a single link note: neither the repeated DAV 10 nor the two attempts at
    // DAV 20 added one.
    EXPECT_EQ(notas().count(QStringLiteral("NF vinculada ao DAV nº")), 1);
}

// A second DAV imported into an invoice that bills already on the same plan: the instalment stays as the
// user typed it and the new total is spread over it ("Recalcular Parcelas"), not generated again.
TEST_F(ImportacaoNaJanela, SecondDAVSpreadsTheTotalOverTheTypedInstalments)
{
    auto f = Abre();
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(faturamento, nullptr);
    // The first import supplies the starting point: payment form 5, plan 7 and one instalment of
    // 25,00. DAV 20 carries no payment data of its own, so what follows concerns the instalment
    // already there.
    MarcaDAV(QStringLiteral("10"));
    f->bitbtnImportar->click();
    auto &receber = f->dados.CDSCONTA_RECEBER;
    ASSERT_EQ(receber.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    // another due date typed into the grid
    faturamento->DBGridFatura->setCurrentIndex(faturamento->DBGridFatura->model()->index(0, 0));
    // The editor opens on the grid's current cell, so the index is set beforehand. Column 0 holds
    // the due date, as the check after Enter shows.
    ASSERT_TRUE(faturamento->editorFatura->abre());
    auto *editor = qobject_cast<QLineEdit *>(faturamento->editorFatura->editor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("20/02/2099"));
    // The key goes straight to the editor, so neither focus nor an event loop is needed. sendEvent
    // delivers at once and does not take ownership, which is why the event can live on the stack.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // Shows that the typed date reached the dataset. If it had not, the check after the second
    // import could not tell a kept date from one that was never changed.
    ASSERT_EQ(receber.fieldByName(QStringLiteral("DT_VENCTO")).asDate(), QDate(2099, 2, 20));

    hook->clear();
    hook->answers = {platform::AnswerYes};
    MarcaDAV(QStringLiteral("20"));
    f->bitbtnImportar->click();
    // Two lines from DAV 10 and one from DAV 20.
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 3) << hook->texts().join(u'|').toStdString();
    // 25,00 of the first DAV plus 25,00 of the second.
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(50));
    EXPECT_EQ(faturamento->dblParcelamento->currentData().toInt(), 7);
    ASSERT_EQ(receber.recordCount(), 1);
    receber.first();
    // The typed date has survived, which rules out a regenerated instalment. Being the only one,
    // it takes the whole new total, so its value goes from 25,00 to 50,00.
    EXPECT_EQ(receber.fieldByName(QStringLiteral("DT_VENCTO")).asDate(), QDate(2099, 2, 20));
    EXPECT_EQ(receber.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency(), Currency(50));
}

// A DAV without a payment form imported into a cash sale: the billing section is entered as the import
// ends, which opens it and proposes the cash sale's payment form (1 with layout 4.00) and the plan of form 2.
TEST_F(ImportacaoNaJanela, DAVIntoACashSaleEntersTheBillingSection)
{
    // This nature has CFOP 5102, the code other tests type to reach their own nature. The window
    // is therefore opened by the description, which tells the two apart.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values "
                           "(3, 'VENDA A VISTA', '5102', 'A', 'F')"));
    auto f = Abre(QStringLiteral("VENDA A VISTA"));
    auto &cab = f->dados.CDSNFVENDA;
    ASSERT_EQ(cab.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 3);
    // The section must be closed at this point, otherwise finding it open after the import would
    // prove nothing.
    ASSERT_FALSE(f->PanelFatura->aberta());
    MarcaDAV(QStringLiteral("20"));
    f->bitbtnImportar->click();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(f->PanelFatura->aberta());
    EXPECT_TRUE(f->PanelFatura->destacada());
    // DAV 20 has neither payment form nor plan, so the values 1 and 2 can only come from entering
    // the billing section.
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_FMAPGTO")).asString().toInt(), 1);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 2);
    // Nature 3 is removed because other tests insert a nature of their own under the same id.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 3"));
}

// A customer already chosen on the invoice gives way to the DAV's: the DAV's customer is sought by its id,
// not by the one the customer field had resolved.
TEST_F(ImportacaoNaJanela, DAVCustomerReplacesTheOneChosenBefore)
{
    auto f = Abre();
    QLineEdit *edit = f->destinatario->EditCliente;
    // Customer 3 is chosen as a user would do it: text, Enter, then leaving the panel. The exit
    // handler is called by hand because the focus does not move on to another panel here.
    edit->setFocus();
    edit->setText(QStringLiteral("3"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    f->destinatario->PanelClienteExit();
    auto &cab = f->dados.CDSNFVENDA;
    // Makes sure customer 3 really stands on the invoice, so that the 1 found at the end is a
    // replacement and not a field filled for the first time.
    ASSERT_EQ(cab.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 3)
        << hook->texts().join(u'|').toStdString();

    MarcaDAV(QStringLiteral("10"));
    f->bitbtnImportar->click();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    // The customer goes from 3 to 1, the one DAV 10 belongs to.
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 1);
}

// A DAV line priced by a price table keeps its value; the notice says so, and adds that the nature does not
// apply price tables when it does not.
// A DAV whose product keeps serials, when DAVs do not bring them: the invoice asks for them and opens the
// first line of that product in the line editor.
// "Itens NF Compra": the picker gives way to the purchase search in items mode; the purchase's lines come
// at sale prices and the additional information names the purchase.
TEST_F(ImportacaoNaJanela, PurchaseItemsThroughThePurchaseSearch)
{
    auto &c = test::TestDatabase::instance().connection();
    // The rows are deleted before they are inserted as well as at the end, because a failed ASSERT
    // leaves the test early and skips the deletes at the bottom.
    Executa(c, QStringLiteral("delete from TB_NFC_ITEM where ID_NFCOMPRA = 800"));
    Executa(c, QStringLiteral("delete from TB_NFCOMPRA where ID_NFCOMPRA = 800"));
    Executa(c, QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                              "DT_EMISSAO) values (800, 4321, '1', '55', 'E', '2026-12-10')"));
    // The purchase line is 3 x 5,00 = 15,00. Its id, 8001, is what the invoice line has to carry
    // after the import.
    Executa(c, QStringLiteral(
                   "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, "
                   "UNI_MEDIDA, VLR_UNIT, VLR_DESC, VLR_TOTAL) values (8001, 800, 600, 3, 'UN', 5, 0, 15)"));
    auto f = Abre();
    QStringList dialogos;
    // Answers two dialogs from one click and tells them apart by type. The names are collected so
    // that the test can check that both were opened and nothing else was.
    resposta = [&dialogos](QDialog &d) {
        dialogos << d.objectName();
        if (auto *p = dynamic_cast<TFNFVendaImportacoes *>(&d)) {
            // Choosing this origin is enough to end the picker: no row is marked and OK is not
            // pressed, and the purchase search opens next.
            p->SelecionaOrigem(9);
            return d.result();
        }
        auto *pesquisa = dynamic_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao *>(&d);
        if (!pesquisa)
            return int(QDialog::Rejected);
        pesquisa->edtNumero->setText(QStringLiteral("4321"));
        pesquisa->PesquisaNotaCompra();
        // If the search does not find exactly one purchase the dialog is cancelled, so the test
        // fails on the line count instead of selecting a wrong note.
        if (pesquisa->DBGridOrigem->rowCount() != 1)
            return int(QDialog::Rejected);
        // The purchase has to be selected before OK; these are the real buttons, so their
        // connections are tested too.
        pesquisa->btnSelecionar->click();
        pesquisa->btnOK->click();
        return d.result();
    };
    // one use of the import of a purchase's items is recorded
    std::vector<std::pair<int, int>> usos;
    // The call returns the recorder that was in place. It is put back right after the click
    // because the lambda writes into the local `usos`, which a later use of the recorder could no
    // longer reach.
    const auto registroAntes = shared::setRegistroUsoRecurso(
        [&usos](int modulo, int recurso, int) { usos.emplace_back(modulo, recurso); });
    f->bitbtnImportar->click();
    shared::setRegistroUsoRecurso(registroAntes);
    // The whole list is compared, so a second record or one for another import would fail as well.
    EXPECT_EQ(usos,
              (std::vector<std::pair<int, int>>{{5, int(shared::trec155_NFVenda_ImpDoc_Itens_NFCompra)}}));
    // the save knows the lines came from a purchase's items
    EXPECT_TRUE(f->bImpItensNFC);
    // One dialog is the picker and the other the purchase search it gave way to.
    EXPECT_EQ(dialogos.size(), 2) << dialogos.join(u'|').toStdString();
    auto &itens = f->dados.cdsNFV_Item;
    ASSERT_EQ(itens.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    itens.first();
    // The invoice line keeps the id of the purchase line it came from. The quantity is that of the
    // purchase, 3, while no price is checked here.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_ITEM_NFC")).asInteger(), 8001);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(3));
    EXPECT_TRUE(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT"))
                    .asString()
                    .contains(QStringLiteral("Itens importados do documento nº 4321 ")));
    Executa(c, QStringLiteral("delete from TB_NFC_ITEM where ID_NFCOMPRA = 800"));
    Executa(c, QStringLiteral("delete from TB_NFCOMPRA where ID_NFCOMPRA = 800"));
}

// DAV 10 has one product switched to serials (600) and one without them (601). The window must
// give its notice, open the line editor for 600 alone and keep both lines even though the editor
// is cancelled.
TEST_F(ImportacaoNaJanela, DAVWithASerialProductAsksForTheSerials)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 600"));
    auto f = Abre();
    QList<int> abertos;
    // Takes the place of the line editor and notes the product of the dataset's current record.
    // That shows the window had moved to the right line before opening the editor.
    f->executaEditorItem = [&abertos, &f](backoffice::items::TFormCadItem &) {
        abertos << int(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger());
        return int(QDialog::Rejected);
    };
    MarcaDAV(QStringLiteral("10"));
    f->bitbtnImportar->click();
    // Product 600 is restored right after the click and ahead of the checks, so a failing check
    // cannot leave it asking for serials in the tests that follow.
    Executa(c, QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'N' where ID_ESTOQUE = 600"));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Informe o serial para os itens importados.")))
        << hook->texts().join(u'|').toStdString();
    // A single entry: the line of product 601 was not opened, and product 600 was opened only
    // once.
    EXPECT_EQ(abertos, QList<int>{600});
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
}

// Puts the price table on the DAV's line and leaves the DAV itself without one, which selects the
// wording about the items. It then checks the notice with both settings of the nature, and at the
// end with DAV 10, which has no table at all.
TEST_F(ImportacaoNaJanela, PriceTableNoticeAfterTheImport)
{
    // No reset is needed for this line, because SetUp inserts the DAV rows again for each test.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_PED_VENDA_ITEM set ID_TAB_PRECO = 2 where ID_ITEMPED = 201"));
    const QString aviso =
        QStringLiteral("Atenção:\r\nItens do DAV com Tabela de Preços, os valores serão mantidos.");
    const QString extra =
        QStringLiteral("\r\n\r\nA Natureza da Operação Principal não aplica a Tabela de Preços. Se for "
                       "necessário reveja os valores dos itens importados.");
    // With N the notice stands alone; with S the paragraph about the nature is appended to it. A
    // new window is opened in each round, after the update, so the nature is read with its new
    // setting.
    for (const char *naoAplica : {"N", "S"}) {
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("update TB_NAT_OPERACAO set NAO_APLICA_TAB_PRECO = '%1' where ID_NATOPE = 1")
                    .arg(QLatin1String(naoAplica)));
        auto f = Abre();
        // Clearing after the window is open keeps whatever the opening may say out of the exact
        // comparison below.
        hook->clear();
        MarcaDAV(QStringLiteral("20"));
        f->bitbtnImportar->click();
        ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
        // Exactly one message is allowed, so the extra paragraph has to be part of the notice and
        // not a second box.
        EXPECT_EQ(hook->texts(), QStringList{aviso + (naoAplica[0] == 'S' ? extra : QString())}) << naoAplica;
    }
    // a DAV without price tables: no notice
    auto f = Abre();
    hook->clear();
    MarcaDAV(QStringLiteral("10"));
    f->bitbtnImportar->click();
    EXPECT_FALSE(hook->texts().join(u'|').contains(QStringLiteral("Tabela de Preços")))
        << hook->texts().join(u'|').toStdString();
    // Nature 1 is the store's own and not a row of this test, so its setting is put back to null.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_NAT_OPERACAO set NAO_APLICA_TAB_PRECO = null where ID_NATOPE = 1"));
}

// A DAV that named a price table itself is told by the document's word, even when its lines named one too.
TEST_F(ImportacaoNaJanela, PriceTableNoticeNamesTheDAVThatNamedATable)
{
    auto &c = test::TestDatabase::instance().connection();
    // The text goes into the SQL without quotes, so "null" becomes an SQL null and "2" a table id.
    // The first round has a table on the DAV alone, the second on the DAV and its line; both must
    // give the same message.
    for (const char *itens : {"null", "2"}) {
        Executa(c, QStringLiteral("update TB_PEDIDO_VENDA set ID_TAB_PRECO = 2 where ID_PEDIDO = 20"));
        Executa(c, QStringLiteral("update TB_PED_VENDA_ITEM set ID_TAB_PRECO = %1 where ID_ITEMPED = 201")
                       .arg(QLatin1String(itens)));
        auto f = Abre();
        hook->clear();
        MarcaDAV(QStringLiteral("20"));
        f->bitbtnImportar->click();
        // Both ids are cleared between the click and the ASSERT, so they are reset even when the
        // import has failed.
        Executa(c, QStringLiteral("update TB_PEDIDO_VENDA set ID_TAB_PRECO = null where ID_PEDIDO = 20"));
        Executa(c, QStringLiteral("update TB_PED_VENDA_ITEM set ID_TAB_PRECO = null where ID_ITEMPED = 201"));
        ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
        // The wording is \"DAV com Tabela\" and not \"Itens do DAV\", and as the list is exact the
        // notice about the items must not follow as a second message.
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                     "Atenção:\r\nDAV com Tabela de Preços, os valores serão mantidos.")})
            << itens;
    }
}

// A DAV priced by a table that is inactive by now: the table becomes the invoice's chosen one and the notice
// adds the frame's note on the inactive table.
TEST_F(ImportacaoNaJanela, DAVTableBecomesTheInvoicesAndItsNoticeTellsItIsInactive)
{
    auto &c = test::TestDatabase::instance().connection();
    // `update or insert ... matching` changes table 7 if it exists and creates it if not, so the
    // test does not depend on which tests ran before. STATUS 'I' makes the table inactive.
    Executa(c,
            QStringLiteral("update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, "
                           "OPERACAO, VL_OPERACAO, QTD_ACIMA, ALTERAR) values (7, 'ATACADO DEZ', 'I', '0', "
                           "10, 0, '0') matching (ID_TAB_PRECO)"));
    Executa(c, QStringLiteral("update TB_PEDIDO_VENDA set ID_TAB_PRECO = 7 where ID_PEDIDO = 20"));
    // Turns price tables on for invoices. With the setting empty the window gives another notice,
    // which the test of the invoice without price tables covers.
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    auto f = Abre();
    hook->clear();
    MarcaDAV(QStringLiteral("20"));
    f->bitbtnImportar->click();
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
    // Table 7 goes back to active here, before the first ASSERT can end the test.
    Executa(c, QStringLiteral("update TB_EST_TAB_PRECO set STATUS = 'A' where ID_TAB_PRECO = 7"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    // The id comes from the DAV's header: no customer was typed and the DAV's line has no table of
    // its own.
    EXPECT_EQ(f->Tabela_Preco(), 7);
    // the DAV's values stay
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(25));
    // The second half of the text comes from the program's own function, so the check follows its
    // wording. What is tested is that the DAV notice and the note on the inactive table are joined
    // in one message, with an empty line between them.
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("Atenção:\r\nDAV com Tabela de Preços, os valores serão mantidos.\r\n\r\n") +
        shared::TPesqTabelaPrecos::Texto_TabelaInativa(true)))
        << hook->texts().join(u'|').toStdString();
}

// A DAV line keeps the price table the DAV priced it by, and a product whose ICMS was collected by
// substitution (CST 60) offers "Calcular ST última compra".
TEST_F(ImportacaoNaJanela, DAVLineKeepsItsPriceTableAndMarksTheSubstitution)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_PED_VENDA_ITEM set ID_TAB_PRECO = 2 where ID_ITEMPED = 201"));
    // CST 060 on product 602 is what should make the import turn the flag and the button on. The
    // product is set back at the end because other tests import the same DAV.
    Executa(c, QStringLiteral(
                   "update TB_EST_PRODUTO set CST = '060', CST_CFE = '060' where ID_IDENTIFICADOR = 602"));
    auto f = Abre();
    f->show();
    // The button must be disabled on an empty invoice, so that finding it enabled afterwards can
    // be put down to the imported line.
    ASSERT_FALSE(f->produtos->btnCalculaST->isEnabled());
    MarcaDAV(QStringLiteral("20"));
    f->bitbtnImportar->click();
    auto &itens = f->dados.cdsNFV_Item;
    ASSERT_EQ(itens.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    itens.setRecNo(1);
    // The line keeps table 2 even though the DAV's header has none and no table was chosen on the
    // invoice.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger(), 2);
    // The flag in the window's state and the button are checked separately: the button is what the
    // user sees, the flag what the import left behind.
    EXPECT_EQ(f->dados.estado.TEM_ST, 1);
    EXPECT_TRUE(f->produtos->btnCalculaST->isEnabled());
    Executa(c, QStringLiteral(
                   "update TB_EST_PRODUTO set CST = '000', CST_CFE = null where ID_IDENTIFICADOR = 602"));
}

// A rental imported while the customer's active price table stands on the invoice: its items come at cost
// and the window says the table is not applied to them; without a table nothing is said.
TEST_F(ImportacaoNaJanela, RentalAtCostUnderAPriceTableIsTold)
{
    auto &c = test::TestDatabase::instance().connection();
    // With the rental tables emptied the picker can list only the rental inserted below, which
    // lets the callback mark row 0 without searching.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_LOCACAO_NFVENDA"),
                                                QStringLiteral("TB_LOCACAO_ITEM"),
                                                QStringLiteral("TB_LOCACAO")});
    // Table 7 is active here and would take 10 percent off. Rental 5 has one item with a cost of
    // 30,00, the same as its total.
    for (const char *sql :
         {"update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, VL_OPERACAO, "
          "QTD_ACIMA, ALTERAR) values (7, 'ATACADO DEZ', 'A', '0', 10, 0, '0') matching (ID_TAB_PRECO)",
          "insert into TB_LOCACAO (ID_LOCACAO, ID_STATUS, ID_CLIENTE, VLR_TOTAL) values (5, 1, 1, 30)",
          "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, ID_IDENTIFICADOR, DESCRICAO, "
          "PRECO_CUSTO, P_S) values (51, 5, 1, 600, 'LOCACAO DE CAFETEIRA', 30, 'P')"})
        Executa(c, QString::fromUtf8(sql));
    const QString aviso =
        QStringLiteral("Os itens do serviço da Locação são importados com o preço de custo.\r\n"
                       "A Tabela de Preços não pode ser aplicada para esses itens.");
    // The answer is set once and serves both rounds, because it depends on nothing that changes
    // between them.
    resposta = [](QDialog &d) {
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiLocacao);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 1);
        p.InverteMarcacao(0);
        p.btnGravarClick();
        return d.result();
    };
    // The same rental is imported without and with a table on the customer. The round without one
    // shows that the notice is tied to the table and not to rentals in general.
    for (const bool comTabela : {false, true}) {
        Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = %1 where ID_CLIENTE = 1")
                       .arg(comTabela ? QStringLiteral("7") : QStringLiteral("null")));
        Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
        auto f = Abre();
        // The customer is typed before the import, since the table is taken from the customer and
        // has to stand on the invoice when the picker is confirmed.
        f->destinatario->EditCliente->setText(QStringLiteral("1"));
        f->destinatario->EditClienteKeyPress(Qt::Key_Return);
        f->destinatario->PanelClienteExit();
        // Tabela_Preco gives 0 when no table is chosen. The check makes sure each round really
        // starts under the condition it is meant to test.
        ASSERT_EQ(f->Tabela_Preco(), comTabela ? 7 : 0);
        hook->clear();
        f->bitbtnImportar->click();
        ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
        f->dados.cdsNFV_Item.first();
        // 30,00 is expected in both rounds: with table 7 standing on the invoice the unit price is
        // still the cost.
        EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency(30));
        // Comparing the result with `comTabela` asks for the notice in one round and for its
        // absence in the other.
        EXPECT_EQ(hook->texts().contains(aviso), comTabela) << hook->texts().join(u'|').toStdString();
    }
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_LOCACAO_NFVENDA"),
                                                QStringLiteral("TB_LOCACAO_ITEM"),
                                                QStringLiteral("TB_LOCACAO")});
}

// A kit imported while the customer's price table stands on the invoice: the window says the values follow
// the table, and the table prices the kit's line as it would a typed one (2 x 10,00 with ten percent off);
// without a table the kit keeps its own values and nothing is said.
TEST_F(ImportacaoNaJanela, KitUnderAPriceTableTakesTheTable)
{
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_EST_KIT_ITEM"), QStringLiteral("TB_EST_KIT")});
    // Kit 9 has a single component, 2 units of product 600 at 10,00, so importing one kit gives
    // one line of 20,00. Table 7 is the same 10 percent discount used in the rental test.
    for (const char *sql :
         {"update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, VL_OPERACAO, "
          "QTD_ACIMA, ALTERAR) values (7, 'ATACADO DEZ', 'A', '0', 10, 0, '0') matching (ID_TAB_PRECO)",
          "insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS) values (9, 'KIT CAFE', 'A')",
          "insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM, STATUS) "
          "values (91, 9, 600, 2, 10, 'A')"})
        Executa(c, QString::fromUtf8(sql));
    const QString aviso = QStringLiteral(
        "Atenção:\r\nTabela de Preços indicada.\r\nOs valores serão calculados com base na Tabela.");
    resposta = [](QDialog &d) {
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiKit);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 1);
        p.InverteMarcacao(0);
        // The quantity dialog is opened by the picker and not by the window, so it has its own
        // hook. That hook must be set before btnGravarClick, which asks for the quantity;
        // confirming at once accepts the quantity proposed.
        p.executaQuantidade = [](QDialog &q) {
            static_cast<backoffice::sale_imports::TformQtde &>(q).btnOKClick();
            return q.result();
        };
        p.btnGravarClick();
        return d.result();
    };
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    for (const bool comTabela : {false, true}) {
        Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = %1 where ID_CLIENTE = 1")
                       .arg(comTabela ? QStringLiteral("7") : QStringLiteral("null")));
        auto f = Abre();
        f->destinatario->EditCliente->setText(QStringLiteral("1"));
        f->destinatario->EditClienteKeyPress(Qt::Key_Return);
        f->destinatario->PanelClienteExit();
        // 0 or 7 must already stand on the invoice before the kit comes in, because the table is
        // the only difference between the rounds.
        ASSERT_EQ(f->Tabela_Preco(), comTabela ? 7 : 0);
        hook->clear();
        f->bitbtnImportar->click();
        ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
        auto &l = f->dados.cdsNFV_Item;
        l.first();
        EXPECT_EQ(hook->texts().contains(aviso), comTabela) << hook->texts().join(u'|').toStdString();
        // With the table the discount is 10 percent of 2 x 10,00, that is 2,00, and the line
        // totals 18,00. Without it the discount is zero and the total stays at 20,00.
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(),
                  comTabela ? Currency(2) : Currency());
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(),
                  comTabela ? Currency(18) : Currency(20));
        // The line records which table priced it, and 0 when none did.
        EXPECT_EQ(l.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger(), comTabela ? 7 : 0);
    }
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_EST_KIT_ITEM"), QStringLiteral("TB_EST_KIT")});
}

// A prescription imported under the customer's table of 10% off the lines, or priced by that table itself
// (which the invoice then takes): the frame's 200,00 is raised to 222,22 so that the table's 22,22 comes off
// the raised price and the line still totals 200,00; without a table the line is the prescription's value.
TEST_F(ImportacaoNaJanela, PrescriptionUnderADiscountTableIsRaisedBeforeTheDiscount)
{
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
    // The prescription has only a frame, product 600 for 200,00, so it gives one line. Its own
    // price table is set for each case inside the loop.
    for (const char *sql :
         {"update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, VL_OPERACAO, "
          "QTD_ACIMA, ALTERAR) values (7, 'ATACADO DEZ', 'A', '0', 10, 0, '0') matching (ID_TAB_PRECO)",
          "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, DT_RECEITA, ID_CLIENTE, "
          "ID_ARMACAO, VLR_ARMACAO) values (1, 1, '78', '2026-12-17', 1, 600, 200)"})
        Executa(c, QString::fromUtf8(sql));
    resposta = [](QDialog &d) {
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiReceita);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 1);
        p.InverteMarcacao(0);
        p.btnGravarClick();
        return d.result();
    };
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    // One round of the test: where the table comes from, and the unit price and discount then
    // expected. The total is not listed because it is 200,00 in all cases.
    struct Caso
    {
        bool tabelaCliente, tabelaReceita;
        double unitario, desconto;
    };
    // Ten percent has to come off a price that ends at 200,00, so the price is 200 / 0,9 = 222,22,
    // the discount 22,22 and the total 222,22 - 22,22 = 200,00. It makes no difference whether the
    // customer or the prescription brings the table.
    for (const Caso &caso :
         {Caso{false, false, 200, 0}, Caso{true, false, 222.22, 22.22}, Caso{false, true, 222.22, 22.22}}) {
        SCOPED_TRACE(caso.tabelaCliente);
        SCOPED_TRACE(caso.tabelaReceita);
        // Both places are written in each round, null included, so a table set for one case does
        // not carry over into the next.
        Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = %1 where ID_CLIENTE = 1")
                       .arg(caso.tabelaCliente ? QStringLiteral("7") : QStringLiteral("null")));
        Executa(c, QStringLiteral("update TB_OTICARECEITA set ID_TAB_PRECO = %1 where ID_OTICARECEITA = 1")
                       .arg(caso.tabelaReceita ? QStringLiteral("7") : QStringLiteral("null")));
        auto f = Abre();
        f->destinatario->EditCliente->setText(QStringLiteral("1"));
        f->destinatario->EditClienteKeyPress(Qt::Key_Return);
        f->destinatario->PanelClienteExit();
        // Before the import only the customer's table can be on the invoice. In the third case
        // this is still 0 and becomes 7 with the prescription, as the last check of the round
        // shows.
        ASSERT_EQ(f->Tabela_Preco(), caso.tabelaCliente ? 7 : 0);
        hook->clear();
        f->bitbtnImportar->click();
        auto &l = f->dados.cdsNFV_Item;
        ASSERT_EQ(l.recordCount(), 1) << hook->texts().join(u'|').toStdString();
        l.first();
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(),
                  Currency::fromDouble(caso.unitario));
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(),
                  Currency::fromDouble(caso.desconto));
        // The total is what the raised price protects: a plain 10 percent off 200,00 would have
        // given 180,00.
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(200));
        EXPECT_EQ(f->Tabela_Preco(), caso.tabelaCliente || caso.tabelaReceita ? 7 : 0);
    }
    // The customer is used by many tests, so the table is taken off again.
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = null where ID_CLIENTE = 1"));
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
}

// The notice goes through the invoice's price-table frame: a prescription priced by a table since made
// inactive is told with the frame's note on the inactive table.
TEST_F(ImportacaoNaJanela, PriceTableNoticeOfAPrescriptionWithAnInactiveTable)
{
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
    // Table 7 is inactive and the prescription names it. The customer typed below is the
    // prescription's own, so the import does not have to change the recipient.
    for (const char *sql :
         {"update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, VL_OPERACAO, "
          "QTD_ACIMA, ALTERAR) values (7, 'ATACADO DEZ', 'I', '0', 10, 0, '0') matching (ID_TAB_PRECO)",
          "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, DT_RECEITA, ID_CLIENTE, "
          "ID_ARMACAO, VLR_ARMACAO, ID_TAB_PRECO) values (1, 1, '78', '2026-12-17', 1, 600, 200, 7)"})
        Executa(c, QString::fromUtf8(sql));
    resposta = [](QDialog &d) {
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiReceita);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 1);
        p.InverteMarcacao(0);
        p.btnGravarClick();
        return d.result();
    };
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    auto f = Abre();
    f->destinatario->EditCliente->setText(QStringLiteral("1"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    hook->clear();
    f->bitbtnImportar->click();
    // The setting, the table and the prescription are put back ahead of the checks, because a
    // failing ASSERT would skip whatever comes after it. The window still holds its own data, so
    // it can be examined afterwards.
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
    Executa(c, QStringLiteral("update TB_EST_TAB_PRECO set STATUS = 'A' where ID_TAB_PRECO = 7"));
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    // Being inactive does not keep the table off the invoice: it is taken over and the notice
    // tells the user about it.
    EXPECT_EQ(f->Tabela_Preco(), 7);
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("Atenção:\r\nReceita com Tabela de Preços, os valores serão mantidos.\r\n\r\n") +
        shared::TPesqTabelaPrecos::Texto_TabelaInativa(true)))
        << hook->texts().join(u'|').toStdString();
}

// A prescription priced by a table, taken into an invoice where price tables are off: the notice says the
// values are kept and that the table will not price new lines.
TEST_F(ImportacaoNaJanela, PrescriptionTableOnAnInvoiceWithoutPriceTablesSaysItIsNotEnabled)
{
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
    for (const char *sql :
         {"update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, VL_OPERACAO, "
          "QTD_ACIMA, ALTERAR) values (7, 'ATACADO DEZ', 'A', '0', 10, 0, '0') matching (ID_TAB_PRECO)",
          "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, DT_RECEITA, ID_CLIENTE, "
          "ID_ARMACAO, VLR_ARMACAO, ID_TAB_PRECO) values (1, 1, '79', '2026-12-17', 1, 600, 200, 7)"})
        Executa(c, QString::fromUtf8(sql));
    resposta = [](QDialog &d) {
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiReceita);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 1);
        p.InverteMarcacao(0);
        p.btnGravarClick();
        return d.result();
    };
    // An empty setting leaves price tables off for the invoice, the opposite of the two
    // prescription tests above. Table 7 itself is active, so the notice cannot be about an
    // inactive table.
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
    auto f = Abre();
    hook->clear();
    f->bitbtnImportar->click();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    // the prescription's table is on the invoice, though tables do not price its lines
    EXPECT_EQ(f->fraPesqTabelaPrecos->Selecionada(), 7);
    // The first sentence is the usual prescription notice; the second replaces the note on the
    // inactive table, since here it is the invoice that does not use tables.
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("Atenção:\r\nReceita com Tabela de Preços, os valores serão mantidos.\r\n\r\nA "
                       "tabela de preço não está habilitada nesse documento e não será aplicada em novos "
                       "itens/quantidades.")))
        << hook->texts().join(u'|').toStdString();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
}

// The prescription has a lens that is in stock and a frame that is not, so the import fails
// partway through. What DAV 10 brought earlier must remain, and nothing of the prescription may.
TEST_F(ImportacaoNaJanela, PrescriptionWithoutStockLeavesTheWindowAsItWas)
{
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
    Executa(c, QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 602"));
    // The lens is product 600 for 100,00 and the frame is product 602 for 50,00, whose stock was
    // just set to zero.
    Executa(c, QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, "
                              "DT_RECEITA, ID_CLIENTE, ID_LENTE, VLR_LENTE, ID_ARMACAO, VLR_ARMACAO) "
                              "values (1, 1, '77', '2026-12-17', 1, 600, 100, 602, 50)"));
    // With N the invoice may not sell more than the stock. Under S the frame would be accepted and
    // there would be no failure to undo.
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    auto f = Abre();
    f->show();
    // DAV 10 uses products 600 and 601 only, so the empty stock of 602 does not stop it.
    MarcaDAV(QStringLiteral("10"));
    f->bitbtnImportar->click();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    // The note is copied now, so that the failed import can be checked against the exact text that
    // stood before it.
    const QString notasDAV = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();

    hook->clear();
    resposta = [](QDialog &d) {
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiReceita);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 1);
        p.InverteMarcacao(0);
        p.btnGravarClick();
        return d.result();
    };
    f->bitbtnImportar->click();
    // The count is asserted first because first() and last() below need a list that is not empty.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("Já existem itens informados na nota em edição.\rConfirma a importação?"));
    // Only the beginning is compared, since the rest of the message depends on the product and its
    // quantities.
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Quantidade insuficiente em estoque.")));
    // the DAV's lines and totals stay, the prescription's lens line went with it, the window is open
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(25));
    EXPECT_TRUE(f->isVisible());
    // the additional information keeps only the DAV's note
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString(), notasDAV);
    EXPECT_EQ(notasDAV.trimmed(), QStringLiteral("NF vinculada ao DAV nº 10"));
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("S"));
}

// The notes follow the imported documents: erased by the user, a change of the lines writes them again.
TEST_F(ImportacaoNaJanela, LinkNoteErasedComesBackWithTheNextChangeOfTheLines)
{
    auto f = Abre();
    f->show();
    MarcaDAV(QStringLiteral("10"));
    f->bitbtnImportar->click();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    auto &cab = f->dados.CDSNFVENDA;
    const auto notas = [&cab] { return cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString(); };
    // The note must be there before it is overwritten, otherwise its return could not be told from
    // its first appearance.
    ASSERT_TRUE(notas().contains(QStringLiteral("NF vinculada ao DAV nº 10 "))) << notas().toStdString();
    // Replaces the whole text, link note included. The field follows the control at once, and at
    // this point nothing has written the note back yet.
    f->adicionais->dbredtINF_COMP_EDIT->setPlainText(QStringLiteral("ENTREGAR PELA MANHA"));
    EXPECT_EQ(notas(), QStringLiteral("ENTREGAR PELA MANHA"));
    // the second line goes: the note is back, below what the user typed, once
    hook->clear();
    hook->answers = {platform::AnswerYes};
    // The delete button works on the current record, so the second line is made current first. The
    // question it asks gets the Yes prepared above.
    f->dados.cdsNFV_Item.setRecNo(2);
    f->produtos->BitBtnExcluir->click();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    // The user's text stays on top and the note follows on a new line. Comparing the whole text
    // also rules out a second copy of the note.
    EXPECT_EQ(notas(), QStringLiteral("ENTREGAR PELA MANHA\nNF vinculada ao DAV nº 10 "));
    EXPECT_EQ(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(), notas());
}

// DAV 20's rice is made at sale from a composition (2 of coffee each) and has no stock: its line skips the
// stock check and the compositions record the unit it must produce. With the coffee short too, the message
// names the missing raw material and the import ends without the line.
TEST_F(ImportacaoNaJanela, DAVLineOfAProductMadeAtSaleIsConfirmedByTheCompositions)
{
    // One round of the test: a name for the trace, the stock of coffee, and whether the line is
    // expected to come in.
    struct Caso
    {
        const char *nome;
        int estoqueCafe;
        bool importada;
    };
    auto &c = test::TestDatabase::instance().connection();
    // DAV 20 sells 1 unit of rice, which takes 1 x 2 = 2 of coffee. A stock of 50 covers that, a
    // stock of 1 does not.
    for (const Caso caso : {Caso{"with the raw material", 50, true}, Caso{"without it", 1, false}}) {
        SCOPED_TRACE(caso.nome);
        // the store as the fixture leaves it (the message hook put in again once the old one is gone)
        hook.reset();
        // The framework has already called SetUp once; it is repeated so that the second round
        // does not see the first one's stock, composition or messages.
        SetUp();
        Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
        Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
        Executa(c,
                QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, "
                               "STATUS, CTRL_PERCENTUAL, NAO_ALTERAR) values (1, 602, 'ARROZ', 'A', 'N', "
                               "'N')"));
        Executa(c, QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) "
                                  "values (1, 600, 2)"));
        // With negative stock off and no rice at all, an ordinary line of this product would be
        // refused. This makes the test show that the composition is consulted in place of the
        // product's own stock.
        Executa(c, QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 602"));
        Executa(c, QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = %1 where ID_IDENTIFICADOR = 600")
                       .arg(caso.estoqueCafe));
        auto f = Abre();
        MarcaDAV(QStringLiteral("20"));
        f->bitbtnImportar->click();
        const QString textos = hook->texts().join(u'|');
        // Holds for both rounds: even when the import fails it must fail over the raw material and
        // not over the stock of the rice.
        EXPECT_FALSE(textos.contains(QStringLiteral("Quantidade insuficiente em estoque.")))
            << textos.toStdString();
        // This refers to a list inside the window's composition object, so it is valid only while
        // `f` of this round exists.
        const auto &produzir = f->Composicao()->cdsProduzir;
        if (caso.importada) {
            ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << textos.toStdString();
            f->dados.cdsNFV_Item.first();
            ASSERT_EQ(produzir.size(), 1u);
            EXPECT_EQ(produzir[0].idIdentificador, 602);
            // The production entry is tied to the invoice line by its item number, and its
            // quantity is the 1 unit sold, not the 2 of coffee it uses up.
            EXPECT_EQ(produzir[0].numItem,
                      f->dados.cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
            EXPECT_EQ(produzir[0].qtdProduzir, Currency(1));
            EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(),
                      Currency(25));
        } else {
            EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                         "Não é possível realizar a composição deste produto pois "
                                         "atualmente falta(m) matéria(s) prima(s) em estoque:\r\r600 - "
                                         "CAFE EM PO 500G\r")});
            // With the raw material short, neither the line nor the production entry may remain.
            EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 0);
            EXPECT_TRUE(produzir.empty());
        }
        Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QString());
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_EST_COMP_ITEM"), QStringLiteral("TB_EST_COMPOSICAO")});
        // Pairs with the SetUp at the top of the round. The framework runs TearDown once more at
        // the end, which does no harm because it only writes an empty setting and deletes a row
        // that may already be gone.
        TearDown();
    }
}

// DAV 20's only line finds no stock: it is taken without quantities and the invoice does not name it.
TEST_F(ImportacaoNaJanela, DAVWhoseLinesAllLackStockIsNotNamedInTheNotes)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 602"));
    // Refusing negative stock is what makes the line of DAV 20 fail; DAV 10 does not use product
    // 602 and comes in whole.
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    auto f = Abre();
    f->show();
    // Marks all the rows, so both DAVs are imported by one click and share one pass of the notes.
    resposta = [](QDialog &d) {
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiDAV);
        for (int r = 0; r < p.DBGridOrigem->rowCount(); ++r)
            p.InverteMarcacao(r);
        p.btnGravarClick();
        return d.result();
    };
    f->bitbtnImportar->click();
    // Both lines belong to DAV 10; DAV 20 adds none.
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(hook->texts().join(u'|').contains(QStringLiteral("Quantidade insuficiente em estoque.")))
        << hook->texts().join(u'|').toStdString();
    const QString notas = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
    // The note is written for the DAV that gave lines and not for the one that gave none, although
    // both were marked in the same picker.
    EXPECT_TRUE(notas.contains(QStringLiteral("NF vinculada ao DAV nº 10 "))) << notas.toStdString();
    EXPECT_FALSE(notas.contains(QStringLiteral("NF vinculada ao DAV nº 20"))) << notas.toStdString();
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("S"));
}

// First cancels the import picker and looks for lines, then changes the nature and checks which
// dialog the return button opens.
TEST_F(ImportacaoNaJanela, PickerCancelledChangesNothing)
{
    auto f = Abre();
    // No answer has been set in this test, so the picker is cancelled as soon as it opens.
    f->bitbtnImportar->click();
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 0);
    // the return picker opens from its button, with a return nature
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
                           "values (3, 'DEVOLUCAO DE COMPRA', '5202', 'A', 'N')"));
    // The nature of the open invoice is changed to a return one, because under a sale nature the
    // return button shows a message and opens nothing.
    f->natureza->EditNatOperacao->setText(QStringLiteral("5202"));
    f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f->natureza->PanelNatOperacaoExit();
    QString aberto;
    resposta = [&aberto](QDialog &d) {
        aberto = d.objectName();
        return int(QDialog::Rejected);
    };
    f->btnDevolucao->click();
    EXPECT_EQ(aberto, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao"));
}

// Tries the same NF-e twice on one invoice, first with a presence indicator that does not allow it
// and then with the one that does. An accepted NF-e brings no lines; it is kept as a reference and
// the import button is switched off.
TEST_F(ImportacaoNaJanela, NFeBecomesTheReferenceAndTheButtonIsSpent)
{
    auto &tdb = test::TestDatabase::instance();
    Executa(tdb.connection(), QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA = 900"));
    Executa(tdb.connection(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                           "STATUS, DT_EMISSAO) values (900, 9001, '1', '55', 'E', '2026-12-17')"));
    auto f = Abre();
    // Sets the answer for the next click. It is called before each of the two clicks, so both
    // attempts make the same choice and only the presence indicator differs.
    const auto nfe = [this] {
        resposta = [](QDialog &d) {
            auto &p = static_cast<TFNFVendaImportacoes &>(d);
            p.SelecionaOrigem(backoffice::sale_imports::oiNFe);
            // The note is found by its number, 9001, in column 1, since the list may contain other
            // notes.
            for (int r = 0; r < p.DBGridOrigem->rowCount(); ++r)
                if (p.DBGridOrigem->item(r, 1)->text() == QStringLiteral("9001"))
                    p.InverteMarcacao(r);
            p.btnGravarClick();
            return d.result();
        };
    };
    // Presence indicator other than 5: the picker closes with its message.
    f->destinatario->dbcbxIND_PRES->setCurrentIndex(1);
    nfe();
    f->bitbtnImportar->click();
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("Somente é permitida importação de NFe para Indicador de "
                                              "Presença 5 - Operação presencial, fora do estabelecimento")));
    // A refused NF-e leaves the type at 0 and the button enabled, so the user can correct the
    // indicator and try again, as the next lines do.
    EXPECT_EQ(f->dados.estado.iImportaTipo, 0);
    EXPECT_TRUE(f->bitbtnImportar->isEnabled());

    f->destinatario->dbcbxIND_PRES->setCurrentIndex(4); // "5 - Operação presencial, fora do estabelecimento"
    nfe();
    f->bitbtnImportar->click();
    // The invoice remembers the id of the NF-e and the type of document it refers to.
    EXPECT_EQ(f->dados.estado.iImportaID, 900);
    EXPECT_EQ(f->dados.estado.iImportaTipo, 6);
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 0);
    // With a reference in place the button takes no further document.
    EXPECT_FALSE(f->bitbtnImportar->isEnabled());
    Executa(tdb.connection(), QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA = 900"));
}

// Creates the dialog through the form registry, by name, as a caller that does not know its class
// would. On an invoice without a customer it must exist but have nothing loaded.
TEST_F(ImportacaoNaJanela, FutureDeliveryDialogMadeForTheWindow)
{
    // Registers the sale invoice's forms; the check below confirms that the name is known before
    // the dialog is asked for.
    InstalaNotaFiscalVenda();
    ASSERT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormEntregaFutura")));
    auto f = Abre();
    // Declared after `f`, so it is destroyed before the window it was made for, and the window
    // does not find itself holding a dialog that is deleted a second time.
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TFormEntregaFutura"), f.get()));
    // no customer on the invoice yet: the dialog says so and closes itself when shown
    auto *d = qobject_cast<backoffice::sale_imports::TFormEntregaFutura *>(w.get());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->Carregado());
}

// Bills 5 units for future delivery, delivers 2 of them through the dialog and expects one line
// for those 2. The same button with the dialog cancelled then adds nothing.
TEST_F(ImportacaoNaJanela, FutureDeliveryQuantitiesComeAsLines)
{
    // Customer 1 was billed 5 of product 600 for future delivery (invoice 60, printed).
    auto &tdb = test::TestDatabase::instance();
    Executa(tdb.connection(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, "
                           "STATUS, DT_EMISSAO) values (60, 601, '1', 1, 'I', '2026-12-01')"));
    Executa(tdb.connection(),
            QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, "
                           "QTD_ITEM, CFOP) values (601, 60, 600, 5, '5922')"));
    // a wholesale price on the product does not price the delivery
    Executa(tdb.connection(), QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = 8 where ID_ESTOQUE = 600"));
    InstalaNotaFiscalVenda();
    auto f = Abre();
    // The dialog loads what is still to be delivered to the invoice's customer, so the customer
    // must be chosen before the button is pressed.
    f->destinatario->EditCliente->setText(QStringLiteral("1"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    ASSERT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 1);
    resposta = [](QDialog &d) {
        auto &e = static_cast<backoffice::sale_imports::TFormEntregaFutura &>(d);
        // Unlike in the test above there is a customer, so the dialog has loaded, and it lists the
        // one product billed.
        EXPECT_TRUE(e.Carregado());
        EXPECT_EQ(e.grdEntregaFutura->rowCount(), 1);
        // Column 5 takes the quantity to deliver now: 2 of the 5 billed.
        e.grdEntregaFutura->item(0, 5)->setText(QStringLiteral("2"));
        e.bbtGravaClick();
        return e.result();
    };
    f->BitBtnEntregaFuturaClick();
    auto &itens = f->dados.cdsNFV_Item;
    ASSERT_EQ(itens.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 600);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(2));
    // The unit price is 10,00 and not the wholesale 8,00 set above, which gives 2 x 10,00 = 20,00.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency(10));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(20));
    // cancelled: nothing more is added
    resposta = [](QDialog &) { return int(QDialog::Rejected); };
    f->BitBtnEntregaFuturaClick();
    EXPECT_EQ(itens.recordCount(), 1);
    // The wholesale price is taken off again because product 600 is used by most of these tests.
    Executa(tdb.connection(),
            QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = null where ID_ESTOQUE = 600"));
}

// "NF de Venda a Consumidor(Modelo 02)": the reference dialog on its model-02 page; the note typed there
// becomes the invoice's reference (model "02", purpose 1) and the picker closes without importing.
TEST_F(ImportacaoNaJanela, ModelTwoNoteBecomesAReferenceOfTheInvoice)
{
    auto f = Abre();
    bool pagina = false;
    // Serves two dialogs from one click: the picker falls through to the bottom and chooses origin
    // 5, then the reference dialog is filled in. The captures are references to locals, which
    // holds because the click happens inside this test.
    resposta = [&](QDialog &d) {
        if (auto *p = qobject_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao *>(&d)) {
            // The model-02 page must be the only one visible, with the model already filled in and
            // locked. The result is kept and checked after the click, so the rest of the dialog is
            // still exercised if it is false.
            pagina = p->Modelo02() && !p->pgcPesquisa->isTabVisible(0) && p->pgcPesquisa->isTabVisible(1) &&
                     !p->edtModelo->isEnabled() && p->edtModelo->text() == QLatin1String("02");
            p->show();
            p->edtDataVinculo->setDate(QDate(2026, 11, 20));
            p->edtSerieVinculo->setText(QStringLiteral("1"));
            p->edtNumeroVinculo->setText(QStringLiteral("4567"));
            p->cbxUF->setCurrentText(QStringLiteral("MG"));
            p->edtCNPJVinculo->setText(QStringLiteral("45997418000153"));
            p->btnIncluirVinculo->click();
            // The directory is created first because saving the picture does not create it, and a
            // failed save would go unnoticed.
            QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
            p->grab().save(QDir(QStringLiteral(TAVIL_SCREENSHOT_DIR))
                               .filePath(QStringLiteral("TFormNFVenda_Pesquisa_Devolucao_modelo02.png")));
            p->btnOKClick();
            return d.result();
        }
        // Choosing origin 5 ends the picker by itself: no row is marked and OK is not pressed.
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(5);
        return d.result();
    };
    f->bitbtnImportar->click();
    EXPECT_TRUE(pagina);
    auto &ref = f->dados.CDSNFVENDA_VINCULO_MANUAL;
    // The note typed in the dialog ends up in the invoice's own dataset of references, and the
    // invoice gets no line from it.
    ASSERT_EQ(ref.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    ref.first();
    EXPECT_EQ(ref.fieldByName(QStringLiteral("MODELO")).asString(), QStringLiteral("02"));
    EXPECT_EQ(ref.fieldByName(QStringLiteral("FINALIDADE")).asString(), QStringLiteral("1"));
    EXPECT_EQ(ref.fieldByName(QStringLiteral("NUMERO")).asInteger(), 4567);
    EXPECT_EQ(ref.fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("MG"));
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 0);
}

// A new invoice holding model-02 references typed through the picker goes back to them on the next
// press, without the picker; once they are all removed the picker opens again.
TEST_F(ImportacaoNaJanela, ModelTwoReferencesOfANewInvoiceReopenTheirPage)
{
    auto f = Abre();
    // The way back to the page depends on the layout version; the test of recorded invoices shows
    // that 3.10 leads to the picker instead.
    f->dados.estado.sNFeVersao = QStringLiteral("4.00");
    // Holds the dialogs of one click in the order they opened, and is cleared before the next
    // click.
    QStringList janelas;
    // -1 means that the reference page was not opened, which keeps it apart from a page opened
    // with no references.
    int referencias = -1;
    bool remover = false;
    // One callback for three clicks: with no references on the page it adds one, with `remover`
    // set it deletes the first, and otherwise it just confirms. The count is taken before anything
    // is changed.
    resposta = [&](QDialog &d) {
        if (auto *p = qobject_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao *>(&d)) {
            janelas << (p->Modelo02() && p->pgcPesquisa->isTabVisible(1) && !p->pgcPesquisa->isTabVisible(0)
                            ? QStringLiteral("modelo02")
                            : QStringLiteral("pesquisa"));
            referencias = int(p->grdVinculos->rowCount());
            p->show();
            if (referencias == 0) {
                p->edtDataVinculo->setDate(QDate(2026, 11, 20));
                p->edtSerieVinculo->setText(QStringLiteral("1"));
                p->edtNumeroVinculo->setText(QStringLiteral("4567"));
                p->cbxUF->setCurrentText(QStringLiteral("MG"));
                p->edtCNPJVinculo->setText(QStringLiteral("45997418000153"));
                p->btnIncluirVinculo->click();
            } else if (remover) {
                // Delete acts on the current row, so the row is chosen first.
                p->grdVinculos->setCurrentCell(0, 0);
                p->btnExcluirVinculo->click();
            }
            p->btnOKClick();
            return d.result();
        }
        janelas << QStringLiteral("seletor");
        auto &p = static_cast<TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(5);
        return d.result();
    };
    f->bitbtnImportar->click();
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("seletor"), QStringLiteral("modelo02")}));
    ASSERT_EQ(f->dados.CDSNFVENDA_VINCULO_MANUAL.recordCount(), 1);

    janelas.clear();
    // The invoice has a reference now, so the click must go straight to its page. Confirming
    // without changes keeps that one reference and does not add it again.
    f->bitbtnImportar->click();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("modelo02")});
    EXPECT_EQ(referencias, 1);
    EXPECT_EQ(f->dados.CDSNFVENDA_VINCULO_MANUAL.recordCount(), 1);

    janelas.clear();
    remover = true;
    f->bitbtnImportar->click();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("modelo02")});
    // The reference had not been saved, so removing it takes the record out of the dataset
    // altogether. A stored one stays there marked for deletion, as the manual-reference test
    // shows.
    EXPECT_EQ(f->dados.CDSNFVENDA_VINCULO_MANUAL.recordCount(), 0);

    // nothing left on that page: the picker again
    janelas.clear();
    // From here on every dialog is cancelled and only its kind is noted.
    resposta = [&](QDialog &d) {
        janelas << (qobject_cast<TFNFVendaImportacoes *>(&d) ? QStringLiteral("seletor")
                                                             : QStringLiteral("outra"));
        return int(QDialog::Rejected);
    };
    f->bitbtnImportar->click();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("seletor")});
}

// Opens the import button on invoices marked as recorded, with their references in the database.
// The page of the references is expected only when the reference is of model 02 and the layout is
// 4.00; otherwise the picker opens.
TEST_F(ImportacaoNaJanela, RecordedInvoiceWithAModelTwoReferenceOpensItsPage)
{
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables({QStringLiteral("TB_NFVENDA_VINCULO_MANUAL")});
    // invoice 9001 references a model-02 note, invoice 9002 an NF-e of model 55
    for (const char *sql : {"insert into TB_NFVENDA_VINCULO_MANUAL (ID_NFVVINCMAN, ID_NFVENDA, DT_EMISSAO, "
                            "MODELO, SERIE, NUMERO, "
                            "FINALIDADE, CNPJ, UF) values (1, 9001, '2026-11-20', '02', '1', 4567, '1', "
                            "'45997418000153', '31')",
                            "insert into TB_NFVENDA_VINCULO_MANUAL (ID_NFVVINCMAN, ID_NFVENDA, CHAVE, "
                            "MODELO, FINALIDADE) values "
                            "(2, 9002, '31261145997418000153550010000045671000045670', '55', '4')"})
        Executa(tdb.connection(), QString::fromUtf8(sql));
    // One round: the invoice, its layout version, and whether the model-02 page is expected.
    struct Caso
    {
        int nota;
        const char *versao;
        bool paginaModelo02;
    };
    // Starting from the case that opens the page, the second changes only the invoice, whose
    // reference is of model 55, and the third changes only the version. Each condition is thus
    // seen to matter on its own.
    const Caso casos[] = {{9001, "4.00", true}, {9002, "4.00", false}, {9001, "3.10", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + c.versao);
        auto f = Abre();
        // Makes the window behave as if it had a recorded invoice open. Only this mark and the id
        // set below are supplied, as no such invoice is loaded here.
        f->dados.estado.Tag = 1;
        f->dados.estado.sNFeVersao = QString::fromLatin1(c.versao);
        // The dataset accepts a new value only in edit mode, and post makes it current before the
        // button reads it.
        f->dados.CDSNFVENDA.edit();
        f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).setAsInteger(c.nota);
        f->dados.CDSNFVENDA.post();
        bool modelo02 = false, seletor = false;
        int referencias = -1;
        resposta = [&](QDialog &d) {
            if (auto *p = qobject_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao *>(&d)) {
                modelo02 =
                    p->Modelo02() && !p->pgcPesquisa->isTabVisible(0) && p->pgcPesquisa->isTabVisible(1);
                // The picker added nothing in this window, so the one reference counted here must
                // have been read from the database by the invoice's id.
                referencias = int(p->VinculosManuais().size());
            } else {
                seletor = qobject_cast<TFNFVendaImportacoes *>(&d) != nullptr;
            }
            return int(QDialog::Rejected);
        };
        f->bitbtnImportar->click();
        // The two checks are opposites: exactly one of the dialogs has to open in each round.
        EXPECT_EQ(modelo02, c.paginaModelo02);
        EXPECT_EQ(seletor, !c.paginaModelo02);
        if (c.paginaModelo02)
            EXPECT_EQ(referencias, 1);
    }
}

// Checks that the two buttons exclude each other: under a sale nature the return button refuses,
// under a return nature the import button does. A refusal is one message, and no dialog may open.
TEST_F(ImportacaoNaJanela, ImportAndReturnFollowTheNature)
{
    auto f = Abre();
    QStringList abertos;
    resposta = [&abertos](QDialog &d) {
        abertos << d.objectName();
        return int(QDialog::Rejected);
    };
    // A sale nature: the return button refuses.
    f->btnDevolucao->click();
    // The list has not been cleared since SetUp, so the exact comparison also shows that opening
    // the window said nothing.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Necessário selecionar uma Natureza da Operação de "
                                                        "devolução.")});
    EXPECT_TRUE(abertos.isEmpty());

    // A return nature: the import button refuses.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
                           "values (3, 'DEVOLUCAO DE COMPRA', '5202', 'A', 'N')"));
    // The same window goes on with another nature, which shows that the buttons follow the current
    // nature and not the one it was opened with.
    f->natureza->EditNatOperacao->setText(QStringLiteral("5202"));
    f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f->natureza->PanelNatOperacaoExit();
    hook->clear();
    f->bitbtnImportar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("A natureza de operação selecionada é de devolução. "
                                                        "Utilize o botão Devolução para este CFOP.")});
    EXPECT_TRUE(abertos.isEmpty());
    // The button that refused at the start of the test now opens its dialog.
    f->btnDevolucao->click();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("TFormNFVenda_Pesquisa_Devolucao")});
}

} // namespace

namespace {

// Purchase 70 (number 555, model 55, payment form 2) from supplier 9, whose CNPJ is customer 2's: 2 x 8,00 of
// product 600 with ICMS 2,88 on 16,00 and 1 x 5,00 of product 601. The return nature 3 (5202) is the setting.
class DevolucaoAutomaticaNaJanela : public ImportacaoNaJanela
{
protected:
    // Adds the purchase, its supplier and the return nature to the base fixture. The base runs
    // first because it prepares the store and installs the message hook.
    void SetUp() override
    {
        ImportacaoNaJanela::SetUp();
        auto &tdb = test::TestDatabase::instance();
        // Rows that refer to others are cleared ahead of them: the taxes before the items, the
        // items before the purchase, the purchase before the supplier.
        tdb.emptyTables({QStringLiteral("TB_NFV_ITEM_DEVOLUCAO"), QStringLiteral("TB_NFC_ITEM_ICMS"),
                         QStringLiteral("TB_NFC_ITEM"), QStringLiteral("TB_NFCOMPRA"),
                         QStringLiteral("TB_FORNECEDOR")});
        // The supplier is tied to a customer only by its CNPJ; no id links them. The lines add up
        // to 2 x 8,00 + 5,00 = 21,00, and the ICMS of the first is 18 percent of 16,00 = 2,88.
        for (const char *sql :
             {"insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
              "values (3, 'DEVOLUCAO DE COMPRA', '5202', 'A', 'N')",
              "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS) "
              "values (9, 'COMERCIO MINEIRO LTDA', '45.997.418/0001-53', 'A')",
              "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FMAPGTO) "
              "values (70, 9, 555, '1', '55', 2)",
              "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
              "VLR_UNIT, VLR_DESC, VLR_TOTAL) values (701, 70, 600, 2, 'UN', 8, 0, 16)",
              "insert into TB_NFC_ITEM_ICMS (ID_NFCITEM, VLR_BC_ICMS, ALIQ_ICMS, VLR_ICMS) "
              "values (701, 16, 18, 2.88)",
              "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
              "VLR_UNIT, VLR_DESC, VLR_TOTAL) values (702, 70, 601, 1, 'UN', 5, 0, 5)"})
            Executa(tdb.connection(), QString::fromUtf8(sql));
        // Names the nature the automatic return uses, so it must be the id inserted above.
        Parametro(QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER"), QStringLiteral("3"));
    }
    // Undoes its own setting first and then lets the base do the same, the reverse of SetUp.
    void TearDown() override
    {
        Parametro(QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER"), QString());
        ImportacaoNaJanela::TearDown();
    }

    // Opens the window as an automatic return of purchase 70. No nature is typed, since it comes
    // from the setting. With `parcial` the picker opens while this function runs, so `resposta`
    // must be set before it is called.
    std::unique_ptr<TFormNFVenda> AbreDevolucao(bool parcial)
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        f->executaDialogo = [this](QDialog &d) { return resposta ? resposta(d) : int(QDialog::Rejected); };
        LigaFaturamentoEGravacao(*f);
        // Both values are read while the window opens, so they are set before FormShow.
        f->ID_NFDevolucaoCompra = 70;
        f->DevolucaoParcial = parcial;
        EXPECT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        return f;
    }
};

// Checks a return of the whole purchase, which needs no dialog: opening the window is enough to
// bring nature, customer, lines, note and closing message.
TEST_F(DevolucaoAutomaticaNaJanela, WholeReturnBringsTheSupplierTheLinesAndTheReference)
{
    auto f = AbreDevolucao(false);
    auto &cab = f->dados.CDSNFVENDA;
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 3);
    // the customer is in another state: the nature's interstate CFOP
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("6202"));
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 2);
    auto &itens = f->dados.cdsNFV_Item;
    // Both purchase lines arrive although nobody chose them, because the whole purchase is
    // returned.
    ASSERT_EQ(itens.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 600);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(2));
    // The price is that of the purchase, 2 x 8,00 = 16,00, and not the 10,00 the DAVs sell product
    // 600 for.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(16));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("6202"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).asInteger(), 701);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DEV_INTEGRAL")).asString(), QStringLiteral("S"));
    // 16,00 of product 600 plus 5,00 of product 601.
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(21));
    EXPECT_TRUE(cab.fieldByName(QStringLiteral("INF_COMP_EDIT"))
                    .asString()
                    .contains(QStringLiteral("NF referente a devolução da NF de Compra 555")));
    // Only the last message is compared, since others may be shown while the return is put
    // together.
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de Devolução."));
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    f->grab().save(QDir(QStringLiteral(TAVIL_SCREENSHOT_DIR))
                       .filePath(QStringLiteral("nfvenda_devolucao_automatica.png")));
}

// A return to the supplier, saved and opened again, comes with the purchase lines it returns and takes no
// line typed by hand; a recorded sale of its own lines still takes new ones.
TEST_F(DevolucaoAutomaticaNaJanela, RecordedReturnOpensWithItsPurchaseLinesAndTakesNoNewLine)
{
    auto f = AbreDevolucao(false);
    hook->clear();
    // The save asks questions of its own; the replies are queued beforehand because they are all
    // asked within the one call below.
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    // A positive id means that the invoice was stored. The second window needs it, so the test
    // cannot go on without it.
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    ASSERT_GT(id, 0) << hook->texts().join(u'|').toStdString();
    f->close();

    // Built by hand and not through Abre, which would type a nature into the recorded invoice, nor
    // through AbreDevolucao, which would start another return.
    auto g = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
    g->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
    g->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    LigaFaturamentoEGravacao(*g);
    // Tag 1 together with the id makes FormShow load the recorded invoice instead of starting a
    // new one, so both come before it.
    g->Tag = 1;
    g->iID_NFVenda = id;
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    auto &itens = g->dados.cdsNFV_Item;
    ASSERT_EQ(itens.recordCount(), 2);
    itens.first();
    // The link to the purchase line has survived the save. It is what marks the invoice as a
    // return after it is loaded again.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).asInteger(), 701);
    // Lines can still be changed but not added, since each line of a return has to belong to a
    // purchase line.
    EXPECT_FALSE(g->produtos->BitBtnNovo->isEnabled());
    EXPECT_TRUE(g->produtos->BitBtnAlterar->isEnabled());
}

// Two customers share the supplier's CNPJ, so the match is not unique. The return must still go
// ahead with customer 2 and its lines, and the user is told to check the choice.
TEST_F(DevolucaoAutomaticaNaJanela, SeveralCustomersForTheSupplierTakeTheFirst)
{
    Cliente(7, QStringLiteral("COMERCIO MINEIRO FILIAL"), 3106200, QStringLiteral("45.997.418/0001-53"));
    auto f = AbreDevolucao(false);
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("Foi encontrado mais de um cliente para o CPF/CNPJ da venda "
                                              "selecionada.\rAltere o fornecedor se necessário.")));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 2);
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
}

// Returns 1 of the 2 units of the first purchase line through the picker, which opens by itself
// with the purchase already loaded.
TEST_F(DevolucaoAutomaticaNaJanela, PartialReturnOpensThePickerOnThePurchase)
{
    // Both start with values the picker should not give, so the checks fail if the callback is not
    // run at all.
    int linhasNoPicker = -1;
    bool total = true;
    resposta = [&](QDialog &d) {
        auto &p = static_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao &>(d);
        EXPECT_EQ(p.ID_NFCompra(), 70);
        linhasNoPicker = p.grdItens->rowCount();
        total = p.chbxDevolucaoTotal->isChecked();
        // In a partial return the quantities begin at zero and the user enters what goes back.
        // Column 4 is the quantity to return.
        for (int r = 0; r < p.grdItens->rowCount(); ++r)
            EXPECT_EQ(p.grdItens->item(r, 4)->text(), QStringLiteral("0,00")) << r;
        p.grdItens->item(0, 4)->setText(QStringLiteral("1"));
        p.btnOKClick();
        return d.result();
    };
    auto f = AbreDevolucao(true);
    EXPECT_EQ(linhasNoPicker, 2);
    EXPECT_FALSE(total);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 3);
    auto &itens = f->dados.cdsNFV_Item;
    // The second purchase line was left at 0,00 and therefore gives no invoice line.
    ASSERT_EQ(itens.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(1));
    // 1 of 2 units goes back, so the line is not a full return; in the whole return the same field
    // is S.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DEV_INTEGRAL")).asString(), QStringLiteral("N"));
}

// A return picked through the "Devolução" picker: when the supplier's CNPJ belongs to several customers, the
// one named after the supplier becomes the recipient and the user is told to check it.
TEST_F(DevolucaoAutomaticaNaJanela, PickedReturnAmongSeveralCustomersTakesTheSuppliersName)
{
    // The added customer has the supplier's CNPJ but another name, so the name is what can decide
    // between the two.
    Cliente(7, QStringLiteral("ATACADO DO NORTE"), 3106200, QStringLiteral("45.997.418/0001-53"));
    // Set before the window is made, because the partial return opens the picker while
    // AbreDevolucao is still running.
    resposta = [](QDialog &d) {
        auto &p = static_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao &>(d);
        p.grdItens->item(0, 4)->setText(QStringLiteral("1"));
        p.btnOKClick();
        return d.result();
    };
    auto f = AbreDevolucao(true);
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("Foi encontrado mais de um cliente para o CPF/CNPJ da "
                                              "venda selecionada.\rAltere o fornecedor se necessário.")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 2);
    // The recipient's field shows the customer that has the supplier's name, and the message above
    // still asks the user to check it.
    EXPECT_EQ(f->destinatario->EditCliente->text(), QStringLiteral("COMERCIO MINEIRO LTDA"));
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
}

// References typed by hand on "Documentos sem vínculo" go into the invoice with the returned purchase, put
// their lines in the additional information and are stored by the save; removed later, the save deletes them.
TEST_F(DevolucaoAutomaticaNaJanela, ManualReferencesReachTheInvoiceAndItsSave)
{
    auto &c = test::TestDatabase::instance().connection();
    // The query further down lists the whole table, so it may hold nothing but what this test
    // saves.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_VINCULO_MANUAL")});
    Executa(c, QStringLiteral("update TB_NFCOMPRA set STATUS = 'E', DT_EMISSAO = '2026-12-02' "
                              "where ID_NFCOMPRA = 70"));
    auto f = Abre();
    // The return button refuses under a sale nature, so the one set by Abre is replaced first.
    f->natureza->EditNatOperacao->setText(QStringLiteral("5202"));
    f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f->natureza->PanelNatOperacaoExit();
    // Adds two references on the second tab, one from an access key alone and one from typed data,
    // then goes back to the first tab to choose purchase 555. The single OK must carry both the
    // references and the purchase into the invoice.
    resposta = [](QDialog &d) {
        auto &p = static_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao &>(d);
        EXPECT_TRUE(p.VinculosManuais().empty());
        p.show();
        p.pgcPesquisa->setCurrentIndex(1);
        p.rgTipoDocumento->setCurrentIndex(0);
        p.edtChave->setText(QStringLiteral("35240111222333000181650010000001231123456783"));
        p.btnIncluirVinculo->click();
        // Switches from the access key to typed data, so the fields filled below are the ones used
        // for the second reference.
        p.rgTipoDocumento->setCurrentIndex(1);
        p.edtDataVinculo->setDate(QDate(2026, 11, 30));
        p.edtModelo->setText(QStringLiteral("01"));
        p.edtSerieVinculo->setText(QStringLiteral("2"));
        p.edtNumeroVinculo->setText(QStringLiteral("321"));
        p.cbxUF->setCurrentText(QStringLiteral("SP"));
        p.edtCNPJVinculo->setText(QStringLiteral("45997418000153"));
        p.btnIncluirVinculo->click();
        EXPECT_EQ(p.VinculosManuais().size(), 2u);
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        p.grab().save(QDir(QStringLiteral(TAVIL_SCREENSHOT_DIR))
                          .filePath(QStringLiteral("TFormNFVenda_Pesquisa_Devolucao_vinculos_nota.png")));
        p.pgcPesquisa->setCurrentIndex(0);
        p.edtNumero->setText(QStringLiteral("555"));
        p.PesquisaNotaCompra();
        p.btnSelecionar->click();
        p.btnOKClick();
        return d.result();
    };
    f->btnDevolucao->click();
    auto &ref = f->dados.CDSNFVENDA_VINCULO_MANUAL;
    ASSERT_EQ(ref.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    ref.first();
    // Only the key was typed for this reference. The 65 is its 21st and 22nd digits, and the
    // number 000000123 expected in the note below is its 26th to 34th.
    EXPECT_EQ(ref.fieldByName(QStringLiteral("MODELO")).asString(), QStringLiteral("65"));
    // References made in a return get purpose 4; the model-02 note added through the import button
    // gets 1.
    EXPECT_EQ(ref.fieldByName(QStringLiteral("FINALIDADE")).asString(), QStringLiteral("4"));
    ref.next();
    EXPECT_EQ(ref.fieldByName(QStringLiteral("NUMERO")).asInteger(), 321);
    EXPECT_EQ(ref.fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("SP"));
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    const QString info = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
    // The additional information must name all three documents: the one known by its key, the
    // typed one and the purchase itself.
    for (const char *texto :
         {"NF referente a devolução da NFe/NFCe 000000123", "NF referente a devolução da NF 321",
          "NF referente a devolução da NF de Compra 555"})
        EXPECT_TRUE(info.contains(QString::fromUtf8(texto))) << texto << " | " << info.toStdString();

    // Reads the stored rows in a transaction of its own that sees committed data, so it reports
    // what the save wrote and not what the window holds. In SQL a null joined to text makes the
    // whole text null, so coalesce keeps a row with empty fields in the list.
    const auto armazenados = [&c] {
        platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(c,
                              QStringLiteral("select list(MODELO || ';' || coalesce(SERIE, '') || ';' || "
                                             "coalesce(NUMERO, 0) || ';' || coalesce(UF, '-') || ';' || "
                                             "FINALIDADE, '|') from (select * from TB_NFVENDA_VINCULO_MANUAL "
                                             "order by ID_NFVVINCMAN)"),
                              &t);
        q.open();
        return q.field(0).asString();
    };
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    // The first row comes from the key and has no series, number or state, hence the empty text,
    // the 0 and the dash. In the second the state typed as SP is stored as the code 35.
    EXPECT_EQ(armazenados(), QStringLiteral("65;;0;-;4|01;2;321;35;4"))
        << hook->texts().join(u'|').toStdString();

    // Opened again, the picker shows the invoice's references; the stored model 1 one removed there is marked
    // for the save to delete it.
    resposta = [](QDialog &d) {
        auto &p = static_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao &>(d);
        EXPECT_EQ(p.VinculosManuais().size(), 2u);
        p.pgcPesquisa->setCurrentIndex(1);
        // Row 1 is the second reference, the typed one, as rows count from 0. The purchase is not
        // searched for this time.
        p.grdVinculos->setCurrentCell(1, 0);
        p.btnExcluirVinculo->click();
        p.btnOKClick();
        return d.result();
    };
    f->btnDevolucao->click();
    // Still two records: a stored reference is not dropped from the dataset but marked D. It keeps
    // its id, which the save needs to find the row to delete.
    ASSERT_EQ(ref.recordCount(), 2);
    ref.last();
    EXPECT_EQ(ref.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(), QStringLiteral("D"));
    EXPECT_GT(ref.fieldByName(QStringLiteral("ID_NFVVINCMAN")).asInteger(), 0);
}

} // namespace
