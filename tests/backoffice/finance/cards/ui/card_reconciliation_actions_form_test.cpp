/*
 * Drives the card reconciliation window through its own buttons, grids and menus, and checks the
 * messages, table rows and balances that result. SetUp builds four receipts with acquirer data for
 * one day, opens the window on that day and switches to the receipts view. Tests then mark or
 * select rows and click, with questions answered in advance through the recording hook. The
 * receiving window is reached through the executaRecebimento callback, which either imitates it or
 * operates the real one. Tests that install the real posting remove it at the end, and the browse
 * test likewise resets the global module and employee.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "backoffice/finance/cards/ui/install_card_forms.h"
#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "card_recon_fixture.h"
#include "forms_test_support.h"
#include "platform/core/format.h"
#include "platform/db/transaction.h"
#include "platform/ui/image_button.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/system/program_values.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// The window's buttons on 10/05/2024, the last reconciled day, with the clock at 20/05/2024: receipts 201
// (paid into bank 001, branch 1234, account 99887, registered) and 202 (paid into bank 237) fall due on the
// day; 203 took a cancellation discount of 12,34 on the day; 204 was never found by the acquirer.
class CardReconFormActionsTest : public CardReconEngineTest
{
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget is built.
        formsApp();
        // Shared routines use this global connection, so it must point to the test database before
        // any of them runs.
        tavil::shared::ConexaoPrincipal = &tavil::test::TestDatabase::instance().connection();
        // Emptied so that counts over a whole table, such as the zero bank movements expected
        // after an abandoned write-off, start from nothing.
        for (const char *sql : {"delete from TB_TEMP_MARCADO", "delete from TB_CTAREC_MOVTO", "delete from TB_BANCO_MOVDIARIO",
                                "delete from TB_MOVDIARIO", "delete from TB_BANCO_CTA_MOVTO", "delete from TB_CTAREC_BAIXA"})
            exec(sql);
        CardReconEngineTest::SetUp();
        hook = RecordingMessageHook::install();
        // Ids from 901 up belong to these tests. The bank account goes first because it refers to
        // both the bank and the ledger account; the range also covers 905 and 906, which single
        // tests add.
        for (const char *sql : {"delete from TB_BANCO_CTA where ID_CONTA >= 901", "delete from TB_BANCO_SIS where ID_BANCO >= 901",
                                "delete from TB_PLANO_CONTAS where ID_CTAPLA >= 901"})
            exec(sql);
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (901, '3.1', 'Vendas')");
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (902, '1.2', 'Contas a receber')");
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (903, '1.1', 'Banco do Brasil')");
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (904, '4.1', 'Juros e descontos')");
        exec("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (901, '001', 'Banco do Brasil')");
        // Branch and account are registered with a check digit, '1234-5' and '99887-1', while the
        // acquirer reports '1234' and '99887'. The window must still match the two.
        exec("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO, AGENCIA, CONTA) values (901, 903, "
             "'A', 'BB Loja', 901, '1234-5', '99887-1')");
        // The CTA_ parameters hold the ID_CTAPLA of the ledger accounts above as text. Interest
        // and granted discounts share account 904.
        for (const auto &[nome, valor] : {std::pair{"CTA_VENDA_MERC", "901"}, std::pair{"CTA_CTAS_RECEBER", "902"},
                                          std::pair{"CTA_JUROS_REC", "904"}, std::pair{"CTA_DESC_CONC", "904"},
                                          std::pair{"STONE_CODE", "123456789"}})
            tavil::shared::GravaParametro(conexao(), QString::fromLatin1(nome), QString::fromLatin1(valor), QString(), 0, true);
        tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamUltimoDia), QStringLiteral("10/05/2024"), QString(), 0, true);
        tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamPrimeiroDia), QStringLiteral("01/05/2024"), QString(), 0, true);
        // Each receipt is worth 100 and was issued 30 days before the day, on 10/04/2024, the same
        // issue date the acquirer rows carry.
        for (int id : {201, 202, 203, 204}) {
            conta(id, kDia.addDays(-30), kDia, "100");
            // The pointer comes from a temporary byte array and is valid only until the call
            // returns.
            vinculo(id, QStringLiteral("K%1").arg(id).toLatin1().constData());
        }
        // 97 net of 100 leaves a fee of 3, the figure the write-off and fee tests build on.
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, VLR_LIQUIDO, "
             "ID_PAGAMENTO, DT_PAGAMENTO, BANCO_BX_COD, BANCO_BX_AGENCIA, BANCO_BX_CONTA) values (201, 1, 1, '2024-04-10', "
             "'2024-05-10', 100, 97, 'PG1', '2024-05-10', '001', '1234', '99887')");
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, VLR_LIQUIDO, "
             "ID_PAGAMENTO, DT_PAGAMENTO, BANCO_BX_COD, BANCO_BX_AGENCIA, BANCO_BX_CONTA) values (202, 1, 1, '2024-04-10', "
             "'2024-05-10', 100, 97, 'PG2', '2024-05-10', '237', '4321', '11111')");
        // The deduction of 12.34 belongs to payment PG1, the one that paid receipt 201, while the
        // instalment itself falls due only on 10/06/2024.
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, VLR_LIQUIDO, "
             "VLR_CANCELADO, VLR_LIQ_CANC, DT_CANCELADO, DT_DESC_CANC, ID_PGTO_DESC_CANC) values (203, 1, 1, '2024-04-10', "
             "'2024-06-10', 100, 0, 20, 12.34, '2024-05-09', '2024-05-10', 'PG1')");
        // Our own due date follows the acquirer's, so 203 is not among the receipts due on the day
        // but is still to come in the future receipts list.
        exec("update TB_CONTA_RECEBER set DT_VENCTO = '2024-06-10' where ID_CTAREC = 203");
        // Without any dates or amounts: the receipt exists here but has no counterpart at the
        // acquirer.
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA) values (204, 2, 2)");
        form = std::make_unique<TFormConciliacaoCartao>(conexao());
        form->motor().idFuncionario = 1;
        // A fixed clock keeps the chosen day in the past whatever the real date is.
        form->relogio = [] { return QDateTime(QDate(2024, 5, 20), QTime(10, 0)); };
        showActive(form.get());
        form->dtpDiaDownload->setDate(kDia);
        form->CarregaDia(true);
        // Tests start in the receipts view; those about sales click BitBtnVendas first.
        QTest::mouseClick(form->BitBtnRecebimentos, Qt::LeftButton);
    }
    void TearDown() override
    {
        // The window goes first, while the hook and the connection it works with still exist.
        form.reset();
        hook.reset();
        CardReconEngineTest::TearDown();
    }
    // A null or non-numeric result also converts to 0, so a zero does not prove that a row was
    // found.
    static int numero(const QString &sql) { return le(sql).toInt(); }
    // Finds a row by its displayed text, "Cartão 201" for receipt 201, and returns -1 when there
    // is none. A sale not yet registered appears as "Cartão 0".
    int linhaDe(QListView *grade, int idConta) const
    {
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (grade->model()->index(i, 0).data().toString() == QStringLiteral("Cartão %1").arg(idConta))
                return i;
        return -1;
    }
    // Marks a receipt as a user would, with the space bar on the current row. The fatal check
    // leaves only this helper, so the calling test goes on and fails at its own checks.
    void marca(int idConta)
    {
        const int linha = linhaDe(form->DBCtrlGrid2, idConta);
        ASSERT_GE(linha, 0) << idConta;
        form->DBCtrlGrid2->setCurrentIndex(form->DBCtrlGrid2->model()->index(linha, 0));
        form->DBCtrlGrid2->setFocus();
        QTest::keyClick(form->DBCtrlGrid2, Qt::Key_Space);
    }
    // Returns a pointer into the engine's own list, or null. Loading the day or adding a line may
    // invalidate it, so tests ask again after each such step.
    const LinhaConciliacaoCartao *linha(int idConta) const
    {
        for (const auto &r : form->motor().linhas())
            if (r.ID_CTAREC == idConta)
                return &r;
        return nullptr;
    }

    std::shared_ptr<RecordingMessageHook> hook;
    std::unique_ptr<TFormConciliacaoCartao> form;
};

TEST_F(CardReconFormActionsTest, MarksInTwoBanksStopTheWriteOffAndClearTheMarks)
{
    // 201 was paid into bank 001 and 202 into bank 237, so together they cannot be posted to one
    // account.
    marca(201);
    marca(202);
    ASSERT_EQ(linha(202)->MARCADO_BX, QStringLiteral("S"));
    bool abriu = false;
    form->executaRecebimento = [&](TFormReceberContas &) { return abriu = true; };
    QTest::mouseClick(form->BitBtnBaixar, Qt::LeftButton);
    // The refusal has to come before the receiving window is opened.
    EXPECT_FALSE(abriu);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Há contas marcadas para serem baixadas, recebidas em contas bancárias "
                                                   "diferentes.\r\nSó é permitido baixar os recebimentos de uma única "
                                                   "conta bancária."));
    // Marks are kept in TB_TEMP_MARCADO under module 52. Refusing also removes them, so the user
    // has to start the selection again.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_TEMP_MARCADO where ID_MODULO = 52")), 0);
    EXPECT_TRUE(form->BitBtnBaixar->isEnabled());
}

// The receiving form stands in for the posting: its step of the caller runs in the posting's transaction.
TEST_F(CardReconFormActionsTest, TheDiscountIsAskedPostedWithTheWriteOffAndNotAskedAgain)
{
    marca(201);
    // The label shows the day's deduction, which comes from receipt 203, although only 201 is
    // marked.
    EXPECT_EQ(form->lblDescAdm->text(), QStringLiteral("Desconto: -12,34"));
    EXPECT_TRUE(form->lblDescAdm->isVisible());
    saveScreenshot(form.get(), QStringLiteral("TFormConciliacaoCartao_recebimentos_marcas"));
    QStringList vistos;
    // Replaces running the receiving window: the return value tells the caller whether the
    // write-off went through.
    form->executaRecebimento = [&](TFormReceberContas &f) {
        // Records what the caller filled in before opening the window. The last figure counts the
        // mark of 201, which must still be in the table at this moment.
        vistos << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(f.iModulo)
                      .arg(f.bConcil_AdmCartao)
                      .arg(platform::FormatFloat(QStringLiteral("0.00"), f.cTotal_Recebido))
                      .arg(f.dt_Baixa.toString(QStringLiteral("dd/MM/yyyy")), f.sConta_Bancaria)
                      .arg(numero(QStringLiteral("select count(*) from TB_TEMP_MARCADO where ID_MODULO = 52 and ID_REGISTRO = 201")));
        showActive(&f);
        // The two combo boxes run in parallel, so one index selects both the account's name and
        // its code.
        const int i = f.ComboBoxFormaPgto->findText(QStringLiteral("BB Loja"));
        if (i >= 0)
            f.ComboBoxFormaPgto->setCurrentIndex(i);
        f.ComboBoxCodigoFormaPgto->setCurrentIndex(i);
        // Without this callback the caller has nothing to add to the posting.
        if (!f.gravaJunto)
            return true;
        platform::db::Transaction t(conexao());
        contas::TDadosProcessar dados;
        dados.codigoFormaPagamento = f.ComboBoxCodigoFormaPgto->currentText();
        // Runs the caller's step inside the open transaction, so the withdrawal is kept only by
        // the commit below. An empty text means success. A fatal check cannot be used here,
        // because the lambda returns a value.
        const QString falha = f.gravaJunto(t, dados);
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        t.commit();
        return true;
    };
    // Set before the click, because the question is asked and answered while the click is being
    // handled.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnBaixar, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "A Stone descontou (referente a cancelamentos) 12,34 do total pago no dia.\r\nPara o saldo ficar correto, no "
        "momento da baixa será feito\r\no lançamento desse valor como um saque da conta bancária.\r\nConfirma?")))
        << hook->texts().join("|").toStdString();
    // Module 52, the card flag on, 97,00 net instead of the face value of 100,00, the payment
    // date, the matched account and one marked row.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("52 1 97,00 10/05/2024 BB Loja 1")});
    // A withdrawal is stored as a negative movement with four decimals.
    EXPECT_EQ(le(QStringLiteral("select VALOR || ' ' || HISTORICO from TB_BANCO_CTA_MOVTO where ID_CONTA = 901")),
              QStringLiteral("-12.3400 Saque Stone Desconto de venda cancelada"));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_TEMP_MARCADO where ID_MODULO = 52")), 0);
    // the day was loaded again: the marks are gone; a second write-off asks no more
    ASSERT_NE(linha(201), nullptr);
    EXPECT_EQ(linha(201)->MARCADO_BX, QStringLiteral("N"));
    marca(201);
    // Drops the first round's messages; otherwise the loop below would find the old question.
    hook->clear();
    vistos.clear();
    QTest::mouseClick(form->BitBtnBaixar, Qt::LeftButton);
    EXPECT_EQ(vistos.size(), 1);
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.startsWith(QStringLiteral("A Stone descontou"))) << t.toStdString();
    // Still the one withdrawal of the first round: the day's discount is posted once, however many
    // write-offs follow.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where ID_CONTA = 901")), 1);
}

// Receipt 201 (100,00; the acquirer paid 97,00 and kept 3,00) written off through the receiving window
// with the day's discount of 12,34 taken as a withdrawal, the fee on its own account; then the receipt
// reversed to the bank account: the bank gives back the 97,00 that came in, the fee account its 3,00 and
// the withdrawal is taken back with the write-off's last receipt. Every balance is as before the write-off,
// and the write-off done again posts its withdrawal again.
TEST_F(CardReconFormActionsTest, ReversingTheWriteOffTakesBackExactlyWhatItPosted)
{
    // The fee account has to exist before the receiving window fills its list of difference
    // accounts, where findData looks for 905.
    exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (905, "
         "'3.01.01.01.001', "
         "'Taxas de cartão', 'A')");
    // Installs the real posting behind the receiving window; the last line of the test takes it
    // out again for the tests that follow.
    contas::InstalaPostagemRecebimento();
    const SaldosContas antes = FotografaSaldos(conexao());
    // Writes receipt 201 off through the real receiving window. It is a lambda because the same
    // steps run again after the reversal and must give the same result.
    const auto baixa = [this] {
        marca(201);
        form->executaRecebimento = [&](TFormReceberContas &f) {
            showActive(&f);
            // The window is operated in its own order: confirm the receipts, choose account and
            // difference account, then process.
            QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
            const int i = f.ComboBoxFormaPgto->findText(QStringLiteral("BB Loja"));
            f.ComboBoxFormaPgto->setCurrentIndex(i);
            f.ComboBoxCodigoFormaPgto->setCurrentIndex(i);
            // The difference between 100 due and 97 received goes to account 905.
            f.DBLookupComboBoxContaDiferenca->setCurrentIndex(
                f.DBLookupComboBoxContaDiferenca->findData(905));
            QTest::mouseClick(f.BitBtnProcessar, Qt::LeftButton);
            // Only an accepted window counts as a finished write-off for the caller.
            return f.result() == QDialog::Accepted;
        };
        hook->clear();
        // Assigned after clear(), so the answer is there whatever clear() empties.
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(form->BitBtnBaixar, Qt::LeftButton);
    };
    baixa();
    ASSERT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = 201")), 1)
        << hook->texts().join("|").toStdString();
    // The order by sits in the inner query so that the list follows the posting order: the receipt
    // first, then the withdrawal.
    EXPECT_EQ(
        le(QStringLiteral("select list(VALOR, ' ') from (select VALOR from TB_BANCO_CTA_MOVTO where ID_CONTA "
                          "= 901 order by ID_MOVBCO)")),
        QStringLiteral("97.0000 -12.3400"));
    Currency desconto;
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("12.34"), &desconto));
    SaldosContas esperado = antes;
    // The bank's ledger account gains 97 - 12.34 = 84.66, the fee account 3, and receivables
    // change by 12.34 - 100 = -87.66. The three add up to zero.
    esperado.planos[903] += Currency(97) - desconto;
    esperado.planos[905] += Currency(3);
    esperado.planos[902] += desconto - Currency(100);
    const SaldosContas baixado = FotografaSaldos(conexao());
    // Bank and receivable balances are copied from the result, so this comparison covers only the
    // ledger accounts; the ones not adjusted above must be unchanged.
    esperado.bancos = baixado.bancos;
    esperado.receber = baixado.receber;
    EXPECT_EQ(TextoDiferencas(esperado, baixado), "");

    contas::TDadosEstornoRecebimento e;
    e.idContaReceber = 201;
    e.documento = QStringLiteral("D201");
    // The receipt is reversed into the account it was paid into, named by both its description and
    // its id.
    e.destino = QStringLiteral("BB Loja");
    e.idContaBancaria = 901;
    e.idFuncionario = 1;
    hook->clear();
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), e)) << hook->texts().join("|").toStdString();
    // The bank's real balance counts an uncleared debit at once and an uncleared credit once it clears: the
    // reversal's exits lower it until the movements clear, whatever they take back.
    const auto semSaldoReal = [](SaldosContas s, const SaldosContas &de) {
        // Works on its own copy of s and overwrites just the two real balances, for accounts
        // present in both snapshots. Other differences, including a missing account, still show up
        // in the comparison.
        for (auto &[conta, saldo] : s.bancos)
            if (de.bancos.count(conta)) {
                saldo.real = de.bancos.at(conta).real;
                saldo.somaReal = de.bancos.at(conta).somaReal;
            }
        return s;
    };
    const SaldosContas estornado = FotografaSaldos(conexao());
    EXPECT_EQ(TextoDiferencas(semSaldoReal(antes, estornado), estornado), "");
    // The engine must no longer find the withdrawal, or the second write-off would skip the
    // question and leave 12.34 unposted.
    EXPECT_FALSE(form->motor().SaqueDescontoLancado(kDia));

    // Reads the day from the database again, so that the reversed receipt can be marked once more.
    form->CarregaDia(true);
    QTest::mouseClick(form->BitBtnRecebimentos, Qt::LeftButton);
    baixa();
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("A Stone descontou (referente a cancelamentos) 12,34 do total "
                                              "pago no dia.\r\nPara o saldo ficar correto, no "
                                              "momento da baixa será feito\r\no lançamento desse valor como "
                                              "um saque da conta bancária.\r\nConfirma?")))
        << hook->texts().join("|").toStdString();
    // Compared with the first write-off, not with the start: since the reversal restored the
    // balances, repeating the steps has to land on the same figures.
    const SaldosContas outraVez = FotografaSaldos(conexao());
    EXPECT_EQ(TextoDiferencas(semSaldoReal(baixado, outraVez), outraVez), "");
    contas::InstalaProcessarRecebimento({});
}

// The card receipt written off net (97 into the bank, the fee 3 on its account, the day's cancellation
// discount withdrawn), then its sale cancelled at the till: the cancellation's undo of the receipt (the
// routine every sale cancellation calls) takes out of the bank only what came in, gives the fee and the
// withdrawal back as the reversal window does, and only the instalment leaves the receivables against the
// cancelled sales.
TEST_F(CardReconFormActionsTest, CancellingTheSaleOfAWrittenOffCardReceiptTakesBackOnlyTheNetAmount)
{
    exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (905, "
         "'3.01.01.01.001', 'Taxas de cartão', 'A')");
    exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (906, "
         "'3.01.09.01.001', 'Vendas canceladas', 'A')");
    // Names the ledger account that receives the value of cancelled sales, which the cancellation
    // below posts to.
    tavil::shared::GravaParametro(conexao(), QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("906"),
                                  QString(), 0, true);
    contas::InstalaPostagemRecebimento();
    const SaldosContas antes = FotografaSaldos(conexao());
    marca(201);
    // The same window steps as in the reversal test, with the fee again sent to account 905.
    form->executaRecebimento = [&](TFormReceberContas &f) {
        showActive(&f);
        QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
        const int i = f.ComboBoxFormaPgto->findText(QStringLiteral("BB Loja"));
        f.ComboBoxFormaPgto->setCurrentIndex(i);
        f.ComboBoxCodigoFormaPgto->setCurrentIndex(i);
        f.DBLookupComboBoxContaDiferenca->setCurrentIndex(f.DBLookupComboBoxContaDiferenca->findData(905));
        QTest::mouseClick(f.BitBtnProcessar, Qt::LeftButton);
        return f.result() == QDialog::Accepted;
    };
    hook->clear();
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnBaixar, Qt::LeftButton);
    ASSERT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = 201")), 1)
        << hook->texts().join("|").toStdString();
    // Confirms that the write-off was posted net, with the fee of 100 - 97 = 3 on its own account.
    // Without that the cancellation below would prove nothing about net amounts.
    ASSERT_EQ(FotografaSaldos(conexao()).plano(905) - antes.plano(905), Currency(3));

    {
        // The routine works in the caller's transaction, so its changes stay only through the
        // commit, made before the balances are read.
        platform::db::Transaction t(conexao());
        ASSERT_TRUE(tavil::shared::EstornaRecebimentoDaConta(t, 201, 0))
            << tavil::shared::UltimoErroFinanceiro().toStdString();
        t.commit();
    }
    const SaldosContas cancelado = FotografaSaldos(conexao());
    SaldosContas esperado = antes;
    // Only the instalment moves, 100 out of receivables and into cancelled sales. Accounts 903 and
    // 905 are left as in the first snapshot, so the bank's 84.66 and the fee's 3 must have been
    // returned in full.
    esperado.planos[902] -= Currency(100);
    esperado.planos[906] += Currency(100);
    // Taken from the result, so the receivable balances are not compared here.
    esperado.receber = cancelado.receber;
    // an uncleared debit lowers the real balance at once, an uncleared credit once it clears
    for (auto &[conta, saldo] : esperado.bancos)
        if (cancelado.bancos.count(conta)) {
            saldo.real = cancelado.bancos.at(conta).real;
            saldo.somaReal = cancelado.bancos.at(conta).somaReal;
        }
    EXPECT_EQ(TextoDiferencas(esperado, cancelado), "");
    EXPECT_FALSE(form->motor().SaqueDescontoLancado(kDia));
    contas::InstalaProcessarRecebimento({});
}

TEST_F(CardReconFormActionsTest, AReceivingFormClosedWithoutOkPostsNoWithdrawal)
{
    marca(202);
    // Returns false whatever the account text is, which the caller takes as a window closed
    // without OK.
    form->executaRecebimento = [](TFormReceberContas &f) { return f.sConta_Bancaria.isEmpty() && false; };
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnBaixar, Qt::LeftButton);
    // The account was not found, so the message shows the acquirer's numbers, and no bank name
    // follows 237. The replace removes the blank before the comma to give the exact text expected.
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "A conta bancária Ag. 4321 Conta 11111 (237 - ) , onde a Stone fez o pagamento não foi encontrada.\r\n\r\n"
        "Cadastre ou informe-a no momento da baixa (se já estiver cadastrada).").replace(QStringLiteral(") ,"), QStringLiteral("),"))))
        << hook->texts().join("|").toStdString();
    // The user had agreed to the withdrawal, so the closing message must say that it is not posted
    // either.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("A baixa das contas a receber não foi realizada.\r\nO valor dos descontos "
                                                   "não será lançado como um saque da conta bancária."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    // without any mark
    hook->clear();
    // With no marks the click stops at one message; comparing the whole list shows that the
    // discount question is not asked.
    form->Desmarcartodas1Click();
    QTest::mouseClick(form->BitBtnBaixar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhuma conta marcada para ser baixada.")});
}

TEST_F(CardReconFormActionsTest, AReceiptMissingAtTheAcquirerIsCancelledAfterTheQuestion)
{
    const int l = linhaDe(form->DBCtrlGrid2, 204);
    ASSERT_GE(l, 0);
    form->DBCtrlGrid2->setCurrentIndex(form->DBCtrlGrid2->model()->index(l, 0));
    // The receipt exists only on our side, so it can be cancelled but there is nothing to create
    // from the acquirer.
    ASSERT_TRUE(form->BitBtnCanc_Receb->isEnabled());
    EXPECT_FALSE(form->BitBtnCriar_Receb->isEnabled());
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnCanc_Receb, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Confirma o cancelamento da conta D204?")));
    // Cancelling leaves a write-off row of type C for the receipt.
    EXPECT_EQ(le(QStringLiteral("select TIP_RECBTO from TB_CTAREC_BAIXA where ID_CTAREC = 204")), QStringLiteral("C"));
    // Looked up again after the click; the cancelled receipt must stay in the list, flagged,
    // instead of disappearing.
    ASSERT_NE(linha(204), nullptr);
    EXPECT_TRUE(linha(204)->BCANCELADA);
    EXPECT_TRUE(form->DBCtrlGrid2->hasFocus());
}

TEST_F(CardReconFormActionsTest, AnAcquirerSaleIsIncludedOnItsDayAndAnotherDaysSaleAsksForThatDay)
{
    QTest::mouseClick(form->BitBtnVendas, Qt::LeftButton);
    // A sale known only to the acquirer, built without a receipt id. Its text "Cartão 0" is what
    // linhaDe looks for when given 0.
    LinhaConciliacaoCartao venda;
    venda.HISTORICO = QStringLiteral("Cartão 0");
    venda.DOCUMENTO = QStringLiteral("Parcela 01");
    venda.NUM_AUT = QStringLiteral("778899");
    venda.PARCELA = 1;
    venda.STONE_ID = QStringLiteral("SK-77");
    venda.BANDEIRA = QStringLiteral("VISA");
    venda.ADM_DT_EMISSAO = QDate(2024, 5, 8);
    venda.ADM_DT_CANCELADO = QStringLiteral("2024-05-10"); // seen on the day through a partial cancellation
    venda.ADM_DT_VENCTO = QDate(2024, 6, 8);
    venda.ADM_VLR_PARCELA = Currency::fromDouble(60);
    venda.ADM_VLR_CANCELADO = Currency::fromDouble(10);
    venda.STATUS_CONCILIACAO = kNaoCadastrada;
    // The line lives only in the engine's memory, so the grid is refreshed with CarregaDia(false),
    // which keeps it.
    form->motor().AdicionaConta(venda);
    form->CarregaDia(false);
    QListView *vendas = form->DBCtrlGrid1;
    const int l = linhaDe(vendas, 0);
    ASSERT_GE(l, 0);
    vendas->setCurrentIndex(vendas->model()->index(l, 0));
    ASSERT_TRUE(form->BitBtnCriarConta->isEnabled());
    QTest::mouseClick(form->BitBtnCriarConta, Qt::LeftButton);
    // The capture date, 08/05, decides the day of inclusion, not the cancellation on 10/05 that
    // made the sale appear here.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Essa conta é de uma venda do dia 08/05/2024.\r\nPara incluir essa conta "
                                                   "no Tavil, concilie as vendas desse dia."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where NSU_CARTAO = '778899'")), 0);

    // captured on the day: asked, then created with its movements and card link; the day shows it linked
    form->motor().linhas().last().ADM_DT_EMISSAO = kDia;
    form->CarregaDia(false);
    // The row is looked up again because the refresh may have changed its position.
    vendas->setCurrentIndex(vendas->model()->index(linhaDe(vendas, 0), 0));
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnCriarConta, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("Deseja incluir no Tavil um contas a receber com os dados retornados pela Stone?")));
    // The document joins the authorisation number and the two-digit instalment, 778899-01. The
    // value is net of the partial cancellation: 60 - 10 = 50.
    EXPECT_EQ(le(QStringLiteral("select DOCUMENTO || ' ' || VLR_CTAREC from TB_CONTA_RECEBER where NSU_CARTAO = '778899'")),
              QStringLiteral("778899-01 50.0000"));
    const int id = numero(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where NSU_CARTAO = '778899'"));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_MOVTO where ID_CTAREC = %1").arg(id)), 2);
    // The line now carries the id of the new receipt, while its displayed text remains "Cartão 0"
    // and stays selected.
    ASSERT_NE(linha(id), nullptr);
    EXPECT_EQ(vendas->currentIndex().data().toString(), QStringLiteral("Cartão 0"));
}

TEST_F(CardReconFormActionsTest, AnUnknownBrandRefusesTheInclusionAndTheReceiptsViewPointsToTheSalesDay)
{
    // Sold on 10/04 and due on the day, so it shows among the day's receipts although it cannot be
    // included from there.
    LinhaConciliacaoCartao venda;
    venda.HISTORICO = QStringLiteral("Cartão 0");
    venda.NUM_AUT = QStringLiteral("112233");
    venda.BANDEIRA = QStringLiteral("XPTO");
    venda.ADM_DT_EMISSAO = QDate(2024, 4, 10);
    venda.ADM_DT_VENCTO = kDia;
    venda.ADM_VLR_PARCELA = Currency::fromDouble(30);
    venda.STATUS_CONCILIACAO = kNaoCadastrada;
    venda.STATUS_CONCIL_BAIXA = kNaoCadastrada;
    form->motor().AdicionaConta(venda);
    form->CarregaDia(false);
    QListView *recebimentos = form->DBCtrlGrid2;
    recebimentos->setCurrentIndex(recebimentos->model()->index(linhaDe(recebimentos, 0), 0));
    ASSERT_TRUE(form->BitBtnCriar_Receb->isEnabled());
    QTest::mouseClick(form->BitBtnCriar_Receb, Qt::LeftButton);
    // From the receipts view the message has a second step: after the sales of 10/04 are
    // reconciled, the receipts of 10/05 have to be done again.
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Essa conta é de uma venda do dia 10/04/2024.\r\nPara incluir essa conta no Tavil, concilie "
                             "as vendas desse dia.\r\n\r\nApós concilie os recebimentos do dia 10/05/2024 novamente."));
    // Moves the capture to the chosen day, so that the date check passes and the brand lookup is
    // reached.
    form->motor().linhas().last().ADM_DT_EMISSAO = kDia;
    form->CarregaDia(false);
    QTest::mouseClick(form->BitBtnVendas, Qt::LeftButton);
    form->DBCtrlGrid1->setCurrentIndex(form->DBCtrlGrid1->model()->index(linhaDe(form->DBCtrlGrid1, 0), 0));
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnCriarConta, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Cadastro da bandeira \"XPTO\" não encontrado."));
    EXPECT_TRUE(form->DBCtrlGrid1->hasFocus());
    // A refusal for the brand must leave no receipt behind, even though the user had already
    // confirmed.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where NSU_CARTAO = '112233'")), 0);
}

TEST_F(CardReconFormActionsTest, FeeDetailCopyMenuAndTheFutureReceipts)
{
    QListView *recebimentos = form->DBCtrlGrid2;
    const int l = linhaDe(recebimentos, 201);
    ASSERT_GE(l, 0);
    recebimentos->setCurrentIndex(recebimentos->model()->index(l, 0));
    // 100 less 97 net is 3. On a sale of 100 the amount and the percentage are the same, so this
    // case does not tell them apart.
    form->lbl_VlrTaxaClick(l);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Taxa sobre a venda: 3,000000."));
    // The copy commands act on the current row: K201 is the key that SetUp gave to the card link
    // of receipt 201.
    form->CopiarStoneID1Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("K201"));
    form->CopiarNAut1Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A201"));

    QTest::mouseClick(form->BitBtnFuturos, Qt::LeftButton);
    ASSERT_TRUE(form->DBGrid1->isVisible());
    EXPECT_TRUE(form->rbUsarStone->isChecked());
    ASSERT_EQ(form->DBGrid1->rowCount(), 1); // 203, due 10/06/2024 at the acquirer, not yet paid
    EXPECT_EQ(form->DBGrid1->item(0, 0)->text(), QStringLiteral("10/06/2024"));
    // With the acquirer's figures, the partial cancellation of 203 appears as a negative amount.
    EXPECT_EQ(form->DBGrid1->item(0, 2)->text(), QStringLiteral("-20,00"));
    // With our own figures the same receipt shows its full 100, and the cancellation and fee
    // columns are zero because they are not recorded here. The label checked below tells the user
    // so.
    QTest::mouseClick(form->rbUsarTavil, Qt::LeftButton);
    ASSERT_EQ(form->DBGrid1->rowCount(), 1);
    EXPECT_EQ(form->DBGrid1->item(0, 1)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(form->DBGrid1->item(0, 2)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form->DBGrid1->item(0, 3)->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(form->lblInfo->text().contains(QStringLiteral("Cancelado Parcial não é lançado no Tavil")));
    EXPECT_TRUE(form->lblInfo->text().contains(QStringLiteral("a Taxa da Adm será exibida zerada.")));
    saveScreenshot(form.get(), QStringLiteral("TFormConciliacaoCartao_a_receber"));
}


// The receivables browse's button opens the window for an employee with full rights in the module and
// reads the list again; without them it refuses. In the bank movements the same button waits for their
// own reconciliation.
TEST_F(CardReconFormActionsTest, TheReceivablesBrowseOpensTheWindowOnlyWithFullRights)
{
    // The browse opens a reconciliation window of its own, so the one from SetUp is closed first.
    form.reset();
    InstalaFormulariosCartoes();
    tavil::shared::CodigoFuncionarioLogado = 1;
    tavil::shared::ModuloAtual = QStringLiteral("CTASRECEBER");
    // Writes the rights row whether or not one exists already, so the test does not depend on
    // earlier data.
    exec("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (1, 10, '01000000') "
         "matching (ID_FUNCIONARIO, ID_MODULO)");
    ContextoBrowse contexto;
    contexto.conexao = &conexao();
    contexto.iFuncionarioLogado = 1;
    TFormBrowse janela(QStringLiteral("CTASRECEBER"), contexto);
    janela.FormShow();
    // The handler counts as executed even when it refuses for lack of rights; only the message
    // tells the two apart.
    EXPECT_TRUE(ExecutaManipuladorBrowse(QStringLiteral("ImageButtonConciliacaoClick"), janela));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Usuário sem permissão para realizar a conciliação."));

    // The browse window is not rebuilt after this change, so the rights have to be read at the
    // click and not when the window opens.
    exec("update TB_FUNC_MODULO set NIVEL_1 = '11100000' where ID_FUNCIONARIO = 1 and ID_MODULO = 10");
    QStringList abertas;
    // The handler blocks while its modal window is open. The timer keeps firing inside that
    // window's event loop and closes it; without it the test would hang.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The property marks a window already seen, so that the 10 ms timer records each one once.
        if (!modal || !modal->isVisible() || modal->property("visto").toBool())
            return;
        modal->setProperty("visto", true);
        // The class name from the meta object includes the namespaces, as the expected text shows.
        abertas << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->windowTitle();
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    });
    vigia.start();
    ExecutaManipuladorBrowse(QStringLiteral("ImageButtonConciliacaoClick"), janela);
    vigia.stop();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("tavil::backoffice::TFormConciliacaoCartao Conciliação com Administradora "
                                                  "de Cartão")})
        << hook->texts().join("|").toStdString();

    // The button exists in this module too, but is disabled and explains itself through its
    // tooltip.
    TFormBrowse bancos(QStringLiteral("MOVBANCOS"), contexto);
    auto *botao = bancos.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonConciliacao"));
    ASSERT_NE(botao, nullptr);
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
    // Both values are global and would otherwise carry over into the tests that follow.
    tavil::shared::ModuloAtual.clear();
    tavil::shared::CodigoFuncionarioLogado = 0;
}

} // namespace
} // namespace tavil::test
