/*
 * Checks the general sales report form: what it shows on opening, how its layout boxes enable and
 * hide one another, and what it does with a good month and with bad input. Managerial documents
 * are switched on through a global setting before the form is built, and switched off after each
 * test. One test goes through the form registry, the other builds the form directly on the main
 * connection.
 */
#include "backoffice/reports/sales/ui/rel_vendas_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "forms_test_support.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormRelVendas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        shared::DefineDocumentosGRAtivos(true);
    }
    // The setting is global to the process, so leaving it on would change the forms opened by
    // later tests. It goes back to a fixed false, not to the value found before.
    void TearDown() override { shared::DefineDocumentosGRAtivos(false); }
};

TEST_F(FormRelVendas, AbrePeloRegistroComAsOpcoesDoInicio)
{
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelVendasFast"), nullptr));
    auto *f = qobject_cast<TformRelVendasFast *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Vendas"));
    EXPECT_EQ(f->dtpFinal->date(), QDate::currentDate());
    EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(f->naturezas.chbOperacoes->count(), 3);
    EXPECT_TRUE(f->chbxDocGR->isVisible());
    EXPECT_EQ(f->chbxDocGR->text(), QStringLiteral("Considerar Pré Venda Gerencial"));
    EXPECT_EQ(f->cbSerie->itemText(0), QStringLiteral("-"));
    // findText gives -1 for a missing entry: NS must not be offered as a model, while GR must be.
    EXPECT_EQ(f->cbxModelo->findText(QStringLiteral("NS")), -1);
    EXPECT_NE(f->cbxModelo->findText(QStringLiteral("GR")), -1);
    // isVisible() is true only for a widget whose parents are shown too, so these checks depend on
    // showActive having run.
    EXPECT_FALSE(f->chbTotGrupo->isVisible());
    // the item layout shows its totals; the CST box and the two others exclude each other
    f->rdbItemPorItem->click();
    EXPECT_TRUE(f->chbTotGrupo->isVisible());
    EXPECT_FALSE(f->chbxExibirTot->isEnabled());
    f->CBcfop->click();
    EXPECT_TRUE(f->chbxData->isVisible());
    EXPECT_FALSE(f->chbxPorCST->isEnabled());
    EXPECT_TRUE(f->chbxExibirTot->isEnabled());
    f->chbxExibirTot->click();
    EXPECT_FALSE(f->chbxImpRef->isEnabled());
    // Unticking this box has to undo a chain: the totals box is disabled and also cleared, and
    // clearing it frees chbxImpRef, which it had locked.
    f->CBcfop->click();
    EXPECT_FALSE(f->chbxExibirTot->isEnabled());
    EXPECT_FALSE(f->chbxExibirTot->isChecked());
    EXPECT_TRUE(f->chbxImpRef->isEnabled());
    // QRect::bottom() is top + height - 1, so a box at 100 with height 20 ends at 119 and the list
    // must start at 123.
    EXPECT_EQ(f->naturezas.chbOperacoes->y(), f->chbxExibirTot->geometry().bottom() + 4);
    // typing the model GR ticks the managerial box
    f->cbxModelo->setEditText(QStringLiteral("GR"));
    EXPECT_TRUE(f->chbxDocGR->isChecked());
    f->rdbICMS->click();
    EXPECT_FALSE(f->chbTotGrupo->isVisible());
    test::saveScreenshot(f, QStringLiteral("salesreports_rel_vendas"));
}

TEST_F(FormRelVendas, VisualizaOMesERecusaEntradasRuins)
{
    auto hook = test::RecordingMessageHook::install();
    TformRelVendasFast f(nullptr, shared::ConexaoPrincipal);
    test::showActive(&f);
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.CarregaConsultas();
    f.ConfiguraRelatorio();
    // Proves that the full period with the natures as first ticked gives the whole month, which
    // the refusals below then depart from.
    EXPECT_DOUBLE_EQ(f.Dados().totalGeral, rel::kTotalMes);
    f.frxReportPrincipal->prepare();
    EXPECT_GT(f.frxReportPrincipal->prepared().dump().indexOf(QStringLiteral("MARIA SILVA")), -1);
    // a reversed period runs nothing
    f.dtpInicial->setDate(rel::kFimMes);
    f.dtpFinal->setDate(rel::kInicioMes);
    f.btnVisualizar->click();
    // no nature ticked
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.naturezas.chbxMarcarDesmarcar->click();
    // A single click on the mark box is enough here, since no nature was changed by hand before
    // it.
    f.btnVisualizar->click();
    const auto msgs = hook->entries();
    // Checked with ASSERT because the entries are indexed next. Their order follows the two
    // clicks: the period first, then the empty result.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."));
    EXPECT_EQ(msgs[1].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

} // namespace
