/*
 * Checks the sales by state and city form: grouping, the handling of managerial documents, and the
 * authorisation box that excludes them. The fixture changes two globals, the managerial setting
 * and PastaLocal, and restores both after each test. A load fills the rows and sets bTipoNormal,
 * which tells whether ordinary and managerial documents are mixed, so the tests change a box and
 * load again before reading either. The last test opens the form twice to see the authorisation
 * choice come back.
 */
#include "backoffice/reports/sales/ui/rel_vendas_uf_cidade_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormVendasUFCidade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        // Set before a form is built, as the tests expect the managerial box and the GR model to
        // be there on opening.
        shared::DefineDocumentosGRAtivos(true);
        anterior = shared::PastaLocal;
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        shared::DefineDocumentosGRAtivos(false);
        shared::PastaLocal = anterior;
    }
    QTemporaryDir pasta;
    QString anterior;
};

TEST_F(FormVendasUFCidade, AbrePeloRegistroEVisualizaOMes)
{
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelVendasUFCidadeFast"), nullptr));
    auto *f = qobject_cast<TformRelVendasUFCidadeFast *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Vendas"));
    EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(f->naturezas.chbOperacoes->count(), 3); // the active natures 5102, 6102 and 5910
    EXPECT_EQ(f->cbSerie->currentText(), QStringLiteral("-"));
    // GR has to be the last model, a position the other test relies on when it selects the entry
    // by count() - 1.
    EXPECT_EQ(f->cbxModelo->itemText(f->cbxModelo->count() - 1), QStringLiteral("GR"));
    EXPECT_TRUE(f->chbxDocGR->isVisible());
    EXPECT_EQ(f->chbxDocGR->text(), QStringLiteral("Considerar Pré Venda Gerencial"));
    test::saveScreenshot(f, QStringLiteral("salesreports_vendas_uf_cidade"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    // Ticked before the load and the configuration, so that the title checked below names both
    // state and city.
    f->chkAgrupaCidade->setChecked(true);
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_EQ(f->Linhas()->rowCount(), 5);
    EXPECT_FALSE(f->bTipoNormal);
    EXPECT_EQ(f->frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text,
              QStringLiteral("Relatório de Vendas por Estado e Cidade"));
    // typing "GR" ticks the managerial box; ordinary and managerial documents: bTipoNormal
    f->cbxModelo->setEditText(QStringLiteral("GR"));
    EXPECT_TRUE(f->chbxDocGR->isChecked());
    // Leaving GR does not untick the managerial box, so the next load takes both kinds of
    // document: the five rows become six.
    f->cbxModelo->setCurrentIndex(0);
    f->CarregaConsultas();
    // The flag and the rows are checked straight after the load, with no ConfiguraRelatorio in
    // between.
    EXPECT_TRUE(f->bTipoNormal);
    EXPECT_EQ(f->Linhas()->rowCount(), 6);
    // no nature ticked: the empty-result message, no report
    f->naturezas.chbxMarcarDesmarcar->click();
    f->btnVisualizar->click();
    const auto msgs = hook->entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

TEST_F(FormVendasUFCidade, AutorizacaoExcluiOsGerenciaisEVoltaDoDataFiltro)
{
    {
        TformRelVendasUFCidadeFast f(nullptr, shared::ConexaoPrincipal);
        test::showActive(&f);
        EXPECT_FALSE(f.cbAut->isChecked());
        // Ticked first, so that the next click shows both effects of the authorisation box: it
        // clears the managerial box and also locks it.
        f.chbxDocGR->setChecked(true);
        f.cbAut->click();
        EXPECT_FALSE(f.chbxDocGR->isChecked());
        EXPECT_FALSE(f.chbxDocGR->isEnabled());
        // "GR" with the authorisation box ticked goes back to "-"
        f.cbxModelo->setCurrentIndex(f.cbxModelo->count() - 1);
        EXPECT_EQ(f.cbxModelo->currentText(), QStringLiteral("-"));
        // Without the authorisation box, choosing GR ticks this one; here the choice is undone and
        // must leave no tick behind.
        EXPECT_FALSE(f.chbxDocGR->isChecked());
        f.close();
    }
    TformRelVendasUFCidadeFast g(nullptr, shared::ConexaoPrincipal);
    EXPECT_TRUE(g.cbAut->isChecked());
    test::showActive(&g);
    // Restoring the tick is not enough: the lock that goes with it must also be applied when the
    // form opens, without a click.
    EXPECT_FALSE(g.chbxDocGR->isEnabled());
    g.cbAut->click();
    EXPECT_TRUE(g.chbxDocGR->isEnabled());
}

} // namespace
