/*
 * Checks how the options of the orders window enable and clear one another, and how many orders it
 * loads for a period. One case builds the window by name through the form registry and clicks
 * through the options; the other constructs it directly and prints the pending orders, then the
 * full list, then an empty period. Both read the orders seeded once by the suite setup.
 */
#include "backoffice/reports/commercial/ui/rel_pedidos_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormRelPedidos : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaPedidosMes();
    }
};

TEST_F(FormRelPedidos, OrcamentosPeloRegistroEAsOpcoesSeAmarram)
{
    // Registers the report windows by name; CriaFormulario below looks the class up by that text.
    InstalaRelatoriosComerciais();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelPedidosFast"), nullptr));
    auto *f = qobject_cast<TformRelPedidosFast *>(w.get());
    ASSERT_NE(f, nullptr);
    // Set before the window is shown: with module "17" it presents itself as the quotations
    // report, while the other case leaves it unset and gets the title for orders.
    f->setProperty("FModulo", QStringLiteral("17"));
    ASSERT_TRUE(test::showActive(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Orçamentos"));
    EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
    EXPECT_TRUE(f->rdbPendentes->isChecked());
    EXPECT_FALSE(f->cbAgrupaItens->isEnabled());
    EXPECT_FALSE(f->rdbDtEntrega->isEnabled());
    f->chbItens->click();
    EXPECT_TRUE(f->cbAgrupaItens->isEnabled());
    EXPECT_TRUE(f->rdbDtEntrega->isEnabled());
    EXPECT_TRUE(f->cbDataEntrega->isEnabled());
    // Weight and delivery date are ticked first so that grouping the items has something to clear.
    // Grouping also disables the weight box, and the next click on it gives the box back.
    f->chbPeso->click();
    f->cbDataEntrega->click();
    f->cbAgrupaItens->click();
    EXPECT_FALSE(f->chbPeso->isChecked());
    EXPECT_FALSE(f->chbPeso->isEnabled());
    EXPECT_FALSE(f->cbDataEntrega->isChecked());
    f->cbAgrupaItens->click();
    EXPECT_TRUE(f->chbPeso->isEnabled());
    // Selects the delivery date on purpose: it depends on the items being listed, so unticking
    // them has to move the choice back to the issue date.
    f->rdbDtEntrega->click();
    f->chbItens->click();
    EXPECT_TRUE(f->rdbDtEmissao->isChecked());
    EXPECT_FALSE(f->cbAgrupaItens->isEnabled());
    EXPECT_FALSE(f->cbAgrupaItens->isChecked());
}

TEST_F(FormRelPedidos, VisualizaPendentesETodos)
{
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelPedidosFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    // order 43 expired long before the server's date
    EXPECT_EQ(f.Dados().pedidos->rowCount(), 2);
    EXPECT_EQ(f.frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text,
              QStringLiteral("Relatório de Pedidos Pendentes"));
    // The full list has 4 orders against the 2 pending ones, since the status filter no longer
    // leaves any out.
    f.rdbTodos->click();
    f.btnVisualizar->click();
    EXPECT_EQ(f.Dados().pedidos->rowCount(), 4);
    test::saveScreenshot(&f, QStringLiteral("commercialreports_pedidos"));
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    // The counter stays at the two earlier previews. The whole message list is compared, so the
    // single entry also proves that those two prints raised no message.
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
}

} // namespace
