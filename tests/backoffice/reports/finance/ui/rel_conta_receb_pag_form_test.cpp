/*
 * Runs two period reports through their windows, one on accounts received and paid and one on
 * automatic receipts, over the same month fixture. Each test prints a period with data and then
 * January 2023, which has none. An empty period must leave the preview counter where it was and
 * raise a message, which the hook records.
 */
#include "backoffice/reports/finance/ui/rel_conta_receb_pag_form.h"
#include "backoffice/reports/finance/ui/rel_recebimento_automatico_form.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormContaRecebPag, PorContaPelaJanelaEPeriodoVazio)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    // The class name becomes known to the form registry through the install call above, so this
    // checks the registration apart from the window itself.
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TfrmContaRecebPagCont")));
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TfrmContaRecebPagCont> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas recebidas e pagas por conta"));
    EXPECT_TRUE(f.rbData->isChecked());
    // The dates are set after the window is shown, so that they replace whatever period it starts
    // with.
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    QTest::mouseClick(f.rbConta, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(f.rbConta->isChecked());
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    // An empty result reaches the user as a message and not as a preview, so the recorded messages
    // are printed when the count is wrong.
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.Dados().recebidas->rowCount(), 5);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Valor")).toDouble(), -500.0);
    test::saveScreenshot(&f, QStringLiteral("financereports_contas_receb_pag_conta"));
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 1);
    // Comparing the whole list also proves that the first print, which had data, raised no
    // message.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não há dados para exibir.")});
}

TEST(FormRecebimentoAutomatico, PorEmissaoPelaJanelaENenhumRegistro)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    // Receivables 2 and 5 are marked as automatic after the fixture has created them and before
    // the form reads them. Without the update the report would have no rows of this test's own to
    // find.
    platform::db::Query q(
        *shared::ConexaoPrincipal,
        QStringLiteral("update TB_CONTA_RECEBER set RECEB_AUT = 1 where ID_CTAREC in (2, 5)"));
    q.execute();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TfrmRelRecebimentoAutomatico> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de contas recebidas automaticamente"));
    EXPECT_TRUE(f.rbRecebimento->isChecked());
    // the server's month up to today
    EXPECT_EQ(f.dtpInicial->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.Consulta->rowCount(), 2);
    // The same form now filters by issue date instead of receipt date. February 2024 has 29 days,
    // so the range covers the whole month, and the count goes from 2 to 3 because a receivable
    // still open has an issue date but no receipt.
    QTest::mouseClick(f.rbEmissao, Qt::LeftButton, {}, QPoint(8, 10));
    f.dtpInicial->setDate(QDate(2024, 2, 1));
    f.dtpFinal->setDate(QDate(2024, 2, 29));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Consulta->rowCount(), 3); // issued on 01/02: two write-offs and the open one
    test::saveScreenshot(&f, QStringLiteral("financereports_recebimento_automatico"));
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    // The counter stays at 2, the two prints that had data, and the hook holds the single message
    // of this last one.
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhum registro encontrado.")});
}
