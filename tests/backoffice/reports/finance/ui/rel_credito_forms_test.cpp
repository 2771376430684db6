/*
 * Covers four credit reports through their windows: customer credit, cashback, advanced credit and
 * renegotiation. Each test calls prepara() first and then loads its own data, since the loaders
 * used here take no connection and work on the database that prepara() has made the main one.
 * Properties stand in for what an opener would send, and the results are read from the report's
 * table and variables.
 */
#include "backoffice/reports/finance/ui/rel_credito_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Brings up the application before anything touches a widget, then the database, then the
// registration of the report forms. It loads no data, so each test adds the fixture it needs.
void prepara()
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    InstalaRelatoriosFinanceiros();
}

// Collects one column as text in row order, duplicates included, so a test can check sorting and
// repeated rows together. A table without rows gives an empty list.
QStringList valores(const platform::report::TableReportData &d, const char *campo)
{
    QStringList v;
    for (int i = 0; i < d.rowCount(); ++i)
        v << rel::valor(d, i, campo);
    return v;
}

// Clicks 8 pixels from the left edge at half height, where the box or circle is drawn. A click at
// the centre of a wide button could fall beyond its caption, where Qt does not count it.
void clica(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

} // namespace

TEST(FormRelatoriosCredito, CreditoDosClientesFiltradosPelaJanela)
{
    prepara();
    rel::CarregaCreditos();
    // The class name is added to each check because a failure inside the loop would not otherwise
    // tell which form is missing.
    for (const char *classe : {"TfmRelCreditoCliente", "TfrmRelCashbackCli", "TformRelResumoCredAdiantados",
                               "TformRelResumoRenegociacao"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(classe))) << classe;
    rel::SemPrevia<TfmRelCreditoCliente> f(nullptr, shared::ConexaoPrincipal);
    // These ids and the filter text have no effect until the box for filtered customers is ticked:
    // the first print gives 10 rows and an empty Filtro.
    f.setProperty("identificadores", QVariantList{1, 2, 3, 7, 9, 10});
    f.setProperty("filtrosRelatorio", QStringLiteral("Filtros: Cidade = JOINVILLE"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Crédito de Clientes - Controle de Crédito"));
    EXPECT_FALSE(f.chkClientesFiltrados->isChecked());
    EXPECT_FALSE(f.chkDetalhado->isChecked());
    // every customer with credit while the box is clear
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1);
    EXPECT_EQ(f.Consulta->rowCount(), 10);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(), QString());
    clica(f.chkClientesFiltrados);
    clica(f.chkDetalhado);
    ASSERT_TRUE(f.chkClientesFiltrados->isChecked());
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 2);
    // Six ids give eight rows, because the detailed print repeats customers 2 and 1. The order is
    // the report's own and not that of the ids passed in, which began with 1.
    EXPECT_EQ(valores(*f.Consulta, "ID_CLIENTE").join(QLatin1Char(',')), QStringLiteral("3,7,9,10,2,2,1,1"));
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Filtros: Cidade = JOINVILLE"));
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("detalhado")).toBool());
    test::saveScreenshot(&f, QStringLiteral("financereports_credito_clientes"));
}

TEST(FormRelatoriosCredito, CashbackPorCodigoPelaJanela)
{
    prepara();
    rel::CarregaCashback();
    rel::SemPrevia<TfrmRelCashbackCli> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("identificadores", QVariantList{1, 2});
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.rdbPorNome->isChecked());
    clica(f.rdbPorCodigo);
    ASSERT_TRUE(f.rdbPorCodigo->isChecked());
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1);
    const QStringList grupos = valores(*f.Consulta, "ID_AGRUPREL");
    // Ordering by code puts a row of customer 1 first and one of customer 2 last. The rows between
    // are not fixed here, beyond the presence of group 1_1.
    EXPECT_EQ(grupos.first(), QStringLiteral("0_1"));
    EXPECT_EQ(grupos.last(), QStringLiteral("0_2"));
    EXPECT_TRUE(grupos.contains(QStringLiteral("1_1")));
    test::saveScreenshot(&f, QStringLiteral("financereports_cashback"));
}

TEST(FormRelatoriosCredito, DevolucoesERenegociacaoPeloPeriodo)
{
    prepara();
    rel::CarregaCreditos();
    auto hook = test::RecordingMessageHook::install();
    {
        rel::SemPrevia<TformRelResumoCredAdiantados> f(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_EQ(f.dtpFinal->date(), QDate::currentDate());
        // The default period is read before the dates are replaced; it runs from 30 days ago to
        // today, so 31 March would give 1 March.
        EXPECT_EQ(f.dtpInicial->date(), QDate::currentDate().addDays(-30));
        f.dtpInicial->setDate(rel::kInicioMes);
        f.dtpFinal->setDate(rel::kFimMes);
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
        EXPECT_EQ(f.Consulta->rowCount(), 2);
        f.dtpInicial->setDate(QDate(2023, 1, 1));
        f.dtpFinal->setDate(QDate(2023, 1, 31));
        f.btnVisualizar->click();
        EXPECT_EQ(f.previas, 1);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não encontramos registros para este período.")});
    }
    rel::CarregaRenegociacoes();
    // One pass for each kind of account, each with a new form, so no date or property carries
    // over. Kind 0 is narrowed to customer 2 and kind 1 goes without a customer.
    for (const int tipo : {0, 1}) {
        rel::SemPrevia<TformRelResumoRenegociacao> f(nullptr, shared::ConexaoPrincipal);
        f.setProperty("tipoConta", tipo);
        f.setProperty("Fidcliente", tipo == 0 ? 2 : 0);
        ASSERT_TRUE(test::showActive(&f));
        // isVisible() is false for any child of a window that is not shown, so this check has to
        // follow showActive().
        EXPECT_EQ(f.imgPagar->isVisible(), tipo == 1);
        f.dtpInicial->setDate(rel::kInicioMes);
        f.dtpFinal->setDate(rel::kFimMes);
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
        // Kind 0 gives one row, while renegotiation 3 of kind 1 gives two with the same document,
        // and both are expected.
        EXPECT_EQ(rel::Linhas(*f.Consulta, {"ID_RENEGOCIACAO", "DOCUMENTO"}),
                  tipo == 0 ? "2|DOC3" : "3|PAG2\n3|PAG2")
            << tipo;
        EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("moduloPagar")).toBool(), tipo == 1);
    }
}
