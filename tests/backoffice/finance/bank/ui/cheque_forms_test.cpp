// The cheque windows driven offscreen: the cheque entered by its band with its drawing, the deposit list
// and the choice dialog; screenshots go to <build>/screenshots.
#include "cheques_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "shared/routines/finance/ui/cheque_drawing.h"
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/ui/cheque_deposit_forms.h"
#include "backoffice/finance/bank/ui/cheque_pre_form.h"
#include "forms_test_support.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

// Drives the cheque entry form, the deposit list and the choice dialog as a user would, with keys,
// clicks and focus changes, then checks the messages, the labels and the stored rows. Most fields
// are validated when the focus leaves them, so a test types into one field and moves to another
// before it looks at the result. Answers to questions are queued in hook before the action that
// asks. Values a window needs at opening, such as the receivable or the postponed folder, are set
// before it is shown.
class ChequeForms : public ChequesTest
{
protected:
    void SetUp() override
    {
        formsApp();
        ChequesTest::SetUp();
        shared::CodigoFuncionarioLogado = 3;
        // One issuer is left in the table, and its name is the payee expected on the drawn cheque.
        TestDatabase::instance().emptyTables({"TB_EMITENTE"});
        exec(QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, ID_CIDADE) values (1, 'LOJA MODELO LTDA', 1)"));
    }
    // Selecting everything first makes the typed text replace the old one. An empty text presses
    // no key and so clears nothing, and the caller must move the focus away to have the field
    // checked.
    static void digita(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
};

TEST_F(ChequeForms, TheWindowsAreInstalledUnderTheirClassNames)
{
    InstalaFormulariosCheques();
    for (const char *classe : {"TFormCadChequePre", "TFormDeposito", "TFormEscolheChequesPre"}) {
        // Created without a parent, so the unique_ptr is the only owner.
        std::unique_ptr<QWidget> w(shared::CriaFormulario(QString::fromLatin1(classe), nullptr));
        ASSERT_TRUE(w) << classe;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(classe));
    }
    // The browse's actions are looked up in the same registry as the windows, under their handler
    // names.
    for (const char *acao : {"MenuItemNovoChequesPreClick", "MenuItemAlterarChequesPreClick",
                             "MenuItemEnviarParaCobrancaClick", "MenuItemDepositoClick",
                             "MenuItemDevolucaoClick", "mniChequeLiquidaoemCaixaClick",
                             "MenuItemDepositoBonsHojeClick"})
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(acao))) << acao;
}

TEST_F(ChequeForms, AChequeEnteredByItsBandIsDrawnAndSaved)
{
    TFormCadChequePre f(&conexao());
    // Given before the window is shown, the receivable fills in the document and locks its panel,
    // so it cannot be exchanged for another.
    f.iid_CtaRec = 900;
    f.cValorDoCheque = reais("1234,56");
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.EditDocumento->text(), "V-900");
    EXPECT_FALSE(f.PanelDocumento->isEnabled());
    EXPECT_FALSE(f.BitBtnOK->isEnabled());

    // Too short for a band: leaving the field gives the message and brings the focus back, so the
    // entry cannot go on past a bad band.
    digita(f.EditCMC7, QStringLiteral("123"));
    f.EditValor->setFocus();
    EXPECT_EQ(hook->texts(), QStringList{kBandaInvalida});
    EXPECT_TRUE(f.EditCMC7->hasFocus());
    hook->clear();
    const QString boa = banda("341", "1234", "018", "000321", "0000123456");
    // The < and > typed around the band are dropped, as the drawing shows it without them. Number
    // and account lose their leading zeros too: 000321 becomes 321 and 0000123456 becomes 123456.
    digita(f.EditCMC7, QStringLiteral("<") + boa + QStringLiteral(">"));
    f.EditValor->setFocus();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(f.desenho->lblBanco->text(), "341");
    EXPECT_EQ(f.desenho->lblConta->text(), "123456");
    EXPECT_EQ(f.desenho->lblNumero->text(), "321");
    EXPECT_EQ(f.desenho->lblCMC7->text(), boa);
    EXPECT_EQ(f.desenho->lblFavorecido->text(), "LOJA MODELO LTDA");
    // The amount in words is filled up with x and cut by position: the first 56 characters go on
    // line one and the next 68 on line two, even in the middle of a word. The 200 x are enough to
    // fill both lines whatever the amount.
    const QString extenso = shared::Extenso(1234.56) + QLatin1Char(' ') + QString(200, QLatin1Char('x'));
    EXPECT_EQ(f.desenho->lblExtenso1->text(), extenso.left(56));
    EXPECT_EQ(f.desenho->lblExtenso2->text(), extenso.mid(56, 68));
    // 30 days typed set the good-for date 30 days on; a date typed sets the days
    f.SpinEditDias->setFocus();
    f.SpinEditDias->selectAll();
    // The date follows the days while they are typed, without leaving the field. The opposite
    // direction, below, waits until the focus leaves the date.
    QTest::keyClicks(f.SpinEditDias, QStringLiteral("30"));
    EXPECT_EQ(f.EditBomPara->text(), QDate::currentDate().addDays(30).toString("dd/MM/yyyy"));
    digita(f.EditBomPara, QStringLiteral("01/06/2030"));
    f.EditObservacao->setFocus();
    EXPECT_EQ(f.SpinEditDias->value(), int(QDate::currentDate().daysTo(QDate(2030, 6, 1))));
    EXPECT_EQ(f.desenho->lblBomPara->text(), "Bom para: 01/06/2030");
    EXPECT_TRUE(f.BitBtnOK->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormCadChequePre"));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The value is read back with four decimals, so 1234,56 appears as 1234.5600. The receivable
    // given at opening is stored with the cheque.
    EXPECT_EQ(le(QStringLiteral("select CMC7 || ' ' || VALOR || ' ' || ID_CTAREC from TB_CTAREC_CHEQUE")),
              boa + QStringLiteral(" 1234.5600 900"));

    // F1 opens the cheques' help topic
    const auto abertos = recordDesktopOpens();
    TFormCadChequePre ajuda(&conexao());
    ASSERT_TRUE(showActive(&ajuda));
    QTest::keyClick(ajuda.EditValor, Qt::Key_F1);
    ASSERT_EQ(abertos->targets.size(), 1);
    EXPECT_TRUE(abertos->targets.first().endsWith("/cheques.htm")) << abertos->targets.first().toStdString();
    ajuda.hide();

    // the same band again
    TFormCadChequePre g(&conexao());
    g.iid_CtaRec = 900;
    ASSERT_TRUE(showActive(&g));
    hook->clear();
    digita(g.EditCMC7, boa);
    g.EditValor->setFocus();
    EXPECT_EQ(hook->texts(), QStringList{kJaCadastrado});
}

// A new cheque typed for a receivable: an open one is refused, a settled one names its customer.
TEST_F(ChequeForms, ANewChequesReceivableMustHaveBeenReceived)
{
    // Receivable 901 gets no receipt, so it is still open when its document is typed.
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
        "TIP_CTAREC, ID_CLIENTE) values (901, 'V-901', 'Venda', current_date, current_date, 300, 'D', 123)"));
    TFormCadChequePre f(&conexao());
    // the picker offers the document's receivables even when there is one: the first is taken
    int oferecidas = 0;
    // Takes the place of the picker: it gets the candidates and returns the id chosen. Counting
    // them shows that it is called even for a single receivable.
    f.escolheConta = [&](const std::vector<contas::TContaDuplicada> &c) {
        oferecidas = int(c.size());
        return c.front().id;
    };
    ASSERT_TRUE(showActive(&f));
    ASSERT_TRUE(f.EditDocumento->isEnabled());
    hook->clear();
    digita(f.EditDocumento, QStringLiteral("V-901"));
    f.EditCMC7->setFocus();
    EXPECT_EQ(hook->texts(), QStringList{"Esta conta não foi recebida."});
    EXPECT_EQ(oferecidas, 1);
    // The refused receivable is not kept: the id stays 0, so the cheque is not tied to an open
    // account.
    EXPECT_EQ(f.iid_CtaRec, 0);
    hook->clear();
    digita(f.EditDocumento, QStringLiteral("V-900"));
    f.EditCMC7->setFocus();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(f.iid_CtaRec, 900);
    EXPECT_EQ(f.LabelCliente->text(), "MARIA DA SILVA");
}

TEST_F(ChequeForms, TheDepositListTakesTheSelectionAndBandsAndProcesses)
{
    QTemporaryDir pasta;
    cheque("000701");
    cheque("000702");
    TChequePre solto;
    ASSERT_TRUE(AplicaBanda(conexao(), banda("341", "1234", "018", "000703", "0000123456"), true, solto));
    solto.valor = reais("500");
    solto.bomPara = QDate(2025, 4, 1);
    // Saved like the other two but absent from the list at opening, which shows two rows; it comes
    // in by its band.
    ASSERT_TRUE(GravaChequePre(conexao(), solto));
    {
        // The block ends the first window before the second one opens and reads the postponed
        // list.
        TFormDeposito f(&conexao());
        f.idFuncionario = 3;
        f.pastaAdiados = pasta.path();
        ASSERT_TRUE(showActive(&f));
        ASSERT_EQ(f.DBGridCheques->rowCount(), 2);
        digita(f.EditCMC7, solto.cmc7);
        f.BitBtnOK->setFocus();
        ASSERT_EQ(f.DBGridCheques->rowCount(), 3);
        // Three cheques of 500 each. Changing the last one to 450 gives 1.450,00 below, and 500 is
        // typed again so that the later total is 1500.
        EXPECT_EQ(f.LabelTotal->text(), "1.500,00");
        // the detail panel edits the list only: 0 refused, 450 taken
        f.DBGridCheques->setCurrentCell(2, 0);
        hook->clear();
        digita(f.EditValor, QStringLiteral("0"));
        f.BitBtnOK->setFocus();
        EXPECT_EQ(hook->texts(), QStringList{"O Campo valor dever ser maior que zero."});
        digita(f.EditValor, QStringLiteral("450"));
        f.BitBtnOK->setFocus();
        EXPECT_EQ(f.LabelTotal->text(), "1.450,00");
        digita(f.EditValor, QStringLiteral("500"));
        f.BitBtnOK->setFocus();
        // No stored cheque took the 450: the change lived in the list alone.
        EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE where VALOR = 450")), "0");
        hook->clear();
        digita(f.EditCMC7, QStringLiteral("99"));
        f.BitBtnOK->setFocus();
        EXPECT_EQ(hook->texts(), QStringList{kChequeNaoCadastrado});
        // clear() is needed because typing an empty text would leave the 99 in place. The focus
        // then has to enter the empty field and leave it again for the entry to end.
        f.EditCMC7->clear();
        f.EditCMC7->setFocus();
        f.BitBtnOK->setFocus(); // an empty band ends the entry
        EXPECT_TRUE(f.PanelTotal->isVisible());
        f.DBLookupComboBoxConta->setCurrentIndex(f.DBLookupComboBoxConta->findText("ITAU CENTRO"));
        saveScreenshot(&f, QStringLiteral("TFormDeposito"));
        QTest::mouseClick(f.BitBtnAdiar, Qt::LeftButton);
    }
    // The file name carries the employee's number padded to four digits, so employee 3 gives
    // U0003.
    EXPECT_TRUE(QFile::exists(pasta.path() + "/TVL_U0003.DEP"));
    TFormDeposito f(&conexao());
    f.idFuncionario = 3;
    f.pastaAdiados = pasta.path();
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.cheques.size(), 5u); // the postponed three and the selection again
    // Keeps the three postponed cheques, which come first, and drops the two that the opening
    // selection added a second time.
    f.cheques.resize(3);
    f.DBLookupComboBoxConta->setCurrentIndex(f.DBLookupComboBoxConta->findText("ITAU CENTRO"));
    f.EditHistorico->setText(QStringLiteral("Depósito"));
    hook->clear();
    f.BitBtnProcessarClick();
    EXPECT_EQ(hook->texts(), QStringList{"Dados gravados com sucesso."});
    // The deposit enters the account as one movement with the total, 500 + 500 + 500, and not one
    // per cheque.
    EXPECT_EQ(le(QStringLiteral("select VALOR from TB_BANCO_CTA_MOVTO")), "1500");
}

// With no cheque read, Enter on the empty band ends the deposit; Tab only moves on to the list (the keyboard
// stays in the window).
TEST_F(ChequeForms, AnEmptyBandEndsTheDepositWithEnterNotWithTab)
{
    QTemporaryDir pasta;
    TFormDeposito f(&conexao());
    f.idFuncionario = 3;
    f.pastaAdiados = pasta.path();
    ASSERT_TRUE(showActive(&f));
    ASSERT_TRUE(f.cheques.empty());
    f.EditCMC7->setFocus();
    QTest::keyClick(f.EditCMC7, Qt::Key_Tab);
    EXPECT_TRUE(f.isVisible());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_NE(QApplication::focusWidget(), f.EditCMC7);
    // Focus on some other widget is not enough: it must belong to this window, or the next key
    // would go elsewhere.
    EXPECT_EQ(QApplication::focusWidget()->window(), &f);
    f.EditCMC7->setFocus();
    QTest::keyClick(f.EditCMC7, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    // With nothing to deposit the window closes as rejected, so its caller does not take it for a
    // completed deposit.
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

TEST_F(ChequeForms, TheChoiceDialogOffersOpenAndReturnedChequesAndWritesInThePayment)
{
    const int a = cheque("000801", "300");
    const int b = cheque("000802", "200");
    const int c = cheque("000803", "100");
    // The third cheque is deposited and so leaves the offer, which is why two rows are expected
    // out of three.
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)").arg(c));
    // The payment's choice: the dialog only chooses; the payment writes the choice in its transaction.
    TFormEscolheChequesPre f(&conexao());
    f.cValorTotalDasContas = reais("400");
    f.soEscolhe = true;
    ASSERT_TRUE(showActive(&f));
    ASSERT_EQ(f.DBGridCheques->rowCount(), 2);
    EXPECT_EQ(f.LabelValorAPagar->text(), "Valor Total a Pagar R$ 400,00");
    // the number searched takes digits only, and a click selects it whole
    f.editNumeroChequePre->setFocus();
    // The letter and the hyphen are refused key by key, so 8a0-2 leaves 802.
    QTest::keyClicks(f.editNumeroChequePre, QStringLiteral("8a0-2"));
    EXPECT_EQ(f.editNumeroChequePre->text(), "802");
    QTest::mouseClick(f.editNumeroChequePre, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.editNumeroChequePre->selectedText(), "802");
    f.editNumeroChequePre->clear();
    // The first cheque brings the total to 300. The second would make it 500, beyond the 400 to
    // pay, so the dialog asks, and No leaves it out.
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(f.BitBtnSelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(f.LabelTotal->text(), "300,00");
    // the pop-up item switches the current row: beyond the payment it asks, Yes takes it, again leaves it
    auto *marcar = f.findChild<QAction *>(QStringLiteral("MenuItemMarcarDesmarcarCheque"));
    ASSERT_TRUE(marcar);
    EXPECT_EQ(marcar->text(), "Marcar/Desmarcar  este Cheque");
    // Row 1 is the cheque of 200 left out above: Yes takes the total to 500. The second trigger
    // brings it back to 300, and no answer is queued for it because unmarking asks nothing.
    f.DBGridCheques->setCurrentCell(1, 0);
    hook->answers = {platform::AnswerYes};
    marcar->trigger();
    EXPECT_EQ(f.LabelTotal->text(), "500,00");
    f.DBGridCheques->setCurrentCell(1, 0);
    marcar->trigger();
    EXPECT_EQ(f.LabelTotal->text(), "300,00");
    saveScreenshot(&f, QStringLiteral("TFormEscolheChequesPre"));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(estado(a), 1); // nothing written by the choice itself
    // The caller owns the transaction and commits it, so the choice is stored or undone together
    // with the rest of a payment. Only the chosen cheque moves to state 3 and gets a link to
    // settlement 55.
    platform::db::Transaction pagamento(conexao());
    GravaEscolhaCheques(pagamento, f.escolha.Escolhidos(), 55, QDate(2025, 3, 10), f.idFuncionario);
    pagamento.commit();
    EXPECT_EQ(estado(a), 3);
    EXPECT_EQ(estado(b), 1);
    EXPECT_EQ(le(QStringLiteral("select ID_CHEQUE || ' ' || ID_BAIXA from TB_CTAREC_CHEQUE_CP")),
              QStringLiteral("%1 55").arg(a));
}

// The cheque browse's actions on its current cheque: a deposited one is not altered, an open one opens the
// cheque form on it; a cheque sent to collection before is asked about, and No opens nothing.
TEST_F(ChequeForms, TheChequeBrowseAltersAndSendsTheCurrentCheque)
{
    InstalaFormulariosCheques();
    const int aberto = cheque("000851", "300");
    const int depositado = cheque("000852", "200");
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)")
             .arg(depositado));
    ContextoBrowse contexto;
    contexto.conexao = &conexao();
    contexto.iFuncionarioLogado = 3;
    TFormBrowse janela(QStringLiteral("CHEQUESPRE"), contexto);
    janela.FormShow();
    janela.LimpaFiltros();
    // the modal window each action opens, closed at once: its class, mode and cheque
    QStringList abertas;
    // Must be armed before the action, since a modal window blocks the call that opens it; the
    // timer fires inside that window's event loop, notes what was opened and closes it. With no
    // cheque form open it notes nothing.
    auto fechaAberta = [&] {
        QTimer::singleShot(0, [&] {
            if (auto *f = qobject_cast<TFormCadChequePre *>(QApplication::activeModalWidget())) {
                abertas << QStringLiteral("%1 %2 %3").arg(f->FTag).arg(f->iid_ChequePre).arg(f->iid_CtaRec);
                f->reject();
            }
        });
    };

    ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_CHEQUE"), depositado));
    hook->clear();
    ExecutaManipuladorBrowse(QStringLiteral("MenuItemAlterarChequesPreClick"), janela);
    EXPECT_EQ(hook->texts(), QStringList{kChequeNaoAlteravel});
    EXPECT_TRUE(abertas.isEmpty());

    ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_CHEQUE"), aberto));
    fechaAberta();
    ExecutaManipuladorBrowse(QStringLiteral("MenuItemAlterarChequesPreClick"), janela);
    // Mode 1 is the alteration, followed by the cheque's id and its receivable 900. The collection
    // case below differs only in mode 2.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("1 %1 900").arg(aberto)});

    // sent once: asked again, No opens nothing, Yes opens the form in collection mode
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 5, %1, 'Cobrança', null)")
             .arg(aberto));
    // The window still holds the row as it was before the collection movement, so it is reloaded
    // for the action to find that the cheque was already sent.
    janela.menuContexto->AtualizaListaMantendoPosicao();
    ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_CHEQUE"), aberto));
    abertas.clear();
    hook->clear();
    // No timer is armed for this answer, as no window is expected; it is armed again before the
    // Yes.
    hook->answers = {platform::AnswerNo};
    ExecutaManipuladorBrowse(QStringLiteral("MenuItemEnviarParaCobrancaClick"), janela);
    EXPECT_EQ(hook->texts(), QStringList{kChequeJaEmCobranca});
    EXPECT_TRUE(abertas.isEmpty());
    hook->answers = {platform::AnswerYes};
    fechaAberta();
    ExecutaManipuladorBrowse(QStringLiteral("MenuItemEnviarParaCobrancaClick"), janela);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("2 %1 900").arg(aberto)});
}

} // namespace
} // namespace tavil::test
