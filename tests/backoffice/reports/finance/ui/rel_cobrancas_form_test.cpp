/*
 * Takes the charges window from a given list of ids and a filter text to the finished report data,
 * with the split by city switched on. The ids and the filter go in as properties before the window
 * is shown, and the message hook is installed before the information button is pressed so that its
 * text can be read back.
 */
#include "backoffice/reports/finance/ui/rel_cobrancas_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormCobrancas, ListadasSeparadasPorCidadePelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelCobrancasFast> f(nullptr, shared::ConexaoPrincipal);
    // Three ids go in and two documents come out: 3 and 4 give DOC3 and DOC4, while 1 is dropped
    // because it is already received.
    f.setProperty("identificadores", QVariantList{3, 4, 1});
    f.setProperty("filtrosRelatorio", QStringLiteral("Filtro: Vencidas"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Relatório de Cobranças"));
    EXPECT_TRUE(f.btnInfo->isVisible());
    f.btnInfo->click();
    EXPECT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().value(0).startsWith(QString::fromUtf8("Este relatório é gerado com base nos dados filtrados")));
    QTest::mouseClick(f.chbxCidade, Qt::LeftButton, {}, QPoint(8, f.chbxCidade->height() / 2));
    ASSERT_TRUE(f.chbxCidade->isChecked());
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    // A fatal check, since the lines below dereference tables that are there to read once a report
    // has been built.
    ASSERT_EQ(f.previas, 1);
    // receivable 1 was received
    EXPECT_EQ(rel::Linhas(*f.Dados.contas, {"DOCUMENTO"}), "DOC3\nDOC4");
    EXPECT_EQ(f.Dados.cidades->rowCount(), 1); // neither customer has a city: one blank pair
    // The filter text arrives unchanged, and of the two flags read here just the one for the
    // ticked city box is on.
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bCidade")).toBool());
    EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bInfoCli")).toBool());
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(), QStringLiteral("Filtro: Vencidas"));
}
