/*
 * Checks the technical sheet rules at two levels. The first two tests call text and Currency
 * functions directly with fixed values, so they need no fixture. The last one runs on the item
 * tests' fixture, fills tables through its helpers and asks ValidaInsumo about products that
 * differ in one respect. A refusal comes back as the message text, and an empty string means the
 * product may be used.
 */
#include "questions_fixture.h"

#include "backoffice/registrations/restaurant/questions/technical_sheet.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;

TEST(TechnicalSheetRules, KilosAndGrams)
{
    EXPECT_EQ(QtdParaQtd2(QStringLiteral("0,250")), QStringLiteral("250"));
    EXPECT_EQ(Qtd2ParaQtd(QStringLiteral("1500")), QStringLiteral("1,500"));
    EXPECT_TRUE(AjustaUnidadeQuantidade(QStringLiteral("KG"), true).mostraQtd2);
    EXPECT_EQ(AjustaUnidadeQuantidade(QStringLiteral("LT"), true).lblQtd2,
              QStringLiteral("Qtd. em Mililitros (ml)"));
    EXPECT_FALSE(AjustaUnidadeQuantidade(QStringLiteral("UN"), true).mostraQtd2);
    // The cost is the price per kilo times the quantity text: 8 x 0,250 = 2,00.
    EXPECT_EQ(CustoDaQuantidade(Currency(8), QStringLiteral("0,250")), QStringLiteral("2,00"));
    EXPECT_EQ(TiposPermitidosTexto(), QStringLiteral("1, 2"));
    EXPECT_TRUE(TipoItem_Permitido(2));
    EXPECT_FALSE(TipoItem_Permitido(0));
}

TEST(TechnicalSheetRules, CopyFactorAndScaling)
{
    // Raw Currency units are ten-thousandths, so fromRaw(15) is 0,0015. Half of it is 0,00075,
    // which gives the 0,0008 that the two results below start from.
    const TQtdCopiada c = QtdCopiada(Currency::fromRaw(15), Currency::fromDouble(0.5), Currency(10));
    EXPECT_EQ(c.qtd, Currency::fromRaw(10));    // 0,0008 -> 0,001
    EXPECT_EQ(c.custo, Currency::fromRaw(100)); // 10 x 0,0008 = 0,008 -> 0,01
    EXPECT_EQ(TextoPercQtd(MostraFator(1.5)), QStringLiteral("Atual +50%"));
    EXPECT_EQ(MostraFator(1.0 / 3.0), QStringLiteral("0,333333"));
    // The percentage is worked out from the six-decimal text, not from the exact third: 0,333333 -
    // 1 = -0,666667, shown as -66,6667%.
    EXPECT_EQ(TextoPercQtd(MostraFator(1.0 / 3.0)), QStringLiteral("Atual -66,6667%"));
    EXPECT_EQ(TextoPercQtd(QStringLiteral("1")), QStringLiteral("Igual a Atual"));
    EXPECT_EQ(TextoPercQtd(QStringLiteral("0")), QStringLiteral("Informe o fator"));
    EXPECT_EQ(TxtCad(TCadastro_Copiar::cadPerguntas).Foi, QStringLiteral("foram"));
    EXPECT_EQ(
        PerguntaSubstituir(TCadastro_Copiar::cadFichaTecnica, QStringLiteral("M"), QStringLiteral("G")),
        QStringLiteral("O tamanho \"M\" já tem ficha técnica, se prosseguir os registros atuais serão "
                       "excluídos e substituídos pela ficha técnica do tamanho \"G\".\r\nDeseja continuar?"));
}

class TechnicalSheetTest : public test::ItemsTest
{
};

TEST_F(TechnicalSheetTest, InputsFromPizzaGroupsSizedGroupsOrCompositionsAreRefused)
{
    exec(QStringLiteral(
        "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (1, 'Pizzas', 'S')"));
    exec(QStringLiteral(
        "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (2, 'Lanches', 'N')"));
    tamanho(1, QStringLiteral("Médio"), QStringLiteral("M"), 2);
    produto(10, QStringLiteral("Pizza"), 30, 1, 1);
    produto(11, QStringLiteral("Lanche"), 30, 1, 2);
    produto(12, QStringLiteral("Queijo"), 30, 1);
    produto(13, QStringLiteral("Farinha"), 30, 1);
    exec(QStringLiteral(
        "insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, STATUS) values (1, 12, 'A')"));
    // Product 10 is in the pizza group, 11 in a group that has a size, and 12 has an active
    // composition row. Product 13 has none of these and passes.
    EXPECT_EQ(ValidaInsumo(conn(), 10),
              QStringLiteral("Item com Grupo de Favoritos de Pizza não pode ser usado na ficha técnica."));
    EXPECT_EQ(ValidaInsumo(conn(), 11),
              QStringLiteral("Item vendido por Tamanho não pode ser usado na ficha técnica."));
    EXPECT_EQ(ValidaInsumo(conn(), 12),
              QStringLiteral("Item já está cadastrado na Composição e não pode ser usado na Ficha Técnica."));
    EXPECT_TRUE(ValidaInsumo(conn(), 13).isEmpty());
    // Both calls give false for product 12 although its composition row exists, so with these
    // flags the function does not answer the same question as ValidaInsumo.
    EXPECT_FALSE(TemComposicao(conn(), 12, false, false));
    EXPECT_FALSE(TemComposicao(conn(), 12, false, true));
}
