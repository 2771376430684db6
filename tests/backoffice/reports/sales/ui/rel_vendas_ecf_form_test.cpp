/*
 * Checks the ECF sales form: the filter on the register box, the layout boxes that shut each other
 * out, and the totals that result from them. The helper total() reloads and configures the report
 * on each call, so a test changes a box and asks for the sum again. The coupons are loaded on top
 * of the store month.
 */
#include "backoffice/reports/sales/ui/rel_vendas_ecf_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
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

class FormVendasECF : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        rel::CarregaCuponsECF(*shared::ConexaoPrincipal);
    }
    // Report variables read after this call also belong to the current boxes, because it
    // configures the report as well as loading it. No rows give 0.
    static double total(TformRelVendasECFFast &f)
    {
        f.CarregaConsultas();
        f.ConfiguraRelatorio();
        const auto &d = *f.Dados().vendas;
        double s = 0;
        for (int i = 0; i < d.rowCount(); ++i)
            s += d.value(i, d.fieldIndex(QStringLiteral("VLR_TOTAL"))).toDouble();
        return s;
    }
};

TEST_F(FormVendasECF, AbrePeloRegistroECaixasExclusivas)
{
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelVendasECFFast"), nullptr));
    auto *f = qobject_cast<TformRelVendasECFFast *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Vendas no ECF"));
    EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    test::saveScreenshot(f, QStringLiteral("salesreports_vendas_ecf"));
    // only digits reach the register box, six at most
    f->EdtCaixa->setFocus();
    // Typed key by key, so the input passes through the box's own filter. The digits are 0, 0, 1,
    // 2, 3, 4 and 5; the seventh is dropped and 001234 remains.
    QTest::keyClicks(f->EdtCaixa, QStringLiteral("0a0'1-2345"));
    EXPECT_EQ(f->EdtCaixa->text(), QStringLiteral("001234"));
    f->EdtCaixa->clear();
    // one layout box at a time
    f->chkFormasPgto->click();
    EXPECT_FALSE(f->cbCancelados->isEnabled());
    EXPECT_FALSE(f->chbxTributacao->isEnabled());
    f->chkFormasPgto->click();
    EXPECT_TRUE(f->cbCancelados->isEnabled());
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    EXPECT_DOUBLE_EQ(total(*f), 142.0);
    f->cbCancelados->click();
    // Ticking the cancelled box replaces the selection instead of adding to it: 142 becomes 50.
    EXPECT_DOUBLE_EQ(total(*f), 50.0);
    EXPECT_TRUE(f->frxReportPrincipal->variable(QStringLiteral("bCancelados")).toBool());
    // Unticked before the next layout is chosen, because Qt ignores click() on a disabled box.
    f->cbCancelados->click();
    f->chbxTributacao->click();
    QTest::keyClicks(f->EdtCaixa, QStringLiteral("002"));
    EXPECT_DOUBLE_EQ(total(*f), 42.0);
    EXPECT_EQ(f->frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Por tributação"));
    // a register without coupons: "Visualizar" says there is nothing to show
    f->EdtCaixa->setText(QStringLiteral("777"));
    f->btnVisualizar->click();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

} // namespace
