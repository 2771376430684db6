// The receivable and payable dialogs driven offscreen through their controls; screenshots of both (one with
// the instalment panel) go to <build>/screenshots.
#include "../contas_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "backoffice/finance/payables/ui/form_cad_ctas_pagar.h"
#include "backoffice/finance/payables/ui/install_contas_pagar.h"
#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"
#include "backoffice/finance/receivables/ui/form_cad_ctas_receber.h"
#include "backoffice/finance/receivables/ui/install_contas_forms.h"
#include "forms_test_support.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using platform::Currency;

// Each test opens a dialog with showActive, drives its controls with focus changes, keys and
// clicks, then compares three things: the widgets, the messages gathered by hook, and the rows
// left in the database. The message lists are often compared for exact equality, so a test calls
// hook->clear() just before the step whose messages it wants to see alone.
class ContasForms : public ContasTest
{
protected:
    void SetUp() override
    {
        formsApp();
        ContasTest::SetUp();
        // The dialogs run as employee 1. The rights rows that the consult-only test writes to
        // TB_FUNC_MODULO carry this same number, so changing it here would leave those rows
        // without effect.
        shared::CodigoFuncionarioLogado = 1;
        // These account numbers come back in the posting checks: 410 and 120 for a receivable, 310
        // and 220 for a payable. The first pair is spelled out so that the element type can be
        // deduced for the braced ones after it. The statement matches on INFORMACAO and
        // ID_FUNCIONARIO, so a parameter already present for employee 0 is overwritten and not
        // duplicated.
        for (const auto &[chave, valor] : {std::pair{"CTA_VENDA_MERC", "410"},
                                           {"CTA_CTAS_RECEBER", "120"},
                                           {"CTA_COMPRA_MERC", "310"},
                                           {"CTA_CTAS_PAGAR", "220"},
                                           {"VCTO_DIA_UTIL", ""},
                                           {"MULTI_EMPRESA_LIMITE", "N"}})
            exec(QStringLiteral(
                     "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
                     "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', '%1', 0) matching "
                     "(INFORMACAO, ID_FUNCIONARIO)")
                     .arg(QString::fromLatin1(chave), QString::fromLatin1(valor)));
    }

    // Replaces the content of a box the way a user would. Key events are sent instead of calling
    // setText, so whatever the box does per keystroke also runs. Taking the focus makes the box
    // left behind run its own leave checks, but the new text is still uncommitted on return:
    // callers follow with enter() or move the focus to another control, usually HISTORICO.
    static void digita(QWidget *w, const QString &texto)
    {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->selectAll();
            // Setting the cursor position drops the selection, so the text has to be selected
            // again. With everything selected, the first key typed replaces the old content
            // instead of being inserted into it.
            e->setCursorPosition(0);
            e->selectAll();
        }
        QTest::keyClicks(w, texto);
    }

    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

    struct TContaPagarCriada
    {
        int id = 0;
    };
    // A scheduled payable of 80,00 typed by hand, due in ten days.
    TContaPagarCriada criaAgendada()
    {
        // The payable is saved through GravaContaPagarDialogo directly, without a window, so the
        // conversion test starts from a stored record and not from the behaviour of another
        // dialog. Account 310 and amount 80 are the values that test later expects in the
        // postings.
        contas::TContaPagar c;
        c.documento = QStringLiteral("AG-80");
        c.historico = QStringLiteral("Agendada");
        c.emissao = hoje;
        c.vencimento = hoje.addDays(10);
        c.valor = Currency(80);
        c.idFornecedor = 7;
        c.idContaPlano = 310;
        contas::TContextoPagar x;
        x.agendada = true;
        x.documentoDigitado = c.documento;
        x.dataServidor = hoje;
        const contas::TResultadoGravacao r = contas::GravaContaPagarDialogo(conexao(), c, x);
        // EXPECT and not ASSERT, because a fatal googletest assertion can only be used in a
        // function returning void.
        EXPECT_TRUE(r.gravado);
        // Messages raised while preparing the record are dropped, so the calling test sees only
        // those of its own dialog.
        hook->clear();
        return {r.idConta};
    }

    // A new receivable's document accepted and its main panel open.
    static void documento(TFormCadCtasReceber &f, const QString &doc)
    {
        digita(f.EditDocumento, doc);
        enter(f.EditDocumento);
    }
};

TEST_F(ContasForms, BothDialogsAreInstalledUnderTheirClassNames)
{
    // Both installers run before the lookups, since the registry is asked for each dialog by its
    // class name. The form is created with a null parent, so the unique_ptr is its only owner.
    InstalaFormulariosContas();
    InstalaFormulariosContasPagar();
    for (const char *classe : {"TFormCadCtasReceber", "TFormCadCtasPagar"}) {
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(classe))) << classe;
        std::unique_ptr<QWidget> w(shared::CriaFormulario(QString::fromLatin1(classe), nullptr));
        ASSERT_TRUE(w) << classe;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(classe));
    }
}

TEST_F(ContasForms, ANewReceivableTypedThroughTheWindow)
{
    TFormCadCtasReceber f;
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Contas a Receber"));
    // Until a document number is accepted, the main panel and OK stay disabled. That is why the
    // tests of new accounts type the document first.
    EXPECT_FALSE(f.PanelPrincipal->isEnabled());
    EXPECT_FALSE(f.BitBtnOK->isEnabled());
    // A new receivable proposes a due date 30 days from today and the sales account. No test step
    // types an account here, yet the posting at the end goes to 410, the number stored under
    // CTA_VENDA_MERC.
    EXPECT_EQ(f.DT_VENCTO->text(), hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.caixaPlanoConta->edit->text(), QStringLiteral("VENDA DE MERCADORIAS"));
    // The quote is refused as it is typed.
    documento(f, QStringLiteral("ab\"c"));
    EXPECT_EQ(f.EditDocumento->text(), QStringLiteral("abc"));
    EXPECT_TRUE(f.PanelPrincipal->isEnabled());
    digita(f.caixaContraparte->edit, QStringLiteral("123"));
    enter(f.caixaContraparte->edit);
    // Typing the customer's number and pressing Return resolves it to the id, replaces the digits
    // with the name and moves the focus on to the account box.
    EXPECT_EQ(f.caixaContraparte->idEscolhido(), 123);
    EXPECT_EQ(f.caixaContraparte->edit->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(QApplication::focusWidget(), f.caixaPlanoConta->edit);
    digita(f.HISTORICO, QStringLiteral("Mensalidade"));
    digita(f.edtValor, QStringLiteral("100,00"));
    // Moving the focus away ends the entry of the amount. The state of OK and of the instalment
    // button is checked only after that.
    f.HISTORICO->setFocus();
    EXPECT_EQ(f.edtValor->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f.BitBtnOK->isEnabled());
    EXPECT_TRUE(f.BitBtnParcelasAdicionais->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormCadCtasReceber"));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), 1);
    // The box still shows "abc" as typed, while the stored document is in capitals.
    EXPECT_EQ(le(QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER")), QStringLiteral("ABC"));
    // The two sides must balance: 100.00 credited to sales account 410 and 100.00 debited to
    // receivables account 120.
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("ID_CTAREC"), f.idConta),
              (QStringList{"C 410 100.00", "D 120 100.00"}));
}

TEST_F(ContasForms, FieldRulesOfDatesAmountBestDueDayAndPrefix)
{
    // Day 10 is the customer's preferred due day. With issue on 25/01/2025 the 10th of January has
    // already passed, so the date expected below is 10/02/2025, not the issue date plus 30 days.
    exec(QStringLiteral("update TB_CLIENTE set DT_MELHOR_VENCTO = 10 where ID_CLIENTE = 123"));
    TFormCadCtasReceber f;
    ASSERT_TRUE(showActive(&f));
    documento(f, QStringLiteral("9001"));
    // The date boxes take eight bare digits, day, month and year, and show them with the slashes.
    digita(f.DT_EMISSAO, QStringLiteral("25012025"));
    digita(f.caixaContraparte->edit, QStringLiteral("123"));
    enter(f.caixaContraparte->edit);
    f.HISTORICO->setFocus();
    EXPECT_EQ(f.DT_VENCTO->text(), QStringLiteral("10/02/2025"));
    // Due 05/01 with issue 10/01: leaving the due date sets it to 10/01.
    digita(f.DT_EMISSAO, QStringLiteral("10012025"));
    digita(f.DT_VENCTO, QStringLiteral("05012025"));
    f.HISTORICO->setFocus();
    EXPECT_EQ(f.DT_VENCTO->text(), QStringLiteral("10/01/2025"));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "A data de VENCIMENTO não deve ser anterior a data de EMISSÃO.\nO Sistema assumirá a de EMISSÃO.")));
    hook->clear();
    f.edtValor->setFocus();
    // setText bypasses the keyboard, so this covers the path where no key event is seen. The
    // amount is brought down to 999.999.999,00 at once, before the focus leaves the box.
    f.edtValor->setText(QStringLiteral("1.000.000.000,00")); // pasted
    EXPECT_EQ(f.edtValor->text(), QStringLiteral("999.999.999,00"));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Valor inválido.")));
    digita(f.edtValor, QStringLiteral("-5"));
    f.HISTORICO->setFocus();
    EXPECT_EQ(f.edtValor->text(), QStringLiteral("0,00"));
    // A valid amount is restored so that the document prefix is the one thing left to refuse. The
    // exact comparison below would fail if a second message appeared.
    digita(f.edtValor, QStringLiteral("10,00"));
    f.HISTORICO->setFocus();
    hook->clear();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    // Document 9001 begins with 9, the prefix kept for grouped accounts. The refusal comes at OK
    // and not when the document is accepted; the dialog stays open and no row is written.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Prefixo reservado para agrupamento de contas: 9")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 0);
}

TEST_F(ContasForms, TheInstalmentPanelFollowsTheCustomersCredit)
{
    // Limit 1000 less the open 300 of the row below leaves 700. Two amounts of 300 fit in that,
    // and the first is the account being typed, so one additional instalment is the most the spin
    // box may offer.
    exec(QStringLiteral("update TB_CLIENTE set LIMITE = 1000 where ID_CLIENTE = 123"));
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DOCUMENTO, TIP_CTAREC) "
        "values (1, 123, 300, 'OLD', 'D')"));
    TFormCadCtasReceber f;
    ASSERT_TRUE(showActive(&f));
    documento(f, QStringLiteral("1234"));
    digita(f.caixaContraparte->edit, QStringLiteral("123"));
    enter(f.caixaContraparte->edit);
    digita(f.DT_EMISSAO, QStringLiteral("01012025"));
    digita(f.DT_VENCTO, QStringLiteral("10012025"));
    digita(f.edtValor, QStringLiteral("300,00"));
    f.HISTORICO->setFocus();
    // 700,00 available, 300,00 each: one more instalment.
    QTest::mouseClick(f.BitBtnParcelasAdicionais, Qt::LeftButton);
    ASSERT_TRUE(f.PanelReplicar->isVisible());
    EXPECT_EQ(f.SpinEditParcelas->maximum(), 1);
    f.SpinEditParcelas->setValue(1);
    // With the same-day option off, the interval in days decides the next due date: 10/01/2025
    // plus 30 days is 09/02/2025.
    f.CheckBoxMesmoDia->setChecked(false);
    f.SpinEditDias->setValue(30);
    saveScreenshot(&f, QStringLiteral("TFormCadCtasReceber_parcelas"));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), 1) << hook->texts().join(u'|').toStdString();
    // The condition ID_CTAREC > 1 leaves out the row inserted at the start. The first instalment
    // keeps the typed document and the additional one gets the suffix -01. The inner query sorts
    // by id so the list comes out in a fixed order.
    EXPECT_EQ(
        le(QStringLiteral("select list(DOCUMENTO || ' ' || DT_VENCTO, ',') from (select DOCUMENTO, DT_VENCTO "
                          "from TB_CONTA_RECEBER where ID_CTAREC > 1 order by ID_CTAREC)")),
        QStringLiteral("1234 2025-01-10,1234-01 2025-02-09"));

    // 500,00 more: "Parcelas" shows the limit message and no panel.
    TFormCadCtasReceber g;
    // The two accounts just saved raise the open total from 300 to 900, leaving 100 of the limit.
    // That does not cover even one amount of 300, so the button answers with the message instead
    // of opening the panel.
    ASSERT_TRUE(showActive(&g));
    documento(g, QStringLiteral("5000"));
    digita(g.caixaContraparte->edit, QStringLiteral("123"));
    enter(g.caixaContraparte->edit);
    digita(g.edtValor, QStringLiteral("300,00"));
    g.HISTORICO->setFocus();
    hook->clear();
    QTest::mouseClick(g.BitBtnParcelasAdicionais, Qt::LeftButton);
    EXPECT_FALSE(g.PanelReplicar->isVisible());
    EXPECT_EQ(hook->texts(), QStringList{contas::kLimiteNaoPermiteParcelas});
}

TEST_F(ContasForms, ARefusedSaveKeepsTheRecordSoASecondOkSavesItOnce)
{
    exec(QStringLiteral("create exception EX_TESTE_JANELA 'recusada'"));
    // The trigger lets earlier documents through and fails on 800-03, so the save breaks partway
    // through the series and not on its first row.
    exec(QStringLiteral(
        "create or alter trigger TB_CONTA_RECEBER_JANELA for TB_CONTA_RECEBER active before insert as "
        "begin if (new.DOCUMENTO = '800-03') then exception EX_TESTE_JANELA; end"));
    TFormCadCtasReceber f;
    ASSERT_TRUE(showActive(&f));
    documento(f, QStringLiteral("800"));
    digita(f.caixaContraparte->edit, QStringLiteral("124"));
    enter(f.caixaContraparte->edit);
    digita(f.edtValor, QStringLiteral("10,00"));
    f.HISTORICO->setFocus();
    QTest::mouseClick(f.BitBtnParcelasAdicionais, Qt::LeftButton);
    // QSpinBox::setValue cuts a value down to the maximum, so the six rows counted at the end also
    // show that five additional instalments were allowed for this customer.
    f.SpinEditParcelas->setValue(5);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(hook->texts().contains(contas::kNaoGravou));
    // Zero rows means that the instalments inserted before the failing one were undone with it:
    // the series is saved whole or not at all.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 0);
    EXPECT_EQ(f.EditDocumento->text(), QStringLiteral("800"));
    // The trigger goes first, because Firebird refuses to drop an exception that a trigger still
    // uses.
    exec(QStringLiteral("drop trigger TB_CONTA_RECEBER_JANELA"));
    exec(QStringLiteral("drop exception EX_TESTE_JANELA"));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), 1);
    // One typed account plus five additional instalments makes six. The next check, a single row
    // with document 800, shows that the failed attempt left neither a duplicate nor a changed
    // document number behind.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 6);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = '800'")), 1);
}

TEST_F(ContasForms, ContainsModeFindsTheWordsInAnyOrder)
{
    TFormCadCtasReceber f;
    ASSERT_TRUE(showActive(&f));
    documento(f, QStringLiteral("77"));
    // In this mode the words "silva maria" find MARIA DA SILVA although their order and case
    // differ.
    f.caixaContraparte->acaoContendo->setChecked(true);
    digita(f.caixaContraparte->edit, QStringLiteral("silva maria"));
    enter(f.caixaContraparte->edit);
    EXPECT_TRUE(f.caixaContraparte->gradeAberta());
    ASSERT_EQ(f.caixaContraparte->grade->rowCount(), 1);
    EXPECT_EQ(f.caixaContraparte->grade->item(0, 0)->text(), QStringLiteral("MARIA DA SILVA"));
    // Even a single match is only listed. The id stays 0 until a row is picked, here with Return
    // in the grid, which also closes it.
    EXPECT_EQ(f.caixaContraparte->idEscolhido(), 0);
    // The typed text is not part of the first name found: the text is selected, Down moves to the grid.
    EXPECT_EQ(QApplication::focusWidget(), f.caixaContraparte->edit);
    QTest::keyClick(f.caixaContraparte->edit, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.caixaContraparte->grade);
    enter(f.caixaContraparte->grade);
    EXPECT_EQ(f.caixaContraparte->idEscolhido(), 123);
    EXPECT_FALSE(f.caixaContraparte->gradeAberta());
}

TEST_F(ContasForms, ANewPayableAndAFixedBillThroughTheWindow)
{
    TFormCadCtasPagar f;
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Contas a Pagar"));
    EXPECT_TRUE(f.rbAPagar->isChecked());
    digita(f.EditDocumento, QStringLiteral("P-250"));
    enter(f.EditDocumento);
    digita(f.caixaContraparte->edit, QStringLiteral("7"));
    enter(f.caixaContraparte->edit);
    EXPECT_EQ(f.caixaContraparte->edit->text(), QStringLiteral("DISTRIBUIDORA ALFA"));
    digita(f.HISTORICO, QStringLiteral("Compra"));
    digita(f.edtValor, QStringLiteral("250,00"));
    f.HISTORICO->setFocus();
    EXPECT_TRUE(f.BitBtnOK->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormCadCtasPagar"));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), 1) << hook->texts().join(u'|').toStdString();
    // The payable posts the mirror image of a receivable: the purchase account 310 is debited and
    // the payables account 220 credited.
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("ID_CTAPAG"), f.idConta),
              (QStringList{"D 310 250.00", "C 220 250.00"}));

    // The fixed bill brings its own supplier 8, account 311, amount and due date, so the window
    // must open already filled in from this row.
    exec(QStringLiteral(
        "insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, DOCUMENTO, ID_FORNEC, "
        "VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, ID_CTAPLA) values (5, 'Aluguel', 'ALUG', 8, "
        "1200, '2025-01-15', 30, 'A', 311)"));
    TFormCadCtasPagar g;
    // Tag selects what the dialog does with idConta. Both are set before the dialog is shown,
    // because the checks right after showActive already expect the bill's data in the controls.
    g.Tag = contas::kTagConverterFixa;
    g.idConta = 5;
    ASSERT_TRUE(showActive(&g));
    EXPECT_EQ(g.caixaContraparte->edit->text(), QStringLiteral("BETA LTDA"));
    EXPECT_EQ(g.caixaPlanoConta->edit->text(), QStringLiteral("ALUGUEL"));
    EXPECT_EQ(g.edtValor->text(), QStringLiteral("1.200,00"));
    digita(g.EditDocumento, QStringLiteral("ALUG-01"));
    enter(g.EditDocumento);
    // the document left, the history has the focus and Tab goes on to the supplier; the bill as it stands
    // may be saved
    EXPECT_EQ(QApplication::focusWidget(), g.HISTORICO);
    QTest::keyClick(g.HISTORICO, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), g.caixaContraparte->edit);
    EXPECT_TRUE(g.BitBtnOK->isEnabled());
    g.HISTORICO->setFocus();
    QTest::mouseClick(g.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(g.result(), 1) << hook->texts().join(u'|').toStdString();
    // Saving the payable moves the fixed bill on to its next due date. With period 30 the step is
    // one calendar month, from 15/01 to 15/02/2025; adding 30 days would give 14/02/2025.
    EXPECT_EQ(le(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA")), QStringLiteral("15/02/2025"));
}

TEST_F(ContasForms, CancelAsksOnlyWithATypedDocumentAndOkEnabled)
{
    TFormCadCtasPagar f;
    ASSERT_TRUE(showActive(&f));
    // The mouse over Cancel: leaving the blank document box checks nothing.
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(f.BitBtnCancelar, &entra);
    QTest::mouseClick(f.BitBtnCancelar, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // With no document typed, Cancel closes the dialog without a question and without a message
    // about the empty box.
    EXPECT_TRUE(hook->entries().empty());
    TFormCadCtasPagar g;
    ASSERT_TRUE(showActive(&g));
    digita(g.EditDocumento, QStringLiteral("X1"));
    enter(g.EditDocumento);
    digita(g.caixaContraparte->edit, QStringLiteral("7"));
    enter(g.caixaContraparte->edit);
    digita(g.edtValor, QStringLiteral("5,00"));
    g.HISTORICO->setFocus();
    hook->clear();
    // The reply is queued before the click, since the question is asked and answered while the
    // click is being handled. Answering No must leave the dialog open.
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(g.BitBtnCancelar, Qt::LeftButton);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(hook->entries().front().text, QStringLiteral("Deseja cancelar a operação?"));
    EXPECT_EQ(hook->entries().front().caption, QStringLiteral("Abandonar alterações"));
}

TEST_F(ContasForms, ConsultOnlyRightsLockTheDialogsAndF1OpensTheirHelp)
{
    exec(QStringLiteral(
        "update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (1, 10, "
        "'00001000') matching (ID_FUNCIONARIO, ID_MODULO)"));
    exec(QStringLiteral(
        "update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (1, 11, "
        "'00011000') matching (ID_FUNCIONARIO, ID_MODULO)"));
    // The help callbacks capture this list by reference. It is declared before both dialogs and
    // therefore outlives them.
    QStringList topicos;
    TFormCadCtasReceber r;
    r.abreAjuda = [&topicos](const QString &t) { topicos << t; };
    ASSERT_TRUE(showActive(&r));
    EXPECT_FALSE(r.BitBtnOK->isEnabled());
    EXPECT_FALSE(r.PanelDocumento->isEnabled());
    EXPECT_FALSE(r.BitBtnParcelasAdicionais->isEnabled());
    QTest::keyClick(&r, Qt::Key_F1);
    TFormCadCtasPagar p;
    p.abreAjuda = [&topicos](const QString &t) { topicos << t; };
    ASSERT_TRUE(showActive(&p));
    EXPECT_FALSE(p.BitBtnCentrodeCustos->isEnabled());
    EXPECT_FALSE(p.PanelPrincipal->isEnabled());
    QTest::keyClick(&p, Qt::Key_F1);
    // One topic per key press, in the order the dialogs were opened. Help still works although the
    // rights have locked the controls.
    EXPECT_EQ(topicos, (QStringList{"receber.htm", "pagar.htm"}));
    // All the tests here log in as employee 1, so rights rows that outlived this test would lock
    // the dialogs of the others.
    exec(QStringLiteral("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 1 and ID_MODULO in (10, 11)"));
}

TEST_F(ContasForms, AScheduledPayableConvertsThroughTag11WithItsAccount)
{
    const TContaPagarCriada criada = criaAgendada();
    TFormCadCtasPagar f;
    f.Tag = contas::kTagConverterAgendamento;
    f.idConta = criada.id;
    ASSERT_TRUE(showActive(&f));
    EXPECT_TRUE(f.rbAPagar->isChecked());
    EXPECT_FALSE(f.rbAgendada->isEnabled());
    // The document is fixed during a conversion, so OK is pressed without typing anything:
    // supplier, account and amount all come from the stored record.
    EXPECT_FALSE(f.EditDocumento->isEnabled());
    EXPECT_EQ(f.caixaContraparte->edit->text(), QStringLiteral("DISTRIBUIDORA ALFA"));
    EXPECT_EQ(f.caixaPlanoConta->edit->text(), QStringLiteral("COMPRA DE MERCADORIAS"));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), 1) << hook->texts().join(u'|').toStdString();
    // The scheduled record itself is converted. It keeps its id and becomes type D, and its
    // postings of 80.00 are found under that same id.
    EXPECT_EQ(le(QStringLiteral("select TIP_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = %1").arg(criada.id)),
              QStringLiteral("D"));
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("ID_CTAPAG"), criada.id),
              (QStringList{"D 310 80.00", "C 220 80.00"}));
}

TEST_F(ContasForms, ALinkedReceivableKeepsItsCustomerAmountAndBearer)
{
    // Three seeded facts lock different parts of the dialog. The INV_REFERENCIA value ties the
    // account to another record, the transmitted boleto below fixes the bearer, and the receipt of
    // 20 out of 50 brings up the partial-receipt message on opening.
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DOCUMENTO, TIP_CTAREC, "
        "INV_REFERENCIA, DT_EMISSAO, DT_VENCTO, ID_PORTADOR) values (1, 124, 50, 'NF1', 'D', 'V0001', "
        "current_date, current_date + 10, 1)"));
    exec(QStringLiteral(
        "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, INV_TRANSMIT) values (1, '77', 'S')"));
    exec(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, VLR_RECEB) values (1, 1, 20)"));
    TFormCadCtasReceber f;
    f.Tag = 1;
    f.idConta = 1;
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("A conta: NF1\nfoi parcialmente recebida.")});
    EXPECT_FALSE(f.bLancamentoSemVinculo);
    EXPECT_FALSE(f.EditDocumento->isEnabled());
    EXPECT_FALSE(f.caixaContraparte->edit->isEnabled());
    EXPECT_FALSE(f.edtValor->isEnabled());
    EXPECT_FALSE(f.DT_EMISSAO->isEnabled());
    // The due date remains editable on a linked account, so OK stays available while customer,
    // amount, issue date and document are locked.
    EXPECT_TRUE(f.DT_VENCTO->isEnabled());
    EXPECT_TRUE(f.BitBtnOK->isEnabled());
    EXPECT_FALSE(f.BitBtnParcelasAdicionais->isEnabled());
    EXPECT_FALSE(f.dblPortador->isEnabled());
    EXPECT_EQ(f.LabelPortador->toolTip(), QStringLiteral("Boleto já transmitido para o banco!"));
    // Its due date moved: the row and one audit row, no posting.
    digita(f.DT_VENCTO, hoje.addDays(20).toString(QStringLiteral("ddMMyyyy")));
    f.HISTORICO->setFocus();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    // Saving the edited account must write its reference back unchanged, or the link would be
    // lost.
    EXPECT_EQ(le(QStringLiteral("select INV_REFERENCIA from TB_CONTA_RECEBER where ID_CTAREC = 1")),
              QStringLiteral("V0001"));
}

TEST_F(ContasForms, AnUnknownSupplierAndAChangeOfCustomerWithoutRights)
{
    TFormCadCtasPagar p;
    ASSERT_TRUE(showActive(&p));
    digita(p.EditDocumento, QStringLiteral("Z9"));
    enter(p.EditDocumento);
    digita(p.caixaContraparte->edit, QStringLiteral("NINGUEM"));
    hook->clear();
    // Leaving the box triggers the search. A text that matches no supplier is reported and the box
    // emptied, so an unresolved name cannot stay on screen looking like a choice.
    p.HISTORICO->setFocus();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Fornecedor não encontrado")));
    EXPECT_TRUE(p.caixaContraparte->edit->text().isEmpty());
    // A begun name is completed from the first supplier beginning with it.
    digita(p.caixaContraparte->edit, QStringLiteral("beta"));
    p.HISTORICO->setFocus();
    EXPECT_EQ(p.caixaContraparte->edit->text(), QStringLiteral("BETA LTDA"));
    // The completed name also sets the supplier's id in the record that Registro() returns, not
    // just the text shown.
    EXPECT_EQ(p.Registro().idFornecedor, 8);

    TFormCadCtasReceber r;
    ASSERT_TRUE(showActive(&r));
    documento(r, QStringLiteral("R1"));
    digita(r.caixaContraparte->edit, QStringLiteral("124"));
    enter(r.caixaContraparte->edit);
    // Both dialogs report to the same hook, so the supplier message from above must go before the
    // exact comparison below.
    hook->clear();
    QTest::mouseClick(r.btnAlterarCadastro, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Usuário sem permissão para acessar essa rotina.")});
}

} // namespace
} // namespace tavil::test
