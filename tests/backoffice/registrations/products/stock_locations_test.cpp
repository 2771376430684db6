/*
 * Checks on the real database how a product's quantity moves through its storage locations.
 * TLocaisEstoque keeps the locations themselves, while TProdutoLocais ties a product to them and
 * carries the movement of one document line. A line is imported into the list, compared with the
 * line's quantity and then stored with its links, all in one transaction. A cancellation takes the
 * same road back: it loads the stored links, marks them as deleted and stores them again. The
 * tests share product identifier 50 and two locations created before each test.
 */
#include "product_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"

namespace tavil::test {
namespace {

using platform::Currency;
using shared::TProdutoLocais;

class StockLocationsTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        exec(QStringLiteral("delete from TB_NFVENDA"));
        exec(QStringLiteral("delete from TB_NFCOMPRA"));
        shared::TLocaisEstoque locais(&conexao());
        // Key 0 asks for a new location, and the generated key is read back from the same record
        // after the insert. The spaces around the name are there to show that it is stored
        // trimmed.
        locais.local = {0, QStringLiteral("  PRATELEIRA A  "), QStringLiteral("A")};
        ASSERT_TRUE(locais.incluirLocal());
        localA = locais.local.idLocal;
        // The whole record is replaced, which also sets the key back to 0; otherwise it would
        // still carry the key of location A.
        locais.local = {0, QStringLiteral("DEPOSITO B"), QStringLiteral("A")};
        ASSERT_TRUE(locais.incluirLocal());
        localB = locais.local.idLocal;
    }

    // Reads the stored quantity as a whole number of ten-thousandths, the raw form of Currency, so
    // no decimal text is parsed: 6 comes back as 60000.
    Currency quantidade(int local)
    {
        return Currency::fromRaw(
            le(QStringLiteral("select cast(QTD_LOCAL * 10000 as bigint) from TB_EST_PRODUTO_LOCAIS "
                              "where ID_IDENTIFICADOR = 50 and ID_LOCAL = %1")
                   .arg(local))
                .toLongLong());
    }

    // Stores an item's movement in one transaction, as a document save does.
    void gravaItem(const char *tabela, const char *coluna, int idDocumento, int idItem, Currency qtd)
    {
        platform::db::Transaction tr(conexao());
        shared::TProdutoLocais pl(&conexao(), &tr);
        // The linked document must be set before the import. It is also what gives the movement
        // its direction: purchases and sales make the same calls below and differ only in the
        // table, column and keys.
        pl.docVinculado = {idDocumento, QLatin1String(tabela), QLatin1String(coluna)};
        shared::ImportaLocaisDoDocumento(shared::kImportaLocalPadrao, 0, pl, 1, 0, qtd, 50);
        // With the default-location import the entire quantity lands on one location, so one entry
        // is expected and its total equals the line's quantity.
        ASSERT_EQ(pl.produtoLocais.size(), 1u);
        EXPECT_EQ(shared::ComparaQuantidadeLocais(pl, qtd), 0);
        shared::GravaLocaisDoDocumento(pl, 1, idItem);
        tr.commit();
    }

    int localA = 0, localB = 0;
};

TEST_F(StockLocationsTest, BuySellAndCancelMoveTheLocationAndItsLinks)
{
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_ESTOQUE_LOCAIS where ID_LOCAL = %1").arg(localA)),
              QStringLiteral("PRATELEIRA A"));
    shared::TProdutoLocais pl(&conexao());
    pl.idFuncionario = 1;
    pl.produtoLocal.idIdentificador = 50;
    pl.produtoLocal.idLocal = localA;
    // The import in gravaItem looks for the default location, so the product needs one before any
    // document is stored.
    pl.produtoLocal.localPadrao = QStringLiteral("S");
    ASSERT_TRUE(pl.incluirProduto());
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_LOCAIS_HIST where TIPO_ALTERACAO = 'I'")),
        1);

    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, NUM_ITEM, QTD_ITEM) values "
        "(701, 70, 50, 1, 10)"));
    // The purchase adds its 10 to the location, which held nothing.
    gravaItem("TB_NFC_ITEM_LOCAIS", "ID_NFCITEM", 70, 701, Currency(10));
    EXPECT_EQ(quantidade(localA), Currency(10));

    exec(QStringLiteral(
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, NUM_ITEM, QTD_ITEM) values "
        "(801, 80, 50, 1, 4)"));
    // The sale takes 4 of the 10 and leaves 6.
    gravaItem("TB_NFV_ITEM_LOCAIS", "ID_NFVITEM", 80, 801, Currency(4));
    EXPECT_EQ(quantidade(localA), Currency(6));
    // The link keeps the quantity without a sign: 4 for a sale, not -4. The direction comes from
    // the document's table.
    EXPECT_EQ(le(QStringLiteral(
                     "select QUANTIDADE from TB_NFV_ITEM_LOCAIS where ID_NFVITEM = 801 and ID_LOCAL = %1")
                     .arg(localA)),
              QStringLiteral("4"));
    EXPECT_EQ(le(QStringLiteral("select QUANTIDADE from TB_NFC_ITEM_LOCAIS where ID_NFCITEM = 701")),
              QStringLiteral("10"));

    {
        // The cancellation of the sale, in the caller's transaction: the stored movement goes back and the
        // links go away.
        platform::db::Transaction tr(conexao());
        shared::TProdutoLocais venda(&conexao(), &tr);
        venda.docVinculado = {80, QStringLiteral("TB_NFV_ITEM_LOCAIS"), QStringLiteral("ID_NFVITEM")};
        // With a linked document set, the query loads that document's stored movements, so no
        // product or location has to be given.
        ASSERT_TRUE(venda.consultarProdutoLocais());
        ASSERT_EQ(venda.produtoLocais.size(), 1u);
        EXPECT_EQ(venda.produtoLocais.front()->qtdMovimentada, Currency(4));
        EXPECT_EQ(venda.produtoLocais.front()->idVinculoAlteracao, 1);
        // Marking must come before storing, since it turns the same store call into a reversal: 6
        // + 4 = 10. The entries are dropped from the list once handled.
        shared::MarcaLocaisComoExcluidos(venda.produtoLocais, 1);
        shared::GravaLocaisDoDocumento(venda, 1, 801);
        EXPECT_TRUE(venda.produtoLocais.empty());
        // The delete runs in the same transaction as the return of the stock, so both take effect
        // at the commit or neither does.
        platform::db::Query apaga(
            conexao(), QStringLiteral("delete from TB_NFV_ITEM_LOCAIS where ID_NFVITEM = 801"), &tr);
        apaga.execute();
        tr.commit();
    }
    EXPECT_EQ(quantidade(localA), Currency(10));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NFV_ITEM_LOCAIS")), 0);
    // The purchase's link must survive, because the reversal touches only the document it was
    // loaded for.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NFC_ITEM_LOCAIS")), 1);
    // Movements of documents leave no history of the product.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_LOCAIS_HIST")), 1);
}

TEST_F(StockLocationsTest, ComparisonDefaultLocationAndRepeatedLocation)
{
    shared::TProdutoLocais pl(&conexao());
    // The list holds shared pointers, so changing an entry later through back() changes what the
    // comparison adds up.
    for (int qtd : {4, 6}) {
        auto e = std::make_shared<shared::TProdutoLocal>();
        e->qtdMovimentar = Currency(qtd);
        pl.produtoLocais.push_back(e);
    }
    // 4 + 6 equals 10, so the answer is 0. With the last entry at 5 the sum is 9: too little for
    // 10 gives 2, too much for 8 gives 1.
    EXPECT_EQ(shared::ComparaQuantidadeLocais(pl, Currency(10)), 0);
    pl.produtoLocais.back()->qtdMovimentar = Currency(5);
    EXPECT_EQ(shared::ComparaQuantidadeLocais(pl, Currency(10)), 2);
    EXPECT_EQ(shared::ComparaQuantidadeLocais(pl, Currency(8)), 1);

    shared::TProdutoLocais produto(&conexao());
    produto.produtoLocal.idIdentificador = 50;
    // Both locations are included as the default, so the later call has a real choice to settle.
    for (int local : {localA, localB}) {
        produto.produtoLocal.idLocal = local;
        produto.produtoLocal.localPadrao = QStringLiteral("S");
        ASSERT_TRUE(produto.incluirProduto());
    }
    // Without a linked document the query loads the product's own locations.
    ASSERT_TRUE(produto.consultarProdutoLocais());
    ASSERT_EQ(produto.produtoLocais.size(), 2u);
    for (const auto &e : produto.produtoLocais) {
        if (e->idLocal != localB)
            continue;
        // The change of default works on the current record, so the row found in the list is
        // copied there first.
        produto.produtoLocal = *e;
        ASSERT_TRUE(produto.definirLocalPadrao());
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_LOCAIS where LOCAL_PADRAO = 'S'")),
              1);
    // The helper returns the first number of the result and here reads a key, not a count. The
    // check above has just shown that a single row matches.
    EXPECT_EQ(conta(QStringLiteral("select ID_LOCAL from TB_EST_PRODUTO_LOCAIS where LOCAL_PADRAO = 'S'")),
              localB);

    // The current record still holds B's row; switching its location to A makes it a pair the
    // product already has.
    produto.produtoLocal.idLocal = localA;
    try {
        produto.incluirProduto();
        // Reached only if no exception was thrown. FAIL throws no DbError, so the handler below
        // cannot hide it.
        FAIL() << "a repeated location was accepted";
    } catch (const platform::db::DbError &e) {
        EXPECT_TRUE(e.message().endsWith(
            QStringLiteral("Produto já possui registro para o Local informado. Verifique!")));
    }
    shared::TLocaisEstoque locais(&conexao());
    // Product 50 still uses location A, so the database must refuse the deletion. The key alone
    // identifies the row.
    locais.local.idLocal = localA;
    try {
        locais.excluirLocal();
        FAIL() << "a location in use was deleted";
    } catch (const platform::db::DbError &e) {
        EXPECT_TRUE(
            e.message().contains(QStringLiteral("Esse registro está sendo utilizado em outro local.")));
    }
}

} // namespace
} // namespace tavil::test
