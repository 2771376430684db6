/*
 * Searches the product grid against a real test database and checks which products come back, in
 * what order and at what price. The suite seeds its products once, and the tests find them through
 * ids(), or through a TConsultaGradeProdutos of their own when they need prices or paging. Rows
 * come sorted by description, so the expected lists pin the order too. Since the data is shared, a
 * test that changes a table has to put it back. The text helpers that decide when a search starts
 * and what a chosen row types need no database and are tested apart.
 */
#include "../routines/routines_fixture.h"

#include "entry_values.h"
#include "pos/sale/entry/product_grid_search.h"

using namespace rotinas_teste;
using tavil::platform::Currency;
using namespace tavil::pos;

namespace {

class GradeProdutosTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_LOTE"), QStringLiteral("TB_ESTOQUE_PRECOS"), QStringLiteral("TB_EST_GRADE"),
             QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
             QStringLiteral("TB_ESTOQUE")});
        // This table is not emptied above, so a flag left at 'N' would survive into the suite and
        // change the type filter the tests expect.
        executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
        produto({1, QStringLiteral("TIPO 1 ARROZ"), QString(), QStringLiteral("AR-55")});
        // TIPO stands only in this product's reference, which separates a match on the description
        // from one on the reference.
        produto({2, QStringLiteral("ARROZ INTEGRAL"), QString(), QStringLiteral("TIPO-9")});
        produto({3, QStringLiteral("ÁGUA D'AGUA 500ML")});
        produto({4, QStringLiteral("DESCONTO 50% SABAO")});
        // Inactive, though its description holds both words searched for, so it must be missing
        // from each result.
        produto({5, QStringLiteral("ARROZ INATIVO TIPO"), QString(), QString(), QStringLiteral("UN"),
                 QStringLiteral("I")});
        // Active and of item type 7, so it shows until that type is hidden.
        produto({6, QStringLiteral("ARROZ USO TIPO"), QString(), QString(), QStringLiteral("UN"),
                 QStringLiteral("A"), 7});
        produto({7, QStringLiteral("CAMISA"), QString()});
        produto({9, QStringLiteral("CAFÉ TORRADO")});
        // A second identifier of stock product 7, made inactive by the next statement. A search
        // for "camisa" must therefore return one row and not two.
        executa(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (8, 7)"));
        executa(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, STATUS, QTD_ATUAL) "
                               "values (8, 'I', 3)"));
        executa(QStringLiteral("insert into TB_EST_GRADE (ID_IDENTIFICADOR, DESCRICAO) values (7, 'AZUL P')"));
        executa(QStringLiteral("insert into TB_EST_GRADE (ID_IDENTIFICADOR, DESCRICAO) values (8, 'AZUL M')"));
        executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 4 where ID_ESTOQUE <= 7"));
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 12.5, QTD_RESERV = 2"
                               " where ID_IDENTIFICADOR = 1"));
        // Three price rows for three outcomes: valid today at 3,5 for product 1, ended yesterday
        // for product 2, and valid today but 0 for product 3. The dates are relative to
        // current_date, so they do not go stale.
        executa(QStringLiteral("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, DT_INICIO, DT_FIM) "
                               "values (1, 3.5, current_date, current_date)"));
        executa(QStringLiteral("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, DT_INICIO, DT_FIM) "
                               "values (2, 1, current_date - 10, current_date - 1)"));
        executa(QStringLiteral("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, DT_INICIO, DT_FIM) "
                               "values (3, 0, current_date, current_date)"));
        // 120 products, enough for pages of 50, 50 and 20. Their numbers all have three digits, so
        // sorting by text equals sorting by number.
        for (int i = 100; i < 220; ++i)
            produto({i, QStringLiteral("PAGINA %1").arg(i)});
    }

    // Runs one search and returns the identifiers in row order. The order is part of each
    // expectation: {6, 1} is "ARROZ USO TIPO" before "TIPO 1 ARROZ".
    static QList<int> ids(const char *tipo, const QString &texto, const QString &filtro = QString())
    {
        TConsultaGradeProdutos c(conexao(), QString::fromUtf8(tipo), filtro);
        c.Consulta(texto);
        QList<int> r;
        for (const TLinhaGradeProduto &l : c.linhas())
            r << l.idIdentificador;
        return r;
    }
};

TEST(TextoGradeProdutosTest, SearchTextStartAndChosenRow)
{
    EXPECT_EQ(TextoPesquisaProduto(QStringLiteral("3*arroz tipo")), QStringLiteral("arroz tipo"));
    EXPECT_EQ(TextoPesquisaProduto(QStringLiteral("arroz")), QStringLiteral("arroz"));
    // Length alone does not start a search: "a123" and "7891" have four characters like "arro",
    // but do not begin with two letters as "ab12" does.
    const struct
    {
        const char *texto;
        bool inicia;
    } casos[] = {{"arr", false}, {"arro", true}, {"a123", false}, {"ab12", true}, {"7891", false}, {"", false}};
    for (const auto &c : casos)
        EXPECT_EQ(TextoIniciaPesquisa(QString::fromUtf8(c.texto)), c.inicia) << c.texto;
    EXPECT_EQ(ComandoDaLinhaEscolhida(QStringLiteral("3*arroz"), 55), QStringLiteral("3*55"));
    // The cut is at the first "*", so the quantity survives and a "*" inside the searched text
    // goes away with it; cutting at the last one would leave "1,5*ar*55".
    EXPECT_EQ(ComandoDaLinhaEscolhida(QStringLiteral("1,5*ar*z"), 55), QStringLiteral("1,5*55"));
    EXPECT_EQ(ComandoDaLinhaEscolhida(QStringLiteral("arroz"), 55), QStringLiteral("55"));
}

TEST_F(GradeProdutosTest, WordsAnywhereOrBeginningAndReferences)
{
    // The words may stand in either order. Product 2 is left out because its TIPO is in the
    // reference and not in the description.
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("arroz tipo")), (QList<int>{6, 1}));
    EXPECT_EQ(ids("COMEÇANDO", QStringLiteral("arroz tipo")), QList<int>{});
    // The kind is recognised in lower case, accent included. Product 2 matches by its reference
    // TIPO-9 and product 1 by its description.
    EXPECT_EQ(ids("começando", QStringLiteral("TIPO")), (QList<int>{2, 1}));
    // The beginning kind compares the text as typed.
    EXPECT_EQ(ids("COMEÇANDO", QStringLiteral("tipo 1")), QList<int>{});
    // A reference beginning with the text, in both kinds.
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("AR-5")), QList<int>{1});
    EXPECT_EQ(ids("COMEÇANDO", QStringLiteral("AR-5")), QList<int>{1});
}

TEST_F(GradeProdutosTest, TypedCharactersAreCharacters)
{
    // The quote has to reach the database as part of the text; placed bare in the statement it
    // would close the string.
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("d'agua")), QList<int>{3});
    EXPECT_EQ(ids("COMEÇANDO", QStringLiteral("ÁGUA D'")), QList<int>{3});
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("50%")), QList<int>{4});
    // As a wildcard "%" would match every product; as a character it matches only the one with 50%
    // in its name.
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("%")), QList<int>{4});
    // "_" as a wildcard would find "TIPO 1 ARROZ" through "O 1", so the empty result shows it is
    // taken literally.
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("o_1")), QList<int>{});
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("o\\")), QList<int>{});
    // Accents aside in the words kind.
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("cafe torrado")), QList<int>{9});
}

TEST_F(GradeProdutosTest, InactiveProductsGradesAndHiddenTypesNeverShow)
{
    // The filter is a condition without its column, so whoever uses it must put the column in
    // front. With no type hidden it becomes a comparison that lets every type from 0 up through.
    EXPECT_EQ(MontaFiltroTipoItem(conexao()), QStringLiteral(" > -1 "));
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("arroz"), MontaFiltroTipoItem(conexao())), (QList<int>{2, 6, 1}));
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'N' where ID_TIPOITEM in (7, 9)"));
    const QString filtro = MontaFiltroTipoItem(conexao());
    // The flags go back before the checks, so a failed check cannot leave types hidden for the
    // tests that follow. The filter text was built while they were hidden and still excludes
    // product 6 below.
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
    EXPECT_EQ(filtro, QStringLiteral(" not in (7,9)"));
    EXPECT_EQ(ids("PALAVRAS", QStringLiteral("arroz"), filtro), (QList<int>{2, 1}));
    // The grade's description follows the product's; the inactive grade is left out.
    TConsultaGradeProdutos c(conexao(), QStringLiteral("PALAVRAS"), QString());
    c.Consulta(QStringLiteral("camisa"));
    ASSERT_EQ(c.linhas().size(), 1);
    EXPECT_EQ(c.linhas().at(0).idIdentificador, 7);
    EXPECT_EQ(c.linhas().at(0).descricao, QStringLiteral("CAMISA AZUL P"));
}

TEST_F(GradeProdutosTest, TodaysPriceReplacesTheProductsAndTheRowsValues)
{
    TConsultaGradeProdutos c(conexao(), QStringLiteral("PALAVRAS"), QString());
    c.Consulta(QStringLiteral("arroz"));
    ASSERT_EQ(c.linhas().size(), 3);
    const TLinhaGradeProduto &tipo1 = c.linhas().at(2);
    EXPECT_EQ(tipo1.idIdentificador, 1);
    EXPECT_EQ(tipo1.prcVenda, C("3,5"));
    EXPECT_EQ(tipo1.qtdAtual, C("12,5"));
    EXPECT_EQ(tipo1.qtdReserv, Currency(2));
    EXPECT_EQ(tipo1.tipoItem, QStringLiteral("00 - MERCADORIA PARA REVENDA"));
    // An expired price and a price of 0 leave the product's.
    EXPECT_EQ(c.linhas().at(0).prcVenda, Currency(4));
    // Product 3 has a price row valid today, but at 0. The new search replaces the rows, so tipo1
    // must not be read after it.
    c.Consulta(QStringLiteral("d'agua"));
    EXPECT_EQ(c.linhas().at(0).prcVenda, Currency(4));
}

TEST_F(GradeProdutosTest, ReadsAPageAtATime)
{
    TConsultaGradeProdutos c(conexao(), QStringLiteral("PALAVRAS"), QString(), 50);
    c.Consulta(QStringLiteral("pagina"));
    EXPECT_EQ(c.linhas().size(), 50);
    EXPECT_TRUE(c.temMais());
    EXPECT_TRUE(c.LeProximaPagina());
    // A page is added to the rows already read, not put in their place: 50, then 100, then 120.
    EXPECT_EQ(c.linhas().size(), 100);
    EXPECT_TRUE(c.LeProximaPagina());
    EXPECT_EQ(c.linhas().size(), 120);
    EXPECT_FALSE(c.temMais());
    EXPECT_FALSE(c.LeProximaPagina());
    // The count alone would not reveal a row read twice and another skipped at a page border; 120
    // distinct identifiers do.
    QSet<int> vistos;
    for (const TLinhaGradeProduto &l : c.linhas())
        vistos.insert(l.idIdentificador);
    EXPECT_EQ(vistos.size(), 120);
    EXPECT_EQ(c.linhas().first().descricao, QStringLiteral("PAGINA 100"));
    EXPECT_EQ(c.linhas().last().descricao, QStringLiteral("PAGINA 219"));
}

} // namespace
