/*
 * Drives the sale invoice window against the test database by typing into its editors, calling the
 * handlers its controls call and sending key and mouse events, then checks the invoice in memory,
 * the messages shown and the rows written. The fixture prepares the store, records messages and
 * builds windows whose clock, line editor and dialogs are replaced, so that a test answers them
 * through `produto`, `quantidade`, `respostaDialogo` and the hook's queued answers. Parameters and
 * table rows are set before FormShow, which is where the window reads them, and the billing
 * section and save must be wired in before it too. Lines need a nature first, and the customer
 * decides the state and the CFOP they are entered with. Logged-in employee, parameters and special
 * rows outlive a window, so the tests that change them put them back.
 */
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <future>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/payments/formas_pagamento.h"
#include "backoffice/documents/sale/rules/intermediador.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/escolha_endereco_entrega_nfvenda.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale/ui/painel_exportacao_nfvenda.h"
#include "backoffice/documents/sale/ui/referencias_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_adicionais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_emissao_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_locais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_totais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_transporte_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "backoffice/main/company_record.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "backoffice/registrations/tax/ui/tax_lists.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/other_station_lock.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

namespace {

// Base of the window tests. It holds what the replaced editor and dialogs answer with, so a window
// from Abre must not outlive the fixture: its callbacks capture `this`.
class FormNFVendaTest : public ::testing::Test
{
protected:
    // The store is rebuilt before the message hook is installed, so the list of messages starts
    // with what the test itself causes.
    void SetUp() override
    {
        // The application object is made once per process and left alive, since widgets cannot
        // exist without it. Its arguments are static because Qt keeps references to them.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        hook = test::RecordingMessageHook::install();
    }

    // Builds a window without showing it. Abre() is a new invoice, Abre(1, 50) opens recorded
    // invoice 50 for change and Abre(0, 0, 50) starts a new one as a clone of 50. FormShow is left
    // to the caller, who may still wire in the billing section or replace a callback first.
    std::unique_ptr<TFormNFVenda> Abre(int tag = 0, int id = 0, int clonar = 0)
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->Tag = tag;
        f->iID_NFVenda = id;
        f->iNF_Clonar = clonar;
        // A fixed clock makes the proposed emission date predictable: the new invoice must show
        // 18/12/2026 whatever day the tests run.
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        // the line-item editor: the product typed, its quantity, OK
        f->executaEditorItem = [this](backoffice::items::TFormCadItem &e) {
            e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(produto);
            e.EditProdutoKeyPress(Qt::Key_Return);
            e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(quantidade);
            e.KvDBEditQuantidadeExit();
            e.BitBtnGravarClick();
            return e.result();
        };
        // A dialog is photographed under its object name before it is answered. Without a
        // `respostaDialogo` it counts as cancelled, so a test that forgets to set one does not
        // hang in a modal loop.
        f->executaDialogo = [this](QDialog &d) {
            Foto(d, QStringLiteral("TFormNFVenda_") + d.objectName());
            return respostaDialogo ? respostaDialogo(d) : int(QDialog::Rejected);
        };
        return f;
    }

    // Enters one line as a user would, through the section's new-line button. It returns nothing:
    // when the window refuses the line, the record count stays the same, so callers that depend on
    // the line check the count or the totals.
    void Inclui(TFormNFVenda &f, const QString &codigo, const QString &qtd)
    {
        produto = codigo;
        quantidade = qtd;
        f.produtos->BitBtnNovoClick();
    }

    // A new invoice of nature 5102 for customer 1 with 2 x 10,00 and 4 x 5,00.
    std::unique_ptr<TFormNFVenda> AbreComDuasLinhas()
    {
        // The products come to 2 x 10,00 + 4 x 5,00 = 40,00, the figure from which the tests using
        // this helper work out their expected totals. The nature comes before the lines, because
        // the window refuses a line without one.
        auto f = Abre();
        EXPECT_TRUE(f->FormShow());
        EscolheNatureza(*f, QStringLiteral("5102"));
        EscolheCliente(*f, QStringLiteral("1"));
        Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("2"));
        Inclui(*f, QStringLiteral("7891000100110"), QStringLiteral("4"));
        return f;
    }

    // A new invoice with the billing section and the save wired in, nature 5102, customer 1 and one line
    // of product 600 (10,00 each); answers the billing section (null when it is missing).
    backoffice::payments::TFaturamentoNFVendaWidget *
    AbreVendaFaturada(std::unique_ptr<TFormNFVenda> &f, const QString &qtd = QStringLiteral("2"))
    {
        // The window goes into the caller's pointer and the billing section is returned beside it.
        // The section belongs to the window, so the returned pointer is good only while `f` lives.
        f = Abre();
        // The billing section and the save are attached before FormShow, so that the opening and
        // the choices after it already reach them.
        LigaFaturamentoEGravacao(*f);
        EXPECT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        // The cast gives null when the section is missing or of another type. Callers assert on it
        // before using it, because this helper returns a value and cannot stop the test with an
        // ASSERT.
        auto *faturamento =
            qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
        EscolheNatureza(*f, QStringLiteral("5102"));
        EscolheCliente(*f, QStringLiteral("1"));
        Inclui(*f, QStringLiteral("7891000100103"), qtd);
        // Shows the recorded messages when the line was refused, which tells a fixture problem
        // apart from a failure of the test's own subject.
        EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
        return faturamento;
    }

    // Paid in cash, the plan "A Vista" (or the first one).
    static void PagaAVista(backoffice::payments::TFaturamentoNFVendaWidget &faturamento)
    {
        // The payment form is chosen before the plan, since the plan is looked up in the list as
        // it stands once the form is set.
        faturamento.dblFormaPagtoSis->setCurrentIndex(
            faturamento.dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
        // findText answers -1 when the list has no such plan; the first plan is taken then, so the
        // invoice does not stay without one.
        const int aVista = faturamento.dblParcelamento->findText(QStringLiteral("A Vista"));
        faturamento.dblParcelamento->setCurrentIndex(aVista >= 0 ? aVista : 0);
    }

    // Enter runs the search and leaving the panel settles the choice, as with the keyboard. The
    // text may be a code, a name or a CPF/CNPJ in digits. To change a customer already taken, the
    // tests set the edit's "Tag" property to 0 before calling this.
    void EscolheCliente(TFormNFVenda &f, const QString &texto)
    {
        f.destinatario->EditCliente->setText(texto);
        f.destinatario->EditClienteKeyPress(Qt::Key_Return);
        f.destinatario->PanelClienteExit();
    }

    // Same two steps as for the customer. The text may be a description or a CFOP: "5102" finds
    // the nature VENDA DE MERCADORIA. It can be called again to change the nature of an open
    // invoice.
    void EscolheNatureza(TFormNFVenda &f, const QString &texto)
    {
        f.natureza->EditNatOperacao->setText(texto);
        f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f.natureza->PanelNatOperacaoExit();
    }

    // The complement origin dialog: invoice number 77 searched and taken.
    static int EscolheOrigem77(QDialog &d)
    {
        // The cast is unchecked, so this answer may be installed only while the complement origin
        // dialog is the one about to open. The result is read from the dialog itself, which OK has
        // just set.
        auto &o = static_cast<TFormNFVenda_Pesquisa_Origem &>(d);
        o.maskPesquisa->setText(QStringLiteral("77"));
        o.maskPesquisaKeyPress(Qt::Key_Return);
        o.btnGravarClick();
        return d.result();
    }

    // Shows the widget and lets its pending events run, so that the layout is settled before it is
    // grabbed. The widget stays visible afterwards. A picture that cannot be saved fails the test.
    static void Foto(QWidget &w, const QString &nome)
    {
        w.show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome)));
    }

    // Reads an amount of the invoice header. A null field comes back as zero, so a check against
    // Currency() accepts both an amount not filled in and one set to 0.
    static Currency Cab(TFormNFVenda &f, const char *campo)
    {
        const auto &c = f.dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo));
        return c.isNull() ? Currency() : c.asCurrency();
    }

    // What the replaced line editor types next. Inclui sets both just before the editor opens.
    QString produto, quantidade;
    // Answers the dialogs the window opens and returns the dialog's result code. Empty means
    // cancelled. It stays in force until it is replaced, so a test with several dialogs sets it
    // again before each new kind.
    std::function<int(QDialog &)> respostaDialogo;
    // Records the messages in order and answers questions from `answers`. Tests clear it before an
    // action so that the list they compare holds only that action's messages.
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

// A new invoice is checked right after it opens: an exit invoice with no customer, the default
// series, the number proposed from that series and the fixed clock's date. Deleting is not offered
// while there are no lines, but the complement still is.
TEST_F(FormNFVendaTest, NewInvoice)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    auto &c = f->dados.CDSNFVENDA;
    EXPECT_EQ(c.fieldByName(QStringLiteral("ENT_SAI")).asString(), QStringLiteral("1"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 0);
    EXPECT_EQ(c.fieldByName(QStringLiteral("NF_SERIE")).asString(), QStringLiteral("1"));
    // The label shows the series' next number, 120, padded to nine digits. A recorded invoice
    // shows its own number in the same place.
    EXPECT_EQ(f->emissaoNota->LabelNumeroNF->text(), QStringLiteral("Nº 000000120"));
    EXPECT_EQ(f->emissaoNota->KvDBEditDtEmissao->text(), QStringLiteral("18/12/2026"));
    EXPECT_FALSE(f->produtos->BitBtnExcluir->isEnabled());
    EXPECT_TRUE(f->referencias->btnComplemento->isEnabled());
    Foto(*f, QStringLiteral("TFormNFVenda_nova"));
}

// The next new invoice shows the nature of the last sale invoice and applies it, as if typed.
TEST_F(FormNFVendaTest, NewInvoiceProposesTheLastInvoicesNature)
{
    // Records the invoice the proposal is taken from. The test calls no nature helper, so the
    // values checked below come from FormShow alone.
    NotaGravada();
    auto f = Abre();
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 1);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("PROD_REV")).asString(), QStringLiteral("S"));
}

// Follows the CFOP through the changes that decide it: nature 5102 for a customer of the store's
// own state, 6102 once the customer is in another state, and back. The in-state switch and the
// contributor label must move along with the customer.
TEST_F(FormNFVendaTest, CustomerAndNatureDecideTheCfop)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EscolheNatureza(*f, QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("2")); // a company in MG
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 2);
    EXPECT_EQ(f->destinatario->EditCliente->text(), QStringLiteral("COMERCIO MINEIRO LTDA"));
    EXPECT_EQ(f->dados.estado.sEstado, QStringLiteral("MG"));
    // The nature still carries 5102; the code shown becomes 6102 because customer 2 is in MG while
    // the store is in SP.
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("6102"));
    EXPECT_EQ(f->destinatario->lblContribuinte->text(), QStringLiteral("- Contribuinte de ICMS"));
    EXPECT_TRUE(f->natureza->cbVendaInterna->isEnabled());
    // "Venda Interna" keeps the internal CFOP for the interstate customer, and back
    f->natureza->cbVendaInterna->click();
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("5102"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("VENDA_INTERNA")).asInteger(), 1);
    f->natureza->cbVendaInterna->click();
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("6102"));
    // back to a customer of the issuer's state
    f->destinatario->EditCliente->setProperty("Tag", 0);
    // The customer is found by CPF typed without punctuation, which must lead to the same record
    // as the code 1.
    EscolheCliente(*f, QStringLiteral("11144477735"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 1);
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("5102"));
    EXPECT_EQ(f->destinatario->lblContribuinte->text(), QStringLiteral("- Não Contribuinte de ICMS"));
    EXPECT_FALSE(f->natureza->cbVendaInterna->isEnabled());
    // an unknown name
    hook->clear();
    // This time no Enter is sent: leaving the panel with a text that matches no customer has to
    // search by itself and tell that nothing was found.
    f->destinatario->EditCliente->setProperty("Tag", 0);
    f->destinatario->EditCliente->setText(QStringLiteral("NINGUEM"));
    f->destinatario->PanelClienteExit();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Cliente não encontrado")));
}

// Once the customer is taken the keyboard goes on in reading order, to the recipient's next control that
// takes typing or a choice (not back up to the emission date in the header).
TEST_F(FormNFVendaTest, FocusAfterTheCustomerGoesOnInOrder)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    // The window is shown so that focus can move between its controls.
    f->show();
    EscolheNatureza(*f, QStringLiteral("5102"));
    f->destinatario->EditCliente->setFocus();
    EscolheCliente(*f, QStringLiteral("1"));
    ASSERT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 1);
    // The window's own focus widget is asked for, not the application's, because the window
    // remembers it even on a platform that does not activate windows.
    QWidget *foco = f->focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_NE(foco, f->emissaoNota->KvDBEditDtEmissao);
    EXPECT_TRUE(f->PanelDestinatario->isAncestorOf(foco)) << foco->objectName().toStdString();
    // The focus must have left the customer box itself while staying within the recipient section;
    // together with the check before it, this pins the move to the controls that follow.
    EXPECT_FALSE(f->destinatario->PanelCliente->isAncestorOf(foco)) << foco->objectName().toStdString();
    if (const auto *e = qobject_cast<QLineEdit *>(foco))
        EXPECT_FALSE(e->isReadOnly()) << foco->objectName().toStdString();
    // the code beside the nature shows the CFOP and takes no typing
    EXPECT_TRUE(f->natureza->EditCFOP->isReadOnly());
    f->hide();
}

// While the taxes section is closed its short totals line stays in sight with the invoice's amounts; a click
// on one of them opens the section and goes on to the editor of the same amount, and the line leaves sight.
TEST_F(FormNFVendaTest, TotalsStripOfTheClosedTaxesSection)
{
    auto f = AbreComDuasLinhas();
    // A freight of 12,50 gives the short line an amount that differs from the products' 40,00, so
    // the two cannot be mistaken for one another.
    f->totais->KvDBEditFrete->setText(QStringLiteral("12,50"));
    f->totais->KvDBEditValorExit(f->totais->KvDBEditFrete);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    auto *t = f->totais;
    // ExpandePainel switches the section between open and closed, so it is called only when the
    // section is open; calling it on a closed one would open it.
    if (f->PanelCalculoImp->aberta())
        f->ExpandePainel(f->PanelCalculoImp);
    QApplication::processEvents();
    ASSERT_FALSE(f->PanelCalculoImp->aberta());
    EXPECT_TRUE(t->PanelTotal->isVisible());
    EXPECT_FALSE(t->KvDBEditFrete->isVisible());
    EXPECT_EQ(t->KvDBEdit2->text(), QStringLiteral("40,00"));
    EXPECT_EQ(t->KvDBEdit5->text(), QStringLiteral("12,50"));
    // The short line's total is compared with the section's own total rather than a fixed amount,
    // so this holds whatever makes up that total.
    EXPECT_EQ(t->KvDBEdit4->text(), t->KvDBEditTotal->text());
    EXPECT_FALSE(t->KvDBEdit4->isEnabled());

    // The press is sent straight to the short line's freight box. That box holds a copy of the
    // amount, so clicking it has to lead to the editor where the freight can be changed.
    QMouseEvent clique(QEvent::MouseButtonPress, QPointF(5, 5), t->KvDBEdit5->mapToGlobal(QPointF(5, 5)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->KvDBEdit5, &clique);
    QApplication::processEvents();
    EXPECT_TRUE(f->PanelCalculoImp->aberta());
    EXPECT_FALSE(t->PanelTotal->isVisible());
    EXPECT_TRUE(t->KvDBEditFrete->isVisible());
    // Keyboard focus is checked only when the platform gave it to some widget. The open section
    // and the visible editor are checked in either case.
    if (QApplication::focusWidget())
        EXPECT_EQ(QApplication::focusWidget(), t->KvDBEditFrete);
    f->ExpandePainel(f->PanelCalculoImp);
    EXPECT_TRUE(t->PanelTotal->isVisible());
    f->hide();
}

// Walks the invoice through adding a line, discount, freight and deletion, with the totals checked
// after the steps that change them: 40,00 + 10 x 25,00 = 290,00 at first, 40,00 after the deletion
// and 65,00 after one unit is added again.
TEST_F(FormNFVendaTest, LinesThroughTheEditorAndTotals)
{
    auto f = AbreComDuasLinhas();
    Inclui(*f, QStringLiteral("7891000100127"), QStringLiteral("10")); // 10 x 25
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 3) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), Currency(290));
    EXPECT_EQ(f->totais->KvDBEditTotalProd->text(), QStringLiteral("290,00"));
    EXPECT_TRUE(f->produtos->BitBtnExcluir->isEnabled());
    // The taxes and additional-data sections are opened so that the picture shows the whole form
    // with its three lines.
    f->ExpandePainel(f->PanelCalculoImp);
    f->PanelDadosAdicionais->abre(true);
    Foto(*f, QStringLiteral("TFormNFVenda_tres_linhas"));

    // discount "-10" is ten percent of the products
    f->totais->KvDBEditDesconto->setText(QStringLiteral("-10"));
    f->totais->KvDBEditDescontoExit();
    EXPECT_EQ(Cab(*f, "VLR_DESC"), Currency(29));
    // freight above the maximum
    hook->clear();
    // One more than the largest amount accepted. The message comes and the value is brought down
    // to 999.999.999,00 instead of being dropped.
    f->totais->KvDBEditFrete->setText(QStringLiteral("1000000000"));
    f->totais->KvDBEditValorExit(f->totais->KvDBEditFrete);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Valor inválido.")});
    EXPECT_EQ(Cab(*f, "VLR_FRETE"), Currency(999999999));
    EXPECT_EQ(f->totais->KvDBEditFrete->text(), QStringLiteral("999.999.999,00"));
    // The freight goes back to zero so that it plays no part in the steps that follow.
    f->totais->KvDBEditFrete->setText(QStringLiteral("0"));
    f->totais->KvDBEditValorExit(f->totais->KvDBEditFrete);

    // deleting the last line: confirmed, totals follow, its number is given again
    hook->clear();
    hook->answers = {platform::AnswerYes};
    // The cursor decides which line is deleted, so it is moved to the third line first.
    f->dados.cdsNFV_Item.last();
    f->produtos->BitBtnExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), Currency(40));
    Inclui(*f, QStringLiteral("7891000100127"), QStringLiteral("1"));
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 3);
    EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), Currency(65));

    // answering No keeps the lines
    hook->answers = {platform::AnswerNo};
    f->produtos->BitBtnExcluirClick();
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 3);
}

// Checks the header values that are validated as their editors are left: the exit hour, the
// vehicle's plate and the series with its first number. A refused value gives one message and must
// not replace the good one already stored.
TEST_F(FormNFVendaTest, HeaderChecks)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    f->emissaoNota->KvDBEditHrSaida->setText(QStringLiteral("10:15:00"));
    f->emissaoNota->KvDBEditHoraSaidaExit();
    // An hour that does not exist is refused, and the field still holds the 10:15 entered just
    // before.
    f->emissaoNota->KvDBEditHrSaida->setText(QStringLiteral("25:00:00"));
    f->emissaoNota->KvDBEditHoraSaidaExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Hora inválida.")});
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("HR_SAIDA")).value().toTime(), QTime(10, 15));
    hook->clear();
    f->transporte->KvDBEditPlaca->setText(QStringLiteral("ABC12"));
    f->transporte->KvDBEditPlacaExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Placa inválida.")});

    // a new series asks its first number and refuses 999999999
    hook->clear();
    // The question is answered from a list, one answer per call. A third question would take from
    // an empty list, so the test also relies on exactly two being asked.
    QStringList respostas{QStringLiteral("999999999"), QStringLiteral("500")};
    f->perguntaNumeroSerie = [&respostas]() -> std::optional<QString> { return respostas.takeFirst(); };
    // Index 1 is the series whose row is ID_SERMOD 2. It has no next number yet, which is what
    // brings up the question.
    f->emissaoNota->dblSerieModelo->setCurrentIndex(1);
    f->emissaoNota->dblSerieModeloExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Número inválido.")});
    // After the refused number the invoice is still on series 1, although the box already shows
    // the other one.
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("NF_SERIE")).asString(), QStringLiteral("1"));
    hook->clear();
    // Leaving the box again repeats the question, answered with 500 this time. The number is
    // written to the series' row, and only then do the invoice and its label change to series 2.
    f->emissaoNota->dblSerieModeloExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where ID_SERMOD = 2")).toInt(),
              500);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("NF_SERIE")).asString(), QStringLiteral("2"));
    EXPECT_EQ(f->emissaoNota->LabelNumeroNF->text(), QStringLiteral("Nº 000000500"));
}

// The first number of a new series that cannot be written (another station changed the series meanwhile)
// says so in plain words and leaves the series unused, so that the question comes back.
TEST_F(FormNFVendaTest, NewSeriesNumberThatCannotBeWrittenSaysSo)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    f->perguntaNumeroSerie = []() -> std::optional<QString> { return QStringLiteral("500"); };
    auto &banco = test::TestDatabase::instance();
    // Stands in for the other station: it updates the same row through its own connection and
    // keeps the transaction open, so the form's update has to wait for it.
    test::TOutraEstacaoTravando trava(
        [&banco] { return banco.connect(); },
        {QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA where ID_SERMOD = 2")});
    // The form's update blocks this thread, so the other station's commit must come from a second
    // one. It waits until the statement is really running in the database and commits only then;
    // committing earlier would let the form's update go through without a conflict.
    auto solta = std::async(std::launch::async, [&] {
        const bool esperando = banco.waitForRunningStatement(QStringLiteral("update TB_NFVENDA_GEN_ID set"));
        trava.confirma();
        return esperando;
    });
    hook->clear();
    f->emissaoNota->dblSerieModelo->setCurrentIndex(1);
    f->emissaoNota->dblSerieModeloExit();
    // Collecting the result waits for the helper thread to end and also proves that the form's
    // update was seen waiting. Without that, the message below could have another cause.
    EXPECT_TRUE(solta.get());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível gravar os dados.")});
    // The other station wrote the value the row already had, so a next number of 0 means that the
    // 500 was not recorded.
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where ID_SERMOD = 2")).toInt(),
              0);
}

// Checks the window's two points of extension without the real save or billing: the finish
// callback and the widget placed in the invoice's billing panel.
TEST_F(FormNFVendaTest, FinishHookAndBillingSection)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    // With no finish callback set, pressing the button gives one message. Once the callback is
    // set, the same press calls it once.
    f->BitBtnImprimirClick();
    EXPECT_EQ(hook->texts().size(), 1);
    int chamadas = 0;
    f->aoFinalizar = [&chamadas](TFormNFVenda &) { ++chamadas; };
    f->BitBtnImprimirClick();
    EXPECT_EQ(chamadas, 1);
    // An ordinary label serves as the billing section. The window gives back the same pointer and
    // has placed the label inside the billing panel, which then owns it.
    auto *faturamento = new QLabel(QStringLiteral("Faturamento"));
    f->DefineSecaoFaturamento(faturamento);
    EXPECT_EQ(f->SecaoFaturamento(), faturamento);
    EXPECT_TRUE(f->PanelFatura->isAncestorOf(faturamento));
}

// The complement origin dialog: Enter in the number edit searches and leaves the dialog open whatever it
// finds, Enter in the list takes the invoice; the information for the tax authority takes 2000 characters.
TEST_F(FormNFVendaTest, ComplementOriginSearchedAndTakenWithEnter)
{
    NotaGravada();
    TFormNFVenda_Pesquisa_Origem d(test::TestDatabase::instance().connection());
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    // The dialog must open with the keyboard in the number edit, since the search by Enter depends
    // on it.
    EXPECT_EQ(QApplication::focusWidget(), d.maskPesquisa);
    // Real key events are sent, not handler calls, because the risk is in the dialog itself: Enter
    // would normally press a dialog's default button and close it.
    const auto enter = [](QWidget *w) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &tecla);
        QApplication::processEvents();
    };
    // a number with no invoice, then the recorded invoice's: the dialog stays open either way
    for (const auto &[numero, achadas] : {std::pair{"999", 0}, std::pair{"77", 1}}) {
        d.maskPesquisa->setText(QString::fromLatin1(numero));
        enter(d.maskPesquisa);
        EXPECT_TRUE(d.isVisible()) << numero;
        // A result of 0 together with a visible dialog means that it was neither accepted nor
        // cancelled.
        EXPECT_EQ(d.result(), 0) << numero;
        EXPECT_EQ(d.CDSALTERACAO.recordCount(), achadas) << numero;
        EXPECT_EQ(d.btnGravar->isEnabled(), achadas > 0) << numero;
    }
    ASSERT_EQ(d.CDSALTERACAO.recordCount(), 1);

    // One character over the limit is typed; the text is cut at 2000 instead of being refused as a
    // whole.
    d.redtINF_ADIC->setPlainText(QString(2001, QLatin1Char('x')));
    EXPECT_EQ(d.redtINF_ADIC->toPlainText(), QString(2000, QLatin1Char('x')));

    // The same key now goes to the list, where it takes the selected invoice. The identifier
    // returned is 50, the record whose printed number is 77.
    d.DBGrid1->setFocus();
    enter(d.DBGrid1);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.IdOrigem(), 50);
}

// A recorded invoice whose customer was made inactive is not opened for change; one converted from
// managerial coupons opens, its customer locked.
TEST_F(FormNFVendaTest, InactiveCustomerKeepsTheInvoiceClosedUnlessConvertedFromCoupons)
{
    auto &c = test::TestDatabase::instance().connection();
    // The two passes differ only by the row in TB_GR_CONVERTIDO. The same inactive customer closes
    // the ordinary invoice and lets the converted one through.
    for (const bool convertida : {false, true}) {
        SCOPED_TRACE(convertida ? "convertida de cupons" : "nota comum");
        NotaGravada();
        Executa(c, QStringLiteral("update TB_CLIENTE set STATUS = 'I' where ID_CLIENTE = 2"));
        if (convertida)
            Executa(c, QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (50)"));
        hook->clear();
        auto f = Abre(1, 50);
        const bool abriu = f->FormShow();
        EXPECT_EQ(abriu, convertida);
        EXPECT_EQ(hook->texts().contains(QStringLiteral("Cliente inativo, essa NF não pode ser alterada.")),
                  !convertida)
            << hook->texts().join(u'|').toStdString();
        // The lines and the lock are checked only where the invoice opened; in the other pass
        // there is nothing loaded to look at.
        if (abriu) {
            EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
            EXPECT_FALSE(f->destinatario->PanelCliente->isEnabled());
        }
        // The window goes before the rows are cleaned. The conversion mark is then removed and the
        // customer made active, so the second pass sets up its own state from the same start.
        f.reset();
        Executa(c, QStringLiteral("delete from TB_GR_CONVERTIDO"));
        Executa(c, QStringLiteral("update TB_CLIENTE set STATUS = 'A' where ID_CLIENTE = 2"));
        PreparaLoja();
    }
}

// A recorded invoice is opened, changed on screen and closed twice. Answering No must cancel the
// closing without losing the typed freight or any line; answering Yes closes the window.
TEST_F(FormNFVendaTest, RecordedInvoiceClosedWithNoKeepsEverything)
{
    NotaGravada();
    auto f = Abre(1, 50);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(f->destinatario->EditCliente->text(), QStringLiteral("COMERCIO MINEIRO LTDA"));
    EXPECT_EQ(f->emissaoNota->LabelNumeroNF->text(), QStringLiteral("Nº 000000077"));
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("6102"));
    // A complement is chosen while an invoice is new, so its button is off on a recorded one.
    EXPECT_FALSE(f->referencias->btnComplemento->isEnabled());
    // a change on screen: the freight
    f->totais->KvDBEditFrete->setText(QStringLiteral("7"));
    f->totais->KvDBEditValorExit(f->totais->KvDBEditFrete);
    ASSERT_EQ(Cab(*f, "VLR_FRETE"), Currency(7));
    f->show();
    hook->clear();
    hook->answers = {platform::AnswerNo};
    f->close();
    EXPECT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().value(0).startsWith(QStringLiteral("Ao fechar a nota as alterações serão perdidas.")));
    EXPECT_TRUE(f->isVisible());
    // After the No, the lines are counted both in memory and in the table, and the freight is read
    // from the field and from the editor. A reload or a reset on the way to closing would show in
    // one of them.
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = 50")).toInt(), 2);
    EXPECT_EQ(Cab(*f, "VLR_FRETE"), Currency(7));
    EXPECT_EQ(f->totais->KvDBEditFrete->text(), QStringLiteral("7,00"));
    hook->answers = {platform::AnswerYes};
    f->close();
    EXPECT_FALSE(f->isVisible());
}

// A clone takes the customer, nature, carrier and lines of invoice 50 but not what identifies it
// or how it was paid: its number and its instalment plan start at zero and its date is today's.
TEST_F(FormNFVendaTest, CloneAsksOnceAndStartsANewInvoice)
{
    NotaGravada();
    // The statement updates or inserts, so it works whether or not supplier 91 is already there
    // from another test.
    Executa(
        test::TestDatabase::instance().connection(),
        QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, "
                       "ID_CIDADE) values (91, 'TRANSPORTES CLONE', '98.765.432/0001-98', 'A', 34, 3550308) "
                       "matching (ID_FORNEC)"));
    // the invoice's carrier, as the save keeps it
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC) values (50, 91)"));
    // Turns on the question about bringing the items' prices up to date. It is answered No, so the
    // clone keeps the lines as they were.
    Parametro(QStringLiteral("MSG_RECALCULAR_VALOR_ITENS"), QStringLiteral("S"));
    hook->answers = {platform::AnswerNo};
    auto f = Abre(0, 0, 50);
    ASSERT_TRUE(f->FormShow());
    // The messages are counted so that a question repeated for each of the two lines would be
    // noticed.
    EXPECT_EQ(hook->texts().count(QStringLiteral("Deseja atualizar os valores dos itens?")), 1);
    EXPECT_TRUE(f->bNotaClonada);
    auto &c = f->dados.CDSNFVENDA;
    EXPECT_EQ(c.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 2);
    EXPECT_EQ(c.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 1);
    EXPECT_EQ(c.fieldByName(QStringLiteral("ID_TRANSPORTA")).asInteger(), 91);
    // The carrier must reach the section's controls too, not only the header field: its name in
    // the box and its CNPJ beside it.
    EXPECT_EQ(f->transporte->dblTransportadora->currentText(), QStringLiteral("TRANSPORTES CLONE"));
    EXPECT_EQ(f->transporte->EditCNPJTransp->text(), QStringLiteral("98.765.432/0001-98"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 0);
    EXPECT_EQ(c.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 0);
    EXPECT_EQ(f->emissaoNota->KvDBEditDtEmissao->text(), QStringLiteral("18/12/2026"));
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(),
              QStringLiteral("I"));
}

// Records the invoice with product 9999, which has no registration. The opening is refused with a
// single message that names the missing product, so the user knows what to look for.
TEST_F(FormNFVendaTest, InvoiceWithMissingProductIsRefused)
{
    NotaGravada(9999);
    auto f = Abre(1, 50);
    EXPECT_FALSE(f->FormShow());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().value(0).contains(QStringLiteral("produto 9999")));
}

// Goes through the dialogs opened from the invoice: intermediary, complement origin, commitment
// note and carrier's vehicles. They share one window until the vehicles, which use a fresh one.
// `respostaDialogo` is replaced before each, because the answers cast the dialog to one exact
// type.
TEST_F(FormNFVendaTest, Dialogs)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    auto &c = test::TestDatabase::instance().connection();
    // intermediary: a customer with CPF is refused
    const int idCpf = backoffice::sale_form::Gravar_Intermediador(c, 0, 1, QStringLiteral("perfil-cpf"));
    respostaDialogo = [](QDialog &d) {
        auto &i = static_cast<TFormNFeIntermediador &>(d);
        i.cbxInd_Intermed->setCurrentIndex(1);
        i.edtCliente->setText(QStringLiteral("maria da"));
        i.btngravarClick();
        return d.result();
    };
    f->referencias->bitBtnMarketplaceClick();
    EXPECT_TRUE(
        hook->texts().value(0).startsWith(QStringLiteral("Para vincular um Intermediador/Marketplace")));
    EXPECT_NE(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_INTERMED")).asInteger(), idCpf);
    // a company is taken
    const int idCnpj = backoffice::sale_form::Gravar_Intermediador(c, 0, 2, QStringLiteral("perfil-loja"));
    respostaDialogo = [](QDialog &d) {
        // A company is searched by the digits of its CNPJ this time, and its record is written
        // into the invoice together with the intermediary indicator.
        auto &i = static_cast<TFormNFeIntermediador &>(d);
        i.cbxInd_Intermed->setCurrentIndex(1);
        i.edtCliente->setText(QStringLiteral("45997418000153"));
        i.btngravarClick();
        return d.result();
    };
    f->referencias->bitBtnMarketplaceClick();
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_INTERMED")).asInteger(), idCnpj);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("IND_INTERMED")).asString(),
              QStringLiteral("1"));
    // closed without OK: the values it opened with are written back unchanged
    respostaDialogo = [](QDialog &d) {
        // The answer changes the indicator before cancelling, so the checks prove that a change
        // made in a cancelled dialog does not reach the invoice.
        static_cast<TFormNFeIntermediador &>(d).cbxInd_Intermed->setCurrentIndex(0);
        return int(QDialog::Rejected);
    };
    f->referencias->bitBtnMarketplaceClick();
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_INTERMED")).asInteger(), idCnpj);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("IND_INTERMED")).asString(),
              QStringLiteral("1"));

    // complement origin
    NotaGravada();
    EXPECT_EQ(f->referencias->btnComplemento->toolTip(),
              QStringLiteral("Informar a nota fiscal de origem para a situação do complemento"));
    QString tituloOrigem;
    // The title is kept before the dialog is answered, since the dialog is gone by the time it can
    // be compared.
    respostaDialogo = [&tituloOrigem](QDialog &d) {
        tituloOrigem = d.windowTitle();
        return EscolheOrigem77(d);
    };
    f->referencias->btnComplementoClick();
    // The button itself shows which invoice was taken, by its printed number.
    EXPECT_EQ(f->referencias->btnComplemento->text(), QStringLiteral("Comp. NF: 77"));
    EXPECT_EQ(tituloOrigem, QStringLiteral("Pesquisa da NF de venda de origem"));
    // the commitment note of a sale to a public body
    QString tituloEmpenho;
    respostaDialogo = [&tituloEmpenho](QDialog &d) {
        tituloEmpenho = d.windowTitle();
        return int(QDialog::Rejected);
    };
    f->referencias->bNotaEmpenhoClick();
    EXPECT_EQ(tituloEmpenho, QStringLiteral("Grupo de Compra / Nota de Empenho"));
    EXPECT_FALSE(f->referencias->btnComplemento->isEnabled());

    // vehicles of the carrier
    Executa(c, QStringLiteral(
                   "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, ID_CIDADE) values "
                   "(90, 'TRANSPORTES RAPIDOS', '12.345.678/0001-95', 'A', 34, 3550308)"));
    Executa(c, QStringLiteral(
                   "insert into TB_VEICULO_CLIENTE_FORNECEDOR (ID, ID_FORNEC, PLA_VEICULO, UF_VEICULO, "
                   "ANTT, IDENTIFICACAO) values (0, 90, 'ABC1D23', 'PR', '123', 'TRUCK')"));
    Executa(c, QStringLiteral(
                   "insert into TB_VEICULO_CLIENTE_FORNECEDOR (ID, ID_FORNEC, PLA_VEICULO, UF_VEICULO, "
                   "ANTT, IDENTIFICACAO) values (0, 90, 'XYZ9A87', 'SP', '456', 'VAN')"));
    // A second invoice is opened after the carrier is recorded, because the carrier list is read
    // when the window opens.
    auto g = Abre();
    ASSERT_TRUE(g->FormShow());
    // the vehicles follow the carrier
    EXPECT_FALSE(g->transporte->btnVeiculo->isEnabled());
    // Changing the index from code does not stand for a user's choice, so the handler is called
    // explicitly. It enables the vehicles' button and fills in the carrier's CNPJ.
    g->transporte->dblTransportadora->setCurrentIndex(g->transporte->dblTransportadora->findData(90));
    g->transporte->dblTransportadoraChange();
    EXPECT_TRUE(g->transporte->btnVeiculo->isEnabled());
    EXPECT_EQ(g->transporte->EditCNPJTransp->text(), QStringLiteral("12.345.678/0001-95"));
    respostaDialogo = [](QDialog &d) {
        // The carrier has two vehicles. Moving to the last one shows that the plate and the state
        // come from the selected row and not from the first.
        static_cast<TFormVeiculos &>(d).CDSALTERACAO.last();
        return int(QDialog::Accepted);
    };
    g->transporte->btnVeiculoClick();
    EXPECT_EQ(g->dados.CDSNFVENDA.fieldByName(QStringLiteral("PLA_VEICULO")).asString(),
              QStringLiteral("XYZ9A87"));
    EXPECT_EQ(g->transporte->ComboBoxUF_VEICULO->currentText(), QStringLiteral("SP"));
}

// The transport section's keys: OK on a carrier without vehicles leaves no plate and no ANTT, Delete empties
// the vehicle's state and, in the carrier box, the carrier with its data and ANTT; the freight mode is its
// own hint, and on an exit invoice Enter in it goes on to the carrier's vehicles.
TEST_F(FormNFVendaTest, CarrierAndVehicleKeys)
{
    auto &c = test::TestDatabase::instance().connection();
    // Supplier 92 has no vehicle on purpose: its vehicle list opens empty, which is the case the
    // first part is about.
    Executa(c, QStringLiteral(
                   "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, ID_CIDADE) values "
                   "(92, 'TRANSPORTES SEM VEICULO', '45.997.418/0001-53', 'A', 34, 3550308)"));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EscolheNatureza(*f, QStringLiteral("5102"));
    auto *t = f->transporte;
    // Reads a header field by name. It returns the field as it stands at the moment of the call,
    // so it can be used again after each key.
    auto cabecalho = [&f](const char *campo) {
        return f->dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo));
    };
    // Sends the key to the widget given, whether or not it has the focus, so these steps work on a
    // platform that gives none.
    auto tecla = [](QWidget *w, Qt::Key k) {
        QKeyEvent aperta(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &aperta);
    };
    t->dblTransportadora->setCurrentIndex(t->dblTransportadora->findData(92));
    t->dblTransportadoraChange();
    ASSERT_EQ(cabecalho("ID_TRANSPORTA").asInteger(), 92);

    // A plate and an ANTT are typed first, so that the empty values found after the dialog are a
    // change and not the starting state.
    t->KvDBEditPlaca->setText(QStringLiteral("ABC1234"));
    t->KvDBEditPlacaExit();
    t->KvDBEditANTT->setText(QStringLiteral("999"));
    // Setting a text from code does not signal the end of editing. The signal is sent by hand so
    // that the ANTT is carried into the invoice.
    Q_EMIT t->KvDBEditANTT->editingFinished();
    ASSERT_EQ(cabecalho("PLA_VEICULO").asString(), QStringLiteral("ABC1234"));
    bool listaVazia = false;
    respostaDialogo = [&listaVazia](QDialog &d) {
        auto &veiculos = static_cast<TFormVeiculos &>(d);
        listaVazia = veiculos.CDSALTERACAO.isEmpty();
        veiculos.btngravar->click(); // "OK" on the empty list
        return d.result();
    };
    t->btnVeiculoClick();
    EXPECT_TRUE(listaVazia);
    EXPECT_EQ(cabecalho("PLA_VEICULO").asString(), QString());
    EXPECT_EQ(cabecalho("ANTT").asString(), QString());
    EXPECT_EQ(t->KvDBEditPlaca->text(), QString());

    t->ComboBoxUF_VEICULO->setCurrentIndex(t->ComboBoxUF_VEICULO->findText(QStringLiteral("PR")));
    // `activated` is what the box emits when a user picks an entry; setCurrentIndex does not, so
    // it is sent here to bring PR into the field.
    Q_EMIT t->ComboBoxUF_VEICULO->activated(t->ComboBoxUF_VEICULO->currentIndex());
    ASSERT_EQ(cabecalho("UF_VEICULO").asString(), QStringLiteral("PR"));
    tecla(t->ComboBoxUF_VEICULO, Qt::Key_Delete);
    EXPECT_EQ(t->ComboBoxUF_VEICULO->currentText(), QString());
    // The field is trimmed before it is compared, so a blank-padded value also counts as empty.
    EXPECT_EQ(cabecalho("UF_VEICULO").asString().trimmed(), QString());
    EXPECT_EQ(t->dblTransportadora->currentData().toInt(), 92); // only the state was cleared
    // Delete in the export's shipping state clears that one only
    auto *embarque = f->pnlExportacao->dbcbxUF_EMBARQ;
    embarque->setCurrentIndex(embarque->findText(QStringLiteral("SP")));
    t->ComboBoxUF_VEICULO->setCurrentIndex(t->ComboBoxUF_VEICULO->findText(QStringLiteral("PR")));
    tecla(embarque, Qt::Key_Delete);
    EXPECT_EQ(embarque->currentText(), QString());
    EXPECT_EQ(t->ComboBoxUF_VEICULO->currentText(), QStringLiteral("PR"));
    t->ComboBoxUF_VEICULO->setCurrentIndex(0);

    tecla(t->dblTransportadora, Qt::Key_Delete);
    EXPECT_EQ(t->dblTransportadora->currentText(), QString());
    // The header field becomes null, not zero: the invoice has no carrier. The carrier's CNPJ
    // leaves the screen, and the ANTT can no longer be typed.
    EXPECT_TRUE(cabecalho("ID_TRANSPORTA").isNull());
    EXPECT_EQ(t->EditCNPJTransp->text(), QString());
    EXPECT_FALSE(t->KvDBEditANTT->isEnabled());

    t->ComboBoxFrete->setCurrentIndex(t->ComboBoxFrete->count() - 1);
    // Entering with the mouse is what refreshes the hint, so the event is sent after the choice.
    // The last mode is chosen so that the text differs from the first entry's.
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(t->ComboBoxFrete, &entra);
    EXPECT_EQ(t->ComboBoxFrete->toolTip(), t->ComboBoxFrete->currentText());

    // The carrier that Delete removed is chosen again, because the way from the freight mode to
    // the vehicles needs the vehicles' button enabled.
    t->dblTransportadora->setCurrentIndex(t->dblTransportadora->findData(92));
    t->dblTransportadoraChange();
    f->MostraCabecalho();
    f->show();
    f->activateWindow();
    f->PanelDadosTransportadora->abre(true);
    QApplication::processEvents();
    t->ComboBoxFrete->setFocus();
    QApplication::processEvents();
    // The last step depends on real keyboard focus. Where the platform gives none it is passed
    // over, and the checks above still count.
    if (QApplication::focusWidget() == t->ComboBoxFrete) {
        ASSERT_TRUE(t->btnVeiculo->isEnabled());
        tecla(t->ComboBoxFrete, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), t->btnVeiculo);
    }
    f->hide();
    // The carrier is removed again, so that another test may use the same identifier or count the
    // suppliers.
    Executa(c, QStringLiteral("delete from TB_FORNECEDOR where ID_FORNEC = 92"));
}

// First the customer buttons follow whether the customer box has any text. Then the invoice is
// marked as converted from coupons, and that lock must win over the same text rule.
TEST_F(FormNFVendaTest, CustomerButtonsFollowTheCustomerBoxAndAConvertedInvoiceKeepsItsLock)
{
    auto f = AbreComDuasLinhas();
    auto *d = f->destinatario;
    // The three buttons are read afresh at each call, in the order history, change, cash-back, so
    // one comparison covers them together.
    auto estados = [d] {
        return QList<bool>{d->btnClienteHistorico->isEnabled(), d->btnClienteAlterar->isEnabled(),
                           d->btnCashback->isEnabled()};
    };
    EXPECT_EQ(estados(), (QList<bool>{true, true, true}));
    d->EditCliente->clear();
    EXPECT_EQ(estados(), (QList<bool>{false, false, false}));
    d->EditCliente->setText(QStringLiteral("1"));
    EXPECT_EQ(estados(), (QList<bool>{true, true, true}));

    // An invoice converted from managerial coupons, as its opening marks it: what it was converted with
    // stays locked, whatever the customer box shows.
    f->dados.estado.Prefatura = true;
    f->TravaPreFatura();
    EXPECT_FALSE(d->PanelCliente->isEnabled());
    EXPECT_FALSE(f->PanelCalculoImp->isEnabled());
    for (QWidget *w :
         {static_cast<QWidget *>(d->BitBtnNovoCliente), static_cast<QWidget *>(d->btnClienteAlterar),
          static_cast<QWidget *>(d->btnCashback), static_cast<QWidget *>(f->produtos->BitBtnExcluir),
          static_cast<QWidget *>(f->produtos->BitBtnNovo), static_cast<QWidget *>(f->bitbtnImportar),
          static_cast<QWidget *>(f->btnDevolucao)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d->EditCliente->setText(QStringLiteral("CLIENTE"));
    // Typing in the customer box and refreshing the item buttons are the two actions that would
    // normally enable these controls again. History stays available because it changes nothing on
    // the invoice.
    f->produtos->AtualizaBotoesItens();
    EXPECT_EQ(estados(), (QList<bool>{true, false, false}));
    EXPECT_FALSE(f->produtos->BitBtnExcluir->isEnabled());
    // its line opens in the editor with the product, quantity, unit, values and tabs locked
    QStringList livres;
    f->executaEditorItem = [&livres](backoffice::items::TFormCadItem &e) {
        // A control that is missing counts as free too, so a renamed control makes the test fail
        // instead of passing unseen.
        for (const char *nome : {"PanelProduto", "KvDBEditQuantidade", "KvDBEditUnitario", "KvDBEditDesc",
                                 "KvDBEditTotalItem", "PageControl1"})
            if (auto *w = e.findChild<QWidget *>(QString::fromLatin1(nome)); !w || w->isEnabled())
                livres << QString::fromLatin1(nome);
        // The editor is cancelled, because what matters is the state in which it opened.
        return int(QDialog::Rejected);
    };
    f->produtos->BitBtnAlterarClick();
    EXPECT_TRUE(livres.isEmpty()) << livres.join(u'|').toStdString();
}

// "Nova Natureza da Operação...": the button and Insert in the search open the nature registration; the
// nature it registered is searched and applied, nothing when it is left.
TEST_F(FormNFVendaTest, NewNatureFromTheSearch)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    auto *n = f->natureza;
    ASSERT_NE(f->findChild<QToolButton *>(QStringLiteral("btnNatOperacaoIncluir")), nullptr);
    EXPECT_EQ(n->btnNatOperacaoIncluir->toolTip(), QStringLiteral("Novo cadastro"));
    EXPECT_EQ(n->mniNatOperacaoIncluir->text(), QStringLiteral("Nova Natureza da Operação..."));
    QStringList abertos;
    // The names of the dialogs are collected, so that the test can tell both which form opened and
    // how many times.
    respostaDialogo = [&abertos](QDialog &d) {
        abertos << d.objectName();
        return int(QDialog::Rejected);
    };
    n->btnNatOperacaoIncluir->click();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("FormCadUmaNatureza")});
    // The registration was cancelled, so the search box stays empty.
    EXPECT_TRUE(n->EditNatOperacao->text().isEmpty());
    // the registration's answer: the nature it recorded
    respostaDialogo = [&abertos](QDialog &d) {
        abertos << d.objectName();
        auto *cad = dynamic_cast<backoffice::TFormCadUmaNatureza *>(&d);
        if (!cad)
            return int(QDialog::Rejected);
        // The registration is not really carried out: it is left with the description of a nature
        // the store already has. The window has to search by that description, and so finds
        // ID_NATOPE 2 with its CFOP 5405.
        cad->natureza.descricao = QStringLiteral("VENDA COM ST");
        return int(QDialog::Accepted);
    };
    // Insert in the search edit is the keyboard's way to the same registration the button opened.
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(n->EditNatOperacao, &insert);
    EXPECT_EQ(abertos.size(), 2);
    EXPECT_EQ(n->EditNatOperacao->text(), QStringLiteral("VENDA COM ST"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 2);
    EXPECT_EQ(n->EditCFOP->text(), QStringLiteral("5405"));
}

// On a new invoice a change of nature replicates the nature's CFOP onto the lines, asking once whether they
// take it; the question of a recorded invoice's changed nature is not asked.
TEST_F(FormNFVendaTest, ANewInvoicesLinesFollowAChangedNatureThroughOneQuestion)
{
    auto f = AbreComDuasLinhas();
    hook->clear();
    // Yes makes the lines take the new code. The message list is compared as a whole, so a second
    // question for the second line would fail.
    hook->answers = {platform::AnswerYes};
    EscolheNatureza(*f, QStringLiteral("5405"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("CFOP da nota diferente dos itens.\rDeseja atribuir o "
                                         "CFOP para todos os itens lançados?")});
    QStringList cfops;
    auto &l = f->dados.cdsNFV_Item;
    for (l.first(); !l.eof(); l.next())
        cfops << l.fieldByName(QStringLiteral("CFOP")).asString();
    EXPECT_EQ(cfops, (QStringList{QStringLiteral("5405"), QStringLiteral("5405")}));
    // CFOPAntigo is left empty, so no earlier code remains behind to bring up the question about a
    // changed nature.
    EXPECT_TRUE(f->dados.estado.CFOPAntigo.isEmpty());
}

// Leaving the nature's panel with the beginning of a listed nature typed (any case) while the list stands
// on another takes the nature typed; a text no nature begins is refused.
TEST_F(FormNFVendaTest, LeavingTheNatureTakesTheListedNatureTyped)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    auto *n = f->natureza;
    n->EditNatOperacao->clear();
    // An empty search lists the store's natures. Both must be there for the list to stand on one
    // while the other is typed.
    n->EditNatOperacaoKeyPress(Qt::Key_Return);
    ASSERT_EQ(n->cdsNat_Operacao.recordCount(), 2);
    // the list moved down to the second nature
    QKeyEvent abaixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Down moves from VENDA COM ST to VENDA DE MERCADORIA. If leaving the panel simply took the
    // selected row, it would take the wrong nature.
    QApplication::sendEvent(n->DBGridNatOperacao, &abaixo);
    ASSERT_EQ(n->cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString(),
              QStringLiteral("VENDA DE MERCADORIA"));
    hook->clear();
    // Lower case and a partial text: "venda com" begins VENDA COM ST but not VENDA DE MERCADORIA,
    // so exactly one nature fits.
    n->EditNatOperacao->setText(QStringLiteral("venda com"));
    n->PanelNatOperacaoExit();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(n->EditNatOperacao->text(), QStringLiteral("VENDA COM ST"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 2);
    n->EditNatOperacao->setText(QStringLiteral("COMPRA"));
    n->PanelNatOperacaoExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "É necessário selecionar a natureza de operação para a Nota Fiscal.")});
    // The refused text is cleared from the edit, yet the invoice still holds nature 2 from the
    // choice before.
    EXPECT_TRUE(n->EditNatOperacao->text().isEmpty());
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 2);
}

// A nature that imports the products' complementary information gives it to the lines' remarks; a nature
// of a remittance return names the return button "Retorno".
TEST_F(FormNFVendaTest, NatureImportsTheProductNotesAndNamesTheReturnButton)
{
    auto &c = test::TestDatabase::instance().connection();
    // Only product 600 gets complementary information. The second line's product has none, so its
    // remark must stay empty.
    Executa(c, QStringLiteral(
                   "update TB_ESTOQUE set INFCOMPLEMENTAR = 'FABRICADO EM 2026' where ID_ESTOQUE = 600"));
    Executa(c, QStringLiteral("update TB_NAT_OPERACAO set IMPORTAR_INF_TRIB = 'S' where ID_NATOPE = 1"));
    auto f = AbreComDuasLinhas();
    auto &l = f->dados.cdsNFV_Item;
    QStringList observacoes;
    for (l.first(); !l.eof(); l.next())
        observacoes << l.fieldByName(QStringLiteral("OBSERVACAO")).asString();
    EXPECT_EQ(observacoes, (QStringList{QStringLiteral("FABRICADO EM 2026"), QString()}));
    EXPECT_EQ(f->btnDevolucao->text(), QStringLiteral("Devolução"));
    // The nature and the product go back to how the store had them before the second window opens,
    // so the import cannot act there.
    Executa(c, QStringLiteral("update TB_NAT_OPERACAO set IMPORTAR_INF_TRIB = 'N' where ID_NATOPE = 1"));
    Executa(c, QStringLiteral("update TB_ESTOQUE set INFCOMPLEMENTAR = null where ID_ESTOQUE = 600"));

    // CFOP 5916 is the code of a return, and it has to be known in TB_CFOP_SIS as well as in the
    // nature.
    Executa(c,
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (4, "
                           "'RETORNO DE CONSERTO', '5916', 'A', 'N')"));
    Executa(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5916', "
                              "'RETORNO', 'N') matching (CFOP)"));
    auto g = Abre();
    ASSERT_TRUE(g->FormShow());
    EscolheNatureza(*g, QStringLiteral("RETORNO DE CONSERTO"));
    EXPECT_EQ(g->btnDevolucao->text(), QStringLiteral("Retorno"));
    // a nature without the import leaves the remarks as typed
    EscolheNatureza(*g, QStringLiteral("5102"));
    EXPECT_EQ(g->btnDevolucao->text(), QStringLiteral("Devolução"));
    // Besides the button's text, the flag that makes lines take the products' information must be
    // off for a nature without the import.
    EXPECT_FALSE(g->dados.estado.bAtribuirInfComplementar);
    Executa(c, QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 4"));
}

// "&Incluir" without a nature names the missing field; "Venda Interna" is for a customer of another state
// only while the list is empty.
TEST_F(FormNFVendaTest, IncludeAsksForTheNatureAndLinesLockTheInStateSale)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    hook->clear();
    // No editor opens and no line is added: the check for the nature comes before the editor.
    f->produtos->BitBtnNovoClick();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Campo Natureza da Operação Principal deve ser preenchido.")});
    EXPECT_TRUE(f->dados.cdsNFV_Item.isEmpty());
    EscolheNatureza(*f, QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("2")); // in MG, the store in SP
    EXPECT_TRUE(f->natureza->cbVendaInterna->isEnabled());
    // One line is enough to lock the in-state switch, because the line was entered with the CFOP
    // the switch had decided.
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("1"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_FALSE(f->natureza->cbVendaInterna->isEnabled());
    EXPECT_EQ(f->natureza->cbVendaInterna->toolTip(),
              QStringLiteral("Para ativar não pode ter item lançado"));

    // the grid tells its lines; its menu switches the list between the full and the summarised layouts,
    // one setting for every user
    auto *grade = f->produtos->DBGridItens;
    EXPECT_EQ(grade->toolTip(), QStringLiteral("1 lançamento(s)"));
    // the buttons tell the list's keys
    EXPECT_EQ(f->produtos->BitBtnNovo->toolTip(), QStringLiteral("Incluir produto/serviço <Insert>"));
    EXPECT_EQ(f->produtos->BitBtnAlterar->toolTip(),
              QStringLiteral("Alterar o produto/serviço selecionado <Enter>"));
    EXPECT_EQ(f->produtos->BitBtnExcluir->toolTip(),
              QStringLiteral("Excluir o produto/serviço selecionado <Delete>"));
    EXPECT_EQ(grade->columnTitle(3), QStringLiteral("NCM"));
    auto &c = test::TestDatabase::instance().connection();
    // Reads the stored layout directly from the parameters: "S" for summarised, another value or
    // nothing for full.
    const auto resumida = [&c] {
        return tavil::shared::LeParametro(c, QStringLiteral("NFV_GRID_RESUMIDA")).trimmed();
    };
    // The setting is one for every user and outlasts this window, so its first value is kept to be
    // put back.
    const QString antes = resumida();
    const bool comecouResumida = resumida() == QLatin1String("S");
    ASSERT_EQ(grade->actions().size(), 1);
    EXPECT_EQ(grade->actions().first()->text(), QStringLiteral("Exibir/ocultar colunas"));
    // Two passes switch the layout there and back, whichever way it started. If it began as full,
    // the first pass expects summarised and the second full again.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const bool agoraResumida = (vez == 0) != comecouResumida;
        grade->actions().first()->trigger();
        EXPECT_EQ(resumida(), agoraResumida ? QStringLiteral("S") : QStringLiteral("N"));
        // These columns leave the summarised list. Columns 19 and 20 stay hidden in both layouts,
        // and the second list below holds those that stay in sight.
        for (int coluna : {3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21})
            EXPECT_EQ(grade->isColumnHidden(coluna), agoraResumida) << coluna;
        for (int coluna : {0, 1, 2, 6, 7, 8, 9})
            EXPECT_FALSE(grade->isColumnHidden(coluna)) << coluna;
        EXPECT_TRUE(grade->isColumnHidden(19));
        EXPECT_TRUE(grade->isColumnHidden(20));
        if (!agoraResumida) {
            // A column coming back must have its own width again; a hidden column has a width of
            // 0.
            EXPECT_EQ(grade->columnWidth(10), 55);
            EXPECT_EQ(grade->columnWidth(21), 104);
        }
    }
    // the window opens in the stored layout
    tavil::shared::GravaParametro(c, QStringLiteral("NFV_GRID_RESUMIDA"), QStringLiteral("S"), QString());
    {
        auto outra = Abre();
        ASSERT_TRUE(outra->FormShow());
        EXPECT_TRUE(outra->produtos->DBGridItens->isColumnHidden(10));
        EXPECT_FALSE(outra->produtos->DBGridItens->isColumnHidden(2));
    }
    // An empty first value means that there was no setting, so the row is deleted instead of being
    // stored empty.
    if (antes.isEmpty())
        Executa(c, QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFV_GRID_RESUMIDA'"));
    else
        tavil::shared::GravaParametro(c, QStringLiteral("NFV_GRID_RESUMIDA"), antes, QString());

    // the last line deleted: the customer of another state may again be sold as inside the state
    hook->clear();
    f->produtos->BitBtnExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_TRUE(f->dados.cdsNFV_Item.isEmpty());
    EXPECT_TRUE(f->natureza->cbVendaInterna->isEnabled());
    EXPECT_TRUE(f->natureza->cbVendaInterna->toolTip().isEmpty());
}

// "&Incluir" opens the editor again after each line kept, so lines are typed one after the other until the
// editor is cancelled; the cursor then goes to the invoice's discount.
TEST_F(FormNFVendaTest, IncludeGoesOnUntilTheEditorIsCancelled)
{
    {
        // A window built without Abre still has its own editor, and that is the case in which
        // lines are entered in sequence. It is destroyed at once and not shown.
        TFormNFVenda modal(test::TestDatabase::instance().connection());
        EXPECT_TRUE(modal.IncluiEmSequencia()); // the window's own modal editor
    }
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EXPECT_FALSE(f->IncluiEmSequencia()); // a replaced editor: one line per press
    EscolheNatureza(*f, QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("1"));
    // Abre replaced the editor, which turns the sequence off, so it is turned on by hand to test
    // the repeated opening with a scripted editor.
    f->incluiEmSequencia = true;
    const QStringList produtos{QStringLiteral("7891000100103"), QStringLiteral("7891000100110")};
    QStringList abertos;
    // `abertos` counts the openings: the first two type a product each, and the third, past the
    // end of the list, cancels. Without that cancel the sequence would not end.
    f->executaEditorItem = [&](backoffice::items::TFormCadItem &e) {
        abertos << e.sAlteracao;
        if (abertos.size() > produtos.size())
            return int(QDialog::Rejected);
        e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(produtos.at(abertos.size() - 1));
        e.EditProdutoKeyPress(Qt::Key_Return);
        e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("1"));
        e.KvDBEditQuantidadeExit();
        e.BitBtnGravarClick();
        return e.result();
    };
    f->show();
    f->produtos->BitBtnNovoClick();
    // Three openings for two lines. The empty mark means a new line in each of them; a line opened
    // for change carries "S".
    EXPECT_EQ(abertos, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    // The focus moves once, after the cancelled editor, to the discount.
    EXPECT_EQ(f->focusWidget(), f->totais->KvDBEditDesconto);
    // a new line's PIS and COFINS are charged on its whole value
    auto &l = f->dados.cdsNFV_Item;
    // Both lines are checked. Their PIS and COFINS bases must equal the line's total, which is
    // what 100 % stands for.
    for (l.first(); !l.eof(); l.next()) {
        const auto campo = [&l](const char *nome) {
            return l.fieldByName(QString::fromLatin1(nome)).asCurrency();
        };
        SCOPED_TRACE(l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
        EXPECT_EQ(campo("POR_BC_PIS"), Currency(100));
        EXPECT_EQ(campo("POR_BC_COFINS"), Currency(100));
        EXPECT_EQ(campo("VLR_BC_PIS"), campo("VLR_TOTAL"));
        EXPECT_EQ(campo("VLR_BC_COFINS"), campo("VLR_TOTAL"));
    }
}

// The customer's and the nature's searches start in the mode the employee saved for the module in use, else
// in the employee's setting; the panels' menus tick it.
TEST_F(FormNFVendaTest, SearchesStartInTheEmployeesModeOfTheModule)
{
    auto &c = test::TestDatabase::instance().connection();
    // The logged-in employee and the current module are shared by the whole program, so their
    // values are kept and put back at the end.
    const auto codigo = shared::CodigoFuncionarioLogado;
    const QString modulo = shared::ModuloAtual;
    shared::CodigoFuncionarioLogado = 7;
    shared::ModuloAtual = QStringLiteral("NFVENDA");
    // The same number must appear as the mode of both searches and as the one ticked entry among
    // the first three of both menus. Here 0 is the whole text and 2 is "Contendo".
    const auto confere = [](TFormNFVenda &f, int modo) {
        EXPECT_EQ(int(f.destinatario->modoPesquisa), modo);
        EXPECT_EQ(int(f.natureza->modoNatureza), modo);
        for (QMenu *menu : {f.destinatario->menuModos, f.natureza->menuModos}) {
            ASSERT_TRUE(menu);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(menu->actions().at(i)->isChecked(), i == modo) << i;
        }
    };
    // "Contendo" saved for the sale invoices' module
    ASSERT_TRUE(shared::GravaParametroModuloFuncionario(c, 7, shared::NumeroModulo(QStringLiteral("NFVENDA")),
                                                        QStringLiteral("TIPO_PESQUISA"),
                                                        QStringLiteral("2")));
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        confere(*f, 2);
    }
    // none saved: the employee's setting "INTEIRO"
    Executa(c, QStringLiteral(
                   "delete from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 7 and ID_MODULO = 5"));
    // The last argument ties the setting to employee 7; the final delete removes that employee's
    // row and leaves the others alone.
    shared::GravaParametro(c, QStringLiteral("TIPO_PESQUISA"), QStringLiteral("INTEIRO"), QString(), 7);
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        confere(*f, 0);
    }
    Executa(c, QStringLiteral(
                   "delete from TB_PARAMETRO where INFORMACAO = 'TIPO_PESQUISA' and ID_FUNCIONARIO = 7"));
    shared::CodigoFuncionarioLogado = codigo;
    shared::ModuloAtual = modulo;
}

// "Novo transportador...": the supplier registration opens in the carriers' line of business and the carrier
// it registered becomes the invoice's.
TEST_F(FormNFVendaTest, NewCarrierFromTheCarrierBox)
{
    auto &c = test::TestDatabase::instance().connection();
    // The carrier is inserted beforehand because the registration dialog is only answered and
    // records nothing itself. What it returns is this identifier.
    Executa(c, QStringLiteral(
                   "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, ID_CIDADE) values "
                   "(91, 'TRANSPORTES NOVOS', '45.997.418/0001-53', 'A', 34, 3550308)"));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    auto *t = f->transporte;
    EXPECT_EQ(t->btnVeiculo->toolTip(), QStringLiteral("Selecionar um veículo cadastrado"));
    EXPECT_EQ(t->MenuTransportadorNovo->text(), QStringLiteral("Novo transportador..."));
    // Starts at a value no line of business has, so the check fails if the registration did not
    // open.
    int ramo = -1;
    respostaDialogo = [&ramo](QDialog &d) {
        auto *cad = dynamic_cast<backoffice::TFormCadFornecedores *>(&d);
        if (!cad)
            return int(QDialog::Rejected);
        // The line of business is read as the dialog opens: the window must have set it to 34, the
        // carriers' one, beforehand.
        ramo = cad->wid_ramo;
        cad->iid_fornecedor = 91; // the carrier the registration recorded
        return int(QDialog::Accepted);
    };
    t->BitBtnNovoTranspo->click();
    EXPECT_EQ(ramo, 34);
    EXPECT_EQ(t->dblTransportadora->currentData().toInt(), 91);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_TRANSPORTA")).asInteger(), 91);
    // The CNPJ shown proves that the carrier list was read again, since the section has to find
    // the new supplier's data and not just keep its number.
    EXPECT_EQ(t->EditCNPJTransp->text(), QStringLiteral("45.997.418/0001-53"));
    Executa(c, QStringLiteral("delete from TB_FORNECEDOR where ID_FORNEC = 91"));
}

// Leaving the carrier by the keyboard goes on to the billing: to the payment form while no instalment plan is
// chosen, along the tab order once one is, and to the payment forms' button in the several-payments layout.
TEST_F(FormNFVendaTest, LeavingTheCarrierGoesOnToTheBilling)
{
    auto f = Abre();
    LigaFaturamentoEGravacao(*f);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(faturamento, nullptr);
    EscolheNatureza(*f, QStringLiteral("5102"));
    f->show();
    f->activateWindow();
    // The carrier's section is opened first: a control in a closed section cannot take the focus.
    f->PanelDadosTransportadora->abre(true);
    QApplication::processEvents();
    auto *transportador = f->transporte->dblTransportadora;
    // Puts the focus on the carrier, sends the key and answers where the focus went. Events run
    // after each step because focus changes are delivered through the queue.
    auto saiDoTransportador = [&](Qt::Key tecla) {
        transportador->setFocus();
        QApplication::processEvents();
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(transportador, &aperta);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    // A first attempt tells whether the platform gives focus. The test is skipped when it does
    // not, as everything below depends on it.
    transportador->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != transportador)
        GTEST_SKIP() << "the platform gives no focus";

    // With no plan chosen, both Tab and Enter must jump to the payment form, whatever the tab
    // order says.
    EXPECT_EQ(saiDoTransportador(Qt::Key_Tab), faturamento->dblFormaPagtoSis);
    EXPECT_EQ(saiDoTransportador(Qt::Key_Return), faturamento->dblFormaPagtoSis);

    faturamento->dblFormaPagtoSis->setCurrentIndex(
        faturamento->dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
    ASSERT_GT(faturamento->dblParcelamento->count(), 0);
    const int aVista = faturamento->dblParcelamento->findText(QStringLiteral("A Vista"));
    faturamento->dblParcelamento->setCurrentIndex(aVista >= 0 ? aVista : 0);
    // The plan's data must be a real identifier above 0, because an entry without one would still
    // count as no plan.
    ASSERT_GT(faturamento->dblParcelamento->currentData().toInt(), 0);
    QWidget *seguinte = saiDoTransportador(Qt::Key_Tab);
    // The control reached is not named, only what it may not be: the jump to the payment form is
    // over and the focus did leave the carrier.
    EXPECT_NE(seguinte, faturamento->dblFormaPagtoSis);
    EXPECT_NE(seguinte, transportador);

    f->AlternaPainelPagamentos(true);
    QApplication::processEvents();
    // In the several-payments layout a hidden or disabled button is itself a failure, so it is
    // reported instead of leaving the check out.
    if (faturamento->BitBtnFormasPagamento->isVisible() && faturamento->BitBtnFormasPagamento->isEnabled())
        EXPECT_EQ(saiDoTransportador(Qt::Key_Tab), faturamento->BitBtnFormasPagamento);
    else
        ADD_FAILURE() << "the payment forms' button is not offered in the several-payments layout";
    f->hide();
}

// The browse opens the invoice by its class name, so installing the module must register that
// name.
TEST_F(FormNFVendaTest, RegisteredForTheBrowse)
{
    InstalaNotaFiscalVenda();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormNFVenda")));
}

// The whole way to a recorded invoice: refused with nothing typed, refused without a payment form,
// then saved. The number of invoices in the table is compared at each stage, so a refusal that
// wrote something would be seen.
TEST_F(FormNFVendaTest, BillingSectionAndSaveWiredIn)
{
    // a new invoice posts its sale on the sales integration account
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
    auto f = Abre();
    LigaFaturamentoEGravacao(*f);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(faturamento, nullptr);
    EXPECT_TRUE(f->PanelFatura->isAncestorOf(faturamento));

    // Counts in a new read-only transaction at each call, so it sees what has been committed up to
    // then and not an older picture of the table.
    auto notas = [] {
        auto &c = test::TestDatabase::instance().connection();
        platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(c, QStringLiteral("select count(*) from TB_NFVENDA"), &t);
        q.open();
        return int(q.field(0).asInteger());
    };
    const int antes = notas();
    // Nothing typed: the first check refuses, nothing is written and the window stays open.
    hook->clear();
    f->BitBtnImprimirClick();
    EXPECT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(notas(), antes);
    // A refused save leaves the invoice as a new one; after a successful save of a recorded
    // invoice, other tests find 2 here.
    EXPECT_EQ(f->dados.estado.Tag, 0);

    // A customer, a nature and lines: the billing follows the total and the save records the invoice.
    EscolheNatureza(*f, QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("1"));
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("2"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    // a sale nature bills: without a payment form the save is refused and points at the form's list
    hook->clear();
    f->BitBtnImprimirClick();
    // The invoice is complete except for its payment. The count proves that the refusal came
    // before anything was written.
    EXPECT_EQ(notas(), antes);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Campo fatura deve ser preenchido.")))
        << hook->texts().join(u'|').toStdString();
    faturamento->dblFormaPagtoSis->setCurrentIndex(
        faturamento->dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
    // The failure text lists the forms the box does offer. The lambda is called on the spot and
    // runs only when the check fails.
    ASSERT_GE(faturamento->dblFormaPagtoSis->currentIndex(), 0) << [&] {
        QStringList itens;
        for (int i = 0; i < faturamento->dblFormaPagtoSis->count(); ++i)
            itens << faturamento->dblFormaPagtoSis->itemText(i);
        return itens.join(u'|').toStdString();
    }();
    ASSERT_GT(faturamento->dblParcelamento->count(), 0);
    const int aVista = faturamento->dblParcelamento->findText(QStringLiteral("A Vista"));
    faturamento->dblParcelamento->setCurrentIndex(aVista >= 0 ? aVista : 0);
    hook->clear();
    // Three answers are queued for the questions the save may ask.
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    EXPECT_EQ(notas(), antes + 1) << hook->texts().join(u'|').toStdString();
    // The window closes as accepted, which tells the list behind it that there is an invoice to
    // show.
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QString());
}

// After the save: an NF-e series shows the NF-e dialog and leaves "&Finalizar" as it was; a printed-form
// series prints the invoice with the button already disabled, and it stays so.
TEST_F(FormNFVendaTest, SaveOfAPrintedFormSeriesPrintsAndKeepsTheButtonDisabled)
{
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
    auto &c = test::TestDatabase::instance().connection();
    // One pass of the test: the series to start with and what must happen after the save, namely
    // the NF-e dialog, the printing and the state in which the button is left.
    struct Caso
    {
        const char *nome;
        const char *serieModeloPadrao;
        bool dialogo, impresso, habilitado;
    };
    // The printed form first: once the store has an NF-e its products go on model 55 only.
    const Caso casos[] = {
        {"formulário", "3", false, true, false},
        {"NF-e", "1", true, false, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Series 3 has model '1', the printed form, while the NF-e has model 55. It is written
        // again in both passes, so the second also finds it complete.
        Executa(c,
                QStringLiteral("update or insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, "
                               "NF_PROXIMA, ID_SERMOD) values ('3', '1', 'A', 40, 3) matching (ID_SERMOD)"));
        // The default series is read when the window opens, so it is set before AbreVendaFaturada.
        Parametro(QStringLiteral("NFV_SERIE_MODELO_PADRAO"), QString::fromLatin1(caso.serieModeloPadrao));
        std::unique_ptr<TFormNFVenda> f;
        auto *faturamento = AbreVendaFaturada(f);
        ASSERT_NE(faturamento, nullptr);
        PagaAVista(*faturamento);

        // Starts as true, so that the check below can pass only if the printing step really ran
        // and saw the button disabled.
        bool dialogo = false, impresso = false, habilitadoAoImprimir = true;
        backoffice::sale_save::TEtapasAposGravacaoNFVenda etapas;
        // The steps that would open a dialog or print only note that they were called. The
        // printing step also reads the button at that very moment, since its state during printing
        // matters as much as after it.
        etapas.dialogoNFe = [&](int, int, bool) { dialogo = true; };
        etapas.imprimeNotaFiscal = [&](int, const QString &, const QString &modelo, bool, bool) {
            impresso = true;
            habilitadoAoImprimir = f->BitBtnImprimir->isEnabled();
            EXPECT_EQ(modelo, QStringLiteral("1"));
            return true;
        };
        const auto anteriores = backoffice::sale_save::DefineEtapasAposGravacaoNFVenda(etapas);
        hook->clear();
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        f->BitBtnImprimirClick();
        // The former steps come back before the checks. The replaced ones refer to variables of
        // this pass and must not remain installed once it ends.
        backoffice::sale_save::DefineEtapasAposGravacaoNFVenda(anteriores);
        EXPECT_EQ(f->result(), int(QDialog::Accepted)) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(dialogo, caso.dialogo);
        EXPECT_EQ(impresso, caso.impresso);
        if (impresso)
            EXPECT_FALSE(habilitadoAoImprimir);
        EXPECT_EQ(f->BitBtnImprimir->isEnabled(), caso.habilitado);
    }
    Parametro(QStringLiteral("NFV_SERIE_MODELO_PADRAO"), QStringLiteral("1"));
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QString());
}

// A new invoice paid with two forms through the multiple-payments dialog (term 30/60/90 days and cash) and
// saved with "&Finalizar": the receivables of both payments are recorded and linked to the invoice.
TEST_F(FormNFVendaTest, InvoicePaidWithTwoFormsRecordsTheReceivablesOfBoth)
{
    auto &c = test::TestDatabase::instance().connection();
    QStringList financeiro;
    // These tables are emptied because the checks below count and add up receivables and read
    // their document numbers; rows of other tests would disturb them.
    for (const char *t : {"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_MOVDIARIO",
                          "TB_NFCE_BANDEIRA", "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE", "TB_NFVENDA_FMAPAGTO_NFCE",
                          "TB_CRED_CLI", "TB_NFV_CTAREC", "TB_CONTA_RECEBER"})
        financeiro << QString::fromLatin1(t);
    test::TestDatabase::instance().emptyTables(financeiro);
    // The accounts for sales, cash and receivables must be set before the window opens, so that
    // the save can post both the open instalments and the cash received.
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
    Parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("5"));
    Parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30"));
    std::unique_ptr<TFormNFVenda> f;
    auto *faturamento = AbreVendaFaturada(f);
    ASSERT_NE(faturamento, nullptr);
    const Currency total = Cab(*f, "VLR_TOTAL");
    // The total must be more than the 12,00 put on term, or nothing would remain for the cash
    // part.
    ASSERT_GT(total, Currency(12));

    // The dialog without a window: 12,00 on term in three instalments, the rest in cash.
    faturamento->faturamento().mostraFormasPagamento = [this](backoffice::payments::TFormaPagamentoNFe &d) {
        d.FormShow();
        // The account is given directly, because the dialog has no window here in which to choose
        // it.
        d.idPlanoContas = 31; // the chart account chosen in the dialog
        // The instalment dialog opens from within the payment dialog while the term payment is
        // confirmed, so its answer has to be installed first.
        d.abreParcelamento = [](backoffice::payments::TParcelamentoNFE &p) {
            p.FormShow();
            p.SelecionaPlano(QStringLiteral("30/60/90 dias"));
            return p.BitBtnOKClick();
        };
        d.SelecionaItem(QStringLiteral("Prazo"));
        EXPECT_TRUE(d.ConfirmaPagamento(Currency(12)));
        d.SelecionaItem(QStringLiteral("Dinheiro"));
        // Confirming without an amount takes what is still unpaid: with a total of 20,00 and 12,00
        // on term, 8,00 in cash.
        EXPECT_TRUE(d.ConfirmaPagamento());
        EXPECT_TRUE(d.btngravarClick()) << hook->texts().join(u'|').toStdString();
    };
    hook->clear();
    faturamento->BitBtnFormasPagamento->click();
    ASSERT_EQ(f->dados.cdsPagamentos.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    // Three instalments of the term payment and one receivable for the cash make four, held in
    // memory until the save.
    ASSERT_EQ(f->dados.CDSCONTA_RECEBER.recordCount(), 4);

    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    ASSERT_EQ(f->result(), int(QDialog::Accepted)) << hook->texts().join(u'|').toStdString();
    // The identifier is read after the save: until then the new invoice has none, and the queries
    // below need it.
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    ASSERT_GT(id, 0);
    // Per payment form: its receivables, linked to the invoice, and their sum.
    platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(
        c,
        QStringLiteral("select P.ID_FMANFCE, count(*), sum(R.VLR_CTAREC) from TB_NFV_CTAREC L join "
                       "TB_CONTA_RECEBER R on R.ID_CTAREC = L.ID_CTAREC join TB_NFVENDA_FMAPAGTO_NFCE P on "
                       "P.ID_NUMPAG = L.ID_NUMPAG where L.ID_NFVENDA = :ID and P.ID_NFVENDA = :ID group by "
                       "P.ID_FMANFCE order by P.ID_FMANFCE"),
        &t);
    // The statement uses :ID twice, and setting it once fills both places.
    q.param(QStringLiteral("ID")).setInteger(id);
    QStringList porForma;
    for (q.open(); !q.eof(); q.next())
        porForma << QStringLiteral("%1:%2:%3")
                        .arg(q.field(0).asInteger())
                        .arg(q.field(1).asInteger())
                        .arg(q.field(2).asCurrency().toDouble(), 0, 'f', 2);
    // Each entry reads form:count:sum. Form 1 is the cash with one receivable, and form 5 the term
    // payment with three adding up to 12,00.
    EXPECT_EQ(porForma,
              (QStringList{QStringLiteral("1:1:%1").arg((total - Currency(12)).toDouble(), 0, 'f', 2),
                           QStringLiteral("5:3:12.00")}));
    // The term instalments stay open; the cash is received at once. One numbering runs over both forms,
    // the cash first.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_CTAREC_BAIXA B join TB_NFV_CTAREC L on "
                                   "L.ID_CTAREC = B.ID_CTAREC where L.ID_NFVENDA = %1")
                        .arg(id))
                  .toInt(),
              1);
    // The four documents carry the invoice's number 120 and run from 01 to 04 without starting
    // again at the second payment form.
    EXPECT_EQ(
        Valor(QStringLiteral("select list(DOCUMENTO, ';') from (select R.DOCUMENTO from TB_CONTA_RECEBER R "
                             "join TB_NFV_CTAREC L on L.ID_CTAREC = R.ID_CTAREC where L.ID_NFVENDA = %1 "
                             "order by R.DOCUMENTO)")
                  .arg(id))
            .toString(),
        QStringLiteral("0000120-01;0000120-02;0000120-03;0000120-04"));
    for (const char *p : {"CTA_VENDA_MERC", "CTA_CAIXA", "CTA_CTAS_RECEBER"})
        Parametro(QString::fromLatin1(p), QString());
}

// An invoice paid with 30,00 of cash-back and cash, opened again and changed to 20,00 of cash-back: the
// recorded payments come into the billing section, and the save replaces the payments and receivables,
// posted once.
TEST_F(FormNFVendaTest, ChangedInvoiceWithSeveralFormsReplacesItsPayments)
{
    auto &c = test::TestDatabase::instance().connection();
    QStringList financeiro;
    for (const char *t :
         {"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_MOVDIARIO", "TB_NFCE_BANDEIRA",
          "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE", "TB_NFVENDA_FMAPAGTO_NFCE", "TB_CRED_CLI", "TB_CASHBACK_CLI",
          "TB_NFV_CTAREC", "TB_CONTA_RECEBER", "TB_CASHBACK"})
        financeiro << QString::fromLatin1(t);
    test::TestDatabase::instance().emptyTables(financeiro);
    // A programme with all its rates at zero, so that this sale earns no new cash-back and the
    // movements checked later come only from spending it and giving it back.
    Executa(c, QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                              "DIAS_VENC, PERC_CASHBACK) values (1, 'Programa', 'A', 0, 0, 30, 0)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 1 where ID_CLIENTE = 1"));
    // 50,00 earned earlier.
    Executa(c, QStringLiteral(
                   "insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, OBSERVACAO, "
                   "VLR_CRED_CASH, VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS, DATA, VALIDADE, "
                   "VLR_CRED_CASH_USADO, VLR_CRED_PONTOS_USADO, VLR_ESTORNO_CASH, VLR_ESTORNO_PONTOS, "
                   "ESTORNADO) values (gen_id(GEN_TB_CASHBACK_CLI_ID, 1), 1, 1, 'anterior', 50, 0, 0, 0, "
                   "current_timestamp, current_date + 30, 0, 0, 0, 0, 'N')"));
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
    Parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("5"));
    Parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30"));

    // The dialog without a window: the recorded payments dropped, then cash-back and the rest in cash.
    auto paga = [this](backoffice::payments::TFaturamentoNFVendaWidget &faturamento, int cashback) {
        faturamento.faturamento().mostraFormasPagamento = [this, cashback](
                                                              backoffice::payments::TFormaPagamentoNFe &d) {
            d.FormShow();
            d.idPlanoContas = 31;
            // A reopened invoice brings its recorded payments into the dialog. Removing the first
            // until none is left also works on a new invoice, where the loop does not run.
            while (!d.cdsPagamentos->isEmpty()) {
                d.cdsPagamentos->first();
                d.RemovePagamento();
            }
            // The amounts still to be paid are worked out again after the removal, because the
            // cash payment takes whatever remains.
            d.AtualizaValoresLabels();
            d.SelecionaItem(QStringLiteral("Cashback"));
            EXPECT_TRUE(d.ConfirmaPagamento(Currency(cashback))) << hook->texts().join(u'|').toStdString();
            d.SelecionaItem(QStringLiteral("Dinheiro"));
            EXPECT_TRUE(d.ConfirmaPagamento()) << hook->texts().join(u'|').toStdString();
            EXPECT_TRUE(d.btngravarClick()) << hook->texts().join(u'|').toStdString();
        };
        hook->clear();
        faturamento.BitBtnFormasPagamento->click();
        // The messages of the dialog are dropped, so a failing save shows only its own.
        hook->clear();
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    };
    std::unique_ptr<TFormNFVenda> f;
    // Ten units of 10,00 make the sale large enough to hold 30,00 of cash-back with cash left
    // over.
    auto *faturamento = AbreVendaFaturada(f, QStringLiteral("10"));
    ASSERT_NE(faturamento, nullptr);
    paga(*faturamento, 30);
    ASSERT_EQ(f->dados.cdsPagamentos.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    f->BitBtnImprimirClick();
    ASSERT_EQ(f->result(), int(QDialog::Accepted)) << hook->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    const Currency total = Cab(*f, "VLR_TOTAL");
    // Lists the payments from the smallest up as fixed two-decimal text, so one string shows both
    // their number and their amounts: "30.00;70.00" for a sale of 100,00.
    auto pagamentos = [id] {
        return Valor(QStringLiteral(
                         "select list(VLR, ';') from (select cast(VLR_PAGTO as numeric(18,2)) as VLR "
                         "from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1 order by VLR_PAGTO)")
                         .arg(id))
            .toString();
    };
    auto dinheiro = [&total](int cashback) {
        return QString::number((total - Currency(cashback)).toDouble(), 'f', 2);
    };
    ASSERT_EQ(pagamentos(), QStringLiteral("30.00;") + dinheiro(30));

    // Opened again: the billing section shows the recorded payments.
    auto g = Abre(1, id);
    LigaFaturamentoEGravacao(*g);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    auto *segundo = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(g->SecaoFaturamento());
    ASSERT_NE(segundo, nullptr);
    EXPECT_EQ(g->dados.cdsPagamentos.recordCount(), 2);
    // Having several payments, the invoice must open in the several-payments layout on its own.
    EXPECT_TRUE(segundo->faturamento().painelPagamentos);
    // The lines come back with the CST the save recorded.
    auto &linhas = g->dados.cdsNFV_Item;
    // The save needs the CST of the lines. If they came back without it, the second save would be
    // refused for a reason that has nothing to do with payments.
    for (linhas.first(); !linhas.eof(); linhas.next())
        EXPECT_FALSE(linhas.fieldByName(QStringLiteral("CST")).asString().isEmpty());
    paga(*segundo, 20);
    g->BitBtnImprimirClick();
    EXPECT_EQ(g->dados.estado.Tag, 2) << hook->texts().join(u'|').toStdString();
    // The cash grows by the 10,00 the cash-back lost. Four amounts here would mean that the new
    // payments were added to the old ones.
    EXPECT_EQ(pagamentos(), QStringLiteral("20.00;") + dinheiro(20));
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from TB_NFV_CTAREC where ID_NFVENDA = %1").arg(id)).toInt(), 2);
    // 30,00 of cash-back spent at first, 20,00 now: 10,00 given back to the customer.
    EXPECT_EQ(Valor(QStringLiteral("select sum(VLR_DEB_CASH) from TB_CASHBACK_CLI")).toDouble(), 30.0);
    // The invoice's name as the refund's remark writes it: number in nine digits, series in three
    // and model in two, parted by slashes.
    const QString numero =
        Valor(QStringLiteral("select lpad(NF_NUMERO, 9, '0') || '/' || lpad(NF_SERIE, 3, '0') || '/' || "
                             "lpad(NF_MODELO, 2, '0') from TB_NFVENDA where ID_NFVENDA = %1")
                  .arg(id))
            .toString();
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLR_CRED_CASH as numeric(18,2)) || ' ' || OBSERVACAO from "
                                   "TB_CASHBACK_CLI where VLR_CRED_CASH > 0 and ID_NFVENDA = %1")
                        .arg(id))
                  .toString(),
              QStringLiteral("10.00 Estorno parcial pgto NF-e ") + numero);
    // The customer leaves the programme and the accounts are emptied, because later tests use the
    // same customer and parameters.
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = 1"));
    for (const char *p : {"CTA_VENDA_MERC", "CTA_CAIXA", "CTA_CTAS_RECEBER"})
        Parametro(QString::fromLatin1(p), QString());
}

// An invoice recorded by the save keeps the line's CST in its ICMS row only: opened again, the line shows it
// and the invoice saves again without asking for it.
TEST_F(FormNFVendaTest, SavedInvoiceReopensWithItsCst)
{
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
    std::unique_ptr<TFormNFVenda> f;
    auto *faturamento = AbreVendaFaturada(f);
    ASSERT_NE(faturamento, nullptr);
    PagaAVista(*faturamento);
    // The CST the line received on entry is kept, to be compared with what the save records and
    // with what the reopened invoice shows.
    const QString cst = f->dados.cdsNFV_Item.fieldByName(QStringLiteral("CST")).asString();
    ASSERT_FALSE(cst.isEmpty());
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    ASSERT_EQ(f->result(), int(QDialog::Accepted)) << hook->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    // The item's own column must be empty and the ICMS row must hold the code. That is why a
    // reopening that read just the item would show a line without CST.
    EXPECT_TRUE(
        Valor(QStringLiteral("select max(I.CST_ICMS) from TB_NFV_ITEM I where I.ID_NFVENDA = %1").arg(id))
            .isNull());
    EXPECT_EQ(Valor(QStringLiteral("select max(C.CST_ICMS) from TB_NFV_ITEM_ICMS C join TB_NFV_ITEM I on "
                                   "I.ID_NFVITEM = C.ID_NFVITEM where I.ID_NFVENDA = %1")
                        .arg(id))
                  .toString(),
              cst);

    auto g = Abre(1, id);
    LigaFaturamentoEGravacao(*g);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(g->dados.cdsNFV_Item.recordCount(), 1);
    g->dados.cdsNFV_Item.first();
    EXPECT_EQ(g->dados.cdsNFV_Item.fieldByName(QStringLiteral("CST")).asString(), cst);
    // The reopened invoice is saved with nothing changed, so a complaint about the CST could come
    // only from the loading.
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    g->BitBtnImprimirClick();
    EXPECT_EQ(g->dados.estado.Tag, 2) << hook->texts().join(u'|').toStdString();
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Campo CST"))) << t.toStdString();
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QString());
}

// An invoice on term for a customer whose limit is one cent must be refused, with the limit's
// message and nothing recorded.
TEST_F(FormNFVendaTest, CreditLimitStopsTheSave)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_CLIENTE set LIMITE = 0.01 where ID_CLIENTE = 1"));
    std::unique_ptr<TFormNFVenda> f;
    auto *faturamento = AbreVendaFaturada(f);
    ASSERT_NE(faturamento, nullptr);
    faturamento->dblFormaPagtoSis->setCurrentIndex(
        faturamento->dblFormaPagtoSis->findText(QStringLiteral("Prazo")));
    faturamento->dblParcelamento->setCurrentIndex(
        faturamento->dblParcelamento->findText(QStringLiteral("30 dias")));
    // One receivable for the plan of 30 days. The check works on what is to be received, so
    // without it there would be nothing to refuse.
    ASSERT_EQ(f->dados.CDSCONTA_RECEBER.recordCount(), 1);
    auto notas = [&c] {
        platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(c, QStringLiteral("select count(*) from TB_NFVENDA"), &t);
        q.open();
        return int(q.field(0).asInteger());
    };
    const int antes = notas();
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    EXPECT_EQ(notas(), antes);
    // The full list is compared, so the limit must stop the save before any question is asked,
    // although three answers were ready.
    EXPECT_EQ(hook->texts(),
              QStringList{"Limite de crédito atingido para o cliente.\rPara aumentá-lo, acesse o "
                          "cadastro de clientes."});
    EXPECT_EQ(f->dados.estado.Tag, 0);
    // The limit is taken off again: customer 1 serves most of the other tests.
    Executa(c, QStringLiteral("update TB_CLIENTE set LIMITE = null where ID_CLIENTE = 1"));
}

// A recorded invoice in instalments changed and saved again: the credit its own receivables already use is
// given back for the check, so an invoice that fitted the limit still fits it.
TEST_F(FormNFVendaTest, RecordedInvoiceInInstalmentsStillFitsTheCreditLimit)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_CLIENTE set LIMITE = 25 where ID_CLIENTE = 1"));
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
    std::unique_ptr<TFormNFVenda> f;
    auto *faturamento = AbreVendaFaturada(f); // 2 x 10,00 of a limit of 25,00
    ASSERT_NE(faturamento, nullptr);
    faturamento->dblFormaPagtoSis->setCurrentIndex(
        faturamento->dblFormaPagtoSis->findText(QStringLiteral("Prazo")));
    faturamento->dblParcelamento->setCurrentIndex(
        faturamento->dblParcelamento->findText(QStringLiteral("30 dias")));
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    // The first save must pass, as 20,00 fits in 25,00; the rest of the test starts from that
    // recorded debt.
    ASSERT_EQ(f->dados.estado.Tag, 2) << hook->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    // The first window is closed before the invoice is opened again for change.
    f.reset();

    auto g = Abre(1, id);
    LigaFaturamentoEGravacao(*g);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    // The customer owes the 20,00 of this same invoice, so 5,00 of the limit is free. Without
    // adding the 20,00 back, the unchanged invoice would not fit.
    EXPECT_EQ(g->dados.estado.cAdicionar_Ao_Limite_Disponivel, Currency(20));
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    g->BitBtnImprimirClick();
    EXPECT_FALSE(hook->texts().contains(QStringLiteral(
        "Limite de crédito atingido para o cliente.\rPara aumentá-lo, acesse o cadastro de clientes.")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(g->dados.estado.Tag, 2) << hook->texts().join(u'|').toStdString();
    Executa(c, QStringLiteral("update TB_CLIENTE set LIMITE = null where ID_CLIENTE = 1"));
}

// The credit limit is checked again whenever the lines change and when the totals panel is left, not only
// when the billing section is left or the invoice saved.
TEST_F(FormNFVendaTest, CreditLimitFollowsTheLinesAndTheTotalsPanel)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_CLIENTE set LIMITE = 25 where ID_CLIENTE = 1"));
    std::unique_ptr<TFormNFVenda> f;
    auto *faturamento = AbreVendaFaturada(f, QStringLiteral("1")); // 10,00 of a limit of 25,00
    ASSERT_NE(faturamento, nullptr);
    faturamento->dblFormaPagtoSis->setCurrentIndex(
        faturamento->dblFormaPagtoSis->findText(QStringLiteral("Prazo")));
    faturamento->dblParcelamento->setCurrentIndex(
        faturamento->dblParcelamento->findText(QStringLiteral("30 dias")));
    const QStringList aviso{
        QStringLiteral("Limite de crédito atingido para o cliente.\rPara aumentá-lo, acesse "
                       "o cadastro de clientes.")};
    hook->clear();
    // Three more units raise the invoice from 10,00 to 40,00, over the limit of 25,00. The warning
    // comes, yet the line is kept, as the record count shows.
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("3")); // 40,00 now
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(hook->texts(), aviso) << "a line included";

    // the totals panel left for another control
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    // The focus is first put into the totals panel and the messages cleared, so that the warning
    // found afterwards comes from leaving the panel.
    f->totais->KvDBEditFrete->setFocus();
    QApplication::processEvents();
    hook->clear();
    f->natureza->EditNatOperacao->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(hook->texts(), aviso) << "the totals panel left";

    // the line deleted: 10,00 again fits
    hook->clear();
    hook->answers = {platform::AnswerYes};
    f->dados.cdsNFV_Item.last();
    f->produtos->BitBtnExcluirClick();
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    // The only message is the question about deleting: with 10,00 the invoice fits again and the
    // repeated check stays silent.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
    Executa(c, QStringLiteral("update TB_CLIENTE set LIMITE = null where ID_CLIENTE = 1"));
}

// The line editor can ask the window for a tax indicator through a callback the window gives it.
// The test calls that callback straight from a scripted editor, once for a line without an
// indicator and once for a line that has one.
TEST_F(FormNFVendaTest, ItemEditorOffersTheTaxIndicatorChooser)
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Query(
        c, QStringLiteral("update or insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, "
                          "CST_NFE, CFOP_NF, STATUS) values (77, 'REVENDA COM ST', '060', '5405', "
                          "'A') matching (ID_TRIBUTACAO)"))
        .execute();
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EscolheNatureza(*f, QStringLiteral("5102"));
    // The callback's answers are kept outside the editor. An empty optional means that nothing is
    // to be put on the line.
    std::optional<QVariantMap> escolhido, soMostrado;
    f->executaEditorItem = [&](backoffice::items::TFormCadItem &e) {
        EXPECT_TRUE(bool(e.EscolheIndicadorTributacao));
        // The check lets the test go on, so the callback is called only if it is there; calling an
        // empty one would throw.
        if (e.EscolheIndicadorTributacao) {
            escolhido = e.EscolheIndicadorTributacao(0);
            soMostrado = e.EscolheIndicadorTributacao(77); // a line that has one only shows it
        }
        return int(QDialog::Rejected);
    };
    int mostrados = 0;
    respostaDialogo = [&](QDialog &d) {
        auto *ind = qobject_cast<backoffice::TformInformaIndTrib *>(&d);
        if (!ind)
            return int(QDialog::Rejected);
        ++mostrados;
        // The same choice is made in both openings. Its effect differs only because the second
        // call came with an indicator already set.
        ind->dblIndTrib->setKeyValue(77);
        ind->btngravarClick();
        return ind->result();
    };
    f->produtos->BitBtnNovoClick();
    // The dialog opened both times, but just the first gave values back, the indicator with its
    // CST 060.
    EXPECT_EQ(mostrados, 2);
    ASSERT_TRUE(escolhido.has_value());
    EXPECT_EQ(escolhido->value(QStringLiteral("ID_TRIBUTACAO")).toInt(), 77);
    EXPECT_EQ(escolhido->value(QStringLiteral("CST_NFE")).toString(), QStringLiteral("060"));
    EXPECT_FALSE(soMostrado.has_value());
}

namespace {

// Records a delivery address that differs from others only in customer, city and postal code. The
// city is what decides the state.
void EnderecoEntrega(int id, int cliente, int cidade, const QString &cep)
{
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_CEP, "
                           "END_LOGRAD, END_NUMERO, END_BAIRRO, ID_CIDADE) values (?, ?, 2, ?, 'RUA DAS "
                           "FLORES', '10', 'CENTRO', ?)"),
            {id, cliente, cep, cidade});
}

} // namespace

// Takes the delivery address through its cases: no customer, two addresses to choose from,
// switched off, another customer, a single address, none, and a nature that requires one. Whenever
// it changes, the state, the CFOP and the lines must follow the address in use.
TEST_F(FormNFVendaTest, DeliveryAddressDecidesTheStateAndCfop)
{
    // City 3550308 is in SP and 3106200 in MG. Customer 1 has one address in each, and customer 6
    // a single one in MG.
    EnderecoEntrega(71, 1, 3550308, QStringLiteral("01001-000"));
    EnderecoEntrega(72, 1, 3106200, QStringLiteral("30110-000"));
    EnderecoEntrega(73, 6, 3106200, QStringLiteral("30120-000"));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    // without a customer the switch asks for one
    f->enderecoEntrega->dbchbxEnderecoEntrega->setEnabled(true);
    f->enderecoEntrega->dbchbxEnderecoEntrega->setChecked(true);
    f->enderecoEntrega->dbchbxEnderecoEntregaClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Favor, informe um cliente.")});
    EXPECT_FALSE(f->enderecoEntrega->dbchbxEnderecoEntrega->isChecked());

    EscolheNatureza(*f, QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("1")); // SP, two delivery addresses
    EXPECT_TRUE(f->enderecoEntrega->dbchbxEnderecoEntrega->isEnabled());
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("5102"));
    // The line is entered while the CFOP is still 5102, which lets the test see it change together
    // with the header.
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("1"));

    // two addresses: the chooser, cancelled, leaves the switch off
    int escolhas = 0;
    // The chooser is cancelled, so the switch must go back to unchecked and no address be kept,
    // although the user had just ticked it.
    respostaDialogo = [&escolhas](QDialog &) {
        ++escolhas;
        return int(QDialog::Rejected);
    };
    f->enderecoEntrega->dbchbxEnderecoEntrega->setChecked(true);
    f->enderecoEntrega->dbchbxEnderecoEntregaClick();
    EXPECT_EQ(escolhas, 1);
    EXPECT_FALSE(f->enderecoEntrega->dbchbxEnderecoEntrega->isChecked());
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 0);

    // the address in MG: interstate CFOP on the invoice and its line, the notice once, taxes for MG
    respostaDialogo = [](QDialog &d) {
        auto *s = dynamic_cast<backoffice::TfmSelecaoEnderecoEntrega *>(&d);
        if (!s)
            return int(QDialog::Rejected);
        // Goes through the rows of the chooser and stops on the one whose column 5 shows MG, so
        // the test does not depend on the order of the addresses.
        for (int r = 0; r < s->grdEnderecos->rowCount(); ++r)
            if (s->grdEnderecos->item(r, 5) && s->grdEnderecos->item(r, 5)->text() == QLatin1String("MG"))
                s->grdEnderecos->setCurrentCell(r, 0);
        s->btnOK->click();
        return s->result();
    };
    hook->clear();
    f->enderecoEntrega->dbchbxEnderecoEntrega->setChecked(true);
    f->enderecoEntrega->dbchbxEnderecoEntregaClick();
    EXPECT_TRUE(f->enderecoEntrega->dbchbxEnderecoEntrega->isChecked());
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 72);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_END_CMPL")).asInteger(), 72);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ENDERECO_ENTREGA")).asString(),
              QStringLiteral("S"));
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("6102"));
    EXPECT_EQ(f->dados.estado.sEstado, QStringLiteral("MG"));
    // The line's code changes without a question, because the state changed and not the nature.
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("6102"));
    EXPECT_EQ(hook->texts().count(QStringLiteral("Endereço de Entrega do Cliente é diferente da UF do "
                                                 "emitente. Será emitida a NF-e Interestadual, utilizando o "
                                                 "Endereço de Entrega para o cliente.")),
              1);
    // again: no second notice
    hook->clear();
    // The handler runs again with the same address still in use. The notice was given for this
    // address already and must not come a second time.
    f->enderecoEntrega->dbchbxEnderecoEntregaClick();
    EXPECT_TRUE(hook->texts().filter(QStringLiteral("Endereço de Entrega")).isEmpty());

    // switched off: back to the customer's state
    f->enderecoEntrega->dbchbxEnderecoEntrega->setChecked(false);
    f->enderecoEntrega->dbchbxEnderecoEntregaClick();
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 0);
    // Switched off, the header field is null rather than zero, and the in-state code returns to
    // both the header and the line.
    EXPECT_TRUE(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_END_CMPL")).isNull());
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("5102"));
    EXPECT_EQ(f->dados.estado.sEstado, QStringLiteral("SP"));
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("5102"));

    // on again, then another customer: the address is dropped
    f->enderecoEntrega->dbchbxEnderecoEntrega->setChecked(true);
    // The chooser's answer from before is still installed, so MG is taken again.
    f->enderecoEntrega->dbchbxEnderecoEntregaClick();
    ASSERT_EQ(f->enderecoEntrega->iID_END_CMPL, 72);
    // The address belongs to customer 1. When the customer changes, it must be dropped, or the
    // invoice would deliver to somebody else's address.
    f->destinatario->EditCliente->setProperty("Tag", 0);
    EscolheCliente(*f, QStringLiteral("39053344705")); // customer 6, one address in MG
    EXPECT_FALSE(f->enderecoEntrega->dbchbxEnderecoEntrega->isChecked());
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 0);
    EXPECT_TRUE(f->enderecoEntrega->dbchbxEnderecoEntrega->isEnabled());
    // one address is taken without the chooser
    respostaDialogo = [&escolhas](QDialog &) {
        ++escolhas;
        return int(QDialog::Rejected);
    };
    // The count goes back to zero, so that it tells whether the chooser opened for a customer with
    // one address.
    escolhas = 0;
    f->enderecoEntrega->dbchbxEnderecoEntrega->setChecked(true);
    f->enderecoEntrega->dbchbxEnderecoEntregaClick();
    EXPECT_EQ(escolhas, 0);
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 73);
    // a customer without addresses: the switch is disabled
    f->destinatario->EditCliente->setProperty("Tag", 0);
    EscolheCliente(*f, QStringLiteral("2"));
    EXPECT_FALSE(f->enderecoEntrega->dbchbxEnderecoEntrega->isEnabled());
    EXPECT_FALSE(f->enderecoEntrega->dbchbxEnderecoEntrega->isChecked());
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 0);

    // a nature that requires the delivery address refuses a customer without one
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR, "
                           "UTILIZAR_END_ENTREGA) values (4, 'VENDA PARA ENTREGA', '5102', 'A', 'F', 'S')"));
    auto g = Abre();
    ASSERT_TRUE(g->FormShow());
    EscolheNatureza(*g, QStringLiteral("VENDA PARA ENTREGA"));
    EXPECT_EQ(g->dados.CDSNFVENDA.fieldByName(QStringLiteral("ENDERECO_ENTREGA")).asString(),
              QStringLiteral("S"));
    hook->clear();
    g->destinatario->EditCliente->setText(QStringLiteral("2"));
    g->destinatario->EditClienteKeyPress(Qt::Key_Return);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Natureza de operação configurada para utilizar endereço de entrega. "
                                 "Verifique e cadastre o endereço de entrega do cliente.")});
    // The customer is not taken at all: the invoice stays without one instead of holding a
    // customer it could not deliver to.
    EXPECT_EQ(g->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 0);
}

// The buttons beside the recipient are pressed first by an employee with no rights and then with
// rights in the customers' module (1) and in receivables (10). The logged-in employee is shared by
// the program and is put back at the end.
TEST_F(FormNFVendaTest, RecipientButtonsFollowTheRights)
{
    auto &c = test::TestDatabase::instance().connection();
    // The table is emptied so that employee 7 starts with no right in any module.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_MODULO")});
    const auto codigo = shared::CodigoFuncionarioLogado;
    shared::CodigoFuncionarioLogado = 7;
    Executa(c, QStringLiteral(
                   "update TB_CLIENTE set MENSAGEM = 'COBRAR ANTES DE ENTREGAR' where ID_CLIENTE = 2"));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EscolheNatureza(*f, QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("2"));
    EXPECT_TRUE(f->destinatario->btnClienteMensagem->isEnabled());
    // The customer's message is offered through the button, whose hint already shows the text.
    EXPECT_EQ(f->destinatario->btnClienteMensagem->toolTip(), QStringLiteral("COBRAR ANTES DE ENTREGAR"));

    int abertos = 0;
    respostaDialogo = [&abertos](QDialog &d) {
        // Only the customer registration is counted, so the history's window does not disturb the
        // number.
        if (dynamic_cast<backoffice::TFormCadClientes *>(&d)) {
            ++abertos;
            EXPECT_EQ(static_cast<backoffice::TFormCadClientes &>(d).Tag, 2);
        }
        return int(QDialog::Rejected);
    };
    hook->clear();
    f->destinatario->btnClienteAlterarClick();   // no right in the customers module
    f->destinatario->btnClienteHistoricoClick(); // none in receivables
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                     QStringLiteral("Usuário sem permissão de acesso ao módulo de Contas a Receber.")}));
    // A refused press must stop at the message and open nothing.
    EXPECT_EQ(abertos, 0);
    // reports too ("11110000") count as the full right
    Executa(c, QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (7, 1, "
                              "'11110000')"));
    Executa(c,
            QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (7, 10, "
                           "'10000000')"));
    hook->clear();
    f->destinatario->btnClienteAlterarClick();
    EXPECT_EQ(abertos, 1);
    // The registration was cancelled after opening, and the invoice still shows and holds the same
    // customer.
    EXPECT_EQ(f->destinatario->EditCliente->text(), QStringLiteral("COMERCIO MINEIRO LTDA"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 2);
    f->destinatario->btnClienteHistoricoClick();
    // Only the refusal is looked for, because the history may show other messages of its own.
    EXPECT_FALSE(hook->texts().contains(
        QStringLiteral("Usuário sem permissão de acesso ao módulo de Contas a Receber.")));
    shared::CodigoFuncionarioLogado = codigo;
}

// The environment the invoices go to shows at the foot of the window: production in green with the
// section titles green too, homologation in the usual colours, nothing for any other value.
TEST_F(FormNFVendaTest, EnvironmentShowsAtTheFootAndProductionTurnsTheTitlesGreen)
{
    // Reads the colour of a title found by its object name. The name must exist in the window,
    // since the result is used without a check.
    auto corDoTitulo = [](TFormNFVenda &f, const char *nome) {
        return f.findChild<QLabel *>(QString::fromLatin1(nome))->palette().color(QPalette::WindowText);
    };
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        // isHidden is asked instead of isVisible: this window is not on screen, and a control of a
        // window not shown is never visible, whatever its own state.
        EXPECT_TRUE(f->lblAmbiente->isHidden());
    }
    // The environment is read on opening, so each value is set first and then seen through a new
    // window.
    Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"));
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        EXPECT_FALSE(f->lblAmbiente->isHidden());
        EXPECT_EQ(f->lblAmbiente->text(), QStringLiteral("Ambiente: Homologação"));
        // In homologation the label shows, but the titles must keep their usual colour; green is
        // kept for production.
        EXPECT_NE(corDoTitulo(*f, "LabelDestinatario"), QColor(Qt::darkGreen));
    }
    Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EXPECT_FALSE(f->lblAmbiente->isHidden());
    EXPECT_EQ(f->lblAmbiente->text(), QStringLiteral("Ambiente: Produção"));
    EXPECT_EQ(f->lblAmbiente->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    for (const char *titulo : {"LabelDestinatario", "LabelDadosProdutos", "LabelCalculoImp",
                               "LabelDadosTransportadora", "LabelFatura", "LabelDadosAdicionais",
                               "LabelNumeroNF", "LabelSerie", "LabelEmbarque", "lblAtacado"})
        EXPECT_EQ(corDoTitulo(*f, titulo), QColor(Qt::darkGreen)) << titulo;
    // the section with the focus is highlighted in green as well
    f->DestacaPainel(f->PanelCalculoImp);
    EXPECT_EQ(corDoTitulo(*f, "LabelCalculoImp"), QColor(Qt::darkGreen));
    Foto(*f, QStringLiteral("TFormNFVenda_producao"));
}

// An emission other than the normal one shows "NF-e sendo realizada em ambiente de Contingência" beside
// "&Finalizar"; every opening starts the line editor's manual ICMS and IPI box unticked.
TEST_F(FormNFVendaTest, ContingencyEmissionShowsBesideFinishAndManualTaxesStartUnticked)
{
    // An emission value and whether the notice must show for it.
    struct Caso
    {
        const char *emissao;
        bool aviso;
    };
    // An empty value and "1" both count as the normal emission, and "9" is the contingency.
    for (const Caso &caso : {Caso{"", false}, Caso{"1", false}, Caso{"9", true}}) {
        Parametro(QStringLiteral("NFE-EMISSAO"), QString::fromLatin1(caso.emissao));
        // The box is left ticked before each opening, so the "N" found afterwards is the opening's
        // work and not a default.
        Parametro(QStringLiteral("NFV_ICMS_IPI_MANUAL"), QStringLiteral("S"));
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        auto *aviso = f->findChild<QWidget *>(QStringLiteral("panelContingentia"));
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(!aviso->isHidden(), caso.aviso) << caso.emissao;
        QStringList textos;
        for (const QLabel *l : aviso->findChildren<QLabel *>())
            textos << l->text();
        // Both halves of the notice are checked even when it is hidden, because the labels are
        // there in every case and only the panel around them is shown or not.
        EXPECT_EQ(textos, (QStringList{QStringLiteral("NF-e sendo realizada em"),
                                       QStringLiteral("ambiente de Contingência")}));
        EXPECT_EQ(shared::LeParametro(test::TestDatabase::instance().connection(),
                                      QStringLiteral("NFV_ICMS_IPI_MANUAL")),
                  QStringLiteral("N"))
            << caso.emissao;
        if (caso.aviso)
            Foto(*f, QStringLiteral("TFormNFVenda_contingencia"));
    }
    // The normal emission is set again, or later tests would open their windows in contingency.
    Parametro(QStringLiteral("NFE-EMISSAO"), QStringLiteral("1"));
}

// The store's logo shows in the window's header, where it cannot be changed.
TEST_F(FormNFVendaTest, StoresLogoInTheHeader)
{
    auto &c = test::TestDatabase::instance().connection();
    {
        // Without a logo in the store's record the frame must be empty. This also proves that the
        // picture found later comes from the record written below.
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        EXPECT_FALSE(f->FrFoto1->temFoto());
    }
    auto emitente = backoffice::LeEmitente(c);
    ASSERT_TRUE(emitente);
    // A plain picture is made in memory and stored as JPEG in the record, so the test needs no
    // file on disk.
    QImage imagem(40, 40, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(imagem.save(&jpeg, "JPEG"));
    // The record is read whole and written back with just the logo changed, which keeps the
    // store's other data.
    emitente->logo = jpeg.data();
    ASSERT_TRUE(backoffice::GravaEmitente(c, *emitente));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EXPECT_TRUE(f->FrFoto1->temFoto());
    EXPECT_EQ(f->FrFoto1->ImageIcone->contextMenuPolicy(), Qt::NoContextMenu); // no menu to change it
    EXPECT_EQ(f->FrFoto1->ImageIcone->toolTip(),
              QStringLiteral("Para alterar a imagem, utilize o cadastro de emitente"));
    Foto(*f, QStringLiteral("TFormNFVenda_logo"));
    // The logo is cleared at the end, so that other tests find the store without one.
    emitente->logo.clear();
    EXPECT_TRUE(backoffice::GravaEmitente(c, *emitente));
}

// "Novo cadastro" of customers and of carriers is offered only to an employee with some right in the
// module it registers into.
TEST_F(FormNFVendaTest, NewRegistrationButtonsFollowTheModuleRights)
{
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_MODULO")});
    const auto codigo = shared::CodigoFuncionarioLogado;
    {
        // With code 0 nobody is logged in, and the rights do not restrict anything: both
        // registrations are offered.
        shared::CodigoFuncionarioLogado = 0; // nobody logged in
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        EXPECT_TRUE(f->destinatario->BitBtnNovoCliente->isEnabled());
        EXPECT_TRUE(f->transporte->BitBtnNovoTranspo->isEnabled());
    }
    shared::CodigoFuncionarioLogado = 7;
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        EXPECT_FALSE(f->destinatario->BitBtnNovoCliente->isEnabled());
        EXPECT_FALSE(f->transporte->BitBtnNovoTranspo->isEnabled());
        // The menu entry must follow the button. Were only the button disabled, the menu would
        // still lead to the registration.
        EXPECT_FALSE(f->transporte->MenuTransportadorNovo->isEnabled());
        // Insert in the customer box opens no registration either
        int abertos = 0;
        respostaDialogo = [&abertos](QDialog &) {
            ++abertos;
            return int(QDialog::Rejected);
        };
        // The shortcut is a third way in. Its event is sent directly to the customer box, and the
        // count must stay at zero.
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(f->destinatario->EditCliente, &insert);
        EXPECT_EQ(abertos, 0);
        respostaDialogo = nullptr;
    }
    // One right in module 1 is enough for customers, while carriers belong to module 2 and stay
    // closed until the next insertion.
    Executa(c, QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (7, 1, "
                              "'10000000')"));
    {
        // A new window is opened after each change, because the rights are read when it opens.
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        EXPECT_TRUE(f->destinatario->BitBtnNovoCliente->isEnabled());
        EXPECT_FALSE(f->transporte->BitBtnNovoTranspo->isEnabled());
    }
    Executa(c, QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (7, 2, "
                              "'11100000')"));
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        EXPECT_TRUE(f->transporte->BitBtnNovoTranspo->isEnabled());
        EXPECT_TRUE(f->transporte->MenuTransportadorNovo->isEnabled());
    }
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_MODULO")});
    shared::CodigoFuncionarioLogado = codigo;
}

// A nature that does not bill settles the payment by itself: the invoice takes form 1 and plan 1
// and the two boxes are locked. Changing to a nature that bills must free them again.
TEST_F(FormNFVendaTest, NatureWithoutBillingLocksThePaymentChoice)
{
    // GFR 'N' marks the nature without billing. Its CFOP 5915 is added to the system's codes as
    // well, or the nature would not be usable.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (3, "
                           "'REMESSA PARA CONSERTO', '5915', 'A', 'N')"));
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5915', "
                           "'REMESSA', 'N') matching (CFOP)"));
    auto f = Abre();
    LigaFaturamentoEGravacao(*f);
    ASSERT_TRUE(f->FormShow());
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(faturamento, nullptr);
    EscolheNatureza(*f, QStringLiteral("REMESSA PARA CONSERTO"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_FMAPGTO")).asInteger(), 1);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 1);
    EXPECT_FALSE(faturamento->dblFormaPagtoSis->isEnabled());
    EXPECT_FALSE(faturamento->dblParcelamento->isEnabled());
    // The invoice holds form 1, but the locked box shows nothing, so the user does not take it for
    // a payment of his own choosing.
    EXPECT_EQ(faturamento->dblFormaPagtoSis->currentIndex(), -1);
    // a nature that bills frees them
    EscolheNatureza(*f, QStringLiteral("5102"));
    EXPECT_TRUE(faturamento->dblFormaPagtoSis->isEnabled());
    EXPECT_TRUE(faturamento->dblParcelamento->isEnabled());
}

// A sale already documented by an NFC-e (its line brought from the NFC-e under CFOP 5929) keeps the payment
// form and plan it was made with, locked as they are, whatever nature is chosen; without such a line a
// billing nature frees them.
TEST_F(FormNFVendaTest, ALineOfADocumentedNFCeSaleKeepsThePaymentChoiceLocked)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5929', "
                              "'VENDA DOCUMENTADA', 'N') matching (CFOP)"));
    // The nature itself bills (GFR 'F'), so the lock found below can come only from the line's
    // origin and not from the nature.
    Executa(c,
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (3, "
                           "'VENDA DOCUMENTADA EM CUPOM', '5929', 'A', 'F')"));
    std::unique_ptr<TFormNFVenda> f;
    auto *faturamento = AbreVendaFaturada(f);
    ASSERT_NE(faturamento, nullptr);
    // The choices are kept as they are before the nature changes, because the lock must leave them
    // untouched and not empty them.
    const int forma = faturamento->dblFormaPagtoSis->currentIndex();
    const int plano = faturamento->dblParcelamento->currentIndex();
    auto &l = f->dados.cdsNFV_Item;
    l.first();
    l.edit();
    // the line as the import of an NFC-e leaves it
    l.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).setAsString(QStringLiteral("1"));
    l.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("5929"));
    l.post();
    EscolheNatureza(*f, QStringLiteral("VENDA DOCUMENTADA EM CUPOM"));
    EXPECT_FALSE(faturamento->dblFormaPagtoSis->isEnabled());
    EXPECT_FALSE(faturamento->dblParcelamento->isEnabled());
    EXPECT_EQ(faturamento->dblFormaPagtoSis->currentIndex(), forma);
    EXPECT_EQ(faturamento->dblParcelamento->currentIndex(), plano);
    l.first();
    l.edit();
    // Only the import type is taken off; the line keeps CFOP 5929. The same nature chosen again
    // now frees the boxes, so the code alone does not lock them.
    l.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).clear();
    l.post();
    EscolheNatureza(*f, QStringLiteral("VENDA DOCUMENTADA EM CUPOM"));
    EXPECT_TRUE(faturamento->dblFormaPagtoSis->isEnabled());
    EXPECT_TRUE(faturamento->dblParcelamento->isEnabled());
    // The window goes before the nature and the code it was using are deleted.
    f.reset();
    Executa(c, QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 3"));
    Executa(c, QStringLiteral("delete from TB_CFOP_SIS where CFOP = '5929'"));
}

// Table 8 gives ten percent on the units above five. A line of 8 units earns it; reduced to 4 it
// no longer does, and both its discount and its table must go, with a message that says so.
TEST_F(FormNFVendaTest, AQuantityThatNoLongerEarnsTheTableTakesItOffTheLine)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral(
                   "update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, "
                   "VL_OPERACAO, QTD_ACIMA, ALTERAR) values (8, 'ACIMA DE CINCO', 'A', '0', 10, 5, '0') "
                   "matching (ID_TAB_PRECO)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = 8 where ID_CLIENTE = 1"));
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    std::unique_ptr<TFormNFVenda> f;
    // The table is the customer's and the parameter turns price tables on. Both are set before the
    // window opens and customer 1 is chosen.
    ASSERT_NE(AbreVendaFaturada(f, QStringLiteral("8")), nullptr);
    ASSERT_EQ(f->Tabela_Preco(), 8);
    auto &itens = f->dados.cdsNFV_Item;
    itens.first();
    // 3 of the 8 units earn the ten percent: 3,75 % of 80,00
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency(3));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger(), 8);

    f->executaEditorItem = [](backoffice::items::TFormCadItem &e) {
        // Four units are below the table's minimum of five, so not one of them earns the discount.
        e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("4"));
        e.KvDBEditQuantidadeExit();
        e.BitBtnGravarClick();
        return e.result();
    };
    hook->clear();
    f->produtos->BitBtnAlterarClick();
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(4));
    // With the table gone the discount is zero. Leaving the former 3,00 on the line would give
    // away a discount the quantity does not earn.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency());
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger(), 0); // no table
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("A tabela de preço não pode ser aplicada para a nova quantidade do item.\r\n\r\n"
                       "O valor do desconto será zerado.")))
        << hook->texts().join(u'|').toStdString();

    // The customer lets go of the table before the table is deleted, and the parameter is emptied
    // so that later tests price without tables.
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = null where ID_CLIENTE = 1"));
    Executa(c, QStringLiteral("delete from TB_EST_TAB_PRECO where ID_TAB_PRECO = 8"));
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
}

// Uses the same table as the test before, but the changed quantity still passes the minimum: the
// message must come on entry and again on the change, with the figures of each quantity.
TEST_F(FormNFVendaTest, ALineEditedUnderAMinimumQuantityTableSaysHowMuchOfItEarnsTheTable)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral(
                   "update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, "
                   "VL_OPERACAO, QTD_ACIMA, ALTERAR) values (8, 'ACIMA DE CINCO', 'A', '0', 10, 5, '0') "
                   "matching (ID_TAB_PRECO)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = 8 where ID_CLIENTE = 1"));
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    std::unique_ptr<TFormNFVenda> f;
    ASSERT_NE(AbreVendaFaturada(f, QStringLiteral("8")), nullptr);
    ASSERT_EQ(f->Tabela_Preco(), 8);
    // Entered through the line editor: 3 of the 8 units earn the ten percent.
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "O Desconto de 10% da Tabela de Preços será aplicado apenas sobre 3 quantidades.\r\n\r\n"
        "O Desconto efetivo aplicado será de 3,75%.")))
        << hook->texts().join(u'|').toStdString();

    f->executaEditorItem = [](backoffice::items::TFormCadItem &e) {
        // With 7 units, 7 - 5 = 2 earn the discount: 2 x 10,00 x 10 % = 2,00 of 70,00, which
        // rounds to 2,86 %.
        e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("7"));
        e.KvDBEditQuantidadeExit();
        e.BitBtnGravarClick();
        return e.result();
    };
    hook->clear();
    f->produtos->BitBtnAlterarClick();
    auto &itens = f->dados.cdsNFV_Item;
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(7));
    // The line keeps its table, as part of the quantity still earns it.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger(), 8);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "O Desconto de 10% da Tabela de Preços será aplicado apenas sobre 2 quantidades.\r\n\r\n"
        "O Desconto efetivo aplicado será de 2,86%.")))
        << hook->texts().join(u'|').toStdString();

    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = null where ID_CLIENTE = 1"));
    Executa(c, QStringLiteral("delete from TB_EST_TAB_PRECO where ID_TAB_PRECO = 8"));
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
}

// Table 9 works on the unit price (ALTERAR '1') and has no minimum, so the price falls from 10,00
// to 9,00 instead of a discount being shown. A price typed afterwards must stand and not have the
// ten percent taken off again.
TEST_F(FormNFVendaTest, AUnitPriceTypedUnderATableThroughTheUnitValueStandsAsTyped)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral(
                   "update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, "
                   "VL_OPERACAO, QTD_ACIMA, ALTERAR) values (9, 'UNITARIO DEZ', 'A', '0', 10, 0, '1') "
                   "matching (ID_TAB_PRECO)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = 9 where ID_CLIENTE = 1"));
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    std::unique_ptr<TFormNFVenda> f;
    ASSERT_NE(AbreVendaFaturada(f), nullptr);
    ASSERT_EQ(f->Tabela_Preco(), 9);
    auto &itens = f->dados.cdsNFV_Item;
    itens.first();
    // 10,00 less the table's ten percent
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency(9));

    f->executaEditorItem = [](backoffice::items::TFormCadItem &e) {
        // Had the table been applied once more to the 20,00 typed, the line would come back with
        // 18,00.
        e.findChild<QLineEdit *>(QStringLiteral("KvDBEditUnitario"))->setText(QStringLiteral("20,00"));
        e.KvDBEditUnitarioExit();
        e.BitBtnGravarClick();
        return e.result();
    };
    f->produtos->BitBtnAlterarClick();
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency(20))
        << hook->texts().join(u'|').toStdString();

    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = null where ID_CLIENTE = 1"));
    Executa(c, QStringLiteral("delete from TB_EST_TAB_PRECO where ID_TAB_PRECO = 9"));
    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
}

// Changes the first line from two to five units and then cancels a second change. The line must
// keep its place and number, and the totals follow only the change that was confirmed.
TEST_F(FormNFVendaTest, LineChangedThroughTheEditor)
{
    auto f = AbreComDuasLinhas();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), Currency(40));
    // the first line to five units
    f->executaEditorItem = [](backoffice::items::TFormCadItem &e) {
        e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("5"));
        e.KvDBEditQuantidadeExit();
        e.BitBtnGravarClick();
        return e.result();
    };
    f->dados.cdsNFV_Item.first();
    f->produtos->BitBtnAlterarClick();
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    f->dados.cdsNFV_Item.first();
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(5));
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 1);
    // 5 x 10,00 + 4 x 5,00 = 70,00.
    EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), Currency(70));
    EXPECT_EQ(f->totais->KvDBEditTotalProd->text(), QStringLiteral("70,00"));
    // the editor cancelled: the line as it was
    f->executaEditorItem = [](backoffice::items::TFormCadItem &e) {
        e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("9"));
        // The quantity is typed and its editor left before the cancel, so the line in the editor
        // has already been worked out again. None of that may stay in the invoice.
        e.KvDBEditQuantidadeExit();
        return int(QDialog::Rejected);
    };
    f->produtos->BitBtnAlterarClick();
    f->dados.cdsNFV_Item.first();
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(5));
    EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), Currency(70));
}

// A recorded invoice with a delivery address and a place of delivery must open with both, without
// asking for a choice or repeating the interstate notice.
TEST_F(FormNFVendaTest, RecordedInvoiceKeepsItsDeliveryAddressAndPlaces)
{
    NotaGravada();
    // Customer 1 gets two addresses, so an opening that looked for the address again would have to
    // show the chooser instead of taking number 72 from the invoice.
    EnderecoEntrega(71, 1, 3550308, QStringLiteral("01001-000"));
    EnderecoEntrega(72, 1, 3106200, QStringLiteral("30110-000"));
    // The recorded invoice is turned into the case wanted: customer 1 of SP, delivered to the
    // address in MG, with customer 6 as the place of delivery.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_NFVENDA set ID_CLIENTE = 1, ENDERECO_ENTREGA = 'S', ID_END_CMPL = 72, "
                           "ID_CLIENTE_ENTREGA = 6 where ID_NFVENDA = 50"));
    auto f = Abre(1, 50);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(f->enderecoEntrega->dbchbxEnderecoEntrega->isChecked());
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 72);
    // The state is that of the address and not of the customer, so the recorded invoice stays
    // interstate.
    EXPECT_EQ(f->dados.estado.sEstado, QStringLiteral("MG"));
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("6102"));
    EXPECT_EQ(f->locais->EditEntrega->text(), QStringLiteral("CONSUMIDOR MINEIRO"));
    EXPECT_FALSE(f->PanelLocais->isHidden());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    // leaving the customer panel again keeps the address of the same customer
    f->destinatario->PanelClienteExit();
    EXPECT_EQ(f->enderecoEntrega->iID_END_CMPL, 72);
    EXPECT_EQ(f->dados.estado.sEstado, QStringLiteral("MG"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_END_CMPL")).asInteger(), 72);
}

// An invoice cannot be opened for change while its customer or its carrier is inactive. The two
// are tried one after the other on the same invoice, and cloning it is still allowed.
TEST_F(FormNFVendaTest, ChangedInvoiceOfAnInactiveCustomerOrCarrierIsNotOpened)
{
    auto &c = test::TestDatabase::instance().connection();
    NotaGravada();
    Executa(c, QStringLiteral("update TB_CLIENTE set STATUS = 'I' where ID_CLIENTE = 2"));
    auto f = Abre(1, 50);
    EXPECT_FALSE(f->FormShow());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cliente inativo, essa NF não pode ser alterada.")});
    // the clone of it still opens (a new invoice; the customer is chosen again)
    hook->clear();
    auto clone = Abre(0, 0, 50);
    EXPECT_TRUE(clone->FormShow());

    // The customer is made active again, so that the inactive carrier is the only thing left to
    // stop the opening.
    Executa(c, QStringLiteral("update TB_CLIENTE set STATUS = 'A' where ID_CLIENTE = 2"));
    Executa(c, QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, "
                              "ID_CIDADE) values (92, 'TRANSPORTES PARADOS', '11.444.777/0001-61', 'I', 34, "
                              "3550308) matching (ID_FORNEC)"));
    Executa(c, QStringLiteral(
                   "update or insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC) values (50, 92) "
                   "matching (ID_NFVENDA)"));
    hook->clear();
    auto g = Abre(1, 50);
    EXPECT_FALSE(g->FormShow());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Transportador inativo, essa NF não pode ser alterada.")});
}

// The section that holds the keyboard focus is highlighted, and moving to another section must
// take the highlight along. The highlight follows real focus changes, so the window is shown and
// activated.
TEST_F(FormNFVendaTest, SectionWithTheFocusIsHighlighted)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    // a line, so that the header's totals editors take the focus
    EscolheNatureza(*f, QStringLiteral("5102"));
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("1"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    f->destinatario->EditCliente->setFocus();
    QApplication::processEvents();
    // Without focus from the platform nothing below could happen, so the test is skipped rather
    // than failed.
    if (QApplication::focusWidget() != f->destinatario->EditCliente)
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_TRUE(f->PanelDestinatario->destacada());
    EXPECT_FALSE(f->PanelCalculoImp->destacada());
    // The taxes section must be open before its freight editor can take the focus.
    f->PanelCalculoImp->abre(true);
    f->totais->KvDBEditFrete->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f->PanelCalculoImp->destacada());
    EXPECT_FALSE(f->PanelDestinatario->destacada());
    f->hide();
}

namespace {

// Types a text one character at a time through key events. Setting the text from code would go
// round the editors' filters, which are what the tests using this look at.
void Digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

// Writes a date the way the date editors show it, day first with four digits for the year.
QString DataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The emission date's keys: Enter goes on to the exit date while the recipient is open and to the lines'
// "Incluir" once it is closed; F7 opens and closes the recipient. The series box says where series are made.
TEST_F(FormNFVendaTest, EmissionDateKeysAndTheSeriesHint)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    f->show();
    EXPECT_EQ(f->emissaoNota->dblSerieModelo->toolTip(),
              QStringLiteral("Para criar uma nova série e modelo, entre na configuração da nota fiscal "));
    auto *emissao = f->emissaoNota->KvDBEditDtEmissao;
    // Press and release are sent apart, because F7 acts on the release while Enter acts on the
    // press.
    auto tecla = [emissao](QEvent::Type tipo, int codigo) {
        QKeyEvent k(tipo, codigo, Qt::NoModifier);
        QApplication::sendEvent(emissao, &k);
    };
    ASSERT_TRUE(f->PanelDestinatario->aberta());
    // The focus is put back on the emission date before each key, since the key before may have
    // moved it.
    emissao->setFocus();
    tecla(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->emissaoNota->KvDBEditDtSaida);
    emissao->setFocus();
    tecla(QEvent::KeyPress, Qt::Key_F7);
    tecla(QEvent::KeyRelease, Qt::Key_F7);
    EXPECT_FALSE(f->PanelDestinatario->aberta());
    emissao->setFocus();
    tecla(QEvent::KeyPress, Qt::Key_Return);
    // The exit date is part of the path only while the recipient is open; with it closed, Enter
    // goes past it to the lines.
    EXPECT_EQ(f->focusWidget(), f->produtos->BitBtnNovo);
    // The release alone opens the section again, which shows that it is the release that switches
    // it.
    tecla(QEvent::KeyRelease, Qt::Key_F7);
    EXPECT_TRUE(f->PanelDestinatario->aberta());
    f->hide();
}

// The series box stays hidden behind its label: a click on the label of a new invoice opens it, choosing a
// series closes it again with the series and its next number in the labels; a recorded invoice's label
// opens nothing. Entering the emission date puts the caret at its start.
TEST_F(FormNFVendaTest, SeriesBoxOpensFromItsLabelOnANewInvoice)
{
    // A whole click is sent, press and release, at a point inside the label.
    auto clica = [](QWidget *w) {
        QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &solta);
    };
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        f->show();
        // The window is made the active one so that the focus can pass to the series box when it
        // opens.
        QApplication::setActiveWindow(f.get());
        auto *caixa = f->emissaoNota->dblSerieModelo;
        EXPECT_FALSE(caixa->isVisible());
        clica(f->emissaoNota->LabelSerie);
        EXPECT_TRUE(caixa->isVisible());
        EXPECT_TRUE(caixa->isEnabled());
        EXPECT_EQ(f->focusWidget(), caixa);
        // The series chosen has no number yet, so its question must be answered, or the series
        // would not be taken.
        f->perguntaNumeroSerie = []() -> std::optional<QString> { return QStringLiteral("500"); };
        caixa->setCurrentIndex(1);
        f->emissaoNota->dblSerieModeloExit();
        EXPECT_FALSE(caixa->isVisible());
        // The label takes the text of the box, which is hidden again, so that the user still sees
        // the series.
        EXPECT_EQ(f->emissaoNota->LabelSerie->text(), caixa->currentText());
        EXPECT_EQ(f->emissaoNota->LabelNumeroNF->text(), QStringLiteral("Nº 000000500"));
        // the caret at the start of the emission date
        auto *emissao = f->emissaoNota->KvDBEditDtEmissao;
        // The caret is put at the end and the focus moved elsewhere first. The 0 found afterwards
        // is then the effect of entering the editor and not where the caret already was.
        emissao->setCursorPosition(emissao->text().size());
        f->natureza->EditNatOperacao->setFocus();
        emissao->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(emissao->cursorPosition(), 0);
        f->hide();
    }
    NotaGravada();
    auto f = Abre(1, 50);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    f->show();
    // The series of a recorded invoice is settled along with its number, so the same click must
    // leave the box hidden.
    clica(f->emissaoNota->LabelSerie);
    EXPECT_FALSE(f->emissaoNota->dblSerieModelo->isVisible());
    f->hide();
}

// A negative weight or volume is refused with its message and becomes 0; while the window closes it tells
// nothing.
TEST_F(FormNFVendaTest, NegativeWeightsBecomeZeroAndTheClosingWindowSaysNothing)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    // The three editors follow the same rule, so they go through the same steps, with the messages
    // cleared in between.
    for (QLineEdit *e : {f->transporte->KvDBEditPesoBruto, f->transporte->KvDBEditPesoLiquido,
                         f->transporte->KvDBEditQtdVolumes}) {
        hook->clear();
        e->setText(QStringLiteral("-3"));
        Q_EMIT e->editingFinished();
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Este campo não pode aceitar valor negativo.")});
        EXPECT_EQ(e->text(), QStringLiteral("0,00"));
    }
    // The mark the window carries while closing is set by hand. Leaving an editor is part of
    // closing a window, and the user should not get a message about a value that is being dropped.
    f->dados.estado.bshowing = true;
    hook->clear();
    f->transporte->KvDBEditPesoBruto->setText(QStringLiteral("-3"));
    Q_EMIT f->transporte->KvDBEditPesoBruto->editingFinished();
    EXPECT_TRUE(hook->texts().isEmpty());
    f->dados.estado.bshowing = false;
}

// Follows the rules between the two dates: how far ahead the emission may go, the exit not coming
// before the emission, and what empty and impossible dates do.
TEST_F(FormNFVendaTest, EmissionAndExitDates)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    // The dates are counted from the server's day that the window itself uses, so the test holds
    // on whatever day it runs.
    const QDate hoje = f->dataServidor();
    // A null date comes back as an invalid QDate, which lets the test ask for an empty field with
    // isValid().
    auto data = [&f](const char *campo) {
        const auto &c = f->dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo));
        return c.isNull() ? QDate() : c.asDateTime().date();
    };
    // the exit date two days ahead limits the emission to two days ahead
    f->emissaoNota->KvDBEditDtSaida->setText(DataTexto(hoje.addDays(2)));
    f->emissaoNota->KvDBEditDtSaidaExit();
    EXPECT_EQ(data("DT_SAIDA"), hoje.addDays(2));
    hook->clear();
    f->emissaoNota->KvDBEditDtEmissao->setText(DataTexto(hoje.addDays(5)));
    f->emissaoNota->KvDBEditDtEmissaoExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Data maior que a permitida (2 dia(s))")});
    // The refused date, five days ahead, leaves the emission where it was, on today. One day ahead
    // is within the limit and is taken.
    EXPECT_EQ(data("DT_EMISSAO"), hoje);
    f->emissaoNota->KvDBEditDtEmissao->setText(DataTexto(hoje.addDays(1)));
    f->emissaoNota->KvDBEditDtEmissaoExit();
    EXPECT_EQ(data("DT_EMISSAO"), hoje.addDays(1));
    // an exit before the emission takes the emission date
    hook->clear();
    f->emissaoNota->KvDBEditDtSaida->setText(DataTexto(hoje));
    f->emissaoNota->KvDBEditDtSaidaExit();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("A data de saída não pode ser menor que a data de emissão.")});
    EXPECT_EQ(data("DT_SAIDA"), hoje.addDays(1));
    EXPECT_EQ(f->emissaoNota->KvDBEditDtSaida->text(), DataTexto(hoje.addDays(1)));
    // an exit date before today sets no limit; the exit then moves to the emission
    f->emissaoNota->KvDBEditDtEmissao->setText(DataTexto(hoje.addDays(-5)));
    f->emissaoNota->KvDBEditDtEmissaoExit();
    f->emissaoNota->KvDBEditDtSaida->setText(DataTexto(hoje.addDays(-3)));
    f->emissaoNota->KvDBEditDtSaidaExit();
    ASSERT_EQ(data("DT_SAIDA"), hoje.addDays(-3));
    hook->clear();
    f->emissaoNota->KvDBEditDtEmissao->setText(DataTexto(hoje.addDays(10)));
    f->emissaoNota->KvDBEditDtEmissaoExit();
    EXPECT_EQ(data("DT_EMISSAO"), hoje.addDays(10));
    // With no limit in force, ten days ahead is accepted. The exit, three days ago, would then
    // come before it, so it moves to the same day and the message says why.
    EXPECT_EQ(data("DT_SAIDA"), hoje.addDays(10));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("A data de saída não pode ser menor que a data de emissão.")});
    // an empty emission is today
    f->emissaoNota->KvDBEditDtEmissao->clear();
    f->emissaoNota->KvDBEditDtEmissaoExit();
    EXPECT_EQ(data("DT_EMISSAO"), hoje);
    // an empty exit date empties the hour; a date that does not exist is refused
    f->emissaoNota->KvDBEditHrSaida->setText(QStringLiteral("10:00:00"));
    f->emissaoNota->KvDBEditHoraSaidaExit();
    f->emissaoNota->KvDBEditDtSaida->clear();
    f->emissaoNota->KvDBEditDtSaidaExit();
    EXPECT_FALSE(data("DT_SAIDA").isValid());
    EXPECT_TRUE(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("HR_SAIDA")).isNull());
    hook->clear();
    f->emissaoNota->KvDBEditHrSaida->setText(QStringLiteral("10:00:00"));
    f->emissaoNota->KvDBEditHoraSaidaExit();
    // A day that February does not have. The field stays empty, and the text is kept for the user
    // to correct.
    f->emissaoNota->KvDBEditDtSaida->setText(QStringLiteral("31/02/2026"));
    f->emissaoNota->KvDBEditDtSaidaExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Data inválida")});
    EXPECT_FALSE(data("DT_SAIDA").isValid());
    // the hour stays; the text typed stays selected in the editor
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("HR_SAIDA")).value().toTime(), QTime(10, 0));
    EXPECT_EQ(f->emissaoNota->KvDBEditDtSaida->selectedText(), QStringLiteral("31/02/2026"));
}

// With the promotion lock on, a new discount on the invoice needs the supervisor's password, asked
// through a callback that the test answers. The second part types into the amount editors to check
// which characters they let in.
TEST_F(FormNFVendaTest, DiscountUnderThePromotionLockAndAmountKeys)
{
    Parametro(QStringLiteral("NFV_BLOQ_DESCONTO_PROMOCAO"), QStringLiteral("1"));
    auto f = AbreComDuasLinhas(); // 40,00
    // Counts the times the password is asked. `senhaCerta` is read at each call, so the same
    // callback can refuse first and accept later.
    int pedidos = 0;
    bool senhaCerta = false;
    f->pedeSenhaSupervisor = [&] {
        ++pedidos;
        return senhaCerta;
    };
    const QString aviso =
        QStringLiteral("A opção \"Bloquear desconto em itens na promoção\" está ativada, dessa "
                       "forma só permite efetuar desconto na venda sob senha do supervisor.");
    // a new discount without the password: the old one stays
    f->totais->KvDBEditDescontoEnter();
    f->totais->KvDBEditDesconto->setText(QStringLiteral("5"));
    hook->clear();
    f->totais->KvDBEditDescontoExit();
    EXPECT_EQ(hook->texts(), QStringList{aviso});
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(Cab(*f, "VLR_DESC"), Currency());
    EXPECT_EQ(f->totais->KvDBEditDesconto->text(), QStringLiteral("0,00"));
    // with it
    senhaCerta = true;
    f->totais->KvDBEditDesconto->setText(QStringLiteral("5"));
    f->totais->KvDBEditDescontoExit();
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(Cab(*f, "VLR_DESC"), Currency(5));
    // the same discount again asks nothing
    f->totais->KvDBEditDescontoEnter();
    // "5,00" is the same amount as the 5 already accepted, though written differently: the
    // comparison is between values, so neither message nor password comes.
    f->totais->KvDBEditDesconto->setText(QStringLiteral("5,00"));
    hook->clear();
    f->totais->KvDBEditDescontoExit();
    EXPECT_EQ(pedidos, 2);
    EXPECT_TRUE(hook->texts().isEmpty());
    Parametro(QStringLiteral("NFV_BLOQ_DESCONTO_PROMOCAO"), QString());

    // the amount editors take digits and the comma, the discount one minus sign
    f->totais->KvDBEditFrete->clear();
    // Of "1a2-,5x" only the digits and the comma stay, because a freight cannot be negative.
    Digita(f->totais->KvDBEditFrete, QStringLiteral("1a2-,5x"));
    EXPECT_EQ(f->totais->KvDBEditFrete->text(), QStringLiteral("12,5"));
    f->totais->KvDBEditDesconto->clear();
    // The discount lets one minus sign in, for percentages; the second one and the percent sign
    // are dropped.
    Digita(f->totais->KvDBEditDesconto, QStringLiteral("-1-0%"));
    EXPECT_EQ(f->totais->KvDBEditDesconto->text(), QStringLiteral("-10"));
}

// On an ordinary invoice the ICMS is worked out and its editor is read-only. Once the invoice is a
// complement of invoice 77, the amount is typed, and it must reach the line as well as the header.
TEST_F(FormNFVendaTest, ComplementTakesItsTaxesByHand)
{
    NotaGravada();
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EXPECT_TRUE(f->totais->KvDBEditICMS->isReadOnly());
    EscolheNatureza(*f, QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("2"));
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("1"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    // The static helper fits the callback's type as it is, so it is installed without a lambda.
    respostaDialogo = EscolheOrigem77;
    f->referencias->btnComplementoClick();
    ASSERT_TRUE(f->dados.estado.bCamposImpostosManual);
    EXPECT_FALSE(f->totais->KvDBEditICMS->isReadOnly());
    f->totais->KvDBEditICMS->setText(QStringLiteral("12,34"));
    // There is one line, so the whole 12,34 falls on it; the header's amount then agrees with the
    // sum of its lines.
    f->totais->KvDBEditImpostoManualExit(f->totais->KvDBEditICMS);
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_ICMS")).asCurrency(),
              Currency::fromDouble(12.34));
    EXPECT_EQ(Cab(*f, "VLR_ICMS"), Currency::fromDouble(12.34));
    EXPECT_EQ(f->totais->KvDBEditICMS->text(), QStringLiteral("12,34"));
}

// A CNPJ that belongs to no customer but to a supplier is typed. The window says that the customer
// was not found and, with the questions answered Yes, registers the supplier as a customer and
// puts it on the invoice.
TEST_F(FormNFVendaTest, SupplierWithTheTypedCnpjBecomesTheCustomer)
{
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral(
                "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, ID_CIDADE) "
                "values (93, 'DISTRIBUIDORA PAULISTA LTDA', '33.000.167/0001-01', 'A', 1, 3550308) "
                "matching (ID_FORNEC)"));
    // the fixture's customers took their keys by hand
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("alter sequence GEN_TB_CLIENTE_ID restart with 100"));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EscolheNatureza(*f, QStringLiteral("5102"));
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    // The CNPJ is typed in digits only, while the supplier's record keeps it with punctuation.
    f->destinatario->EditCliente->setText(QStringLiteral("33000167000101"));
    f->destinatario->PanelClienteExit();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Cliente não encontrado")))
        << hook->texts().join(u'|').toStdString();
    const int novo = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    EXPECT_GE(novo, 100) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->destinatario->EditCliente->text(), QStringLiteral("DISTRIBUIDORA PAULISTA LTDA"));
    // Exactly one company record was made, with the punctuated CNPJ.
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from TB_CLI_PJ where CNPJ = '33.000.167/0001-01'")).toInt(), 1);
}

// The menu of the customer box has search modes and a switch for the trade name. Choosing a mode
// turns the trade name off and searches at once with the text already typed.
TEST_F(FormNFVendaTest, CustomerSearchMenuModesAndTradeName)
{
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    auto *fantasia = f->findChild<QAction *>(QStringLiteral("ProcurarpeloNomeFantasia1"));
    ASSERT_NE(fantasia, nullptr);
    // The menu is reached through the action's parent, since it is the same menu that holds the
    // modes.
    auto *menu = qobject_cast<QMenu *>(fantasia->parent());
    ASSERT_NE(menu, nullptr);
    fantasia->setChecked(true);
    EXPECT_TRUE(f->destinatario->m_nomeFantasia);
    QAction *contendo = nullptr;
    // The mode has no name of its own to search for, so it is found by the text the user sees.
    for (QAction *a : menu->actions())
        if (a->text() == QLatin1String("Contendo"))
            contendo = a;
    ASSERT_NE(contendo, nullptr);
    // The words are in the opposite order to the names, so a search for the text as a whole would
    // find nothing.
    f->destinatario->EditCliente->setText(QStringLiteral("silva maria"));
    contendo->trigger();
    EXPECT_FALSE(fantasia->isChecked());
    EXPECT_FALSE(f->destinatario->m_nomeFantasia);
    EXPECT_EQ(f->destinatario->modoPesquisa, backoffice::sale_form::TModoPesquisa::Contendo);
    EXPECT_EQ(f->destinatario->cdsCliente.recordCount(), 2); // both words, in any order
    // the nature panel keeps its own mode
    EXPECT_EQ(f->natureza->modoNatureza, backoffice::sale_form::TModoPesquisa::ComecandoCom);
}

// A nature's observation is copied into the invoice's additional data when the nature is chosen.
// Choosing the same nature twice must not write it twice.
TEST_F(FormNFVendaTest, NatureObservationGoesIntoTheAdditionalDataOnce)
{
    Executa(
        test::TestDatabase::instance().connection(),
        QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR, OBSERVACAO) "
                       "values (5, 'VENDA COM OBSERVACAO', '5102', 'A', 'F', 'MERCADORIA COM GARANTIA DE "
                       "90 DIAS')"));
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EscolheNatureza(*f, QStringLiteral("VENDA COM OBSERVACAO"));
    EscolheNatureza(*f, QStringLiteral("VENDA COM OBSERVACAO"));
    const QString texto = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
    EXPECT_EQ(texto.count(QStringLiteral("MERCADORIA COM GARANTIA DE 90 DIAS")), 1) << texto.toStdString();
    // The editor on screen must show the same text as the field, since the copy is made by the
    // program and not typed.
    EXPECT_EQ(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(), texto);
}

// Follows a customer's price table from the line it prices to the recorded invoice and back. The
// invoice keeps the table it was sold under, even when the customer no longer has it.
TEST_F(FormNFVendaTest, CustomerPriceTablePricesTheLineAndComesBackWithTheInvoice)
{
    auto &c = test::TestDatabase::instance().connection();
    // Table 7 takes ten percent off as a discount on the line (ALTERAR '0') and has no minimum
    // quantity, so every unit earns it.
    Executa(c, QStringLiteral(
                   "update or insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, "
                   "VL_OPERACAO, QTD_ACIMA, ALTERAR) values (7, 'ATACADO DEZ', 'A', '0', 10, 0, '0') "
                   "matching (ID_TAB_PRECO)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = 7 where ID_CLIENTE = 1"));
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));

    // price tables off: the frame stays hidden and the customer's table is not taken
    {
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        EscolheNatureza(*f, QStringLiteral("5102"));
        EscolheCliente(*f, QStringLiteral("1"));
        // isHidden tells the frame's own state, which is needed here because the window itself is
        // not on screen.
        EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("fraPesqTabelaPrecos"))->isHidden());
        EXPECT_EQ(f->Tabela_Preco(), 0);
    }

    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QStringLiteral("S"));
    std::unique_ptr<TFormNFVenda> f;
    auto *faturamento = AbreVendaFaturada(f);
    ASSERT_NE(faturamento, nullptr);
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("fraPesqTabelaPrecos"))->isHidden());
    EXPECT_EQ(f->Tabela_Preco(), 7) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->fraPesqTabelaPrecos->edtTab_Preco->text(), QStringLiteral("ATACADO DEZ"));
    // 2 x 10,00 with the table's ten percent off
    f->dados.cdsNFV_Item.first();
    // 2 x 10,00 = 20,00, of which ten percent is 2,00; the unit price stays at 10,00.
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency(2))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger(), 7);

    PagaAVista(*faturamento);
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    ASSERT_EQ(f->result(), int(QDialog::Accepted)) << hook->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    EXPECT_EQ(
        Valor(QStringLiteral("select ID_TAB_PRECO from TB_NFVENDA where ID_NFVENDA = %1").arg(id)).toInt(),
        7);

    // the recorded invoice opens with its table, even after the customer's changed
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TAB_PRECO = null where ID_CLIENTE = 1"));
    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(g->Tabela_Preco(), 7);
    EXPECT_EQ(g->fraPesqTabelaPrecos->edtTab_Preco->text(), QStringLiteral("ATACADO DEZ"));

    // a table with a minimum quantity: no new line while a line has no quantity
    Executa(c, QStringLiteral("update TB_EST_TAB_PRECO set QTD_ACIMA = 5 where ID_TAB_PRECO = 7"));
    auto h = Abre(1, id);
    ASSERT_TRUE(h->FormShow()) << hook->texts().join(u'|').toStdString();
    auto &itens = h->dados.cdsNFV_Item;
    itens.first();
    itens.edit();
    // The quantity is set to zero straight in the dataset, since the line editor is not what is
    // being tested here.
    itens.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency());
    itens.post();
    const int linhas = itens.recordCount();
    hook->clear();
    h->produtos->BitBtnNovoClick();
    EXPECT_EQ(itens.recordCount(), linhas);
    // Only part of the message is looked for, and the number of lines shows that the editor added
    // none.
    EXPECT_TRUE(hook->texts().join(u'|').contains(QStringLiteral("quantidade mínima")))
        << hook->texts().join(u'|').toStdString();
    Executa(c, QStringLiteral("update TB_EST_TAB_PRECO set QTD_ACIMA = 0 where ID_TAB_PRECO = 7"));

    Parametro(QStringLiteral("NFE_USAR_TABELA_PRECO"), QString());
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QString());
}

namespace {

// The item grid's keys: Ctrl+Delete does nothing, Delete asks to delete the line, Enter opens the line for
// change and Insert opens the editor for a new line (each editor here cancelled).
TEST_F(FormNFVendaTest, TheItemGridsKeysPressTheSectionsButtons)
{
    // The keys go to the grid as events, and the replaced editor notes in which mode it was
    // opened: "S" for a change, another value for a new line.
    auto f = AbreComDuasLinhas();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    QStringList editores;
    f->executaEditorItem = [&editores](backoffice::items::TFormCadItem &e) {
        editores << e.sAlteracao;
        return int(QDialog::Rejected);
    };
    auto *grade = f->produtos->DBGridItens;
    auto tecla = [grade](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(grade, &e);
        QApplication::processEvents();
    };
    hook->clear();
    // The answer No is queued before Ctrl+Delete, so even if that key did ask, the line would be
    // kept and the message would give it away.
    hook->answers = {platform::AnswerNo};
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
    // The plain Delete asked, and the No kept both lines.
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);

    tecla(Qt::Key_Return);
    ASSERT_EQ(editores.size(), 1);
    EXPECT_EQ(editores.last(), QStringLiteral("S"));
    tecla(Qt::Key_Insert);
    ASSERT_EQ(editores.size(), 2);
    // The same editor opens for a new line, and since it is cancelled the list still has two
    // lines.
    EXPECT_NE(editores.last(), QStringLiteral("S"));
    EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
}

// With no line the invoice can be neither changed, deleted, saved nor given totals: "&Alterar", "&Excluir",
// "&Finalizar" and the products, freight, insurance, discount and other-expenses editors follow the list.
TEST_F(FormNFVendaTest, TheSaveAndTheHeaderTotalsFollowTheLines)
{
    // A nature and a customer are chosen first, so the only thing missing from the invoice is a
    // line and the disabled controls can have no other cause.
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    EscolheNatureza(*f, QStringLiteral("5102"));
    EscolheCliente(*f, QStringLiteral("1"));
    // One list serves the three checks: disabled with no line, enabled with one, and disabled
    // again once it is deleted. The name of the control at fault is shown when a check fails.
    const std::vector<QWidget *> controles = {f->produtos->BitBtnAlterar,  f->produtos->BitBtnExcluir,
                                              f->BitBtnImprimir,           f->totais->KvDBEditTotalProd,
                                              f->totais->KvDBEditFrete,    f->totais->KvDBEditSeguro,
                                              f->totais->KvDBEditDesconto, f->totais->KvDBEditOutrasDesp};
    for (QWidget *w : controles)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("1"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    for (QWidget *w : controles)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    hook->answers = {platform::AnswerYes};
    // The selected line is the only one, and the queued Yes confirms its deletion, which brings
    // the invoice back to the empty state.
    f->produtos->BitBtnExcluirClick();
    ASSERT_TRUE(f->dados.cdsNFV_Item.isEmpty());
    for (QWidget *w : controles)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

} // namespace
