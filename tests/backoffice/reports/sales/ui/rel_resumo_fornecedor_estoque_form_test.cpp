/*
 * Checks the purchases summary in both ways of opening it, by supplier and by product, on a
 * purchase altered for the purpose. The seeding SQL runs after CarregaMesLoja, whose rows it
 * changes, and before a form queries. The supplier form is made through the registry, after
 * InstalaRelatoriosVendas; the product form is constructed directly.
 */
#include "backoffice/reports/sales/ui/rel_resumo_fornecedor_estoque_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

TEST(FormResumoFornecedorEstoque, FornecedoresEItensDaListagemPelaTela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    platform::db::Connection &c = *shared::ConexaoPrincipal;
    rel::CarregaMesLoja(c);
    // Purchase 1 is moved to supplier 7, and item 1 gets a freight of 5 and a conversion factor of
    // 2, the figures that the checks below rest on. The "update or insert" form overwrites a
    // supplier 7 already there instead of failing on a duplicate.
    for (const char *s :
         {"update or insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (7, 'TEXTIL SUL') matching "
          "(ID_FORNEC)",
          "update TB_NFCOMPRA set ID_FORNEC = 7 where ID_NFCOMPRA = 1",
          "update TB_NFC_ITEM set VLR_FRETE = 5, CONVERSOR = 2, OPERACAO = 2 where ID_NFCITEM = 1"})
        platform::db::Query(c, QLatin1String(s)).execute();
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelResumoComprasFornecedorEstoque"), nullptr));
    auto *f = qobject_cast<TformRelResumoComprasFornecedorEstoque *>(w.get());
    ASSERT_NE(f, nullptr);
    f->setProperty("identificadores", QVariantList{7});
    f->setProperty("bBrowseFornecedores", true);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Resumo de Compras por Fornecedor"));
    EXPECT_FALSE(f->CheckBoxFatorConv->isVisible()); // only from the products browse
    test::saveScreenshot(f, QStringLiteral("salesreports_resumo_compras"));
    f->dtpInicial->setDate(rel::kInicioMes);
    f->dtpFinal->setDate(rel::kFimMes);
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_DOUBLE_EQ(f->frxReportPrincipal->variable(QStringLiteral("TotalCusto")).toDouble(), 50.0);
    f->CheckBoxValorAdic->click();
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    // 50.0 plus the item's freight of 5: the box makes VLR_FRETE part of the cost.
    EXPECT_DOUBLE_EQ(f->frxReportPrincipal->variable(QStringLiteral("TotalCusto")).toDouble(), 55.0);
    // another supplier listed: nothing to show
    f->setProperty("identificadores", QVariantList{8});
    // The identifiers changed after the form was shown, so they must be read again when the button
    // queries.
    f->btnVisualizar->click();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));

    TformRelResumoComprasFornecedorEstoque g(nullptr, shared::ConexaoPrincipal);
    // 100 is a product here, not a supplier, because bBrowseEstoque goes with it.
    g.setProperty("identificadores", QVariantList{100});
    g.setProperty("bBrowseEstoque", true);
    test::showActive(&g);
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Resumo de Compras por Item/Fornecedor"));
    EXPECT_TRUE(g.CheckBoxFatorConv->isVisible());
    g.CheckBoxFatorConv->click();
    g.dtpInicial->setDate(rel::kInicioMes);
    g.dtpFinal->setDate(rel::kFimMes);
    g.CarregaConsultas();
    ASSERT_EQ(g.Linhas()->rowCount(), 1);
    // Read with the conversion box ticked, so CONVERSOR and OPERACAO from the seeding take part in
    // the quantity.
    EXPECT_DOUBLE_EQ(g.Linhas()->value(0, g.Linhas()->fieldIndex(QStringLiteral("QTD_ITEM"))).toDouble(),
                     2.0);
}

} // namespace
