/*
 * Exercises the ABC curve forms for stock, customers and suppliers, from their creation through
 * the registry to the preview. The tests set the loaded month as the period, press the preview
 * button and then inspect the curve, the report variables or the recorded message. A period
 * without data must end in a message and leave the preview count unchanged.
 */
#include "backoffice/reports/commercial/ui/rel_curva_abc_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

using rel::SemPrevia;

class FormCurvaABC : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
    }
    // The management documents are off unless a test turns them on (another test's window may have read
    // the issuer's facts, which turn them on for a store that uses them).
    void SetUp() override { shared::DefineDocumentosGRAtivos(false); }
};

// Takes the common base class, so the same helper serves the three curve forms. It is needed
// because they open on the current date and not on the loaded month.
void mes(shared::TformRelPadraoPeriodoFast &f)
{
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
}

TEST_F(FormCurvaABC, AsTresAbremPeloRegistroNosUltimos30Dias)
{
    InstalaRelatoriosComerciais();
    for (const char *classe : {"TformRelCurvaABCEstoqueFast", "TformRelCurvaABCClientesFast",
                               "TformRelCurvaABCFornecedoresFast"}) {
        std::unique_ptr<QWidget> w(shared::CriaFormulario(QLatin1String(classe), nullptr));
        auto *f = qobject_cast<shared::TformRelPadraoPeriodoFast *>(w.get());
        ASSERT_NE(f, nullptr) << classe;
        ASSERT_TRUE(test::showActive(f));
        EXPECT_EQ(f->dtpFinal->date(), QDate::currentDate());
        // The start is counted back from today: opened on 31 March, the form would begin on 1
        // March.
        EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
        EXPECT_LE(f->height(), 768);
    }
}

TEST_F(FormCurvaABC, EstoqueComOsFiltrosDoBrowsePelaJanela)
{
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelCurvaABCEstoqueFast> f(nullptr, shared::ConexaoPrincipal);
    // These properties stand in for what a browse window hands over: the ids it lists and the text
    // of its filters. They have no effect on the rows until cbConsiderarFiltros is ticked.
    f.setProperty("identificadores", QVariantList{110});
    f.setProperty("filtrosRelatorio", QStringLiteral("Filtros: Descrição contém BONE"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Curva ABC do Estoque"));
    // SetUp switched the management documents off, so the box that includes them must stay hidden.
    EXPECT_FALSE(f.chbxDocGR->isVisible());
    mes(f);
    QTest::mouseClick(f.cbConsiderarFiltros, Qt::LeftButton);
    ASSERT_TRUE(f.cbConsiderarFiltros->isChecked());
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(f.Curva().linhas->rowCount(), 1);
    // The first column holds the item id, so the remaining row is the one whose id was passed in.
    EXPECT_EQ(f.Curva().linhas->value(0, 0).toInt(), 110);
    EXPECT_EQ(f.frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text,
              QStringLiteral("Curva ABC do Estoque"));
    test::saveScreenshot(&f, QStringLiteral("commercialreports_curva_abc_estoque"));
    // unticked: the whole period
    f.cbConsiderarFiltros->click();
    f.btnVisualizar->click();
    // Without the filter the curve has two items, which shows that the single row above came from
    // the id list and not from the period.
    EXPECT_EQ(f.Curva().linhas->rowCount(), 2);
    // a period without sales
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    // The two previews are the filtered and the unfiltered run; the empty period adds none. The
    // single recorded message also shows that the first two runs raised no complaint.
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
}

TEST_F(FormCurvaABC, ClientesComOLucroEFornecedoresComOTotal)
{
    SemPrevia<TformRelCurvaABCClientesFast> c(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&c));
    mes(c);
    c.cbTotal->click();
    c.btnVisualizar->click();
    EXPECT_EQ(c.previas, 1);
    EXPECT_EQ(c.frxReportPrincipal->variable(QStringLiteral("TOTALC")).toBool(), true);
    EXPECT_GE(c.Curva().linhas->rowCount(), 1);
    SemPrevia<TformRelCurvaABCFornecedoresFast> f(nullptr, shared::ConexaoPrincipal);
    // Installed after the customer form has finished, so the list compared at the end holds
    // messages from the supplier form alone.
    auto hook = test::RecordingMessageHook::install();
    ASSERT_TRUE(test::showActive(&f));
    mes(f);
    f.cbExibeTotal->click();
    f.btnVisualizar->click();
    // the store month holds no supplier's purchase
    EXPECT_EQ(f.previas, 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
}

} // namespace
