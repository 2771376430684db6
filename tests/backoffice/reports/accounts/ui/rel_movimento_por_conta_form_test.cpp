/*
 * Drives the account movement window by keyboard and mouse against the test database, and checks
 * how its check boxes depend on each other, which layout and report bands each combination gives,
 * and what a period without data does. One window serves the whole test, so each step starts from
 * the boxes and dates the step before it left.
 */
#include "backoffice/reports/accounts/ui/rel_movimento_por_conta_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormMovimentoPorConta, CaixasDependentesLayoutsEPeriodoVazio)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaResumoPlanoMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelMovimentoPorConta> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Movimento por Conta"));
    for (QCheckBox *c : {f.chbxDetalhado, f.chbxAgruparConta, f.chbxAgruparEntSai, f.chbxDataReal})
        EXPECT_FALSE(c->isChecked());
    EXPECT_FALSE(f.chbxAgruparConta->isEnabled());
    f.chbxDetalhado->setFocus();
    QTest::keyClick(f.chbxDetalhado, Qt::Key_Space);
    EXPECT_TRUE(f.chbxAgruparConta->isEnabled());
    // The click is placed near the left edge because QTest otherwise aims at the widget's centre,
    // which in a wide check box can fall outside the box and its label.
    QTest::mouseClick(f.chbxAgruparConta, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(f.Layout(), TLayoutMovimentoConta::DetalhadoPorConta);
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    test::saveScreenshot(&f, QStringLiteral("accountsreports_movimento_por_conta"));
    f.btnVisualizar->click();
    // The lines below read the report this preview filled, so the test stops here if none was made
    // and prints the collected messages as the reason.
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bAgruparPorConta")).toBool());
    EXPECT_TRUE(f.frxReportPrincipal->findBand(QStringLiteral("GHConsulta")));
    // entries and exits clear and lock the detail; unticked, only "Detalhado" is free again
    QTest::mouseClick(f.chbxAgruparEntSai, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_FALSE(f.chbxDetalhado->isChecked());
    EXPECT_FALSE(f.chbxAgruparConta->isChecked());
    EXPECT_FALSE(f.chbxDetalhado->isEnabled());
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    EXPECT_TRUE(f.frxReportPrincipal->findBand(QStringLiteral("GHTipo")));
    QTest::mouseClick(f.chbxAgruparEntSai, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(f.chbxDetalhado->isEnabled());
    EXPECT_FALSE(f.chbxAgruparConta->isEnabled());
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 2);
    // Comparing the whole list also proves that the two earlier previews raised no message. The
    // refused one leaves the counter at 2.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.")});
}
