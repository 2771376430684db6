/*
 * Runs the pre-sale item query against the test database and checks which lines come back, with
 * equal items grouped and ungrouped. The suite set-up writes pre-sale 5 once; the tests then build
 * a query with ConsultaItensPreVenda, and Executa binds its values, sorts the rows and reads four
 * of the columns. Those tests only read, so their order does not matter. The last test records how
 * the engine rounds a bare numeric cast.
 */
#include "routines_fixture.h"

#include "platform/core/currency.h"
#include "pos/sale/presale_items.h"

using namespace rotinas_teste;
using tavil::platform::Currency;
using tavil::pos::ConsultaItensPreVenda;

namespace {

// The ids are text because a folded line lists the ids of all its items, such as 1,2.
struct Linha
{
    QString ids;
    Currency qtd;
    Currency total;
    int produto;
};

std::vector<Linha> Executa(const tavil::pos::TConsultaPreVenda &c)
{
    // Positions in order by count from 1 and field() counts from 0, so column 7 is the product
    // read below as field(6). The tests rely on this order: 900 and 901 are the highest product
    // ids, which puts the fee and the cover at the end, where back() finds them.
    db::Query q(conexao(), c.sql + QStringLiteral(" order by 7, 1"));
    for (int i = 0; i < c.valores.size(); ++i) {
        const QVariant &v = c.valores[i];
        // Value i goes to parameter Pi, so the list must keep the numbering used in the SQL. Money
        // is bound as Currency because toLongLong would drop the decimals of a fee such as 12.50.
        if (v.metaType() == QMetaType::fromType<Currency>())
            q.param(QStringLiteral("P%1").arg(i)).setCurrency(v.value<Currency>());
        else
            q.param(QStringLiteral("P%1").arg(i)).setInteger(v.toLongLong());
    }
    q.open();
    std::vector<Linha> r;
    for (; !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asCurrency(), q.field(2).asCurrency(),
                     q.field(6).asInteger()});
    return r;
}

class PreVendaTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PREVENDA_ITEM_ADICIONAL"), QStringLiteral("TB_PREVENDA_ITEM"),
             QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
             QStringLiteral("TB_ESTOQUE")});
        produto({10, QStringLiteral("X-BURGUER"), QString()});
        produto({11, QStringLiteral("REFRIGERANTE"), QString()});
        produto({900, QStringLiteral("TAXA DE SERVIÇO"), QString()});
        produto({901, QStringLiteral("COUVERT"), QString()});
        // Every item is one unit worth 20 with no discount or surcharge, so live items of the same
        // product differ only in their id and can be folded.
        const auto item = [](int id, int produto, const char *cancel) {
            executa(QStringLiteral(
                        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_IDENTIF, ID_PREVENDA, QTD_ITEM, "
                        "VLR_TOTAL, VLR_DESC, VLR_ACRE, ITEM_CANCEL) values (:I, :P, 5, 1, 20, 0, 0, :C)"),
                    {id, produto, QLatin1String(cancel)});
        };
        item(1, 10, "N");
        item(2, 10, "N");
        item(3, 10, "N"); // with an addition (two rows of it)
        item(4, 11, "N");
        item(5, 11, "S"); // cancelled
        executa(QStringLiteral("insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV) "
                               "values (1, 3)"));
        executa(QStringLiteral("insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV) "
                               "values (2, 3)"));
    }
};

TEST_F(PreVendaTest, ItemsOneALineWithoutGrouping)
{
    // Five items were written and item 5 is cancelled, which leaves four lines: items 1, 2 and 3
    // of product 10, then item 4 of product 11.
    const auto linhas = Executa(ConsultaItensPreVenda(5, 0, 0, false, Currency(), Currency(), false));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].ids, QStringLiteral("1"));
    EXPECT_EQ(linhas[3].produto, 11);
}

TEST_F(PreVendaTest, EqualItemsFoldedItemsWithAdditionsApart)
{
    const auto linhas = Executa(ConsultaItensPreVenda(5, 0, 0, true, Currency(), Currency(), true));
    // The third line is item 4 of product 11, which the loop below skips.
    ASSERT_EQ(linhas.size(), 3u);
    // items 1 and 2 as one line of two; item 3 (two additions) once, with its own quantity
    int dobradas = 0, comAdicional = 0;
    for (const auto &l : linhas) {
        if (l.produto != 10)
            continue;
        if (l.ids == QStringLiteral("3")) {
            ++comAdicional;
            EXPECT_EQ(l.qtd, Currency(1));
        } else {
            ++dobradas;
            // The order of the ids inside the folded line is not fixed, so both are accepted.
            EXPECT_TRUE(l.ids == QStringLiteral("1,2") || l.ids == QStringLiteral("2,1"))
                << l.ids.toStdString();
            EXPECT_EQ(l.qtd, Currency(2));
        }
    }
    EXPECT_EQ(dobradas, 1);
    EXPECT_EQ(comAdicional, 1);
}

TEST_F(PreVendaTest, AServiceFeeOf12_50StaysAndTheCoverFollows)
{
    for (bool agrupar : {false, true}) {
        SCOPED_TRACE(agrupar);
        // Raw values count ten-thousandths: 125000 is 12.50, and 79900 below is 7.99.
        const Currency taxa = Currency::fromRaw(125000); // 12,50
        // Product 901 is named but its amount is zero, so no cover line appears and the fee stays
        // last.
        const auto semCouvert = Executa(ConsultaItensPreVenda(5, 900, 901, agrupar, Currency(), taxa, false));
        ASSERT_EQ(semCouvert.back().produto, 900);
        EXPECT_EQ(semCouvert.back().total, taxa);
        EXPECT_EQ(semCouvert.back().qtd, Currency(1));
        const auto comCouvert =
            Executa(ConsultaItensPreVenda(5, 900, 901, agrupar, Currency::fromRaw(79900), taxa, false));
        ASSERT_EQ(comCouvert.size(), semCouvert.size() + 1);
        EXPECT_EQ(comCouvert.back().produto, 901);
        EXPECT_EQ(comCouvert.back().total, Currency::fromRaw(79900));
        // no product or no amount: no line
        EXPECT_EQ(Executa(ConsultaItensPreVenda(5, 0, 0, agrupar, taxa, taxa, false)).size(),
                  semCouvert.size() - 1);
    }
}

} // namespace

namespace {

// Why the fee is bound: a bare numeric cast has no decimals on this engine.
TEST(PreVendaMotorTest, ABareNumericCastRoundsTheFee)
{
    EXPECT_EQ(valor(QStringLiteral("select cast(12.5 as numeric) from rdb$database")), QStringLiteral("13"));
}

} // namespace
