/*
 * Checks how a composed product is produced when a sale line asks for more than is in stock: how
 * much to make, which lots to use, what is written and what it costs. ConfirmaComposicao works out
 * the plan from the sale's lines and keeps it in the module's lists, GravaComposicao writes that
 * plan inside the caller's transaction, and Calcula_Custo_Medio then updates the average cost in
 * the same transaction. The fixture sets up one kit with 4 in stock, each unit taking 2 of sugar
 * and 12 of milk.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/lines/composition.h"
#include "items_fixture.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::items;
using namespace tavil::test::items;
using platform::Currency;

namespace {

class ComposicaoBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LimpaTabelas();
        auto &c = test::TestDatabase::instance().connection();
        shared::ConexaoPrincipal = &c;
        hook = test::RecordingMessageHook::install();
        Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
        Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
        InsereProduto({500, 500, QStringLiteral("KIT CESTA"), {}, 50, 4});
        InsereProduto({501, 501, QStringLiteral("ACUCAR"), {}, 5, 100});
        InsereProduto({502,
                       502,
                       QStringLiteral("LEITE"),
                       {},
                       4,
                       9,
                       QStringLiteral("UN"),
                       QStringLiteral("5102"),
                       {},
                       QStringLiteral("S"),
                       QStringLiteral("A")});
        Executa(c, QStringLiteral(
                       "INSERT INTO TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS,"
                       " CTRL_PERCENTUAL, NAO_ALTERAR) VALUES (1, 500, 'CESTA', 'A', 'N', 'N')"));
        Executa(c, QStringLiteral("INSERT INTO TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM)"
                                  " VALUES (1, 501, 2)"));
        Executa(c, QStringLiteral("INSERT INTO TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM)"
                                  " VALUES (1, 502, 12)"));
        Lote(1, 502, QStringLiteral("L-A"), QStringLiteral("2030-01-05"), 5);
        Lote(2, 502, QStringLiteral("L-B"), QStringLiteral("2030-01-06"), 0);
        Lote(3, 502, QStringLiteral("L-C"), QStringLiteral("2030-01-07"), 4);
        // The milk's lots add up to 9, but the product's stock is set to 100, so the stock covers
        // the need while the lots stay short.
        Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 100 WHERE ID_IDENTIFICADOR = 502"));
        comp = std::make_unique<TDMComposicao>(c);
        // The function captures this and reads linhas when it is called, so a test can replace the
        // lines after SetUp.
        comp->linhasEditor = [this] { return linhas; };
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    std::unique_ptr<TDMComposicao> comp;
    std::vector<TDMComposicao::TLinhaNota> linhas = {{1, 500, Currency(10)}, {2, 500, Currency(3)}};
};

Currency Estoque(int ident)
{
    return Moeda(QStringLiteral("SELECT QTD_ATUAL FROM TB_EST_PRODUTO WHERE ID_IDENTIFICADOR = ?"), {ident});
}

} // namespace

TEST_F(ComposicaoBanco, LinhasDe10E3ComEstoque4Produzem6E3)
{
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 1000 WHERE ID_IDENTIFICADOR = 502"));
    ASSERT_TRUE(comp->VerificaComposicao(500, 2));
    EXPECT_EQ(comp->iIDsComposicao, QStringLiteral("1"));
    EXPECT_TRUE(comp->ConfirmaComposicao(1, 2, 500, Currency(3)));
    comp->cdsComposicao.clear();
    EXPECT_TRUE(comp->ConfirmaComposicao(1, 1, 500, Currency(10)));
    ASSERT_EQ(comp->cdsProduzir.size(), 2u);
    EXPECT_EQ(comp->cdsProduzir[0].qtdProduzir, Currency(3));
    EXPECT_EQ(comp->cdsProduzir[1].qtdProduzir, Currency(6));
}

TEST_F(ComposicaoBanco, LotesAutomaticosPulamOVazioEOUltimoTomaORestante)
{
    linhas = {{1, 500, Currency(5)}};
    ASSERT_TRUE(comp->ConfirmaComposicao(1, 1, 500, Currency(5))); // 5 - 4 in stock = 1 unit, 12 of milk
    std::vector<std::pair<int, Currency>> lotes;
    for (const TLoteComp &l : comp->cdsLotes)
        if (l.idIdentificador == 502)
            lotes.push_back({l.idLote, l.qtd});
    // Lot 1 gives its 5, lot 2 is empty and gets no row, and lot 3 is given the remaining 7 even
    // though it holds 4.
    EXPECT_EQ(lotes, (std::vector<std::pair<int, Currency>>{{1, Currency(5)}, {3, Currency(7)}}));
}

// 7 asked less 4 in stock makes 3 units, which use 3 x 2 = 6 of sugar and 3 x 12 = 36 of milk.
TEST_F(ComposicaoBanco, ProducaoNaTransacaoDoChamadorDesfeitaNaoDeixaNada)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("INSERT INTO TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS)"
                              " VALUES (1, 501, 'S-1', 'A')"));
    linhas = {{1, 500, Currency(7)}};
    ASSERT_TRUE(comp->ConfirmaComposicao(1, 1, 500, Currency(7)));
    // Listing the serial here ties it to the production; once that is saved and committed, its
    // status goes from A to I.
    comp->cdsSeriais.push_back({1, 1, 501, QStringLiteral("S-1"), 1});
    {
        platform::db::Transaction t(c);
        EXPECT_GT(comp->GravaComposicao(t, 500, 1, 4711, QDateTime::currentDateTime()), 0);
        t.rollback();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_EST_COMP_PRODUCAO")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_EST_COMP_ITEM_USADO")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_NFV_ITEM_PRODUCAO")).toInt(), 0);
    EXPECT_EQ(Estoque(500), Currency(4));
    EXPECT_EQ(Estoque(501), Currency(100));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT QTD_ATUAL FROM TB_LOTE WHERE ID_LOTE = 3")), Currency(4));
    EXPECT_EQ(Valor(QStringLiteral("SELECT STATUS FROM TB_EST_SERIAL WHERE ID_SERIAL = 1")).toString(),
              QStringLiteral("A"));

    // the same production committed by the caller, for an invoice leaving at 15:00: the order starts 100
    // seconds before it and has no observation
    platform::db::Transaction t(c);
    // The plan in memory outlives the rollback, so the same module can save it again without a new
    // confirmation.
    const int id = comp->GravaComposicao(t, 500, 1, 4711, QDateTime(QDate(2026, 12, 10), QTime(15, 0)));
    t.commit();
    // COALESCE keeps the null observation from turning the whole joined text into null.
    EXPECT_EQ(Valor(QStringLiteral("SELECT HR_COMPPRO || '|' || COALESCE(OBSERVACAO, '<null>') || '|' || "
                                   "GERADO || MONTADO || TEMPO_PRODUCAO FROM TB_EST_COMP_PRODUCAO WHERE "
                                   "ID_COMPPRO = ?"),
                    {id})
                  .toString(),
              QStringLiteral("14:58:20.0000|<null>|SM000:00"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT QT_COMPPRO FROM TB_EST_COMP_PRODUCAO WHERE ID_COMPPRO = ?"), {id}),
              Currency(3));
    EXPECT_EQ(Estoque(500), Currency(7));
    EXPECT_EQ(Estoque(501), Currency(94));
    EXPECT_EQ(Estoque(502), Currency(64));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(QTD) FROM TB_EST_LOTE_BX")), Currency(36));
    EXPECT_EQ(Valor(QStringLiteral("SELECT STATUS FROM TB_EST_SERIAL WHERE ID_SERIAL = 1")).toString(),
              QStringLiteral("I"));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT ID_COMPPRO FROM TB_NFV_ITEM_PRODUCAO WHERE ID_NFVITEM = 4711")).toInt(),
        id);
}

TEST_F(ComposicaoBanco, ComponenteSemEstoqueImpedeAComposicao)
{
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 1 WHERE ID_IDENTIFICADOR = 501"));
    linhas = {{1, 500, Currency(5)}};
    // One kit has to be made and needs 2 of sugar, with 1 in stock. The message naming the short
    // component comes before the exception that ends the confirmation, and nothing is left in the
    // production plan.
    EXPECT_THROW(comp->ConfirmaComposicao(1, 1, 500, Currency(5)), EAbortSilencioso);
    EXPECT_TRUE(comp->cdsProduzir.empty());
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("501 - ACUCAR")));
}

TEST_F(ComposicaoBanco, CustoMedioDaProducaoPeloCustoDosComponentesUsados)
{
    auto &c = test::TestDatabase::instance().connection();
    linhas = {{1, 500, Currency(7)}};
    ASSERT_TRUE(comp->ConfirmaComposicao(1, 1, 500, Currency(7)));
    platform::db::Transaction t(c);
    ASSERT_GT(comp->GravaComposicao(t, 500, 1, 4711, QDateTime::currentDateTime()), 0);
    // Must run after GravaComposicao and on its transaction, since the 7 in stock are the 4 from
    // before plus the 3 just produced. The result is (3 x 29.00 + 7 x 25.00) / 10 = 26.20.
    comp->Calcula_Custo_Medio(t);
    t.commit();
    // 3 produced at (6 x 2,50 + 36 x 2,00) / 3 = 29,00 weighed with the 7 in stock at 25,00
    EXPECT_EQ(Moeda(QStringLiteral("SELECT PRC_MEDIO FROM TB_EST_PRODUTO WHERE ID_IDENTIFICADOR = 500")),
              Currency::fromDouble(26.2));
}
