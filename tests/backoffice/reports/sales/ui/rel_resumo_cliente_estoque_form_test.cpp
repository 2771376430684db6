/*
 * Drives the sales-by-customer summary form, and its purchases-by-supplier counterpart where both
 * must agree, through the properties a browse hands over and the boxes on the screen. A form gets
 * identificadores and a browse flag before it is shown; where figures are checked it is then dated
 * to the fixture month, and CarregaConsultas runs before ConfiguraRelatorio. The fixture redirects
 * the global PastaLocal to a temporary folder, so files written under it do not reach the next
 * test.
 */
#include "backoffice/reports/sales/ui/rel_resumo_cliente_estoque_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "backoffice/reports/sales/ui/rel_resumo_fornecedor_estoque_form.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "printed_texts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormResumoClienteEstoque : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        anterior = shared::PastaLocal;
        // QTemporaryDir::path() has no trailing separator, so one is added here.
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
    }
    // Runs before the members are destroyed, so PastaLocal stops naming the folder before
    // QTemporaryDir deletes it.
    void TearDown() override { shared::PastaLocal = anterior; }
    // Runs the query and the layout again with the boxes as they stand, then sums TOT_VENDA_LIQ
    // over the rows; an empty result gives 0. Calling it after a change on the form therefore
    // gives the new total. The column is found by name, so its position may move.
    static double total(TformRelResumoVendasClienteEstoque &f)
    {
        f.CarregaConsultas();
        f.ConfiguraRelatorio();
        const auto &d = *f.Linhas();
        double s = 0;
        for (int i = 0; i < d.rowCount(); ++i)
            s += d.value(i, d.fieldIndex(QStringLiteral("TOT_VENDA_LIQ"))).toDouble();
        return s;
    }
    QTemporaryDir pasta;
    QString anterior;
};

TEST_F(FormResumoClienteEstoque, ClientesDaListagemPelaTela)
{
    // Installed before the form is created, so the single message counted at the end also shows
    // that opening, querying and toggling raised none.
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelResumoVendasClienteEstoque"), nullptr));
    // CriaFormulario hands back a plain QWidget, owned by w. The cast gives null for another class
    // or for a null w, and f must not outlive w.
    auto *f = qobject_cast<TformRelResumoVendasClienteEstoque *>(w.get());
    ASSERT_NE(f, nullptr);
    // as the customers browse hands them
    f->setProperty("identificadores", QVariantList{1, 2});
    f->setProperty("filtrosRelatorio", QStringLiteral("Cidade: BLUMENAU"));
    f->setProperty("bBrowseClientes", true);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Resumo de Vendas por Cliente"));
    EXPECT_EQ(f->naturezas.chbOperacoes->count(), 3); // 5102, 5910 and 6102
    EXPECT_LE(f->height(), 768);
    test::saveScreenshot(f, QStringLiteral("salesreports_resumo_cliente"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    // Customers 1 and 2 together account for the whole month, so the filtered sum equals the
    // fixture's full total.
    EXPECT_DOUBLE_EQ(total(*f), rel::kTotalMes);
    EXPECT_EQ(f->frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Cidade: BLUMENAU"));
    EXPECT_TRUE(f->frxReportPrincipal->variable(QStringLiteral("bBrowseClientes")).toBool());
    // the authorisation box clears and disables the managerial one
    f->chbxDocGR->setChecked(true);
    f->cbAut->click();
    EXPECT_FALSE(f->chbxDocGR->isChecked());
    EXPECT_FALSE(f->chbxDocGR->isEnabled());
    f->cbAut->click();
    EXPECT_TRUE(f->chbxDocGR->isEnabled());
    // no nature ticked: nothing found
    f->naturezas.chbxMarcarDesmarcar->click();
    // The dates are those that gave kTotalMes above, so the empty result comes from the unticked
    // natures. The button has to run the query itself, as no CarregaConsultas call follows the
    // change.
    f->btnVisualizar->click();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

TEST_F(FormResumoClienteEstoque, ItensDaListagemEAutorizacaoLembrada)
{
    {
        // f lives in a block of its own so that it is closed and destroyed before g is built.
        TformRelResumoVendasClienteEstoque f(nullptr, shared::ConexaoPrincipal);
        f.setProperty("identificadores", QVariantList{110});
        // With this flag the identifiers are products, 110 here, and the title changes to the
        // item/customer one.
        f.setProperty("bBrowseEstoque", true);
        test::showActive(&f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Resumo de Vendas por Item/Cliente"));
        f.dtpInicial->setDate(rel::kInicioMes);
        f.dtpFinal->setDate(rel::kFimMes);
        EXPECT_DOUBLE_EQ(total(f), 90.0); // BONE: 30,00 to MARIA, 60,00 to JOAO
        f.cbAut->click();
        f.close();
    }
    // g is never shown, so the remembered tick has to be in place by the time the constructor
    // returns.
    TformRelResumoVendasClienteEstoque g(nullptr, shared::ConexaoPrincipal);
    EXPECT_TRUE(g.cbAut->isChecked());
}

// Both summaries show the information button; a click tells that the report follows the browse's filters.
TEST_F(FormResumoClienteEstoque, BotaoDeInformacaoNosDoisResumos)
{
    const QString aviso = QStringLiteral(
        "Este relatório é gerado com base nos dados filtrados em tela. A visualização do relatório poderá "
        "levar um tempo maior caso não houverem filtros.");
    auto hook = test::RecordingMessageHook::install();
    TformRelResumoVendasClienteEstoque f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("identificadores", QVariantList{1});
    f.setProperty("bBrowseClientes", true);
    test::showActive(&f);
    ASSERT_TRUE(f.btnInfo->isVisible());
    f.btnInfo->click();
    TformRelResumoComprasFornecedorEstoque g(nullptr, shared::ConexaoPrincipal);
    g.setProperty("identificadores", QVariantList{100});
    g.setProperty("bBrowseEstoque", true);
    test::showActive(&g);
    ASSERT_TRUE(g.btnInfo->isVisible());
    g.btnInfo->click();
    // Two equal entries, one from each form, with nothing else recorded in between.
    EXPECT_EQ(hook->texts(), (QStringList{aviso, aviso}));
}

// Both summaries print in the program's masks: amounts (lines, "Totais:" and the closing totals) in the
// price mask, quantities (lines and their sums) in the quantity mask.
TEST_F(FormResumoClienteEstoque, ValoresEQuantidadesNasMascarasDoPrograma)
{
    // The masks differ in their decimals, three for prices and four for quantities, so a field
    // printed in the wrong one cannot match its pattern.
    const test::MascarasPrograma mascaras(QStringLiteral(",0.000"), QStringLiteral(",0.0000"));
    // Anchored at both ends, with a comma before the decimals: an amount of 90 matches as 90,000,
    // while 90,0000 fits the quantity pattern alone.
    const QRegularExpression preco(QStringLiteral("^-?[0-9.]+,[0-9]{3}$"));
    const QRegularExpression quantidade(QStringLiteral("^-?[0-9.]+,[0-9]{4}$"));
    {
        TformRelResumoVendasClienteEstoque f(nullptr, shared::ConexaoPrincipal);
        f.setProperty("identificadores", QVariantList{110});
        f.setProperty("bBrowseEstoque", true);
        test::showActive(&f);
        f.dtpInicial->setDate(rel::kInicioMes);
        f.dtpFinal->setDate(rel::kFimMes);
        f.CarregaConsultas();
        f.ConfiguraRelatorio();
        // Maps the name of a report object to the pattern its printed text must match. The entries
        // hold addresses of the local expressions, which therefore have to outlive the call. The
        // suffix does not tell the kind: MMTotItemV0 is a quantity, MMTotalLiquidoV0 an amount.
        test::ConfereTextosImpressos(*f.frxReportPrincipal, {{"MMItemQTD_ITEM", &quantidade},
                                                             {"MMItemTOT_CUSTO", &preco},
                                                             {"MMItemTOT_VENDA_LIQ", &preco},
                                                             {"MMItemTOT_LUCRO", &preco},
                                                             {"MMTotItemV0", &quantidade},
                                                             {"MMTotItemV1", &preco},
                                                             {"MMTotItemV2", &preco},
                                                             {"MMTotalAcrescimosV0", &preco},
                                                             {"MMTotalDescontosV0", &preco},
                                                             {"MMTotalLiquidoV0", &preco}});
    }
    TformRelResumoComprasFornecedorEstoque g(nullptr, shared::ConexaoPrincipal);
    g.setProperty("identificadores", QVariantList{100});
    g.setProperty("bBrowseEstoque", true);
    test::showActive(&g);
    g.dtpInicial->setDate(rel::kInicioMes);
    g.dtpFinal->setDate(rel::kFimMes);
    g.CarregaConsultas();
    g.ConfiguraRelatorio();
    test::ConfereTextosImpressos(*g.frxReportPrincipal, {{"MMItemQTD_ITEM", &quantidade},
                                                         {"MMItemTOT_COMPRA", &preco},
                                                         {"MMTotItemV0", &quantidade},
                                                         {"MMTotItemV1", &preco},
                                                         {"MMTotalCustoV0", &preco}});
}

} // namespace
