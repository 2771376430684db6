/*
 * Drives the bank movement, cash movement and reconciliation windows with simulated keys and
 * clicks, then checks the messages shown, the window state and the rows left in the database. A
 * test sets the window's input fields, shows it, types through the helpers and saves or cancels,
 * reading results back with SQL through le and numero. The hook keeps the texts of the message
 * boxes and holds the answers given to questions. The reconciliation fixture builds on the
 * movement one and adds movements to clear and a temporary folder for postponed work. Inputs must
 * be set before the window is shown.
 */
#include "treasury_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/reconciliation.h"
#include "backoffice/finance/bank/ui/bank_movement_form.h"
#include "backoffice/finance/bank/ui/cash_movement_form.h"
#include "backoffice/finance/bank/ui/reconciliation_form.h"
#include "forms_test_support.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/system/program_values.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using platform::Currency;

// The movements' accounts (treasury_fixture.h) with the window application.
class MovementForms : public TreasuryMovementsTest
{
protected:
    void SetUp() override
    {
        // The application comes first because Qt allows no widget to be constructed before a
        // QApplication exists.
        formsApp();
        TreasuryMovementsTest::SetUp();
    }

    // Types as a person would: focus moves to the widget, so the field left behind sees its focus
    // loss, and the old content is selected so that the first key replaces it. Without the
    // selection, typing 120 over "150,00" would add to the text. A combo box passed here must be
    // editable, since lineEdit() is null otherwise.
    static void digita(QWidget *w, const QString &texto)
    {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->lineEdit()->selectAll();
        QTest::keyClicks(w, texto);
    }

    // Picks an entry by the id stored as its data, not by its text. An id that is not listed gives
    // index -1, which clears the selection.
    static void escolhe(QComboBox *c, int id)
    {
        c->setCurrentIndex(c->findData(id));
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // it is emitted by hand to run whatever the window does on a choice.
        Q_EMIT c->activated(c->currentIndex());
    }
};

TEST_F(MovementForms, ADepositEnteredThroughTheWindow)
{
    TFormCadMovBancario f;
    // Tag 0 opens the window for a new entry; Tag 1, used further down, opens an existing movement
    // for change.
    f.setProperty("Tag", 0);
    f.iContaEmUso = 1;
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Movimentação da Conta"));
    EXPECT_FALSE(f.cbbConta->isEnabled()); // the account in use
    EXPECT_EQ(f.cbbConta->currentText(), QStringLiteral("BANCO A"));
    EXPECT_TRUE(f.rdbCheque->isChecked());
    EXPECT_EQ(f.edtEmissao->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(f.btngravar->isEnabled());
    QTest::mouseClick(f.rdbDeposito, Qt::LeftButton);
    // The type button also turns the page, so the fields filled next are those of the deposit.
    EXPECT_EQ(f.pgcTipos->currentIndex(), 1);
    escolhe(f.cbbDe, 302);
    digita(f.edtHistorico, QStringLiteral("vendas do dia"));
    digita(f.edtValor, QStringLiteral("150,00"));
    EXPECT_TRUE(f.btngravar->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormCadMovBancario"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), platform::ui::mrOk);
    // The saved history is the type's name followed by the typed text, the type is stored as D,
    // and the account picked in the combo, 302, goes to ID_CTA_DEST.
    EXPECT_EQ(
        le(QStringLiteral("select HISTORICO || ' ' || VALOR || ' ' || TIPO_LACTO || ' ' || ID_CTA_DEST from "
                          "TB_BANCO_CTA_MOVTO")),
        QStringLiteral("Depósito vendas do dia 150.0000 D 302"));
    // One deposit ties two daily movement rows to the single bank row.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO")), 2);
}

TEST_F(MovementForms, ARefusedSaveKeepsTheWindowAndTheEntry)
{
    TFormCadMovBancario f;
    f.setProperty("Tag", 0);
    // idContaSelecionada only preselects the account and leaves the combo open to change, while
    // iContaEmUso locks it.
    f.idContaSelecionada = 1;
    ASSERT_TRUE(showActive(&f));
    EXPECT_TRUE(f.cbbConta->isEnabled());
    escolhe(f.cbbPagarPara, 301);
    digita(f.edtHistorico, QStringLiteral("alto"));
    digita(f.edtValor, QStringLiteral("-5"));
    // The sign is checked when the field is left, not while typing, so the Tab is what brings the
    // message and resets the value to 0,00.
    QTest::keyClick(f.edtValor, Qt::Key_Tab);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Este campo não pode aceitar valor negativo."));
    EXPECT_EQ(f.edtValor->text(), QStringLiteral("0,00"));
    digita(f.edtValor, QStringLiteral("999999999,01"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.edtHistorico->text(), QStringLiteral("alto"));
    // A refused save shows two messages, the specific reason and then the general failure. That is
    // why the reason is looked for anywhere in the list and only the general one is expected last.
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Valor maior que o permitido.")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    // Both tables must stay empty: the refusal may leave neither the bank row nor its daily
    // movements behind.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);

    // A transfer to the same bank is refused as it is chosen.
    QTest::mouseClick(f.rdbtransferencia, Qt::LeftButton);
    // Account 1 is the one the window was opened with, so source and target would be the same. The
    // choice falls back to id 0 and saving is disabled until another bank is chosen.
    escolhe(f.cbbParaConta, 1);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não permite fazer transferência para o mesmo banco."));
    EXPECT_EQ(f.cbbParaConta->currentData().toInt(), 0);
    EXPECT_FALSE(f.btngravar->isEnabled());
    escolhe(f.cbbParaConta, 2);
    digita(f.edtValor, QStringLiteral("500"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // A transfer is stored as two rows of type T, so a count of 1 would mean that one side is
    // missing.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where TIPO_LACTO = 'T'")), 2);
}

TEST_F(MovementForms, DatesFollowTheLastReconciliationAndTheEmission)
{
    // Puts the last reconciliation ten days back, so that an emission of twenty days ago falls
    // before it.
    exec(QStringLiteral("update TB_BANCO_CTA set DT_ULTCONC = current_date - 10 where ID_CONTA = 1"));
    TFormCadMovBancario f;
    f.setProperty("Tag", 0);
    f.iContaEmUso = 1;
    ASSERT_TRUE(showActive(&f));
    const QString dataHoje = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    // Dates are typed as digits only and shown with slashes: 05032024 reads 05/03/2024.
    digita(f.edtEmissao, hoje.addDays(-20).toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(f.edtEmissao, Qt::Key_Tab);
    EXPECT_EQ(f.edtEmissao->text(), dataHoje); // before the last reconciliation
    digita(f.edtEmissao, hoje.addDays(2).toString(QStringLiteral("ddMMyyyy")));
    // Enter runs the same kind of check as Tab does above, so both ways of leaving the field are
    // covered.
    QTest::keyClick(f.edtEmissao, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("A data de Emissão não deve ser maior do que a data atual."));
    EXPECT_EQ(f.edtEmissao->text(), dataHoje);
    // With the emission back at today, yesterday is one day too early, and the field takes over
    // the emission date.
    digita(f.edtPreDatada, hoje.addDays(-1).toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(f.edtPreDatada, Qt::Key_Tab);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("A data de PRÉ-DATADA não deve ser anterior a data de "
                                                   "EMISSÃO.\nO Sistema assumirá a de EMISSÃO."));
    EXPECT_EQ(f.edtPreDatada->text(), dataHoje);
    // The history is still empty here, and leaving it that way is enough to bring the message,
    // without any attempt to save.
    f.edtHistorico->setFocus();
    QTest::keyClick(f.edtHistorico, Qt::Key_Tab);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O Histórico deve ser preenchido"));
}

TEST_F(MovementForms, ChangingADepositFromTheWindowMovesEverySum)
{
    TMovimentoBancario m;
    m.idConta = 1;
    m.historico = QStringLiteral("venda");
    m.valor = reais("150");
    m.idContaDestino = 302;
    // The deposit is written directly through the routine, so this test depends on the window only
    // for the change. The first id returned is the row to reopen.
    const TGravacaoMovimento r =
        GravaMovimentoBancario(conexao(), m, 1, 302, QStringLiteral("D"), reais("150"));
    ASSERT_TRUE(r.gravado);
    TFormCadMovBancario f;
    f.setProperty("Tag", 1);
    f.idMovimentoSelecionado = r.movimentos[0];
    ASSERT_TRUE(showActive(&f));
    EXPECT_TRUE(f.rdbDeposito->isVisible());
    // In a change only the button of the movement's own type is on view, so a deposit cannot be
    // turned into a cheque or a withdrawal.
    EXPECT_FALSE(f.rdbCheque->isVisible());
    EXPECT_FALSE(f.rdbSaque->isVisible());
    EXPECT_EQ(f.cbbDe->currentData().toInt(), 302);
    EXPECT_EQ(f.edtValor->text(), QStringLiteral("150,00"));
    digita(f.edtValor, QStringLiteral("120"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    const SaldosContas s = FotografaSaldos(conexao());
    // The change replaces the old amount instead of adding to it: after 150 becomes 120 the bank
    // holds 120, not 270. Account 201 follows the bank with +120 and the counterpart 302 carries
    // -120.
    EXPECT_EQ(s.bancos.at(1).talao, reais("120"));
    EXPECT_EQ(s.planos.at(201), reais("120"));
    EXPECT_EQ(s.planos.at(302), reais("-120"));
    EXPECT_TRUE(s.bancosConferem());

    // A reversal row is not opened for a change.
    exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set TIPO_LACTO = 'E'"));
    TFormCadMovBancario e;
    e.setProperty("Tag", 1);
    e.idMovimentoSelecionado = r.movimentos[0];
    // This window closes itself while opening, so the test does not ask for it to become active.
    // The short wait runs the event loop so that the refusal and the closing can happen.
    e.show();
    QTest::qWait(20);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Este lançamento é um estorno e não pode ser alterado."));
    EXPECT_FALSE(e.isVisible());
}

TEST_F(MovementForms, CashExitThroughTheWindowAndAnUnchangedReopening)
{
    TFormCadMovimento f;
    // With this flag the window records a cash entry or exit: the cash account 5 is one side by
    // itself, and the user picks only the other one.
    f.bmovimento_caixa = true;
    f.iContaIntegracaoCAIXA = 5;
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lançamento no caixa"));
    EXPECT_FALSE(f.cbbContaEntrada->isVisible());
    EXPECT_EQ(f.lblContaSaida->text(), QStringLiteral("Conta:"));
    EXPECT_TRUE(f.rdbSaida->isChecked());                              // CAIXA_ENT_SAIDA is not "E"
    EXPECT_EQ(f.cbbContaSaida->findText(QStringLiteral("CAIXA")), -1); // the cash account is not offered
    // a part of the name searches; Enter in the list takes the account
    digita(f.cbbContaSaida, QStringLiteral("BANCO"));
    QTest::keyClick(f.cbbContaSaida, Qt::Key_Return);
    ASSERT_TRUE(f.grdContas->isVisible());
    EXPECT_EQ(f.grdContas->rowCount(), 2);
    QTest::keyClick(f.grdContas, Qt::Key_Return);
    EXPECT_FALSE(f.grdContas->isVisible());
    EXPECT_EQ(f.cbbContaSaida->currentText(), QStringLiteral("BANCO A"));
    EXPECT_TRUE(f.edtHistoricoSaida->hasFocus());
    // Typed without digita because the choice of the account has already moved the focus here, as
    // the line above checks.
    QTest::keyClicks(f.edtHistoricoSaida, QStringLiteral("Deposito do caixa"));
    digita(f.edtValor, QStringLiteral("50"));
    EXPECT_TRUE(f.btngravar->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormCadMovimento"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(f.result(), platform::ui::mrOk);
    // The inner select puts the rows in posting order, so the list reads the same on each run: the
    // debit to the bank's account 201, then the credit to the cash account 5.
    EXPECT_EQ(
        le(QStringLiteral("select list(TIP_MOVTO || ID_CTAPLA, ' ') from (select * from TB_MOVDIARIO order "
                          "by ID_MOVTO)")),
        QStringLiteral("D201 C5"));
    // Money leaving the cash for a bank is a deposit from the bank's side, so a C movement carries
    // the entry type D.
    EXPECT_EQ(
        le(QStringLiteral("select TIP_MOVTO || ' ' || VALOR || ' ' || TIPO_LACTO from TB_BANCO_CTA_MOVTO")),
        QStringLiteral("C 50.0000 D"));

    // Reopened and confirmed without a change: nothing is posted.
    const int entrada = numero(QStringLiteral("select ID_MOVTO from TB_MOVDIARIO where TIP_MOVTO = 'D'"));
    const int saida = numero(QStringLiteral("select ID_MOVTO from TB_MOVDIARIO where TIP_MOVTO = 'C'"));
    TFormCadMovimento a;
    a.bmovimento_caixa = true;
    a.iContaIntegracaoCAIXA = 5;
    // The exit is opened as the main row and the entry as its linked row; sTipoMov must match the
    // main row, here C.
    a.iid_movto = saida;
    a.iid_movto_vinc = entrada;
    a.sTipoMov = QStringLiteral("C");
    ASSERT_TRUE(showActive(&a));
    EXPECT_TRUE(a.rdbSaida->isChecked());
    EXPECT_EQ(a.cbbContaSaida->currentText(), QStringLiteral("BANCO A"));
    EXPECT_FALSE(a.edtDataReal->isEnabled());
    QTest::mouseClick(a.btngravar, Qt::LeftButton);
    // Confirming without a change ends as a cancel, not as mrOk, so the result does not report a
    // save that never took place.
    EXPECT_EQ(a.result(), platform::ui::mrCancel);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 2);
}

TEST_F(MovementForms, DailyMovementChecksKeepTheWindowOpen)
{
    TFormCadMovimento f;
    // bmovimento_caixa is left unset, so the window asks for both accounts and hides the choice
    // between entry and exit.
    f.iContaIntegracaoCAIXA = 5;
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Movimento"));
    EXPECT_FALSE(f.rgTipo->isVisible());
    EXPECT_TRUE(f.cbbContaEntrada->hasFocus());
    QTest::keyClicks(f.cbbContaEntrada, QStringLiteral("BANCO A"));
    QTest::keyClick(f.cbbContaEntrada, Qt::Key_Return); // the exact name: taken at once
    EXPECT_TRUE(f.edtHistoricoEntrada->hasFocus());
    QTest::keyClicks(f.edtHistoricoEntrada, QStringLiteral("Aporte"));
    digita(f.cbbContaSaida, QStringLiteral("BANCO A"));
    QTest::keyClick(f.cbbContaSaida, Qt::Key_Return);
    EXPECT_EQ(f.edtHistoricoSaida->text(), QStringLiteral("Aporte")); // copied from the entry history
    digita(f.edtValor, QStringLiteral("10"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    // Both sides name BANCO A at this point. The refusal leaves the entries in place, so
    // correcting the exit account is enough to go on.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Selecione contas diferentes para entrada e saída."));
    EXPECT_TRUE(f.isVisible());
    digita(f.cbbContaSaida, QStringLiteral("BANCO B"));
    QTest::keyClick(f.cbbContaSaida, Qt::Key_Return);
    // back-dating with a later movement present: a payment of today from the cash
    {
        // Both halves of the payment go into one transaction. A failing ASSERT_GT returns from the
        // test before the commit is reached.
        platform::db::Transaction t(conexao());
        for (const auto &[plano, tipo] : {std::pair{301, "D"}, std::pair{5, "C"}})
            ASSERT_GT(
                shared::LancaMovimentoDiario(conexao(), plano, platform::TDateTime(), QStringLiteral("10:00"),
                                             QStringLiteral("Pag. fornecedor X"), QString::fromLatin1(tipo),
                                             reais("1"), -1, QString(), QString(), QString(), &t),
                0);
        t.commit();
    }
    // Two days ago lies before the payment just posted for today, so the save is refused and the
    // focus returns to the date to be corrected.
    digita(f.edtData, hoje.addDays(-2).toString(QStringLiteral("ddMMyyyy")));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Existe(m) lançamento(s) com data superior a data informada."));
    EXPECT_TRUE(f.edtData->hasFocus());
    // Only movements dated later block the save: the payment is also of today, so today's date
    // passes.
    digita(f.edtData, hoje.toString(QStringLiteral("ddMMyyyy")));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    // A movement between two banks is posted as a transfer, with the entry account 1 first and the
    // exit account 2 after it. The payment between 301 and 5 adds no row to this table.
    EXPECT_EQ(
        le(QStringLiteral("select list(ID_CONTA || TIPO_LACTO, ' ') from (select * from TB_BANCO_CTA_MOVTO "
                          "order by ID_MOVBCO)")),
        QStringLiteral("1T 2T"));
}

// ---- the reconciliation

class ReconciliationForm : public MovementForms
{
protected:
    void SetUp() override
    {
        MovementForms::SetUp();
        // Runs after the base set-up, which prepares the accounts these movements belong to.
        movimentosAConciliar();
    }

    // Fills what the window needs before it is shown. The employee, the company number and the
    // folder also decide the names of the postponed files, so they must agree with the values in
    // arquivo.
    void prepara(TFormConciliacao &f)
    {
        f.iContaEmUso = 1;
        f.idFuncionario = 7;
        f.sCNPJEmitente = QStringLiteral("12.345.678/0001-90");
        f.pastaAdiados = pasta.path() + QLatin1Char('/');
    }

    // Gives the path where the work postponed by prepara's employee and company is expected. The
    // company number appears here as digits only: 12.345.678/0001-90 becomes 12345678000190.
    QString arquivo(const char *ext) const
    {
        return ArquivoAdiado(pasta.path() + QLatin1Char('/'), 7, QStringLiteral("12345678000190"), 1,
                             QLatin1String(ext));
    }

    // Marks a row as cleared by double-clicking its clearing cell, which fills in the statement
    // date. The row is a position in the grid, so it means another movement once the rows are
    // reordered.
    static void marca(TFormConciliacao &f, int linha)
    {
        const QRect r =
            f.grdMovimentos->visualItemRect(f.grdMovimentos->item(linha, TFormConciliacao::ColCompensado));
        // a person's double click: the press, then the double click on the same cell
        QTest::mousePress(f.grdMovimentos->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(f.grdMovimentos->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f.grdMovimentos->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Gives the date that many days from today, negative for the past, as the digits to be typed.
    QString dia(int dias) const { return hoje.addDays(dias).toString(QStringLiteral("ddMMyyyy")); }

    // GoogleTest builds a new fixture for each test and QTemporaryDir deletes its folder when
    // destroyed, so postponed files never pass from one test to another.
    QTemporaryDir pasta;
};

TEST_F(ReconciliationForm, TheDifferenceEnablesGravarAndTheDatesAreChecked)
{
    TFormConciliacao f;
    prepara(f);
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Conciliação Bancária da conta BANCO A"));
    EXPECT_EQ(f.grdMovimentos->rowCount(), 3);
    EXPECT_EQ(f.edtSaldoInicial->text(), QStringLiteral("1.000,00"));
    EXPECT_FALSE(f.BitBtnProcessar->isEnabled());
    // a statement date equal to the last reconciliation, then tomorrow: refused and cleared
    digita(f.edtDataExtrato, dia(-10));
    QTest::keyClick(f.edtDataExtrato, Qt::Key_Return);
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("Esta data não deve ser igual ou menor do que a data da última conciliação.")));
    // An emptied date field can still show its slashes and blanks, so these are removed before
    // asking whether it is empty.
    EXPECT_TRUE(f.edtDataExtrato->text().remove(QLatin1Char('/')).trimmed().isEmpty());
    digita(f.edtDataExtrato, dia(1));
    QTest::keyClick(f.edtDataExtrato, Qt::Key_Return);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Esta data não deve ser maior do que a data atual.")));
    // a clearing date typed while no statement date is given is discarded
    marca(f, 0);
    EXPECT_TRUE(f.Movimentos()[0].compensacao.isNull());

    digita(f.edtDataExtrato, dia(-1));
    QTest::keyClick(f.edtDataExtrato, Qt::Key_Return);
    // With the opening balance of 1.000,00, the two marks give 1000 + 500 - 200 = 1300. The
    // difference is then zero, which is what enables saving.
    digita(f.edtSaldoFinal, QStringLiteral("1300"));
    QTest::keyClick(f.edtSaldoFinal, Qt::Key_Return);
    marca(f, 0); // +500
    marca(f, 1); // −200
    EXPECT_EQ(f.LabelDiferenca->text(), QStringLiteral("Diferença: R$ 0,00"));
    EXPECT_TRUE(f.BitBtnProcessar->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormConciliacao"));
    // One centavo of difference is enough to disable saving again.
    digita(f.edtSaldoFinal, QStringLiteral("1300,01"));
    QTest::keyClick(f.edtSaldoFinal, Qt::Key_Return);
    EXPECT_FALSE(f.BitBtnProcessar->isEnabled());

    // A clearing date after the statement's becomes the statement's.
    f.grdMovimentos->setCurrentCell(2, TFormConciliacao::ColCompensado);
    f.grdMovimentos->editItem(f.grdMovimentos->item(2, TFormConciliacao::ColCompensado));
    // The cell's editor exists only while editing and takes the focus, so it is reached through
    // the focus widget. The check after it stops the test if the keys would go somewhere else.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
    // The statement is of yesterday, so today's date is one day too late and gets replaced by
    // yesterday's.
    QTest::keyClicks(editor, dia(0));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral(
                  "A data de compensação não pode ser maior do que a data do último lançamento do extrato."));
    EXPECT_EQ(f.Movimentos()[2].compensacao, hoje.addDays(-1));

    // A title click orders the rows; the marks travel with their movements.
    QTest::mouseClick(
        f.grdMovimentos->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(f.grdMovimentos->horizontalHeader()->sectionViewportPosition(TFormConciliacao::ColValor) + 5,
               5));
    EXPECT_EQ(f.grdMovimentos->item(0, TFormConciliacao::ColHistorico)->text(), QStringLiteral("Cheque 9"));
    EXPECT_EQ(f.Movimentos()[2].historico, QStringLiteral("Depósito 1"));
    EXPECT_EQ(f.Movimentos()[2].compensacao, hoje.addDays(-1));

    // Closing with movements listed asks; No keeps the window.
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->entries().back().text, QStringLiteral("As alterações serão perdidas.\r\rFechar?"));
}

TEST_F(ReconciliationForm, PostponeReopenAndSave)
{
    {
        // The inner scope destroys the first window, so the one opened later can get the work only
        // from the files.
        TFormConciliacao f;
        prepara(f);
        ASSERT_TRUE(showActive(&f));
        digita(f.edtDataExtrato, dia(-1));
        QTest::keyClick(f.edtDataExtrato, Qt::Key_Return);
        digita(f.edtSaldoFinal, QStringLiteral("1300"));
        QTest::keyClick(f.edtSaldoFinal, Qt::Key_Return);
        marca(f, 0);
        marca(f, 1);
        QTest::mouseClick(f.btnAdiar, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_TRUE(QFile::exists(arquivo(".CBT")));
    EXPECT_TRUE(QFile::exists(arquivo(".CBL")));
    // Postponing writes to the files alone: in the database all three movements are still
    // uncleared.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where DT_COMPENS is null")), 3);
    // the balance moved meanwhile: the postponed statement keeps its own
    exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set VALOR = 1001 where ID_MOVBCO = 1"));

    TFormConciliacao f;
    prepara(f);
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.edtDataExtrato->text(), hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.edtSaldoInicial->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.edtSaldoFinal->text(), QStringLiteral("1.300,00"));
    EXPECT_EQ(f.Movimentos()[0].compensacao, hoje.addDays(-1));
    EXPECT_EQ(f.Movimentos()[1].compensacao, hoje.addDays(-1));
    EXPECT_TRUE(f.Movimentos()[2].compensacao.isNull());
    EXPECT_EQ(f.LabelDiferenca->text(), QStringLiteral("Diferença: R$ 0,00"));

    // A failing procedure keeps the files, every date and the window.
    procedimentoFalha();
    // A disabled button ignores clicks, so it is enabled here to make sure that the save runs and
    // meets the failing procedure.
    f.BitBtnProcessar->setEnabled(true);
    QTest::mouseClick(f.BitBtnProcessar, Qt::LeftButton);
    procedimentoRestaura();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(QFile::exists(arquivo(".CBT")));
    EXPECT_TRUE(QFile::exists(arquivo(".CBL")));
    // The count is still 3, so the failed save left no clearing date behind, not even for one of
    // the two marked movements.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where DT_COMPENS is null")), 3);
    EXPECT_EQ(f.Movimentos()[0].compensacao, hoje.addDays(-1));

    // The same window saves on the second attempt with nothing typed again, which works only
    // because the failure kept the marks and the files.
    QTest::mouseClick(f.BitBtnProcessar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFile::exists(arquivo(".CBT")));
    EXPECT_FALSE(QFile::exists(arquivo(".CBL")));
    // Two of the three movements were marked, so one stays open for the next reconciliation.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where DT_COMPENS is null")), 1);
    // The account's last reconciliation becomes the statement date, yesterday, and not the day of
    // saving; hence a difference of 1 day.
    EXPECT_EQ(le(QStringLiteral("select current_date - DT_ULTCONC from TB_BANCO_CTA where ID_CONTA = 1")),
              QStringLiteral("1"));
}

// Opened as the browse opens it (only the account given), the postponed work is filed under the logged-in
// employee and the company in use: another employee opening the same account starts afresh.
TEST_F(ReconciliationForm, PostponedWorkIsTheLoggedInEmployeesForTheCompanyInUse)
{
    // The logged-in employee is a global that outlives the test, so its value is kept here and put
    // back at the end.
    const qint16 antes = shared::CodigoFuncionarioLogado;
    // The table is emptied first so that the company inserted next is the only one the window can
    // find.
    TestDatabase::instance().emptyTables({"TB_EMITENTE"});
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ) values (1, 'LOJA MODELO LTDA', "
                        "'98.765.432/0001-10')"));
    const QString dir = pasta.path() + QLatin1Char('/');
    shared::CodigoFuncionarioLogado = 9;
    {
        TFormConciliacao f;
        // Neither the employee nor the company number is given, so the window has to take them
        // from the global and from TB_EMITENTE.
        f.iContaEmUso = 1;
        f.pastaAdiados = dir;
        ASSERT_TRUE(showActive(&f));
        digita(f.edtDataExtrato, dia(-1));
        QTest::keyClick(f.edtDataExtrato, Qt::Key_Return);
        marca(f, 0);
        QTest::mouseClick(f.btnAdiar, Qt::LeftButton);
    }
    // The file name joins employee 9 with the digits of the inserted company number,
    // 98765432000110.
    EXPECT_TRUE(
        QFile::exists(ArquivoAdiado(dir, 9, QStringLiteral("98765432000110"), 1, QStringLiteral(".CBT"))));
    EXPECT_TRUE(
        QFile::exists(ArquivoAdiado(dir, 9, QStringLiteral("98765432000110"), 1, QStringLiteral(".CBL"))));
    shared::CodigoFuncionarioLogado = 4;
    {
        TFormConciliacao f;
        f.iContaEmUso = 1;
        f.pastaAdiados = dir;
        ASSERT_TRUE(showActive(&f));
        EXPECT_TRUE(f.edtDataExtrato->text().remove(QLatin1Char('/')).trimmed().isEmpty());
        EXPECT_TRUE(f.Movimentos()[0].compensacao.isNull());
        // Movements are listed, so cancelling asks whether to close; without a Yes the window
        // would stay open.
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    }
    // Employee 9 finds the date and the mark again, so the visit of employee 4, although
    // cancelled, left these files alone.
    shared::CodigoFuncionarioLogado = 9;
    {
        TFormConciliacao f;
        f.iContaEmUso = 1;
        f.pastaAdiados = dir;
        ASSERT_TRUE(showActive(&f));
        EXPECT_EQ(f.edtDataExtrato->text(), hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(f.Movimentos()[0].compensacao, hoje.addDays(-1));
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    }
    exec(QStringLiteral("delete from TB_EMITENTE"));
    shared::CodigoFuncionarioLogado = antes;
}

TEST_F(ReconciliationForm, AMarkClearedByAnotherStationIsDroppedAtReopening)
{
    {
        TFormConciliacao f;
        prepara(f);
        ASSERT_TRUE(showActive(&f));
        digita(f.edtDataExtrato, dia(-1));
        QTest::keyClick(f.edtDataExtrato, Qt::Key_Return);
        marca(f, 0);
        marca(f, 2);
        QTest::mouseClick(f.btnAdiar, Qt::LeftButton);
    }
    // Movement 2 was in row 0 and marked when the work was postponed. Clearing it in the database
    // takes it off the list that the window loads next.
    exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = current_date - 2 where ID_MOVBCO = 2"));
    TFormConciliacao f;
    prepara(f);
    ASSERT_TRUE(showActive(&f));
    // With the first movement gone the others move up, old row 1 to 0 and old row 2 to 1. The
    // saved marks must follow the movement and not the position, or the mark of row 0 would land
    // on Cheque 9.
    ASSERT_EQ(f.Movimentos().size(), 2u);
    EXPECT_TRUE(f.Movimentos()[0].compensacao.isNull()); // Cheque 9 was not marked
    EXPECT_EQ(f.Movimentos()[1].compensacao, hoje.addDays(-1));
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
} // namespace tavil::test
