// The sale invoice window's billing layouts (one payment form or several payments), the products total
// typed in the taxes section, the nature's future-delivery and export buttons and the pickup and delivery
// panels' data.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/painel_exportacao_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_locais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_totais_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

namespace {

// Fixture for the sale window with the modal parts replaced by callbacks, so a test runs from
// opening to assertion with no one at the screen. Most tests start from AbreComDuasLinhas and then
// call the window's handlers directly or send it real key and focus events. The messages shown go
// to `hook`, which also supplies the answers to questions, so a test queues its answer before the
// step that asks.
class FormNFVendaFaturamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One QApplication serves the whole process, so it is created by the first test that finds
        // none and is never deleted. Its argc and argv are static because Qt keeps referring to
        // them for as long as the application lives.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_billing";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        // Installed anew for each test, so the messages and answers of one test do not reach the
        // next.
        hook = test::RecordingMessageHook::install();
    }

    // A new invoice of nature 5102 (or the one `natureza` finds) for customer 1 with 2 x 10,00 and 4 x 5,00,
    // its billing section placed.
    std::unique_ptr<TFormNFVenda> AbreComDuasLinhas(const QString &natureza = QStringLiteral("5102"))
    {
        // Handlers are called by hand here because the window is not shown yet and setText alone
        // raises no key or exit event. The steps keep the order a clerk follows: nature, customer,
        // then lines.
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        // The clock is fixed, so nothing the window derives from today's date depends on the day
        // the test runs.
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        // Takes the place of running the line editor modally: it fills in the product, then the
        // quantity, saves, and returns the dialog's result to the window. The product and quantity
        // are read from the fixture when the editor opens, not when the callback is set, so both
        // members must be filled before each BitBtnNovoClick. The callback holds `this`, so the
        // window must not outlive the fixture.
        f->executaEditorItem = [this](backoffice::items::TFormCadItem &e) {
            e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(produto);
            // Enter makes the editor look the product up; the quantity is typed only after that.
            e.EditProdutoKeyPress(Qt::Key_Return);
            e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(quantidade);
            e.KvDBEditQuantidadeExit();
            e.BitBtnGravarClick();
            return e.result();
        };
        // Any other dialog the window wants to run counts as cancelled at once. A real exec would
        // wait for a user and hang the test.
        f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        // Connected before FormShow, so the billing section is already in place when the opening
        // fills the window.
        LigaFaturamentoEGravacao(*f);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns the window.
        EXPECT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        for (const auto &[campo, texto] : {std::pair{f->natureza->EditNatOperacao, natureza},
                                           std::pair{f->destinatario->EditCliente, QStringLiteral("1")}}) {
            campo->setText(texto);
            // Both boxes are plain line edits, so the pointer tells which section's Enter and exit
            // handlers belong to this round.
            if (campo == f->destinatario->EditCliente) {
                f->destinatario->EditClienteKeyPress(Qt::Key_Return);
                f->destinatario->PanelClienteExit();
            } else {
                f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
                f->natureza->PanelNatOperacaoExit();
            }
        }
        for (const auto &[codigo, qtd] : {std::pair{QStringLiteral("7891000100103"), QStringLiteral("2")},
                                          std::pair{QStringLiteral("7891000100110"), QStringLiteral("4")}}) {
            // Set before the click, because BitBtnNovoClick runs the editor callback, which reads
            // these two members. The lines come to 2 x 10,00 + 4 x 5,00 = 40,00, the total
            // TypedProductsTotal starts from.
            produto = codigo;
            quantidade = qtd;
            f->produtos->BitBtnNovoClick();
        }
        // A line the editor refused shows here as a wrong count, with the messages that explain
        // it, before the test's own checks can mislead.
        EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
        return f;
    }

    // The billing section as its concrete widget. The cast result is dereferenced at once, so call
    // this only on a window that has been through LigaFaturamentoEGravacao.
    static backoffice::payments::TFaturamentoNFVendaWidget &Faturamento(TFormNFVenda &f)
    {
        return *qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
    }

    // A header field as Currency, with null read as zero. A comparison with Currency() therefore
    // holds for an id that is null as well as for one stored as 0, and the tests use it for
    // "nothing chosen". Ids are compared through it too, so their expected values are Currency as
    // well.
    static Currency Cab(TFormNFVenda &f, const char *campo)
    {
        const auto &c = f.dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo));
        return c.isNull() ? Currency() : c.asCurrency();
    }

    // Unit prices in line order. The walk moves the dataset's own cursor and leaves it past the
    // last line, so a test that needs a current line must position it again afterwards.
    static QList<Currency> Unitarios(TFormNFVenda &f)
    {
        QList<Currency> r;
        auto &itens = f.dados.cdsNFV_Item;
        for (itens.first(); !itens.eof(); itens.next())
            r << itens.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency();
        return r;
    }

    // What the line editor callback types next; AbreComDuasLinhas changes them before each line.
    QString produto, quantidade;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// Switches the billing section to several payments and back, checking the same six controls each
// way, so a control that is hidden but not restored is caught. The window is not shown in this
// test, which is why isHidden is used: isVisible would be false for every child of a window not on
// screen.
TEST_F(FormNFVendaFaturamentoTest, PaymentsAndSingleFormLayouts)
{
    auto f = AbreComDuasLinhas();
    auto &fat = Faturamento(*f);
    // a new invoice opens in the single-form layout
    EXPECT_EQ(f->PanelFatura->rotulo->text(), QStringLiteral("Faturamento"));
    EXPECT_FALSE(fat.dblFormaPagtoSis->isHidden());

    f->AlternaPainelPagamentos(true);
    EXPECT_EQ(f->PanelFatura->rotulo->text(), QStringLiteral("Pagamentos"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{fat.dblFormaPagtoSis, fat.dblParcelamento, fat.dblPlanoContas,
                                          fat.LabelFatura, fat.LabelParcelamento, fat.LabelPlanoConta})
        EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(fat.paineis->currentWidget(), fat.DBGridPagamentos);
    // The grid stays enabled so the instalments can still be browsed; it is the cell editor that
    // is switched off.
    EXPECT_TRUE(fat.DBGridFatura->isEnabled());
    EXPECT_FALSE(fat.editorFatura->habilitado()); // the instalments only read

    f->AlternaPainelPagamentos(false);
    EXPECT_EQ(f->PanelFatura->rotulo->text(), QStringLiteral("Faturamento"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{fat.dblFormaPagtoSis, fat.dblParcelamento, fat.dblPlanoContas,
                                          fat.LabelFatura, fat.LabelParcelamento, fat.LabelPlanoConta})
        EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(fat.paineis->currentWidget(), fat.DBGridFatura);
}

// From the instalment grid the keyboard goes on to the complementary information, opening its section when
// it is closed: Tab, Enter on the last cell of the last instalment, and "&Recalcular Parcelas". Down on the
// last instalment and Insert add no instalment.
TEST_F(FormNFVendaFaturamentoTest, InstalmentGridGoesOnToTheComplementaryInformation)
{
    auto f = AbreComDuasLinhas();
    auto &fat = Faturamento(*f);
    // Shown and activated because this test depends on real keyboard focus:
    // QApplication::focusWidget gives null unless a window of the application is active.
    f->show();
    QApplication::setActiveWindow(f.get());
    fat.DBGridFatura->setFocus();
    QApplication::processEvents();
    // Choosing the form and then the plan generates the instalments. A description missing from a
    // list gives index -1, which leaves the combo empty and shows up in the count below.
    fat.dblFormaPagtoSis->setCurrentIndex(fat.dblFormaPagtoSis->findText(QStringLiteral("Prazo")));
    fat.dblParcelamento->setCurrentIndex(fat.dblParcelamento->findText(QStringLiteral("30/60/90 dias")));
    // "30/60/90 dias" gives three instalments, so the grid has rows 0 to 2 and row 2 is the last
    // one in the steps below.
    ASSERT_EQ(f->dados.CDSCONTA_RECEBER.recordCount(), 3) << hook->texts().join(u'|').toStdString();
    ASSERT_TRUE(f->PanelFatura->aberta());
    ASSERT_TRUE(fat.DBGridFatura->isEnabled());
    auto *complemento = f->findChild<QWidget *>(QStringLiteral("dbredtINF_COMP_EDIT"));
    ASSERT_NE(complemento, nullptr);
    auto *grade = fat.DBGridFatura;
    // Puts the keyboard on one cell. The grid takes the focus first, so a cell editor left open by
    // an earlier step does not receive the next key.
    auto celula = [grade](int linha, int coluna) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QApplication::processEvents();
    };
    // The key goes to whatever has the focus at that moment, not to the grid. That way a second
    // Enter reaches the cell editor the first one opened, as it would from a keyboard.
    auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    };

    // no instalment is added from the last one
    celula(2, 0);
    ASSERT_EQ(QApplication::focusWidget(), grade);
    // Down past the last row and Insert are the usual ways to append a row in a data grid; here
    // both must leave the count at 3 and the current row at 2.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Insert);
    EXPECT_EQ(f->dados.CDSCONTA_RECEBER.recordCount(), 3);
    EXPECT_EQ(grade->currentIndex().row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), grade);
    // Enter in a cell typed into goes on to the next column, from the last one to the next instalment's due
    // date
    const struct
    {
        // Starting cell and the cell expected after the Enter that closes the editor. Columns run
        // from 0 to 3, so {0, 3, 1, 0} is the wrap: Enter in the last column of row 0 lands on
        // column 0 of row 1.
        int linha, coluna, proximaLinha, proximaColuna;
    } celulas[] = {{1, 0, 1, 1}, {0, 3, 1, 0}, {1, 2, 1, 3}};
    for (const auto &c : celulas) {
        SCOPED_TRACE(testing::Message() << "célula " << c.linha << "," << c.coluna);
        celula(c.linha, c.coluna);
        // The first Enter opens the editor in the cell, the second closes it and moves on. The
        // assertion between them makes sure that the second key really went to an editor.
        tecla(Qt::Key_Return);
        ASSERT_NE(fat.editorFatura->editor(), nullptr);
        tecla(Qt::Key_Return);
        EXPECT_EQ(grade->currentIndex().row(), c.proximaLinha);
        EXPECT_EQ(grade->currentIndex().column(), c.proximaColuna);
        EXPECT_EQ(QApplication::focusWidget(), grade);
    }

    // One way of leaving the grid: a name for the trace and the steps that walk it. The steps
    // capture the helpers by reference, so they are valid only inside this test.
    struct Caminho
    {
        const char *nome;
        std::function<void()> anda;
    };
    const Caminho caminhos[] = {
        {"Tab",
         [&] {
             // Tab leaves from the middle of the grid, row 0 and column 1, so it does not step
             // through the remaining cells.
             celula(0, 1);
             tecla(Qt::Key_Tab);
         }},
        {"Enter na última célula",
         [&] {
             // Row 2, column 3 is the last cell of the last instalment. There is no next due date
             // to go to, so the Enter that closes the editor leaves the grid.
             celula(2, 3);
             tecla(Qt::Key_Return); // the CV typed into
             // In a lambda a failed ASSERT returns from the lambda alone; the checks in the loop
             // below still run and report as well.
             ASSERT_NE(fat.editorFatura->editor(), nullptr);
             tecla(Qt::Key_Return);
         }},
        {"Recalcular Parcelas",
         [&] {
             celula(1, 1);
             // The action is triggered directly, so the menu it belongs to need not be opened.
             fat.RecalcularParcelas1->trigger();
             QApplication::processEvents();
         }},
    };
    for (const Caminho &c : caminhos) {
        // Each path is walked with the additional information open and then closed, because moving
        // the focus into a closed section must also open it.
        for (const bool aberta : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (aberta ? ", dados adicionais abertos" : ", fechados"));
            // The button toggles the section, so it is clicked only when the state differs from
            // the one wanted. The previous walk leaves the section open, whatever state it began
            // in.
            if (f->PanelDadosAdicionais->aberta() != aberta)
                f->PanelDadosAdicionais->botao->click();
            ASSERT_EQ(f->PanelDadosAdicionais->aberta(), aberta);
            c.anda();
            EXPECT_EQ(QApplication::focusWidget(), complemento);
            EXPECT_TRUE(f->PanelDadosAdicionais->aberta());
            EXPECT_EQ(f->dados.CDSCONTA_RECEBER.recordCount(), 3);
        }
    }
    EXPECT_EQ(fat.RecalcularParcelas1->text(), QStringLiteral("&Recalcular Parcelas"));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    f->hide();
}

// Coming into the products of an invoice that does not yet say whether they go to a final consumer (straight
// from the header) marks that they do ("Produtos para consumidor final" ticked); a box the user unticked
// stays so.
TEST_F(FormNFVendaFaturamentoTest, EnteringTheProductsMarksThemForAFinalConsumer)
{
    // Built here and not by AbreComDuasLinhas, which goes through the customer and the products;
    // this test needs a header whose PROD_REV is still empty.
    TFormNFVenda f(test::TestDatabase::instance().connection());
    f.agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
    f.executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    LigaFaturamentoEGravacao(f);
    ASSERT_TRUE(f.FormShow()) << hook->texts().join(u'|').toStdString();
    // Trimmed, so padding blanks do not matter in the comparisons.
    const auto prodRev = [&f] {
        return f.dados.CDSNFVENDA.fieldByName(QStringLiteral("PROD_REV")).asString().trimmed();
    };
    f.show();
    QApplication::setActiveWindow(&f);
    // The focus starts in the nature, so that moving it to the products button is a real entry
    // into the section; the mark is made by the focus change, not by a click.
    f.natureza->EditNatOperacao->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(prodRev(), QString());
    ASSERT_FALSE(f.destinatario->DBCheckBoxProd_Rev->isChecked());
    f.produtos->BitBtnNovo->setFocus();
    QApplication::processEvents();
    // The field holds the opposite of the box: "N" in PROD_REV is a ticked "consumidor final", "S"
    // an unticked one.
    EXPECT_EQ(prodRev(), QStringLiteral("N"));
    EXPECT_TRUE(f.destinatario->DBCheckBoxProd_Rev->isChecked());

    f.destinatario->DBCheckBoxProd_Rev->click();
    ASSERT_EQ(prodRev(), QStringLiteral("S"));
    // Leaves the products and comes in a second time. The field now holds "S", which is no longer
    // empty, so the entry must not propose "N" again.
    f.natureza->EditNatOperacao->setFocus();
    QApplication::processEvents();
    f.produtos->BitBtnNovo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(prodRev(), QStringLiteral("S"));
    EXPECT_FALSE(f.destinatario->DBCheckBoxProd_Rev->isChecked());
    f.hide();
}

// One window goes through a chain of states, and each block starts from what the one before left.
// The button and grid are therefore shown or hidden by hand before a step, so that the check after
// it proves what the step did and not an earlier state.
TEST_F(FormNFVendaFaturamentoTest, PaymentFormsButtonFollowsTheSectionAndTheLayoutVersion)
{
    auto f = AbreComDuasLinhas();
    auto &fat = Faturamento(*f);
    // "Múltiplas" chosen: opening the section shows the button
    fat.faturamento().SelecionaFormaPagamento(8);
    // "M" is the usage code of the form of several payments, the one for which the button makes
    // sense.
    ASSERT_EQ(fat.UtilizacaoFormaAtual(), QStringLiteral("M"));
    fat.BitBtnFormasPagamento->hide();
    f->ExpandePainel(f->PanelFatura);
    ASSERT_TRUE(f->PanelFatura->aberta());
    EXPECT_FALSE(fat.BitBtnFormasPagamento->isHidden());

    // the payments grid in sight: opening the recipient hides button, credit and grid
    fat.DBGridPagamentos->show();
    f->ExpandePainel(f->PanelDestinatario);
    EXPECT_TRUE(fat.BitBtnFormasPagamento->isHidden());
    EXPECT_TRUE(fat.btnCreditoCliente->isHidden());
    EXPECT_TRUE(fat.DBGridPagamentos->isHidden());

    // a converted managerial coupon (not conditional) keeps them
    fat.DBGridPagamentos->show();
    fat.BitBtnFormasPagamento->show();
    // Only the first flag is set, so MostraFormasPagamento(false, false) leaves the button in
    // sight. With Prefatura_Condicional set as well, the same call hides it.
    f->dados.estado.Prefatura = true;
    f->MostraFormasPagamento(false, false);
    EXPECT_FALSE(fat.BitBtnFormasPagamento->isHidden());
    f->dados.estado.Prefatura_Condicional = true;
    f->MostraFormasPagamento(false, false);
    EXPECT_TRUE(fat.BitBtnFormasPagamento->isHidden());

    // layout 3.10 with the version check: no payment-forms button
    fat.faturamento().config.sNFeVersao = QStringLiteral("3.10");
    f->MostraFormasPagamento(true, true);
    EXPECT_TRUE(fat.BitBtnFormasPagamento->isHidden());
    fat.faturamento().config.sNFeVersao = QStringLiteral("4.00");
    f->MostraFormasPagamento(true, true);
    EXPECT_FALSE(fat.BitBtnFormasPagamento->isHidden());
}

// The payment-form picker offers the form of several payments (code 8) only when the NF-e layout is 4.00.
TEST_F(FormNFVendaFaturamentoTest, SeveralFormsOfferedOnlyWithLayout400)
{
    for (const auto &[versao, oferece] : {std::pair{"3.10", false}, std::pair{"4.00", true}}) {
        SCOPED_TRACE(versao);
        // Stored before the window is created, since this test is about the list of forms the
        // window opens with.
        test::nfvenda::Parametro(QStringLiteral("NFE-VERSAO"), QString::fromLatin1(versao));
        auto f = AbreComDuasLinhas();
        auto *combo = f->findChild<QComboBox *>(QStringLiteral("dblFormaPagtoSis"));
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 1);
        const auto &formas = Faturamento(*f).faturamento().cdsFormasPgto;
        // Looks for usage "M" among the rows the billing section loaded. The rows are read by
        // index, so the dataset's current record is not involved.
        bool temMultiplas = false;
        for (int i = 0; i < formas.recordCount(); ++i)
            temMultiplas =
                temMultiplas ||
                formas.valueAt(i, formas.fieldByName(QStringLiteral("UTILIZACAO")).index()).toString() ==
                    QLatin1String("M");
        // Checked in two places: the loaded rows here and the combo the user sees below. With 3.10
        // the description of form 8 must not be found in the combo; with 4.00 it must.
        EXPECT_EQ(temMultiplas, oferece);
        EXPECT_EQ(combo->findText(formas
                                      .lookup(QStringLiteral("ID_FMAPGTO"), {QStringLiteral("8")},
                                              QStringLiteral("DESCRICAO"))
                                      .toString()) >= 0,
                  oferece);
    }
    // The parameter is removed at the end, so later tests do not open with the layout of the last
    // round.
    test::nfvenda::Executa(test::TestDatabase::instance().connection(),
                           QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFE-VERSAO'"));
}

// A cash-sale nature (its name says "VISTA"): a new nature registered with its chart account.
static void NaturezaAVista(int idPlanoConta)
{
    Executa(
        test::TestDatabase::instance().connection(),
        QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR, ID_PLANOCTA) "
                       "values (3, 'VENDA A VISTA', '5102', 'A', 'F', ?)"),
        {idPlanoConta > 0 ? QVariant(idPlanoConta) : QVariant()});
}

// Coming into the billing section: on a cash sale with no payment form chosen the form (2, or 1 and plan 1
// with layout 4.00) and the plan of form 2 are proposed; the section opens unless its button took the
// focus, and is highlighted. Another nature proposes nothing.
TEST_F(FormNFVendaFaturamentoTest, EnteringTheBillingOfACashSaleProposesItsPaymentForm)
{
    NaturezaAVista(0);
    struct Caso
    {
        const char *natureza;
        const char *layout;
        // Expected ID_FMAPGTO of the header once the section has been entered.
        int forma; // 0: none chosen
        // Expected ID_PARCELA, with 0 again for none.
        int plano;
    };
    // The layout changes the form proposed and not the plan: the cash sale gets form 1 with 4.00
    // and form 2 with 3.10, both with plan 2. Nature 5405 is no cash sale and stays without
    // either, even with 4.00.
    const Caso casos[] = {
        {"VENDA A VISTA", "4.00", 1, 2}, {"VENDA A VISTA", "3.10", 2, 2}, {"5405", "4.00", 0, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.natureza) + " " + c.layout);
        auto f = AbreComDuasLinhas(QString::fromUtf8(c.natureza));
        auto &fat = Faturamento(*f);
        // Set after the opening and before the focus arrives, because the proposal is made on
        // entering the section.
        fat.faturamento().config.sNFeVersao = QString::fromLatin1(c.layout);
        ASSERT_EQ(Cab(*f, "ID_FMAPGTO"), Currency());
        ASSERT_FALSE(f->PanelFatura->aberta());
        f->show();
        QApplication::setActiveWindow(f.get());
        // The focus starts outside the billing section; otherwise moving it to the section's
        // button would not count as coming in.
        f->destinatario->EditCliente->setFocus();
        QApplication::processEvents();
        // the section's own button takes the focus: the section stays closed
        f->PanelFatura->botao->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(f->PanelFatura->aberta());
        EXPECT_TRUE(f->PanelFatura->destacada());
        // The proposal is made even though the section stays closed. For the 5405 case Cab turns
        // the null field into zero, which equals the expected 0.
        EXPECT_EQ(Cab(*f, "ID_FMAPGTO"), Currency::fromDouble(c.forma));
        EXPECT_EQ(Cab(*f, "ID_PARCELA"), Currency::fromDouble(c.plano));
        // The billing section keeps -1, not 0, when no form is chosen.
        EXPECT_EQ(fat.faturamento().formaSelecionada, c.forma > 0 ? c.forma : -1);
        if (c.forma > 0) {
            EXPECT_EQ(fat.dblFormaPagtoSis->currentData().toInt(), c.forma);
        }
        // Tab on to the payment form opens the section
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(f->PanelFatura->aberta());
        EXPECT_EQ(QApplication::focusWidget(), fat.dblFormaPagtoSis);
        f->hide();
    }
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 3"));
}

// Coming into the export data of a cash export works as coming into the billing section: the payment form
// and plan are proposed and the billing section opens, highlighted.
TEST_F(FormNFVendaFaturamentoTest, EnteringTheExportDataOfACashExportProposesItsPaymentForm)
{
    // The nature is an export by its CFOP 7101 and a cash operation by the "A VISTA" in its
    // description; the test needs both.
    auto &c = test::TestDatabase::instance().connection();
    for (const char *sql :
         {"update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('7101', "
          "'EXPORTACAO', 'S') matching (CFOP)",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (4, "
          "'EXPORTACAO A VISTA', '7101', 'A', 'F')"})
        Executa(c, QString::fromUtf8(sql));
    auto f = AbreComDuasLinhas(QStringLiteral("EXPORTACAO A VISTA"));
    ASSERT_EQ(Cab(*f, "ID_FMAPGTO"), Currency());
    f->show();
    QApplication::setActiveWindow(f.get());
    f->destinatario->EditCliente->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(f->BitBtnExportacao->isHidden());
    // Opens the export panel first, since a field in a hidden panel cannot take the focus.
    f->BitBtnExportacaoClick();
    QWidget *uf = f->pnlExportacao->findChild<QWidget *>(QStringLiteral("dbcbxUF_EMBARQ"));
    ASSERT_NE(uf, nullptr);
    uf->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), uf);
    // The same pair as the 4.00 cash sale in the test before: form 1 with plan 2.
    EXPECT_EQ(Cab(*f, "ID_FMAPGTO"), Currency(1));
    EXPECT_EQ(Cab(*f, "ID_PARCELA"), Currency(2));
    EXPECT_TRUE(f->PanelFatura->aberta());
    EXPECT_TRUE(f->PanelFatura->destacada());
    f->hide();
    Executa(c, QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 4"));
}

// Leaving the payment form: form 1 empties and greys the chart account; any other puts the nature's account
// in; a nature without one keeps the account the invoice holds, and gets the sales account back after form 1.
TEST_F(FormNFVendaFaturamentoTest, PaymentFormOtherThanNoneTakesTheNaturesAccount)
{
    // The parameter is shared by the whole database, so its earlier value is kept here and put
    // back at the end.
    const QString antes =
        shared::LeParametro(test::TestDatabase::instance().connection(), QStringLiteral("CTA_VENDA_MERC"));
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("22"));
    NaturezaAVista(167);
    // Picks an entry by the id it carries. An id missing from the list fails here, where
    // setCurrentIndex(-1) would just empty the combo.
    auto escolhe = [](QComboBox *c, int id) {
        ASSERT_GE(c->findData(id), 0) << id;
        c->setCurrentIndex(c->findData(id));
    };
    {
        SCOPED_TRACE("natureza com conta");
        auto f = AbreComDuasLinhas(QStringLiteral("VENDA A VISTA"));
        auto &fat = Faturamento(*f);
        escolhe(fat.dblFormaPagtoSis, 1);
        // Zero in the window's state stands for no account; the combo is disabled along with it.
        EXPECT_EQ(f->dados.estado.dblPlanoContas, 0);
        EXPECT_FALSE(fat.dblPlanoContas->isEnabled());
        escolhe(fat.dblPlanoContas, 167);
        escolhe(fat.dblFormaPagtoSis, 5);
        EXPECT_TRUE(fat.dblPlanoContas->isEnabled());
        // The account is checked in the window's state and in the combo, which have to agree.
        EXPECT_EQ(f->dados.estado.dblPlanoContas, 167);
        EXPECT_EQ(fat.dblPlanoContas->currentData().toInt(), 167);
    }
    {
        SCOPED_TRACE("natureza sem conta");
        auto f = AbreComDuasLinhas(QStringLiteral("5405"));
        auto &fat = Faturamento(*f);
        // The opening already put the sales account in, as nature 5405 has none of its own.
        EXPECT_EQ(f->dados.estado.dblPlanoContas, 22);
        escolhe(fat.dblFormaPagtoSis, 5);
        EXPECT_EQ(f->dados.estado.dblPlanoContas, 22);
        // An account picked by hand replaces the 22, and choosing form 3 afterwards must not undo
        // that choice.
        escolhe(fat.dblPlanoContas, 167);
        escolhe(fat.dblFormaPagtoSis, 3);
        EXPECT_EQ(f->dados.estado.dblPlanoContas, 167);
        escolhe(fat.dblFormaPagtoSis, 1);
        EXPECT_EQ(f->dados.estado.dblPlanoContas, 0);
        // Form 1 cleared the account, so there is nothing left to keep: the next form brings back
        // the sales account 22 and not the 167 picked earlier by hand.
        escolhe(fat.dblFormaPagtoSis, 5);
        EXPECT_TRUE(fat.dblPlanoContas->isEnabled());
        EXPECT_EQ(f->dados.estado.dblPlanoContas, 22);
        EXPECT_EQ(fat.dblPlanoContas->currentData().toInt(), 22);
    }
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 3"));
    // An empty earlier value is restored by deleting the row, any other by writing it again.
    if (antes.isEmpty())
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'CTA_VENDA_MERC'"));
    else
        Parametro(QStringLiteral("CTA_VENDA_MERC"), antes);
}

// A recorded invoice converted from managerial coupons, without receivables, opened for change: it is posted
// to its nature's chart account, else to the receivables account; an invoice not converted keeps its own.
TEST_F(FormNFVendaFaturamentoTest, ConvertedInvoiceWithoutReceivablesTakesTheNatureOrReceivablesAccount)
{
    // Invoice 50 is recorded afresh for each case and opened for change; the cases differ in
    // whether it was converted and in whether its nature has an account.
    auto &c = test::TestDatabase::instance().connection();
    const QString antes = shared::LeParametro(c, QStringLiteral("CTA_CTAS_RECEBER"));
    Parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("150"));
    struct Caso
    {
        bool convertida;
        int contaNatureza; // 0: none
        int conta;         // the invoice's account once open
    };
    // Converted with no nature account falls back to 150, the receivables parameter set above.
    // Converted with account 167 on the nature takes 167, so the nature comes first. Not
    // converted, the invoice stays without account even though 150 is configured.
    const Caso casos[] = {{true, 0, 150}, {true, 167, 167}, {false, 0, 0}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.convertida) + " " + std::to_string(caso.contaNatureza));
        NotaGravada();
        // Written in every round, with null for none, so the account of one case does not remain
        // in the next.
        Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ID_PLANOCTA = ? where ID_NATOPE = 1"),
                {caso.contaNatureza > 0 ? QVariant(caso.contaNatureza) : QVariant()});
        // A row for the invoice in TB_GR_CONVERTIDO is what makes the window treat it as
        // converted; the Prefatura check below confirms that it was read.
        if (caso.convertida)
            Executa(c, QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (50)"));
        {
            // The window lives in its own block, so it is gone before the rows it was opened on
            // are deleted and the store is prepared again.
            TFormNFVenda f(c);
            // Tag 1 with the invoice's id opens the recorded invoice 50 instead of starting a new
            // one.
            f.Tag = 1;
            f.iID_NFVenda = 50;
            f.agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
            f.executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
            LigaFaturamentoEGravacao(f);
            ASSERT_TRUE(f.FormShow()) << hook->texts().join(u'|').toStdString();
            EXPECT_EQ(f.dados.estado.Prefatura, caso.convertida);
            EXPECT_EQ(f.dados.estado.dblPlanoContas, caso.conta);
            if (caso.conta > 0) {
                EXPECT_EQ(Faturamento(f).dblPlanoContas->currentData().toInt(), caso.conta);
            }
        }
        // The last case needs an invoice that is not converted, so the mark must not survive the
        // round.
        Executa(c, QStringLiteral("delete from TB_GR_CONVERTIDO"));
        PreparaLoja();
    }
    if (antes.isEmpty())
        Executa(c, QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'CTA_CTAS_RECEBER'"));
    else
        Parametro(QStringLiteral("CTA_CTAS_RECEBER"), antes);
}

// Types into the products total and leaves it, in one window: each case starts from the total the
// one before left. The change is confirmed as a percentage and spread over the unit prices, within
// a maximum discount.
TEST_F(FormNFVendaFaturamentoTest, TypedProductsTotal)
{
    auto f = AbreComDuasLinhas();
    ASSERT_EQ(Cab(*f, "VLR_TOTPROD"), Currency::fromDouble(40.0));
    struct Caso
    {
        const char *texto;
        // Answer queued for the confirmation; where no question is asked it stays unused.
        int resposta;
        double total;     // products total afterwards
        double unitario1; // first line's unit price afterwards
        // The one message expected, or null when there must be none.
        const char *mensagem;
    };
    // "+10" raises 40,00 by 10 % to 44,00 and the first unit price from 10,00 to 11,00. "48,40" is
    // again 10 % above 44,00, but No leaves everything as it was. "0,01" would be a discount of
    // about 99,98 %, over the 99 % limit, so it is refused without a question, and "abc" gets the
    // same refusal. "44,00" is the present total, so nothing is asked.
    const Caso casos[] = {
        {"+10", platform::AnswerYes, 44.0, 11.0, "Confirma um acréscimo de 10,00%?"},
        {"48,40", platform::AnswerNo, 44.0, 11.0, "Confirma um acréscimo de 10,00%?"},
        {"0,01", platform::AnswerYes, 44.0, 11.0, "Valor máximo de desconto: 99%"},
        {"abc", platform::AnswerYes, 44.0, 11.0, "Valor máximo de desconto: 99%"},
        {"44,00", platform::AnswerYes, 44.0, 11.0, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        hook->clear();
        hook->answers = {c.resposta};
        // setText does not move the focus, so the exit handler, which does the work, is called by
        // hand.
        f->totais->KvDBEditTotalProd->setText(QString::fromUtf8(c.texto));
        f->totais->KvDBEditTotalProdExit();
        EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), Currency::fromDouble(c.total));
        EXPECT_EQ(Unitarios(*f).value(0), Currency::fromDouble(c.unitario1));
        // Compares the whole list, so an extra message fails as well as a missing one.
        EXPECT_EQ(hook->texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        // the editor always shows the field, never the text typed
        EXPECT_EQ(f->totais->KvDBEditTotalProd->text(), QStringLiteral("44,00"));
    }
}

TEST_F(FormNFVendaFaturamentoTest, NatureButtonsFutureDeliveryAndExport)
{
    // Nature 3 carries CFOP 5116 and nature 4 CFOP 7101; each brings out a different button. The
    // CFOP rows use "update or insert", as they may already exist.
    auto &c = test::TestDatabase::instance().connection();
    for (const char *sql :
         {"update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5116', 'ENTREGA FUTURA', "
          "'N') "
          "matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('7101', 'EXPORTACAO', 'S') "
          "matching (CFOP)",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (3, "
          "'VENDA ENTREGA FUTURA', '5116', 'A', 'F')",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (4, 'EXPORTACAO', "
          "'7101', 'A', 'F')"})
        Executa(c, QString::fromUtf8(sql));
    auto f = AbreComDuasLinhas();
    EXPECT_TRUE(f->BitBtnEntregaFutura->isHidden());
    EXPECT_TRUE(f->BitBtnExportacao->isHidden());
    // Changes the nature of the open invoice the way the user does: search text, Enter, leave. The
    // answer is queued again on each call because the invoice has lines and the change asks about
    // them.
    auto natureza = [&](const char *cfop) {
        hook->answers = {platform::AnswerNo}; // the lines keep their CFOP
        f->natureza->EditNatOperacao->setText(QString::fromLatin1(cfop));
        f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f->natureza->PanelNatOperacaoExit();
    };

    natureza("5116");
    EXPECT_FALSE(f->BitBtnEntregaFutura->isHidden());
    EXPECT_TRUE(f->BitBtnExportacao->isHidden());
    // the future-delivery window not installed: said so, the totals computed again
    const auto antes = shared::RegistraFormulario(QStringLiteral("TFormEntregaFutura"), {});
    // Drops whatever the change of nature showed, so the list compared below holds the messages of
    // this click alone.
    hook->clear();
    f->BitBtnEntregaFuturaClick();
    EXPECT_EQ(hook->texts(), QStringList{shared::kTextoNaoDisponivel});
    // installed: it opens for the invoice's customer
    shared::RegistraFormulario(QStringLiteral("TFormEntregaFutura"),
                               [](QWidget *dono) { return new QDialog(dono); });
    // Starts at -1, so a dialog that never ran cannot be mistaken for one opened without a
    // customer, which would read 0.
    int cliente = -1;
    // The registered form is a bare QDialog, so the customer can reach it only as the dynamic
    // property "ID_Cliente", read here by name. The dialog is then cancelled without being shown.
    f->executaDialogo = [&cliente](QDialog &d) {
        cliente = d.property("ID_Cliente").toInt();
        return int(QDialog::Rejected);
    };
    f->BitBtnEntregaFuturaClick();
    EXPECT_EQ(cliente, 1);
    // The form registry is shared by the whole process, so the entry found at the start is put
    // back for later tests.
    shared::RegistraFormulario(QStringLiteral("TFormEntregaFutura"), antes);

    // Going straight from one special nature to the other has to hide the first button as well as
    // show the second.
    natureza("7101");
    EXPECT_TRUE(f->BitBtnEntregaFutura->isHidden());
    ASSERT_FALSE(f->BitBtnExportacao->isHidden());
    EXPECT_TRUE(f->pnlExportacao->isEnabled());
    f->BitBtnExportacaoClick();
    EXPECT_FALSE(f->pnlExportacao->isHidden());
    // A click on the panel itself closes it.
    f->pnlExportacaoClick();
    EXPECT_TRUE(f->pnlExportacao->isHidden());

    natureza("5102");
    EXPECT_TRUE(f->BitBtnExportacao->isHidden());
    EXPECT_FALSE(f->pnlExportacao->isEnabled());
    // The handler is called although its button is hidden: with a nature that is no export it must
    // not open the panel.
    f->BitBtnExportacaoClick();
    EXPECT_TRUE(f->pnlExportacao->isHidden());
}

TEST_F(FormNFVendaFaturamentoTest, PickupAndDeliveryPanelsShowThePartyAndClose)
{
    Executa(
        test::TestDatabase::instance().connection(),
        QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, "
                       "ID_CIDADE) values (92, 'DEPOSITO CENTRAL', '98.765.432/0001-98', 'A', 34, 3550308) "
                       "matching (ID_FORNEC)"));
    auto f = AbreComDuasLinhas();
    f->show();
    f->btnLocalRetiradaEntregaClick();
    ASSERT_FALSE(f->PanelLocais->isHidden());
    // Finds a data box by the field name it carries in its "campo" property, and gives null when
    // there is none. The pickup and delivery lists each have their own boxes, so the caller says
    // which list to search.
    auto campo = [](const std::vector<QLineEdit *> &campos, const char *nome) {
        for (QLineEdit *e : campos)
            if (e->property("campo").toString() == QLatin1String(nome))
                return e;
        return static_cast<QLineEdit *>(nullptr);
    };
    ASSERT_EQ(f->locais->camposRetirada.size(), 8u);
    // These boxes only display the party's data; the party itself is changed through the search
    // boxes.
    for (QLineEdit *e : f->locais->camposRetirada)
        EXPECT_TRUE(e->isReadOnly());

    // The pickup party is a supplier and the delivery party a customer, so the two searches go to
    // different registrations and fill different header fields.
    f->locais->EditRetirada->setText(QStringLiteral("92"));
    f->locais->EditRetiradaKeyPress(Qt::Key_Return);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_FORNEC_RETIRADA")).asInteger(), 92);
    EXPECT_EQ(campo(f->locais->camposRetirada, "CNPJ")->text(), QStringLiteral("98.765.432/0001-98"));
    // The supplier was recorded above with ID_CIDADE and no state column.
    EXPECT_EQ(campo(f->locais->camposRetirada, "UF")->text(), QStringLiteral("SP"));

    f->locais->EditEntrega->setText(QStringLiteral("2"));
    f->locais->EditEntregaKeyPress(Qt::Key_Return);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE_ENTREGA")).asInteger(), 2);
    EXPECT_EQ(campo(f->locais->camposEntrega, "CNPJ")->text(), QStringLiteral("45.997.418/0001-53"));
    EXPECT_EQ(campo(f->locais->camposEntrega, "UF")->text(), QStringLiteral("MG"));

    // emptied, the party and its data go
    f->locais->EditEntrega->clear();
    // Enter on an empty search is the way to remove the party: the header field becomes null, not
    // 0.
    f->locais->EditEntregaKeyPress(Qt::Key_Return);
    EXPECT_TRUE(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE_ENTREGA")).isNull());
    EXPECT_TRUE(campo(f->locais->camposEntrega, "CNPJ")->text().isEmpty());

    f->locais->btnOKEntrega->click();
    EXPECT_TRUE(f->PanelLocais->isHidden());
}

// Entering the delivery place again shows the invoice's delivery party, even after a search for a name that
// found nobody left the data empty.
TEST_F(FormNFVendaFaturamentoTest, EnteringTheDeliveryPlaceShowsTheSavedPartyAgain)
{
    auto f = AbreComDuasLinhas();
    f->show();
    f->activateWindow();
    f->btnLocalRetiradaEntregaClick();
    QApplication::processEvents();
    auto *edit = f->locais->EditEntrega;
    edit->setFocus();
    QApplication::processEvents();
    // Some platforms Qt runs on do not grant keyboard focus. The rest of the test depends on it,
    // so it is skipped there and not reported as failed.
    if (QApplication::focusWidget() != edit)
        GTEST_SKIP() << "the platform gives no focus";
    auto cnpj = [&f] {
        for (QLineEdit *e : f->locais->camposEntrega)
            if (e->property("campo").toString() == QLatin1String("CNPJ"))
                return e->text();
        return QString();
    };
    // Customer 2 is taken first, so there is a saved party to come back to.
    edit->setText(QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE_ENTREGA")).asInteger(), 2);
    ASSERT_EQ(cnpj(), QStringLiteral("45.997.418/0001-53"));
    // a name of nobody, left: the party stays, its data go
    edit->setFocus();
    edit->setText(QStringLiteral("NINGUEM COM ESSE NOME"));
    // The search happens when the box loses the focus, so the focus goes to a field of another
    // section.
    f->totais->KvDBEditFrete->setFocus();
    // Two passes, so that events posted while the first one runs are handled too before the
    // checks.
    QApplication::processEvents();
    QApplication::processEvents();
    // The saved id and the displayed data part ways here: the header keeps customer 2 while the
    // boxes are empty. Coming back has to fill them from the id.
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE_ENTREGA")).asInteger(), 2);
    ASSERT_TRUE(cnpj().isEmpty());
    // back into the delivery place
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(cnpj(), QStringLiteral("45.997.418/0001-53"));
    EXPECT_EQ(edit->text(), QStringLiteral("COMERCIO MINEIRO LTDA"));
    // Entering with a party already saved also passes the focus on to "OK", with the party's name
    // in place of the text that found nobody.
    EXPECT_EQ(QApplication::focusWidget(), f->locais->btnOKEntrega);
}

// The pickup search from the keyboard: a name begun unfolds the list and gives it the focus, Down and
// Enter there take the row and hand the focus to "OK"; a search left with half a name takes the supplier
// whose name holds it; a code goes straight to "OK".
TEST_F(FormNFVendaFaturamentoTest, PickupSearchFromTheKeyboard)
{
    // Both names begin with "ARMAZEM", so that word lists two rows, while "LESTE" or "OESTE"
    // matches one of them.
    auto &c = test::TestDatabase::instance().connection();
    for (const char *sql : {"update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, "
                            "ID_CIDADE) values (94, 'ARMAZEM LESTE', '98.765.432/0001-98', 'A', 34, 3550308) "
                            "matching (ID_FORNEC)",
                            "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, "
                            "ID_CIDADE) values (95, 'ARMAZEM OESTE', '11.444.777/0001-61', 'A', 34, 3550308) "
                            "matching (ID_FORNEC)"})
        Executa(c, QString::fromLatin1(sql));
    auto f = AbreComDuasLinhas();
    f->show();
    f->activateWindow();
    f->btnLocalRetiradaEntregaClick();
    QApplication::processEvents();
    auto *edit = f->locais->EditRetirada;
    edit->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != edit)
        GTEST_SKIP() << "the platform gives no focus";
    // The supplier in the header, with 0 for none.
    auto retirada = [&f] {
        const auto &campo = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_FORNEC_RETIRADA"));
        return campo.isNull() ? 0 : campo.asInteger();
    };
    QTest::keyClicks(edit, QStringLiteral("ARMAZEM"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f->locais->qryRetirada.recordCount(), 2);
    EXPECT_TRUE(f->locais->DBGridRetirada->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->locais->DBGridRetirada);
    // Listing matches takes none of them; the header changes only when a row is chosen.
    EXPECT_EQ(retirada(), 0);
    // Esc goes back to the search, Down into the list again
    QTest::keyClick(f->locais->DBGridRetirada, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f->locais->DBGridRetirada);
    // with the list folded Down goes on to the next control
    QTest::keyClick(f->locais->DBGridRetirada, Qt::Key_Escape);
    // Folded by hand: with the list out of sight, Down in the search box must act as a move to the
    // next control.
    f->locais->DBGridRetirada->hide();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_NE(QApplication::focusWidget(), edit);
    EXPECT_NE(QApplication::focusWidget(), f->locais->DBGridRetirada);
    edit->setFocus();
    // The text is still "ARMAZEM", so Enter searches again and unfolds the same two rows.
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(f->locais->DBGridRetirada->isVisible());
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f->locais->DBGridRetirada);
    f->locais->DBGridRetirada->setCurrentIndex(f->locais->DBGridRetirada->model()->index(1, 0));
    QTest::keyClick(f->locais->DBGridRetirada, Qt::Key_Return);
    QApplication::processEvents();
    // The list put ARMAZEM OESTE second: row 1 is supplier 95.
    EXPECT_EQ(retirada(), 95);
    EXPECT_EQ(edit->text(), QStringLiteral("ARMAZEM OESTE"));
    EXPECT_EQ(QApplication::focusWidget(), f->locais->BitBtnOKRetirada);

    // half a name, then the focus elsewhere: the supplier whose name holds it
    edit->setFocus();
    edit->clear();
    // "LESTE" is the end of the name, so this also shows that the search on leaving matches inside
    // a name and not just its beginning.
    QTest::keyClicks(edit, QStringLiteral("LESTE"));
    f->locais->BitBtnOKRetirada->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(retirada(), 94);

    // a code goes straight to "OK"; an emptied search clears the party and goes to "OK" too
    edit->setFocus();
    // The code must replace supplier 94 taken just before, so a search that did nothing would be
    // noticed.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("95"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(retirada(), 95);
    EXPECT_EQ(QApplication::focusWidget(), f->locais->BitBtnOKRetirada);
    edit->setFocus();
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(retirada(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->locais->BitBtnOKRetirada);
    Executa(c, QStringLiteral("delete from TB_FORNECEDOR where ID_FORNEC in (94, 95)"));
}

// A row clicked in the pickup list is the supplier at once; a row reached with the arrows shows in the search
// and is the one taken when the panel is left.
TEST_F(FormNFVendaFaturamentoTest, PickupRowClickedOrReachedByTheArrowsIsTheOneTaken)
{
    auto &c = test::TestDatabase::instance().connection();
    for (const char *sql : {"update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, "
                            "ID_CIDADE) values (94, 'ARMAZEM LESTE', '98.765.432/0001-98', 'A', 34, 3550308) "
                            "matching (ID_FORNEC)",
                            "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, "
                            "ID_CIDADE) values (95, 'ARMAZEM OESTE', '11.444.777/0001-61', 'A', 34, 3550308) "
                            "matching (ID_FORNEC)"})
        Executa(c, QString::fromLatin1(sql));
    auto f = AbreComDuasLinhas();
    f->show();
    f->activateWindow();
    f->btnLocalRetiradaEntregaClick();
    QApplication::processEvents();
    auto *edit = f->locais->EditRetirada;
    // The list is kept for the mouse click and arrow keys below, which go to it and not to the
    // search box.
    auto *lista = f->locais->DBGridRetirada;
    edit->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != edit)
        GTEST_SKIP() << "the platform gives no focus";
    auto retirada = [&f] {
        const auto &campo = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_FORNEC_RETIRADA"));
        return campo.isNull() ? 0 : campo.asInteger();
    };
    // the search emptied clears the party, then the name begun lists both suppliers
    const auto pesquisa = [&] {
        edit->setFocus();
        edit->clear();
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter on the empty search hands the focus to "OK", so it is brought back before typing.
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("ARMAZEM"));
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(f->locais->qryRetirada.recordCount(), 2);
        ASSERT_TRUE(lista->isVisible());
        ASSERT_EQ(retirada(), 0);
    };
    pesquisa();
    // the second row clicked
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualRect(lista->model()->index(1, 0)).center());
    QApplication::processEvents();
    // One click is enough: no Enter and no leaving of the panel comes before this check.
    EXPECT_EQ(retirada(), 95);
    EXPECT_EQ(edit->text(), QStringLiteral("ARMAZEM OESTE"));

    // again: the first row reached, then the second one by Down; leaving the panel takes the second
    pesquisa();
    lista->setFocus();
    // Row 0 is made current first, so that Down is a real move to row 1.
    lista->setCurrentIndex(lista->model()->index(0, 0));
    QTest::keyClick(lista, Qt::Key_Down);
    // Reaching a row shows its name in the search box; the supplier is taken only when the panel
    // is left, checked below.
    EXPECT_EQ(edit->text(), QStringLiteral("ARMAZEM OESTE"));
    f->locais->BitBtnOKRetirada->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(retirada(), 95);
    Executa(c, QStringLiteral("delete from TB_FORNECEDOR where ID_FORNEC in (94, 95)"));
}

// The customer's cash-back button follows the customer box; a customer outside any programme is told so
// and the customer box takes the focus.
TEST_F(FormNFVendaFaturamentoTest, CashbackButtonFollowsTheCustomer)
{
    // Opened without AbreComDuasLinhas, because the button has to be seen disabled before a
    // customer is entered.
    auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
    f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
    f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    LigaFaturamentoEGravacao(*f);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    auto *botao = f->findChild<QPushButton *>(QStringLiteral("btnCashback"));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Consulta Cashback do Cliente"));
    EXPECT_FALSE(botao->isEnabled());
    auto *cliente = f->destinatario->EditCliente;
    cliente->setText(QStringLiteral("1"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    ASSERT_GT(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 0);
    EXPECT_TRUE(botao->isEnabled());
    f->resize(1366, 728);
    f->show();
    QApplication::processEvents();
    // The right edge of the button in window coordinates must lie within a window 1366 wide, so
    // the button is not cut off at that size.
    EXPECT_LE(botao->mapTo(f.get(), QPoint(botao->width(), botao->height())).x(), f->width());
    // The focus is moved away from the customer box first, so finding it there afterwards shows
    // that the click sent it back.
    botao->setFocus();
    hook->clear();
    botao->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cliente não possui Cashback configurado.")});
    // The window's own focusWidget is asked, which answers even when the window is not the active
    // one.
    EXPECT_EQ(f->focusWidget(), cliente);
    // Emptying the text is enough to disable the button; no Enter or exit follows.
    cliente->clear();
    EXPECT_FALSE(botao->isEnabled());
}

} // namespace
