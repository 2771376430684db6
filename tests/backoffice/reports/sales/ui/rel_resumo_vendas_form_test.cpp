/*
 * Tests the sales summary form as the dashboards open it, and what it keeps from one opening to
 * the next. Values go in through ajusta or setProperty before the form is shown, and the checks
 * follow the showing. Two kinds of memory are covered: the authorisation box, found again by the
 * next form, and the dashboard options, kept per employee and asked for through
 * bGravarCarregarOpcoes. Global state is in play: PastaLocal, which the fixture redirects, and
 * CodigoFuncionarioLogado, which the last test changes.
 */
#include "backoffice/reports/sales/ui/rel_resumo_vendas_form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// What the dashboards hand a report form: a checkable control by its name, any other value as a property.
void ajusta(QWidget *form, const char *nome, const QVariant &valor)
{
    // findChild gives null when no button has that name, and a plain push button is not checkable;
    // both cases fall through to the property. For a checkable control the value is reduced to a
    // bool.
    if (auto *c = form->findChild<QAbstractButton *>(QLatin1String(nome)); c && c->isCheckable()) {
        c->setChecked(valor.toBool());
        return;
    }
    // For a name the class does not declare, Qt stores a dynamic property, so a misspelt name
    // raises no error.
    form->setProperty(nome, valor);
}

class FormResumoVendas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        anterior = shared::PastaLocal;
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
    }
    // PastaLocal is global and would otherwise go on naming a deleted folder in later tests.
    void TearDown() override { shared::PastaLocal = anterior; }
    QTemporaryDir pasta;
    QString anterior;
};

TEST_F(FormResumoVendas, PedidoDoDashboardAbreNoMesComTotaisPorGrupo)
{
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelResumoVendasFast"), nullptr));
    ASSERT_NE(w, nullptr);
    ajusta(w.get(), "bProdutosGrid", false);
    ajusta(w.get(), "sPeriodo", QStringLiteral("M"));
    // chbTotGrupo is a check box on the form, so ajusta ticks it instead of setting a property.
    ajusta(w.get(), "chbTotGrupo", true);
    auto *f = qobject_cast<TformRelResumoVendasFast *>(w.get());
    test::showActive(f);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f->dtpInicial->date(), QDate(hoje.year(), hoje.month(), 1));
    // Period "M" runs to the last day of the month, not to today: in February 2024 it would span 1
    // to 29.
    EXPECT_EQ(f->dtpFinal->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    EXPECT_TRUE(f->chbTotGrupo->isChecked());
    EXPECT_TRUE(f->chbTotGrupo->isVisible());
    EXPECT_EQ(f->naturezas.chbOperacoes->objectName(), QStringLiteral("clbOperacoes"));
    EXPECT_EQ(f->naturezas.chbOperacoes->count(), 3); // the entry nature 1102 is not offered
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    // The group totals are a data set of their own, asked for by chbTotGrupo; the pointer is
    // checked before it is read.
    ASSERT_NE(f->Dados().grupos, nullptr);
    EXPECT_EQ(f->Dados().grupos->rowCount(), 2);
    test::saveScreenshot(f, QStringLiteral("salesreports_resumo_vendas"));
}

TEST_F(FormResumoVendas, CaixaDeAutorizacaoVoltaDoDataFiltro)
{
    {
        TformRelResumoVendasFast f(nullptr, shared::ConexaoPrincipal);
        // This switch is global. It is on while f is used and turned off again at the end of the
        // block; a failed EXPECT does not leave the test, so the reset is still reached.
        shared::DefineDocumentosGRAtivos(true);
        test::showActive(&f);
        EXPECT_FALSE(f.cbAut->isChecked());
        f.chbxDocGR->setChecked(true);
        f.cbAut->click();
        EXPECT_FALSE(f.chbxDocGR->isChecked());
        EXPECT_FALSE(f.chbxDocGR->isEnabled());
        f.close();
        shared::DefineDocumentosGRAtivos(false);
    }
    TformRelResumoVendasFast g(nullptr, shared::ConexaoPrincipal);
    // Read without showing g: the constructor alone has to restore the tick.
    EXPECT_TRUE(g.cbAut->isChecked());
}

TEST_F(FormResumoVendas, OpcoesDoDashboardGuardadasPorFuncionario)
{
    const qint16 antes = shared::CodigoFuncionarioLogado;
    shared::CodigoFuncionarioLogado = 7;
    // Opens a form for the employee logged in at that moment, with the flag and the period set
    // before it is shown. The caller owns the form.
    const auto abre = [](bool gravar) {
        auto f = std::make_unique<TformRelResumoVendasFast>(nullptr, shared::ConexaoPrincipal);
        f->setProperty("bGravarCarregarOpcoes", gravar);
        f->setProperty("sPeriodo", QStringLiteral("M"));
        test::showActive(f.get());
        return f;
    };
    {
        auto f = abre(true);
        ASSERT_GT(f->naturezas.chbOperacoes->count(), 1);
        EXPECT_FALSE(f->chbxIgnorarDevolvidos->isChecked());
        f->chbxIgnorarDevolvidos->click();
        // One item out of several is unticked, so that the check on item 1 below can tell a list
        // kept item by item from one saved as a whole.
        f->naturezas.chbOperacoes->item(0)->setCheckState(Qt::Unchecked);
        f->close();
    }
    {
        auto f = abre(true); // the same employee gets them back
        EXPECT_TRUE(f->chbxIgnorarDevolvidos->isChecked());
        EXPECT_EQ(f->naturezas.chbOperacoes->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(f->naturezas.chbOperacoes->item(1)->checkState(), Qt::Checked);
        f->close();
    }
    {
        auto f = abre(false); // not asked for: the defaults, and nothing stored
        // Employee 7 still has options stored, so the defaults here come from the flag being
        // false.
        EXPECT_FALSE(f->chbxIgnorarDevolvidos->isChecked());
        EXPECT_EQ(f->naturezas.chbOperacoes->item(0)->checkState(), Qt::Checked);
        f->close();
    }
    shared::CodigoFuncionarioLogado = 8; // another employee: the defaults
    // The flag is true again, so this time the defaults come from the change of employee.
    auto g = abre(true);
    EXPECT_FALSE(g->chbxIgnorarDevolvidos->isChecked());
    EXPECT_EQ(g->naturezas.chbOperacoes->item(0)->checkState(), Qt::Checked);
    shared::CodigoFuncionarioLogado = antes;
}

} // namespace
