/*
 * Exercises the rules for a purchase's items: the item limit, deletion, sold lots and serials, the
 * supplier's unit, stock locations and returned serials. Each fixture test starts from a stored
 * purchase of three items, loaded into the data sets of one document object. Deletion acts on the
 * current item row, so tests position the cursor first and then count rows by NUM_ITEM in the
 * item, lot and serial data sets. Rows already stored are marked "D" in STATUSGRAVACAO and hidden
 * by the item filter, while new ones vanish. Refusals are read from the recorded messages.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/itens_nfcompra.h"
#include "compra_form_fixture.h"
#include "platform/db/query.h"
#include "shared/routines/business/stock_locations.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;
using platform::Currency;

namespace {

class ItensNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Leftover sales of a lot would make the deletion of its item be refused, so these tables
        // start empty.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFV_LOTE"), QStringLiteral("TB_CUPOM_ITEM_LOTE"), QStringLiteral("TB_ESTOQUE_FORNECEDOR")});
        PreparaFornecedores();
        GravaCompraTresItens();
        hook = test::RecordingMessageHook::install();
        // Opening comes last because it loads what was just stored. Being an ASSERT, a failure
        // here keeps the test body from running on an empty document.
        ASSERT_TRUE(AbreNFCompraGravada(dados, Conexao(), 50).aberta);
    }
    // the supplier's code rows would hold the suppliers the other tests empty
    void TearDown() override
    {
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_ESTOQUE_FORNECEDOR")});
    }
    // Counts what the current filter lets through, so an item marked for deletion is left out
    // while the filter is on.
    int Itens() const { return dados.cdsNFC_Item.recordCount(); }
    // Moves the cursor to the item, which becomes the one that deletion and serial copying work
    // on; false when there is no such row.
    bool VaiPara(int numItem) { return dados.cdsNFC_Item.locate(QStringLiteral("NUM_ITEM"), numItem); }
    // Counts the rows of one item, optionally only those with a given status. It reads by row
    // index and does not move the cursor. The current filter still applies.
    int Linhas(platform::dataset::ClientDataSet &ds, int numItem, const char *status = nullptr)
    {
        int n = 0;
        const int num = ds.fieldByName(QStringLiteral("NUM_ITEM")).index();
        // Used only when a status is passed, so a data set without this field can still be counted
        // by item number alone.
        const auto *st = ds.findField(QStringLiteral("STATUSGRAVACAO"));
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.valueAt(i, num).toInt() == numItem &&
                (!status || ds.valueAt(i, st->index()).toString() == QLatin1String(status)))
                ++n;
        return n;
    }

    // Built together with the fixture object, which the test framework creates anew for each test,
    // so no edit carries over to the next one.
    backoffice::purchase::TDadosNFCompra dados{Conexao()};
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// The argument is the number of items already present: with 989 one more still fits, with 990 the
// next is refused and the message appears once.
TEST_F(ItensNFCompra, LimiteDe990Itens)
{
    EXPECT_FALSE(LimiteItensAtingido(989));
    EXPECT_TRUE(hook->entries().empty());
    EXPECT_TRUE(LimiteItensAtingido(990));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, QStringLiteral("O limite de itens é 990."));
}

TEST_F(ItensNFCompra, ItemGravadoFicaComoDENovoSome)
{
    ASSERT_EQ(Itens(), 3);
    ASSERT_TRUE(VaiPara(2));
    // Confirms that item 2 has a serial beforehand, so that finding none after the deletion means
    // something.
    ASSERT_EQ(Linhas(dados.CDSNFC_SERIAL, 2), 1);
    EXPECT_EQ(ExcluiItemCompra(Conexao(), dados), TExclusaoItem::Excluido);
    EXPECT_EQ(Itens(), 2);
    EXPECT_EQ(Linhas(dados.CDSNFC_SERIAL, 2), 0);
    // The marked row can only be seen with the filter off. It goes back on afterwards, because the
    // counts below expect just the visible items.
    dados.cdsNFC_Item.setFiltered(false);
    EXPECT_EQ(Linhas(dados.cdsNFC_Item, 2, "D"), 1);
    dados.cdsNFC_Item.setFiltered(true);

    dados.NovaLinha();
    dados.cdsNFC_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(2001);
    dados.cdsNFC_Item.post();
    // Taken before the deletion, since the row that carries the number is gone afterwards.
    const int novo = dados.NumItemAtual();
    EXPECT_EQ(Itens(), 3);
    // This row was never stored, so nothing is left to mark: even without the filter no trace of
    // it remains.
    EXPECT_EQ(ExcluiItemCompra(Conexao(), dados), TExclusaoItem::Excluido);
    dados.cdsNFC_Item.setFiltered(false);
    EXPECT_EQ(Linhas(dados.cdsNFC_Item, novo), 0);
    EXPECT_TRUE(hook->entries().empty());
}

// The note's discount includes the item's, so deleting the item takes its share away: 15 less 10
// leaves 5.
TEST_F(ItensNFCompra, DescontoDaNotaPerdeODescontoDoItem)
{
    ASSERT_TRUE(VaiPara(1));
    dados.cdsNFC_Item.edit();
    dados.cdsNFC_Item.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency(10));
    dados.cdsNFC_Item.post();
    auto &cab = dados.CDSNFCOMPRA();
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency(15));
    ASSERT_EQ(Linhas(dados.CDSLOTE, 1), 1);
    EXPECT_EQ(ExcluiItemCompra(Conexao(), dados), TExclusaoItem::Excluido);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency(5));
    EXPECT_EQ(Linhas(dados.CDSLOTE, 1, "D"), 1); // the recorded lot marked for deletion
}

TEST_F(ItensNFCompra, LoteVendidoRecusaENadaMuda)
{
    // Each string holds a table name and its first column with the parenthesis still open; the
    // statement below completes it, as in "TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE)". A sale by
    // invoice and one by receipt are thus tried in turn.
    for (const char *tabela : {"TB_NFV_LOTE (ID_NFVITEM", "TB_CUPOM_ITEM_LOTE (ID_ITEMCUP"}) {
        // Clears the previous round's sale, so that each table alone has to cause the refusal.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_LOTE"), QStringLiteral("TB_CUPOM_ITEM_LOTE")});
        Executa(Conexao(),
                QStringLiteral("insert into %1, ID_LOTE, QTIDADE) values (900, 1, 2)").arg(QLatin1String(tabela)));
        ASSERT_TRUE(VaiPara(1));
        EXPECT_EQ(ExcluiItemCompra(Conexao(), dados), TExclusaoItem::LoteVendido) << tabela;
        EXPECT_EQ(hook->entries().back().text,
                  QStringLiteral("Não é possivel excluir o item, pois já foi efetuada venda de lote."));
        // The refusal must come before any change: items, lots and serials are all as they were,
        // and no lot is marked "D".
        EXPECT_EQ(Itens(), 3);
        EXPECT_EQ(Linhas(dados.CDSLOTE, 1), 1);
        EXPECT_EQ(Linhas(dados.CDSLOTE, 1, "D"), 0);
        EXPECT_EQ(Linhas(dados.CDSNFC_SERIAL, 2), 1);
    }
}

TEST_F(ItensNFCompra, SeriaisVendidosBloqueiamAlteracao)
{
    EXPECT_FALSE(SeriaisVendidosItem(Conexao(), 502));
    // Serial 1 belongs to item 502; status "V" makes it sold, which must not affect item 501 or
    // the id 0.
    Executa(Conexao(), QStringLiteral("update TB_EST_SERIAL set STATUS = 'V' where ID_SERIAL = 1"));
    EXPECT_TRUE(SeriaisVendidosItem(Conexao(), 502));
    EXPECT_FALSE(SeriaisVendidosItem(Conexao(), 501));
    EXPECT_FALSE(SeriaisVendidosItem(Conexao(), 0));
}

TEST_F(ItensNFCompra, UnidadeNoCodigoDoFornecedorSoOndeNaoHa)
{
    Executa(Conexao(),
            QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, UNI_MEDIDA, STATUS) values (1, 2001, 123, 'P-1', null, 'A')"));
    // The doubled quote is SQL escaping, so the stored code is F'1; the call below passes it with
    // its single quote.
    Executa(Conexao(),
            QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, UNI_MEDIDA, STATUS) values (2, 2002, 123, 'F''1', 'UN', 'A')"));
    // Fills the unit because it was null. The next call finds CX there and returns false, so PC
    // does not replace it.
    EXPECT_TRUE(GravaUnidadeFornecedor(Conexao(), 2001, 123, QStringLiteral("P-1"), QStringLiteral("CX")));
    EXPECT_FALSE(GravaUnidadeFornecedor(Conexao(), 2001, 123, QStringLiteral("P-1"), QStringLiteral("PC")));
    EXPECT_FALSE(GravaUnidadeFornecedor(Conexao(), 2002, 123, QStringLiteral("F'1"), QStringLiteral("CX")));
    platform::db::Query q(Conexao());
    q.setSql(QStringLiteral("select UNI_MEDIDA from TB_ESTOQUE_FORNECEDOR order by ID_EST_FORNEC"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("UNI_MEDIDA")).asString(), QStringLiteral("CX"));
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("UNI_MEDIDA")).asString(), QStringLiteral("UN"));
}

TEST_F(ItensNFCompra, ListaDosSeriaisDevolvidos)
{
    platform::dataset::ClientDataSet mem;
    mem.addField(QStringLiteral("ID_IDENTIFICADOR"), platform::ftInteger);
    mem.addField(QStringLiteral("ID_SERIAL"), platform::ftInteger);
    // Before createDataSet the data set is not open yet, and the function still has to answer "0".
    EXPECT_EQ(ListaSeriaisDevolvidos(mem, 2002), QStringLiteral("0"));
    mem.createDataSet();
    // Serial 8 belongs to another product and is left out. The list starts with 0 in any case, so
    // it is never empty, even for a product with no serials.
    for (const auto &[produto, serial] : {std::pair{2002, 7}, {2001, 8}, {2002, 9}}) {
        mem.append();
        mem.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(produto);
        mem.fieldByName(QStringLiteral("ID_SERIAL")).setAsInteger(serial);
        mem.post();
    }
    EXPECT_EQ(ListaSeriaisDevolvidos(mem, 2002), QStringLiteral("0,7,9"));
    EXPECT_EQ(ListaSeriaisDevolvidos(mem, 3000), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(ItensNFCompra, LocaisConferidosESeriaisDevolvidosCopiados)
{
    EXPECT_TRUE(ConfereQuantidadesLocaisItens(dados)); // no item controls locations
    ASSERT_TRUE(VaiPara(1));
    auto &i = dados.cdsNFC_Item;
    i.edit();
    i.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
    i.post();
    const Currency quantidade = i.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency();
    auto local = std::make_shared<shared::TProdutoLocal>();
    local->idVinculoAlteracao = 1;
    // One unit short of the item's quantity, so the check fails. The test shares this object with
    // the document, and correcting it below is enough for the check to pass.
    local->qtdMovimentar = quantidade - Currency(1);
    dados.prodLocaisDoc().produtoLocais.push_back(local);
    EXPECT_FALSE(ConfereQuantidadesLocaisItens(dados));
    local->qtdMovimentar = quantidade;
    EXPECT_TRUE(ConfereQuantidadesLocaisItens(dados));

    const int antes = dados.CDSNFC_SERIAL.recordCount();
    // The serials go to the item under the cursor, still item 1, and take its number and its
    // product 2001.
    CopiaSeriaisParaItem(dados, {{7, QStringLiteral("SN-7")}, {9, QStringLiteral("SN-9")}});
    EXPECT_EQ(dados.CDSNFC_SERIAL.recordCount(), antes + 2);
    EXPECT_EQ(Linhas(dados.CDSNFC_SERIAL, 1), 2);
    EXPECT_EQ(dados.CDSNFC_SERIAL.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 2001);
    EXPECT_EQ(ListaSeriaisDevolvidos(dados.CDSNFC_SERIAL, 2001), QStringLiteral("0,7,9"));
}

} // namespace
