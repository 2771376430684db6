/*
 * Drives the delinquency report window through its own widgets and reads back messages, focus, the
 * preview count and the report variables. The first test keeps one form open and changes it step
 * by step, so each block starts from the state the previous one left, and the message recorder is
 * cleared in between. The second test goes from a dashboard anchor to a report request and then to
 * the modal window, which a queued callback must inspect and close.
 */
#include "backoffice/reports/finance/ui/rel_inadimplencia_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "backoffice/dashboard/dashboard_address.h"
#include "backoffice/dashboard/ui/dashboard_context.h"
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

// The order counts: the month's accounts are loaded through a dereferenced ConexaoPrincipal, so
// the test database has to be made the main connection first.
void prepara()
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
}

} // namespace

TEST(FormInadimplencia, SecoesAnosEPerguntaDosCincoAnos)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelInadimplenciaFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Inadimplência"));
    EXPECT_TRUE(f.cbAno->isChecked());
    // Both ends are included, so a difference of 4 covers five calendar years, for example 2020 to
    // 2024.
    EXPECT_EQ(f.spEditAnoFinal->value() - f.spEditAnoInicial->value(), 4);
    EXPECT_EQ(f.dtpInicio->date(), QDate::currentDate().addDays(-180));
    EXPECT_EQ(f.dtpFim->date(), QDate::currentDate().addDays(-90));
    // nothing ticked: the message, no query
    f.cbAno->setChecked(false);
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção! Nenhuma configuração foi indicada, verifique!")});
    // Still null, because the run stopped before the yearly data was loaded. It is dereferenced
    // further down only after a preview has been counted.
    EXPECT_FALSE(f.Anual);
    EXPECT_EQ(f.previas, 0);
    hook->clear();
    // A real mouse click, aimed near the left edge at half height where the indicator sits; the
    // assertion after it catches a click that missed.
    QTest::mouseClick(f.cbAno, Qt::LeftButton, {}, QPoint(8, f.cbAno->height() / 2));
    ASSERT_TRUE(f.cbAno->isChecked());
    // the final year before the initial one
    f.spEditAnoInicial->setValue(2024);
    f.spEditAnoFinal->setValue(2023);
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Período inválido.\rO ano final deve ser maior ou igual ao ano inicial.")});
    EXPECT_TRUE(f.spEditAnoFinal->hasFocus());
    hook->clear();
    // a span of exactly 5 years asks; No stops with the focus on the final year
    f.spEditAnoInicial->setValue(2019);
    f.spEditAnoFinal->setValue(2024);
    // Queued before the click so that the question is answered No. The limit is tested on the
    // difference: 2024 - 2019 = 5 asks.
    hook->answers = {platform::AnswerNo};
    f.btnVisualizar->click();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries().front().question);
    EXPECT_EQ(hook->texts().front(),
              QStringLiteral("Deseja gerar o relatório de inadimplência de mais de 5 anos?"));
    EXPECT_EQ(f.previas, 0);
    EXPECT_TRUE(f.spEditAnoFinal->hasFocus());
    hook->clear();
    // 4 years: no question, the report
    f.spEditAnoInicial->setValue(2020);
    QTest::mouseClick(f.cbDias, Qt::LeftButton, {}, QPoint(8, f.cbDias->height() / 2));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bPorDias")).toBool());
    EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bPorFaixaEtaria")).toBool());
    // Five years of twelve months give 60 rows, and 5 more make 65.
    EXPECT_EQ(f.Anual->rowCount(), 12 * 5 + 5);
    test::saveScreenshot(&f, QStringLiteral("financereports_inadimplencia"));
}

TEST(FormInadimplencia, PedidosDoDashboard)
{
    prepara();
    for (const char *ancora : {"#INDICEINADIMPLENCIA", "#INADIMPLENCIAFAIXAETARIA"}) {
        TPedidoRelatorio pedido;
        ASSERT_TRUE(RelatorioDaAncora(QLatin1String(ancora), &pedido)) << ancora;
        // The starting values are the opposite of what is expected for the year box and for the
        // one section the anchor selects. If the callback never finds the window, the checks fail
        // instead of passing by default.
        bool ano = true, dias = false, faixa = false;
        // Queued before the window is opened because the opening call waits in the modal loop,
        // which is where the callback runs. Without the close() there the call would not return.
        // The captured locals outlive that wait.
        QTimer::singleShot(0, [&] {
            if (auto *f = qobject_cast<TformRelInadimplenciaFast *>(QApplication::activeModalWidget())) {
                ano = f->cbAno->isChecked();
                dias = f->cbDias->isChecked();
                faixa = f->cbFaixaEtaria->isChecked();
                f->close();
            }
        });
        AbreRelatorioDashboard(pedido, nullptr);
        EXPECT_FALSE(ano) << ancora;
        EXPECT_EQ(dias, QLatin1String(ancora) == QLatin1String("#INDICEINADIMPLENCIA"));
        EXPECT_EQ(faixa, QLatin1String(ancora) == QLatin1String("#INADIMPLENCIAFAIXAETARIA"));
    }
}
