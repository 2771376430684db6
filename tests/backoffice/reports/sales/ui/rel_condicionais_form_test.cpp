/*
 * Loads the fixture month into the test database, opens the conditional-sales form on it and
 * checks its defaults, one query and the report heading. CarregaConsultas runs before
 * ConfiguraRelatorio, and the rows and the report object are read after both.
 */
#include "backoffice/reports/sales/ui/rel_condicionais_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>

#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormCondicionais, AbreUmMesAntesEListaAVendaCondicionalUmaVez)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaMesLoja(*shared::ConexaoPrincipal);
    TfrmRelCondicionais f(nullptr, shared::ConexaoPrincipal);
    test::showActive(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Condicionais"));
    // The start is derived from the final date, not from the first of the month; addMonths clips
    // the day, so 31 March gives the last day of February.
    EXPECT_EQ(f.dtpInicial->date(), f.dtpFinal->date().addMonths(-1));
    EXPECT_TRUE(f.rbAbertas->isChecked());
    EXPECT_FALSE(f.chkDetalhado->isChecked());
    test::saveScreenshot(&f, QStringLiteral("salesreports_condicionais"));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.CarregaConsultas();
    f.ConfiguraRelatorio();
    ASSERT_EQ(f.Linhas()->rowCount(), 1);
    EXPECT_EQ(f.frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text,
              QStringLiteral("Condicionais Abertas/Pendentes"));
}
