/*
 * Checks how supplier offers for a purchase quotation are compared, first on bare price rows and
 * on the generated SQL, then against the test database. The fixture saves a quotation with three
 * products and three suppliers, and the analysis loaded from it is a grid with a row per product
 * and a price column per supplier. The database test prices the grid, saves and reloads it, then
 * builds order lines from the reloaded copy.
 */
#include "backoffice/documents/purchasing/analise.h"

#include <gtest/gtest.h>

#include "backoffice/documents/purchasing/cotacao_dados.h"
#include "purchasing_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::purchasing;
using namespace tavil::test::compras;
using platform::Currency;

namespace {

// A negative number stands for a missing offer, so {-1, 4, -1} becomes empty, 4, empty. Zero would
// still be an offered price.
std::vector<Preco> precos(std::initializer_list<int> valores)
{
    std::vector<Preco> p;
    for (int v : valores)
        p.push_back(v < 0 ? Preco() : Preco(Currency(v)));
    return p;
}

} // namespace

TEST(AnaliseVencedor, TheSingleLowestPriceWinsAndTiesArePainted)
{
    struct Caso
    {
        std::vector<Preco> precos;
        int vencedor;
        std::vector<int> empates;
    };
    // Ties matter only at the lowest price: in {5, 5, 3} the two fives are ignored and column 2
    // wins, while {3, 5, 3} has no winner (-1) and ties columns 0 and 2. Empty prices neither win
    // nor tie.
    const Caso casos[] = {
        {precos({5, 5, 3}), 2, {}},   {precos({3, 5, 3}), -1, {0, 2}}, {precos({-1, -1, -1}), -1, {}},
        {precos({-1, 4, -1}), 1, {}}, {precos({4, 4, 5}), -1, {0, 1}},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(VencedorLinha(c.precos), c.vencedor);
        EXPECT_EQ(EmpatesLinha(c.precos), c.empates);
    }
}

TEST(AnaliseVencedor, TheQueryTakesOneColumnPerSupplierId)
{
    const QString sql = SqlAnaliseCotacao({5, 12});
    EXPECT_TRUE(sql.contains(QStringLiteral("OFI.ID_FORNEC = 5 and")));
    EXPECT_TRUE(sql.contains(QStringLiteral("as \"12\"")));
    EXPECT_TRUE(sql.contains(QStringLiteral(":COTACAO")));
}

namespace {

class AnaliseDados : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    int idCotacao = 0;
    void SetUp() override
    {
        preparaCadastros(tdb);
        TCotacaoCompra k;
        k.dtCotacao = QDate(2026, 12, 2);
        k.hrCotacao = QTime(10, 0);
        k.dtLimite = QDate(2026, 12, 7);
        k.hrLimite = QTime(9, 0);
        for (auto [ident, qtd] : {std::pair{10, 4}, {20, 10}, {30, 2}}) {
            TItemCotacao i;
            i.idIdentificador = ident;
            i.qtdItem = Currency(qtd);
            k.itens.push_back(i);
        }
        k.AdicionaFornecedor(5, QStringLiteral("DISTRIBUIDORA SUL"));
        k.AdicionaFornecedor(6, QStringLiteral("ATACADO NORTE"));
        k.AdicionaFornecedor(7, QStringLiteral("COMERCIAL OESTE"));
        // A fatal failure here keeps the test body from running. The id is read afterwards because
        // the save fills it in.
        ASSERT_TRUE(GravaCotacao(c, k, 3, QString(), nullptr));
        idCotacao = k.id;
    }
};

} // namespace

TEST_F(AnaliseDados, OffersAreInsertedUpdatedAndClearedAndTheWinnersRowsSelected)
{
    TAnaliseCotacao a = CarregaAnaliseCotacao(c, idCotacao);
    ASSERT_EQ(a.fornecedores.size(), 3u);
    ASSERT_EQ(a.linhas.size(), 3u);
    const int sul = a.ColunaFornecedor(5), norte = a.ColunaFornecedor(6), oeste = a.ColunaFornecedor(7);
    ASSERT_GE(sul, 0);
    EXPECT_EQ(a.ColunaFornecedor(99), -1);
    EXPECT_EQ(a.fornecedores[std::size_t(norte)].titulo(), QStringLiteral("ATACADO NORTE"));
    auto define = [&](int linha, int coluna, int valor) {
        a.linhas[std::size_t(linha)].precos[std::size_t(coluna)] =
            valor < 0 ? Preco() : Preco(Currency(valor));
    };
    define(0, sul, 5);
    define(0, norte, 5);
    define(0, oeste, 3); // the west wins row 0
    define(1, sul, 3);
    define(1, norte, 5);
    define(1, oeste, 3); // tie
    define(2, oeste, 7); // the west wins row 2
    QString erro;
    ASSERT_TRUE(GravaOfertas(c, a, 3, QString(), &erro)) << erro.toStdString();
    // Seven of the nine cells were priced; a cell that never had a price gets no row.
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORCAM_FORNEC_I")), 7);

    Currency total;
    // Row 1 is tied at 3, so nobody wins it. The total is quantity times price over the won rows.
    const std::vector<int> vencidas = a.LinhasVencidas(oeste, &total);
    EXPECT_EQ(vencidas, (std::vector<int>{0, 2}));
    EXPECT_EQ(total, Currency(4 * 3 + 2 * 7));
    // fromRaw counts ten-thousandths, so 5600 adds 0.56 to 1234.
    EXPECT_EQ(TextoTotalVencidos(7, Currency(1234) + Currency::fromRaw(5600)),
              QStringLiteral("Total dos itens vencidos pelo fornecedor 7: R$ 1.234,56"));
    EXPECT_EQ(a.LinhasSemVencedor(), QStringList{QStringLiteral("20 - FEIJAO PRETO")});

    // read again: the prices stand; an update and a cleared price
    TAnaliseCotacao b = CarregaAnaliseCotacao(c, idCotacao);
    EXPECT_EQ(b.linhas[0].precos[std::size_t(oeste)], Preco(Currency(3)));
    EXPECT_EQ(VencedorLinha(b.linhas[0].precos), oeste);
    b.linhas[0].precos[std::size_t(sul)] = Preco(Currency(2));
    b.linhas[1].precos[std::size_t(norte)] = Preco();
    ASSERT_TRUE(GravaOfertas(c, b, 3, QString(), &erro));
    // Clearing a stored price keeps its row and sets VALOR to null, so the count stays at 7.
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORCAM_FORNEC_I")), 7);
    EXPECT_EQ(
        conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORCAM_FORNEC_I where VALOR is null")), 1);
    EXPECT_EQ(conta(c, QStringLiteral("select cast(VALOR as integer) from TB_PED_COMPRA_ORCAM_FORNEC_I where "
                                      "ID_FORNEC = 5 and TB_PED_COMPRA_ORCAMENTO_ITEM = %1")
                           .arg(b.linhas[0].idItem)),
              2);

    // an order to the west for every row: priced where it offered
    const std::vector<TItemOrdem> ordem = b.LinhasOrdem(7, {0, 1, 2});
    // LinhasOrdem takes the supplier's id, not its column, followed by row indexes. Row 0 is
    // priced at 3 although supplier 5 now offers 2: the chosen supplier's own price is used, and 4
    // units make 12.
    ASSERT_EQ(ordem.size(), 3u);
    EXPECT_EQ(ordem[0].vlrUnit, Currency(3));
    EXPECT_EQ(ordem[0].vlrTotal, Currency(12));
    EXPECT_EQ(ordem[0].prodServ, QStringLiteral("ARROZ TIPO 1"));
    EXPECT_EQ(ordem[2].vlrUnit, Currency(7));
    EXPECT_EQ(ordem[0].statusGravacao, kLinhaNova);
    // a supplier not asked: no prices
    for (const TItemOrdem &i : b.LinhasOrdem(99, {0, 1}))
        EXPECT_EQ(i.vlrUnit, Currency());
}
