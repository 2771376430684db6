/*
 * Checks the sales summary by customer and stock item, which can be grouped either way round. The
 * helper mes builds the options for the month, and liquido reduces a load to its net total so that
 * filters can be compared in a table of cases. Further tests cover the splitting of long id lists
 * into several queries and the printed pages of both groupings. Each test loads the store month
 * first, and ECF coupons are added only after the cases that expect totals without them.
 */
#include "backoffice/reports/sales/customer_stock_summary.h"

#include <gtest/gtest.h>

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

// The meaning of ids depends on porItem: customer ids such as 1 and 2 when false, item ids such as
// 100 and 110 when true. Options not set here keep their defaults, under which the month gives its
// full total.
TOpcoesResumoClienteEstoque mes(bool porItem, const QList<int> &ids)
{
    TOpcoesResumoClienteEstoque o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.porItem = porItem;
    o.identificadores = ids;
    return o;
}

// Sums the net value over the loaded rows. The loaded result is a temporary that lives until the
// full expression ends, so it is still there while SomaCampo reads it. A non-null consultas
// receives the number of queries used.
double liquido(const TOpcoesResumoClienteEstoque &o, int *consultas = nullptr)
{
    return rel::SomaCampo(*CarregaResumoClienteEstoque(conexao(), o, consultas), "TOT_VENDA_LIQ");
}

TEST(RelResumoClienteEstoque, PorClienteEPorItem)
{
    rel::CarregaMesLoja(conexao());
    // Only customer 1 gets phones, so the same load shows both a joined pair and the empty text of
    // a customer without them.
    platform::db::Query(conexao(), QStringLiteral("update TB_CLIENTE set DDD_RESID = '47', FONE_RESID = "
                                                  "'33330000', DDD_CELUL = '47', FONE_CELUL = '999990000' "
                                                  "where ID_CLIENTE = 1"))
        .execute();
    const auto c = CarregaResumoClienteEstoque(conexao(), mes(false, {2, 1}));
    // by name: JOAO SOUZA (CAMISETA 150,00, BONE 60,00) before MARIA SILVA (BONE 30,00, CAMISETA 145,00)
    EXPECT_EQ(rel::ValoresCampo(*c, "CLIENTE"),
              (QStringList{"JOAO SOUZA", "JOAO SOUZA", "MARIA SILVA", "MARIA SILVA"}));
    EXPECT_EQ(rel::ValoresCampo(*c, "DESCRICAO"), (QStringList{"BONE", "CAMISETA", "BONE", "CAMISETA"}));
    // The four nets make up the month: 60 + 150 + 30 + 145 = 385.
    EXPECT_EQ(rel::ValoresCampo(*c, "TOT_VENDA_LIQ"), (QStringList{"60", "150", "30", "145"}));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*c, "TOT_VENDA_LIQ"), rel::kTotalMes);
    EXPECT_EQ(rel::ValoresCampo(*c, "FONES"),
              (QStringList{"", "", "(47) 33330000 - (47) 999990000", "(47) 33330000 - (47) 999990000"}));
    // CAMISETA of MARIA: 3 units at cost 20 sold for 145,00: margin (145 - 60) x 100 / 60
    EXPECT_NEAR(rel::ValoresCampo(*c, "MARGEM")[3].toDouble(), 141.6667, 1e-3);
    // The ids come with CAMISETA (100) first, yet BONE leads the result: rows follow the
    // description, not the order of the ids.
    const auto i = CarregaResumoClienteEstoque(conexao(), mes(true, {100, 110}));
    EXPECT_EQ(rel::ValoresCampo(*i, "DESCRICAO"), (QStringList{"BONE", "BONE", "CAMISETA", "CAMISETA"}));
    EXPECT_EQ(rel::ValoresCampo(*i, "CLIENTE"),
              (QStringList{"JOAO SOUZA", "MARIA SILVA", "JOAO SOUZA", "MARIA SILVA"}));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*i, "TOT_VENDA_LIQ"), rel::kTotalMes);
    // With one phone empty, neither its brackets nor the separator may remain.
    EXPECT_EQ(FonesCliente("", "", "47", "99999"), QStringLiteral("(47) 99999"));
}

TEST(RelResumoClienteEstoque, FiltrosDaTela)
{
    rel::CarregaMesLoja(conexao());
    struct Caso
    {
        const char *nome;
        QList<int> ids;
        bool todas;
        QList<int> naturezas;
        bool gerencial, autorizacao;
        double total;
    };
    // Customer 1 alone gives 30 + 145 = 175. By authorisation the month's 385 loses the 60 of
    // NFC-e 2002, which leaves 325.
    const Caso casos[] = {
        {"um cliente listado", {1}, true, {}, false, false, 175},
        {"cliente filtrado fora da lista", {3}, true, {}, false, false, 0},
        {"natureza 1", {1, 2}, false, {1}, false, false, rel::kNatureza1},
        {"nenhuma natureza", {1, 2}, false, {}, false, false, 0},
        {"com o gerencial", {1, 2}, true, {}, true, false, rel::kTotalMes + rel::kGerencial},
        // by authorisation: NF-e 1 (130,00) and 9 (100,00), NFC-e 2 (50,00), the authorised CF-e SAT 4
        // (45,00); the managerial one has none
        {"por autorização", {1, 2}, true, {}, true, true, 325},
    };
    for (const Caso &c : casos) {
        TOpcoesResumoClienteEstoque o = mes(false, c.ids);
        // With todasNaturezas on, the list of natures is ignored, so an empty one still gives the
        // full total; with it off, an empty list gives 0.
        o.todasNaturezas = c.todas;
        o.naturezas = c.naturezas;
        o.gerencial = c.gerencial;
        o.porAutorizacao = c.autorizacao;
        EXPECT_DOUBLE_EQ(liquido(o), c.total) << c.nome;
    }
    // the coupons of the month count for their customers
    rel::CarregaCuponsECF(conexao());
    // The coupon adds 55 + 45 to the 175 of customer 1, making 275. Loaded before the loop, it
    // would have changed the expected totals there.
    EXPECT_DOUBLE_EQ(liquido(mes(false, {1})), 175 + 55 + 45);
}

TEST(RelResumoClienteEstoque, LotesDeIdentificadores)
{
    rel::CarregaMesLoja(conexao());
    // These sizes sit on the edges of a batch of 1500 ids: a full batch, one id more, and one more
    // than two batches.
    for (const int n : {1500, 1501, 3001}) {
        QList<int> ids;
        for (int i = 1; i <= n; ++i)
            ids << i;
        int consultas = 0;
        // Ids without sales add nothing, and the total must stay the same however many batches are
        // used, so no sale may be lost or counted twice between them.
        EXPECT_DOUBLE_EQ(liquido(mes(false, ids), &consultas), rel::kTotalMes) << n;
        // Integer division rounded up: 1500 gives 2999 / 1500 = 1 query, 1501 gives 3000 / 1500 =
        // 2 and 3001 gives 4500 / 1500 = 3.
        EXPECT_EQ(consultas, (n + 1499) / 1500) << n;
    }
}

TEST(RelResumoClienteEstoque, PaginasPorClienteEPorItem)
{
    rel::CarregaMesLoja(conexao());
    for (const bool porItem : {false, true}) {
        const TOpcoesResumoClienteEstoque o = mes(porItem, porItem ? QList<int>{100, 110} : QList<int>{1, 2});
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelResumoClienteEstoque(r);
        ConfiguraRelResumoClienteEstoque(r, o, QStringLiteral("Status: Ativo"),
                                         CarregaResumoClienteEstoque(conexao(), o));
        const QString caso =
            porItem ? QStringLiteral("resumo_item_cliente") : QStringLiteral("resumo_cliente");
        const QString texto = rel::GeraPdf(r, caso);
        for (const char *t :
             {porItem ? "Resumo de Vendas por Item/Cliente" : "Resumo de Vendas por Cliente",
              porItem ? "Item: 100 - CAMISETA" : "Cliente: 1 - MARIA SILVA", "Status: Ativo",
              "Total Geral (Líquido):", "385,00", "Observação: Este relatório inclui operações de ECF."})
            EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << t;
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), caso, r);
    }
}

} // namespace
