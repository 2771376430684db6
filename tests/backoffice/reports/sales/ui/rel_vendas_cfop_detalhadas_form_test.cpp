/*
 * Opens two sales report forms by their registered names and runs them over a month of store data
 * in the test database. The tests set the period on the form, call CarregaConsultas to fill the
 * tables and then ConfiguraRelatorio to set up the report, and read the filled tables through
 * valores and soma. Refused input is checked through the message hook, which records the texts in
 * the order they were raised.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "backoffice/reports/sales/ui/rel_vendas_cfop_cliente_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_detalhadas_form.h"
#include "forms_test_support.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// One string per row, in row order, so comparing the result with a list checks the number and
// order of the rows as well as their values. An empty table gives an empty list.
QStringList valores(const platform::report::TableReportData &d, const char *campo)
{
    QStringList r;
    for (int i = 0; i < d.rowCount(); ++i)
        r << d.value(i, d.fieldIndex(QLatin1String(campo))).toString();
    return r;
}

double soma(const platform::report::TableReportData &d, const char *campo)
{
    double s = 0;
    for (int i = 0; i < d.rowCount(); ++i)
        s += d.value(i, d.fieldIndex(QLatin1String(campo))).toDouble();
    return s;
}

// The order in SetUp matters: the application has to exist before a widget does, the test database
// has to be the main one before ConexaoPrincipal is dereferenced, and the registry has to be
// filled before CriaFormulario looks up a name.
class FormVendasCFOPDetalhadas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        InstalaRelatoriosVendas();
    }
};

TEST_F(FormVendasCFOPDetalhadas, CFOPAbreNoMesCorrenteERecusaEntradasRuins)
{
    auto hook = test::RecordingMessageHook::install();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelVendasPorCFOPTotCliente"), nullptr));
    auto *f = qobject_cast<TformRelVendasPorCFOPTotCliente *>(w.get());
    // qobject_cast gives null for a missing widget or another class, so the test stops here
    // instead of dereferencing it. The form stays owned by w.
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vendas por CFOP e totalização por cliente"));
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f->dtpInicial->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->dtpFinal->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    EXPECT_EQ(f->naturezas.chbOperacoes->count(), 3); // 5102, 5910 and 6102; inactive and entries left out
    test::saveScreenshot(f, QStringLiteral("salesreports_vendas_cfop_cliente"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    // only the second nature ticked
    f->naturezas.chbxMarcarDesmarcar->click();
    // The same index reads the list row and Todas(), so both must keep the same order. The nature
    // is picked by id, not by its position on screen.
    for (int i = 0; i < f->naturezas.chbOperacoes->count(); ++i)
        if (f->naturezas.Todas()[i].id == 2)
            f->naturezas.chbOperacoes->item(i)->setCheckState(Qt::Checked);
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_EQ(valores(*f->Dados().clientes, "CLIENTE"), QStringList{QStringLiteral("JOAO SOUZA")});
    // a reversed period runs nothing; no nature ticked shows the empty-result message
    f->dtpInicial->setDate(rel::kFimMes);
    f->dtpFinal->setDate(rel::kInicioMes);
    f->btnVisualizar->click();
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    f->naturezas.chbxMarcarDesmarcar->click();
    // The second click leaves the whole list unticked, the nature ticked by hand included.
    f->naturezas.chbxMarcarDesmarcar->click();
    f->btnVisualizar->click();
    const auto msgs = hook->entries();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."));
    EXPECT_EQ(msgs[1].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

TEST_F(FormVendasCFOPDetalhadas, DetalhadasComOuSemGerenciais)
{
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TfrmVendasDetalhadasPorData"), nullptr));
    auto *f = qobject_cast<TfrmVendasDetalhadasPorData *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vendas Detalhadas Por Data"));
    EXPECT_EQ(f->chbxDocGR->text(), QStringLiteral("Considerar Documentos Gerenciais"));
    EXPECT_FALSE(f->chbxDocGR->isChecked());
    test::saveScreenshot(f, QStringLiteral("salesreports_vendas_detalhadas"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_DOUBLE_EQ(soma(*f->Linhas(), "TOTAL"), 465.0);
    EXPECT_FALSE(valores(*f->Linhas(), "MODELO").contains(QStringLiteral("GR")));
    f->frxReportPrincipal->prepare();
    // The dump is read after prepare() has built the pages; indexOf gives -1 for a missing text,
    // so anything greater means the total line was printed.
    EXPECT_GT(f->frxReportPrincipal->prepared().dump().indexOf(QStringLiteral("TOTAL:")), -1);
    f->chbxDocGR->click();
    f->CarregaConsultas();
    // Linhas() is fetched again after the reload, and the managerial documents add to the 465
    // instead of replacing it.
    EXPECT_DOUBLE_EQ(soma(*f->Linhas(), "TOTAL"), 465.0 + rel::kGerencial);
}

} // namespace
