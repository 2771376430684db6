/*
 * Loads four sets of March 2024 rows into the shared test database: orders, sales by customer,
 * deliveries and pre-sales. Each function loads the common store month through CarregaMesLoja and
 * then runs a fixed list of SQL statements, in list order, on top of it. Ids are written out by
 * hand, so the rows of a list refer to each other by number. Three of the functions also empty
 * tables, because plain inserts with fixed ids need those ids free. The functions share nothing
 * but the database, and none of them builds on the rows of another.
 */
#include "commercial_fixtures.h"

#include <QStringList>

#include "platform/db/query.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

namespace tavil::testes::relatorios {

void CarregaPedidosMes()
{
    CarregaMesLoja(test::TestDatabase::instance().connection());
    // The item table is named before the order table it refers to. Emptying both frees the fixed
    // ids, so the load can be repeated on the same database, and leaves no orders but those
    // inserted below.
    test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA"});
    // A comma ends a statement and neighbouring literals are joined by the compiler, so losing the
    // comma between two statements would send both as one text. Order 43 is valid only to
    // 2024-03-09; the others run to the end of 2099, so they stay valid long after March 2024.
    const QStringList sql{
        "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO) values (1, 'A VISTA', 1) "
        "matching (ID_PARCELA)",
        "update TB_EST_PRODUTO set PESO = 0.5 where ID_IDENTIFICADOR = 100",
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA, "
        "ID_PARCELAMENTO) values (40, 4, 1, 1, '2024-03-05', '2099-12-31', 1)",
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
        "values "
        "(41, 4, 1, 2, '2024-03-06', '2099-12-31')",
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
        "values "
        "(42, 4, 2, 9, '2024-03-07', '2099-12-31')",
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
        "values "
        "(43, 4, 2, 1, '2024-03-08', '2024-03-09')",
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
        "values "
        "(44, 4, 2, 1, '2024-03-09', '2099-12-31')",
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
        "values "
        "(45, 17, 1, 1, '2024-03-10', '2099-12-31')",
        "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
        "VLR_DESC, "
        "PRAZO_ENTREGA) values (40, 40, 100, 2, 100, 10, '2024-03-10')",
        "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
        "PRAZO_ENTREGA) values (41, 40, 110, 1, 30, '2024-03-20')",
        "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) values "
        "(42, 42, 100, 1, 70)",
        "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) values "
        "(43, 43, 110, 3, 60)",
        "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) values "
        "(45, 45, 100, 1, 50)",
    };
    // One query per statement, in list order: an order has to exist before the items that carry
    // its ID_PEDIDO.
    for (const QString &s : sql) {
        platform::db::Query q(test::TestDatabase::instance().connection(), s);
        q.execute();
    }
}

// Empties no table of its own, so coupon 70 and its item rely on the store month load leaving
// those ids free. The discount sits on the coupon alone: the item is 2 x 50 = 100, and VLR_DESC of
// the coupon takes off 10, which gives 90 net. A report that adds up item values has to spread
// that 10 over the items to reach the same figure.
void CarregaVendasClienteMes()
{
    CarregaMesLoja(test::TestDatabase::instance().connection());
    // The update of sale 9 needs the row to be there already, since in SQL an update that matches
    // nothing changes nothing and raises no error.
    for (const char *s :
         {"update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS) values (1, "
          "'A VISTA', 1, 0) matching (ID_PARCELA)",
          "update TB_NFVENDA set ID_CLIENTE = 0 where ID_NFVENDA = 9",
          "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, ID_VENDEDOR, IND_CANCEL, VLR_TOTAL, "
          "VLR_DESC, "
          "ID_PARCELA, COO) values (70, 1, '2024-03-11', 1, 'N', 100, 10, 1, 700)",
          "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, VLR_UNIT, QTD_ITEM, ITEM_CANCEL) "
          "values "
          "(70, 70, 100, 50, 2, 'N')"}) {
        // QLatin1String reads the literal byte by byte, which is exact for the plain ASCII text
        // used here. An accented name typed in a UTF-8 source would arrive as wrong characters.
        platform::db::Query q(test::TestDatabase::instance().connection(), QLatin1String(s));
        q.execute();
    }
}

// Customers, sales and sale lines have to come from the store month; what is added here hangs on
// them by id. Carrier 51 is given neither a phone nor a sale, so the data includes a carrier with
// nothing delivered.
void CarregaEntregasMes()
{
    // the delivery addresses first: they hold the customers the store month replaces
    test::TestDatabase::instance().emptyTables(
        {"TB_NFV_LOTE", "TB_LOTE", "TB_NFV_TRANSPORTADOR", "TB_NFV_ITEM_OBSERV", "TB_CLI_END_CMPL"});
    // Has to stand between the emptying above and the statements below: those update customer 1
    // and sales 1 and 4, and an update run before the rows exist would silently do nothing.
    CarregaMesLoja(test::TestDatabase::instance().connection());
    for (const char *s :
         {"update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4202404, 'BLUMENAU', "
          "'SC') "
          "matching (ID_CIDADE)",
          "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4209102, 'JOINVILLE', "
          "'SC') "
          "matching (ID_CIDADE)",
          "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, ID_RAMO, STATUS, DDD_COMER, FONE_COMER) "
          "values (50, "
          "'TRANSPORTES RAPIDO', 34, 'A', '47', '33331111') matching (ID_FORNEC)",
          "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, ID_RAMO, STATUS) values (51, 'TRANSPORTES "
          "SEM FONE', "
          "34, 'A') matching (ID_FORNEC)",
          "update TB_CLIENTE set END_TIPO = 'AV', END_LOGRAD = 'PRINCIPAL', END_NUMERO = '100', END_BAIRRO = "
          "'CENTRO', END_CEP = '89000-000', ID_CIDADE = 4202404, DDD_COMER = '47', FONE_COMER = '32220000' "
          "where "
          "ID_CLIENTE = 1",
          "insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_TIPO, END_LOGRAD, "
          "END_NUMERO, "
          "END_BAIRRO, END_CEP, ID_CIDADE) values (1, 1, 2, 'RUA', 'ENTREGA', '5', 'AMERICA', '89201-000', "
          "4209102)",
          "update TB_NFVENDA set ID_END_CMPL = 1 where ID_NFVENDA = 1",
          "update TB_NFVENDA set DT_SAIDA = '2024-03-16' where ID_NFVENDA = 4",
          "insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC) values (1, 50)",
          "insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC) values (4, 50)",
          "insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC) values (6, 50)",
          "insert into TB_NFV_ITEM_OBSERV (ID_NFVITEM, OBSERVACAO) values (2, 'ENTREGAR NA PORTARIA')",
          "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE) values (1, 100, 'L-A')",
          "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE) values (2, 100, 'L-B')",
          "insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (1, 1, 1)",
          "insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (1, 2, 1)",
          "insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (5, 1, 1)",
          "insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (7, 2, 3)"}) {
        platform::db::Query q(test::TestDatabase::instance().connection(), QLatin1String(s));
        q.execute();
    }
}

// Of the pre-sales 60 to 65 only 61 is given a STATUS; the others take the column's default.
// Totals are typed in, not computed: 60 has 100, the value of its live item, with the cancelled
// item of 30 left out. The advances of 63, 20 + 10, add up to its total of 30.
void CarregaPreVendasMes()
{
    // what other months left that holds the customers the store month replaces
    test::TestDatabase::instance().emptyTables(
        {"TB_NFV_LOTE", "TB_LOTE", "TB_NFV_TRANSPORTADOR", "TB_NFV_ITEM_OBSERV", "TB_CLI_END_CMPL",
         "TB_PREVENDA_ADIANTAMENTO", "TB_PREVENDA_ITEM", "TB_PREVENDA"});
    // Employee 1 receives only a role below, so its own row has to come from this load.
    CarregaMesLoja(test::TestDatabase::instance().connection());
    // Item 630 has quantity 0 and total 30, a case where a unit price taken as total over quantity
    // would divide by zero. Employee 2 is written under another name by CarregaComissoesMes; both
    // match on the id, so the last load wins and a test that checks the name needs its own fixture
    // loaded last.
    const QStringList sql{
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (2, 'BRUNO ATENDENTE', "
        "'A') matching (ID_FUNCIONARIO)",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (7, 'CARLOS ENTREGA', "
        "'A') matching (ID_FUNCIONARIO)",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (8, 'DIANA ENTREGA', "
        "'A') matching (ID_FUNCIONARIO)",
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 1) matching "
        "(ID_FUNCIONARIO, ID_PAPEL)",
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (2, 1) matching "
        "(ID_FUNCIONARIO, ID_PAPEL)",
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (7, 6) matching "
        "(ID_FUNCIONARIO, ID_PAPEL)",
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (8, 6) matching "
        "(ID_FUNCIONARIO, ID_PAPEL)",
        "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (1, '01', "
        "'DINHEIRO NFCE') matching (ID_FMANFCE)",
        "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, TOTAL_PREVENDA, ID_VENDEDOR, "
        "DESCRICAO, "
        "TX_SERVICO, NUM_PESSOAS, ID_ENTREGADOR, BAIRRO) values (60, '2024-03-05', '10:00:00', 100, 1, "
        "'MESA 1', 10, 2, 7, 'CENTRO')",
        "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, TOTAL_PREVENDA, ID_VENDEDOR, "
        "TX_SERVICO, ID_ENTREGADOR, STATUS) values (61, '2024-03-06', '11:00:00', 50, 2, 5, 8, 'E')",
        "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, TOTAL_PREVENDA, ID_VENDEDOR) values "
        "(62, '2024-03-05', '12:00:00', 0, 1)",
        "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, TOTAL_PREVENDA, ID_VENDEDOR, "
        "TX_SERVICO, NUM_PESSOAS, ID_ENTREGADOR, BAIRRO) values (63, '2024-03-07', '13:00:00', 30, 2, 3, 1, "
        "7, "
        "'CENTRO')",
        "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, TOTAL_PREVENDA) values (64, "
        "'2024-03-08', '14:00:00', 40)",
        "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, TOTAL_PREVENDA, ID_VENDEDOR, "
        "TX_SERVICO, ID_ENTREGADOR, BAIRRO) values (65, '2024-03-05', '15:00:00', 20, 1, 2, 7, 'JARDIM')",
        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL, ITEM_CANCEL, "
        "ID_VENDEDOR) values (600, 60, 100, 2, 100, 'N', 1)",
        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL, ITEM_CANCEL) "
        "values (601, 60, 110, 1, 30, 'S')",
        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL, DESCONTO, "
        "ITEM_CANCEL, ID_VENDEDOR) values (610, 61, 110, 2, 50, 10, 'N', 2)",
        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL, ITEM_CANCEL) "
        "values (620, 62, 100, 1, 0, 'N')",
        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL, ITEM_CANCEL) "
        "values (630, 63, 100, 0, 30, 'N')",
        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL, ITEM_CANCEL) "
        "values (650, 65, 110, 1, 20, 'N')",
        "insert into TB_PREVENDA_ADIANTAMENTO (ID_PV_ADIANT, ID_PREVENDA, VLR_PAGTO, ID_FMANFCE) values (1, "
        "63, "
        "20, 1)",
        "insert into TB_PREVENDA_ADIANTAMENTO (ID_PV_ADIANT, ID_PREVENDA, VLR_PAGTO, ID_FMANFCE) values (2, "
        "63, "
        "10, 1)",
    };
    // Employees and the payment form come before the pre-sales, and the pre-sales before their
    // items and advances, so the order of the list must be kept.
    for (const QString &s : sql) {
        platform::db::Query q(test::TestDatabase::instance().connection(), s);
        q.execute();
    }
}

} // namespace tavil::testes::relatorios
