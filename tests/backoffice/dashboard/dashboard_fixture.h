/*
 * Fills the test database with one fixed month of store data, from which the dashboard tests take
 * their expected figures. A test first empties the listed tables, then loads the rows over one
 * connection: the inserts run in order, and ledger postings set the cash balance. The period
 * helper supplies the matching dates and cash account. Rows that count stand beside rows that must
 * not, such as cancelled sales and inactive items, so a lost filter shows up in a total. Changing
 * an amount, date or status here shifts expected values in several tests.
 */
#pragma once

#include <QDate>
#include <QStringList>

#include "backoffice/dashboard/dashboard_results.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/ledger_fixture.h"
#include "support/test_database.h"

namespace tavil::test {

// One month of a small store (March 2026, "today" the 15th): sales on invoices and coupons, a return,
// receivables and payables with their write-offs, a cash account (7) and bank accounts, stock with
// minimum quantities, CT-e and rentals.
inline const QDate kHoje(2026, 3, 15);

// The tables to empty before loading. The inserts below use fixed ids, so a table that is filled
// there but not named here would keep its rows, and the next test would insert the same ids again
// or count the old rows in its totals.
inline const QStringList &TabelasDashboard()
{
    // Rows that point to others come before them: write-offs before receivables, invoice items
    // before invoices, stock quantities before identifiers and identifiers before stock items. A
    // new table belongs ahead of the ones its rows refer to, since a foreign key refuses to delete
    // a row that is still referred to. The list is built at the first call and handed out by
    // reference from then on.
    static const QStringList t = {"TB_CTAREC_BAIXA",
                                  "TB_NFV_CTAREC",
                                  "TB_CUPOM_CTAREC",
                                  "TB_CONTA_RECEBER",
                                  "TB_CTAPAG_BAIXA",
                                  "TB_CONTA_PAGAR",
                                  "TB_BANCO_MOVDIARIO",
                                  "TB_BANCO_CTA_MOVTO",
                                  "TB_MOVDIARIO",
                                  "TB_BANCO_CTA",
                                  "TB_BANCO_SIS",
                                  "TB_NFV_ITEM_COMISSAO",
                                  "TB_NFV_ITEM",
                                  "TB_NFVENDA",
                                  "TB_NFC_ITEM_DEVOLUCAO",
                                  "TB_NFC_ITEM",
                                  "TB_NFCOMPRA",
                                  "TB_CUPOM_ITEM_DESC",
                                  "TB_CUPOM_ITEM_COMISSAO",
                                  "TB_CUPOM_ITEM",
                                  "TB_CUPOM",
                                  "TB_PARCELAMENTO",
                                  "TB_EST_PRODUTO",
                                  "TB_EST_IDENTIFICADOR",
                                  "TB_ESTOQUE",
                                  "TB_EST_GRUPO",
                                  "TB_FUNCIONARIO",
                                  "TB_CLI_PF",
                                  "TB_CLIENTE",
                                  "TB_CTE",
                                  "TB_LOCACAO_ITEM",
                                  "TB_LOCACAO",
                                  "TB_CTAREC_CHEQUE"};
    return t;
}

// Runs the statements one by one in list order on the caller's connection, so a row may refer to
// one inserted earlier in the same list, as an invoice item does to its invoice. The texts go to
// the database as they are, with their values written inside.
inline void Executa(platform::db::Connection &c, const QStringList &comandos)
{
    for (const QString &sql : comandos) {
        // Each statement gets a query object of its own, which ends with the turn of the loop, so
        // nothing carries over from one insert to the next.
        platform::db::Query q(c, sql);
        q.execute();
    }
}

// Expects the listed tables to be empty. The sales that count in March are invoice 1 on the 15th
// (100 - 10 + 5 freight = 95), invoice 2 on the 2nd (50) and coupon 1 on the 15th (20 + 20 - 4 =
// 36), less a return of 45 on the 20th: 136 in all. Invoice 3 (1000), coupon 2 (500) and coupon
// item 12 (100) are cancelled. A discount is shared by value, so each of the coupon's two items of
// 20 carries 2 and sells for 18.
inline void CarregaFixtureDashboard(platform::db::Connection &c)
{
    // The order is people, stock, sales, then the accounts that refer to them. Receivables 1 and 2
    // are open in March (200 + 300 = 500); 3 was received on the 15th; 4 was received too but
    // belongs to the cancelled invoice 3. Receivables 5 to 10 are due earlier and feed the
    // delinquency figures: 7 has 50 of 200 received, 10 has 300 of 400, and 9 hangs on a coupon
    // paid by card, so its 1000 must stay out.
    Executa(
        c,
        {
            // people
            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (1, 'João Silva', 'A')",
            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (2, 'Maria', 'A')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'Cliente Um')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'Cliente Dois')",
            "insert into TB_CLI_PF (ID_CLIENTE, CPF, DT_NASCTO) values (1, '1', '1990-01-01')",
            // stock
            "insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (1, 'Eletrônicos')",
            "insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (2, 'Bebidas')",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, ID_GRUPO, PRC_CUSTO) "
            "values (1, 'Televisão <b>', 'A', 1, 20)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, ID_GRUPO, PRC_CUSTO) values (2, 'Suco', "
            "'A', 2, 0)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, ID_GRUPO, PRC_CUSTO) values (3, 'Agua', "
            "'A', null, 5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_CUSTO) values (4, 'Antigo', 'I', 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1, 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (2, 2)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (3, 3)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (4, 4)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM) values (1, 3, 5)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM) values (2, 0, 0)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM) values (3, 2, 2)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM) values (4, 0, 9)",
            // sale invoices: 1 NF-e today, 2 NFC-e on the 2nd, 3 cancelled
            "insert into TB_NFVENDA (ID_NFVENDA, DT_EMISSAO, ENT_SAI, STATUS, NF_MODELO, ID_NATOPE, "
            "ID_VENDEDOR, "
            "TIPO_FRETE) values (1, '2026-03-15', 1, 'F', '55', 1, 1, '0')",
            "insert into TB_NFVENDA (ID_NFVENDA, DT_EMISSAO, ENT_SAI, STATUS, NF_MODELO, ID_NATOPE, "
            "ID_VENDEDOR) "
            "values (2, '2026-03-02', 1, 'F', '65', 2, 2)",
            "insert into TB_NFVENDA (ID_NFVENDA, DT_EMISSAO, ENT_SAI, STATUS, NF_MODELO, ID_NATOPE, "
            "ID_VENDEDOR) "
            "values (3, '2026-03-15', 1, 'C', '55', 1, 1)",
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
            "VLR_DESC, VLR_FRETE) values (1, 1, 1, 2, 100, 10, 5)",
            // its commission as the sale's save keeps it
            "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (1, 10)",
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
            "values (2, 2, 2, 1, 50)",
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
            "values (3, 3, 1, 1, 1000)",
            // coupons: 1 today with a discount of 4 spread over two items (a third cancelled), 2 cancelled,
            // 3 paid by card (instalment plan of form 4)
            "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO) values (1, 'Cartao', 4)",
            "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, ID_VENDEDOR, IND_CANCEL, VLR_TOTAL, VLR_DESC) "
            "values (1, '2026-03-15', 1, 'N', 36, 4)",
            "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, ID_VENDEDOR, IND_CANCEL, VLR_TOTAL) "
            "values (2, '2026-03-15', 1, 'S', 500)",
            "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, ID_VENDEDOR, IND_CANCEL, VLR_TOTAL, ID_PARCELA) "
            "values (3, '2025-11-10', 2, 'N', 0, 1)",
            "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, VLR_UNIT, QTD_ITEM, ITEM_CANCEL) "
            "values (10, 1, 1, 10, 2, 'N')",
            "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, VLR_UNIT, QTD_ITEM, ITEM_CANCEL) "
            "values (11, 1, 3, 20, 1, 'N')",
            "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, VLR_UNIT, QTD_ITEM, ITEM_CANCEL) "
            "values (12, 1, 3, 100, 1, 'S')",
            "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, VLR_UNIT, QTD_ITEM) values (13, 2, "
            "1, 500, 1)",
            "insert into TB_CUPOM_ITEM_COMISSAO (ID_ITEMCUP, POR_COMISSAO) values (10, 5)",
            // a return of invoice 1's item on the 20th
            "insert into TB_NFCOMPRA (ID_NFCOMPRA, DT_ENTRADA, STATUS) values (1, '2026-03-20', 'N')",
            "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
            "values (1, 1, 1, 1, 45)",
            "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (1, 1, "
            "'V', 1)",
            // CT-e and rentals
            "insert into TB_CTE (ID_CTE, DT_EMISSAO, VTPREST, STATUS) values (1, '2026-03-15', 70, '100')",
            "insert into TB_CTE (ID_CTE, DT_EMISSAO, VTPREST, STATUS) values (2, '2026-03-16', 99, '101')",
            "insert into TB_LOCACAO (ID_LOCACAO, DT_HR, ID_STATUS) values (1, '2026-03-10 14:00:00', 17)",
            "insert into TB_LOCACAO (ID_LOCACAO, DT_HR, ID_STATUS) values (2, '2026-03-11 14:00:00', 1)",
            "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, VLR_VENDA) values (1, 1, 2, 15)",
            "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, VLR_VENDA) values (2, 2, 1, 99)",
            // receivables
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (1, 1, "
            "'2026-03-15', 200)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (2, 1, "
            "'2026-03-20', 300)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (3, 1, "
            "'2026-03-05', 100)",
            "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
            "values (1, 3, '2026-03-15', 100, 'N')",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (4, 1, "
            "'2026-03-15', 500)",
            "insert into TB_NFV_CTAREC (ID_CTAREC, ID_NFVENDA, ID_NUMPAG) values (4, 3, 1)",
            "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
            "values (2, 4, '2026-03-15', 500, 'N')",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (5, 1, "
            "'2026-02-10', 40)",
            "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
            "values (3, 5, '2026-02-10', 40, 'N')",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (6, 2, "
            "'2026-02-01', 100)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (7, 1, "
            "'2025-11-01', 200)",
            "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
            "values (4, 7, '2025-11-20', 50, 'N')",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (8, 2, "
            "'2025-12-01', 100)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (9, 2, "
            "'2025-11-10', 1000)",
            "insert into TB_CUPOM_CTAREC (ID_CTAREC, ID_CUPOM) values (9, 3)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values (10, 1, "
            "'2025-01-01', 400)",
            "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
            "values (5, 10, '2025-01-02', 300, 'N')",
            // payables
            "insert into TB_CONTA_PAGAR (ID_CTAPAG, DT_VENCTO, VLR_CTAPAG) values (1, '2026-03-15', 80)",
            "insert into TB_CONTA_PAGAR (ID_CTAPAG, DT_VENCTO, VLR_CTAPAG) values (2, '2026-03-10', 60)",
            "insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, VLR_PAGO, TIP_PAGTO) "
            "values (1, 2, '2026-03-10', 60, 'B')",
            // bank accounts (the cash account 7 is posted below)
            "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '001', 'Banco do Brasil')",
            // the balances come from the accounts' movements, as the stored balances always do
            "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, ID_BANCO, STATUS) "
            "values (1, 'Conta Movimento', 1, 'A')",
            "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, ID_BANCO, STATUS) values (2, "
            "'Inativa', 1, 'I')",
            "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (1, 1, "
            "'2026-03-01', 1500.5, 'C')",
            "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (2, 2, "
            "'2026-03-01', 99, 'C')",
            // a cheque good for the 18th
            "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, BOM_PARA, VALOR, ID_STATUS) "
            "values (1, 1, '2026-03-18', 120, 1)",
        });
    // cash account 7: its opening and a bleed, each against an account the dashboard does not show
    LancaNoLivro(c, {{7, "D", platform::Currency(1000), QStringLiteral("Abertura"), QDate(2026, 3, 1),
                      QStringLiteral("08:00")},
                     {99, "C", platform::Currency(1000), QStringLiteral("Abertura"), QDate(2026, 3, 1),
                      QStringLiteral("08:00")}});
    // For account 7 a D raises the balance and a C lowers it: 1000 at the opening less 250 leaves
    // 750, the figure the balance list shows and the cash flow starts from. Both lines of a
    // posting carry the same amount, date and time with opposite signs, so a changed amount has to
    // change in both. Account 99 appears in none of the expected results.
    LancaNoLivro(c, {{7, "C", platform::Currency(250), QStringLiteral("Sangria"), QDate(2026, 3, 10),
                      QStringLiteral("09:00")},
                     {99, "D", platform::Currency(250), QStringLiteral("Sangria"), QDate(2026, 3, 10),
                      QStringLiteral("09:00")}});
}

// The period most loader tests run with. It agrees with the rows above, so a test for another
// month copies it and changes the dates, and then has to move today as well if the day's figure
// matters.
inline backoffice::TPeriodoDashboard PeriodoMarco()
{
    backoffice::TPeriodoDashboard p;
    p.DataInicio = QDate(2026, 3, 1);
    // The last day belongs to the period: the text of daily sales has 31 entries for March.
    p.DataFim = QDate(2026, 3, 31);
    // Today is the middle of the month and not its end, so the figures of the day and of the month
    // differ, and amounts due later in March are still to come.
    p.Hoje = kHoje;
    // Has to be the account the ledger postings above use. With another number the loaders would
    // not find the opening and the bleed, and the cash balance of 750 would be gone.
    p.iContaIntegracaoCAIXA = 7;
    return p;
}

} // namespace tavil::test
