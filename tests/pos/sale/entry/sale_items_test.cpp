/*
 * Types commands into a sale the way a cashier would and checks what each one leaves behind: the
 * result code, the open items, the receipt lines and the messages shown. TEntradaItem takes the
 * command and acts on the TVendaPdv it was built on, which reads products, stock and lots from the
 * test database. Questions are answered from a queue in the message hook, and the supervisor and
 * composition dialogs are callbacks on the sale. The fixture opens a sale for each test, while the
 * database is seeded once for the suite, so changes to stock or flags have to be undone. The
 * closing test builds an item straight from a product row, without a sale.
 */
#include "../routines/routines_fixture.h"

#include "entry_values.h"
#include "pos/sale/entry/item_entry.h"
#include "pos/sale/promotions/promotion_engine.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/stock_locations.h"
#include "support/recording_message_hook.h"

using namespace rotinas_teste;
using tavil::platform::AnswerNo;
using tavil::platform::AnswerYes;
using tavil::platform::Currency;
using namespace tavil::pos;

namespace {

// Sets stock, reserve and price of a seeded product. One id serves both tables because these
// products have the same identifier and stock number. The comma in qtd and preco becomes the point
// the database expects; reserva is passed as written.
void Estoque(int id, const char *qtd, const char *preco, const char *reserva = "0")
{
    executa(QStringLiteral(
                "update TB_EST_PRODUTO set QTD_ATUAL = :Q, QTD_RESERV = :R where ID_IDENTIFICADOR = :I"),
            {QString::fromLatin1(qtd).replace(u',', u'.'), QString::fromLatin1(reserva), id});
    executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = :P where ID_ESTOQUE = :I"),
            {QString::fromLatin1(preco).replace(u',', u'.'), id});
}

class VendaTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_LOTE"), QStringLiteral("TB_ESTOQUE_PRECOS"), QStringLiteral("TB_EST_PRODUTO"),
             QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE"),
             QStringLiteral("TB_UNI_MEDIDA")});
        produto({123, QStringLiteral("ARROZ TIPO 1"), QStringLiteral("7891234567895")});
        produto({124, QStringLiteral("FEIJAO"), QStringLiteral("7890000000124"), QString(),
                 QStringLiteral("PC")});
        produto(
            {125, QStringLiteral("PREGO"), QStringLiteral("7890000000125"), QString(), QStringLiteral("U")});
        produto({126, QStringLiteral("REMEDIO"), QStringLiteral("7890000000126")});
        produto({127, QStringLiteral("BRINDE"), QStringLiteral("7890000000127")});
        produto({128, QStringLiteral("CHOCOLATE"), QStringLiteral("7890000000128")});
        // PC is the only unit with a row here, and it forbids fractions. A unit with no row allows
        // them, which is why 1,5 of product 125, in unit U, can be sold.
        executa(QStringLiteral("insert into TB_UNI_MEDIDA (UNIDADE, VENDA_FRACIONADA) values ('PC', 'N')"));
        Estoque(123, "10", "4");
        Estoque(124, "100", "4");
        Estoque(125, "100", "1,5");
        Estoque(126, "15", "2");
        // A price of 0 leaves a value sale nothing to divide by.
        Estoque(127, "5", "0");
        Estoque(128, "50", "10");
        // Product 126 is sold by lot. Its two lots hold 5 and 10, together its stock of 15, and
        // expire 30 and 60 days from today, so both are in date whenever the suite runs.
        executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOTE_VENDA = 'S', BAIXA_LOTE_PDV = 'A' "
                               "where ID_IDENTIFICADOR = 126"));
        executa(
            QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                           "values (1, 126, 'L1', dateadd(30 day to current_date), 5)"));
        executa(
            QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                           "values (2, 126, 'L2', dateadd(60 day to current_date), 10)"));
        // A special price of 8 against the product's own 10, in a row that gives no start or end
        // date.
        executa(QStringLiteral("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, PERIODO) values "
                               "(128, 8, 'N')"));
    }

    void SetUp() override
    {
        // With negative stock forbidden the stock checks run, so a test that wants to sell beyond
        // the stock has to turn this on.
        parametros.estoqueNegativo = false;
        abre();
    }

    // Replaces the current sale with an empty one. Tests call it again after changing parametros,
    // and because the entry object is built on the sale, it has to be replaced together with it.
    // Anything set on the old sale or entry, such as a callback or a changed price, is gone
    // afterwards.
    void abre()
    {
        venda = std::make_unique<TVendaPdv>(conexao(), parametros);
        // The callbacks read the fixture's members when they are called, so a test may change
        // autoriza or senhaValida after the sale is open.
        venda->acoes().autoriza = [this](int, Currency) { return autoriza; };
        venda->acoes().senhaSupervisor = [this] { return senhaValida; };
        venda->AbreVenda();
        entrada = std::make_unique<TEntradaItem>(*venda, pesquisa);
    }

    // The result says what became of the command: Registrado, Cancelado, Recusado with a message,
    // Ignorado when the item was dropped, NaoEncontrado, or Nada when the supervisor did not allow
    // it.
    TResultadoEntrada digita(const char *texto)
    {
        entrada->comando = QString::fromUtf8(texto);
        return entrada->TentaRegistrarItem();
    }

    TItensVendaAberta &itens() { return venda->gravacao().Aberta.itens; }
    Currency subtotal() { return venda->SubTotal(); }

    TParametrosVenda parametros;
    bool autoriza = true;
    bool senhaValida = false;
    // Members are destroyed in reverse order, so the entry object goes before the sale and the
    // product search it was built on.
    TPesquisaProdutoPdv pesquisa{conexao()};
    std::unique_ptr<TVendaPdv> venda;
    std::unique_ptr<TEntradaItem> entrada;
    // Installed before the test body runs. It records each message instead of showing it, and
    // answers questions from its answers queue.
    std::shared_ptr<tavil::test::RecordingMessageHook> hook = tavil::test::RecordingMessageHook::install();
};

TEST_F(VendaTest, ItemsCancellationAndTotals)
{
    EXPECT_EQ(digita("7891234567895"), TResultadoEntrada::Registrado);
    EXPECT_EQ(digita("2*124"), TResultadoEntrada::Registrado);
    EXPECT_EQ(digita("1.5*125"), TResultadoEntrada::Registrado);
    EXPECT_EQ(itens().quantidade(), 3);
    // 1 x 4,00 + 2 x 4,00 + 1,5 x 1,50 = 14,25.
    EXPECT_EQ(subtotal(), C("14,25"));
    // The unit of one character shows as "UN"; the item keeps its own.
    EXPECT_EQ(LeLinhaCupom(venda->cupom().linhas().at(2)).medida, QStringLiteral("UN"));
    EXPECT_EQ(itens().linhas.back().unidade, QStringLiteral("U"));
    // The open item keeps the bar code on 14 digits, so this one of 13 gets a zero in front.
    EXPECT_EQ(itens().linhas.back().aberto.codigoBarras, QStringLiteral("07890000000125"));

    EXPECT_EQ(digita("-3"), TResultadoEntrada::Cancelado);
    // Item 3 was worth 2,25, and the receipt gets a line of -2,25 for it as its newest line.
    EXPECT_EQ(subtotal(), C("12"));
    EXPECT_EQ(venda->cupom().linhas().last(),
              MontaLinhaCupom(QString(), QString(), QStringLiteral("-2,25"), QString(), QString(), QString(),
                              QStringLiteral("Cancelado o item \"003\"")));
    EXPECT_EQ(digita("-3"), TResultadoEntrada::Recusado);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Este item já foi cancelado na venda."));
    // Only the last three digits count, so "-1002" cancels item 2, worth 8,00.
    EXPECT_EQ(digita("-1002"), TResultadoEntrada::Cancelado);
    EXPECT_EQ(subtotal(), C("4"));
    // The count takes in only the items not cancelled. It is 1 here, but the next item is still
    // number 004, so the count cannot be used to number items.
    EXPECT_EQ(itens().quantidade(), 1);
    // Item numbers never go back.
    EXPECT_EQ(digita("124"), TResultadoEntrada::Registrado);
    EXPECT_EQ(LeLinhaCupom(venda->cupom().linhas().last()).item, QStringLiteral("004"));
}

// The header's promotion discount is summed again from the check rows a promotion consumed at every
// recomputation (an item rung up after a closing was left keeps it); a cancellation, which starts the check
// again, takes it back to 0.
TEST_F(VendaTest, TheRecomputationSumsThePromotionDiscountOfTheConsumedRows)
{
    EXPECT_EQ(digita("3*125"), TResultadoEntrada::Registrado);
    promocoes::TPromocoesVigentes leva3paga2;
    leva3paga2.promocoes.push_back({1, QStringLiteral("LLEVA_PAGA"), C("3"), C("2"), Currency(), 999});
    // The promotion refers to its products by bar code on 14 digits, the form the open items keep,
    // so the 13-digit code is widened first.
    leva3paga2.itens.push_back({promocoes::Codigo14(QStringLiteral("7890000000125")), 1, Currency()});
    venda->promocoes.Carrega(leva3paga2);
    venda->promocoes.VerificaPromocoes();
    // Take 3, pay 2: one of the three units at 1,50 is free. The promotions have to be loaded
    // before they are checked.
    ASSERT_EQ(venda->promocoes.DescontoPromocoes(), C("1,5"));
    EXPECT_EQ(digita("124"), TResultadoEntrada::Registrado);
    EXPECT_DOUBLE_EQ(venda->gravacao().Aberta.cabecalho.descontoPromocoes, 1.5);
    // The cancelled item is not the one in the promotion, and still the discount goes to 0,
    // because the check starts over for the whole sale.
    EXPECT_EQ(digita("-2"), TResultadoEntrada::Cancelado);
    EXPECT_DOUBLE_EQ(venda->gravacao().Aberta.cabecalho.descontoPromocoes, 0.0);
}

TEST_F(VendaTest, CancellationAsksTheSupervisorAsTheParameterSays)
{
    const struct
    {
        const char *senha;
        bool autoriza;
        TResultadoEntrada esperado;
    } casos[] = {{"", false, TResultadoEntrada::Nada},
                 {"S", false, TResultadoEntrada::Nada},
                 {"N", false, TResultadoEntrada::Cancelado},
                 {"", true, TResultadoEntrada::Cancelado}};
    for (const auto &c : casos) {
        parametros.senhaCancelamentoItem = QString::fromLatin1(c.senha);
        autoriza = c.autoriza;
        // Each row starts a new sale, so "-1" refers to the item registered just before it.
        abre();
        ASSERT_EQ(digita("124"), TResultadoEntrada::Registrado);
        EXPECT_EQ(digita("-1"), c.esperado) << c.senha << c.autoriza;
    }
}

TEST_F(VendaTest, ValueSaleAndFractions)
{
    // The quantity comes from the price: 10 / 4,00 = 2,5.
    EXPECT_EQ(digita("10$123"), TResultadoEntrada::Registrado);
    EXPECT_EQ(itens().linhas.back().quantidade, C("2,5"));
    // The same 2,5 is refused for unit PC, although the cashier typed a value and no quantity.
    EXPECT_EQ(digita("10$124"), TResultadoEntrada::Recusado);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é permitida a venda fracionada para a unidade de medida PC."));
    EXPECT_EQ(digita("100000*124"), TResultadoEntrada::Recusado);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Quantidade lançada acima do permitido."));
    EXPECT_EQ(digita("10$127"), TResultadoEntrada::Recusado);
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgPrecoZeradoPorValor));
    EXPECT_EQ(digita("2*"), TResultadoEntrada::Recusado);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Item não informado.\rInforme-o novamente."));
    // None of the refused commands left an item behind; only the first sale of 2,5 is there.
    EXPECT_EQ(itens().quantidade(), 1);
}

TEST_F(VendaTest, ShortStockAsksAndDropsTheItem)
{
    ASSERT_EQ(digita("8*123"), TResultadoEntrada::Registrado);
    // No repeats the question and Yes drops the item, hence two recorded entries for one command.
    hook->answers = {AnswerNo, AnswerYes};
    EXPECT_EQ(digita("3*123"), TResultadoEntrada::Ignorado);
    ASSERT_EQ(hook->entries().size(), 2u);
    const QString pergunta = hook->entries().back().text;
    EXPECT_TRUE(
        pergunta.startsWith(QStringLiteral("Não existe quantidade suficiente disponível em estoque.")));
    // The stock is 10, but the 8 already on this open sale are taken off, which leaves 2 for a
    // request of 3.
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Quantidade disponível no estoque: 2,00")))
        << pergunta.toStdString();
    EXPECT_EQ(itens().quantidade(), 1);
    // With negative stock allowed no check runs.
    parametros.estoqueNegativo = true;
    abre();
    EXPECT_EQ(digita("30*123"), TResultadoEntrada::Registrado);
}

TEST_F(VendaTest, ReserveLevels)
{
    // With 10 in stock and 3 reserved, 7 are free. Selling 8 fits the stock but cuts into the
    // reserve, which is the case the levels treat differently.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_RESERV = 3 where ID_IDENTIFICADOR = 123"));
    const struct
    {
        int nivel;
        int resposta;
        bool senha;
        bool pergunta;
        TResultadoEntrada esperado;
    } casos[] = {{0, AnswerNo, false, false, TResultadoEntrada::Registrado},
                 {1, AnswerYes, false, true, TResultadoEntrada::Registrado},
                 {1, AnswerNo, false, true, TResultadoEntrada::Ignorado},
                 {2, AnswerYes, false, true, TResultadoEntrada::Ignorado},
                 {2, AnswerYes, true, true, TResultadoEntrada::Registrado}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nivel);
        parametros.nivelReserva = c.nivel;
        senhaValida = c.senha;
        abre();
        // The hook is shared by all rows, so earlier messages are cleared and the answer is queued
        // anew; otherwise the check on the first entry would read an older question.
        hook->clear();
        hook->answers = {c.resposta};
        EXPECT_EQ(digita("8*123"), c.esperado);
        EXPECT_EQ(!hook->entries().empty(), c.pergunta);
        if (c.pergunta) {
            EXPECT_TRUE(hook->entries().front().text.startsWith(QStringLiteral(
                "Existe quantidade em estoque mas está RESERVADA.\r\r\rCódigo do produto: 123")));
        }
    }
    // The reserve lives in the suite's shared data; left at 3, it would lower the free stock of
    // product 123 for the other tests.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_RESERV = 0 where ID_IDENTIFICADOR = 123"));
}

TEST_F(VendaTest, DiscountsAndSurcharges)
{
    // F8 10 %: a discount line after the item.
    venda->iTipoDescAcre = 1;
    // The type decides how this number is read: with 1 it is a percentage, with 2 a discount in
    // money and with 4 a surcharge in money. Here 2 x 4,00 less 10 % is 7,20.
    venda->rDescontoAcrescimo = C("10");
    ASSERT_EQ(digita("2*124"), TResultadoEntrada::Registrado);
    EXPECT_EQ(subtotal(), C("7,2"));
    EXPECT_EQ(venda->cupom().linhas().last(),
              MontaLinhaCupom(QString(), QString(), QStringLiteral("-0,80"), QString(), QString(), QString(),
                              QString::fromUtf8(kDescricaoDescontoItem)));
    // Registering the item uses the choice up. If it stayed set, the next item would be discounted
    // as well.
    EXPECT_EQ(venda->iTipoDescAcre, 0);
    // A 2,00 surcharge is folded into the unit price.
    venda->iTipoDescAcre = 4;
    venda->rDescontoAcrescimo = C("2");
    ASSERT_EQ(digita("2*124"), TResultadoEntrada::Registrado);
    // The 2,00 is for the whole line, so each of the two units rises by 1,00, from 4 to 5. The
    // line is worth 10, and 7,20 + 10 = 17,20.
    EXPECT_EQ(itens().linhas.back().unitario, C("5"));
    EXPECT_EQ(subtotal(), C("17,2"));
    // A discount equal to the line total asks; No drops the item.
    venda->iTipoDescAcre = 2;
    venda->rDescontoAcrescimo = C("8");
    hook->clear();
    hook->answers = {AnswerNo};
    EXPECT_EQ(digita("2*124"), TResultadoEntrada::Ignorado);
    EXPECT_TRUE(hook->entries().front().text.startsWith(
        QStringLiteral("O valor desejado para desconto é maior que o preço total do produto.")));
    EXPECT_EQ(itens().quantidade(), 2);
    // A value discount the supervisor refuses: Yes drops the discount, the item goes on.
    venda->iTipoDescAcre = 2;
    venda->rDescontoAcrescimo = C("1");
    // This takes effect on the sale already open, because the callback reads the member at the
    // moment of the call.
    autoriza = false;
    hook->clear();
    hook->answers = {AnswerYes};
    EXPECT_EQ(digita("2*124"), TResultadoEntrada::Registrado);
    EXPECT_TRUE(
        hook->entries().front().text.contains(QStringLiteral("superior ao permitido pelo supervisor")));
    // The item went in at its full 2 x 4,00: 17,20 + 8 = 25,20.
    EXPECT_EQ(subtotal(), C("25,2"));
}

TEST_F(VendaTest, PromotionalPriceReplacesThePriceAndBlocksDiscounts)
{
    ASSERT_EQ(digita("128"), TResultadoEntrada::Registrado);
    EXPECT_EQ(itens().linhas.back().unitario, C("8"));
    parametros.bloqueiaDescontoPromocao = true;
    abre();
    // Set after abre(), which makes a new entry object. A typed price of 7 is below the special
    // price of 8, so it counts as a discount on a promoted item and is refused.
    entrada->ValorUnitarioAlterado = C("7");
    hook->clear();
    EXPECT_EQ(digita("128"), TResultadoEntrada::Recusado);
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("Produto em Promoção!\rNão é permitido o desconto sobre o item."));
    EXPECT_EQ(itens().quantidade(), 0);
}

TEST_F(VendaTest, LotsTakenInExpiryOrder)
{
    const struct
    {
        const char *quantidade;
        // 7 is 5 from the first lot, which empties it, and 2 from the second. For 20 the lots hold
        // only 15, and the last one takes all the rest: 15, although it has 10.
        const char *primeiro, *segundo;
    } casos[] = {{"7", "5", "2"}, {"20", "5", "15"}};
    for (const auto &c : casos) {
        // Needed for the row of 20, which is more than the stock of 15.
        parametros.estoqueNegativo = true;
        abre();
        ASSERT_EQ(digita((std::string(c.quantidade) + "*126").c_str()), TResultadoEntrada::Registrado);
        const std::vector<TLoteItemVendaPdv> lote = venda->gravacao().Aberta.itens.linhas.at(0).lotes;
        ASSERT_EQ(lote.size(), 2u);
        EXPECT_EQ(lote[0].idLote, 1);
        EXPECT_EQ(lote[0].quantidade, C(c.primeiro));
        EXPECT_EQ(lote[1].quantidade, C(c.segundo));
    }
    // Cancelling the item takes its lots away.
    EXPECT_EQ(digita("-1"), TResultadoEntrada::Cancelado);
    // Checked on the sale of the last row, where lot 1 had given 5 units before the cancellation.
    EXPECT_EQ(venda->gravacao().Aberta.itens.QuantidadeDoLote(1), Currency());
}

// A product's lots as the sale reads them: by expiry either way, and the available ones only (a quantity left
// and not expired; a lot without expiry is kept) for the composition's picker.
TEST_F(VendaTest, ProductLotsByExpiryAndTheAvailableOnes)
{
    // Each tuple is lot, product, number, expiry and quantity: one good lot, one with nothing
    // left, one long expired and one without expiry. The fixed years lie far enough away to keep
    // these roles.
    for (const char *valores : {"(11, 127, 'V', '2999-12-31', 3)", "(12, 127, 'Z', '2999-06-30', 0)",
                                "(13, 127, 'X', '2000-01-01', 4)", "(14, 127, 'N', null, 2)"})
        executa(
            QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                           "values ") +
            QLatin1String(valores));
    const auto ids = [](const std::vector<TLoteProduto> &lotes) {
        std::vector<int> r;
        for (const TLoteProduto &l : lotes)
            r.push_back(l.id);
        return r;
    };
    const std::vector<TLoteProduto> todos = LotesDoProduto(conexao(), 127, {});
    // Without an expiry a lot sorts as the earliest: first in ascending order and last in the
    // descending one below.
    EXPECT_EQ(ids(todos), (std::vector<int>{14, 13, 12, 11}));
    ASSERT_EQ(todos.size(), 4u);
    EXPECT_FALSE(todos[0].validade.isValid());
    EXPECT_EQ(todos[0].numero, QStringLiteral("N"));
    EXPECT_EQ(todos[0].idProduto, 127);
    EXPECT_EQ(todos[3].validade, QDate(2999, 12, 31));
    EXPECT_EQ(todos[3].quantidade, C("3"));
    EXPECT_EQ(ids(LotesDoProduto(conexao(), 127, {.validadeDecrescente = true})),
              (std::vector<int>{11, 12, 13, 14}));
    // Lot 12 falls out because its quantity is 0 and lot 13 because it expired; lot 14 stays and
    // comes first.
    EXPECT_EQ(ids(LotesDoProduto(conexao(), 127, {.somenteDisponiveis = true})), (std::vector<int>{14, 11}));
    // A product without lots gives an empty list.
    EXPECT_TRUE(LotesDoProduto(conexao(), 123, {}).empty());
}

TEST_F(VendaTest, ProductNotFoundAsksUntilYes)
{
    // Each No asks again, so the queue has to end with a Yes for the entry to give up and return
    // NaoEncontrado.
    hook->answers = {AnswerNo, AnswerNo, AnswerYes};
    EXPECT_EQ(digita("NADA ASSIM"), TResultadoEntrada::NaoEncontrado);
    EXPECT_EQ(hook->entries().size(), 3u);
    EXPECT_EQ(hook->entries().back().text, QString::fromUtf8(kMsgProdutoNaoEncontrado));
}

TEST_F(VendaTest, ControlledLocationsFollowTheItem)
{
    // The suite's setup does not empty the location tables, so old links are removed here, and the
    // location is written in a way that works whether or not it already exists.
    executa(QStringLiteral("delete from TB_EST_PRODUTO_LOCAIS"));
    executa(
        QStringLiteral("update or insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (7, 'DEPOSITO') "
                       "matching (ID_LOCAL)"));
    executa(
        QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, "
                       "QTD_LOCAL, LOCAL_PADRAO) values (70, 124, 7, 100, 'S')"));
    executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOCAIS = 'S' where ID_IDENTIFICADOR = 124"));
    ASSERT_EQ(digita("123"), TResultadoEntrada::Registrado);
    ASSERT_EQ(digita("3*124"), TResultadoEntrada::Registrado);
    // Held by reference, so the checks after the cancellation see the sale's current list and not
    // a copy of it.
    const auto &locais = venda->gravacao().prodLocais->produtoLocais;
    ASSERT_EQ(locais.size(), 1u);
    EXPECT_EQ(locais[0]->idLocal, 7);
    // The link is the item's number on the sale: 124 was entered second, after a product that adds
    // no location row.
    EXPECT_EQ(locais[0]->idVinculoAlteracao, 2);
    EXPECT_EQ(locais[0]->qtdMovimentar, C("3"));
    EXPECT_EQ(digita("-2"), TResultadoEntrada::Cancelado);
    // Cancelling does not remove the row. It stays in the list, with its link set to -1 and marked
    // as excluded, so code that walks the list has to look at the mark.
    EXPECT_EQ(locais[0]->idVinculoAlteracao, -1);
    EXPECT_EQ(locais[0]->excluido, QStringLiteral("S"));
    // Undoes the flag, since other tests sell product 124 from the same shared data.
    executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOCAIS = 'N' where ID_IDENTIFICADOR = 124"));
}

TEST_F(VendaTest, CompositionChoiceSwitchesOnlyWithAutomaticComposition)
{
    // Without automatic composition the switch does nothing: it returns false and shows no
    // message.
    EXPECT_FALSE(venda->AlternaSelecaoComposicao());
    EXPECT_TRUE(hook->texts().isEmpty());
    parametros.composicaoAuto = true;
    abre();
    int pedidos = 0;
    // Stands in for the composition dialog. Its return value decides the item's fate: 2 drops it,
    // and 3 in the next test lets it be registered.
    venda->acoes().composicao = [&](int id, Currency quantidade, bool producao, int &) {
        ++pedidos;
        EXPECT_EQ(id, 124);
        EXPECT_EQ(quantidade, C("2"));
        EXPECT_FALSE(producao);
        return 2; // cancelled: the item is dropped
    };
    EXPECT_TRUE(venda->AlternaSelecaoComposicao());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Seleção de itens da composição ativada.\r\nLance o item composto."));
    EXPECT_EQ(digita("2*124"), TResultadoEntrada::Ignorado);
    EXPECT_EQ(pedidos, 1);
    // The switch lasts one item.
    EXPECT_FALSE(venda->bMontarComposicao);
    // The same command now registers without calling the dialog; pedidos stays at 1 because the
    // first item turned the switch off, even though it was dropped.
    EXPECT_EQ(digita("2*124"), TResultadoEntrada::Registrado);
    EXPECT_EQ(pedidos, 1);
    // The first call turns the choice on and the second turns it off, so the last message is the
    // one for off.
    venda->AlternaSelecaoComposicao();
    venda->AlternaSelecaoComposicao();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Seleção de itens da composição desativada."));
}

TEST_F(VendaTest, ShortStockOfAComposedProductAsksForProduction)
{
    parametros.composicaoAuto = true;
    abre();
    ASSERT_EQ(digita("8*123"), TResultadoEntrada::Registrado);
    Currency pedida;
    venda->acoes().composicao = [&](int, Currency quantidade, bool producao, int &) {
        EXPECT_TRUE(producao);
        pedida = quantidade;
        return 3; // produced
    };
    EXPECT_EQ(digita("5*123"), TResultadoEntrada::Registrado);
    // Only the missing part is asked for: 10 in stock less 8 on the sale leaves 2, and 5 - 2 = 3.
    EXPECT_EQ(pedida, C("3"));
    // The stock is still short for another 5, and this time the production is cancelled, so the
    // item is dropped.
    venda->acoes().composicao = [&](int, Currency, bool, int &) { return 2; };
    EXPECT_EQ(digita("5*123"), TResultadoEntrada::Ignorado);
}

} // namespace

// The open item of a product carries the product's row and the line's quantity and price; a product with no
// bar code is known on the grid by its identifier on 14 digits.
TEST(ItemVendaAbertoDoProduto, TakesTheProductsRowAndTheLinesQuantityAndPrice)
{
    TProdutoVenda p;
    p.idIdentificador = 321;
    p.idEstoque = 77;
    // The type is what makes servico() true below.
    p.idTipoItem = 9;
    p.descricao = QStringLiteral("INSTALACAO");
    p.referencia = QStringLiteral("REF-0123456789012345"); // 20 characters: the item keeps 18
    p.unidade = QStringLiteral("HORA");                    // the item keeps 3
    p.cst = QStringLiteral("0400");
    p.custo = Currency(5);
    p.custoMedio = Currency(6);
    const QString longa = QString(45, u'X');
    // The last two arguments are for the receipt only: "HR" goes to medidaCupom, while the item's
    // own unit still comes from the product and is cut to "HOR".
    const TItemVendaPdv a = ItemDoProduto(p, Currency(2), C("12,5"), longa, QStringLiteral("HR"));
    EXPECT_EQ(a.idIdentificador, 321);
    EXPECT_EQ(a.aberto.idEstoque, 77);
    EXPECT_TRUE(a.servico());
    // The product has no bar code yet, so its identifier 321 is padded with zeros to 14 digits.
    EXPECT_EQ(a.aberto.codigoBarras, QStringLiteral("00000000000321"));
    EXPECT_EQ(a.referencia, QStringLiteral("REF-01234567890123"));
    EXPECT_EQ(a.unidade, QStringLiteral("HOR"));
    EXPECT_EQ(a.aberto.cst, QStringLiteral("040"));
    EXPECT_EQ(a.quantidade, Currency(2));
    EXPECT_EQ(a.unitario, C("12,5"));
    EXPECT_EQ(a.custo, Currency(5));
    EXPECT_EQ(a.custoMedio, Currency(6));
    // The item's description is cut to 40 characters, while the receipt's keeps all 45.
    EXPECT_EQ(a.aberto.descricao, QString(40, u'X'));
    EXPECT_EQ(a.aberto.descricaoCupom, longa);
    EXPECT_EQ(a.aberto.medidaCupom, QStringLiteral("HR"));
    EXPECT_EQ(a.TotalBruto(), Currency(25));

    // Once the product has a bar code it takes the identifier's place, widened from 13 to 14
    // digits in the same way.
    p.codigoBarras = QStringLiteral("7891234567895");
    EXPECT_EQ(ItemDoProduto(p, Currency(1), Currency(1), p.descricao, p.unidade).aberto.codigoBarras,
              QStringLiteral("07891234567895"));
}
