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
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(qtd_item) from SP_VENDAS_PROD_VEND_SEM_DEVOL(:DI, :DF)") + filtro +
             QStringLiteral(" and NF_MODELO <> 'GR'")),
        8.0);
    // by authorisation: NF-e 1001 and 1004 and NFC-e 2001 (130 + 50 + 100), the SAT by its own record (45)
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(tot_venda_liq) from SP_VENDAS_PRODUTO_AUTORIZACAO(:DI, :DF)") +
             filtro),
        325.0);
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
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(vlr_total) from sp_vendas_produto_fmapagto(:DI, :DF, 'S') "
                            "where id_natope in (1,2) and nf_modelo <> 'GR'")),
        rel::kTotalMes - rel::kDevolvido);
    EXPECT_DOUBLE_EQ(
        soma(QStringLiteral("select sum(vlr_total) from sp_vendas_produto_fmapagto_vend(:DI, :DF, 'N') "
                            "where id_vendedor = 1 and nf_modelo <> 'GR'")),
        rel::kTotalMes);
}

TEST_F(ProcedimentosVendas, SatAutorizadaPelaVisao)
{
    platform::db::Query q(
        conexao(), QStringLiteral("select CFE_NUMERO, DT_AUTORIZACAO from V_SAT where ID_NFVENDA = 4"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 3001);
    EXPECT_EQ(q.field(1).asDate(), QDate(2024, 3, 15));
}

TEST(TabelaTemporariaProdutos, CadaConexaoVeSoOsSeus)
{
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    const auto insere = [](platform::db::Connection &c, int id) {
        platform::db::Query q(c,
                              QStringLiteral("insert into TB_TMP_PRODUTO (ID_IDENTIFICADOR) values (:ID)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    };
    const auto lista = [](platform::db::Connection &c) {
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
    EXPECT_EQ(LotesIdentificadores(ids.mid(0, 1500)).size(), 1);
    const auto lotes = LotesIdentificadores(ids);
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_EQ(lotes[0].size(), 1500);
    EXPECT_EQ(lotes[1], QList<int>{1501});
    EXPECT_TRUE(LotesIdentificadores({}).isEmpty());
    EXPECT_EQ(CondicaoNaturezas(QStringLiteral("vv.id_natope"), {1, 2}),
              QStringLiteral(" and vv.id_natope in(1,2)"));
    EXPECT_EQ(IdentificadoresDe({QVariant(3), QVariant(QStringLiteral("x")), QVariant(QStringLiteral("7"))}),
              (QList<int>{3, 7}));
}

} // namespace
