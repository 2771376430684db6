/*
 * Runs the stock, CFOP, composition and FCI routines against a test database and checks both what
 * they return and what they leave in the tables. The fixture empties and refills the tables before
 * each test; a test then inserts an invoice, adds its items, calls a routine and reads back
 * QTD_ATUAL and the EST_BX stamps. Helpers and routines share one connection, also published
 * through the global ConexaoPrincipal. In the calls to MovimentaEstoqueNFVenda the second argument
 * negates the quantities, the third goes by the items' own EST_BX, and an optional Transaction
 * leaves commit or rollback to the caller.
 */
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/composition_yield.h"
#include "shared/routines/business/stock_checks.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"

#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// Hands out the one connection held by the TestDatabase singleton, so that rows written by a
// helper, by the fixture and by the routine under test all go through the same place.
Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// Takes no Transaction, so set-up statements stay apart from the transaction a test later opens
// for the routine.
void executa(const QString &sql)
{
    conexao().executeImmediate(sql);
}

// Reads the EST_BX stamp of a sale item. The value is trimmed so that padding cannot upset a
// comparison with "S" or "N"; an item that does not exist gives a null string, which equals
// neither.
QString estBx(int idItem)
{
    Query query(conexao(), QStringLiteral("select EST_BX from TB_NFV_ITEM where ID_NFVITEM = :ID"));
    query.param(QStringLiteral("ID")).setInteger(idItem);
    query.open();
    return query.eof() ? QString() : query.field(0).asString().trimmed();
}

// Reads the current stock outside any transaction of the test, so it shows what remains after a
// commit or rollback. For uncommitted changes use estoqueEm.
Currency estoque(int idIdentificador)
{
    Query query(conexao(),
                QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"));
    query.param(QStringLiteral("ID")).setInteger(idIdentificador);
    query.open();
    // A missing row answers -999 so that it cannot pass for a stock of zero. No expected stock in
    // these tests has that value; the lowest is -400.
    return query.eof() ? Currency(-999) : query.field(0).asCurrency();
}

// Identifiers 10, 20, 30 and 40 are goods with 100 units each; unit "CX" holds 12 units, "UN" is plain.
class StockRoutines : public ::testing::Test
{
protected:
    // Rebuilds the whole starting state, so no test depends on what another one left. Changing a
    // quantity, CFOP or unit here shifts the expected numbers of many tests at once.
    void SetUp() override
    {
        // Calls such as ExisteCFOP and TrataVendaConvertida are given no connection, so the global
        // has to be set before any of them runs.
        ConexaoPrincipal = &conexao();
        // Tables of items come before those of their headers, for example TB_NFV_ITEM before
        // TB_NFVENDA, so that no step leaves items without a header. A new table written by a test
        // belongs in this list too, or its rows would reach the next test.
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_PARAMETRO", "TB_CFOP_SIS", "TB_NFV_ITEM_ICMS", "TB_NFV_ITEM", "TB_NFVENDA",
             "TB_GR_CONVERTIDO", "TB_UNI_MEDIDA", "TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO", "TB_EST_PRODUTO",
             "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_IFS", "TB_EST_BX_GR", "TB_NFC_ITEM", "TB_NFCOMPRA",
             "TB_FORNECEDOR", "TB_CLIENTE"});
        // Base rows that the expected numbers rest on. OPERACAO 2 multiplies by CONVERSOR and 1
        // divides by it, so 2 CX make 24 and 8 FD make 2; a null CONVERSOR leaves the quantity as
        // it is. Of the CFOPs only 1202 has DEV_RET 'S'. CFOP 5555 must stay out, since several
        // tests use it as the unknown code.
        const char *const linhas[] = {
            "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
            "values (1, 'VENDAS_ESTOQUE_NEGATIVO', 'S', 0)",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5102', 'S', null, 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('1202', 'S', null, 'S')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5949', 'S', null, 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5910', 'N', null, 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5911', 'A', '', 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5152', 'S', null, 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('1152', 'S', null, 'N')",
            "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('CX', 2, 12)",
            "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('FD', 1, 4)",
            "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('UN', 2, null)",
            "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('XX', 2, 1000000000)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA) values (1, "
            "'MERCADORIA', 0, 'KG')",
        };
        for (const char *sql : linhas)
            executa(QString::fromUtf8(sql));
        // The identifier row goes in before the stock row that refers to it. All four belong to
        // stock entry 1 and differ only in their number, so a test can give each item its own and
        // see which one moved.
        for (int id : {10, 20, 30, 40}) {
            executa(QStringLiteral(
                        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, 1)")
                        .arg(id));
            executa(
                QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (%1, 100)")
                    .arg(id));
        }
        // Set explicitly before each test, so that all of them start from the same value whatever
        // ran before.
        DefineDocumentosGRAtivos(false);
    }

    // Drops the global pointer so that nothing outside a running test works through it; the next
    // SetUp sets it again.
    void TearDown() override { ConexaoPrincipal = nullptr; }

    // Inserts a sale invoice whose id also serves as its number, with series 1. No customer is
    // given, so a test that needs one writes its own insert, as vendaEspelhada does.
    static void nota(int id, const char *cfop, const char *modelo = "55")
    {
        // The first arg() replaces both places of %1 with the id; the two-string arg() then fills
        // %2 and %3 in a single pass.
        executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP) "
                               "values (%1, %1, '1', '%2', '%3')")
                    .arg(id)
                    .arg(QLatin1String(modelo), QLatin1String(cfop)));
    }

    // Inserts a sale item; the invoice has to exist already. The item has its own CFOP, which may
    // differ from the invoice's, and starts with EST_BX 'S' unless told otherwise, so a test about
    // stamping must pass "N" to see a change.
    static void item(int idItem, int idNota, int idIdentificador, int qtd, const char *unidade,
                     const char *cfop, const char *estBx = "S")
    {
        // Texts are pasted between quotes without escaping, so a value holding an apostrophe would
        // break the statement.
        executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, "
                               "UNI_MEDIDA, CFOP, EST_BX) values (%1, %2, %3, %4, '%5', '%6', '%7')")
                    .arg(idItem)
                    .arg(idNota)
                    .arg(idIdentificador)
                    .arg(qtd)
                    .arg(QLatin1String(unidade), QLatin1String(cfop), QLatin1String(estBx)));
    }
};

} // namespace

TEST_F(StockRoutines, CfopListsByDigits)
{
    struct Caso
    {
        const char *cfop;
        bool entradaRemessa, saidaRemessa, transferencia, transporte, substituicao;
    };
    // Each row pairs a code that belongs to a list with near neighbours that do not: 1921 is an
    // entry but 5921 is not, and 6152 is an outgoing transfer but 2152 is not. The empty code and
    // the two-digit "59" must answer false everywhere instead of failing.
    const Caso casos[] = {
        {"1921", true, false, false, false, false},  {"5921", false, false, false, false, false},
        {"5665", false, true, false, false, false},  {"5903", false, true, false, false, false},
        {"1665", false, false, false, false, false}, {"1903", false, false, false, false, false},
        {"6152", false, false, true, false, false},  {"2152", false, false, false, false, false},
        {"5405", false, false, false, false, true},  {"2403", false, false, false, false, true},
        {"3405", false, false, false, false, false}, {"5416", false, false, false, false, false},
        {"6352", false, false, false, true, false},  {"1932", false, false, false, true, false},
        {"5357", false, false, false, false, false}, {"", false, false, false, false, false},
        {"59", false, false, false, false, false},
    };
    for (const Caso &caso : casos) {
        const QString cfop = QString::fromLatin1(caso.cfop);
        // Names the code in any failure, since the five checks below look the same for all rows.
        SCOPED_TRACE(caso.cfop);
        EXPECT_EQ(CFOPEntradaRemessaRetorno(cfop), caso.entradaRemessa);
        EXPECT_EQ(CFOPSaidaRemessaRetorno(cfop), caso.saidaRemessa);
        EXPECT_EQ(CFOPSaidaTransferencia(cfop), caso.transferencia);
        EXPECT_EQ(CFOPTransporte(cfop), caso.transporte);
        EXPECT_EQ(CFOPSubstituicaoTributaria(cfop), caso.substituicao);
    }
}

TEST_F(StockRoutines, CfopTableQuestions)
{
    EXPECT_TRUE(ExisteCFOP(QStringLiteral("5102")));
    // 5555 has no row in TB_CFOP_SIS. The questions about returns must then answer false as well,
    // without an error.
    EXPECT_FALSE(ExisteCFOP(QStringLiteral("5555")));
    EXPECT_TRUE(CFOPDevolucaoRetorno(QStringLiteral("1202")));
    EXPECT_FALSE(CFOPDevolucaoRetorno(QStringLiteral("5102")));
    EXPECT_FALSE(CFOPDevolucaoRetorno(QStringLiteral("5555")));
    EXPECT_TRUE(CfopEhDevolucao(QStringLiteral("1202")));
    EXPECT_FALSE(CfopEhDevolucao(QStringLiteral("5555")));
    // 5911 has EST_BX 'A' and nothing in EST_BX_AMBOS; the expected answer is empty, not 'A'
    // itself.
    EXPECT_EQ(TipoBaixaEstoqueCFOP(QStringLiteral("5911"), conexao()), QString());
}

// The same unit is treated differently by the kind of CFOP: a return (DEV_RET 'S') converts the
// quantity through TB_UNI_MEDIDA, while a sale moves the recorded quantity untouched.
TEST_F(StockRoutines, ReturnConvertsBoxesIntoUnitsAndSaleMovesAsRecorded)
{
    nota(1, "1202");
    item(11, 1, 10, 2, "CX", "1202");
    item(12, 1, 20, 8, "FD", "1202");
    item(13, 1, 30, 3, "UN", "1202");
    nota(2, "5102");
    item(21, 2, 40, 2, "CX", "5102");

    // Not negated, so stock rises: 2 CX x 12 = 24 gives 124, 8 FD / 4 = 2 gives 102, and 3 UN
    // without a conversor gives 103.
    MovimentaEstoqueNFVenda(1, false, false, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(10), Currency(124));
    EXPECT_EQ(estoque(20), Currency(102));
    EXPECT_EQ(estoque(30), Currency(103));

    // Negated and unconverted: 2 CX take 2 from the stock, giving 98. With conversion it would be
    // 100 - 24 = 76.
    MovimentaEstoqueNFVenda(2, true, false, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(40), Currency(98));
}

// An invoice listed in TB_GR_CONVERTIDO is left alone by the ordinary movement and handled by
// TrataVendaConvertida, which in turn ignores invoices that are not listed. The pair keeps one
// invoice from being moved by both.
TEST_F(StockRoutines, ConvertedInvoiceMovesOnlyThroughTrataVendaConvertida)
{
    nota(1, "5102");
    item(11, 1, 10, 3, "UN", "5102", "S");
    item(12, 1, 20, 3, "UN", "5102", "N");
    executa(QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (1)"));

    // An ordinary sale of 3 would leave 97 here; the row in TB_GR_CONVERTIDO keeps the stock at
    // 100.
    MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(10), Currency(100));

    TrataVendaConvertida(1);
    EXPECT_EQ(estoque(10), Currency(103)); // not negated, by the item's own kind
    EXPECT_EQ(estoque(20), Currency(100));

    nota(2, "5102");
    item(21, 2, 30, 3, "UN", "5102");
    TrataVendaConvertida(2); // not converted: nothing
    EXPECT_EQ(estoque(30), Currency(100));
}

// Item 11 combines CFOP 5949, a receivable in ID_CTAREC_NFCE5949 and a benefit code. As the first
// item it holds back the whole invoice, including item 12, whose own CFOP 5102 would normally
// move.
TEST_F(StockRoutines, BenefitShipmentAsFirstItemMovesNothing)
{
    nota(1, "5949");
    item(11, 1, 10, 1, "UN", "5949");
    item(12, 1, 20, 1, "UN", "5102");
    executa(QStringLiteral("update TB_NFV_ITEM set ID_CTAREC_NFCE5949 = 7 where ID_NFVITEM = 11"));
    executa(
        QStringLiteral("insert into TB_NFV_ITEM_ICMS (ID_NFVITEM, COD_BENEFICIO) values (11, 'RS052999')"));

    MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(10), Currency(100));
    EXPECT_EQ(estoque(20), Currency(100));

    // Without the receivable the same invoice moves.
    executa(QStringLiteral("update TB_NFV_ITEM set ID_CTAREC_NFCE5949 = null where ID_NFVITEM = 11"));
    // The benefit row is still there, so it is not enough by itself to hold the invoice back. Both
    // items now go from 100 to 99.
    MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(10), Currency(99));
    EXPECT_EQ(estoque(20), Currency(99));
}

TEST_F(StockRoutines, RefusedItemDoesNotStopTheOthers)
{
    // SetUp allows negative stock, so the setting has to be switched off before the movement for a
    // refusal to occur at all.
    executa(QStringLiteral(
        "update TB_PARAMETRO set CONTEUDO = 'N' where INFORMACAO = 'VENDAS_ESTOQUE_NEGATIVO'"));
    nota(1, "5102");
    item(11, 1, 10, 1, "UN", "5102");
    // 100 - 500 = -400. Items 12 and 13 start with "N" so that a stamp written by the routine can
    // be told from the initial value.
    item(12, 1, 20, 500, "UN", "5102", "N"); // would end below zero: refused
    item(13, 1, 30, 2, "UN", "5102", "N");

    // The third argument is false, so the "N" on items 12 and 13 does not keep them still; item 13
    // moves and its stamp turns to "S".
    const auto recusados = MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(10), Currency(99));
    EXPECT_EQ(estoque(20), Currency(100));
    EXPECT_EQ(estoque(30), Currency(98));
    // The refused item is answered with the stock it found, and is not stamped as written off.
    ASSERT_EQ(recusados.size(), 1u);
    EXPECT_EQ(recusados.front().idIdentificador, 20);
    EXPECT_EQ(recusados.front().idItem, 12);
    EXPECT_EQ(recusados.front().saldo, Currency(100));
    EXPECT_EQ(estBx(12), QStringLiteral("N"));
    EXPECT_EQ(estBx(13), QStringLiteral("S"));

    // A document the authority accepted moves whatever the setting: the item is written off and stamped.
    EXPECT_TRUE(
        MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao(), nullptr, false, true)
            .empty());
    EXPECT_EQ(estoque(20), Currency(-400));
    EXPECT_EQ(estBx(12), QStringLiteral("S"));
}

// Checks that an invoice is moved as a whole or not at all, both when the routine is given no
// transaction and when the caller passes one.
TEST_F(StockRoutines, DatabaseErrorOnTheThirdItemLeavesAllStockAsItWas)
{
    // A return: the third item's conversion overflows while the items are read and moved.
    nota(1, "1202");
    item(11, 1, 10, 1, "UN", "1202");
    item(12, 1, 20, 1, "UN", "1202");
    // 1000 XX x 1000000000 is too large for the conversion. It sits between good items: the two
    // before it prove that work already done is undone, and the one after it must not move either.
    item(13, 1, 30, 1000, "XX", "1202");
    item(14, 1, 40, 1, "UN", "1202");

    // Every stock update is logged in an autonomous transaction, which the rollback does not undo: the
    // first two items had moved when the error came.
    executa(QStringLiteral("recreate table TST_MOVIMENTOS (ID_IDENTIFICADOR integer)"));
    // The trigger sits on TB_EST_PRODUTO and fires for each updated row, so its log tells a
    // rollback after movements apart from a routine that never moved anything. Without it the
    // unchanged stock below would prove less.
    executa(QStringLiteral("create or alter trigger TST_MOVIMENTOS_AU for TB_EST_PRODUTO after update as "
                           "begin in autonomous transaction do insert into TST_MOVIMENTOS values "
                           "(new.ID_IDENTIFICADOR); end"));
    EXPECT_THROW(MovimentaEstoqueNFVenda(1, false, false, QStringLiteral("NFVENDA"), &conexao()),
                 tavil::platform::db::DbError);
    // The inner block ends the life of the query before the trigger is dropped. Sorting by
    // identifier makes the list predictable, which also means it does not show the order of the
    // movements.
    QStringList movidos;
    {
        Query log(conexao(), QStringLiteral("select ID_IDENTIFICADOR from TST_MOVIMENTOS order by 1"));
        for (log.open(); !log.eof(); log.next())
            movidos << log.field(0).asString();
    }
    // Emptying tables does not remove a trigger, so it must go here or it would stay active in
    // later tests. The log table may remain, since it is made with "recreate".
    executa(QStringLiteral("drop trigger TST_MOVIMENTOS_AU"));
    EXPECT_EQ(movidos, (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    for (int id : {10, 20, 30, 40})
        EXPECT_EQ(estoque(id), Currency(100)) << id;

    // The same in the caller's transaction: the error reaches the caller, who rolls back.
    {
        // The block ends without a commit, so the stock checked afterwards depends on the
        // transaction being undone when documento is destroyed.
        Transaction documento(conexao());
        EXPECT_THROW(
            MovimentaEstoqueNFVenda(1, false, false, QStringLiteral("NFVENDA"), &conexao(), &documento),
            tavil::platform::db::DbError);
    }
    for (int id : {10, 20, 30, 40})
        EXPECT_EQ(estoque(id), Currency(100)) << id;
}

// Given a Transaction, the routine must not commit by itself: the same call leaves 100 after a
// rollback and takes effect only after a commit.
TEST_F(StockRoutines, CallersTransactionDecidesTheStock)
{
    nota(1, "5102");
    item(11, 1, 10, 2, "UN", "5102");
    item(12, 1, 20, 3, "UN", "5102");
    {
        Transaction documento(conexao());
        MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao(), &documento);
        documento.rollback();
    }
    EXPECT_EQ(estoque(10), Currency(100));
    EXPECT_EQ(estoque(20), Currency(100));
    {
        Transaction documento(conexao());
        MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao(), &documento);
        documento.commit();
    }
    // 100 - 2 and 100 - 3. Values of 96 and 94 would mean that the rolled back call had counted
    // too.
    EXPECT_EQ(estoque(10), Currency(98));
    EXPECT_EQ(estoque(20), Currency(97));
}

namespace {

// The write-off kind stamped on a purchase or sale item ("-" while none is).
QString marcaItem(const QString &sql, int idItem)
{
    Query query(conexao(), sql);
    query.param(QStringLiteral("ID")).setInteger(idItem);
    query.open();
    return query.eof() ? QStringLiteral("?") : query.field(0).asString();
}

// Purchase and sale items have separate keys that may coincide, so this reads TB_NFC_ITEM and
// marcaVenda reads TB_NFV_ITEM.
QString marcaCompra(int idItem)
{
    return marcaItem(QStringLiteral("select coalesce(EST_BX, '-') from TB_NFC_ITEM where ID_NFCITEM = :ID"),
                     idItem);
}

QString marcaVenda(int idItem)
{
    return marcaItem(QStringLiteral("select coalesce(EST_BX, '-') from TB_NFV_ITEM where ID_NFVITEM = :ID"),
                     idItem);
}

// Reads inside the given transaction and so sees movements not yet committed, which estoque does
// not. A missing row answers -999 here as well.
Currency estoqueEm(int idIdentificador, Transaction &transacao)
{
    Query query(conexao(),
                QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"),
                &transacao);
    query.param(QStringLiteral("ID")).setInteger(idIdentificador);
    query.open();
    return query.eof() ? Currency(-999) : query.field(0).asCurrency();
}

// The number is passed apart from the id, unlike in nota, because several purchases must share the
// number of one sale.
void compra(int id, int numero, const char *serie, const char *modelo, int idFornecedor)
{
    executa(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC) "
                           "values (%1, %2, '%3', '%4', %5)")
                .arg(id)
                .arg(numero)
                .arg(QLatin1String(serie), QLatin1String(modelo))
                .arg(idFornecedor));
}

// EST_BX is left out and so starts as null, read as "-". The fixed CFOP 1152 is one of those SetUp
// registers with EST_BX 'S', the stamp these items get when they move.
void itemCompra(int idItem, int idCompra, int idIdentificador, int qtd, const char *unidade)
{
    executa(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, "
                           "UNI_MEDIDA, CFOP) values (%1, %2, %3, %4, '%5', '1152')")
                .arg(idItem)
                .arg(idCompra)
                .arg(idIdentificador)
                .arg(qtd)
                .arg(QLatin1String(unidade)));
}

// The branch "FILIAL CENTRO LTDA" is customer 1 and supplier 5; customer 2 and supplier 6 are other
// companies. Sale invoice 1 (number 1, series 1, model 55, CFOP 5152) to the branch holds only an item of
// identifier 99, which is no stock product; its key 1001 is also the key of the first item of purchase 100,
// which mirrors the sale: 2 CX of identifier 10 and 3 UN of identifier 20. The purchases that differ from
// the sale in supplier name, number, series or model each hold an item of identifier 40.
void vendaEspelhada()
{
    executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'FILIAL CENTRO LTDA')"));
    executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'CLIENTE BALCAO')"));
    executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (5, 'FILIAL CENTRO LTDA')"));
    executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (6, 'DISTRIBUIDORA SUL')"));
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, "
                           "ID_CLIENTE) values (1, 1, '1', '55', '5152', 1)"));
    executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, "
                           "UNI_MEDIDA, CFOP) values (1001, 1, 99, 5, 'UN', '5152')"));
    // 100 matches the sale in everything. Then 101 differs in supplier, 102 in number, 103 in
    // series and 104 in model, so a lookup that ignored any one of these would move identifier 40.
    compra(100, 1, "1", "55", 5);
    itemCompra(1001, 100, 10, 2, "CX");
    itemCompra(1002, 100, 20, 3, "UN");
    compra(101, 1, "1", "55", 6);
    itemCompra(1011, 101, 40, 1, "UN");
    compra(102, 2, "1", "55", 5);
    itemCompra(1021, 102, 40, 1, "UN");
    compra(103, 1, "2", "55", 5);
    itemCompra(1031, 103, 40, 1, "UN");
    compra(104, 1, "1", "65", 5);
    itemCompra(1041, 104, 40, 1, "UN");
}

// One item from each purchase that must not be matched, in the order supplier, number, series,
// model.
const int kDiferentes[] = {1011, 1021, 1031, 1041};

} // namespace

// With no stock product among the sale's items, the movement is taken from the mirrored purchase
// instead. The first round is rolled back to show that stock and stamps both belong to the
// caller's transaction; the second is committed.
TEST_F(StockRoutines, MirroredPurchaseMovesInTheCallersTransactionAndStampsItsItems)
{
    vendaEspelhada();
    {
        Transaction documento(conexao());
        MovimentaEstoqueNFVenda(1, false, false, QStringLiteral("NFVENDA"), &conexao(), &documento);
        // Has to be read before the rollback and through documento, since the movement exists only
        // there.
        EXPECT_EQ(estoqueEm(10, documento), Currency(124)); // 2 boxes of 12
        EXPECT_EQ(estoqueEm(20, documento), Currency(103));
        documento.rollback();
    }
    for (int id : {10, 20, 30, 40})
        EXPECT_EQ(estoque(id), Currency(100)) << id;
    EXPECT_EQ(marcaCompra(1001), QStringLiteral("-"));
    EXPECT_EQ(marcaCompra(1002), QStringLiteral("-"));

    {
        Transaction documento(conexao());
        MovimentaEstoqueNFVenda(1, false, false, QStringLiteral("NFVENDA"), &conexao(), &documento);
        documento.commit();
    }
    EXPECT_EQ(estoque(10), Currency(124));
    EXPECT_EQ(estoque(20), Currency(103));
    EXPECT_EQ(estoque(30), Currency(100));
    EXPECT_EQ(estoque(40), Currency(100));
    // The purchase items carry the kind; the sale item with the same key keeps none.
    EXPECT_EQ(marcaCompra(1001), QStringLiteral("S"));
    EXPECT_EQ(marcaCompra(1002), QStringLiteral("S"));
    // Both tables hold an item 1001, so a stamp written to the wrong table would show up here.
    EXPECT_EQ(marcaVenda(1001), QStringLiteral("-"));
    for (int id : kDiferentes)
        EXPECT_EQ(marcaCompra(id), QStringLiteral("-")) << id;
}

TEST_F(StockRoutines, MirroredPurchaseNegatedAndByTheItemsOwnKinds)
{
    vendaEspelhada();
    // Negated: 2 CX x 12 = 24 gives 76 and 3 UN give 97. This call also stamps both items "S",
    // which the next call relies on for item 1001.
    MovimentaEstoqueNFVenda(1, true, false, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(10), Currency(76));
    EXPECT_EQ(estoque(20), Currency(97));
    EXPECT_EQ(estoque(40), Currency(100));

    // With the items' own kinds an item marked "N" stays where it is.
    executa(QStringLiteral("update TB_NFC_ITEM set EST_BX = 'N' where ID_NFCITEM = 1002"));
    // Not negated and by the items' own kinds: item 1001, stamped "S" before, brings 76 + 24 =
    // 100, while item 1002 keeps identifier 20 at 97.
    MovimentaEstoqueNFVenda(1, false, true, QStringLiteral("NFVENDA"), &conexao());
    EXPECT_EQ(estoque(10), Currency(100));
    EXPECT_EQ(estoque(20), Currency(97));
    EXPECT_EQ(marcaCompra(1001), QStringLiteral("S"));
    EXPECT_EQ(marcaCompra(1002), QStringLiteral("N"));
}

TEST_F(StockRoutines, InvoiceWithoutStockItemsAndNoMirroredPurchaseMovesNothing)
{
    vendaEspelhada();
    // 2: the mirror's number but no customer; 3: to the branch, a number no purchase has; 4: the mirror's
    // number to a customer no supplier is named as, without items; 999: no such invoice.
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, "
                           "ID_CLIENTE) values (2, 1, '1', '55', '5102', null)"));
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, "
                           "ID_CLIENTE) values (3, 3, '1', '55', '5152', 1)"));
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, "
                           "ID_CLIENTE) values (4, 1, '1', '55', '1202', 2)"));
    // Identifier 99 has no row in TB_EST_PRODUTO, so these invoices have items but nothing to move
    // directly.
    item(21, 2, 99, 5, "UN", "5102");
    item(31, 3, 99, 5, "UN", "5152");
    // Each invoice runs twice, first without a transaction and by the CFOP's kind, then in the
    // caller's transaction and by the items' own kinds. Neither path may throw when it finds
    // nothing.
    for (int idNota : {2, 3, 4, 999}) {
        SCOPED_TRACE(idNota);
        EXPECT_NO_THROW(MovimentaEstoqueNFVenda(idNota, true, false, QStringLiteral("NFVENDA"), &conexao()));
        Transaction documento(conexao());
        EXPECT_NO_THROW(
            MovimentaEstoqueNFVenda(idNota, true, true, QStringLiteral("NFVENDA"), &conexao(), &documento));
        documento.commit();
    }
    for (int id : {10, 20, 30, 40})
        EXPECT_EQ(estoque(id), Currency(100)) << id;
    for (int id : {1001, 1002, 1011, 1021, 1031, 1041})
        EXPECT_EQ(marcaCompra(id), QStringLiteral("-")) << id;
}

// Here the caller gives the sign: -5 takes 100 to 95. For the unknown CFOP 5555 the answer is
// false and the stock stays put, so the return value tells whether a movement was made.
TEST_F(StockRoutines, MovimentaEstoqueItemAnswersTheMovement)
{
    EXPECT_TRUE(MovimentaEstoqueItem(10, QStringLiteral("5102"), QString(), QStringLiteral("55"), nullptr,
                                     QString(), 0, Currency(-5)));
    EXPECT_EQ(estoque(10), Currency(95));
    EXPECT_FALSE(MovimentaEstoqueItem(10, QStringLiteral("5555"), QString(), QStringLiteral("55"), nullptr,
                                      QString(), 0, Currency(-5)));
    EXPECT_EQ(estoque(10), Currency(95));
}

namespace {

// Product 50 receives 30% of composition 1 (product 60, 100 KG) and 20% of composition 2 (product 70,
// 50 KG); product 50 holds `estoque50` units.
void composicoes(int estoque50)
{
    // Composition 3 has status 'I'. If it were counted, its 90% of the 50 KG of product 70 would
    // add 45 KG to the yield.
    const char *const linhas[] = {
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA) values (5, 'CARNE MOIDA', "
        "0, 'KG')",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA) values (6, 'BOI', 0, 'KG')",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA) values (7, 'PORCO', 0, "
        "'KG')",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (50, 5)",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (60, 6)",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (70, 7)",
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (60, 100)",
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (70, 50)",
        "insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, CTRL_PERCENTUAL) "
        "values (1, 60, 'DESOSSA BOI', 'A', 'S')",
        "insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, CTRL_PERCENTUAL) "
        "values (2, 70, 'DESOSSA PORCO', 'A', 'S')",
        "insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, CTRL_PERCENTUAL) "
        "values (3, 70, 'INATIVA', 'I', 'S')",
        "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) values (1, 50, 30)",
        "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) values (2, 50, 20)",
        "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) values (3, 50, 90)",
    };
    for (const char *sql : linhas)
        executa(QString::fromUtf8(sql));
    executa(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (50, %1)")
                .arg(estoque50));
}

} // namespace

TEST_F(StockRoutines, DismantlingYieldAddsThePercentagesOfTheActiveCompositions)
{
    composicoes(0);
    // 30% of 100 is 30 and 20% of 50 is 10, together 40. Detalhe lists one line per composition,
    // with a line break between them and none at the end.
    const TQtd_Desmontar desmontar = tFuncoesComposicao::Qtd_Desmontar_Percentual(50);
    EXPECT_TRUE(desmontar.bTem_Composicao);
    EXPECT_EQ(desmontar.Qtde, Currency(40));
    EXPECT_EQ(desmontar.Detalhe, QStringLiteral("30% de 100 KG de BOI = 30 KG (Composição 1).\r\n"
                                                "20% de 50 KG de PORCO = 10 KG (Composição 2)."));

    const TQtd_Desmontar nenhuma = tFuncoesComposicao::Qtd_Desmontar_Percentual(10);
    EXPECT_FALSE(nenhuma.bTem_Composicao);
    EXPECT_EQ(nenhuma.Qtde, Currency());

    // Only the product's own ID_TIPOITEM changes; compositions and stocks stay, yet the answer
    // becomes "no composition".
    executa(QStringLiteral("update TB_ESTOQUE set ID_TIPOITEM = 9 where ID_ESTOQUE = 5"));
    EXPECT_FALSE(tFuncoesComposicao::Qtd_Desmontar_Percentual(50).bTem_Composicao);
}

// The check compares the increase, new quantity minus previous one, with the stock plus what
// dismantling could yield. Reaching that sum exactly still passes.
TEST_F(StockRoutines, StockCheck)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    composicoes(3);
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 3 where ID_IDENTIFICADOR = 10"));
    struct Caso
    {
        const char *nome;
        int id;
        int nova;
        QVariant anterior;
        const char *cfop;
        bool passa;
        bool detalhe;
    };
    // With 3 in stock, 2 to 5 needs 3 and passes, while 2 to 6 needs 4 and fails. An empty
    // previous quantity counts as zero and the text "2" as a number. Product 50 has 3 + 40 = 43
    // available, so 43 passes and 44 fails. Product 999 does not exist, but CFOP 5910 has EST_BX
    // 'N' and passes anyway.
    const Caso casos[] = {
        {"2 para 5 com 3", 10, 5, QVariant(2), "", true, false},
        {"2 para 6 com 3", 10, 6, QVariant(2), "5102", false, false},
        {"anterior vazia", 10, 3, QVariant(QString()), "", true, false},
        {"anterior texto", 10, 5, QVariant(QStringLiteral("2")), "", true, false},
        {"composições cobrem", 50, 43, QVariant(), "", true, false},
        {"composições não cobrem", 50, 44, QVariant(), "", false, true},
        {"CFOP que não baixa", 999, 1000, QVariant(), "5910", true, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        tVerifica_Saldo resposta;
        // Starts with the opposite of the expected answer, so a routine that never wrote Result
        // would fail the check.
        resposta.Result = !caso.passa;
        VerificaSaldoEstoque(caso.id, Currency(caso.nova), caso.anterior, QString::fromLatin1(caso.cfop),
                             resposta);
        EXPECT_EQ(resposta.Result, caso.passa);
        // The composition details are filled only when the check fails in spite of them; when they
        // cover the need, as with 43, the answer stays empty.
        EXPECT_EQ(resposta.Qtd_Desmontar.bTem_Composicao, caso.detalhe);
        EXPECT_EQ(resposta.Qtd_Desmontar.Detalhe.isEmpty(), !caso.detalhe);
    }
    // Without compositions a shortage of 1 fails with an empty composition answer.
    tVerifica_Saldo sem;
    VerificaSaldoEstoque(10, Currency(6), QVariant(2), QString(), sem);
    EXPECT_FALSE(sem.Result);
    EXPECT_FALSE(sem.Qtd_Desmontar.bTem_Composicao);
    // Up to here no call may have shown a message, not even for a shortage: the caller learns of
    // it from the answer alone.
    EXPECT_TRUE(hook->texts().isEmpty());

    tVerifica_Saldo ausente;
    VerificaSaldoEstoque(999, Currency(1), QVariant(), QString(), ausente);
    EXPECT_FALSE(ausente.Result);
    // A product without a record is the case that does show a message, besides answering false.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Produto não encontrado no cadastro de estoque.")});
}

// A product described as an ICMS complement passes with a stock of 0 and 10 requested. The spaces
// around the description and its lower case must not prevent this.
TEST_F(StockRoutines, StockCheckPassesPseudoProducts)
{
    executa(
        QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, ' complemento de icms ')"));
    executa(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (80, 2)"));
    executa(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (80, 0)"));
    tVerifica_Saldo resposta;
    VerificaSaldoEstoque(80, Currency(10), QVariant(), QString(), resposta);
    EXPECT_TRUE(resposta.Result);
}

TEST_F(StockRoutines, FiscalPrinterAndFci)
{
    EXPECT_FALSE(ExisteImpressoraFiscalAtiva());
    // A row alone is not enough: with ATIVO 'N' the answer remains false, and a single active one
    // is sufficient even beside an inactive one.
    executa(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (1, 'N')"));
    EXPECT_FALSE(ExisteImpressoraFiscalAtiva());
    executa(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (2, 'S')"));
    EXPECT_TRUE(ExisteImpressoraFiscalAtiva());

    struct Caso
    {
        const char *fci;
        bool valido;
    };
    // Lower case letters, one character too few or too many, a digit in place of the first hyphen
    // and a letter beyond F are each rejected.
    const Caso casos[] = {
        {"335905D3-83B2-4DD6-9EA9-6CEF3DF894FA", true},  {"335905d3-83b2-4dd6-9ea9-6cef3df894fa", false},
        {"335905D3-83B2-4DD6-9EA9-6CEF3DF894F", false},  {"335905D3-83B2-4DD6-9EA9-6CEF3DF894FAB", false},
        {"335905D3083B2-4DD6-9EA9-6CEF3DF894FA", false}, {"335905D3-83B2-4DD6-9EA9-6CEF3DF89-FA", true},
        {"335905G3-83B2-4DD6-9EA9-6CEF3DF894FA", false},
    };
    auto hook = tavil::test::RecordingMessageHook::install();
    // With false as second argument the function only answers; with true it also shows the message
    // checked below. The empty list after the loop confirms that the rejected rows were silent.
    for (const Caso &caso : casos)
        EXPECT_EQ(ValidaFCI(QString::fromLatin1(caso.fci), false), caso.valido) << caso.fci;
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_FALSE(ValidaFCI(QStringLiteral("x"), true));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Ficha de Conteúdo de Importação inválida.\r\rExemplo de "
                                         "formato válido: 335905D3-83B2-4DD6-9EA9-6CEF3DF894FA")});
}
