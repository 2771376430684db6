#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QClipboard>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "card_recon_fixture.h"
#include "forms_test_support.h"
#include "shared/routines/business/parameter_rows.h"
#include "platform/core/program_folder.h"
#include "shared/payments/acquirer/stone_conciliacao.h"
#include "standins/stone_standin.h"
#include "support/recording_message_hook.h"

#include <QFile>
#include <QTemporaryDir>

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// The window on the test database with the clock at 20/05/2024 10:00 and 10/05/2024 as the last reconciled
// day: 101 agrees (paid by the acquirer into bank 341), 102 diverges in its due date, 103 was never found.
class CardReconciliationFormTest : public CardReconEngineTest
{
protected:
    // Receivables, acquirer rows and parameters are written before the window exists, because the
    // day is loaded from them at the end of this method. The clock is replaced before that load
    // too, so no rule about dates depends on the machine the test runs on.
    void SetUp() override
    {
        formsApp();
        CardReconEngineTest::SetUp();
        hook = RecordingMessageHook::install();
        // kDia is 10/05/2024. 101 is therefore issued on 10/04 and due on 10/05, while 102 is
        // issued on 10/05 and due thirty days later, on 09/06. That puts 102 in the sales view of
        // the day, and 101 and 103 in the receipts view.
        conta(101, kDia.addDays(-30), kDia, "100");
        vinculo(101, "K101");
        conta(102, kDia, kDia.addDays(30), "50");
        vinculo(102, "K102");
        conta(103, kDia.addDays(-30), kDia, "20");
        vinculo(103, "K103");
        // Same dates and amount as receivable 101, plus payment data, which is what lets the
        // receipts test tick this row.
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, "
             "VLR_LIQUIDO, ID_PAGAMENTO, DT_PAGAMENTO, BANCO_BX_COD) values (101, 1, 1, '2024-04-10', '2024-05-10', 100, "
             "97, 'PG1', '2024-05-10', '341')");
        // Issue date and amount equal those of receivable 102; only the due date differs, 11/06
        // here against 09/06 in the system.
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, "
             "VLR_LIQUIDO) values (102, 1, 0, '2024-05-10', '2024-06-11', 50, 48)");
        // No dates and no amounts: 103 stands for a receivable the acquirer's file did not
        // contain, so its receipt must be refused.
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA) values (103, 2, 2)");
        tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamUltimoDia), QStringLiteral("10/05/2024"),
                                      QStringLiteral("Último dia conciliado com a Stone"), 0, true);
        tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamPrimeiroDia), QStringLiteral("01/05/2024"),
                                      QStringLiteral("Primeiro dia conciliado com a Stone"), 0, true);
        tavil::shared::GravaParametro(conexao(), QStringLiteral("STONE_CODE"), QStringLiteral("123456789"),
                                      QStringLiteral("Código Stone"), 0, true);
        form = std::make_unique<TFormConciliacaoCartao>(conexao());
        // relogio is a replaceable function; the last download test swaps it again to move to one
        // minute before five.
        form->relogio = [] { return QDateTime(QDate(2024, 5, 20), QTime(10, 0)); };
        showActive(form.get());
        form->dtpDiaDownload->setDate(kDia);
        form->CarregaDia(true);
        form->MostraAba(AbaConciliacao::Vendas);
    }
    // The window is destroyed first, while the message hook and the connection it was built on
    // still exist.
    void TearDown() override
    {
        form.reset();
        hook.reset();
        CardReconEngineTest::TearDown();
    }

    // Clicks the row's status panel (left edge) or its mark (beside it).
    static void clica(QListView *grade, int linha, bool marca)
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // list itself. The offsets of 6 and 30 pixels from the left edge choose between the status
        // panel and the mark; a change in the row's layout would have to be followed here.
        const QRect r = grade->visualRect(grade->model()->index(linha, 0));
        const QPoint ponto(marca ? r.left() + 30 : r.left() + 6, r.center().y());
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    }
    // Finds a row by its displayed text, for example "Cartão 101", so tests do not depend on the
    // order of the grid. Returns -1 when the receivable is not shown, which callers check before
    // clicking.
    int linhaDe(QListView *grade, int idConta)
    {
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (grade->model()->index(i, 0).data().toString() == QStringLiteral("Cartão %1").arg(idConta))
                return i;
        return -1;
    }

    // Looks the row up again on every call, so a test sees its state after a reload. Throws when
    // 102 is not loaded, since there would be nothing to return a reference to; the exception
    // fails the test.
    const LinhaConciliacaoCartao &conta102() const
    {
        for (const auto &r : form->motor().linhas())
            if (r.ID_CTAREC == 102)
                return r;
        throw std::runtime_error("102 ausente");
    }

    // Declared before the window, so that destruction in reverse order also removes the window
    // first.
    std::shared_ptr<RecordingMessageHook> hook;
    std::unique_ptr<TFormConciliacaoCartao> form;
};

// The sales view selects by issue date. Clicking the status panel of a divergent row explains the
// difference in a message, and the buttons follow the state of the current row.
TEST_F(CardReconciliationFormTest, SalesViewShowsTheDaysSalesAndExplainsADivergentRow)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Conciliação com Administradora de Cartão"));
    QListView *vendas = form->DBCtrlGrid1;
    ASSERT_TRUE(vendas->isVisible());
    ASSERT_EQ(vendas->model()->rowCount(), 1); // only 102 was issued on the day
    const int linha = linhaDe(vendas, 102);
    ASSERT_EQ(linha, 0);
    // The left edge is the status panel; the click asks for the reason and does not touch the
    // mark.
    clica(vendas, linha, false);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados divergentes:\r\n\r\n- Vencimento no Tavil 09/06/2024, na Stone "
                                                   "11/06/2024."));
    saveScreenshot(form.get(), QStringLiteral("TFormConciliacaoCartao_vendas"));
    // a divergent sale of the day: only "Alterar"
    vendas->setCurrentIndex(vendas->model()->index(0, 0));
    EXPECT_TRUE(form->BitBtnAlterar->isEnabled());
    for (QPushButton *b : {form->BitBtnCriarConta, form->BitBtnCancelar, form->BitBtnReativar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Both totals come to 50,00: the acquirer's side adds the instalment value of 50, not the net
    // value of 48.
    EXPECT_EQ(form->lblTotTavil_Vendas->text(), QStringLiteral("Total Tavil: 50,00"));
    EXPECT_EQ(form->lblTotAdm_Vendas->text(), QStringLiteral("Total Adm: 50,00"));
}

// The legend takes the focus when it opens, and a click on a label elsewhere in the window is
// enough to close it.
TEST_F(CardReconciliationFormTest, TheLegendOpensOverTheGridAndClosesOnAPlainLabelClick)
{
    ASSERT_FALSE(form->DBCtrlGridLegenda->isVisible());
    QTest::mouseClick(form->BitBtnLegenda_Venda, Qt::LeftButton);
    ASSERT_TRUE(form->DBCtrlGridLegenda->isVisible());
    EXPECT_TRUE(form->DBCtrlGridLegenda->hasFocus());
    auto *primeira = form->DBCtrlGridLegenda->findChild<QLabel *>(QStringLiteral("lblLegenda1"));
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira->text(), TextoStatus(kNaoConciliada));
    saveScreenshot(form.get(), QStringLiteral("TFormConciliacaoCartao_legenda"));
    QTest::mouseClick(form->lblTotTavil_Vendas, Qt::LeftButton);
    EXPECT_FALSE(form->DBCtrlGridLegenda->isVisible());
}

// Three steps on the same receivable, each building on the one before: the due date is taken over,
// a cancellation then leaves only the state divergent, and reactivation replaces the receivable
// with a new one.
TEST_F(CardReconciliationFormTest, ChangeTakesTheAcquirersDueDateWithItsAuditRowAndAStateOnlyDivergenceChangesNothing)
{
    QListView *vendas = form->DBCtrlGrid1;
    vendas->setCurrentIndex(vendas->model()->index(0, 0));
    ASSERT_TRUE(form->BitBtnAlterar->isEnabled());
    // The question is raised and answered inside the click, so the answer has to be queued
    // beforehand.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnAlterar, Qt::LeftButton);
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_EQ(hook->entries().back().text,
              QStringLiteral("Serão alterados os seguintes dados conforme retornado pela Stone:\r\nData de vencimento "
                             "de 09/06/24 para 11/06/24.\r\n\r\nConfirma as alterações?"));
    EXPECT_EQ(le(QStringLiteral("select DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = 102")), QStringLiteral("11/06/2024"));
    // Takes the newest audit row with this prefix. Its text repeats the change shown in the
    // question, with two-digit years, and names both the document and the ID.
    EXPECT_EQ(le(QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS where DESCRICAO like "
                                "'Conta alterada integração Stone: %' order by ID_AUDITORIA desc")),
              QStringLiteral("Conta alterada integração Stone: D102 (ID 102)\r\nData de vencimento de 09/06/24 para 11/06/24."));
    EXPECT_EQ(vendas->model()->rowCount(), 1);
    // With the due date now 11/06 on both sides nothing diverges, so the row is reconciled and
    // there is nothing left to change.
    EXPECT_EQ(conta102().STATUS_CONCILIACAO, kConciliada);
    EXPECT_FALSE(form->BitBtnAlterar->isEnabled());

    // Cancelled here, active at the acquirer: only the state diverges.
    exec("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, TIP_RECBTO, VLR_RECEB) values (9102, 102, "
         "'2024-05-10', 'C', 50)");
    // The settlement row was written straight to the database and the day is already on screen, so
    // only a forced load brings it in. Dates and amounts agree by now; the cancellation alone
    // makes the row divergent again.
    form->CarregaDia(true);
    vendas->setCurrentIndex(vendas->model()->index(0, 0));
    ASSERT_EQ(conta102().STATUS_CONCILIACAO, kDivergente);
    // The button still responds for this row, but it only points to the other option; the value of
    // 50 read afterwards shows that nothing was written.
    QTest::mouseClick(form->BitBtnAlterar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Essa conta diverge apenas a situação (cancelada no Tavil e ativa na "
                                                   "Stone).\r\nPara essa divergência utilize a opção \"Ativar\"."));
    EXPECT_EQ(le(QStringLiteral("select VLR_CTAREC from TB_CONTA_RECEBER where ID_CTAREC = 102")), QStringLiteral("50"));

    // "Ativar": a new receivable takes the acquirer's data; the cancelled one leaves the reconciliation
    ASSERT_TRUE(form->BitBtnReativar->isEnabled());
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(form->BitBtnReativar, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("Esse contas a receber já foi cancelado.\r\nO Tavil irá criar um novo contas a receber, confirma?")));
    // The flag "S" takes the cancelled receivable out of the reconciliation; without it the old
    // and the new one would both compete for K102.
    EXPECT_EQ(le(QStringLiteral("select IGNORA_CONCIL_CARTAO from TB_CONTA_RECEBER where ID_CTAREC = 102")), QStringLiteral("S"));
    // The new receivable inherits the acquirer's key K102, so it is found by that key with the old
    // ID excluded. The text "<nenhum>" stands for a query without a result.
    const QString nova = le(QStringLiteral("select ID_CTAREC from TB_CTAREC_BANDEIRA where STONE_ID = 'K102' and ID_CTAREC <> 102"));
    ASSERT_NE(nova, QStringLiteral("<nenhum>"));
    ASSERT_EQ(vendas->model()->rowCount(), 1);
    QList<int> carregadas;
    // Collects the loaded IDs and checks the replacement on the way: it must carry the acquirer's
    // due date of 11/06 and must not be cancelled.
    for (const auto &r : form->motor().linhas()) {
        carregadas << r.ID_CTAREC;
        if (r.ID_CTAREC == nova.toInt()) {
            EXPECT_EQ(r.DT_VENCTO, QDate(2024, 6, 11));
            EXPECT_FALSE(r.BCANCELADA);
        }
    }
    EXPECT_TRUE(carregadas.contains(nova.toInt()));
    EXPECT_FALSE(carregadas.contains(102));
    // emptied through the test database, so the books are judged first
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("TB_MOVDIARIO")});
}

// The receipts view selects by due date. A paid row can be marked silently, while a row that
// cannot be settled stays unmarked and says why.
TEST_F(CardReconciliationFormTest, ReceiptsViewMarksAPaidRowAndRefusesOthersWithTheirReason)
{
    QTest::mouseClick(form->BitBtnRecebimentos, Qt::LeftButton);
    QListView *recebimentos = form->DBCtrlGrid2;
    ASSERT_TRUE(recebimentos->isVisible());
    ASSERT_EQ(recebimentos->model()->rowCount(), 2); // 101 and 103 fall due on the day
    const int paga = linhaDe(recebimentos, 101), ausente = linhaDe(recebimentos, 103);
    ASSERT_GE(paga, 0);
    ASSERT_GE(ausente, 0);
    // Reads the mark from the engine, not from the screen. A receivable that is not loaded gives
    // an empty text, which fails a comparison with "S" as well as one with "N".
    const auto marca = [this](int idConta) {
        for (const auto &r : form->motor().linhas())
            if (r.ID_CTAREC == idConta)
                return r.MARCADO_BX;
        return QString();
    };
    // Counted before the click, so the test can prove that marking 101 raised no message.
    const int mensagens = int(hook->texts().size());
    clica(recebimentos, paga, true);
    EXPECT_EQ(marca(101), QStringLiteral("S"));
    EXPECT_EQ(int(hook->texts().size()), mensagens);
    clica(recebimentos, ausente, true);
    EXPECT_EQ(marca(103), QStringLiteral("N"));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Conta não encontrada no arquivo da Stone."));
    saveScreenshot(form.get(), QStringLiteral("TFormConciliacaoCartao_recebimentos"));
    // "Desmarcar todas", then "Marcar todas": 101 is marked again, 103 refused.
    form->Desmarcartodas1Click();
    EXPECT_EQ(marca(101), QStringLiteral("N"));
    // One row can be marked and one is refused, hence the message about some of the receivables.
    form->Marcartodas1Click();
    EXPECT_EQ(marca(101), QStringLiteral("S"));
    EXPECT_EQ(marca(103), QStringLiteral("N"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Algumas contas não podem ser baixadas.\r\nClique sobre elas para ver o motivo."));
    // On the second call 101 is already marked and 103 is still refused, so no row is newly marked
    // and the message changes to none.
    form->Marcartodas1Click();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma das contas pode ser baixada."));
    // The keyboard: Space unticks the current row.
    recebimentos->setCurrentIndex(recebimentos->model()->index(paga, 0));
    recebimentos->setFocus();
    QTest::keyClick(recebimentos, Qt::Key_Space);
    EXPECT_EQ(marca(101), QStringLiteral("N"));
}

// Reloading the day after a change keeps the row the user was on; a new day starts at its first row.
TEST_F(CardReconciliationFormTest, AForcedReloadKeepsTheCurrentRowAndANewDayStartsAtTheFirst)
{
    QTest::mouseClick(form->BitBtnRecebimentos, Qt::LeftButton);
    QListView *recebimentos = form->DBCtrlGrid2;
    ASSERT_EQ(recebimentos->model()->rowCount(), 2);
    // The second row is chosen on purpose: a reload that lost the position and fell back to the
    // first row would be noticed.
    recebimentos->setCurrentIndex(recebimentos->model()->index(1, 0));
    form->CarregaDia(true);
    ASSERT_EQ(recebimentos->model()->rowCount(), 2);
    EXPECT_EQ(recebimentos->currentIndex().row(), 1);
    // the same day without force changes nothing
    form->CarregaDia(false);
    EXPECT_EQ(recebimentos->currentIndex().row(), 1);
    // another day through the picker and back: its first row
    form->dtpDiaDownload->setDate(kDia.addDays(-1));
    // The picker now differs from the loaded day, so this loads even without force. Going back to
    // kDia is then a change of day as well, and the earlier position in row 1 must not return.
    form->CarregaDia(false);
    form->dtpDiaDownload->setDate(kDia);
    form->CarregaDia(false);
    ASSERT_EQ(recebimentos->model()->rowCount(), 2);
    EXPECT_EQ(recebimentos->currentIndex().row(), 0);
}

// Days have to be reconciled in sequence. With 10/05 as the last one, 12/05 would skip 11/05, so
// the window refuses it, moves the picker to 11/05 and leaves the button ready for another click.
TEST_F(CardReconciliationFormTest, DaysAfterTheLastReconciledOneAreRefusedAndThePickerMoves)
{
    form->dtpDiaDownload->setDate(QDate(2024, 5, 12));
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("A conciliação deve ser feita em dias sequenciais.\r\nO último dia "
                                                   "conciliado foi 10/05/2024.\r\nO próximo deve ser 11/05/2024."));
    EXPECT_EQ(form->dtpDiaDownload->date(), QDate(2024, 5, 11));
    EXPECT_TRUE(form->BitBtnDownload->isEnabled());
}

TEST_F(CardReconciliationFormTest, WithoutTheStoreCodeTheDownloadStops)
{
    exec("delete from TB_PARAMETRO where INFORMACAO = 'STONE_CODE'");
    // The message is a question that offers to open a web site; No keeps the test inside the
    // window.
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("A integração Stone não está configurada.\r\nDeseja buscar ajuda "
                                                   "acessando o site da Morvane Software e Sistemas?"));
}

// The download of 11/05/2024 against the acquirer's stand-in, with a program folder of its own.
class CardReconciliationDownloadTest : public CardReconciliationFormTest
{
protected:
    void SetUp() override
    {
        CardReconciliationFormTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        stone.configura(pasta.path());
        QFile golden(QStringLiteral(TAVIL_SOURCE_DIR "/tests/shared/payments/acquirer/golden/extratos/tres_transacoes/extrato.xml"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        modelo = golden.readAll();
        form->dtpDiaDownload->setDate(kDia11);
    }
    // The window goes before the folder is reset. Clearing the path matters because QTemporaryDir
    // deletes the directory together with the fixture, and later tests would otherwise keep
    // pointing at it.
    void TearDown() override
    {
        CardReconciliationFormTest::TearDown();
        platform::setProgramFolder(QString());
    }
    // Works on a copy of the statement, since replace changes the array in place. Only the
    // reference date in the header is rewritten: "20240511" gives <ReferenceDate>20240511, while
    // the transactions inside keep 20240305.
    QByteArray extratoDe(const char *dia) const { return QByteArray(modelo).replace("<ReferenceDate>20240305", QByteArray("<ReferenceDate>") + dia); }
    // Counts requests to the direct address, which contains the store code written by the base
    // fixture; requests to the relay are not included.
    size_t downloads() const { return stone.requests("/v1/merchant/123456789/conciliation-file").size(); }

    // The day after the last reconciled one, so the sequence rule lets it through.
    const QDate kDia11{2024, 5, 11};
    QTemporaryDir pasta;
    StoneStandIn stone;
    QByteArray modelo;
};

TEST_F(CardReconciliationDownloadTest, AFileOnDiskIsUsedWithoutARequestAndTheDayIsReconciled)
{
    // Saved under the name of the day, the file is found on disk, and the click completes without
    // a single request.
    ASSERT_TRUE(shared::acquirer::TStone_Conciliacao::SalvarXML(kDia11, QString::fromUtf8(extratoDe("20240511"))));
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    EXPECT_EQ(downloads(), 0u);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O arquivo da Stone do dia 11/05/2024 foi conciliado."));
    // The new last day has to reach both the stored parameter and the engine in memory, or the
    // window and the next session would disagree on which day follows.
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QString::fromLatin1(kParamUltimoDia)), QStringLiteral("11/05/2024"));
    EXPECT_EQ(form->motor().dtUltimoDia_Conciliado, kDia11);
    EXPECT_TRUE(form->BitBtnDownload->isEnabled());
}

// The acquirer's sales of the day the system has no receivable for are never stored: the window keeps them
// as the matching left them, red, in the sales view.
TEST_F(CardReconciliationDownloadTest, TheAcquirersSalesTheSystemLacksStayInTheViewAfterTheReconciliation)
{
    QByteArray doDia = extratoDe("20240511");
    // The header already has the new date; this second replacement moves the remaining 20240305
    // dates, so the sales inside the file also fall on the day shown.
    doDia.replace("20240305", "20240511");
    ASSERT_TRUE(shared::acquirer::TStone_Conciliacao::SalvarXML(kDia11, QString::fromUtf8(doDia)));
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O arquivo da Stone do dia 11/05/2024 foi conciliado."));
    QListView *vendas = form->DBCtrlGrid1;
    ASSERT_TRUE(vendas->isVisible());
    QStringList mostradas;
    for (int i = 0; i < vendas->model()->rowCount(); ++i)
        mostradas << vendas->model()->index(i, 0).data().toString();
    QStringList semConta;
    // Rows without a receivable have ID 0 and are told apart by the start of their description,
    // which is also the text the sales list displays.
    for (const auto &r : form->motor().linhas())
        if (r.ID_CTAREC == 0 && r.HISTORICO.startsWith(QStringLiteral("Venda POS Stone cartão"))) {
            semConta << r.HISTORICO;
            EXPECT_EQ(r.STATUS_CONCILIACAO, kNaoCadastrada) << r.STONE_ID.toStdString();
        }
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(semConta.isEmpty());
    for (const QString &h : semConta)
        EXPECT_TRUE(mostradas.contains(h)) << h.toStdString();
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_CONCIL_ADM where ID_CTAREC = 0")),
              QStringLiteral("0"));
}

TEST_F(CardReconciliationDownloadTest, ATemporaryRedirectIsCompletedThroughTheRelay)
{
    // The direct address answers 307 with a page instead of a statement, so the reconciliation can
    // succeed only with the file served by the relay.
    stone.forca("/v1/merchant/123456789/conciliation-file", StoneStandIn::Answer{307, "<html>moved</html>", "text/html"});
    stone.extratoRelay(QStringLiteral("123456789"), QStringLiteral("20240511"), extratoDe("20240511"));
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    EXPECT_EQ(stone.requests("/api/stone/arquivo/").size(), 1u);
    // A statement fetched through the relay is also kept on disk under the name of the day.
    EXPECT_TRUE(QFile::exists(shared::acquirer::TStone_Conciliacao::NomeArquivoXML(kDia11)));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O arquivo da Stone do dia 11/05/2024 foi conciliado."));
}

TEST_F(CardReconciliationDownloadTest, AFileOfAnotherDateIsDownloadedExactlyOnceMore)
{
    // The file is stored under the name of 11/05 but its header says 10/05. The window has to
    // compare the date inside the file, not trust the name.
    ASSERT_TRUE(shared::acquirer::TStone_Conciliacao::SalvarXML(kDia11, QString::fromUtf8(extratoDe("20240510"))));
    stone.extrato(QStringLiteral("20240511"), extratoDe("20240511"));
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    EXPECT_EQ(downloads(), 1u);
    // Searched among all texts because the success message follows it and is the last one.
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "A data do movimento do arquivo não confere com a data informada para conciliação.\r\n\r\n"
        "O Tavil tentará fazer download do arquivo na Stone novamente.")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O arquivo da Stone do dia 11/05/2024 foi conciliado."));
}

// At 04:59 on 20/05 yesterday's file is one minute short of being available, and today's is a day
// away. Both refusals must come from the clock, before any request is sent.
TEST_F(CardReconciliationDownloadTest, TodayAndYesterdayBeforeFiveAreRefusedByTheClock)
{
    tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamUltimoDia), QStringLiteral("18/05/2024"),
                                  QString(), 0, true);
    // The engine holds its own copy of the last day, so it is set along with the parameter. With
    // 18/05 there, 19/05 is next in sequence and the refusal cannot come from the order of days.
    form->motor().dtUltimoDia_Conciliado = QDate(2024, 5, 18);
    form->relogio = [] { return QDateTime(QDate(2024, 5, 20), QTime(4, 59)); };
    form->dtpDiaDownload->setDate(QDate(2024, 5, 19));
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O arquivo de ontem só estará disponível a partir das 05:00 hrs da "
                                                   "manhã.\r\nAguarde até o horário informado ou informe outra data."));
    form->motor().dtUltimoDia_Conciliado = QDate(2024, 5, 19);
    form->dtpDiaDownload->setDate(QDate(2024, 5, 20));
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O arquivo de hoje só estará disponível amanhã a partir das 05:00 hrs "
                                                   "da manhã.\r\nAguarde até o horário informado ou informe outra data."));
    EXPECT_EQ(downloads(), 0u);
}

} // namespace
} // namespace tavil::test
