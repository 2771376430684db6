/*
 * Checks the report of conditional sales in its summary and detailed layouts, from the loaded rows
 * to the printed text. The first test moves one options object and one sale through open, detailed
 * and cancelled states, so each expectation rests on the steps before it. The other two render
 * both layouts, one against golden results and one for the grouping by customer. Each test reloads
 * the store month first, since the cancellation made in the first would otherwise change what is
 * listed.
 */
#include "backoffice/reports/sales/conditional_report.h"

#include <gtest/gtest.h>

#include <QSet>

#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Finds a column by name so that the checks do not depend on column order. An unknown name gives
// -1, which is no valid column, so the names must match those of the loader.
int campo(const platform::report::TableReportData &d, const char *nome)
{
    return int(d.fieldNames().indexOf(QLatin1String(nome)));
}

TEST(RelCondicionais, UmaLinhaPorVendaComASomaDosPagamentosCondicionais)
{
    rel::CarregaMesLoja(conexao());
    // The two flags are, in order, detalhado and canceladas; both are switched on later in this
    // test.
    TOpcoesCondicionais o{rel::kInicioMes, rel::kFimMes, false, false};
    auto linhas = CarregaCondicionais(conexao(), o);
    // sale 8 has two "Condicional" payments (25 + 15): one line, their sum
    ASSERT_EQ(linhas->rowCount(), 1);
    EXPECT_EQ(linhas->value(0, campo(*linhas, "NF_NUMERO")).toInt(), 2003);
    EXPECT_DOUBLE_EQ(linhas->value(0, campo(*linhas, "TOTALNF")).toDouble(), rel::kCondicional);
    EXPECT_EQ(linhas->value(0, campo(*linhas, "CLIENTE")).toString(), QStringLiteral("2 - JOAO SOUZA"));
    o.detalhado = true;
    linhas = CarregaCondicionais(conexao(), o);
    ASSERT_EQ(linhas->rowCount(), 1);
    // The detailed layout shows the item's full 80, while the summary shows only the conditional
    // payments, 25 + 15 = 40.
    EXPECT_DOUBLE_EQ(linhas->value(0, campo(*linhas, "VLR_ITEM")).toDouble(), 80.0);
    EXPECT_EQ(linhas->value(0, campo(*linhas, "DESCRICAO")).toString(), QStringLiteral("100 - CAMISETA"));
    o.canceladas = true;
    // The month already has a cancelled sale, but without a conditional payment it does not count
    // here.
    EXPECT_EQ(CarregaCondicionais(conexao(), o)->rowCount(), 0);
    // a cancelled conditional sale is listed only under "Canceladas"
    platform::db::Query q(conexao(),
                          QStringLiteral("update TB_NFVENDA set STATUS = 'C' where ID_NFVENDA = 8"));
    q.execute();
    EXPECT_EQ(CarregaCondicionais(conexao(), o)->rowCount(), 1);
    o.canceladas = false;
    EXPECT_EQ(CarregaCondicionais(conexao(), o)->rowCount(), 0);
}

TEST(RelCondicionais, PaginasDosDoisLeiautes)
{
    rel::CarregaMesLoja(conexao());
    for (bool detalhado : {false, true}) {
        const TOpcoesCondicionais o{rel::kInicioMes, rel::kFimMes, detalhado, false};
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelCondicionais(r);
        ConfiguraRelCondicionais(r, o, CarregaCondicionais(conexao(), o));
        const QString nome =
            detalhado ? QStringLiteral("condicionais_detalhado") : QStringLiteral("condicionais");
        const QString texto = rel::GeraPdf(r, nome);
        EXPECT_NE(texto.indexOf(QStringLiteral("Condicionais Abertas/Pendentes")), -1);
        // The amount tells the layouts apart: the item value of 80 when detailed, the conditional
        // sum of 40 in the summary.
        EXPECT_NE(texto.indexOf(detalhado ? QStringLiteral("80,00") : QStringLiteral("40,00")), -1);
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), nome, r);
    }
}

TEST(RelCondicionais, DetalhadoAgrupaPorClienteComTotalDeCada)
{
    rel::CarregaMesLoja(conexao());
    for (bool detalhado : {false, true}) {
        SCOPED_TRACE(detalhado);
        const TOpcoesCondicionais o{rel::kInicioMes, rel::kFimMes, detalhado, false};
        const auto linhas = CarregaCondicionais(conexao(), o);
        // Row 0 is read below, and with no rows the comparison of customer totals could pass as 0
        // against 0.
        ASSERT_GT(linhas->rowCount(), 0);
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelCondicionais(r);
        ConfiguraRelCondicionais(r, o, linhas);
        const QString texto = rel::GeraPdf(r, detalhado ? QStringLiteral("condicionais_por_cliente")
                                                        : QStringLiteral("condicionais_resumo"));
        // the customer ("id - name") heads their items, and their total closes them
        const QString cliente = linhas->value(0, campo(*linhas, "CLIENTE")).toString();
        EXPECT_EQ(texto.contains(QStringLiteral("Cliente: ") + cliente), detalhado);
        // A customer may have several item rows but gets one closing total, so distinct ids are
        // counted, not rows.
        QSet<int> clientes;
        for (int i = 0; i < linhas->rowCount(); ++i)
            clientes << linhas->value(i, campo(*linhas, "ID_CLIENTE")).toInt();
        // The summary layout has no customer groups and so must print no such total.
        EXPECT_EQ(texto.count(QStringLiteral("Totais do Cliente:")), detalhado ? int(clientes.size()) : 0);
        EXPECT_TRUE(texto.contains(cliente));
    }
}

} // namespace
