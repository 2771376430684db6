#include <QApplication>
#include <QDateEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "card_recon_fixture.h"
#include "forms_test_support.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/recording_message_hook.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// The window on the test database with the clock at 20/05/2024 10:00 and 10/05/2024 as the last reconciled
// day: 101 agrees (paid by the acquirer into bank 341), 102 diverges in its due date, 103 was never found.
class CardReconciliationFormTest : public CardReconEngineTest
{
protected:
    void SetUp() override
    {
        formsApp();
        CardReconEngineTest::SetUp();
        hook = RecordingMessageHook::install();
        conta(101, kDia.addDays(-30), kDia, "100");
        vinculo(101, "K101");
        conta(102, kDia, kDia.addDays(30), "50");
        vinculo(102, "K102");
        conta(103, kDia.addDays(-30), kDia, "20");
        vinculo(103, "K103");
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, "
             "VLR_LIQUIDO, ID_PAGAMENTO, DT_PAGAMENTO, BANCO_BX_COD) values (101, 1, 1, '2024-04-10', '2024-05-10', 100, "
             "97, 'PG1', '2024-05-10', '341')");
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, "
             "VLR_LIQUIDO) values (102, 1, 0, '2024-05-10', '2024-06-11', 50, 48)");
        exec("insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, STATUS, STATUS_BAIXA) values (103, 2, 2)");
        tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamUltimoDia), QStringLiteral("10/05/2024"),
                                      QStringLiteral("Último dia conciliado com a Stone"), 0, true);
        tavil::shared::GravaParametro(conexao(), QString::fromLatin1(kParamPrimeiroDia), QStringLiteral("01/05/2024"),
                                      QStringLiteral("Primeiro dia conciliado com a Stone"), 0, true);
        tavil::shared::GravaParametro(conexao(), QStringLiteral("STONE_CODE"), QStringLiteral("123456789"),
                                      QStringLiteral("Código Stone"), 0, true);
        form = std::make_unique<TFormConciliacaoCartao>(conexao());
        form->relogio = [] { return QDateTime(QDate(2024, 5, 20), QTime(10, 0)); };
        showActive(form.get());
        form->dtpDiaDownload->setDate(kDia);
        form->CarregaDia(true);
        form->MostraAba(AbaConciliacao::Vendas);
    }
    void TearDown() override
    {
        form.reset();
        hook.reset();
        CardReconEngineTest::TearDown();
    }

    // Clicks the row's status panel (left edge) or its mark (right edge).
    static void clica(QListView *grade, int linha, bool marca)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, 0));
        const QPoint ponto(marca ? r.right() - 8 : r.left() + 6, r.center().y());
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    }
    int linhaDe(QListView *grade, int idConta)
    {
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (grade->model()->index(i, 0).data().toString() == QStringLiteral("Cartão %1").arg(idConta))
                return i;
        return -1;
    }

    std::shared_ptr<RecordingMessageHook> hook;
    std::unique_ptr<TFormConciliacaoCartao> form;
};

TEST_F(CardReconciliationFormTest, SalesViewShowsTheDaysSalesAndExplainsADivergentRow)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Conciliação com Administradora de Cartão"));
    QListView *vendas = form->DBCtrlGrid1;
    ASSERT_TRUE(vendas->isVisible());
    ASSERT_EQ(vendas->model()->rowCount(), 1); // only 102 was issued on the day
    const int linha = linhaDe(vendas, 102);
    ASSERT_EQ(linha, 0);
    clica(vendas, linha, false);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados divergentes:\r\n\r\n- Vencimento no Tavil 09/06/2024, na Stone "
                                                   "11/06/2024."));
    saveScreenshot(form.get(), QStringLiteral("TFormConciliacaoCartao_vendas"));
    for (QPushButton *b : {form->BitBtnBaixar, form->BitBtnAlterar, form->BitBtnCancelar, form->BitBtnIncluir}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
    }
}

TEST_F(CardReconciliationFormTest, ReceiptsViewMarksAPaidRowAndRefusesOthersWithTheirReason)
{
    QTest::mouseClick(form->BitBtnRecebimentos, Qt::LeftButton);
    QListView *recebimentos = form->DBCtrlGrid2;
    ASSERT_TRUE(recebimentos->isVisible());
    ASSERT_EQ(recebimentos->model()->rowCount(), 2); // 101 and 103 fall due on the day
    const int paga = linhaDe(recebimentos, 101), ausente = linhaDe(recebimentos, 103);
    ASSERT_GE(paga, 0);
    ASSERT_GE(ausente, 0);
    const auto marca = [this](int idConta) {
        for (const auto &r : form->motor().linhas())
            if (r.ID_CTAREC == idConta)
                return r.MARCADO_BX;
        return QString();
    };
    const int mensagens = int(hook->texts().size());
    clica(recebimentos, paga, true);
    EXPECT_EQ(marca(101), QStringLiteral("S"));
    EXPECT_EQ(int(hook->texts().size()), mensagens);
    clica(recebimentos, ausente, true);
    EXPECT_EQ(marca(103), QStringLiteral("N"));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Conta não encontrada no arquivo da Stone."));
    saveScreenshot(form.get(), QStringLiteral("TFormConciliacaoCartao_recebimentos"));
    // The keyboard: Space unticks the current row.
    recebimentos->setCurrentIndex(recebimentos->model()->index(paga, 0));
    recebimentos->setFocus();
    QTest::keyClick(recebimentos, Qt::Key_Space);
    EXPECT_EQ(marca(101), QStringLiteral("N"));
}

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
    QTest::mouseClick(form->BitBtnDownload, Qt::LeftButton);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("A integração Stone não está configurada."));
}

} // namespace
} // namespace tavil::test
