/*
 * Checks which questions a sale asks and what becomes of the answers. The database tests link
 * questions to product 10, load them with CarregaPerguntasVenda and carry the result on through
 * the answers, the stored choice and the summary. A null last argument makes the load use the
 * saved links, while a list replaces them for a simulation. The rule tests at the end work on
 * values alone: limit texts, validation, ticking and quantities.
 */
#include "questions_fixture.h"

#include "backoffice/registrations/restaurant/questions/sale_questions.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;

class SaleQuestionsTest : public test::ItemsTest
{
protected:
    // Keeps the ids in the order they were loaded, so the comparisons check the order as well as
    // the selection.
    QList<int> perguntasDe(const TCargaPerguntas &c)
    {
        QList<int> ids;
        for (const auto &p : c.perguntas)
            ids << p.idPergunta;
        return ids;
    }
    void SetUp() override
    {
        // Has to come first, because it empties the tables filled below.
        ItemsTest::SetUp();
        tamanho(1, QStringLiteral("Médio"), QStringLiteral("M"));
        tamanho(2, QStringLiteral("Grande"), QStringLiteral("G"));
        // Favourite 1 is the one tamanho() gives both sizes. Size 1 is active for this product and
        // size 2 is inactive.
        produto(10, QStringLiteral("Lanche"), 20, 0, 1);
        tamanhoProduto(10, 1, 20);
        tamanhoProduto(10, 2, 25, QStringLiteral("I"));
        // The two questions get an answer but no link to the product; each test adds the links it
        // needs.
        pergunta(1, QStringLiteral("Todos"), tpObservacao);
        respostaObs(1, 1, QStringLiteral("Sem sal"), 1);
        pergunta(2, QStringLiteral("Só M"), tpObservacao);
        respostaObs(2, 2, QStringLiteral("Com sal"), 1);
    }
};

TEST_F(SaleQuestionsTest, SizeRulesDecideWhichQuestionsAreAsked)
{
    perguntaDoItem(10, 1, 1);
    perguntaDoItem(10, 2, 2, 1);
    // Question 2 is linked to size 1, yet only question 1 is asked: a link without size takes
    // precedence over those of the chosen size.
    EXPECT_EQ(perguntasDe(CarregaPerguntasVenda(conn(), 10, 1, Currency(20), nullptr)), QList<int>{1});
    // without size every link is asked
    EXPECT_EQ(perguntasDe(CarregaPerguntasVenda(conn(), 10, 0, Currency(20), nullptr)), (QList<int>{1, 2}));
    // With the link without size gone, the link of size 1 comes into play.
    exec(QStringLiteral("delete from TB_EST_PERGUNTA where ID_PERGUNTA = 1"));
    EXPECT_EQ(perguntasDe(CarregaPerguntasVenda(conn(), 10, 1, Currency(20), nullptr)), QList<int>{2});
    EXPECT_EQ(perguntasDe(CarregaPerguntasVenda(conn(), 10, 0, Currency(20), nullptr)), QList<int>{2});
    // an inactive size is refused
    perguntaDoItem(10, 1, 1, 2);
    // Question 1 is now linked to size 2, so the refusal comes from the 'I' status of that size
    // and not from a lack of questions.
    EXPECT_EQ(CarregaPerguntasVenda(conn(), 10, 2, Currency(20), nullptr).recusa,
              QStringLiteral("Tamanho \"Grande (G)\" Inativo para Venda nesse Item"));
}

TEST_F(SaleQuestionsTest, SimulationTakesTheUnsavedListAndSkipsOtherSizes)
{
    // Each entry is a question id and a size id, with 0 for no size. Nothing is saved in
    // TB_EST_PERGUNTA here, so the questions can come only from this list.
    const std::vector<TLinhaSimulacao> lista{{2, 1}, {1, 0}};
    const auto semTamanho = CarregaPerguntasVenda(conn(), 10, 0, Currency(20), &lista);
    // Unlike the saved links, a simulation without size leaves out the lines that belong to a
    // size.
    EXPECT_EQ(perguntasDe(semTamanho), QList<int>{1});
    const std::vector<TLinhaSimulacao> soM{{2, 1}};
    EXPECT_EQ(CarregaPerguntasVenda(conn(), 10, 0, Currency(20), &soM).recusa,
              QStringLiteral("Nenhuma Pergunta Cadastrada no Item"));
    EXPECT_EQ(perguntasDe(CarregaPerguntasVenda(conn(), 10, 1, Currency(20), &soM)), QList<int>{2});
    // This list without a size would also lead to "Nenhuma Pergunta", so the messages here and
    // below show that the item and the price are checked before the questions.
    EXPECT_EQ(CarregaPerguntasVenda(conn(), 0, 0, Currency(20), &soM).recusa,
              QStringLiteral("Item para Venda não informado"));
    EXPECT_EQ(CarregaPerguntasVenda(conn(), 10, 0, Currency(0), &soM).recusa,
              QStringLiteral("Valor Unitário do Item não informado"));
}

TEST_F(SaleQuestionsTest, AddOnAnswersCarryPricesAndPromotions)
{
    adicional(1, QStringLiteral("Bacon"), 1.5);
    adicional(2, QStringLiteral("Anchova"), 4);
    pergunta(3, QStringLiteral("Adicionais"), tpAdicional, 0, 3);
    respostaAdic(3, 1, 5);
    respostaAdic(3, 2, 1, QStringLiteral("3"));
    perguntaDoItem(10, 3, 1);
    const auto c = CarregaPerguntasVenda(conn(), 10, 0, Currency(20), nullptr);
    ASSERT_EQ(c.perguntas.size(), 1u);
    const auto r = RespostasDaPergunta(c, c.perguntas[0]);
    ASSERT_EQ(r.size(), 2u);
    // Anchova has the higher id and was linked last but comes first, so the answers are sorted by
    // name. The normal price appears beside the promotional one only where a promotion exists.
    EXPECT_EQ(TextoOpcao(r[0], tpAdicional), QStringLiteral("Anchova - de 4,00 por 3,00"));
    EXPECT_EQ(TextoOpcao(r[1], tpAdicional), QStringLiteral("Bacon - 1,50"));
    // Ticks and quantities run parallel to r: only Bacon, at index 1, is ticked, and it keeps
    // quantity 3.
    const TPergunta guardada = GuardaRespostas(c.perguntas[0], Currency(2), r, {false, true}, {1, 3});
    ASSERT_EQ(guardada.Respostas.size(), 1u);
    EXPECT_EQ(guardada.Respostas[0].Qtd, 3);
    // Two items with 3 portions each give 6 portions, and 6 * 1.50 = 9. The total is 2 * 20 + 9 =
    // 49 and stands in the unit value column of the last line.
    const auto resumo = MontaResumo(QStringLiteral("Lanche"), Currency(2), Currency(20), {guardada});
    ASSERT_EQ(resumo.size(), 4u);
    EXPECT_EQ(resumo[1].descricao, QStringLiteral("ADICIONAIS"));
    EXPECT_EQ(resumo[2].descricao, QStringLiteral("+ Bacon"));
    EXPECT_EQ(resumo[2].qtd, Currency(6));
    EXPECT_EQ(resumo[2].vlrUnit, Currency::fromRaw(15000));
    EXPECT_EQ(resumo[2].vlrTotal, Currency(9));
    EXPECT_EQ(resumo[3].descricao, QStringLiteral("TOTAL"));
    EXPECT_EQ(resumo[3].vlrUnit, Currency(49));
}

TEST(SaleQuestionRules, TextsOfTheQuestionStep)
{
    TPerguntaVenda p;
    struct Caso
    {
        int min, max;
        QString comLimites;
    };
    // Equal limits give an exact number, a minimum of 0 drops the lower part, 1 takes the singular
    // and 0 with 0 gives no text.
    for (const Caso &c :
         {Caso{2, 2, "Escolha 2 opções"}, Caso{1, 3, "Escolha no mínimo 1 e no máximo 3 opções"},
          Caso{0, 3, "Escolha no máximo 3 opções"}, Caso{1, 1, "Escolha 1 opção"}, Caso{0, 0, ""}}) {
        p.respMin = c.min;
        p.respMax = c.max;
        EXPECT_EQ(TextoOpcoes(p, true), c.comLimites);
    }
    // A maximum of 0 sets no upper limit, so two ticks pass with a minimum of 2.
    p.respMin = 2;
    p.respMax = 0;
    EXPECT_EQ(ValidaProximo(p, 1, 0), QStringLiteral("Escolha no mínimo 2 opções."));
    EXPECT_TRUE(ValidaProximo(p, 2, 0).isEmpty());
    p.respMin = 0;
    p.tipo = tpAdicional;
    p.itensMin = 2;
    p.itensMax = 4;
    // One ticked option is fine here; the 5 items exceed the maximum of 4, because the item count
    // is checked apart from the number of options.
    EXPECT_EQ(ValidaProximo(p, 1, 5),
              QStringLiteral("Qtde de itens exigido: entre 2 e 4.\r\nQtd. Itens adicionados: 5"));
    EXPECT_EQ(TextoInformacao(p), QStringLiteral("Opcional. Qtde de itens exigido: entre 2 e 4"));
}

TEST(SaleQuestionRules, TickingAndQuantities)
{
    // The vector already contains the new tick at index 1 when the call is made, and the function
    // changes it in place.
    std::vector<bool> m{true, true, false};
    AplicaMarcacao(m, 1, 1); // maximum 1: the first is unticked
    EXPECT_EQ(m, (std::vector<bool>{false, true, false}));
    std::vector<bool> t{true, true, true, false, false};
    // The return value is a list of its own, not the ticks. At 3 of 3 it is true only for the
    // ticked answers; with one unticked, at 2 of 3, it is true for all five.
    EXPECT_EQ(AplicaMarcacao(t, 2, 3), (std::vector<bool>{true, true, true, false, false}));
    t[2] = false;
    EXPECT_EQ(AplicaMarcacao(t, 2, 3), std::vector<bool>(5, true));
    EXPECT_EQ(QtdDigitada(QStringLiteral("9"), 5), 5);
    // Empty or negative input falls back to 1, the lowest quantity, just as 9 is brought down to
    // the maximum of 5.
    EXPECT_EQ(QtdDigitada(QStringLiteral(""), 5), 1);
    EXPECT_EQ(QtdDigitada(QStringLiteral("-2"), 5), 1);
    EXPECT_EQ(QtdMais(5, 5), 5);
    EXPECT_EQ(QtdMais(3, 5), 4);
    EXPECT_EQ(QtdMenos(1), 1);
}
