/*
 * Checks the product look-up of the sale screen against a small set of stock rows, each made for
 * one way of searching or one reason to hide a product. MontaPesquisaProduto takes a screen state,
 * the name of the calling field or screen, a mode and the typed text; it answers with the product
 * and also leaves its results in the state's produtos and bKit. The database rows are written once
 * for the suite, while each test gets a new screen state. LeProdutoEstoque, the description with
 * grade levels and two message texts are checked as well.
 */
#include "routines_fixture.h"

#include "pos/sale/product_lookup.h"
#include "support/recording_message_hook.h"

using namespace rotinas_teste;
using tavil::pos::LeProdutoEstoque;
using tavil::pos::MontaPesquisaProduto;
using tavil::pos::TPesquisaProdutoPdv;
using tavil::pos::TProdutoVenda;

namespace {

class PesquisaProdutoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_EST_FATOR_KIT"), QStringLiteral("TB_EST_KIT_ITEM"),
             QStringLiteral("TB_EST_KIT"), QStringLiteral("TB_EST_PRODUTO"),
             QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE"),
             QStringLiteral("TB_BRASK_CATEG_PIZZA")});
        // The seven-digit bar code is the start of a scale label: 2, then 01234 for the id, then
        // 0.
        produto({1234, QStringLiteral("QUEIJO PRATO KG"), QStringLiteral("2012340"), QString(),
                 QStringLiteral("KG")});
        produto(
            {20, QStringLiteral("ARROZ TIPO 1"), QStringLiteral("7891234567895"), QStringLiteral("ARZ-1")});
        produto({21, QStringLiteral("FEIJAO 50% OFF"), QStringLiteral("7890000000021")});
        produto({22, QStringLiteral("COPO D'AGUA"), QStringLiteral("7890000000022")});
        produto({23, QStringLiteral("FEIJAO PRETO"), QStringLiteral("7890000000023")});
        // This is the only product written as inactive. It has neither a bar code nor a reference
        // of its own, so it can be reached by id, description or its kit reference.
        produto({24, QStringLiteral("CESTA BASICA"), QString(), QString(), QStringLiteral("UN"),
                 QStringLiteral("I")});
        // The item type is 1 here and 0 for the other products, so hiding type 1 removes this
        // product alone.
        produto({25, QStringLiteral("MATERIA PRIMA"), QStringLiteral("7890000000025"), QString(),
                 QStringLiteral("UN"), QStringLiteral("A"), 1});
        // The last value is category 7, which the row in TB_BRASK_CATEG_PIZZA below makes a pizza
        // category.
        produto({26, QStringLiteral("PIZZA CALABRESA"), QStringLiteral("7890000000026"), QString(),
                 QStringLiteral("UN"), QStringLiteral("A"), 0, 7});
        // The pair tells a typed underscore from a wildcard: as a wildcard, ITEM_ would match
        // ITEMAX too.
        produto({27, QStringLiteral("ITEM_X"), QStringLiteral("7890000000027")});
        produto({28, QStringLiteral("ITEMAX"), QStringLiteral("7890000000028")});
        executa(QStringLiteral("insert into TB_BRASK_CATEG_PIZZA (ID_CATEGORIA, TIPO) values (7, 1)"));
        executa(QStringLiteral("insert into TB_EST_KIT (ID_KIT, DESCRICAO) values (1, 'CESTA')"));
        executa(QStringLiteral("insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM) "
                               "values (1, 1, 20, 1)"));
        // This reference is stored in lower case and searched as KITCESTA, while KITARROZ is
        // stored in upper case and searched as kitarroz. Both must match, so the comparison may
        // not depend on the case of either side.
        executa(QStringLiteral(
            "insert into TB_EST_FATOR_KIT (ID, ID_KIT, ID_IDENTIFICADOR, COD_BARRA, REFERENCIA) "
            "values (1, 1, 24, '9990001', 'kitcesta')"));
        executa(QStringLiteral(
            "insert into TB_EST_FATOR_KIT (ID, ID_KIT, ID_IDENTIFICADOR, COD_BARRA, REFERENCIA) "
            "values (2, 1, 20, '9990002', 'KITARROZ')"));
    }

    // The test framework builds a new fixture object for each test, so hidden types, restaurant
    // mode and the kit flag set in one test do not reach the next. The database rows do.
    TPesquisaProdutoPdv tela{conexao()};

    // With an empty list, value(0) gives a default product instead of reading out of range.
    int achado() { return tela.produtos.value(0).idIdentificador; }
};

TEST_F(PesquisaProdutoTest, FindsByEveryWayInTheFixedOrder)
{
    // An empty modo lets the look-up try its ways in turn; a named one narrows them. The id is
    // compared only in rows where achou is true, so 0 there is a filler.
    const struct
    {
        const char *modo;
        QString texto;
        bool achou;
        int id;
        bool kit;
    } casos[] = {
        // a scale label: 2 + the KG product's id in digits 2-6, its bar code in the first seven
        {"", QStringLiteral("2012340015009"), true, 1234, false},
        // 13 digits not starting with 2: too long for a code, found by bar code
        {"", QStringLiteral("7891234567895"), true, 20, false},
        {"CODBARRAS", QStringLiteral("7891234567895"), true, 20, false},
        {"CODIGO", QStringLiteral("20"), true, 20, false},
        {"", QStringLiteral("23"), true, 23, false},
        // ARROZ in mode CODIGO: the code is refused for the letters, only the kit is tried
        {"CODIGO", QStringLiteral("ARROZ"), false, 0, false},
        {"CODIGO", QStringLiteral("kitarroz"), true, 20, true},
        // the like search: no product is described exactly ARROZ
        {"", QStringLiteral("arroz"), true, 20, false},
        {"DESCRICAO", QStringLiteral("feijao preto"), true, 23, false},
        // the exact description wins
        {"DESCRICAO", QStringLiteral("ARROZ TIPO 1"), true, 20, false},
        // typed "%", "_" and an apostrophe are characters
        {"DESCRICAO", QStringLiteral("FEIJAO 50%"), true, 21, false},
        {"DESCRICAO", QStringLiteral("FEIJAO%"), false, 0, false},
        {"DESCRICAO", QStringLiteral("COPO D'"), true, 22, false},
        {"DESCRICAO", QStringLiteral("ITEM_"), true, 27, false},
        {"", QStringLiteral("' or 1=1 --"), false, 0, false},
        // the reference, upper-cased
        {"REFERENCIA", QStringLiteral("arz-1"), true, 20, false},
        {"", QStringLiteral("ARZ-1"), true, 20, false},
        // part of a bar code when the bar code itself was not tried
        {"DESCRICAO", QStringLiteral("1234567"), true, 20, false},
        // hidden: inactive products, pizza categories in restaurant mode (below), hidden item types
        {"DESCRICAO", QStringLiteral("CESTA BASICA"), false, 0, false},
        {"", QStringLiteral("9999999"), false, 0, false},
    };
    // All rows share one screen state, so each call has to reset what the previous one left. The
    // kitarroz row sets bKit, and the arroz row right after it expects the flag to be false again.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " / " + c.modo);
        const std::optional<TProdutoVenda> p =
            MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QLatin1String(c.modo), c.texto);
        EXPECT_EQ(p.has_value(), c.achou);
        EXPECT_EQ(tela.bKit, c.kit);
        if (c.achou) {
            EXPECT_EQ(p->idIdentificador, c.id);
            EXPECT_EQ(achado(), c.id);
        }
    }
}

TEST_F(PesquisaProdutoTest, AKitReferenceSetsTheKitFlagEvenForAnInactiveProduct)
{
    // The kit row is found and sets the flag, but its product 24 is inactive and is then left out.
    // A caller may therefore see bKit true together with no product.
    EXPECT_FALSE(
        MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QString(), QStringLiteral("KITCESTA")));
    EXPECT_TRUE(tela.bKit);
    EXPECT_TRUE(tela.produtos.isEmpty());
    // the closing screens find inactive products
    EXPECT_TRUE(MontaPesquisaProduto(tela, QStringLiteral("ReducaoZ"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CESTA BASICA")));
    EXPECT_EQ(achado(), 24);
}

TEST_F(PesquisaProdutoTest, HiddenItemTypesAndPizzaCategoriesAreNeverFound)
{
    // Found while no type is hidden, which shows that the refusals below come from the list and
    // not from missing data.
    EXPECT_TRUE(MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QString(), QStringLiteral("25")));
    // The 7 is an item type here, not a category. Product 26 has category 7 but item type 0, so it
    // must still be found further down.
    tela.tiposItemOcultos = {1, 7};
    // The four texts reach product 25 by id, bar code, exact description and part of the
    // description, so the filter has to hold on each of these ways.
    for (const QString &t : {QStringLiteral("25"), QStringLiteral("7890000000025"),
                             QStringLiteral("MATERIA PRIMA"), QStringLiteral("materia")})
        EXPECT_FALSE(MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QString(), t))
            << t.toStdString();
    const std::optional<TProdutoVenda> pizza =
        MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QString(), QStringLiteral("PIZZA CALABRESA"));
    ASSERT_TRUE(pizza);
    EXPECT_FALSE(pizza->pizza); // out of restaurant mode no product is a pizza
    // Switched on only after the pizza was found above; from here the same product must be hidden
    // by id, bar code and description alike.
    tela.modoRestaurante = true;
    for (const QString &t :
         {QStringLiteral("26"), QStringLiteral("7890000000026"), QStringLiteral("PIZZA CALABRESA")})
        EXPECT_FALSE(MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QString(), t))
            << t.toStdString();
    // A product without a category must survive the pizza filter. A plain comparison with its null
    // category would be neither true nor false in SQL and could drop the row.
    const std::optional<TProdutoVenda> arroz =
        MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QString(), QStringLiteral("ARROZ TIPO 1"));
    ASSERT_TRUE(arroz);
    EXPECT_FALSE(arroz->pizza);
    EXPECT_EQ(arroz->quantidadeTamanhos, 0);
}

TEST_F(PesquisaProdutoTest, InstalmentPaymentModeFindsOnlyThePaymentProducts)
{
    // ARROZ finds product 20 in the ordinary modes, so the empty answer shows that this mode does
    // not search by the typed text.
    EXPECT_FALSE(MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QStringLiteral("PESQ_NFCE5949"),
                                      QStringLiteral("ARROZ")));
    // Written only now because the check above needs the tables without it. The row stays there
    // for the tests that run later in this suite.
    produto({90, QStringLiteral("PAGAMENTO DE CREDIÁRIO"), QString()});
    EXPECT_TRUE(MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QStringLiteral("PESQ_NFCE5949"),
                                     QStringLiteral("qualquer")));
    EXPECT_EQ(achado(), 90);
    EXPECT_FALSE(tela.bKit);
    // The NFC-e of Decree 56670/22 looks them up with no text.
    EXPECT_TRUE(MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QStringLiteral("PESQ_NFCE5949"),
                                     QString()));
    EXPECT_EQ(achado(), 90);
}

TEST(PosMessagesTest, RestaurantOnlyItems)
{
    // The hook must be in place before the messages are raised; it keeps their texts in the order
    // they came.
    auto hook = tavil::test::RecordingMessageHook::install();
    tavil::pos::MensagemPizzaRestaurante();
    tavil::pos::MensagemItemPorTamanho();
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("A Pizza deve ser vendida pelo Tavil Brask."),
                     QStringLiteral("Item controlado por Tamanho deve ser vendido pelo Tavil Brask.")}));
}

} // namespace

TEST_F(PesquisaProdutoTest, TheProductAnsweredCarriesItsStockRowAndIsReadByIdWhateverItsStatus)
{
    const std::optional<TProdutoVenda> arroz = MontaPesquisaProduto(
        tela, QStringLiteral("edtCodigo"), QStringLiteral("CODIGO"), QStringLiteral("20"));
    ASSERT_TRUE(arroz);
    EXPECT_EQ(arroz->descricao, QStringLiteral("ARROZ TIPO 1"));
    EXPECT_EQ(arroz->codigoBarras, QStringLiteral("7891234567895"));
    EXPECT_EQ(arroz->referencia, QStringLiteral("ARZ-1"));
    EXPECT_EQ(arroz->unidade, QStringLiteral("UN"));
    EXPECT_EQ(arroz->status, QStringLiteral("A"));
    EXPECT_FALSE(arroz->servico());
    // The stock id equals the product id only because the fixture writes the same number in both
    // tables.
    EXPECT_EQ(arroz->idEstoque, 20);
    EXPECT_EQ(arroz->DescricaoComNiveis(), arroz->descricao); // no grade levels
    // This compares whole products, so the look-up and the read by id must fill the fields alike,
    // not just return the same id.
    EXPECT_EQ(LeProdutoEstoque(conexao(), 20), arroz);

    // the look-up hides an inactive product; read by its id it comes with its status
    const std::optional<TProdutoVenda> cesta = LeProdutoEstoque(conexao(), 24);
    ASSERT_TRUE(cesta);
    EXPECT_EQ(cesta->descricao, QStringLiteral("CESTA BASICA"));
    // The status comes from TB_ESTOQUE: the fixture writes A in TB_EST_PRODUTO for every product,
    // this one included.
    EXPECT_EQ(cesta->status, QStringLiteral("I"));
    EXPECT_FALSE(LeProdutoEstoque(conexao(), 9999));
}

TEST(ProdutoVenda, TheDescriptionTakesTheGradeLevelsThereAre)
{
    // One object goes through the four combinations: no level, second only, both, first only. The
    // first level comes before the second whichever was set first, and the slash appears only
    // between two levels.
    TProdutoVenda p;
    p.descricao = QStringLiteral("CAMISA");
    EXPECT_EQ(p.DescricaoComNiveis(), QStringLiteral("CAMISA"));
    p.nivel2 = QStringLiteral("AZUL");
    EXPECT_EQ(p.DescricaoComNiveis(), QStringLiteral("CAMISA - AZUL"));
    p.nivel1 = QStringLiteral("M");
    EXPECT_EQ(p.DescricaoComNiveis(), QStringLiteral("CAMISA - M / AZUL"));
    p.nivel2.clear();
    EXPECT_EQ(p.DescricaoComNiveis(), QStringLiteral("CAMISA - M"));
}
