/*
 * Runs the day's cash report and the account balance report through their windows, over the seeded
 * management day. The forms are installed first, so that one can be created by its registered
 * name; the preview-counting variants are then built directly, shown and triggered, and their data
 * sets checked.
 */
#include "backoffice/reports/finance/ui/rel_caixa_forms.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormRelatoriosCaixa, CaixaDoDiaEBalancetePelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaDiaGerencial(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    {
        std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelCaixaDiaFast"), nullptr));
        ASSERT_TRUE(qobject_cast<TformRelCaixaDiaFast *>(w.get()));
        // setProperty() returns true only for a property the class declares; a misspelt name would
        // create a dynamic one and return false.
        EXPECT_TRUE(w->setProperty("dtDia", QDate(2024, 3, 10)));
        EXPECT_TRUE(w->setProperty("iContaCaixa", rel::kContaCaixa));
    }
    rel::SemPrevia<TformRelCaixaDiaFast> dia(nullptr, shared::ConexaoPrincipal);
    // Set before the window is shown, as the title checked below carries the date.
    dia.setProperty("dtDia", QDate(2024, 3, 10));
    dia.setProperty("iContaCaixa", rel::kContaCaixa);
    ASSERT_TRUE(test::showActive(&dia));
    EXPECT_EQ(dia.windowTitle(), QStringLiteral("Caixa do Dia 10/03/2024"));
    dia.btnVisualizar->setFocus();
    // Goes through the keyboard, while the balance window below uses click().
    QTest::keyClick(dia.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(dia.previas, 1);
    ASSERT_EQ(dia.Movimentos->rowCount(), 1);
    EXPECT_EQ(rel::valor(*dia.Movimentos, 0, "SALDOC"), QStringLiteral("200.00"));
    EXPECT_EQ(dia.frxReportPrincipal->variable(QStringLiteral("Diferenca")).toDouble(), 200.0);
    test::saveScreenshot(&dia, QStringLiteral("financereports_caixa_dia"));

    rel::SemPrevia<TformRelBalanceteSaldoFast> balancete(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&balancete));
    EXPECT_EQ(balancete.windowTitle(), QStringLiteral("Balancete - Saldo das Contas"));
    balancete.btnVisualizar->click();
    ASSERT_EQ(balancete.previas, 1);
    QStringList codigos;
    for (int i = 0; i < balancete.Contas->rowCount(); ++i)
        codigos << rel::valor(*balancete.Contas, i, "COD_CONTA");
    // The list follows the row order, so the position found is also the row number; -1 for a
    // missing account stops at the assertion.
    const int caixa = int(codigos.indexOf(QStringLiteral("1.01.01.01.01")));
    ASSERT_GE(caixa, 0);
    EXPECT_EQ(rel::valor(*balancete.Contas, caixa, "SALDO"), QStringLiteral("1999.00"));
}
