/*
 * Checks the stored procedures and the view behind the sales reports directly in SQL, against the
 * month's known totals. Most tests load the month through the fixture and bind its first and last
 * day to :DI and :DF, either through soma for a single figure or with a query read row by row. The
 * last two tests need no month: one compares two separate connections, the other exercises the
 * helpers that build filters from identifier lists.
 */
#include <gtest/gtest.h>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/db/query.h"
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

// The statement must contain both :DI and :DF and have the wanted figure as its first column. No
// end-of-data check is needed as long as it is an aggregate without "group by", which returns one
// row even when nothing matches.
double soma(const QString &sql, platform::db::Connection &c = conexao())
{
    platform::db::Query q(c, sql);
    q.param(QStringLiteral("DI")).setDate(rel::kInicioMes);
    q.param(QStringLiteral("DF")).setDate(rel::kFimMes);
    q.open();
    return q.field(0).asDouble();
}

class ProcedimentosVendas : public ::testing::Test
{
protected:
    void SetUp() override { rel::CarregaMesLoja(conexao()); }
};

TEST_F(ProcedimentosVendas, LiquidoDoResumoIgualAoRelatorioDeVendas)
{
    // the sales summary's conditions: the ticked natures, no decree items, no conditional, no managerial
    const QString filtro = QStringLiteral(" where id_natope in (1,2,3) and DECRETO56670 = 'N'");
    // The filter already opens the "where", so further conditions are appended with "and". The
    // total is 385,00: 130 + 50 + 60 + 45 + 100 for documents 1001, 2001, 2002, 3001 and 1004.
    EXPECT_DOUBLE_EQ(soma(QStringLiteral("select sum(tot_venda_liq) from SP_VENDAS_PRODUTO(:DI, :DF)") +
                          filtro + QStringLiteral(" and CONDICIONAL = 'N' and NF_MODELO <> 'GR'")),
                     rel::kTotalMes);
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(tot_venda_liq) from SP_VENDAS_PRODUTO_VENDEDOR(:DI, :DF)") + filtro +
             QStringLiteral(" and CONDICIONAL = 'N' and NF_MODELO <> 'GR'")),
        rel::kTotalMes);
    // the variants without returns leave the conditional sale out themselves and take the return off
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(tot_venda_liq) from SP_VENDAS_PRODUTO_SEM_DEVOL(:DI, :DF)") + filtro +
             QStringLiteral(" and NF_MODELO <> 'GR'")),
        rel::kTotalMes - rel::kDevolvido);
    // Six shirts and three caps make 9 units, and the returned one brings them to 8.
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(qtd_item) from SP_VENDAS_PROD_VEND_SEM_DEVOL(:DI, :DF)") + filtro +
             QStringLiteral(" and NF_MODELO <> 'GR'")),
        8.0);
    // by authorisation: NF-e 1001 and 1004 and NFC-e 2001 (130 + 50 + 100), the SAT by its own record (45)
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(tot_venda_liq) from SP_VENDAS_PRODUTO_AUTORIZACAO(:DI, :DF)") +
             filtro),
        325.0);
    // The 325,00 above less the 50,00 returned. Neither authorisation query has a condition on
    // managerial or conditional documents, so the procedures must leave those out by themselves.
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(tot_venda_liq) from SP_VENDAS_PRODUTO_SEM_DEVOL_AUT(:DI, :DF)") +
             filtro),
        275.0);
    // profit = net - cost (cost 20 per shirt, 5 per cap)
    EXPECT_DOUBLE_EQ(soma(QStringLiteral("select sum(tot_lucro) from SP_VENDAS_PRODUTO(:DI, :DF)") + filtro +
                          QStringLiteral(" and CONDICIONAL = 'N' and NF_MODELO <> 'GR'")),
                     rel::kTotalMes - (6 * 20 + 3 * 5));
}

TEST_F(ProcedimentosVendas, PagamentosPorParcelamento)
{
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(vlr_total) from sp_vendas_produto_fmapagto(:DI, :DF, 'N') "
                            "where id_natope in (1,2) and nf_modelo <> 'GR'")),
        rel::kTotalMes);
    // The third argument decides whether returns are taken off: 'S' deducts them and 'N' keeps the
    // full sale.
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(vlr_total) from sp_vendas_produto_fmapagto(:DI, :DF, 'S') "
                            "where id_natope in (1,2) and nf_modelo <> 'GR'")),
        rel::kTotalMes - rel::kDevolvido);
    // The whole month belongs to salesperson 1, so filtering by that person must not lose
    // anything.
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(vlr_total) from sp_vendas_produto_fmapagto_vend(:DI, :DF, 'N') "
                            "where id_vendedor = 1 and nf_modelo <> 'GR'")),
        rel::kTotalMes);
}

// A sale's payment row carries its items' sums, the same as summing the product-sales base's lines per sale.
TEST_F(ProcedimentosVendas, PagamentosPorVendaIguaisAosItensDaBase)
{
    struct Caso
    {
        const char *semDevol;
        int porAutorizacao;
    };
    // Covers each combination of the two switches, because returns and the date used for the
    // period are handled independently of each other.
    for (const Caso &c : {Caso{"N", 0}, Caso{"S", 0}, Caso{"N", 1}, Caso{"S", 1}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.semDevol)).arg(c.porAutorizacao).toStdString());
        // The comparison below goes by position, so these 15 columns must stay in the same order
        // as those of the item query.
        const QString pagamentos =
            QStringLiteral("select ID_NFVENDA, PARCELAMENTO, ID_NATOPE, NF_MODELO, ID_VENDEDOR, VENDEDOR, VLR_TOTAL, "
                           "VLR_TROCO, VLR_DESC, VLR_ICM_DESO, VLR_FRETE, VLR_SEGURO, VLR_IPI, VLR_DESPESA, VLR_ST "
                           "from SP_VENDAS_PRODUTO_FMAPAGTO_BASE(:DI, :DF, '%1', %2) order by ID_NFVENDA")
                .arg(QLatin1String(c.semDevol))
                .arg(c.porAutorizacao);
        // Values that belong to the sale repeat on each of its item lines, so they are taken with
        // max; summing the change of a two-item sale would double it. Item values are summed. The
        // left join keeps a sale without an instalment plan, and decree and conditional items are
        // excluded here because the payment procedure is called without such conditions.
        const QString itens =
            QStringLiteral(
                "select B.ID_NFVENDA, max(PA.DESCRICAO), max(B.ID_NATOPE), max(B.NF_MODELO), max(B.ID_VENDEDOR), "
                "max(B.VENDEDOR), sum(coalesce(IT.VLR_TOTAL, 0) - case when '%1' = 'S' then B.VLR_DEVOLVIDO "
                "else 0 end), max(coalesce(NF.VLR_TROCO, 0)), sum(B.TOT_DESCO), sum(B.VLR_ICM_DESO), "
                "sum(coalesce(IT.VLR_FRETE, 0)), sum(coalesce(IT.VLR_SEGURO, 0)), sum(B.VLR_IPI), "
                "sum(coalesce(IT.VLR_DESPESA, 0)), sum(B.VLR_ST) "
                "from SP_VENDAS_PRODUTO_ITENS(:DI, :DF, %2) B join TB_NFV_ITEM IT on IT.ID_NFVITEM = B.ID_NFVITEM "
                "join TB_NFVENDA NF on NF.ID_NFVENDA = B.ID_NFVENDA left join TB_PARCELAMENTO PA on "
                "PA.ID_PARCELA = NF.ID_PARCELA where B.DECRETO56670 = 'N' and B.CONDICIONAL = 'N' "
                "group by B.ID_NFVENDA order by B.ID_NFVENDA")
                .arg(QLatin1String(c.semDevol))
                .arg(c.porAutorizacao);
        // Both results are ordered by sale id, which lets them be read in step, row against row.
        platform::db::Query a(conexao(), pagamentos), b(conexao(), itens);
        for (platform::db::Query *q : {&a, &b}) {
            q->param(QStringLiteral("DI")).setDate(rel::kInicioMes);
            q->param(QStringLiteral("DF")).setDate(rel::kFimMes);
            q->open();
        }
        int linhas = 0;
        for (; !a.eof() && !b.eof(); a.next(), b.next(), ++linhas)
            for (int i = 0; i < 15; ++i)
                EXPECT_EQ(a.field(i).asString(), b.field(i).asString()) << "linha " << linhas << " coluna " << i;
        // The loop stops at the end of the shorter result, so a surplus row on either side shows
        // up only here.
        EXPECT_TRUE(a.eof() && b.eof());
        // Without this, two empty results would agree and the test would pass having compared
        // nothing.
        EXPECT_GT(linhas, 0);
    }
}

// A coupon item's net value is the coupon report's: the cancelled part of its discount is not taken off and
// its own surcharge is added (shirt 40 - (4 - 4) + 2 = 42; shirt 60 - 5 and cap 45 in the other coupon).
TEST_F(ProcedimentosVendas, ItensDeCupomComDescontoCanceladoEAcrescimo)
{
    rel::CarregaCuponsECF(conexao());
    platform::db::Query q(conexao(), QStringLiteral("select ID_CUPOM, sum(TOT_VENDA_LIQ), sum(TOT_DESCO) from "
                                                    "SP_VENDAS_CUPOM_ITENS(:DI, :DF) where ID_CUPOM in (10, 11) "
                                                    "group by ID_CUPOM order by ID_CUPOM"));
    q.param(QStringLiteral("DI")).setDate(rel::kInicioMes);
    q.param(QStringLiteral("DF")).setDate(rel::kFimMes);
    q.open();
    // Each row is coupon, net value and discount. Coupon 10 is (60 - 5) + 45 = 100 with 5 of
    // discount; coupon 11 nets 42, and its discount is 0 because all 4 were cancelled.
    const QList<QList<double>> esperado{{10, 100, 5}, {11, 42, 0}};
    for (const QList<double> &linha : esperado) {
        ASSERT_FALSE(q.eof());
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(q.field(i).asDouble(), linha[i]) << "cupom " << linha[0] << " coluna " << i;
        q.next();
    }
    // No third row may follow, which would mean a coupon split over several groups.
    EXPECT_TRUE(q.eof());
}

TEST_F(ProcedimentosVendas, SatAutorizadaPelaVisao)
{
    platform::db::Query q(
        conexao(), QStringLiteral("select CFE_NUMERO, DT_AUTORIZACAO from V_SAT where ID_NFVENDA = 4"));
    q.open();
    // Fatal, so that the fields are not read from an empty result.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 3001);
    EXPECT_EQ(q.field(1).asDate(), QDate(2024, 3, 15));
}

TEST(TabelaTemporariaProdutos, CadaConexaoVeSoOsSeus)
{
    // Two connections of their own, not the shared one, as the point is that rows inserted through
    // one must not be seen through the other.
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    const auto insere = [](platform::db::Connection &c, int id) {
        platform::db::Query q(c,
                              QStringLiteral("insert into TB_TMP_PRODUTO (ID_IDENTIFICADOR) values (:ID)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    };
    const auto lista = [](platform::db::Connection &c) {
        // The ordering makes the list comparable whatever order the rows were inserted in.
        platform::db::Query q(c, QStringLiteral("select ID_IDENTIFICADOR from TB_TMP_PRODUTO order by 1"));
        QList<int> r;
        for (q.open(); !q.eof(); q.next())
            r << q.field(0).asInteger();
        return r;
    };
    insere(*a, 100);
    insere(*b, 110);
    insere(*b, 120);
    EXPECT_EQ(lista(*a), QList<int>{100});
    EXPECT_EQ(lista(*b), (QList<int>{110, 120}));
}

TEST(LotesDeIdentificadores, MilEQuinhentosPorComando)
{
    QList<int> ids;
    for (int i = 1; i <= 1501; ++i)
        ids << i;
    // Exactly 1500 ids still fit in one batch; the next one, 1501, opens a second batch holding
    // just itself.
    EXPECT_EQ(LotesIdentificadores(ids.mid(0, 1500)).size(), 1);
    const auto lotes = LotesIdentificadores(ids);
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_EQ(lotes[0].size(), 1500);
    EXPECT_EQ(lotes[1], QList<int>{1501});
    // An empty list gives no batch at all, so a loop over the batches runs no command.
    EXPECT_TRUE(LotesIdentificadores({}).isEmpty());
    EXPECT_EQ(CondicaoNaturezas(QStringLiteral("vv.id_natope"), {1, 2}),
              QStringLiteral(" and vv.id_natope in(1,2)"));
    // A value that is not a number is dropped, not turned into 0, while the text "7" is converted.
    // The order of the rest is kept.
    EXPECT_EQ(IdentificadoresDe({QVariant(3), QVariant(QStringLiteral("x")), QVariant(QStringLiteral("7"))}),
              (QList<int>{3, 7}));
}

} // namespace
