/*
 * Follows the synthetic sales summary from the form registry to the empty-result message, changing
 * one box at a time and comparing the sums with the fixture's constants. The changes accumulate:
 * the daily grouping is still on when returned items are left out, and both are on when the
 * natures are unticked. PastaLocal points to a temporary folder meanwhile.
 */
#include "backoffice/reports/sales/ui/rel_resumo_sintetico_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormResumoSintetico : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        anterior = shared::PastaLocal;
        // The previous value is already in anterior. The folder is new for each test, as
        // googletest builds a fixture object per TEST_F.
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
    }
    void TearDown() override { shared::PastaLocal = anterior; }
    // Queries afresh and adds up column 2, the net sales, over the lines. Columns are taken by
    // position, column 1 being the period label, so a change in their order breaks this sum.
    static double total(TformRelResumoVendasSinteticoFast &f)
    {
        f.CarregaConsultas();
        f.ConfiguraRelatorio();
        double s = 0;
        for (int i = 0; i < f.Linhas()->rowCount(); ++i)
            s += f.Linhas()->value(i, 2).toDouble();
        return s;
    }
    QTemporaryDir pasta;
    QString anterior;
};

TEST_F(FormResumoSintetico, AbrePeloRegistroESomaOMesPelasCaixasDaTela)
{
    // Records from the start: one entry at the end means that the three queries before it raised
    // no message.
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelResumoVendasSinteticoFast"), nullptr));
    auto *f = qobject_cast<TformRelResumoVendasSinteticoFast *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Resumo Sintético das Vendas"));
    // The form has to fit a screen of 1366 by 768.
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    test::saveScreenshot(f, QStringLiteral("salesreports_resumo_sintetico"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    // per month: one line, the month's net sales
    EXPECT_DOUBLE_EQ(total(*f), rel::kTotalMes);
    // Asserted because the next check reads row 0.
    ASSERT_EQ(f->Linhas()->rowCount(), 1);
    EXPECT_EQ(f->Linhas()->value(0, 1).toString(), QStringLiteral("Março de 2024"));
    // per day: the same sum over the days with sales
    f->chbxTotalizaDia->click();
    EXPECT_DOUBLE_EQ(total(*f), rel::kTotalMes);
    // More than one line shows that the grouping changed, which the equal sum alone would not.
    EXPECT_GT(f->Linhas()->rowCount(), 1);
    // returned items left out: exactly the return less
    f->chbxIgnorarDevolvidos->click();
    EXPECT_DOUBLE_EQ(total(*f), rel::kTotalMes - rel::kDevolvido);
    // no nature ticked: "Visualizar" says there is nothing to show
    f->naturezas.chbxMarcarDesmarcar->click();
    f->btnVisualizar->click();
    const auto msgs = hook->entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

} // namespace
