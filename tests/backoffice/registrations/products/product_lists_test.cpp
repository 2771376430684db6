// The product form's modes, grid items, batches and serials edited in the record.
#include "product_fixture.h"

#include "backoffice/registrations/products/product_lists.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Stands in for the movement look-up that several functions take as a parameter. It ignores the
// id, so a test picks the answer without inserting sales or purchases.
bool semMovimentos(int)
{
    return false;
}
bool comMovimentos(int)
{
    return true;
}

// Adds a stored product to the shared fixture. The tests edit the record in memory and read the
// outcome from three places: the returned failure (empty when accepted), the state of each row,
// and the notices and questions gathered by interacao.
class ProductListsTest : public ProductTest
{
protected:
    // Saves a valid product with the given quantity and loads it again, so the tests start from
    // rows with database ids and the loaded state instead of rows just typed.
    TCadastroProduto produtoGravado(Currency qtd)
    {
        auto c = produtoValido();
        c.atual().qtdAtual = qtd;
        auto r = GravaProduto(c, contexto());
        EXPECT_TRUE(r.sucesso) << r.erroPrincipal.toStdString();
        // The save fills in idEstoque, which the load needs. The result is dereferenced directly
        // because a product just saved must be found.
        return *CarregaProduto(conexao(), c.estoque.idEstoque);
    }
};

TEST_F(ProductListsTest, SwitchingToSerialZeroesTheStockOnlyWithConsent)
{
    auto c = produtoGravado(Currency(5));
    // Queues the user's answer before the call that asks for it.
    interacao.respostas = {true};
    auto modo = AlteraGradeSerie(c, QLatin1Char('S'), interacao, semMovimentos);
    EXPECT_EQ(modo.gradeSerie, QLatin1Char('S'));
    EXPECT_TRUE(modo.abaSeriais);
    // In serial mode the quantity can't be typed.
    EXPECT_FALSE(modo.quantidadeEditavel);
    EXPECT_EQ(c.atual().qtdAtual, Currency(0));
    ASSERT_EQ(interacao.avisos.size(), 1);
    EXPECT_EQ(interacao.avisos[0],
              QStringLiteral("Somente é possível alterar para o tipo serial se o estoque estiver zerado."));
    EXPECT_EQ(interacao.perguntas, QStringList{QStringLiteral("Deseja zerar a quantidade?")});

    // A second product repeats the switch with a "No": the mode falls back to N, the batch tab
    // stays and the 5 units are kept. The notice count is checked before this point because the
    // notices add up.
    auto d = produtoGravado(Currency(5));
    interacao.respostas = {false};
    modo = AlteraGradeSerie(d, QLatin1Char('S'), interacao, semMovimentos);
    EXPECT_EQ(modo.gradeSerie, QLatin1Char('N'));
    EXPECT_TRUE(modo.abaLotes);
    EXPECT_EQ(d.atual().qtdAtual, Currency(5));
}

TEST_F(ProductListsTest, SwitchingToSerialIsRefusedForAProductEverSold)
{
    // The stock is already zero, so the question about zeroing it can't be the reason for the
    // refusal; only the sale inserted below can.
    auto c = produtoGravado(Currency(0));
    exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) values "
                        "(1, 1, %1, 1)")
             .arg(c.atual().idIdentificador));
    auto modo = AlteraGradeSerie(c, QLatin1Char('S'), interacao); // the database's own answer
    EXPECT_EQ(modo.gradeSerie, QLatin1Char('N'));
    EXPECT_EQ(c.estoque.gradeSerie, QStringLiteral("N"));
    // The refusal comes as a notice alone. Nothing is asked, because no answer could make the
    // change possible.
    EXPECT_TRUE(interacao.perguntas.isEmpty());
    ASSERT_EQ(interacao.avisos.size(), 1);
    EXPECT_TRUE(interacao.avisos[0].contains(QStringLiteral("sem movimentação")));
}

TEST_F(ProductListsTest, GridItemsAreCopiedConfirmedAndRemoved)
{
    auto c = produtoValido();
    // Returns true only when an item was added, unlike its neighbours, whose result is a failure
    // and is empty on success.
    EXPECT_FALSE(IncluiItemGrade(c)); // not a grid product
    AlteraGradeSerie(c, QLatin1Char('G'), interacao, semMovimentos);
    c.atual().idNivel1 = 1;
    c.atual().codBarra = QStringLiteral("7891000100103");
    c.atual().controlaLocais = QStringLiteral("S");
    // Confirming an item also changes it: controlaLocais goes from S to N, even though the result
    // only says that the item was accepted.
    ASSERT_FALSE(ConfirmaItemGrade(c));
    EXPECT_EQ(c.atual().controlaLocais, QStringLiteral("N"));
    ASSERT_TRUE(IncluiItemGrade(c));
    ASSERT_EQ(c.itens.size(), 2u);
    // The copy is appended and becomes the current item, so atual() now means index 1 and no
    // longer the item it was copied from.
    EXPECT_EQ(c.itemAtual, 1);
    EXPECT_TRUE(c.atual().codBarra.isEmpty());
    EXPECT_EQ(c.atual().cst, QStringLiteral("000")); // taxes come with the copy
    // The copy doesn't inherit the colour. With neither level set it is refused until the size is
    // filled in below.
    auto f = ConfirmaItemGrade(c);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mensagem,
              QStringLiteral("É necessário preencher pelo menos um dos campos (cor ou tamanho)"));
    c.atual().idNivel2 = 2; // a size alone is enough
    EXPECT_FALSE(ConfirmaItemGrade(c));
    // An item added on the form leaves at once.
    EXPECT_FALSE(ExcluiItemGrade(c, interacao, false, semMovimentos));
    EXPECT_EQ(c.itens.size(), 1u);
    EXPECT_EQ(
        ExcluiItemGrade(c, interacao, true, semMovimentos)->mensagem,
        QStringLiteral(
            "Com o recurso Central de Compartilhamento ativado é permitido apenas inativação do cadastro."));
}

TEST_F(ProductListsTest, StoredGridItemIsHiddenOrRefusedWithMovements)
{
    auto c = produtoGravado(Currency(0));
    AlteraGradeSerie(c, QLatin1Char('G'), interacao, semMovimentos);
    // The same stored item is tried twice. With movements it is refused and keeps its state;
    // without them it is marked as removed.
    auto f = ExcluiItemGrade(c, interacao, false, comMovimentos);
    ASSERT_TRUE(f);
    EXPECT_EQ(
        f->mensagem,
        QStringLiteral("Produto com movimentação no estoque.\rUtilize as rotinas de nota/cupom fiscal."));
    EXPECT_NE(c.itens[0].estado, EstadoLinha::Excluida);
    EXPECT_FALSE(ExcluiItemGrade(c, interacao, false, semMovimentos));
    EXPECT_EQ(c.itens[0].estado, EstadoLinha::Excluida);
    // The marked row stays in itens, where the save can still find it. Code that shows items must
    // go through itensVisiveis to leave it out.
    EXPECT_TRUE(c.itensVisiveis().empty());
}

// One row of the batch table: the number and dates to try, and the message and column expected
// back.
struct CasoLote
{
    const char *nome;
    QString numero;
    QDate fabricacao, validade;
    const char *mensagem; // nullptr: accepted; "" silent refusal
    const char *coluna;
};

TEST_F(ProductListsTest, BatchChecks)
{
    // The rows probe the edges of the rules. 31/12/2100 is still inside the year range. A
    // manufacture date without an expiry counts as later than it, and one day later, 11/05 against
    // 10/05, is enough to refuse. The 2101 row breaks both the year rule and the date order but
    // reports the year, so that check comes first.
    const CasoLote casos[] = {
        {"accepted", QStringLiteral("L2"), QDate(2024, 5, 10), QDate(2025, 5, 10), nullptr, nullptr},
        {"no dates", QStringLiteral("L2"), QDate(), QDate(), nullptr, nullptr},
        {"expiry 31/12/2100", QStringLiteral("L2"), QDate(), QDate(2100, 12, 31), nullptr, nullptr},
        {"blank number", QStringLiteral("  "), QDate(), QDate(), "", ""},
        {"repeated number", QStringLiteral("L1"), QDate(), QDate(),
         "Este lote já foi informado para este produto.", "NUM_LOTE"},
        {"expiry 01/01/1999", QStringLiteral("L2"), QDate(), QDate(1999, 1, 1),
         "Informe o ano entre 2000 e 2100.", "DT_VALIDAD"},
        {"manufactured 2101", QStringLiteral("L2"), QDate(2101, 1, 1), QDate(2025, 1, 1),
         "Informe o ano entre 2000 e 2100.", "DT_FABRICACAO"},
        {"manufactured without expiry", QStringLiteral("L2"), QDate(2024, 5, 10), QDate(),
         "A data de fabricação não pode ser maior que a data de validade.", "DT_FABRICACAO"},
        {"manufactured after expiry", QStringLiteral("L2"), QDate(2025, 5, 11), QDate(2025, 5, 10),
         "A data de fabricação não pode ser maior que a data de validade.", "DT_FABRICACAO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TItemProduto item;
        // Index 0 is a stored batch L1 that the repeated number collides with; index 1 is the new
        // batch under test.
        item.lotes.push_back({1, QStringLiteral("L1"), {}, {}, {}, EstadoLinha::Carregada});
        item.lotes.push_back({2, c.numero, c.fabricacao, c.validade, {}, EstadoLinha::Incluida});
        // The last argument is the number the batch had before the edit; a new batch has none.
        auto f = ValidaLote(item, 1, QString());
        // Tests the pointer and not the text: a null message means accepted, while an empty one is
        // still a refusal, only without words to show.
        if (!c.mensagem) {
            EXPECT_FALSE(f) << f->mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(f->foco, QLatin1String(c.coluna));
    }
}

TEST_F(ProductListsTest, BatchKeepingItsOwnNumberPasses)
{
    TItemProduto item;
    item.lotes.push_back({1, QStringLiteral("L1"), {}, {}, {}, EstadoLinha::Carregada});
    item.lotes.push_back({2, QStringLiteral("L2"), {}, {}, {}, EstadoLinha::Carregada});
    // The current number equals the one before the edit, so the batch isn't reported as its own
    // duplicate.
    EXPECT_FALSE(ValidaLote(item, 0, QStringLiteral("L1")));
    // Renaming the first batch to L2 makes it clash with the second.
    item.lotes[0].numLote = QStringLiteral("L2");
    ASSERT_TRUE(ValidaLote(item, 0, QStringLiteral("L1")));
    // A stored batch marked removed keeps its number taken until the save.
    item.lotes[1].estado = EstadoLinha::Excluida;
    EXPECT_TRUE(ValidaLote(item, 0, QStringLiteral("L1")));
}

TEST_F(ProductListsTest, BatchUsedBySaleOrPurchaseCannotBeRemoved)
{
    // The batch ids below are fixed, so a row left in one of these tables could tie a batch to a
    // movement the test didn't create.
    TestDatabase::instance().emptyTables({"TB_NFV_LOTE", "TB_NFC_ITEM_LOTE", "TB_CUPOM_ITEM_LOTE"});
    TItemProduto item;
    // Three stored batches, each tied below to a different kind of document, and a fourth that
    // exists only on the form.
    item.lotes.push_back({11, QStringLiteral("V"), {}, {}, {}, EstadoLinha::Carregada});
    item.lotes.push_back({12, QStringLiteral("C"), {}, {}, {}, EstadoLinha::Carregada});
    item.lotes.push_back({13, QStringLiteral("P"), {}, {}, {}, EstadoLinha::Carregada});
    item.lotes.push_back({14, QStringLiteral("N"), {}, {}, {}, EstadoLinha::Incluida});
    exec(QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE) values (1, 11)"));
    // A coupon blocks the removal with the same message as a sales invoice; only the purchase has
    // its own text.
    exec(QStringLiteral("insert into TB_CUPOM_ITEM_LOTE (ID_ITEMCUP, ID_LOTE) values (1, 12)"));
    exec(QStringLiteral("insert into TB_NFC_ITEM_LOTE (ID_NFCITEM, ID_LOTE) values (1, 13)"));
    EXPECT_EQ(ExcluiLote(conexao(), item, 0, interacao)->mensagem,
              QStringLiteral("Não é possivel excluir o lote, pois já foi efetuada venda."));
    EXPECT_EQ(ExcluiLote(conexao(), item, 1, interacao)->mensagem,
              QStringLiteral("Não é possivel excluir o lote, pois já foi efetuada venda."));
    EXPECT_EQ(ExcluiLote(conexao(), item, 2, interacao)->mensagem,
              QStringLiteral("Não é possivel excluir o lote, existe movimentação de compra."));
    EXPECT_FALSE(ExcluiLote(conexao(), item, 3, interacao));
    // The batch added on the form is erased at once. The three stored ones keep their positions,
    // so index 0 below is still batch 11.
    ASSERT_EQ(item.lotes.size(), 3u);
    exec(QStringLiteral("delete from TB_NFV_LOTE"));
    interacao.respostas = {false};
    // A "No" comes back as a failure with an empty message, so the caller stops without showing an
    // error. The next call has no answer queued and goes through.
    EXPECT_TRUE(ExcluiLote(conexao(), item, 0, interacao)->mensagem.isEmpty()); // No stops
    EXPECT_FALSE(ExcluiLote(conexao(), item, 0, interacao));
    // Unlike the new batch, a stored one is only marked, so it still holds its place in the list.
    EXPECT_EQ(item.lotes[0].estado, EstadoLinha::Excluida);
}

TEST_F(ProductListsTest, RemovingSerialsLowersTheQuantity)
{
    TItemProduto item;
    item.qtdAtual = Currency(3);
    for (int i = 1; i <= 3; ++i)
        item.seriais.push_back(
            {i, QStringLiteral("S%1").arg(i), QStringLiteral("A"), QString(), EstadoLinha::Carregada});
    ASSERT_FALSE(ExcluiSerial(item, 1, interacao));
    // Each removed serial takes one unit off: 3 becomes 2. The row itself stays in the list,
    // marked as removed.
    EXPECT_EQ(item.qtdAtual, Currency(2));
    EXPECT_EQ(item.seriais[1].estado, EstadoLinha::Excluida);
    // Puts the quantity at zero while serials remain, to show that removing one more stops at 0
    // and doesn't go to -1.
    item.qtdAtual = Currency(0);
    ASSERT_FALSE(ExcluiSerial(item, 0, interacao));
    EXPECT_EQ(item.qtdAtual, Currency(0));
}

TEST_F(ProductListsTest, SoldOrPurchasedSerialsStayAsTheyAre)
{
    TItemProduto item;
    item.qtdAtual = Currency(2);
    // Two reasons to refuse: the first serial has the sold status V, the second is active but
    // carries a purchase note number.
    item.seriais.push_back({1, QStringLiteral("S1"), QStringLiteral("V"), QString(), EstadoLinha::Carregada});
    item.seriais.push_back(
        {2, QStringLiteral("S2"), QStringLiteral("A"), QStringLiteral("1234"), EstadoLinha::Carregada});
    EXPECT_EQ(ExcluiSerial(item, 0, interacao)->mensagem,
              QStringLiteral("Não é possível excluir serial vendido."));
    EXPECT_FALSE(SerialEditavel(item.seriais[1]));
    EXPECT_TRUE(ExcluiSerial(item, 1, interacao));
    // A refused removal must change neither the row nor the quantity.
    EXPECT_EQ(item.seriais[1].estado, EstadoLinha::Carregada);
    EXPECT_EQ(item.qtdAtual, Currency(2));
    // Both refusals come before the confirmation, so the user isn't asked about something that
    // can't be done.
    EXPECT_TRUE(interacao.perguntas.isEmpty());
}

TEST_F(ProductListsTest, SerialsAddedAndChangedOnTheForm)
{
    TItemProduto item;
    // The first serial carries a purchase note and the second doesn't; the renaming at the end
    // depends on that difference.
    item.seriais.push_back(
        {1, QStringLiteral("S1"), QStringLiteral("A"), QStringLiteral("1234"), EstadoLinha::Carregada});
    item.seriais.push_back({2, QStringLiteral("S2"), QStringLiteral("A"), QString(), EstadoLinha::Carregada});
    // The flag tells whether serials may be typed in at all. A blank number is refused silently,
    // and a valid one is refused with a message when the flag is false.
    struct Caso
    {
        const char *numero;
        bool permitido;
        const char *mensagem; // null: added
    } casos[] = {{"S3", true, nullptr},
                 {"   ", true, ""},
                 {"S4", false,
                  "Produto com movimentação no estoque \rou data diferente do cadastro do produto. \r\rUtilize a "
                  "rotina de nota fiscal de compra."}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        // Taken again for each row, because an accepted serial changes the starting point of the
        // next.
        const size_t antes = item.seriais.size();
        const Currency qtd = item.qtdAtual;
        const auto f = IncluiSerial(item, QString::fromLatin1(caso.numero), caso.permitido);
        EXPECT_EQ(f.has_value(), caso.mensagem != nullptr);
        if (f) {
            EXPECT_EQ(f->mensagem, QString::fromUtf8(caso.mensagem));
        }
        // List and quantity must move together: "S3" takes the list from 2 to 3 and adds one unit,
        // while the two refused rows change neither.
        EXPECT_EQ(item.seriais.size(), antes + (f ? 0 : 1));
        EXPECT_EQ(item.qtdAtual, qtd + Currency(f ? 0 : 1));
    }
    EXPECT_EQ(item.seriais.back().estado, EstadoLinha::Incluida);
    // Only an active serial no purchase brought takes another number; a stored one becomes changed.
    EXPECT_TRUE(AlteraSerial(item, 0, QStringLiteral("X1")));
    EXPECT_EQ(item.seriais[0].numSerial, QStringLiteral("S1"));
    EXPECT_FALSE(AlteraSerial(item, 1, QStringLiteral("S2B")));
    EXPECT_EQ(item.seriais[1].numSerial, QStringLiteral("S2B"));
    EXPECT_EQ(item.seriais[1].estado, EstadoLinha::Alterada);
}

TEST_F(ProductListsTest, SerialBoughtByAPurchaseIsLoadedAsSuch)
{
    auto c = produtoGravado(Currency(0));
    const int id = c.atual().idIdentificador;
    // Links left from other tests could attach a purchase to the ids used here.
    exec(QStringLiteral("delete from TB_NFC_SERIAL"));
    exec(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values "
                        "(900, %1, 'ABC', 'A')")
             .arg(id));
    exec(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values "
                        "(901, %1, 'DEF', 'A')")
             .arg(id));
    // The note number is reached in steps: serial 900 is linked to purchase item 770, which
    // belongs to purchase 77, whose number is 4321. Serial 901 has no link and stays editable.
    exec(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO) values (77, 4321)"));
    exec(QStringLiteral(
             "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR) values (770, 77, %1)")
             .arg(id));
    exec(QStringLiteral("insert into TB_NFC_SERIAL (ID_SERIAL, ID_NFCITEM) values (900, 770)"));
    // Loads the product again because the serials were inserted behind the back of the record in
    // memory.
    auto d = *CarregaProduto(conexao(), c.estoque.idEstoque);
    ASSERT_EQ(d.atual().seriais.size(), 2u);
    EXPECT_EQ(d.atual().seriais[0].nfCompra, QStringLiteral("4321"));
    EXPECT_FALSE(SerialEditavel(d.atual().seriais[0]));
    EXPECT_TRUE(SerialEditavel(d.atual().seriais[1]));
    // Removes the rows in the reverse order of their dependence: the links first, then serials and
    // items, and the purchase last.
    exec(QStringLiteral("delete from TB_NFC_SERIAL"));
    exec(QStringLiteral("delete from TB_EST_SERIAL"));
    exec(QStringLiteral("delete from TB_NFC_ITEM"));
    exec(QStringLiteral("delete from TB_NFCOMPRA"));
}

} // namespace
} // namespace tavil::test

#include "backoffice/registrations/products/product_costs.h"

namespace tavil::test {
namespace {

TEST_F(ProductListsTest, AverageCostIsReplayedAndTakenOnlyWhenConfirmed)
{
    auto c = produtoGravado(Currency(0));
    const int id = c.atual().idIdentificador;
    // The average is worked out from the purchase items, so the two rows below must be the only
    // ones for this product: (2 x 10 + 2 x 20) / 4 = 15.
    exec(QStringLiteral("delete from TB_NFC_ITEM"));
    exec(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_IDENTIFICADOR, QTD_ITEM, PRC_CUSTO) values "
                        "(1, %1, 2, 10)")
             .arg(id));
    exec(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_IDENTIFICADOR, QTD_ITEM, PRC_CUSTO) values "
                        "(2, %1, 2, 20)")
             .arg(id));
    // Restricted rights: the supervisor is asked; refusing ends it.
    interacao.senhaAceita = false;
    EXPECT_FALSE(RecalculaCustoMedioProduto(conexao(), c, QStringLiteral("01000000"), interacao));
    // The count stays at 1 through the loop below, which proves that the other rights ask for no
    // password.
    EXPECT_EQ(interacao.pedidosSenha, 1);
    // any other rights go straight to the recalculation, "01010000" too
    for (const char *direitos : {"01010000", "11100000"}) {
        SCOPED_TRACE(direitos);
        interacao.perguntas.clear();
        // Queued again in each round, since the round before has used its answer.
        interacao.respostas = {false};
        EXPECT_FALSE(RecalculaCustoMedioProduto(conexao(), c, QLatin1String(direitos), interacao));
        EXPECT_EQ(interacao.pedidosSenha, 1);
        EXPECT_EQ(interacao.perguntas,
                  QStringList{QStringLiteral("O custo médio do produto atual é de: 0,00.\rO novo custo "
                                             "médio calculado é de: 15,00.\rDeseja atualizar?")});
    }
    // After two refusals the calculated 15 was only shown in the question and not written to the
    // item.
    EXPECT_EQ(c.atual().prcMedio, Currency(0));
    // No answer is queued this time and the question is accepted: the average is taken and the
    // loaded item becomes a changed one.
    EXPECT_TRUE(RecalculaCustoMedioProduto(conexao(), c, QStringLiteral("11100000"), interacao));
    EXPECT_EQ(c.atual().prcMedio, Currency(15));
    EXPECT_EQ(c.atual().estado, EstadoLinha::Alterada);
    // Nothing new: nothing asked.
    interacao.perguntas.clear();
    // The calculation gives 15 again, equal to the item's average, so it returns false without a
    // question. The questions were cleared just before to make that visible.
    EXPECT_FALSE(RecalculaCustoMedioProduto(conexao(), c, QStringLiteral("11100000"), interacao));
    EXPECT_TRUE(interacao.perguntas.isEmpty());
    exec(QStringLiteral("delete from TB_NFC_ITEM"));
}

} // namespace
} // namespace tavil::test
