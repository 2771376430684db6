// "Recebimento de contas" and the duplicate picker driven offscreen through their controls; the
// screenshot of the receiving form with three rows goes to <build>/screenshots.
#include "recebimento_forms_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "backoffice/finance/receivables/processar_recebimento.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "forms_test_support.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using platform::Currency;

TEST_F(RecebimentoForms, TheWindowsAreInstalledUnderTheirClassNames)
{
    InstalaFormularioReceberContas();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormReceberContas")));
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TFormReceberContas"), nullptr));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "TFormReceberContas");
    std::unique_ptr<QWidget> picker(shared::CriaFormulario(QStringLiteral("TFormDuplicidade"), nullptr));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->objectName(), "TFormDuplicidade");
    // The two actions are found in the same registry as the windows, under the names of their
    // click handlers.
    for (const char *acao : {"ImageButtonReceberContasClick", "MenuItemReceberEstaContaClick"})
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(acao))) << acao;
    // without the integration accounts the receiving does not open
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in ('CTA_JUROS_REC', 'CTA_DESC_CONC')"));
    // Both accounts are gone, yet there is a single message: the check stops at the interest
    // account and does not go on to the discount one.
    EXPECT_FALSE(ContasIntegracaoRecebimento(conexao()));
    EXPECT_EQ(hook->texts(), QStringList{"É necessário configurar uma conta para recebimento de juros."});
}

// "Cancelar" with nothing to receive closes without asking.
TEST_F(RecebimentoForms, CancellingAnEmptyListClosesWithoutAsking)
{
    auto f = abre();
    // Drops whatever was said while opening, so the check below sees just what the click causes.
    hook->clear();
    QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

// With an account listed, closing the window asks first: No keeps the window and its list, Yes closes it.
// "Cancelar" asks its own question, and once that is answered Yes nothing more is asked.
TEST_F(RecebimentoForms, LeavingWithAnAccountListedAsksOnce)
{
    receber("L-10", "10");
    auto f = abre();
    documento(*f, "L-10");
    // Both questions depend on the list holding something, so the test stops here if the document
    // was not taken in.
    ASSERT_EQ(f->lista().TotalItens(), 1);
    const QString fechar = QStringLiteral("As alterações serão perdidas.\r\rFechar?");
    const QString cancelar = QStringLiteral("Cancelar os lançamentos ? ");
    hook->clear();
    hook->answers = {platform::AnswerNo};
    // Answered No, "Cancelar" leaves the window open, and the closing question does not follow it.
    QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{cancelar});
    EXPECT_TRUE(f->isVisible());
    // No comes first because the window has to be still open for the second pass; Yes then closes
    // it. The list keeps its account in both cases.
    for (const auto resposta : {platform::AnswerNo, platform::AnswerYes}) {
        hook->clear();
        hook->answers = {resposta};
        f->close();
        EXPECT_EQ(hook->texts(), QStringList{fechar});
        EXPECT_EQ(f->isVisible(), resposta == platform::AnswerNo);
        EXPECT_EQ(f->lista().TotalItens(), 1);
    }
    // The last pass closed the window. It is shown again with its list intact, so "Cancelar" still
    // has an account to ask about.
    ASSERT_TRUE(showActive(f.get()));
    hook->clear();
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    // One text in all: the Yes given here also covers the closing, which would otherwise ask the
    // "Fechar?" question.
    EXPECT_EQ(hook->texts(), QStringList{cancelar});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

// A highlighted row is not yet a choice. The id is handed over when the row is confirmed with
// Enter; closing the window leaves -1, which callers read as nothing chosen.
TEST_F(RecebimentoForms, ThePickerReturnsMinusOneWhenClosedEvenWithARowHighlighted)
{
    TFormDuplicidade d;
    // The first value of each entry is the id the picker hands back, so row 1 stands for 6.
    d.DefineContas({{5, "DUP", "Venda", hoje, "MARIA", reais("10"), 0, {}},
                    {6, "DUP", "Venda", hoje, "JOSÉ", reais("20"), 0, {}}});
    ASSERT_TRUE(showActive(&d));
    d.DBGridContas->selectRow(1);
    d.close();
    EXPECT_EQ(d.iID_DOCUMENTO, -1);
    // Showing the same picker again must not bring back the row highlighted before.
    ASSERT_TRUE(showActive(&d));
    EXPECT_EQ(d.iID_DOCUMENTO, -1);
    d.DBGridContas->setCurrentCell(1, 0);
    // Enter on row 1 accepts the dialog with that row's id, 6.
    enter(d.DBGridContas);
    EXPECT_EQ(d.iID_DOCUMENTO, 6);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.DBGridContas->item(0, 4)->text(), "10,00");
}

TEST_F(RecebimentoForms, ThreeDocumentsTypedTheirValuesTheTotalAndTheChange)
{
    receber("A-100", "100");
    receber("B-80", "80", 123);
    receber("C-40", "40", 124);
    auto f = abre();
    documento(*f, "A-100");
    EXPECT_EQ(f->lista().TotalItens(), 1);
    // Enter lists the document and moves on to the receipt date, the next field to fill in.
    EXPECT_TRUE(f->KvDBEditDataRecebimento->hasFocus());
    documento(*f, "B-80");
    documento(*f, "C-40");
    ASSERT_EQ(f->DBGridContas->rowCount(), 3);
    // Column 1 is the customer's name. C-40 belongs to customer 124, so one list may mix
    // customers.
    EXPECT_EQ(celula(*f, 2, 1), "JOSÉ SOUZA");
    // Column 7 is the received value, which starts as the full value of the receivable.
    EXPECT_EQ(celula(*f, 2, 7), "40,00");

    // the second row received with 70,00 typed as "70.5": discount 9,50
    f->DBGridContas->setCurrentCell(1, 0);
    // A point is accepted as the decimal separator, so "70.5" is read as 70,50.
    digita(f->KvDBEditVALORRECEBIDO, QStringLiteral("70.5"));
    hook->answers = {platform::AnswerYes}; // the partial receipt is confirmed
    // Moving the focus away commits the typed value, and this is when the partial receipt question
    // comes. Its answer therefore has to be queued beforehand.
    f->BitBtnOK->setFocus();
    EXPECT_EQ(celula(*f, 1, 7), "70,50");
    // The rest of the receivable becomes discount: 80,00 - 70,50 = 9,50.
    EXPECT_EQ(celula(*f, 1, 5), "9,50");
    saveScreenshot(f.get(), QStringLiteral("TFormReceberContas"));

    // an unreadable received value leaves the row as it was
    hook->clear();
    digita(f->KvDBEditVALORRECEBIDO, QStringLiteral("abc"));
    f->BitBtnOK->setFocus();
    EXPECT_TRUE(hook->texts().contains("Valor inválido."));
    EXPECT_EQ(celula(*f, 1, 7), "70,50");

    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    ASSERT_TRUE(f->PanelTotal->isVisible());
    // The total is the sum of the received values, not of the original ones: 100,00 + 70,50 +
    // 40,00 = 210,50.
    EXPECT_EQ(f->KvDBEditTOTAL->text(), "210,50");
    EXPECT_EQ(f->EditHistorico->text(), "Recebimento de Contas");
    EXPECT_FALSE(f->BitBtnProcessar->isEnabled()); // no posting installed
    EXPECT_EQ(f->BitBtnProcessar->toolTip(), "Ainda não disponível nesta versão");

    // bad totals: negative, zero, unreadable; the list stays as it was
    hook->clear();
    for (const char *t : {"-5", "0", "x1"}) {
        // Each text is committed by the focus change that follows, so the three messages arrive in
        // the order of the inputs.
        digita(f->KvDBEditTOTAL, QString::fromLatin1(t));
        f->ComboBoxFormaPgto->setFocus();
    }
    EXPECT_EQ(hook->texts(), (QStringList{"Este campo não pode aceitar valor negativo.",
                                          "O Campo Total não deve ser zero.", "Valor inválido."}));
    EXPECT_EQ(f->lista().TotalItens(), 3);
    // A refused total does not touch the rows, whose sum is still 210,50.
    EXPECT_EQ(f->lista().TotalRecebido(), reais("210,50"));

    // 215,00 above the list: the difference panel is active with the "4" accounts
    digita(f->KvDBEditTOTAL, QStringLiteral("215"));
    f->ComboBoxFormaPgto->setFocus();
    // 215,00 is 4,50 more than the 210,50 listed, and that difference needs an account to go to.
    EXPECT_TRUE(f->PanelDiferenca->isEnabled());
    // The account code is kept in the item's data under UserRole + 1, apart from the text shown.
    EXPECT_TRUE(f->DBLookupComboBoxContaDiferenca->itemData(0, Qt::UserRole + 1).toString().startsWith("4"));
    // Back at the sum of the list there is no difference left, so the panel is disabled again.
    digita(f->KvDBEditTOTAL, QStringLiteral("210.5"));
    f->ComboBoxFormaPgto->setFocus();
    EXPECT_FALSE(f->PanelDiferenca->isEnabled());

    // the change of 50,00
    digita(f->KvDBEditTOTAL, QStringLiteral("50"));
    f->ComboBoxFormaPgto->setFocus();
    // The change is worked out against the total typed just above, 50,00, and not against the
    // 210,50 of the list.
    QTest::mouseClick(f->btnTroco, Qt::LeftButton);
    // The prompt sits in the edit as ordinary text. Typing works because digita selects it all
    // first and so replaces it.
    EXPECT_EQ(f->mskEdtTroco->text(), "Digite o valor bruto");
    hook->clear();
    // 40,00 handed over does not cover the total of 50,00, so it is refused with a message.
    digita(f->mskEdtTroco, QStringLiteral("40,00"));
    f->ComboBoxFormaPgto->setFocus();
    EXPECT_EQ(hook->texts(), QStringList{"O troco deve ser maior que o valor total."});
    // 70,00 - 50,00 = 20,00 of change. The edit then shows the gross amount with a label in front,
    // so its text is no longer a bare number.
    digita(f->mskEdtTroco, QStringLiteral("70,00"));
    f->ComboBoxFormaPgto->setFocus();
    EXPECT_EQ(f->lblTroco->text(), "Troco: R$ 20,00");
    EXPECT_EQ(f->mskEdtTroco->text(), "Bruto: R$ 70,00");

    // the list exported as a page and opened
    const auto abertos = recordDesktopOpens();
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(abertos->targets.size(), 1);
    EXPECT_TRUE(abertos->targets.first().endsWith("tavil_exportado.htm"));
    // The target may be a file URL or a plain path, and QFile needs the path.
    QFile pagina(abertos->targets.first().startsWith("file:") ? QUrl(abertos->targets.first()).toLocalFile()
                                                              : abertos->targets.first());
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(pagina.readAll());
    EXPECT_TRUE(html.contains("Contas a Receber"));
    EXPECT_TRUE(html.contains("JOSÉ SOUZA"));

    // closing asks; No keeps the window
    hook->answers = {platform::AnswerNo};
    f->close();
    EXPECT_TRUE(f->isVisible());
}

// A click on a column title orders the list by it, a second click the other way round; the instalments and
// the card fee columns are shown only in an internal installation.
TEST_F(RecebimentoForms, TheListIsOrderedByTheClickedTitleAndTheInternalColumnsShowOnlyThere)
{
    // The values 300, 100 and 200 are in neither rising nor falling order as typed, so both sorts
    // below give a list different from the starting one.
    receber("O-1", "300");
    receber("O-2", "100");
    receber("O-3", "200");
    auto f = abre();
    for (const char *d : {"O-1", "O-2", "O-3"})
        documento(*f, d);
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    // Reads the document numbers from column 0 from top to bottom, leaving out rows with no text
    // there.
    const auto documentos = [&f] {
        QStringList r;
        for (int i = 0; i < f->DBGridContas->rowCount(); ++i)
            if (auto *item = f->DBGridContas->item(i, 0); item && !item->text().isEmpty())
                r << item->text();
        return r;
    };
    EXPECT_TRUE(f->DBGridContas->isColumnHidden(9));
    EXPECT_TRUE(f->DBGridContas->isColumnHidden(10));
    QHeaderView *titulos = f->DBGridContas->horizontalHeader();
    const int valor = 3; // "Vlr. Conta"
    ASSERT_EQ(f->DBGridContas->horizontalHeaderItem(valor)->text(), QStringLiteral("Vlr. Conta"));
    // The click goes to the header's viewport, the widget that receives the mouse events. The
    // point lies 5 pixels inside the column and at half the header's height.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(valor) + 5, titulos->height() / 2));
    // Rising by value: 100 (O-2), 200 (O-3), 300 (O-1).
    EXPECT_EQ(documentos(), (QStringList{"O-2", "O-3", "O-1"}));
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(valor) + 5, titulos->height() / 2));
    EXPECT_EQ(documentos(), (QStringList{"O-1", "O-3", "O-2"}));
    f->lista().contas().checkBrowseMode();

    // Built by hand because abre shows the window at once, and bInstalacaoInterna has to be set
    // before that.
    auto interna = std::make_unique<TFormReceberContas>(&conexao());
    interna->bInstalacaoInterna = true;
    interna->idFuncionario = 1;
    interna->pastaAdiados = pasta.path();
    ASSERT_TRUE(showActive(interna.get()));
    EXPECT_FALSE(interna->DBGridContas->isColumnHidden(9));
    EXPECT_FALSE(interna->DBGridContas->isColumnHidden(10));
    EXPECT_EQ(interna->DBGridContas->horizontalHeaderItem(9)->text(), QStringLiteral("Parcelas"));
    EXPECT_EQ(interna->DBGridContas->horizontalHeaderItem(10)->text(), QStringLiteral("Taxa Cartão"));
    EXPECT_EQ(interna->DBGridContas->columnWidth(9), 45);
    EXPECT_EQ(interna->DBGridContas->columnWidth(10), 64);
}

TEST_F(RecebimentoForms, TheInternalInstallationEditsTheCardFee)
{
    receber("T-1", "100");
    // Not opened through abre, as the internal flag must be set before the window is shown.
    auto f = std::make_unique<TFormReceberContas>(&conexao());
    f->bInstalacaoInterna = true;
    f->idFuncionario = 1;
    f->pastaAdiados = pasta.path();
    ASSERT_TRUE(showActive(f.get()));
    ASSERT_TRUE(f->editTaxaCartao->isVisible());
    documento(*f, "T-1");
    // the internal installation fills no receipt date
    EXPECT_FALSE(f->lista().contas().fieldByName("DT_BAIXA").asDate().isValid());
    // The date is typed here because this mode leaves it empty; the text must follow dd/MM/yyyy.
    digita(f->KvDBEditDataRecebimento, hoje.toString("dd/MM/yyyy"));
    // The full value of the receivable, so there is no discount to mix with the fee below.
    digita(f->KvDBEditVALORRECEBIDO, QStringLiteral("100"));
    hook->clear();
    digita(f->editTaxaCartao, QStringLiteral("2,5"));
    // Leaving the fee edit brings the warning, which is information and not a refusal: the fee is
    // stored all the same.
    f->KvDBEditDESC->setFocus();
    EXPECT_EQ(hook->texts(),
              QStringList{"A forma de pagamento dessa conta não é cartão. Verifique e remova a taxa "
                          "do cartão se necessário."});
    // The fee is looked up by the id of the receivable, not by its row.
    EXPECT_EQ(f->lista().TaxaCartao(f->lista().IdsListados().front()), reais("2,50"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    // The fee comes off the total: 100,00 - 2,50 = 97,50.
    EXPECT_EQ(f->KvDBEditTOTAL->text(), "97,50");
    // An account is still listed, so "Cancelar" will ask and needs its answer ready.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
}

TEST_F(RecebimentoForms, PostponingKeepsTheListForTheNextOpeningAndProcessarHandsItOver)
{
    receber("P-1", "100");
    receber("P-2", "50");
    {
        // The block destroys the first window before the next one opens, so the list can reach the
        // second one through the file alone.
        auto f = abre();
        documento(*f, "P-1");
        documento(*f, "P-2");
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        QTest::mouseClick(f->BitBtnAdiar, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_TRUE(QFile::exists(pasta.path() + "/TVL_U0001.REC"));
    contas::TDadosProcessar recebido;
    contas::InstalaProcessarRecebimento([&](contas::TDadosProcessar &d) {
        // Copied out for the checks after the window is gone. The list pointer is cleared in the
        // copy so that it does not outlast the window's list.
        recebido = d;
        recebido.lista = nullptr;
        // Returning true reports the receipt as processed, and the window then closes as accepted.
        return true;
    });
    {
        auto f = abre();
        EXPECT_EQ(f->lista().TotalItens(), 2);
        // Taking up the postponed list removes its file, so a later opening does not load the same
        // accounts again.
        EXPECT_FALSE(QFile::exists(pasta.path() + "/TVL_U0001.REC"));
        f->DBGridContas->setCurrentCell(0, 0);
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        // Enabled because a handler is installed; without one the button stays disabled.
        ASSERT_TRUE(f->BitBtnProcessar->isEnabled());
        QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
        EXPECT_EQ(f->result(), QDialog::Accepted);
    }
    // The handler refers to the local variable recebido and is installed outside this test, so it
    // must be removed before the test ends. Other tests also count on finding none installed.
    contas::InstalaProcessarRecebimento({});
    // 100 + 50, the sum of the two postponed receivables.
    EXPECT_EQ(recebido.total, reais("150"));
    // No payment form was picked in the window, so these are the text and code it starts with.
    EXPECT_EQ(recebido.formaPagamento, "<Dinheiro/Cheque>");
    EXPECT_EQ(recebido.codigoFormaPagamento, "0");
}

TEST_F(RecebimentoForms, ASingleDocumentOfTwoOpenReceivablesOpensThePicker)
{
    receber("DUP", "100");
    const int b = receber("DUP", "70", 124);
    // The scripted answer picks the second receivable, that of customer 124, so taking the first
    // one found would fail the test.
    escolha = b;
    auto f = std::make_unique<TFormReceberContas>(&conexao());
    // Tag and the document number have to be set before the window is shown, because the search
    // for the document runs as it opens.
    f->Tag = 1;
    f->sRecDocumento = QStringLiteral("DUP");
    f->idFuncionario = 1;
    f->pastaAdiados = pasta.path();
    f->contexto().duplicidade = [this](const std::vector<contas::TContaDuplicada> &c) {
        oferecidos = int(c.size());
        return escolha;
    };
    ASSERT_TRUE(showActive(f.get()));
    // Both open receivables are offered although they belong to different customers.
    EXPECT_EQ(oferecidos, 2);
    ASSERT_EQ(f->lista().TotalItens(), 1);
    EXPECT_EQ(celula(*f, 0, 1), "JOSÉ SOUZA");
    // The window is tied to this one document: no other can be typed or added, and the focus
    // starts on the received value.
    EXPECT_FALSE(f->EditDocumento->isEnabled());
    EXPECT_TRUE(f->KvDBEditVALORRECEBIDO->hasFocus());
    EXPECT_FALSE(f->BitBtnNovo->isEnabled());
    // a collection status: entering its date fills the server's date; both reach the row
    ASSERT_GT(f->dblSTATUS->count(), 1);
    f->dblSTATUS->setFocus();
    f->dblSTATUS->setCurrentIndex(1);
    f->dbedtDT_STATUS->setFocus();
    EXPECT_EQ(f->dbedtDT_STATUS->text(), hoje.toString("dd/MM/yyyy"));
    // Leaving the date edit writes the status and its date to the current row, where they are read
    // back below.
    f->BitBtnOK->setFocus();
    EXPECT_EQ(f->lista().contas().fieldByName("ID_STATUS").asInteger(), f->dblSTATUS->itemData(1).toInt());
    EXPECT_EQ(f->lista().contas().fieldByName("DT_STATUS").asDate(), hoje);
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    // Looks for the question among all texts, since the hook was not cleared in this test.
    EXPECT_TRUE(hook->texts().contains("Cancelar os lançamentos ? "));
}

} // namespace
} // namespace tavil::test
