/*
 * Fills the test database with a small, hand-summed set of sales, purchases, payments and coupons,
 * so that report tests can compare against fixed totals. Rows are kept as SQL texts, or as small
 * tables of structs turned into SQL, and go one statement at a time through the local exec on the
 * caller's connection. Clearing goes through the TestDatabase singleton instead, so the connection
 * passed in has to belong to that same database. CarregaMesLoja comes first; the other two loaders
 * add rows that point to its sales, customers and products by fixed id. Changing an amount, date
 * or status here shifts the expected sums declared in the header.
 */
#include "store_month_fixture.h"

#include <QStringList>

#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::testes::relatorios {

namespace {

// Runs one complete statement with no bound parameters. Callers paste their values into the text,
// so a value that lands between quotes must not hold an apostrophe itself.
void exec(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query q(c, sql);
    q.execute();
}

// One sale header for TB_NFVENDA. The table below fills it by position, so reordering fields would
// silently swap values of the same type, such as numero and natureza.
struct Doc
{
    int id;
    const char *modelo;
    int numero;
    const char *serie;
    // Goes to ID_NATOPE and also picks the document's CFOP: 1 gives 5102, any other value gives
    // 6102.
    int natureza;
    // Written to both DT_EMISSAO and DT_SAIDA, so a report by issue date and one by leaving date
    // select the same sales.
    const char *data;
    const char *status;
    int cliente;
};

// One sale line, spread over up to three tables: the line itself, its ICMS row and, when st is
// above zero, its ST row. All of them share id as ID_NFVITEM.
struct Item
{
    // doc is the id of a Doc, and produto is the ID_IDENTIFICADOR (100 or 110), not the stock
    // number (10 or 11).
    int id, doc, produto;
    // valor is the total of the line; the unit price is derived as valor / qtd, so qtd must not be
    // zero.
    double qtd, valor;
    // A null pointer means no ICMS situation and is stored as SQL null, not as an empty text.
    const char *cst;
    double icms, st;
};

} // namespace

// Rebuilds the month from nothing in the order the ids need: registers and products, then sale
// headers, then their lines, and last the records that point to sales and lines.
void CarregaMesLoja(platform::db::Connection &c)
{
    // Dependent tables are named ahead of those they point to, for example TB_NFV_ITEM_ST and
    // TB_NFV_ITEM_ICMS before TB_NFV_ITEM, and that before TB_NFVENDA; a new table should take its
    // place by the same rule. The coupon, CT-e and rental tables get no rows here, but are emptied
    // so that documents from the other two loaders don't leak into a fresh month. TB_FUNCIONARIO
    // and TB_FUNC_PAPEL are not cleared, which is why their rows are written with "update or
    // insert".
    test::TestDatabase::instance().emptyTables({"TB_PDV_VENDA",
                                                "TB_PDV_MOV",
                                                "TB_PDV",
                                                "TB_NFC_ITEM_DEVOLUCAO",
                                                "TB_NFC_ITEM",
                                                "TB_NFCOMPRA",
                                                "TB_NFVENDA_FMAPAGTO_NFCE",
                                                "TB_NFE",
                                                "TB_SAT",
                                                "TB_NFV_ITEM_ST",
                                                "TB_NFV_ITEM_ICMS",
                                                "TB_NFV_ITEM",
                                                "TB_NFVENDA",
                                                "TB_NAT_OPERACAO",
                                                "TB_EST_PRODUTO",
                                                "TB_EST_IDENTIFICADOR",
                                                "TB_ESTOQUE",
                                                "TB_EST_GRUPO",
                                                "TB_CLIENTE",
                                                "TB_NFVENDA_GEN_ID",
                                                "TB_GR_CONVERTIDO",
                                                "TB_CUPOM_ITEM_DESC",
                                                "TB_CUPOM_ITEM",
                                                "TB_CUPOM_FMAPAGTO",
                                                "TB_CUPOM_NOME",
                                                "TB_CUPOM",
                                                "TB_CTE",
                                                "TB_LOCACAO_ITEM",
                                                "TB_LOCACAO"});
    // Order matters within the list: the group precedes the stock item that names it, the stock
    // item precedes its identifier, and the identifier precedes its product row. Product 110
    // leaves out the group and the NCM on purpose of the data set, giving reports a row with nulls
    // in both.
    const QStringList base{
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (1, 'VENDA DE MERCADORIA', "
        "'5102', 'A')",
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (2, 'VENDA FORA DO ESTADO', "
        "'6102', 'A')",
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (3, 'REMESSA EM "
        "BONIFICACAO', '5910', 'A')",
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (4, 'VENDA INATIVA', "
        "'5949', 'I')",
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (5, 'COMPRA', '1102', 'A')",
        "insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (1, 'VESTUARIO')",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_GRUPO, PRC_CUSTO) values (10, 'CAMISETA', 1, 20)",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_CUSTO) values (11, 'BONE', 5)",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (100, 10)",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (110, 11)",
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM, REFERENCIA) values (100, '61091000', "
        "'CAM-01')",
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, REFERENCIA) values (110, 'BON-01')",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (1, 'MARIA SILVA', 0)",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (2, 'JOAO SOUZA', 0)",
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('1', '55', 'A')",
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('2', '65', 'A')",
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('3', '59', 'A')",
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('9', 'NS', 'A')",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (1, 'ANA VENDEDORA', "
        "'A') "
        "matching (ID_FUNCIONARIO)",
    };
    for (const QString &s : base)
        exec(c, s);
    // By document the month's total is 130 (sale 1) + 50 (2) + 60 (3) + 45 (4) + 100 (9) = 385.
    // The others each test one exclusion: 5 is managerial, 6 has status C, 7 has status X, 8 is
    // partly conditional, and 10 falls on 2 April, just past the period.
    const Doc docs[] = {
        {1, "55", 1001, "1", 1, "2024-03-05", "F", 1}, {2, "65", 2001, "2", 1, "2024-03-10", "F", 2},
        {3, "65", 2002, "2", 1, "2024-03-12", "F", 2}, {4, "59", 3001, "3", 1, "2024-03-15", "F", 1},
        {5, "GR", 0, "1", 1, "2024-03-18", "F", 1},    {6, "55", 1002, "1", 2, "2024-03-20", "C", 1},
        {7, "55", 1003, "1", 1, "2024-03-21", "X", 2}, {8, "65", 2003, "2", 1, "2024-03-22", "F", 2},
        {9, "55", 1004, "1", 2, "2024-03-25", "F", 2}, {10, "55", 1005, "1", 1, "2024-04-02", "F", 1},
    };
    // Each arg call fills the lowest-numbered marker left, and the call with three values fills
    // %3, %4 and %5 together, so the calls must follow the marker numbers rather than the column
    // order. %9 stands twice and both places get the date. Sale 9 becomes (9, 1004, '1', '55',
    // '6102', 2, 'F', 1, 2, '2024-03-25', '2024-03-25', ...).
    for (const Doc &d : docs)
        exec(c, QStringLiteral(
                    "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, ID_CLIENTE, "
                    "STATUS, ENT_SAI, ID_NATOPE, DT_EMISSAO, DT_SAIDA, HR_SAIDA, ID_FMAPGTO, ID_VENDEDOR, "
                    "SUBTRAI_ICMS_DESON) "
                    "values (%1, %2, '%3', '%4', '%5', %6, '%7', 1, %8, '%9', '%9', '10:00', 1, 1, 'N')")
                    .arg(d.id)
                    .arg(d.numero)
                    .arg(QLatin1String(d.serie), QLatin1String(d.modelo),
                         d.natureza == 1 ? QStringLiteral("5102") : QStringLiteral("6102"))
                    .arg(d.cliente)
                    .arg(QLatin1String(d.status))
                    .arg(d.natureza)
                    .arg(QLatin1String(d.data)));
    const Item itens[] = {
        {1, 1, 100, 2, 100, "000", 18, 0}, {2, 1, 110, 1, 30, nullptr, 0, 0},
        {3, 2, 100, 1, 50, "060", 0, 5},   {4, 3, 110, 2, 60, "040", 0, 0},
        {5, 4, 100, 1, 45, "000", 0, 0},   {6, 5, 110, 1, 25, nullptr, 0, 0},
        {7, 6, 100, 3, 150, "000", 0, 0},  {8, 7, 100, 1, 40, "000", 0, 0},
        {9, 8, 100, 1, 80, "000", 0, 0},   {10, 9, 100, 2, 100, "000", 0, 0},
        {11, 10, 100, 1, 70, "000", 0, 0},
    };
    // Each line as the sale's save writes it: its ICMS situation and value in its ICMS row (a managerial
    // document's line with no situation too), its ST in an ST row when it has any.
    for (const Item &i : itens) {
        exec(c, QStringLiteral(
                    "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, "
                    "VLR_UNIT, VLR_TOTAL, VLR_DESC, INCLUIR_FATURA) values (%1, %2, %3, %4, '5102', "
                    "%5, %6, 0, 'S')")
                    .arg(i.id)
                    .arg(i.doc)
                    .arg(i.produto)
                    .arg(i.qtd)
                    .arg(i.valor / i.qtd)
                    .arg(i.valor));
        // The quotes are added only around a real situation: '000' keeps its leading zeros as
        // text, while a missing one becomes the bare word null. Quoting both would store the text
        // "null" instead.
        exec(c, QStringLiteral(
                    "insert into TB_NFV_ITEM_ICMS (ID_NFVITEM, CST_ICMS, VLR_ICMS) values (%1, %2, %3)")
                    .arg(i.id)
                    .arg(i.cst ? QStringLiteral("'%1'").arg(QLatin1String(i.cst)) : QStringLiteral("null"))
                    .arg(i.icms));
        if (i.st > 0)
            exec(c, QStringLiteral(
                        "insert into TB_NFV_ITEM_ST (ID_NFVITEM, ALIQ_ST_DEST, VLR_ST) values (%1, 18, %2)")
                        .arg(i.id)
                        .arg(i.st));
    }
    const QStringList resto{
        // the electronic records: authorised NF-e and NFC-e, one NFC-e not authorised, the SAT record
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (1, 1, '100', '2024-03-05')",
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (2, 2, '100', '2024-03-10')",
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (3, 3, '999', '2024-03-12')",
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (4, 8, '100', '2024-03-22')",
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (5, 9, '100', '2024-03-25')",
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (6, 10, '100', '2024-04-02')",
        "insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, STATUS, DT_EMISSAO, NUMERO_CFE) values (1, 4, '06000', "
        "'2024-03-15', 3001)",
        // payments: sale 8 half "Condicional" (two payments of that form)
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (1, 8, "
        "1, 40)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (2, 8, "
        "21, 25)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (3, 8, "
        "21, 15)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (4, 1, "
        "1, 130)",
        // the return of one unit of sale 9's line
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA, DT_EMISSAO) values (1, 77, "
        "'F', "
        "'2024-03-28', '2024-03-28')",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) values (1, "
        "1, 100, "
        "1, 50)",
        "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (1, 10, 'V', "
        "1)",
        // the point of sale's registers 12 and 1234; NFC-e 2001 was sold on 1234, opened by employee 1
        "insert into TB_PDV (ID_PDV, STATUS, REGIME) values (12, 'A', 'N')",
        "insert into TB_PDV (ID_PDV, STATUS, REGIME) values (1234, 'A', 'N')",
        "insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, ID_FUNC_ABERTURA) values (1, 1234, 1)",
        "insert into TB_PDV_VENDA (ID_PDV_VENDA, ID_NFVENDA, ID_PDV_MOV) values (1, 2, 1)",
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 4) matching "
        "(ID_FUNCIONARIO, "
        "ID_PAPEL)",
    };
    // List order again carries the dependencies: the purchase before its item and the item before
    // its return link, the register before its movement and the movement before the sale made on
    // it.
    for (const QString &s : resto)
        exec(c, s);
}

// Needs the month loaded first, since it adds payments to sales 4 and 9 and names customers 1 and
// 2. Its payment ids 5 to 8 follow on from the month's 1 to 4, and TB_NFVENDA_FMAPAGTO_NFCE is not
// emptied here, so reload the month before calling this a second time.
void CarregaDocumentosDFe(platform::db::Connection &c)
{
    // The sales and their payments are left out of this list because the new rows build on them.
    // Plans come before the payment forms they refer to.
    test::TestDatabase::instance().emptyTables(
        {"TB_CUPOM", "TB_CTE", "TB_LOCACAO_ITEM", "TB_LOCACAO", "TB_PARCELAMENTO", "TB_FORMA_PAGTO_SIS"});
    // The update has no where clause, so it puts plan 1 on every sale loaded so far, and it must
    // follow the insert of that plan. Sale 4's two payments are equal on purpose of the sum: a
    // query that merged identical amounts would give 22.5 instead of 45. The rows to be left out
    // carry amounts that show when they slip in: the cancelled coupon would raise 215 to 245, the
    // CT-e at status 101 would raise 300 to 390, and rental 2 would raise 20 to 70.
    const QStringList sql{
        "insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('1', 'DINHEIRO')",
        "insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('3', 'CARTAO CREDITO')",
        "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO) values (1, 'A VISTA', 1)",
        "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO) values (2, 'CARTAO 2X', 3)",
        "update TB_NFVENDA set ID_PARCELA = 1",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, ID_PARCELA, VLR_PAGTO) "
        "values (5, 9, 1, 1, 60)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, ID_PARCELA, VLR_PAGTO) "
        "values (6, 9, 1, 2, 40)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, ID_PARCELA, VLR_PAGTO) "
        "values (7, 4, 1, 1, 22.5)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, ID_PARCELA, VLR_PAGTO) "
        "values (8, 4, 1, 1, 22.5)",
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, ID_PARCELA, COO) "
        "values "
        "(1, 1, '2024-03-07', 'N', 20, 1, 500)",
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, ID_PARCELA, COO) "
        "values "
        "(2, 1, '2024-03-07', 'S', 30, 1, 501)",
        "insert into TB_CTE (ID_CTE, DT_EMISSAO, VTPREST, STATUS, CT_NUMERO, ID_TOMADOR_SERVICO, ID_PARCELA) "
        "values (1, '2024-03-08', 300, '100', 77, 2, 2)",
        "insert into TB_CTE (ID_CTE, DT_EMISSAO, VTPREST, STATUS, CT_NUMERO, ID_TOMADOR_SERVICO, ID_PARCELA) "
        "values (2, '2024-03-08', 90, '101', 78, 2, 2)",
        "insert into TB_LOCACAO (ID_LOCACAO, DT_HR, ID_STATUS, ID_CLIENTE, ID_FMAPGTO, IMPORTADO_NFE) values "
        "(1, '2024-03-09 15:00:00', 15, 1, 1, 'N')",
        "insert into TB_LOCACAO (ID_LOCACAO, DT_HR, ID_STATUS, ID_CLIENTE, ID_FMAPGTO, IMPORTADO_NFE) values "
        "(2, '2024-03-09 16:00:00', 17, 1, 1, 'S')",
        "insert into TB_LOCACAO (ID_LOCACAO, DT_HR, ID_STATUS, ID_CLIENTE, ID_FMAPGTO, IMPORTADO_NFE) values "
        "(3, '2024-03-09 17:00:00', 16, 1, 1, 'N')",
        "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, VLR_VENDA) values (1, 1, 2, 10)",
        "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, VLR_VENDA) values (2, 2, 1, 50)",
        "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, VLR_VENDA) values (3, 3, 1, 70)",
    };
    for (const QString &s : sql)
        exec(c, s);
}

// Uses customers 1 and 2 and identifiers 100 and 110 from CarregaMesLoja. Each table it inserts
// into is emptied first, so it can be called again by itself. TB_CUPOM is among them, so coupons 1
// and 2 from CarregaDocumentosDFe disappear when this runs later.
void CarregaCuponsECF(platform::db::Connection &c)
{
    test::TestDatabase::instance().emptyTables({"TB_CUPOM_ITEM_DESC", "TB_CUPOM_ITEM", "TB_CUPOM_FMAPAGTO",
                                                "TB_CUPOM_NOME", "TB_CUPOM", "TB_IFS", "TB_FORMA_PAGTO_SIS"});
    // Items and payments of each valid coupon must meet at VLR_TOTAL. Coupon 10: 60 - 5 + 45 =
    // 100, and 60 + 50 - 10 change = 100. Coupon 11: 40 - 4 + 4 + 2 = 42, because CANC_DESC undoes
    // the discount, and 50 - 8 reversed = 42. The change comes off the cash form, giving 50 + 42 =
    // 92. Cancelled items are 20 + 30 = 50; item 122 is not cancelled itself, but its coupon is,
    // so its 25 counts neither as sold nor as a cancelled item.
    const QStringList sql{
        "insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('1', 'DINHEIRO')",
        "insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('3', 'CARTAO CREDITO')",
        "insert into TB_IFS (ID_IFS, ATIVO, CAIXA) values (1, 'S', '001')",
        "insert into TB_IFS (ID_IFS, ATIVO, CAIXA) values (2, 'S', '002')",
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, COO, ID_IFS, "
        "VLR_TROCO) "
        "values (10, 1, '2024-03-05', 'N', 100, 900, 1, 10)",
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, COO, ID_IFS, "
        "VLR_TROCO) "
        "values (11, 2, '2024-03-06', 'N', 42, 901, 2, 0)",
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, COO, ID_IFS, "
        "VLR_TROCO) "
        "values (12, 1, '2024-03-07', 'S', 55, 902, 1, 0)",
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, COO, ID_IFS, "
        "VLR_TROCO) "
        "values (13, 1, '2024-04-01', 'N', 70, 903, 1, 0)",
        "insert into TB_CUPOM_NOME (ID_CUPOM, NOME) values (10, 'CONSUMIDOR ANA')",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
        "VLR_TOTAL, "
        "ITEM_CANCEL, ALI_ICM) values (101, 10, 100, 'CAMISETA', 2, 30, 60, 'N', 18)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
        "VLR_TOTAL, "
        "ITEM_CANCEL, ALI_ICM) values (102, 10, 110, 'BONE', 1, 45, 45, 'N', 7)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
        "VLR_TOTAL, "
        "ITEM_CANCEL, ALI_ICM) values (103, 10, 110, 'BONE', 1, 20, 20, 'S', 7)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
        "VLR_TOTAL, "
        "ITEM_CANCEL, ALI_ICM, CANC_DESC, ACRESCIMO) values (111, 11, 100, 'CAMISETA', 1, 40, 40, 'N', 18, "
        "4, 2)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
        "VLR_TOTAL, "
        "ITEM_CANCEL, ALI_ICM) values (121, 12, 100, 'CAMISETA', 1, 30, 30, 'S', 18)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
        "VLR_TOTAL, "
        "ITEM_CANCEL, ALI_ICM) values (122, 12, 110, 'BONE', 1, 25, 25, 'N', 7)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
        "VLR_TOTAL, "
        "ITEM_CANCEL, ALI_ICM) values (131, 13, 100, 'CAMISETA', 1, 70, 70, 'N', 18)",
        "insert into TB_CUPOM_ITEM_DESC (ID_ITEMCUP, VLR_DESC) values (101, 5)",
        "insert into TB_CUPOM_ITEM_DESC (ID_ITEMCUP, VLR_DESC) values (111, 4)",
        "insert into TB_CUPOM_FMAPAGTO (ID_NUMPAG, ID_CUPOM, ID_FMAPGTO, VLR_PAGTO) values (1, 10, '1', 60)",
        "insert into TB_CUPOM_FMAPAGTO (ID_NUMPAG, ID_CUPOM, ID_FMAPGTO, VLR_PAGTO) values (2, 10, '3', 50)",
        "insert into TB_CUPOM_FMAPAGTO (ID_NUMPAG, ID_CUPOM, ID_FMAPGTO, VLR_PAGTO, VLR_ESTORNO) values (3, "
        "11, "
        "'1', 50, 8)",
        "insert into TB_CUPOM_FMAPAGTO (ID_NUMPAG, ID_CUPOM, ID_FMAPGTO, VLR_PAGTO) values (4, 12, '1', 55)",
        "insert into TB_CUPOM_FMAPAGTO (ID_NUMPAG, ID_CUPOM, ID_FMAPGTO, VLR_PAGTO) values (5, 13, '1', 70)",
    };
    // Runs in list order, so forms and registers exist before the coupons, and coupons before
    // their names, items and payments; an item's discount row follows the item.
    for (const QString &s : sql)
        exec(c, s);
}

} // namespace tavil::testes::relatorios
