/*
 * Checks the DF-e sales form: its total over several kinds of document, the boxes that change that
 * total, and a hidden option remembered between two openings. The fixture loads the store month
 * and then the DF-e documents, and points the global PastaLocal at a temporary folder so that
 * remembered options stay out of the real one. CarregaConsultas works out totalGeralDoc, and
 * ConfiguraRelatorio follows it before the report variables are read.
 */
#include "backoffice/reports/sales/ui/rel_vendas_dfe_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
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

class FormVendasDFe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        rel::CarregaDocumentosDFe(*shared::ConexaoPrincipal);
        // The old folder is kept before the global is overwritten, so TearDown can put it back for
        // the tests that run later in the same process.
        anterior = shared::PastaLocal;
        // QTemporaryDir::path() has no closing slash, so one is added.
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
    }
    void TearDown() override { shared::PastaLocal = anterior; }
    // A new fixture object is made for each test, so each starts with an empty folder. It is
    // deleted with the object, after TearDown has pointed PastaLocal elsewhere.
    QTemporaryDir pasta;
    QString anterior;
};

TEST_F(FormVendasDFe, AbrePeloRegistroESomaOMesPelasCaixasDaTela)
{
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelVendasDFe"), nullptr));
    auto *f = qobject_cast<TformRelVendasDFe *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vendas por DFe"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    EXPECT_TRUE(f->chbxLocacoes->isChecked());
    EXPECT_FALSE(f->chbxTotalizarDia->isChecked());
    EXPECT_FALSE(f->cbDataAut->isVisible());
    EXPECT_EQ(f->dtpInicial->date().day(), 1); // the base's month
    test::saveScreenshot(f, QStringLiteral("salesreports_vendas_dfe"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    const double todos = rel::kDFeNFe + rel::kDFeCupons + rel::kDFeCTe + rel::kDFeLocacao;
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_DOUBLE_EQ(f->totalGeralDoc, todos);
    // The same total must reach the report under its variable name, not just the form's own field.
    EXPECT_DOUBLE_EQ(f->frxReportPrincipal->variable(QStringLiteral("totalGeralDoc")).toDouble(), todos);
    // the rentals left out, the payment forms asked for
    f->chbxLocacoes->click();
    f->cbFormaPagto->click();
    f->chbxTotalizarDia->click();
    // Both steps run again after the boxes change, since the total and the payment rows are read
    // from the new load and the flags from the report.
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_DOUBLE_EQ(f->totalGeralDoc, todos - rel::kDFeLocacao);
    EXPECT_EQ(f->Dados().formasPagto->rowCount(), 2);
    // The name is streamed into the failure text, because inside the loop the line alone would not
    // tell which variable was false.
    for (const char *v : {"bTotalDia", "exibeFormaPagto"})
        EXPECT_TRUE(f->frxReportPrincipal->variable(QLatin1String(v)).toBool()) << v;
    EXPECT_FALSE(f->frxReportPrincipal->variable(QStringLiteral("bLocacoes")).toBool());
    // a period without documents: "Visualizar" says there is nothing to show
    f->dtpInicial->setDate(QDate(2023, 1, 1));
    f->dtpFinal->setDate(QDate(2023, 1, 31));
    f->btnVisualizar->click();
    const auto msgs = hook->entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

TEST_F(FormVendasDFe, DataDeAutorizacaoGuardadaNoArquivo)
{
    platform::db::Query(
        *shared::ConexaoPrincipal,
        QStringLiteral("update TB_NFE set DATA_HORA = '06/03/2024 10:00:00' where ID_REGISTRO = 1"))
        .execute();
    {
        // The inner block destroys this form before the next one is built, so the tick can reach g
        // only through what was stored in PastaLocal.
        TformRelVendasDFe f(nullptr, shared::ConexaoPrincipal);
        test::showActive(&f);
        EXPECT_FALSE(f.cbDataAut->isChecked());
        f.cbDataAut->setChecked(true); // only the file changes it: no control shows it
        f.close();
    }
    TformRelVendasDFe g(nullptr, shared::ConexaoPrincipal);
    test::showActive(&g);
    EXPECT_TRUE(g.cbDataAut->isChecked());
    EXPECT_FALSE(g.cbDataAut->isVisible());
    g.dtpInicial->setDate(rel::kInicioMes);
    g.dtpFinal->setDate(rel::kFimMes);
    // No ConfiguraRelatorio is needed here, as the load already sets totalGeralDoc. The date
    // filter cuts the sales to 130 + 20 = 150, while the CT-e and rental amounts still count in
    // full.
    g.CarregaConsultas();
    // of the sales only NF-e 1001 carries an authorisation date
    EXPECT_DOUBLE_EQ(g.totalGeralDoc, 130.0 + 20.0 + rel::kDFeCTe + rel::kDFeLocacao);
    // a reversed period is refused by the base and runs nothing
    auto hook = test::RecordingMessageHook::install();
    g.dtpInicial->setDate(rel::kFimMes);
    g.dtpFinal->setDate(rel::kInicioMes);
    g.btnVisualizar->click();
    // The hook was installed after the earlier load, so this count covers the refused click alone.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."));
}

} // namespace
