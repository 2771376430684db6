/*
 * Checks the rules behind a product's restaurant data: its favourites group, sizes, ingredient
 * sheet, questions and pizza categories. Most tests load a TDadosRestaurante with
 * CarregaAbaRestaurante or build one by hand, change it in memory through the rule functions, then
 * check the struct or save it and load it again. The fixtures seed a small fixed menu, and the
 * expected keys, counts and costs depend on exactly those rows. Questions that a rule would put to
 * the user are answered by a scripted class, so a test controls both the answer and what was
 * asked.
 */
#include "questions_fixture.h"

#include <deque>

#include "backoffice/registrations/restaurant/restaurant_tab.h"
#include "platform/db/transaction.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Answers a rule's questions from a prepared queue and keeps the text of each one, so a test can
// check what was asked and how the rule reacted to the answer.
class Roteiro : public TInteracaoProduto
{
public:
    // Used up front to back, one answer per question; a test refills it before a check whose
    // answer matters.
    std::deque<bool> respostas;
    QStringList perguntas;
    bool pergunta(const QString &texto, const QString &) override
    {
        // Recorded before the queue is looked at, so a question without a prepared answer still
        // shows up in perguntas.
        perguntas << texto;
        // Calling front() on an empty deque is undefined, so an unprepared question is answered
        // with no.
        if (respostas.empty())
            return false;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    // Supervisor prompts count as granted and leave no trace in perguntas.
    bool senhaSupervisor() override { return true; }
    void informa(const QString &, platform::MessageKind) override {}
};

// Each test starts from four groups, three sizes, a product with key 10, three possible
// ingredients (20 to 22) and two observation questions.
class RestaurantTabTest : public ItemsTest
{
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_EST_KIT_ITEM"});
        exec(QStringLiteral(
            "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (1, 'Lanches', 'N')"));
        exec(QStringLiteral(
            "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (2, 'Bebidas', 'N')"));
        // The one pizza group of this set-up. It gets no sizes below, which the pizza and category
        // tests rely on.
        exec(QStringLiteral(
            "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (3, 'Pizzas', 'S')"));
        exec(QStringLiteral(
            "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (4, 'Pastéis', 'N')"));
        // The last argument is the group: group 1 gets two sizes and group 4 one, while 2 and 3
        // stay without, so a test can pick a sized or an unsized group.
        tamanho(1, QStringLiteral("Pequeno"), QStringLiteral("P"), 1);
        tamanho(2, QStringLiteral("Grande"), QStringLiteral("G"), 1);
        tamanho(3, QStringLiteral("Médio"), QStringLiteral("M"), 4);
        produto(10, QStringLiteral("X-Salada"), 20, 0, 1);
        // The last figures of the three ingredients, 2, 6 and 1, are the costs that the tests pass
        // to item() for the same products.
        produto(20, QStringLiteral("Pão"), 1, 1, 0, 0, QStringLiteral("UN"), 2);
        produto(21, QStringLiteral("Carne"), 1, 1, 0, 0, QStringLiteral("UN"), 6);
        produto(22, QStringLiteral("Queijo"), 1, 1, 0, 0, QStringLiteral("UN"), 1);
        pergunta(1, QStringLiteral("Ponto"), tpObservacao);
        respostaObs(1, 1, QStringLiteral("Mal"), 1);
        pergunta(2, QStringLiteral("Molho"), tpObservacao);
        respostaObs(2, 2, QStringLiteral("Sim"), 1);
    }
    // Builds a sheet row of quantity 1, so the row's cost equals the cost given and totals can be
    // added up by eye. Size 0 is for a sheet without sizes. ordem is left alone; tests that depend
    // on it set it afterwards.
    TItemFichaTecnica item(int insumo, int tamanho, const Currency &custo)
    {
        TItemFichaTecnica i;
        i.idIdentInsumo = insumo;
        i.idTamanho = tamanho;
        i.qtd = Currency(1);
        i.prcCustoCad = custo;
        i.prcCusto = custo;
        return i;
    }
    // Runs the restaurant save step alone, with an empty TCadastroProduto, so the rows are stored
    // under d.idEstoque without saving a product. The caller must set d.idEstoque first.
    void grava(const TDadosRestaurante &d)
    {
        platform::db::Transaction t(conn());
        TCadastroProduto c;
        // GravaDadosRestaurante(d, 2) builds the step; the second pair of parentheses runs it in
        // the open transaction.
        GravaDadosRestaurante(d, 2)(t, c, d.idEstoque);
        t.commit();
    }
};

// Round trip of a new product: choose a group, receive its sizes, fill in the sheet and questions,
// save, and read the same state back.
TEST_F(RestaurantTabTest, ANewProductInASizedGroupLoadsItsSizesAndReopensAsSaved)
{
    // No product, group or category yet, so the list of groups is what this load has to provide.
    TDadosRestaurante d = CarregaAbaRestaurante(conn(), 0, 0, 0);
    ASSERT_EQ(d.favoritos.size(), 4u);
    TTrocaGrupo r = CarregaTamanhos(conn(), d, 1);
    ASSERT_TRUE(r.recusa.isEmpty());
    ASSERT_EQ(d.tamanhos.size(), 2u);
    for (const auto &t : d.tamanhos) {
        // A size that has just come from the group is unavailable ("I") with zero price and cost,
        // and cadastrado is false because the product has no stored row for it.
        EXPECT_EQ(t.status, QStringLiteral("I"));
        EXPECT_EQ(t.prcVenda, Currency(0));
        EXPECT_EQ(t.prcCusto, Currency(0));
        EXPECT_FALSE(t.cadastrado);
    }
    EXPECT_EQ(d.tamanhos[0].tamanho, QStringLiteral("Pequeno (P)"));
    // the product was written with key 10 by the save
    d.idEstoque = 10;
    // The second size stays "I", so the reload can show that an unavailable size is stored as
    // well.
    d.tamanhos[0].status = QStringLiteral("A");
    d.tamanhos[0].prcVenda = Currency(15);
    d.ficha = {item(20, 1, Currency(2)), item(21, 1, Currency(6)), item(20, 2, Currency(2)),
               item(21, 2, Currency(6)), item(22, 2, Currency(1))};
    // The numbers run from 10 to 14 across both sizes. The stored 1 to 2 for size 1 and 1 to 3 for
    // size 2 therefore show that the save renumbers each size by itself.
    for (std::size_t i = 0; i < d.ficha.size(); ++i)
        d.ficha[i].ordem = int(i) + 10;
    // False means that the question was added, true that an entry already there was refreshed.
    EXPECT_FALSE(DefinePergunta(d, {1, QStringLiteral("Ponto")}, 1));
    EXPECT_FALSE(DefinePergunta(d, {2, QStringLiteral("Molho")}, 1));
    grava(d);
    platform::db::Query q(
        conn(), QStringLiteral("select ID_TAMANHO, ORDEM from TB_EST_FICHATECNICA where ID_ESTOQUE = 10 "
                               "order by ID_TAMANHO, ORDEM"));
    QStringList ordens;
    // Each row becomes "size:order", so a single list comparison covers both the grouping and the
    // numbering.
    for (q.open(); !q.eof(); q.next())
        ordens << QStringLiteral("%1:%2").arg(q.field(0).asInteger()).arg(q.field(1).asInteger());
    EXPECT_EQ(ordens, (QStringList{"1:1", "1:2", "2:1", "2:2", "2:3"}));
    const TDadosRestaurante lido = CarregaAbaRestaurante(conn(), 10, 1, 0);
    ASSERT_EQ(lido.tamanhos.size(), 2u);
    // True now, because this time the size comes with a stored row of product 10.
    EXPECT_TRUE(lido.tamanhos[0].cadastrado);
    EXPECT_EQ(lido.tamanhos[0].status, QStringLiteral("A"));
    EXPECT_EQ(lido.tamanhos[0].prcVenda, Currency(15));
    EXPECT_EQ(lido.tamanhos[1].status, QStringLiteral("I")); // kept, unavailable
    EXPECT_EQ(lido.ficha.size(), 5u);
    ASSERT_EQ(lido.perguntas.size(), 2u);
    EXPECT_EQ(lido.perguntas[0].idPergunta, 1);
    // Both questions are on size 1, so the second one takes order 2.
    EXPECT_EQ(lido.perguntas[1].ordem, 2);
    EXPECT_FALSE(HabilitaFavorito(lido)); // a stored size locks the group
}

// Sheet rows point to sizes of the current group, so a group change is refused while the sheet has
// rows, and the refusal leaves group and sizes as they were.
TEST_F(RestaurantTabTest, ChangingTheGroupWithASheetIsRefused)
{
    // Passing group 1 brings in its two sizes at once, without a CarregaTamanhos call.
    TDadosRestaurante d = CarregaAbaRestaurante(conn(), 0, 1, 0);
    d.ficha = {item(20, 1, Currency(2))};
    const TTrocaGrupo r = CarregaTamanhos(conn(), d, 4);
    EXPECT_TRUE(r.recusa.startsWith(QStringLiteral("A troca do ")));
    EXPECT_EQ(d.idFavorito, 1);
    EXPECT_EQ(d.tamanhos.size(), 2u);
}

// A size's cost is the sum of its rows, and each row gets its percentage of that sum: 2 + 6 = 8,
// so 2 of 8 is 25 and 6 of 8 is 75.
TEST_F(RestaurantTabTest, SheetCostAndShares)
{
    TDadosRestaurante d;
    d.ficha = {item(20, 0, Currency(2)), item(21, 0, Currency(6))};
    // Starts at 3, which differs from the sheet's 8, so an overwrite would be noticed.
    Currency custoProduto(3);
    EXPECT_EQ(CalculaCustoFichaTecnica(d, 0, 2, &custoProduto), Currency(8));
    EXPECT_EQ(d.ficha[0].percCusto, Currency(25));
    EXPECT_EQ(d.ficha[1].percCusto, Currency(75));
    EXPECT_EQ(custoProduto, Currency(3)); // AtlzCusto_FichaTecnica off
    // With the flag on, the same call also writes the sheet total through the pointer: 3 becomes
    // 8.
    d.atlzCustoFichaTecnica = true;
    CalculaCustoFichaTecnica(d, 0, 2, &custoProduto);
    EXPECT_EQ(custoProduto, Currency(8));
    // per size: each size's cost from its own sheet
    d.tamanhos = {TTamanhoProduto{1}, TTamanhoProduto{2}};
    d.ficha = {item(20, 1, Currency(2)), item(21, 2, Currency(6)), item(22, 2, Currency(1))};
    // The size argument selects both the rows to add and the size that receives the total: size 1
    // gets 2, size 2 gets 6 + 1 = 7. A null pointer is accepted when there is no product cost to
    // update.
    CalculaCustoFichaTecnica(d, 1, 2, nullptr);
    CalculaCustoFichaTecnica(d, 2, 2, nullptr);
    EXPECT_EQ(d.tamanhos[0].prcCusto, Currency(2));
    EXPECT_EQ(d.tamanhos[1].prcCusto, Currency(7));
}

TEST_F(RestaurantTabTest, QuestionsForAllSizesOrPerSizeAndTheListRules)
{
    TDadosRestaurante d = CarregaAbaRestaurante(conn(), 0, 1, 0);
    CarregaTamanhos(conn(), d, 1);
    EXPECT_FALSE(DefinePergunta(d, {1, QStringLiteral("Ponto")}, 0));
    EXPECT_EQ(ValidaEscolhaTamanhoPerguntas(d, true),
              QStringLiteral("Já há perguntas cadastradas na opção <TODOS>.\r\nPara cadastrar por tamanho, "
                             "primeiramente exclua as perguntas atuais."));
    EXPECT_TRUE(ValidaEscolhaTamanhoPerguntas(d, false).isEmpty());
    d.perguntas.clear();
    DefinePergunta(d, {1, QStringLiteral("Ponto")}, 1);
    EXPECT_EQ(ValidaEscolhaTamanhoPerguntas(d, false), AvisaPerguntasExistentes(false));
    // Question and size together identify an entry. (1, size 1) exists, so its text is replaced
    // and the count stays at 1, while (1, size 2) further down is new.
    EXPECT_TRUE(DefinePergunta(d, {1, QStringLiteral("Ponto novo")}, 1)); // refreshed
    EXPECT_EQ(d.perguntas.size(), 1u);
    EXPECT_EQ(d.perguntas[0].pergunta, QStringLiteral("Ponto novo"));
    EXPECT_FALSE(DefinePergunta(d, {1, QStringLiteral("Ponto")}, 2)); // another size adds it
    EXPECT_EQ(d.perguntas.size(), 2u);
    // removing the second of three ingredients renumbers the third; "up" on the first changes nothing
    d.ficha = {item(20, 1, Currency(2)), item(21, 1, Currency(6)), item(22, 1, Currency(1))};
    // item() sets no order, so the rows get 1, 2 and 3 here, before the move and the removal are
    // checked.
    for (int i = 0; i < 3; ++i)
        d.ficha[std::size_t(i)].ordem = i + 1;
    MoveItemFicha(d, 0, true);
    EXPECT_EQ(d.ficha[0].ordem, 1);
    // The argument is a position in the list, not a product key. Position 1 is product 21, so
    // product 22 moves up to that position and its order drops from 3 to 2.
    ExcluiItemFicha(d, 1);
    ASSERT_EQ(d.ficha.size(), 2u);
    EXPECT_EQ(d.ficha[1].idIdentInsumo, 22);
    EXPECT_EQ(d.ficha[1].ordem, 2);
    // a pizza product takes no questions
    TDadosRestaurante pizza = CarregaAbaRestaurante(conn(), 0, 3, 0);
    EXPECT_FALSE(FavoritoNaoPizza(pizza));
}

// A copy has two steps: ImpedimentoCopiaTamanho gives the reason against it, or an empty text, and
// then a Substitui function swaps the target size's rows for the copies.
TEST_F(RestaurantTabTest, CopyFromAnotherSize)
{
    TDadosRestaurante d;
    d.idEstoque = 10;
    d.tamanhos = {TTamanhoProduto{1}, TTamanhoProduto{2}};
    // The flag is true for the sheet and false for the questions. Size 0 is refused because a copy
    // needs one particular size as its target.
    EXPECT_EQ(ImpedimentoCopiaTamanho(d, false, 0), QStringLiteral("Opção indisponível na opção <TODOS>."));
    EXPECT_EQ(ImpedimentoCopiaTamanho(d, true, 2),
              QStringLiteral("A ficha técnica ainda não foi cadastrada para nenhum tamanho desse item.\r\n"
                             "Cadastre a ficha técnica para poder copiar para os outros tamanhos."));
    // The single row belongs to the target size itself, so there is still nothing to copy from.
    d.ficha = {item(20, 2, Currency(2))};
    EXPECT_EQ(ImpedimentoCopiaTamanho(d, true, 2),
              QStringLiteral("A ficha técnica foi cadastrada apenas para esse tamanho.\r\n"
                             "Não há ficha técnica em outros tamanhos para fazer a cópia."));
    // the small size's two rows replace the large size's one
    d.ficha = {item(20, 1, Currency(2)), item(21, 1, Currency(6)), item(22, 2, Currency(1))};
    d.ficha[0].ordem = 1;
    d.ficha[1].ordem = 2;
    ASSERT_TRUE(ImpedimentoCopiaTamanho(d, true, 2).isEmpty());
    // The rows passed in still carry size 1 and must come out with size 2. The target's own row
    // goes and the two copies go to the end: 3 - 1 + 2 = 4 rows.
    SubstituiFichaDoTamanho(d, 2, {d.ficha[0], d.ficha[1]});
    ASSERT_EQ(d.ficha.size(), 4u);
    EXPECT_EQ(d.ficha[2].idTamanho, 2);
    EXPECT_EQ(d.ficha[2].idIdentInsumo, 20);
    EXPECT_EQ(d.ficha[3].idIdentInsumo, 21);
    EXPECT_EQ(d.ficha[3].ordem, 2);
    EXPECT_TRUE(d.excluiuFichaTecnica);
    // Size 2 now costs 2 + 6 = 8 instead of the 1 of its former row.
    EXPECT_EQ(CalculaCustoFichaTecnica(d, 2, 2, nullptr), Currency(8));

    DefinePergunta(d, {1, QStringLiteral("Ponto")}, 1);
    ASSERT_TRUE(ImpedimentoCopiaTamanho(d, false, 2).isEmpty());
    SubstituiPerguntasDoTamanho(d, 2, {d.perguntas[0]});
    ASSERT_EQ(d.perguntas.size(), 2u);
    EXPECT_EQ(d.perguntas[1].idTamanho, 2);
    EXPECT_EQ(d.perguntas[1].idPergunta, 1);
    // Raised although size 2 had no question of its own to lose.
    EXPECT_TRUE(d.excluiuPergunta);
}

// ValidaRestaurante returns a refusal, or an empty optional when the save may go on. A question it
// asks goes to the object passed last.
TEST_F(RestaurantTabTest, SaveChecksThroughTheForm)
{
    Roteiro roteiro;
    TDadosRestaurante pizza = CarregaAbaRestaurante(conn(), 0, 3, 0);
    auto recusa = ValidaRestaurante(conn(), pizza, 0, roteiro);
    ASSERT_TRUE(recusa.has_value());
    EXPECT_EQ(recusa->mensagem,
              QStringLiteral("A Categoria é obrigatória para Grupo de Favoritos do tipo Pizza."));

    TDadosRestaurante d = CarregaAbaRestaurante(conn(), 10, 1, 0);
    d.tamanhos[0].status = d.tamanhos[1].status = QStringLiteral("A");
    d.tamanhos[0].prcVenda = Currency(20);
    d.tamanhos[1].prcVenda = Currency(15);
    // Yes means "let me review the prices", so here it is the yes that stops the save. With the
    // inactivation question further down it is the no.
    roteiro.respostas = {true};
    recusa = ValidaRestaurante(conn(), d, 10, roteiro);
    ASSERT_TRUE(recusa.has_value());
    // perguntas has not been cleared since the pizza check, so the count of 1 also shows that the
    // pizza refusal asked nothing.
    ASSERT_EQ(roteiro.perguntas.size(), 1);
    EXPECT_EQ(roteiro.perguntas[0],
              QStringLiteral("O preço de venda do tamanho Grande (G) está menor que o preço do "
                             "tamanho Pequeno (P).\r\nDeseja rever os preços de venda?"));
    // inactivating a size that answers questions asks first
    d.tamanhos[1].prcVenda = Currency(25);
    // The question depends on a change from available to unavailable. The loaded status is set by
    // hand, because this test has stored no available size for product 10.
    d.tamanhos[0].statusCarregado = QStringLiteral("A");
    d.tamanhos[0].status = QStringLiteral("I");
    pergunta(5, QStringLiteral("Bebida"), tpProduto);
    // Makes size 1 of identifier 10 an answer to question 5, which is why its inactivation needs a
    // confirmation.
    exec(QStringLiteral(
        "insert into TB_BRASK_RESP_PROD (ID_PERGUNTA, ID_IDENTIFICADOR, ID_TAMANHO) values (5, 10, 1)"));
    roteiro.perguntas.clear();
    // The prices are in order again, 25 over 20, so this one answer goes to the inactivation
    // question.
    roteiro.respostas = {false};
    recusa = ValidaRestaurante(conn(), d, 10, roteiro);
    ASSERT_TRUE(recusa.has_value());
    EXPECT_TRUE(roteiro.perguntas[0].endsWith(QStringLiteral("Deseja inativar mesmo assim?")));
}

// With the module off the loads come back empty, the save step writes nothing and the checks raise
// no objection.
TEST_F(RestaurantTabTest, WithTheModuleOffNothingIsReadOrWritten)
{
    DefineBraskNovo(false);
    const TDadosRestaurante d = CarregaAbaRestaurante(conn(), 10, 1, 0);
    EXPECT_TRUE(d.favoritos.empty());
    EXPECT_TRUE(d.tamanhos.empty());
    TDadosRestaurante e;
    e.idEstoque = 10;
    e.tamanhos = {TTamanhoProduto{1}};
    // The struct does carry a size, so a count of 0 shows that the step skipped it and not that it
    // had nothing to write.
    grava(e);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_TAMANHO where ID_ESTOQUE = 10")).toInt(), 0);
    Roteiro roteiro;
    EXPECT_FALSE(ValidaRestaurante(conn(), e, 10, roteiro).has_value());
    // no restaurant query runs: a connection never opened is not even touched
    platform::db::Connection fechada;
    // A query needs an open connection, so these calls have to return before they reach one.
    EXPECT_NO_THROW({
        EXPECT_TRUE(CarregaAbaRestaurante(fechada, 10, 1, 0).favoritos.empty());
        EXPECT_TRUE(LeFavoritos(fechada).empty());
        EXPECT_TRUE(LeCategorias(fechada).empty());
        EXPECT_FALSE(ValidaRestaurante(fechada, e, 10, roteiro).has_value());
        EXPECT_TRUE(ConfereTipoItemFichaTecnica(fechada, 20, 1, 0).isEmpty());
        EXPECT_TRUE(ValidaFichaComComposicao(fechada, 10).isEmpty());
        EXPECT_TRUE(ValidaTamanhoComComposicao(fechada, 10, false).isEmpty());
        EXPECT_TRUE(ComponeKit(fechada, 10, false).isEmpty());
        EXPECT_FALSE(UsadoEmFichaTecnica(fechada, 20));
    });
    // Covers both ValidaRestaurante calls above: neither asked anything.
    EXPECT_TRUE(roteiro.perguntas.isEmpty());
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

// The tab's rows go into the product's own save: a new product gets its sizes, sheet and questions in the
// transaction that inserts it.
TEST_F(RestaurantTabTest, TheProductSaveWritesTheRowsOfANewProduct)
{
    auto c = NovoProduto(conn(), 2, false);
    c.estoque.descricao = QStringLiteral("X-TUDO");
    c.estoque.idTipoItem = 0;
    c.estoque.prcVenda = Currency(25);
    // The product record holds the group as well; d receives the same one through CarregaTamanhos
    // below.
    c.estoque.idFavorito = 1;
    c.atual().cst = QStringLiteral("000");
    c.atual().codNcm = QStringLiteral("10063021");
    TDadosRestaurante d = CarregaAbaRestaurante(conn(), 0, 0, 0);
    // recarregou tells that the size list was rebuilt; without that, tamanhos[1] below would not
    // exist.
    ASSERT_TRUE(CarregaTamanhos(conn(), d, 1).recarregou);
    d.tamanhos[1].status = QStringLiteral("A");
    d.tamanhos[1].prcVenda = Currency(30);
    d.ficha = {item(20, 1, Currency(2)), item(21, 2, Currency(6))};
    // Size 0 makes the question valid for all sizes, and it must come back as one row with size 0,
    // not as one row per size.
    DefinePergunta(d, {1, QStringLiteral("Ponto")}, 0);
    TContextoGravacaoProduto ctx;
    ctx.conexao = &conn();
    ctx.idFuncionario = 1;
    ctx.build = QStringLiteral("2024.1.76.0");
    ctx.esperaBloqueioSegundos = 1;
    // d has no product key at this point. The rows reach the new product because the save hands
    // the key it has just created to this step, in the place where grava() passes d.idEstoque.
    ctx.etapasComplementares.push_back(GravaDadosRestaurante(d, 2));
    const TResultadoGravacao r = GravaProduto(c, ctx);
    ASSERT_TRUE(r.sucesso) << r.erroPrincipal.toStdString() << r.erroLinha.toStdString();
    // The save writes the new key back into c, and the reload depends on it.
    const int id = c.estoque.idEstoque;
    const TDadosRestaurante lido = CarregaAbaRestaurante(conn(), id, 1, 0);
    ASSERT_EQ(lido.tamanhos.size(), 2u);
    EXPECT_EQ(lido.tamanhos[0].status, QStringLiteral("I"));
    EXPECT_EQ(lido.tamanhos[1].prcVenda, Currency(30));
    EXPECT_EQ(lido.ficha.size(), 2u);
    ASSERT_EQ(lido.perguntas.size(), 1u);
    EXPECT_EQ(lido.perguntas[0].idTamanho, 0);
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

// The group list, the categories a pizza group offers, the grid/size conflict, the unavailable-size label and
// the item-type change of a sheet ingredient.
class RestaurantGroupsTest : public RestaurantTabTest
{
protected:
    void SetUp() override
    {
        RestaurantTabTest::SetUp();
        // Emptied before the inserts, so the three categories below are the whole list and the
        // tests can count on 3.
        TestDatabase::instance().emptyTables(
            {"TB_PREVENDA_CATEG_ADICIONAL", "TB_BRASK_CATEG_PIZZA", "TB_EST_FICHATECNICA"});
        // Key order and name order differ: sorted by description the keys run 5, 3, 7, so a list
        // sorted by key would be noticed.
        for (const auto &[id, nome] :
             {std::pair{3, "Massas"}, std::pair{5, "Bordas"}, std::pair{7, "Molhos"}})
            exec(QStringLiteral("insert into TB_PREVENDA_CATEG_ADICIONAL (ID_CATEGORIA, DESCRICAO) values "
                                "(%1, '%2')")
                     .arg(id)
                     .arg(QString::fromUtf8(nome)));
        // Group 3 is linked to categories 3 and 5. Category 7 stays outside, as the one a product
        // of this group may not keep.
        exec(QStringLiteral(
            "insert into TB_BRASK_CATEG_PIZZA (ID_CATEGORIA, ID_FAVORITO, TIPO) values (3, 3, 1)"));
        exec(QStringLiteral(
            "insert into TB_BRASK_CATEG_PIZZA (ID_CATEGORIA, ID_FAVORITO, TIPO) values (5, 3, 2)"));
    }
    // Reduces a list to its keys in the order given, so one comparison checks both content and
    // sorting.
    static QList<int> ids(const std::vector<TCategoriaAdicional> &l)
    {
        QList<int> r;
        for (const auto &c : l)
            r << c.idCategoria;
        return r;
    }
};

// Group 9 is marked with COMBOKIT 'S' and has to be left out, so the count stays at the four
// seeded groups.
TEST_F(RestaurantGroupsTest, ComboKitGroupsAreNotOffered)
{
    exec(QStringLiteral("insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA, COMBOKIT) values "
                        "(9, 'Combo família', 'N', 'S')"));
    const auto favoritos = LeFavoritos(conn());
    EXPECT_EQ(favoritos.size(), 4u);
    for (const auto &f : favoritos)
        EXPECT_NE(f.idFavorito, 9);
}

TEST_F(RestaurantGroupsTest, APizzaGroupOffersItsOwnCategories)
{
    // A pizza group without linked categories, for the case where nothing has been configured yet.
    exec(QStringLiteral(
        "insert into TB_PREVENDA_FAVORITOS (ID_FAVORITO, DESCRICAO, PIZZA) values (6, 'Pizzas doces', 'S')"));
    const auto todas = LeCategorias(conn());
    ASSERT_EQ(todas.size(), 3u);

    TDadosRestaurante pizza = CarregaAbaRestaurante(conn(), 0, 3, 7);
    // The call also changes its first argument: a category outside the group's list is set to 0
    // and reported in categoriaLimpa. Here 7 is not among 5 and 3.
    auto c = FiltraCategoriasGrupo(pizza, todas);
    EXPECT_EQ(ids(c.lista), (QList<int>{5, 3})); // by description: Bordas, Massas
    EXPECT_EQ(c.legenda,
              QStringLiteral("Controle de Pizza. Escolha entre as categorias de massas, bordas e sabores"));
    EXPECT_TRUE(c.categoriaLimpa); // "Molhos" is not a category of the group
    EXPECT_EQ(pizza.idCategoria, 0);

    pizza.idCategoria = 5;
    c = FiltraCategoriasGrupo(pizza, todas);
    EXPECT_FALSE(c.categoriaLimpa);
    EXPECT_EQ(pizza.idCategoria, 5);

    TDadosRestaurante semCategorias = CarregaAbaRestaurante(conn(), 0, 6, 7);
    // Without links the full list is offered, so category 7 may stay and the label asks for the
    // configuration instead.
    c = FiltraCategoriasGrupo(semCategorias, todas);
    EXPECT_EQ(c.lista.size(), 3u);
    EXPECT_EQ(c.legenda,
              QStringLiteral("Controle de Pizza. Configure as categorias de massas, bordas e sabores"));
    EXPECT_FALSE(c.categoriaLimpa);

    TDadosRestaurante lanches = CarregaAbaRestaurante(conn(), 0, 1, 7);
    // A group that is not a pizza group gets the full list and no label.
    c = FiltraCategoriasGrupo(lanches, todas);
    EXPECT_EQ(c.lista.size(), 3u);
    EXPECT_TRUE(c.legenda.isEmpty());
}

// Sizes on the group and a grid on the product exclude each other. The rule is checked from three
// sides: the conflict function, the change of group and the save.
TEST_F(RestaurantGroupsTest, AGridProductCannotBeSoldBySize)
{
    const std::vector<TTamanhoProduto> tamanhos{TTamanhoProduto{1}};
    struct Caso
    {
        // In order: the group has sizes, it is a pizza group, the product is a grid product
        // already, "Grade" is being chosen right now.
        bool comTamanhos, pizza, grade, escolhendo;
        QString mensagem;
    };
    // Being a grid product or just choosing "Grade" is enough for a conflict. In the second case
    // sizes and pizza are both set, and the pizza text is the one given.
    const Caso casos[] = {
        {true, false, false, true,
         QStringLiteral("Grade não pode ser usado com Grupo de Favoritos com controle de Tamanho.")},
        {true, true, true, false,
         QStringLiteral("Grupo de Favoritos com controle de Pizza não pode ser usado com Grade.")},
        {true, false, false, false, QString()}, // neither a grid product nor "Grade" chosen
        {false, false, true, true, QString()},  // the group has no sizes
    };
    for (const auto &c : casos)
        EXPECT_EQ(GradeConflitaTamanho(c.comTamanhos ? tamanhos : std::vector<TTamanhoProduto>{}, c.pizza,
                                       c.grade, c.escolhendo),
                  c.mensagem);

    // choosing a sized group for a grid product is refused and the group stays
    TDadosRestaurante d = CarregaAbaRestaurante(conn(), 0, 2, 0);
    // Group 2 has no sizes, so the size list is empty before the refused change and must still be
    // empty after it.
    d.produtoGrade = true;
    const TTrocaGrupo r = CarregaTamanhos(conn(), d, 1);
    EXPECT_EQ(r.recusa,
              QStringLiteral("Grupo de Favoritos com controle de Tamanho não pode ser usado com Grade."));
    EXPECT_FALSE(r.recarregou);
    EXPECT_EQ(d.idFavorito, 2);
    EXPECT_TRUE(d.tamanhos.empty());

    // the save refuses a grid product that has sizes, on the group
    TDadosRestaurante comTamanhos = CarregaAbaRestaurante(conn(), 10, 1, 0);
    comTamanhos.produtoGrade = true;
    Roteiro roteiro;
    const auto recusa = ValidaRestaurante(conn(), comTamanhos, 10, roteiro);
    ASSERT_TRUE(recusa.has_value());
    // foco names the control to go back to.
    EXPECT_EQ(recusa->foco, QStringLiteral("DBLFavoritos"));
    EXPECT_TRUE(roteiro.perguntas.isEmpty());

    DefineBraskNovo(false);
    // The rule applies only while the module is on, so sizes together with a grid give no message
    // here.
    EXPECT_TRUE(GradeConflitaTamanho(tamanhos, false, true, true).isEmpty());
}

TEST_F(RestaurantGroupsTest, AnUnavailableSizeIsMarked)
{
    TDadosRestaurante d = CarregaAbaRestaurante(conn(), 10, 1, 0);
    ASSERT_EQ(d.tamanhos.size(), 2u);
    d.tamanhos[0].status = QStringLiteral("A");
    EXPECT_FALSE(TamanhoIndisponivel(d, 1));
    EXPECT_TRUE(TamanhoIndisponivel(d, 2));
    EXPECT_FALSE(TamanhoIndisponivel(d, 0)); // "<TODOS>" or no size
}

TEST_F(RestaurantGroupsTest, ASheetIngredientKeepsATypeTheSheetsAllow)
{
    // "Pão" (type 1) is an ingredient of the X-Salada's sheet
    exec(QStringLiteral("insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD, ORDEM) values "
                        "(10, 20, 1, 1)"));
    const QString recusa =
        QStringLiteral("Item está sendo usado em Ficha Técnica.\r\nTipo de Item não pode ser alterado.");
    // The arguments after the connection are the product, its loaded type and its new type. The
    // refusal needs all of these: the product is in a sheet, the loaded type is allowed in sheets
    // and the new one is not.
    EXPECT_EQ(ConfereTipoItemFichaTecnica(conn(), 20, 1, 0), recusa);
    EXPECT_TRUE(ConfereTipoItemFichaTecnica(conn(), 20, 1, 2).isEmpty()); // still allowed in sheets
    EXPECT_TRUE(ConfereTipoItemFichaTecnica(conn(), 20, 1, 1).isEmpty()); // unchanged
    EXPECT_TRUE(ConfereTipoItemFichaTecnica(conn(), 21, 1, 0).isEmpty()); // not an ingredient
    EXPECT_TRUE(ConfereTipoItemFichaTecnica(conn(), 20, 0, 4).isEmpty()); // loaded type not allowed

    // the product save's first check puts the loaded type back
    TCadastroProduto c;
    c.estoque.idEstoque = 20;
    c.estoque.idTipoItem = 0;
    c.estoque.descricao = QStringLiteral("Pão");
    // The loaded state is a copy of the current one with just the type changed, so the step from 1
    // to 0 is the only difference between them.
    c.carregado = c.estoque;
    c.carregado->idTipoItem = 1;
    TContextoChecagemProduto ctx;
    ctx.conexao = &conn();
    // The product checks get the sheet rule as a callback, called with the product key, the loaded
    // type and the chosen type.
    ctx.confereTipoItem = [this](int id, int antes, int depois) {
        return ConfereTipoItemFichaTecnica(conn(), id, antes, depois);
    };
    const auto falha = ValidaCadastroProduto(c, ctx);
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->mensagem, recusa);
    EXPECT_EQ(falha->foco, QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    EXPECT_EQ(c.estoque.idTipoItem, 1);

    DefineBraskNovo(false);
    EXPECT_TRUE(ConfereTipoItemFichaTecnica(conn(), 20, 1, 0).isEmpty());
}

} // namespace
} // namespace tavil::test
