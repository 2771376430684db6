#include "backoffice/reports/sales/ui/rel_resumo_vendedor_form.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QListWidget>

#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormResumoVendedor, DuasJanelasEmDuasConexoesNaoMisturamProdutos)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaMesLoja(*shared::ConexaoPrincipal);
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    TformRelResumoVendasVendedor fa(nullptr, a.get());
    TformRelResumoVendasVendedor fb(nullptr, b.get());
    fa.AddFilterName(QStringLiteral("Filtros: Descrição contém CAMISETA"));
    fa.AddConsultaIdentificadorProduto(QStringLiteral("100"));
    fb.setProperty("identificadores", QVariantList{110});
    for (TformRelResumoVendasVendedor *f : {&fa, &fb}) {
        test::showActive(f);
        f->dtpInicial->setDate(rel::kInicioMes);
        f->dtpFinal->setDate(rel::kFimMes);
    }
    EXPECT_EQ(fa.naturezas.chbOperacoes->count(), 3);
    test::saveScreenshot(&fa, QStringLiteral("salesreports_resumo_vendedor"));
    fa.CarregaConsultas();
    fb.CarregaConsultas();
    fa.CarregaConsultas();
    ASSERT_EQ(fa.Dados().resumo->rowCount(), 1);
    EXPECT_EQ(fa.Dados().resumo->value(0, 1).toString(), QStringLiteral("CAMISETA"));
    ASSERT_EQ(fb.Dados().resumo->rowCount(), 1);
    EXPECT_EQ(fb.Dados().resumo->value(0, 1).toString(), QStringLiteral("BONE"));
    fa.ConfiguraRelatorio();
    EXPECT_EQ(fa.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Filtros: Descrição contém CAMISETA"));
}
