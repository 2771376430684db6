// A consigned sale coming back through a purchase: the consignment closed, the order of the goods kept with
// its totals row and link, and for a partial return the kept goods' receivable with its two movements.
#include "nfcompra_save_fixture.h"

#include "backoffice/documents/purchase/save/consignado_nfcompra.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/errors/fiscal_register_control.h"

namespace {

using namespace tavil::test::compra_save;
using namespace tavil::backoffice::purchase_save;

// NFC-e 456 (id 800, series 1) of consigned order 50 of customer 60: 3 × 10,00 with a discount of 3,00 of
// product 2001 and 1 × 7,00 of product 2002.
class ConsignadoNFCompra : public ::testing::Test
{
protected:
    // Clears the tables first, because the fixed ids below would collide with rows left by an
    // interrupted run. Rows are then inserted before those that name them: customer, sale, order,
    // items and at last the consignment that ties sale 800 to order 50.
    void SetUp() override
    {
        Limpa();
        Executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (60, 'CLIENTE', "
                               "'A')"));
        Executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, "
                               "STATUS, DT_EMISSAO) values (800, 456, '1', '65', 60, 'E', '2026-12-10')"));
        Executa(QStringLiteral("insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_CLIENTE, ID_VENDEDOR, ID_FORMA_PAGTO, "
                               "ID_PARCELAMENTO, ID_STATUS, ID_MODULO, COMPRADOR) values (50, 60, 3, 2, 1, 2, 4, 'ANA')"));
        Executa(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                               "QTD_ITEM, VLR_UNIT, VLR_TOTAL, VLR_DESC, VLR_IPI) values (501, 50, 2001, 'CANETA', 3, "
                               "10, 30, 3, 0)"));
        Executa(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                               "QTD_ITEM, VLR_UNIT, VLR_TOTAL, VLR_DESC, VLR_IPI) values (502, 50, 2002, 'CADERNO', 1, "
                               "7, 7, 0, 0)"));
        Executa(QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA) values (800, 50)"));
        // Leaves the sequence so that the next order gets id 123, the number the tests write into
        // their queries and expect in the document C000123-01.
        Executa(QStringLiteral("alter sequence GEN_TB_DAV_ID restart with 122"));
        // Account 31 comes back as the debit side of the receivable's movements in the partial
        // return.
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("31"), QString());
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("41"), QString());
        hook = tavil::test::RecordingMessageHook::install();
    }
    void TearDown() override { Limpa(); }
    // Rows that refer to others go before the rows they name: the receivables' links before the
    // receivables and the daily movements, the order's items before the order, the consignment
    // before order and sale.
    static void Limpa()
    {
        auto &banco = tavil::test::TestDatabase::instance();
        banco.emptyTables({QStringLiteral("TB_CTAREC_BAIXA_MOVTO"), QStringLiteral("TB_CTAREC_MOVTO"),
                           QStringLiteral("TB_CTAREC_BAIXA"), QStringLiteral("TB_NFV_CTAREC")});
        banco.emptyTables(TabelasGravadas());
        banco.emptyTables(
            {QStringLiteral("TB_CONTA_RECEBER"), QStringLiteral("TB_MOVDIARIO"),
             QStringLiteral("TB_CONSIGNADO_DEVOL_PARCIAL"), QStringLiteral("TB_CONSIGNADO"),
             QStringLiteral("TB_PEDIDO_VENDA_TOT"), QStringLiteral("TB_PED_VENDA_ITEM"),
             QStringLiteral("TB_PEDIDO_VENDA"), QStringLiteral("TB_NFVENDA")});
    }

    // One CANETA returned: two kept; the CADERNO returned whole.
    static TDevolucaoConsignado Devolucao(const char *tipo, bool reparcelar = false)
    {
        TDevolucaoConsignado d;
        d.idNFVenda = 800;
        d.tipo = QString::fromLatin1(tipo);
        d.reparcelar = reparcelar;
        // Each entry holds the product, the quantity sold and the quantity that stays with the
        // customer. A plain return keeps 2 of 3, while a new instalment plan keeps 3 of 3 and adds
        // the second product, 1 of 1.
        d.itensNovoPedido = {{2001, R("3"), reparcelar ? R("3") : R("2")}};
        if (reparcelar)
            d.itensNovoPedido.push_back({2002, R("1"), R("1")});
        return d;
    }

    // Plays the part of the purchase save, which owns the transaction: an empty falha commits and
    // any text rolls back. The tests read the tables after this has ended. The default 900 is the
    // purchase id expected in ID_NFCOMPRA_DEVOL.
    TResultadoConsignado Grava(const TDevolucaoConsignado &d, int idNFCompra = 900)
    {
        tavil::platform::db::Transaction t(Conexao());
        // The fixed moment, 2026-12-20 at 09:00, decides the expected dates: the new receivable
        // falls due on 2026-12-21, one day later.
        const TResultadoConsignado r =
            GravaControlesConsignado(t, d, idNFCompra, QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        if (r.falha.isEmpty())
            t.commit();
        else
            t.rollback();
        return r;
    }

    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

// Follows the kept goods through the tables. Of 3 units, 2 stay, so the line's 30,00 becomes 20,00
// and its discount of 3,00 becomes 2,00; the remaining 18,00 is the value of the totals row, the
// receivable and both movements.
TEST_F(ConsignadoNFCompra, APartialReturnKeepsTheRestInAnOrderWithItsReceivable)
{
    const TResultadoConsignado r = Grava(Devolucao("P"));
    ASSERT_TRUE(r.falha.isEmpty()) << qPrintable(r.falha);
    EXPECT_EQ(r.idPedidoNovo, 123);
    EXPECT_EQ(Valor(QStringLiteral("select STATUS_DEVOLUCAO || ID_NFCOMPRA_DEVOL from TB_CONSIGNADO")),
              QStringLiteral("P900"));
    // Customer, seller, payment form, instalment plan, module and buyer are copied from order 50.
    // The status is not: the old order has 2 and the new one 1. The order is valid for one day.
    EXPECT_EQ(Valor(QStringLiteral("select ID_CLIENTE || ' ' || ID_VENDEDOR || ' ' || ID_FORMA_PAGTO || ' ' || "
                                   "ID_PARCELAMENTO || ' ' || ID_STATUS || ' ' || ID_MODULO || ' ' || COMPRADOR || "
                                   "' ' || (DT_VALIDA - DT_PEDIDO) || ' ' || OBSERVACAO from TB_PEDIDO_VENDA where "
                                   "ID_PEDIDO = 123")),
              QStringLiteral("60 3 2 1 1 4 ANA 1 Pedido de venda gerado com os itens não devolvidos da venda "
                             "consignada nº 456"));
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_IDENTIFICADOR || ' ' || cast(QTD_ITEM as numeric(9,2)) || ' ' || "
                                   "cast(VLR_TOTAL as numeric(9,2)) || ' ' || cast(VLR_DESC as numeric(9,2))) from "
                                   "TB_PED_VENDA_ITEM where ID_PEDIDO = 123")),
              QStringLiteral("2001 2.00 20.00 2.00"));
    EXPECT_EQ(Valor(QStringLiteral("select VLR_TOTAL from V_PEDIDO_VENDA where ID_PEDIDO = 123")), QStringLiteral("18"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLR_TOTAL as numeric(9,2)) || ' ' || cast(IPI_TOTAL as "
                                   "numeric(9,2)) from TB_PEDIDO_VENDA_TOT where ID_PEDIDO = 123")),
              QStringLiteral("18.00 0.00"));
    // The link row ties the old order, the new one and the receivable together, using the id that
    // the result returns.
    EXPECT_EQ(Valor(QStringLiteral("select ID_PEDVENDA_ORIGEM || ' ' || ID_PEDVENDA_NOVO || ' ' || ID_CTAREC from "
                                   "TB_CONSIGNADO_DEVOL_PARCIAL")),
              QStringLiteral("50 123 ") + QString::number(r.idContaReceber));
    // The history quotes the consigned sale with padding: number 456 in nine digits, series 1 in
    // three, then the model.
    EXPECT_EQ(Valor(QStringLiteral("select DOCUMENTO || ' ' || ID_CLIENTE || ' ' || cast(VLR_CTAREC as numeric(9,2)) "
                                   "|| ' ' || DT_VENCTO || ' ' || HISTORICO from TB_CONTA_RECEBER")),
              QStringLiteral("C000123-01 60 18.00 2026-12-21 Ref. pendência NF consignada 000000456/001/65"));
    EXPECT_EQ(Valor(QStringLiteral("select list(M.ID_CTAPLA || M.TIP_MOVTO || ' ' || cast(M.VLR_MOVTO as "
                                   "numeric(9,2)) || ' ' || M.HISTORICO, '|') from TB_CTAREC_MOVTO L join TB_MOVDIARIO M "
                                   "on M.ID_MOVTO = L.ID_MOVTO")),
              QStringLiteral("22C 18.00 Ref. pendência NF consignada 000000456/001/65 doc.C000123-01|"
                             "31D 18.00 doc.C000123-01-CLIENTE"));
}

// The new order and each of its items carry the integrity key of their register, which the register file
// checks: an order left as written reads as intact, one changed afterwards does not.
TEST_F(ConsignadoNFCompra, TheNewOrderAndItsItemsCarryTheirIntegrityKeys)
{
    const TResultadoConsignado r = Grava(Devolucao("T", true));
    ASSERT_TRUE(r.falha.isEmpty()) << qPrintable(r.falha);
    using tavil::shared::kModoConfere;
    using tavil::shared::TrataChavePAF;
    EXPECT_TRUE(TrataChavePAF(&Conexao(), QStringLiteral("D2"), r.idPedidoNovo, kModoConfere, 4));
    // The ids are read into a list and the query is closed before the keys are checked over the
    // same connection.
    std::vector<int> itens;
    tavil::platform::db::Query q(
        Conexao(), QStringLiteral("select ID_ITEMPED from TB_PED_VENDA_ITEM where ID_PEDIDO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(r.idPedidoNovo);
    for (q.open(); !q.eof(); q.next())
        itens.push_back(q.field(0).asInteger());
    q.close();
    ASSERT_EQ(itens.size(), 2u);
    for (const int item : itens)
        EXPECT_TRUE(TrataChavePAF(&Conexao(), QStringLiteral("D3"), item, kModoConfere, 4)) << item;
    // Writes straight to the table, without renewing any key, as a change made outside the program
    // would.
    Executa(QStringLiteral("update TB_PED_VENDA_ITEM set VLR_TOTAL = 99 where ID_ITEMPED = ") +
            QString::number(itens.front()));
    EXPECT_FALSE(TrataChavePAF(&Conexao(), QStringLiteral("D3"), itens.front(), kModoConfere, 4));
    // Only an item row was changed, yet the order's own key fails too, so the key of an order also
    // depends on its items. Code that alters an item has to renew both.
    EXPECT_FALSE(TrataChavePAF(&Conexao(), QStringLiteral("D2"), r.idPedidoNovo, kModoConfere, 4));
}

TEST_F(ConsignadoNFCompra, AWholeReturnOnlyMarksTheConsignmentAndASecondReturnChangesNothing)
{
    TDevolucaoConsignado d = Devolucao("T");
    // With no goods kept there is nothing to put in a new order, so the count of orders stays at
    // 1, the original.
    d.itensNovoPedido.clear();
    ASSERT_TRUE(Grava(d).falha.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select STATUS_DEVOLUCAO || ID_NFCOMPRA_DEVOL from TB_CONSIGNADO")),
              QStringLiteral("T900"));
    EXPECT_EQ(Conta(QStringLiteral("TB_PEDIDO_VENDA")), 1);
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_RECEBER")), 0);
    // A second return, by purchase 901, reports no failure and leaves T900 in place. An empty
    // falha therefore does not prove that something was written.
    ASSERT_TRUE(Grava(Devolucao("P"), 901).falha.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select STATUS_DEVOLUCAO || ID_NFCOMPRA_DEVOL from TB_CONSIGNADO")),
              QStringLiteral("T900"));
    EXPECT_EQ(Conta(QStringLiteral("TB_PEDIDO_VENDA")), 1);
}

TEST_F(ConsignadoNFCompra, AReinstalmentWritesTheWholeOrderWithoutReceivable)
{
    const TResultadoConsignado r = Grava(Devolucao("T", true));
    ASSERT_TRUE(r.falha.isEmpty()) << qPrintable(r.falha);
    // The return type sent is "T", but the request for new instalments takes precedence and the
    // consignment is stored as "R".
    EXPECT_EQ(Valor(QStringLiteral("select STATUS_DEVOLUCAO from TB_CONSIGNADO")), QStringLiteral("R"));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(OBSERVACAO, '-') from TB_PEDIDO_VENDA where ID_PEDIDO = 123")),
              QStringLiteral("-"));
    // The whole order is rewritten: 30,00 less the discount of 3,00, plus 7,00, gives 34.
    EXPECT_EQ(Valor(QStringLiteral("select VLR_TOTAL from TB_PEDIDO_VENDA_TOT")), QStringLiteral("34"));
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_RECEBER")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TB_MOVDIARIO")), 0);
}

TEST_F(ConsignadoNFCompra, ASaleWithoutConsignmentWritesNothing)
{
    // Without its consignment row the sale is an ordinary one, and the call ends without failure
    // or new order.
    Executa(QStringLiteral("delete from TB_CONSIGNADO"));
    ASSERT_TRUE(Grava(Devolucao("P")).falha.isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("TB_PEDIDO_VENDA")), 1);
    EXPECT_EQ(DocumentoPendenciaConsignado(123), QStringLiteral("C000123-01"));
    // Of the number 45678 the last four digits remain: D, 5678, then 00 and the document.
    EXPECT_EQ(ReferenciaPendenciaConsignado(45678, QStringLiteral("C000123-01")), QStringLiteral("D567800C000123-01"));
}

} // namespace
