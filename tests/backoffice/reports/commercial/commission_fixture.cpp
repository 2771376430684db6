/*
 * Adds to the store month the sales, coupon, payments, receivable and returns from which
 * commissions are worked out. The store month is loaded first, the commission and receivable
 * tables are then emptied, and one list of SQL statements fills them again with known percentages
 * and amounts. The results expected by the commission report tests follow from these numbers, so
 * changing an amount here means working out those expectations again.
 */
#include "commission_fixture.h"

#include <QStringList>

#include "platform/db/query.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

namespace tavil::testes::relatorios {

// The statements run on c, but the tables are emptied through TestDatabase, so c has to be a
// connection to that same database; the commission tests pass the one TestDatabase hands out.
// Sales 20 to 24, coupon 30 and purchases 20 and 21 are plain inserts, so the store month load
// must leave those ids free.
void CarregaComissoesMes(platform::db::Connection &c)
{
    CarregaMesLoja(c);
    // Done after the store month load, so percentages and receivables left by it or by an earlier
    // run go too, and only those inserted below count. The tables that refer to TB_CONTA_RECEBER
    // are listed before it, since a foreign key would block removing the parent first.
    test::TestDatabase::instance().emptyTables({"TB_NFV_ITEM_COMISSAO", "TB_NFSE_ITEM_COMISSAO",
                                                "TB_CUPOM_ITEM_COMISSAO", "TB_CTAREC_BAIXA", "TB_NFV_CTAREC",
                                                "TB_CUPOM_CTAREC", "TB_CONTA_RECEBER"});
    // The 7 characters of "CARLOS " and 53 times X make exactly 60. The name enters the SQL text
    // through arg, which does no quoting, so it must stay free of apostrophes.
    const QString nomeLongo = QStringLiteral("CARLOS ") + QString(53, QLatin1Char('X'));
    // Sale 21 is worth 200, of which 50 is paid with form 21: 50 / 200 = 0.25, which leaves 150
    // and, at 10 %, a commission of 15. Sale 2 has payments of 30 and 20 for one line of 50, so a
    // query that repeated the line per payment would give 100. In TB_NFC_ITEM_DEVOLUCAO the
    // meaning of ID_ITEM depends on TIPO_DOCTO: 24 with 'V' is a line of TB_NFV_ITEM, 31 with 'C'
    // is a line of TB_CUPOM_ITEM.
    const QStringList sql{
        "update TB_NAT_OPERACAO set BASE_COMISSAO = 1 where ID_NATOPE = 1",
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 1) matching "
        "(ID_FUNCIONARIO, "
        "ID_PAPEL)",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (2, 'BRUNO SEM VENDAS', "
        "'A') "
        "matching (ID_FUNCIONARIO)",
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (2, 1) matching "
        "(ID_FUNCIONARIO, "
        "ID_PAPEL)",
        QStringLiteral(
            "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (3, '%1', 'A') "
            "matching (ID_FUNCIONARIO)")
            .arg(nomeLongo),
        "update or insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (3, 1) matching "
        "(ID_FUNCIONARIO, "
        "ID_PAPEL)",
        // the documents
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, ENT_SAI, "
        "ID_NATOPE, "
        "DT_EMISSAO, ID_VENDEDOR, TIPO_FRETE) values (20, 5001, '1', '55', 1, 'F', 1, 1, '2024-03-06', 1, 0)",
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, ENT_SAI, "
        "ID_NATOPE, "
        "DT_EMISSAO, ID_VENDEDOR) values (21, 0, '1', 'GR', 2, 'F', 1, 1, '2024-03-08', 1)",
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, ENT_SAI, "
        "ID_NATOPE, "
        "DT_EMISSAO, ID_VENDEDOR) values (22, 0, '1', '77', 2, 'F', 1, 1, '2024-03-09', 1)",
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, ENT_SAI, "
        "ID_NATOPE, "
        "DT_EMISSAO, ID_VENDEDOR) values (23, 5002, '1', '55', 2, 'F', 1, 1, '2024-03-12', 1)",
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, ENT_SAI, "
        "ID_NATOPE, "
        "DT_EMISSAO, ID_VENDEDOR) values (24, 5003, '1', '55', 1, 'F', 1, 2, '2024-03-14', 3)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
        "VLR_TOTAL, "
        "NUM_ITEM) values (20, 20, 100, 10, '5102', 100, 1000, 1)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
        "VLR_TOTAL, "
        "NUM_ITEM) values (21, 20, 110, 1, '5929', 300, 300, 2)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
        "VLR_TOTAL, "
        "NUM_ITEM) values (22, 21, 110, 2, '5102', 100, 200, 1)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
        "VLR_TOTAL, "
        "NUM_ITEM) values (23, 22, 100, 1, '5102', 60, 60, 1)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
        "VLR_TOTAL, "
        "NUM_ITEM) values (24, 23, 110, 2, '5102', 40, 80, 1)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
        "VLR_TOTAL, "
        "NUM_ITEM) values (25, 24, 100, 1, '6102', 100, 100, 1)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (20, 5)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (21, 5)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (22, 10)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (23, 10)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (24, 5)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (25, 3)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (3, 2)",
        "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (7, 5)",
        // payments: the managerial sale a quarter "Condicional", the 77 wholly, the NFC-e twice in cash
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (20, 21, "
        "1, 150)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (21, 21, "
        "21, 50)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (22, 22, "
        "21, 60)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (23, 2, "
        "1, 30)",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (24, 2, "
        "1, 20)",
        // the receivable of NF 5001, 400,00 of it received in the month
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE) "
        "values "
        "(20, '5001-01', '2024-03-06', '2024-03-20', 1000, 1)",
        "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (20, 20)",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, VLR_RECEB, VLR_JURO, VLR_ACRESC, VLR_DESC, "
        "ID_CTAREC, "
        "TIP_RECBTO) values (20, '2024-03-15', 400, 0, 0, 0, 20, 'T')",
        // the coupon, on the cash plan (no instalments)
        "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS) values (1, 'A "
        "VISTA', "
        "1, 0) matching (ID_PARCELA)",
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, ID_VENDEDOR, IND_CANCEL, VLR_TOTAL, "
        "ID_PARCELA, COO, "
        "ID_NATOPE) values (30, 1, '2024-03-11', 1, 'N', 120, 1, 700, 1)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, VLR_UNIT, QTD_ITEM, ITEM_CANCEL, "
        "NUM_ITEM) "
        "values (30, 30, 100, 50, 2, 'N', 1)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, VLR_UNIT, QTD_ITEM, ITEM_CANCEL, "
        "NUM_ITEM) "
        "values (31, 30, 110, 20, 1, 'N', 2)",
        "insert into TB_CUPOM_ITEM_COMISSAO (ID_ITEMCUP, POR_COMISSAO) values (30, 4)",
        "insert into TB_CUPOM_ITEM_COMISSAO (ID_ITEMCUP, POR_COMISSAO) values (31, 4)",
        // the returns: half of NF 5002's line, the coupon's cap
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA, DT_EMISSAO) values (20, 88, "
        "'F', "
        "'2024-03-26', '2024-03-26')",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, NUM_ITEM) "
        "values "
        "(20, 20, 110, 1, 40, 1)",
        "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (20, 24, 'V', "
        "1)",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA, DT_EMISSAO) values (21, 89, "
        "'F', "
        "'2024-03-27', '2024-03-27')",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, NUM_ITEM) "
        "values "
        "(21, 21, 110, 1, 20, 1)",
        "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (21, 31, 'C', "
        "1)",
    };
    for (const QString &s : sql) {
        platform::db::Query q(c, s);
        q.execute();
    }
}

} // namespace tavil::testes::relatorios
