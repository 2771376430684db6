/*
 * Operates the cost centre trial balance through its own controls and checks both the loaded rows
 * and the report settings. The first run uses the defaults: by code, by issue date and without
 * account detail. The second run, on the same form, changes three options with keyboard and mouse,
 * so it also shows that a new click reloads the rows. Each successful run raises the preview
 * counter by one.
 */
#include "backoffice/reports/accounts/ui/rel_balancete_cc_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormBalanceteCC, OpcoesPelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaCentrosCustoMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TformRelBalanceteCCFast")));
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelBalanceteCCFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Balancete - Centro de Custos"));
    // Keeps the form usable on a screen 768 pixels high.
    EXPECT_LE(f.height(), 768);
    EXPECT_TRUE(f.rbOrdemCodigo->isChecked());
    EXPECT_TRUE(f.rb_DtEmissao->isChecked());
    EXPECT_FALSE(f.cbDetalha_PlanoConta->isChecked());
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    // A hard assertion, because back() on an empty vector is undefined.
    ASSERT_EQ(f.cdsBalancete.size(), 4u);
    EXPECT_DOUBLE_EQ(f.cdsBalancete.back().saldo.toDouble(), -400.0);
    // The account header band belongs to the detailed layout, so it stays hidden until the detail
    // box is ticked.
    EXPECT_FALSE(f.frxReportPrincipal->findBand(QStringLiteral("GHConta"))->visible);
    // detailed, by payment date, without the centres at 0
    f.cbDetalha_PlanoConta->setFocus();
    // Space reaches the box only while it has the focus, hence the setFocus() before each key
    // press.
    QTest::keyClick(f.cbDetalha_PlanoConta, Qt::Key_Space);
    f.chbxOcultarSemMov->setFocus();
    QTest::keyClick(f.chbxOcultarSemMov, Qt::Key_Space);
    // The click aims near the left edge, since a Qt radio button reacts on its indicator and text
    // and not necessarily at the centre of a wide widget.
    QTest::mouseClick(f.rb_DtPagamento, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(f.rb_DtPagamento->isChecked());
    test::saveScreenshot(&f, QStringLiteral("accountsreports_balancete_cc"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    QStringList linhas;
    for (const TLinhaBalanceteCC &l : f.cdsBalancete)
        linhas << l.codCtaPla + QLatin1Char(' ') + l.codigo + QLatin1Char(' ') +
                      QString::number(l.saldo.toDouble(), 'f', 2);
    // Each entry is account, centre and balance, ordered by account and then by centre. The extra
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("9.01.01.01.01 02 70.00"),
                                   QStringLiteral("9.01.01.01.04 01 240.00"),
                                   QStringLiteral("9.01.01.01.04 02 160.00")}));
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Dt_Tipo")).toString(),
              QStringLiteral("Pagamento"));
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Det_PlanoConta")).toString(),
              QStringLiteral("S"));
    EXPECT_TRUE(f.frxReportPrincipal->findBand(QStringLiteral("GHConta"))->visible);
}
