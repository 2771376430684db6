/*
 * Checks the receivable and payable summary windows, both opened from dashboard anchors and
 * created directly. An anchor becomes a request, the request names a class in the form registry,
 * and its settings are applied as properties before the window is shown, which decides the initial
 * dates. The totals tests run March through a shared helper and compare the form's Resumo with the
 * variables passed to the report. The accounts are loaded once for the suite and the tests do not
 * write to them.
 */
#include "backoffice/reports/finance/ui/rel_resumo_contas_forms.h"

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
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// The data is shared by the tests of this suite, so a test that changed accounts would shift the
// totals expected by the ones after it.
class FormResumoContas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaContasMes(*shared::ConexaoPrincipal);
        InstalaRelatoriosFinanceiros();
    }
};

// Takes the common period base, so it serves both summary forms. The form must already be shown
// and active, because the button is pressed with the keyboard: it receives the focus and then
// Space. That covers a path that click() would skip.
void visualiza(shared::TformRelPadraoPeriodoFast &f)
{
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
}

} // namespace

TEST_F(FormResumoContas, PedidosDoDashboardAbremNoPeriodoPedido)
{
    const QDate hoje = QDate::currentDate();
    // The month limits come from the same hoje as the single days. daysInMonth gives the last day
    // whatever the month, for example 29 in February 2024.
    const struct
    {
        const char *ancora;
        const char *classe;
        QDate inicial, final;
    } casos[] = {
        {"#RECEBER_DIA", "TformRelResumoContasReceberFast", hoje, hoje},
        {"#RECEBER_MES", "TformRelResumoContasReceberFast", QDate(hoje.year(), hoje.month(), 1),
         QDate(hoje.year(), hoje.month(), hoje.daysInMonth())},
        {"#PAGAR_DIA", "TformRelResumoContasPagarFast", hoje, hoje},
        {"#PAGAR_MES", "TformRelResumoContasPagarFast", QDate(hoje.year(), hoje.month(), 1),
         QDate(hoje.year(), hoje.month(), hoje.daysInMonth())},
    };
    for (const auto &c : casos) {
        TPedidoRelatorio pedido;
        ASSERT_TRUE(RelatorioDaAncora(QLatin1String(c.ancora), &pedido)) << c.ancora;
        ASSERT_EQ(pedido.formulario, QLatin1String(c.classe));
        // Created without a parent, so the unique_ptr is the owner and each case gets a fresh
        // window that is destroyed before the next one.
        std::unique_ptr<QWidget> w(shared::CriaFormulario(pedido.formulario, nullptr));
        ASSERT_TRUE(w) << c.classe;
        // setProperty returns true only for a property the class declares and whose value it
        // accepts; an unknown name would become a dynamic property and return false. The assertion
        // therefore catches a request whose setting name no longer matches the form.
        for (const TAjusteRelatorio &a : pedido.ajustes)
            ASSERT_TRUE(w->setProperty(a.nome.toLatin1().constData(), a.valor)) << a.nome.toStdString();
        // Both summaries derive from this base, which is where the two date fields are reached.
        auto *f = qobject_cast<shared::TformRelPadraoPeriodoFast *>(w.get());
        ASSERT_TRUE(f);
        ASSERT_TRUE(test::showActive(f));
        EXPECT_EQ(f->dtpInicial->date(), c.inicial) << c.ancora;
        EXPECT_EQ(f->dtpFinal->date(), c.final) << c.ancora;
        f->close();
    }
    // from the browse, without a period code: the last 30 days
    TformRelResumoContasPagarFast f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.dtpInicial->date(), hoje.addDays(-30));
    EXPECT_EQ(f.dtpFinal->date(), hoje);
}

TEST_F(FormResumoContas, ReceberTodosEPorPortadorPelaJanela)
{
    rel::SemPrevia<TformRelResumoContasReceberFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Resumo de Contas à Receber"));
    EXPECT_FALSE(f.cbAgrupaPortador->isChecked());
    EXPECT_EQ(f.cbAgrupaPortador->text(), QStringLiteral("Agrupar por portador"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1);
    // today is long after March 2024 and the store has no grace days: every open account of March is late
    EXPECT_FALSE(f.bAgrupa);
    EXPECT_EQ(f.Resumo.aReceber.toDouble(), 315.0);
    EXPECT_EQ(f.Resumo.recebidas.toDouble(), 180.0);
    EXPECT_EQ(f.Resumo.atrasadas.toDouble(), 315.0);
    EXPECT_EQ(f.Resumo.carencia.toDouble(), 0.0);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("TotalAReceber")).toDouble(), 315.0);
    // Only the end of the text is compared: the number of grace days, 0 for this store.
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("TextoCarencia"))
                    .toString()
                    .endsWith(QString::fromUtf8(" - 0 dia(s) de carência")));
    test::saveScreenshot(&f, QStringLiteral("financereports_resumo_contas_receber"));
    QTest::mouseClick(f.cbAgrupaPortador, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(f.cbAgrupaPortador->isChecked());
    f.btnVisualizar->click();
    // The same form previews a second time, so the counter reaches 2. The March dates set by the
    // helper are still in place and the grouping is the one thing that changed.
    ASSERT_EQ(f.previas, 2);
    EXPECT_TRUE(f.bAgrupa);
    // Asserted before it is dereferenced, since the grouped query is expected only when grouping
    // is on.
    ASSERT_TRUE(f.Portadores);
    EXPECT_EQ(f.Portadores->rowCount(), 2);
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("Agrupa")).toBool());
}

TEST_F(FormResumoContas, PagarPelaJanelaEPeriodoInvertidoRecusado)
{
    rel::SemPrevia<TformRelResumoContasPagarFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Resumo de Contas à Pagar"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1);
    EXPECT_EQ(f.Resumo.aPagar.toDouble(), 210.0);
    EXPECT_EQ(f.Resumo.pagas.toDouble(), 550.0);
    EXPECT_EQ(f.Resumo.atrasadas.toDouble(), 210.0);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("TotalPagas")).toDouble(), 550.0);
    test::saveScreenshot(&f, QStringLiteral("financereports_resumo_contas_pagar"));
    // a final date before the initial one: the period base refuses it and nothing is computed
    auto hook = test::RecordingMessageHook::install();
    // Resumo still holds 550 paid from the first run. Emptying it lets the final check for 0 prove
    // that the refused run computed nothing.
    f.Resumo = {};
    // The month's limits are swapped, giving a period from 31 March back to 1 March.
    f.dtpInicial->setDate(rel::kFimMes);
    f.dtpFinal->setDate(rel::kInicioMes);
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(f.Resumo.pagas.toDouble(), 0.0);
}
