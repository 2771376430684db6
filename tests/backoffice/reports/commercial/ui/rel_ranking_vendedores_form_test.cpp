/*
 * Prints the sellers' ranking for received accounts using mouse and keyboard, then asks for a
 * period without sales. The connection is switched to the test database before the commission rows
 * are loaded, and the message hook is in place before the window is shown.
 */
#include "backoffice/reports/commercial/ui/rel_ranking_vendedores_form.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "commercial_test_support.h"
#include "commission_fixture.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormRankingVendedores, ContasRecebidasPelaJanelaEPeriodoSemVendas)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    // Takes the connection by reference, so it can run only after the main connection has been
    // set.
    rel::CarregaComissoesMes(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelRankingVendedores> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ranking de Vendedores"));
    EXPECT_TRUE(f.rbTodas->isChecked());
    EXPECT_EQ(f.dtpInicial->date(), QDate::currentDate().addDays(-30));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    // Clicks near the left edge, where the radio's indicator is; the centre of a wide radio button
    // can lie beyond its text, where Qt ignores the click.
    QTest::mouseClick(f.rbRecebidos, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(f.rbRecebidos->isChecked());
    f.btnVisualizar->setFocus();
    // Space presses a focused button, hence the setFocus before it.
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(f.Ranking()->rowCount(), 1);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("bContasRecebidas")).toBool(), true);
    test::saveScreenshot(&f, QStringLiteral("commercialreports_ranking_vendedores"));
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    // The count stays at 1, so the empty period gave the message alone.
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
}
