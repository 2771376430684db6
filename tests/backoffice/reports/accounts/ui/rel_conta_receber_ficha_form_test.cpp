/*
 * Checks the record sheets of a receivable and of a payable, which receive the record key through
 * a property set before the form is shown. For receivables, a list of sections decides what
 * prints: each tick ends up as a report variable or a band's visibility. The ticks are remembered
 * for the logged employee, so those tests switch the global CodigoFuncionarioLogado before
 * building a form and restore it at the end. Each form is closed in its own scope before the next
 * employee's form opens.
 */
#include "backoffice/reports/accounts/ui/rel_conta_receber_ficha_form.h"
#include "backoffice/reports/accounts/ui/rel_fichas_simples_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Takes the ticks in row order, so a whole list can be compared in one assertion.
QList<Qt::CheckState> marcas(const QListWidget &l)
{
    QList<Qt::CheckState> r;
    for (int i = 0; i < l.count(); ++i)
        r << l.item(i)->checkState();
    return r;
}

} // namespace

TEST(FormFichaContaReceber, SecoesPorUsuarioECanceladaPelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaPlanoContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    auto hook = test::RecordingMessageHook::install();
    // The logged employee is a global shared with other tests, so its value is kept here and put
    // back on the last line.
    const int antes = shared::CodigoFuncionarioLogado;
    shared::CodigoFuncionarioLogado = 1;
    {
        rel::SemPrevia<TformRelContaReceberFichaFast> f(nullptr, shared::ConexaoPrincipal);
        // Receivable 8 is the cancelled one: after printing, bCancelada is true and the title
        // gains the "Cancelada" suffix.
        f.setProperty("iIDContaReceber", 8);
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Ficha da Conta à Receber"));
        QListWidget &l = *f.lista.chklbInformacoes;
        // Guards the direct access to rows 0 to 5 below.
        ASSERT_EQ(l.count(), 6);
        EXPECT_EQ(l.item(3)->text(), QStringLiteral("Dados da Baixa"));
        EXPECT_EQ(f.lista.chbxMarcarDesmarcar->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(l.item(5)->text(), QStringLiteral("Dados da Nota Fiscal/Cupom Fiscal"));
        EXPECT_EQ(l.item(5)->checkState(), Qt::Checked);
        EXPECT_TRUE(l.item(5)->flags() & Qt::ItemIsEnabled);
        // Rows 0 and 2 go off while row 3, "Dados da Baixa", stays on. The report must then have
        // bDadosCliente false and bDadosBaixa true, and this same pattern must return when
        // employee 1 opens the form again.
        l.item(0)->setCheckState(Qt::Unchecked);
        l.item(2)->setCheckState(Qt::Unchecked);
        test::saveScreenshot(&f, QStringLiteral("accountsreports_ficha_conta_receber"));
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
        EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bCancelada")).toBool());
        EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bDadosCliente")).toBool());
        EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bDadosBaixa")).toBool());
        EXPECT_EQ(f.frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text,
                  QString::fromUtf8("Ficha da Conta à Receber - Cancelada"));
        f.close();
    }
    // employee 2 never sees employee 1's ticks
    shared::CodigoFuncionarioLogado = 2;
    {
        // The plain form is enough here, because only the ticks are read and nothing is printed.
        TformRelContaReceberFichaFast g(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&g));
        // Only the first five rows are compared, leaving out the invoice and coupon row. An
        // employee with no stored choice starts with those five ticked.
        EXPECT_EQ(marcas(*g.lista.chklbInformacoes).mid(0, 5), QList<Qt::CheckState>(5, Qt::Checked));
        g.close();
    }
    // Back to the first employee, after another one has used the form: rows 0 and 2 must still be
    // off and 1, 3 and 4 on.
    shared::CodigoFuncionarioLogado = 1;
    {
        TformRelContaReceberFichaFast h(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&h));
        EXPECT_EQ(
            marcas(*h.lista.chklbInformacoes).mid(0, 5),
            (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked}));
        h.close();
    }
    shared::CodigoFuncionarioLogado = antes;
}

// Receivable 1 of sale 1 (NF-e 1001, two items): "Dados da Nota Fiscal/Cupom Fiscal" ticked prints the invoice
// and no coupon; unticked from the keyboard, neither.
TEST(FormFichaContaReceber, NotaFiscalDaContaPelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaPlanoContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    auto hook = test::RecordingMessageHook::install();
    const int antes = shared::CodigoFuncionarioLogado;
    // An employee the previous test does not use, so the choices stored there cannot affect the
    // ticks expected here.
    shared::CodigoFuncionarioLogado = 3;
    {
        rel::SemPrevia<TformRelContaReceberFichaFast> f(nullptr, shared::ConexaoPrincipal);
        // Set before the form is shown, with no browse window involved.
        f.setProperty("iIDContaReceber", 1);
        ASSERT_TRUE(test::showActive(&f));
        QListWidget &l = *f.lista.chklbInformacoes;
        ASSERT_EQ(l.item(kFichaNotaCupom)->checkState(), Qt::Checked);
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
        EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bDadosNF")).toBool());
        EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bDadosCupom")).toBool());
        // The invoice of the sale brings its two items, which shows that the rows were loaded and
        // not just the flag set.
        EXPECT_EQ(f.Dados.notaItens->rowCount(), 2);
        l.setFocus();
        // Space toggles the current row of the focused list, so both the focus and the row must be
        // set first.
        l.setCurrentRow(kFichaNotaCupom);
        QTest::keyClick(&l, Qt::Key_Space);
        ASSERT_EQ(l.item(kFichaNotaCupom)->checkState(), Qt::Unchecked);
        // The same form prints again, so the flag and the band left on by the first run must be
        // switched off by this one.
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 2);
        EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bDadosNF")).toBool());
        EXPECT_FALSE(f.frxReportPrincipal->findBand(QStringLiteral("BLNota"))->visible);
        f.close();
    }
    shared::CodigoFuncionarioLogado = antes;
}

TEST(FormFichaContaPagar, ChaveDaJanelaETodosOsPagamentos)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaPlanoContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TformRelContaPagarFichaFast")));
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelContaPagarFichaFast> f(nullptr, shared::ConexaoPrincipal);
    // The payable's sheet takes its key under another property name, iIDContaPagar.
    f.setProperty("iIDContaPagar", 2);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Ficha da Conta à Pagar"));
    test::saveScreenshot(&f, QStringLiteral("accountsreports_ficha_conta_pagar"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    // Payable 2 was settled in two payments, and the sheet must load both of them.
    EXPECT_EQ(f.Dados.baixas->rowCount(), 2);
    EXPECT_TRUE(hook->texts().isEmpty());
}
