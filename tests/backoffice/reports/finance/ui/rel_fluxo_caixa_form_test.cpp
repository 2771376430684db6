/*
 * Links the dashboard's cash flow anchor to its report form and then checks which opening balance
 * the report uses. The anchor yields a form name and a list of property settings, which are tried
 * on a form made by the registry. Two further forms print with a balance of zero, which is looked
 * up in the cash account, and with -100, which is kept.
 */
#include "backoffice/reports/finance/ui/rel_fluxo_caixa_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "backoffice/dashboard/dashboard_address.h"
#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormFluxoCaixa, DoDashboardComSaldoDaContaCaixa)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaDiaGerencial(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    TPedidoRelatorio pedido;
    ASSERT_TRUE(RelatorioDaAncora(QStringLiteral("#FLUXODECAIXA"), &pedido));
    ASSERT_EQ(pedido.formulario, QStringLiteral("TformRelFluxoCaixaFast"));
    {
        // The form is made without a parent, so the unique_ptr is its owner and destroys it at the
        // end of the block.
        std::unique_ptr<QWidget> w(shared::CriaFormulario(pedido.formulario, nullptr));
        ASSERT_TRUE(qobject_cast<TformRelFluxoCaixaFast *>(w.get()));
        // setProperty() returns true only for a property the class declares; an unknown name would
        // be stored as a dynamic property and return false. The loop thus catches a setting whose
        // name the form does not have.
        for (const TAjusteRelatorio &a : pedido.ajustes)
            EXPECT_TRUE(w->setProperty(a.nome.toLatin1().constData(), a.valor)) << a.nome.toStdString();
    }
    rel::SemPrevia<TformRelFluxoCaixaFast> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("cSaldoCaixa", 0.0);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Fluxo de Caixa"));
    // The flow starts today and the user cannot change that; the final date is 30 days ahead.
    EXPECT_FALSE(f.dtpInicial->isEnabled());
    EXPECT_EQ(f.dtpInicial->date(), QDate::currentDate());
    EXPECT_EQ(f.dtpFinal->date(), QDate::currentDate().addDays(30));
    EXPECT_FALSE(f.CHBdetalhado->isChecked());
    QTest::mouseClick(f.CHBdetalhado, Qt::LeftButton, {}, QPoint(8, 10));
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1);
    // a balance of 0 is read from the cash account of CTA_CAIXA and kept
    const int conta =
        shared::financeiro::ContaDoParametro(*shared::ConexaoPrincipal, QStringLiteral("CTA_CAIXA"));
    // The expected balance is computed from the same account parameter and database, so the test
    // does not depend on a fixed amount.
    const double esperado = SaldoContaCaixa(*shared::ConexaoPrincipal, conta).toDouble();
    EXPECT_EQ(f.Dados().saldoCaixa.toDouble(), esperado);
    EXPECT_EQ(f.property("cSaldoCaixa").toDouble(), esperado);
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bDetalhado")).toBool());
    test::saveScreenshot(&f, QStringLiteral("financereports_fluxo_caixa"));
    // a balance brought by the opener stays
    rel::SemPrevia<TformRelFluxoCaixaFast> g(nullptr, shared::ConexaoPrincipal);
    // A second form is needed because the first now holds the balance it looked up. The negative
    // value shows that zero, and not any value below it, triggers the lookup.
    g.setProperty("cSaldoCaixa", -100.0);
    ASSERT_TRUE(test::showActive(&g));
    g.btnVisualizar->click();
    ASSERT_EQ(g.previas, 1);
    EXPECT_EQ(g.Dados().saldoCaixa.toDouble(), -100.0);
}
