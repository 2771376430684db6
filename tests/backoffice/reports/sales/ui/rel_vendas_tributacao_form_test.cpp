/*
 * Checks the sales by taxation form: the choices offered by its model and series lists, the
 * documents loaded for one model, and the authorisation box remembered between openings. The lists
 * depend on the stored documents, so one test deletes rows before it builds the form. The fixture
 * sends PastaLocal to a temporary folder and puts the old value back, keeping remembered options
 * apart from other tests.
 */
#include "backoffice/reports/sales/ui/rel_vendas_tributacao_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormVendasTributacao : public ::testing::Test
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
    void TearDown() override { shared::PastaLocal = anterior; }
    // Outlives both forms of a test, which are locals of the test body, so the folder is still
    // there when they close.
    QTemporaryDir pasta;
    QString anterior;
};

TEST_F(FormVendasTributacao, AbrePeloRegistroEVisualizaOMes)
{
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelVendasTributacaoFast"), nullptr));
    auto *f = qobject_cast<TformRelVendasTributacaoFast *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Vendas por Tributação"));
    EXPECT_EQ(f->cbModelo->currentText(), QStringLiteral("55/59/65"));
    EXPECT_EQ(f->cbModelo->count(), 4);
    EXPECT_EQ(f->cbSerie->count(), 4); // "-" and the series 1, 2 and 3 ("NS" left out)
    // The combined entry 55/59/65 is shown as selected but gives an empty model option, meaning no
    // filter by model.
    EXPECT_TRUE(f->Opcoes().modelo.isEmpty());
    test::saveScreenshot(f, QStringLiteral("salesreports_vendas_tributacao"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    // Chosen by its text, because its position depends on which models the database holds.
    f->cbModelo->setCurrentIndex(f->cbModelo->findText(QStringLiteral("65")));
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    // With model 65 alone, the month comes down to three documents.
    EXPECT_EQ(f->Dados().documentos->rowCount(), 3);
    EXPECT_EQ(f->frxReportPrincipal->variable(QStringLiteral("CSTCSOSN")).toString(), QStringLiteral("CST"));
    // no nature ticked: the empty-result message, no report
    f->naturezas.chbxMarcarDesmarcar->click();
    f->btnVisualizar->click();
    const auto msgs = hook->entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

TEST_F(FormVendasTributacao, UmSoModeloEAutorizacaoLembrada)
{
    platform::db::Query(*shared::ConexaoPrincipal,
                        QStringLiteral("delete from TB_NFVENDA_GEN_ID where NF_MODELO <> '65'"))
        .execute();
    {
        TformRelVendasTributacaoFast f(nullptr, shared::ConexaoPrincipal);
        test::showActive(&f);
        // The combined entry disappears as well when one model is left, so the list holds just 65
        // and the option is no longer empty.
        ASSERT_EQ(f.cbModelo->count(), 1);
        EXPECT_EQ(f.Opcoes().modelo, QStringLiteral("65")); // the only model filters by itself
        EXPECT_FALSE(f.cbAut->isChecked());
        f.cbAut->click();
        // The form is closed and then destroyed at the end of the block, so g starts with nothing
        // from it but the stored choice.
        f.close();
    }
    TformRelVendasTributacaoFast g(nullptr, shared::ConexaoPrincipal);
    // Read without showing the form: the stored tick must already be in place when the constructor
    // returns.
    EXPECT_TRUE(g.cbAut->isChecked());
}

} // namespace
