/*
 * Loads fixed accounting, sales and purchase rows into the test database, so that report tests can
 * compare totals with amounts known in advance. Five of the loaders build on
 * CarregaPlanoContasMes, directly or through CarregaListagensMes, while
 * CarregaPagamentosResultados adds its rows to whatever the database already holds. The state they
 * share is the database itself, with fixed ids, so deletes run before inserts and parent rows go
 * in before the rows that name them. The lists that insert into TB_MOVDIARIO run through
 * ExecutaNoLivro and finish with ContrapartidaDosAvulsos; the remaining lists run as plain
 * queries. Most scenarios pair rows inside a period with near misses just outside it.
 */
#include "accounts_fixtures.h"

#include <QString>
#include <QStringList>

#include "finance_fixtures.h"
#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::testes::relatorios {

// Base load for March 2024: clears the link tables, runs CarregaContasMes, then adds accounts 901
// to 905 and movements 901 to 906. Five other loaders depend on this state, so a changed amount,
// date or id here also shifts the figures behind their tests. Loaders that add movements of their
// own call ContrapartidaDosAvulsos again afterwards.
void CarregaPlanoContasMes(platform::db::Connection &c)
{
    // These tables tie settlements, movements, invoice items, accounts and cost centres together
    // by id. They are cleared first because the ids are reused on each load, and a leftover link
    // would attach itself to the new row with the same number. CarregaCentrosCustoMes also inserts
    // into five of them, such as TB_NFC_ITEM and TB_PLANO_CONTAS_CC, with no delete of its own, so
    // its inserts count on this step.
    test::TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA_MOVTO", "TB_CTAPAG_BAIXA_MOVTO", "TB_CTAPAG_MOVTO",
                                                "TB_CTAREC_MOVTO", "TB_NFV_ITEM_DEVOLUCAO", "TB_NFC_CENTROCUSTOS",
                                                "TB_CTAPAG_CENTROCUSTOS", "TB_NFC_ITEM",
                                                "TB_PLANO_CONTAS_CC"});
    // Has to come before the list below, whose last three statements update settlements 1 to 3 of
    // TB_CTAREC_BAIXA and 1 and 2 of TB_CTAPAG_BAIXA without inserting them. An update that
    // matches no row raises no error in SQL, so with the order reversed those settlements could
    // silently end up without an account.
    CarregaContasMes(c);
    // Account 901 has a debit of 100 and a credit of 250 in March, so debits less credits give
    // -150; the 999 dated 1 April shows up at once if a period runs one day too long. Account 902
    // ends in a one-digit segment where its siblings have two, yet carries a movement of 70.
    // Account 903 gets no movement from this list, 904 has status 'I' but still a debit of 10, and
    // 905 sorts first by description although its code is the last.
    const QStringList sql{
        "delete from TB_PLANO_CONTAS where ID_CTAPLA between 901 and 905",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (901, '9.01.01.01.01', "
        "'BANCO TESTE', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (902, '9.01.01.01.1', "
        "'GRUPO SINTETICO', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (903, '9.01.01.01.02', "
        "'ANALITICA PARADA', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (904, '9.01.01.01.03', "
        "'INATIVA', 'I')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (905, '9.01.01.01.04', "
        "'AAA DESPESA', 'A')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (901, 'ENTRADA', 901, 'D', 100, '2024-03-05', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (902, 'SAIDA', 901, 'C', 250, '2024-03-20', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (903, 'DEPOIS', 901, 'D', 999, '2024-04-01', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (904, 'SINTETICA', 902, 'D', 70, '2024-03-05', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (905, 'INATIVA', 904, 'D', 10, '2024-03-05', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (906, 'DESPESA', 905, 'C', 40, '2024-03-10', '10:00:00')",
        "update TB_CTAREC_BAIXA set ID_CTAPLA = 901 where ID_BAIXA in (1, 2)",
        "update TB_CTAREC_BAIXA set ID_CTAPLA = 902 where ID_BAIXA = 3",
        "update TB_CTAPAG_BAIXA set ID_CTAPLA = 901 where ID_BAIXA in (1, 2)",
    };
    // Order matters inside the list: the accounts are deleted, inserted again, and then named by
    // the movements and by the settlement updates. Movements 901 to 906 have no delete here, so
    // those ids must be free by the time the loop reaches them.
    for (const QString &s : sql) {
        ExecutaNoLivro(c, s);
    }
    // Runs after the loop so that it works on the full set of movements. Rows inserted into
    // TB_MOVDIARIO later are not covered by this call, which is why CarregaResumoPlanoMes and
    // CarregaMovimentoJunho2022 repeat it at their own end.
    ContrapartidaDosAvulsos(c);
}

// Adds the data for listings on top of the March base: customers with birth dates, employees with
// deductions, price changes, and receivables that were partly renegotiated. CarregaFichaNFCompra
// starts from this load as well, so rows changed here reach its tests too.
void CarregaListagensMes(platform::db::Connection &c)
{
    // The receivables below name customers 1 and 2 and holder 1, and the price history names stock
    // items 10 and 11. This list creates none of them, so they have to be in place before it runs.
    CarregaPlanoContasMes(c);
    // TB_CLI_PF is emptied before customers 31 to 35 are deleted because its rows refer to
    // customers. The birth dates fall on 25 December, 5 January, 15 January and 10 March, which
    // lets a range crossing the year end be tested: 20 December to 10 January should catch 31 and
    // 32 but not 33. Customer 35 has a TB_CLI_PF row without a date, so the null case is covered
    // too. Employees above 3 are set to 'I', leaving 1 and 2 active, and "update or insert" avoids
    // a key clash when an employee already exists.
    const QStringList sql{
        "delete from TB_CLI_PF",
        "delete from TB_CLIENTE where ID_CLIENTE between 31 and 35",
        "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'BLUMENAU', 'SC') "
        "matching "
        "(ID_CIDADE)",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE, ID_CIDADE, DDD_CELUL, FONE_CELUL, EMAIL_CONT) "
        "values "
        "(31, 'NATAL', 0, 1, '47', '999990001', 'natal@exemplo.com')",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (32, 'JANEIRO CINCO', 0)",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (33, 'JANEIRO QUINZE', 0)",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (34, 'MARCO DEZ', 0)",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (35, 'SEM NASCIMENTO', 0)",
        "insert into TB_CLI_PF (ID_CLIENTE, DT_NASCTO) values (31, '1980-12-25')",
        "insert into TB_CLI_PF (ID_CLIENTE, DT_NASCTO) values (32, '1990-01-05')",
        "insert into TB_CLI_PF (ID_CLIENTE, DT_NASCTO) values (33, '1970-01-15')",
        "insert into TB_CLI_PF (ID_CLIENTE, DT_NASCTO) values (34, '2000-03-10')",
        "insert into TB_CLI_PF (ID_CLIENTE) values (35)",
        "delete from TB_FUNC_DESCONTO",
        "update TB_FUNCIONARIO set STATUS = 'I' where ID_FUNCIONARIO > 3",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, CPF, SALARIO, EXTRA) values (1, "
        "'ANA VENDEDORA', 'A', '111.222.333-44', 2000, 100) matching (ID_FUNCIONARIO)",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, CPF, SALARIO, EXTRA) values (2, "
        "'BRUNO CAIXA', 'A', '555.666.777-88', 1500, 0) matching (ID_FUNCIONARIO)",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SALARIO) values (3, "
        "'CARLA INATIVA', 'I', 900) matching (ID_FUNCIONARIO)",
        "insert into TB_FUNC_DESCONTO (ID_FUNDESC, ID_FUNCIONARIO, DATA, HISTORICO, VALOR, TIPO_LACTO) "
        "values "
        "(1, 1, '2024-03-01', 'VALE', 150, 'D')",
        "insert into TB_FUNC_DESCONTO (ID_FUNDESC, ID_FUNCIONARIO, DATA, HISTORICO, VALOR, TIPO_LACTO) "
        "values "
        "(2, 1, '2024-03-31', 'FARMACIA', 50, null)",
        "insert into TB_FUNC_DESCONTO (ID_FUNDESC, ID_FUNCIONARIO, DATA, HISTORICO, VALOR, TIPO_LACTO) "
        "values "
        "(3, 1, '2024-04-01', 'ABRIL', 300, 'D')",
        "insert into TB_FUNC_DESCONTO (ID_FUNDESC, ID_FUNCIONARIO, DATA, HISTORICO, VALOR, TIPO_LACTO) "
        "values "
        "(4, 1, '2024-03-10', 'ENTRADA', 999, 'E')",
        "insert into TB_FUNC_DESCONTO (ID_FUNDESC, ID_FUNCIONARIO, DATA, HISTORICO, VALOR, TIPO_LACTO) "
        "values "
        "(5, 2, '2024-03-15', 'ENTRADA', 80, 'E')",
        "insert into TB_FUNC_DESCONTO (ID_FUNDESC, ID_FUNCIONARIO, DATA, HISTORICO, VALOR, TIPO_LACTO) "
        "values "
        "(6, 3, '2024-03-05', 'VALE', 10, 'D')",
        "delete from TB_EST_PRC_VENDA_HISTORICO",
        "insert into TB_EST_PRC_VENDA_HISTORICO (ID, PRC_ANTERIOR, PRC_NOVO, CNPJ, ID_ESTOQUE, NOME_USUARIO, "
        "DATA, HORA) values (1, 20, 25, '98765432000110', 10, 'ANA', '2024-03-05', '10:00:00')",
        "insert into TB_EST_PRC_VENDA_HISTORICO (ID, PRC_ANTERIOR, PRC_NOVO, CNPJ, ID_ESTOQUE, NOME_USUARIO, "
        "DATA, HORA) values (2, 25, 30, '98765432000110', 10, 'ANA', '2024-03-05', '09:00:00')",
        "insert into TB_EST_PRC_VENDA_HISTORICO (ID, PRC_ANTERIOR, PRC_NOVO, CNPJ, ID_ESTOQUE, NOME_USUARIO, "
        "DATA, HORA) values (3, 5, 6, '98765432000110', 11, 'ANA', '2024-03-04', '08:00:00')",
        "insert into TB_EST_PRC_VENDA_HISTORICO (ID, PRC_ANTERIOR, PRC_NOVO, CNPJ, ID_ESTOQUE, NOME_USUARIO, "
        "DATA, HORA) values (4, 6, 7, '98765432000110', 11, 'ANA', '2024-04-10', '08:00:00')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
        "ID_PORTADOR, TIP_CTAREC, HISTORICO) values (40, 'DOC40', '2024-03-01', '2024-03-10', 300, 1, 1, "
        "'N', "
        "'PARCELA UNICA')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
        "ID_PORTADOR, TIP_CTAREC, HISTORICO) values (41, 'DOC40', '2024-03-10', '2024-04-10', 200, 1, 1, "
        "'N', "
        "'RESTANTE')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
        "ID_PORTADOR, TIP_CTAREC) values (42, 'DOC42', '2024-02-01', '2024-02-10', 80, 2, 1, 'N')",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO, "
        "VLR_RENEG) "
        "values (40, '2024-03-10', '10:00', 100, 40, 'P', 200)",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) values "
        "(41, '2024-03-20', '10:00', 50, 41, 'N')",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO, "
        "VLR_RENEG) "
        "values (42, '2024-02-10', '10:00', 20, 42, 'P', 60)",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) values "
        "(43, '2024-03-15', '10:00', 30, 42, 'N')",
    };
    // Employee 1 has March deductions of 150 with type 'D' and 50 with a null type, the latter on
    // the last day of the month; counting null as a deduction gives 200. The 300 of 1 April is
    // outside the month, and the 999 is of type 'E'. Employee 2 has just an 'E' row, and employee
    // 3 is inactive but has a deduction of 10. Price changes 1 and 2 share a day with their times
    // running against their ids, so ordering by id and ordering by hour give different results.
    for (const QString &s : sql) {
        // Receivable 40 of 300 is settled with 100 received and 200 renegotiated, and the 200
        // comes back as receivable 41 under the same document, DOC40; adding both titles would
        // give 500 for a debt of 300. Receivable 42 of 80 follows the same split, 20 plus 60, but
        // in February, and its next receipt of 30 in March is booked on 42 itself. No statement in
        // this list writes to TB_MOVDIARIO, so there is no ContrapartidaDosAvulsos call at the
        // end.
        platform::db::Query q(c, s);
        q.execute();
    }
}

// Builds purchases, returns and payables shared out among cost centres, all on top of the March
// base. Centre 4 is active but never used by the list, centre 3 is inactive yet receives a share
// of an invoice, and centre 5 gets its share from an invoice that is returned in full.
void CarregaCentrosCustoMes(platform::db::Connection &c)
{
    // Must run first for two reasons: it clears the cost centre link tables, so the whole of
    // TB_CENTRO_CUSTOS can then be replaced without old links to it, and it creates accounts 901
    // and 905, which the rows below name.
    CarregaPlanoContasMes(c);
    // Invoice 50 is worth 1000 and is shared 600 to centre 1 and 400 to centre 2. Of its 10 units
    // 5 are returned, so a proportional reduction leaves 300 and 200. Invoice 51 splits 150 into
    // 100 and 50, the 50 going to inactive centre 3, and both of its units are returned. Invoice
    // 52 assigns just 100 of its 500 and is fully returned. Invoice 53 has status 'C' and an
    // amount of 999, easy to spot in a total that should leave it out.
    const QStringList sql{
        "delete from TB_CENTRO_CUSTOS",
        "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (1, '01', 'ADM', 'A')",
        "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (2, '02', 'LOJA', 'A')",
        "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (3, '03', 'INATIVO', 'I')",
        "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (4, '04', 'VAZIO', 'A')",
        "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (5, '05', 'DEVOLUCOES', 'A')",
        "insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (905, 1)",
        "insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (905, 2)",
        "insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (901, 2)",
        "insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (905, 5)",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, STATUS, DT_ENTRADA) values (50, 1, 'F', "
        "'2024-03-05')",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, STATUS, DT_ENTRADA) values (51, 1, 'F', "
        "'2024-03-06')",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, STATUS, DT_ENTRADA) values (52, 1, 'F', "
        "'2024-03-12')",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, STATUS, DT_ENTRADA) values (53, 1, 'C', "
        "'2024-03-07')",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_CTAPLA, QTD_ITEM, VLR_TOTAL) values (501, 50, "
        "905, 10, "
        "1000)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_CTAPLA, QTD_ITEM, VLR_TOTAL) values (511, 51, "
        "905, 2, 150)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_CTAPLA, QTD_ITEM, VLR_TOTAL) values (521, 52, "
        "905, 1, 500)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_CTAPLA, QTD_ITEM, VLR_TOTAL) values (531, 53, "
        "905, 1, 999)",
        "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, VALOR, ID_CTAPLA) values (50, 1, 600, 905)",
        "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, VALOR, ID_CTAPLA) values (50, 2, 400, 905)",
        "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, VALOR, ID_CTAPLA) values (51, 2, 100, 905)",
        "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, VALOR, ID_CTAPLA) values (51, 3, 50, 905)",
        "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, VALOR, ID_CTAPLA) values (52, 5, 100, 905)",
        "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, VALOR, ID_CTAPLA) values (53, 1, 999, 905)",
        "insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (9001, 501, "
        "'C', 5)",
        "insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (9002, 511, "
        "'C', 2)",
        "insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (9003, 521, "
        "'C', 1)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, "
        "ID_FORNEC) values (60, 'NF50A', '2024-03-05', '2024-03-10', 400, 'N', 1, 1)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, "
        "ID_FORNEC) values (61, 'NF50B', '2024-03-05', '2024-04-10', 600, 'N', 1, 1)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, "
        "ID_FORNEC) values (62, 'NF51', '2024-03-06', '2024-04-04', 100, 'N', 1, 1)",
        "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (50, 60)",
        "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (50, 61)",
        "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (51, 62)",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
        "(60, "
        "'2024-03-10', '10:00', 200, 60, 'N')",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
        "(61, "
        "'2024-03-15', '10:00', 200, 60, 'N')",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
        "(62, "
        "'2024-04-04', '10:00', 100, 62, 'N')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, "
        "ID_FORNEC, CTA_MANUAL, ID_CTAPLA_ORIGEM) values (63, 'MAN63', '2024-03-08', '2024-03-20', 70, 'N', "
        "1, 1, "
        "'S', 901)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, "
        "ID_FORNEC, CTA_MANUAL, ID_CTAPLA_ORIGEM) values (64, 'MAN64', '2024-03-08', '2024-03-20', 55, 'E', "
        "1, 1, "
        "'S', 905)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, "
        "ID_FORNEC, ID_CTAPLA_ORIGEM) values (65, 'NAO65', '2024-03-08', '2024-03-20', 44, 'N', 1, 1, 905)",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
        "(63, "
        "'2024-03-20', '10:00', 70, 63, 'N')",
        "insert into TB_CTAPAG_CENTROCUSTOS (ID_CTAPAG, ID_CC, VALOR) values (63, 2, 70)",
        "insert into TB_CTAPAG_CENTROCUSTOS (ID_CTAPAG, ID_CC, VALOR) values (64, 1, 55)",
        "insert into TB_CTAPAG_CENTROCUSTOS (ID_CTAPAG, ID_CC, VALOR) values (65, 1, 44)",
    };
    // The payables allow a view by payment as well as by invoice. Invoice 50 is split into 400 and
    // 600: the 400 is paid in two parts of 200 in March, the 600 has no payment. The 100 of
    // invoice 51 is paid on 4 April, outside the month.
    for (const QString &s : sql) {
        // Payables 63 to 65 belong to no invoice and get their centre directly from
        // TB_CTAPAG_CENTROCUSTOS. Number 63 is marked manual and paid with 70; 64 is manual too
        // but of type 'E' and unpaid; 65 leaves CTA_MANUAL out. They differ in one or two columns
        // each, so a changed filter shows up as exactly 70, 55 or 44 in the total.
        platform::db::Query q(c, s);
        q.execute();
    }
}

void CarregaResumoPlanoMes(platform::db::Connection &c)
{
    CarregaPlanoContasMes(c);
    // Account 911 has credits of 300 and 50 and a debit of 20, a net credit of 330. Account 912
    // has debits of 120 and 80, together 200; the 80 is linked to payable 1, so a query that skips
    // movements tied to payables sees 120. Account 913 takes 500 in the group starting with 1,
    // apart from the other two. The movement on account 5 and the link to payable 1 rely on rows
    // this list does not create.
    const QStringList sql{
        "delete from TB_PLANO_CONTAS where ID_CTAPLA between 911 and 913",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (911, "
        "'3.09.01.01.91', '3.09.01.01', 'RECEITA TESTE', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (912, "
        "'4.09.01.01.91', '4.09.01.01', 'DESPESA TESTE', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (913, "
        "'1.09.01.01.91', '1.09.01.01', 'ATIVO TESTE', 'A')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (911, 'VENDA BALCAO', 911, 'C', 300, '2024-03-10', '09:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (912, 'ESTORNO MANUAL', 911, 'D', 20, '2024-03-11', '09:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (913, 'ALUGUEL', 912, 'D', 120, '2024-03-12', '09:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (914, 'Venda NF 15', 911, 'C', 50, '2024-03-13', '09:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (915, 'PGTO FORNEC', 912, 'D', 80, '2024-03-14', '09:00:00')",
        "insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (1, 915)",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (916, 'APORTE', 913, 'D', 500, '2024-03-15', '09:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (917, 'TROCO', 5, 'D', 10, '2024-03-15', '09:00:00')",
        "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'BLUMENAU', 'SC') matching "
        "(ID_CIDADE)",
        "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, CONTATO, END_TIPO, END_LOGRAD, END_NUMERO, "
        "END_COMPLE, END_BAIRRO, END_CEP, ID_CIDADE, DDD_COMER, FONE_COMER) values (2, 'ALFA FORNECEDOR', "
        "'11.222.333/0001-81', 'PEDRO', 'RUA', 'DAS PALMEIRAS', '', ' ', 'CENTRO', '89010-000', 1, '47', "
        "'33334444') matching (ID_FORNEC)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, ID_FORNEC, HISTORICO) values (30, 'ALFA30', '2024-03-01', '2024-03-18', 60, 'N', 1, 2, "
        "'MERCADORIA')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, ID_FORNEC, HISTORICO) values (31, 'ALFA31', '2024-03-01', '2024-03-10', 40, 'N', 1, 2, "
        "'FRETE')",
    };
    // Payables 30 and 31 both belong to supplier 2 and add up to 100, with neither settled here.
    // Number 31 is due on 10 March and 30 on 18 March, so ordering by due date reverses the order
    // of their ids. The supplier is written before them because they name it.
    for (const QString &s : sql) {
        ExecutaNoLivro(c, s);
    }
    // Repeated although CarregaPlanoContasMes has already called it, since movements 911 to 917
    // did not exist at that point.
    ContrapartidaDosAvulsos(c);
}

namespace {

// Runs one statement without parameters on the given connection. It sits below the first four
// loaders, so they cannot call it from where they stand. The two purchase invoice functions use
// it, as their statements never write to TB_MOVDIARIO.
void exec(platform::db::Connection &conexao, const QString &sql)
{
    platform::db::Query q(conexao, sql);
    q.execute();
}

} // namespace

// Removes purchase invoice 70 and the rows hanging from it. It can be called alone, and deleting
// absent rows is no error, so it also works on a database where the invoice was never loaded.
// Supplier 79, the new data of supplier 1 and everything from CarregaListagensMes stay behind.
void LimpaFichaNFCompra(platform::db::Connection &conexao)
{
    // Children go before parents: links to payables, serials and lots first, then the rows they
    // point to, then the items and finally the invoice. Swapping them would break foreign keys
    // where the database enforces them. The ids are repeated by hand from CarregaFichaNFCompra, so
    // a row added there with a new id needs its delete here, or the second load meets a duplicate
    // key.
    for (const char *s : {"delete from TB_NFC_CTAPAG where ID_NFCOMPRA = 70",
                              "delete from TB_CONTA_PAGAR where ID_CTAPAG in (790, 791)",
                              "delete from TB_NFC_SERIAL where ID_NFCITEM in (701, 702)",
                              "delete from TB_EST_SERIAL where ID_SERIAL in (71, 72, 73)",
                              "delete from TB_NFC_ITEM_LOTE where ID_NFCITEM in (701, 702)",
                              "delete from TB_LOTE where ID_LOTE = 79",
                              "delete from TB_NFC_TRANSPORTADOR where ID_NFCOMPRA = 70",
                              "delete from TB_NFC_CMPL where ID_NFCOMPRA = 70",
                              "delete from TB_NFC_ITEM where ID_NFCOMPRA = 70",
                              "delete from TB_NFCOMPRA where ID_NFCOMPRA = 70"})
        exec(conexao, QLatin1String(s));
}

// Loads one purchase invoice with every related part filled in: two items, serials, a lot, a
// carrier, extra notes and two instalments. Its dates are in early 2023, so it stays out of
// reports on March 2024.
void CarregaFichaNFCompra(platform::db::Connection &conexao)
{
    // Runs before the cleanup and the inserts because the statements below update supplier 1 and
    // put it on the invoice, and that update would change nothing if the supplier were missing.
    CarregaListagensMes(conexao);
    // Clears a copy left by an earlier load. The base load empties TB_NFC_ITEM but contains no
    // delete for invoice 70 itself, its serials or its notes, so without this call a second run
    // could stop on a repeated key.
    LimpaFichaNFCompra(conexao);
    // The numbers agree with each other and should be changed together. Item 701 is 3 times 20, or
    // 60, with tax at 17 percent giving 10.2; item 702 is 4 times 5, or 20, giving 3.4. The total
    // of 80 equals two payables of 40, due 30 and 60 days after the entry on 10 January 2023: 9
    // February and 11 March. Item 701 has three serials for its three units, and the lot covers
    // all 4 units of item 702. QLatin1String maps each byte to one character, so keep these
    // literals to plain ASCII.
    for (const char *s : {
                 "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, INSC_ESTAD) values (79, "
                 "'TRANSPORTES SUL', '22.333.444/0001-55', '998877') matching (ID_FORNEC)",
                 "update TB_FORNECEDOR set CNPJ = '11.111.111/0001-91', END_LOGRAD = 'RUA UM', END_BAIRRO = "
                 "'CENTRO', DDD_COMER = '47', FONE_COMER = '30001000' where ID_FORNEC = 1",
                 "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, STATUS, "
                 "DT_EMISSAO, DT_ENTRADA, NAT_OPERACAO, TIPO_FRETE, NFE_ORIGEM, PARCELAMENTO, QTD_VOLUME, "
                 "ESPECIE, ID_COMPRADOR) values (70, 4455, '1', '55', 1, 'F', '2023-01-09', '2023-01-10', "
                 "'COMPRA PARA REVENDA', '1', '42230111111111000191550010000044551000044550', '2X 30/60', 2, "
                 "'CAIXA', 1)",
                 "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, CFOP, "
                 "VLR_UNIT, VLR_TOTAL, CST_ICMS, CSOSN, VLR_BC_ICMS, ALIQ_ICMS, VLR_ICMS) values (701, 70, 100, 3, "
                 "'UN', '1102', 20, 60, '000', '102', 60, 17, 10.2)",
                 "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, CFOP, "
                 "VLR_UNIT, VLR_TOTAL, CST_ICMS, CSOSN, VLR_BC_ICMS, ALIQ_ICMS, VLR_ICMS) values (702, 70, 110, 4, "
                 "'UN', '1102', 5, 20, '000', '102', 20, 17, 3.4)",
                 "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (71, 100, 'SN-C1')",
                 "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (72, 100, 'SN-C2')",
                 "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (73, 100, 'SN-C3')",
                 "insert into TB_NFC_SERIAL (ID_SERIAL, ID_NFCITEM) values (71, 701)",
                 "insert into TB_NFC_SERIAL (ID_SERIAL, ID_NFCITEM) values (72, 701)",
                 "insert into TB_NFC_SERIAL (ID_SERIAL, ID_NFCITEM) values (73, 701)",
                 "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD) values (79, 110, 'L-90', "
                 "'2025-06-30')",
                 "insert into TB_NFC_ITEM_LOTE (ID_NFCITEM, ID_LOTE, QTD_ENTRADA) values (702, 79, 4)",
                 "insert into TB_NFC_TRANSPORTADOR (ID_NFCOMPRA, ID_FORNEC, PLA_VEICULO, UF_VEICULO) values (70, "
                 "79, 'ABC1D23', 'SC')",
                 "insert into TB_NFC_CMPL (ID_CMPL, ID_NFCOMPRA, DESC_CMPL) values (701, 70, 'PEDIDO 321')",
                 "insert into TB_NFC_CMPL (ID_CMPL, ID_NFCOMPRA, DESC_CMPL) values (702, 70, 'ENTREGA NO DEPOSITO')",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (790, '4455/1', '2023-01-10', '2023-02-09', 40, 'N', 1)",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (791, '4455/2', '2023-01-10', '2023-03-11', 40, 'N', 1)",
                 "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (70, 790)",
                 "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (70, 791)"})
        exec(conexao, QLatin1String(s));
}

// Builds June 2022 with sales, receivables, card fees and payables, each with rows just outside
// the month or the filter. The base load stays in 2024, so the new amounts stand apart from it by
// date.
void CarregaMovimentoJunho2022(platform::db::Connection &conexao)
{
    CarregaPlanoContasMes(conexao);
    // Sale items and receipts are deleted through their parent's id because some of their own ids
    // have five digits, such as 88011 and 88131, and would escape the 8800 to 8899 range. Payments
    // in TB_CTAPAG_BAIXA are deleted by ID_BAIXA instead, so new ones must keep an id within that
    // range. Rows that refer to others go first.
    for (const char *s : {"delete from TB_CTAPAG_BAIXA where ID_BAIXA between 8800 and 8899",
                          "delete from TB_CONTA_PAGAR where ID_CTAPAG between 8800 and 8899",
                          "delete from TB_MOVDIARIO where ID_MOVTO between 8800 and 8899",
                          "delete from TB_CTAREC_BAIXA where ID_CTAREC between 8800 and 8899",
                          "delete from TB_CONTA_RECEBER where ID_CTAREC between 8800 and 8899",
                          "delete from TB_NFV_ITEM where ID_NFVENDA between 8800 and 8899",
                          "delete from TB_NFVENDA where ID_NFVENDA between 8800 and 8899"})
        ExecutaNoLivro(conexao, QLatin1String(s));
    // Sale 8801, on the three-instalment plan, comes to 155 if freight is added and discount
    // subtracted: 100 + 10 - 5 + 50. Sale 8802, on the plan with no instalments, is 200 + 2 + 3 =
    // 205. Sale 8803 has another ID_NATOPE, 8804 has status 'C', and 8805 falls on 1 July. For
    // receivables, 8811 stays open, 8812 receives 110 as 100 plus 8 interest and 2 surcharge, 8813
    // is received partly in June and partly in July, and 8817 leaves the type columns out to cover
    // missing values. June fees on account 172 add up to 24.
    for (const char *s : {
                 "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (81, 'DINHEIRO', "
                 "0) matching (ID_PARCELA)",
                 "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (82, '3X', 3) "
                 "matching (ID_PARCELA)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8801, 'F', "
                 "'2022-06-03', 82, 1)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8802, 'F', "
                 "'2022-06-04', 81, 1)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8803, 'F', "
                 "'2022-06-05', 1, 2)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8804, 'C', "
                 "'2022-06-06', 82, 1)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8805, 'F', "
                 "'2022-07-01', 82, 1)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL, VLR_FRETE, VLR_DESC) values (88011, "
                 "8801, 100, 10, 5)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88012, 8801, 50)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL, VLR_SEGURO, VLR_DESPESA) values "
                 "(88021, 8802, 200, 2, 3)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88031, 8803, 40)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88041, 8804, 999)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88051, 8805, 77)",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8811, 'R8811', '2022-05-10', '2022-06-10', 300, 2, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8812, 'R8812', '2022-05-20', '2022-06-10', 100, 1, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8813, 'R8813', '2022-06-05', '2022-06-15', 250, 1, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8814, 'R8814', '2022-05-01', '2022-06-01', 60, 1, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8815, 'R8815', '2022-04-01', '2022-06-01', 80, 1, 'E')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8816, 'R8816', '2022-05-15', '2022-07-01', 40, 2, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE) values (8817, 'R8817', '2022-06-01', '2022-06-25', 70, 1)",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, VLR_JURO, VLR_ACRESC, "
                 "ID_CTAREC, TIP_RECBTO) values (8812, '2022-06-10', '10:00', 110, 8, 2, 8812, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88131, '2022-06-15', '10:00', 100, 8813, 'P')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88132, '2022-07-05', '10:00', 150, 8813, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (8814, '2022-06-20', '10:00', 60, 8814, 'C')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (8815, '2022-06-12', '10:00', 50, 8815, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88161, '2022-07-01', '10:00', 20, 8816, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88162, '2022-07-02', '10:00', 20, 8816, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC) values (8817, "
                 "'2022-06-25', '10:00', 70, 8817)",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8831, 'Taxa american express', 172, 'C', 12.5, '2022-06-10')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8832, 'Taxa Visa', 172, 'C', 7, '2022-06-11')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8833, 'Taxa cielo', 172, 'C', 3, '2022-06-12')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8834, 'Taxa BNDES', 172, 'C', 1.5, '2022-06-13')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8835, 'Taxa Visa', 172, 'C', 50, '2022-07-01')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8836, 'Taxa Visa', 5, 'C', 100, '2022-06-14')",
                 "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (88, 'ZETA DISTRIBUIDORA') matching "
                 "(ID_FORNEC)",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (8821, 'P8821', '2022-06-01', '2022-06-10', 500, 'N', 1)",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (8822, 'P8822', '2022-06-01', '2022-06-20', 200, 'N', 88)",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (8823, 'P8823', '2022-05-01', '2022-05-20', 300, 'N', 88)",
                 "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG) values (8821, '2022-06-10', "
                 "450, 8821)",
                 "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG) values (8823, '2022-06-05', "
                 "300, 8823)"})
        ExecutaNoLivro(conexao, QLatin1String(s));
    // Comes after the loop so that fee movements 8831 to 8836 are already there. Payables 8821 to
    // 8823 have no such movements in this list: June payments are 450 and 300, the second for a
    // title due in May, while 8822 remains unpaid.
    ContrapartidaDosAvulsos(conexao);
}

// Prepares 2024 rows for comparing results by booking date with results by payment date. It calls
// no other loader and first deletes its own ids, so it can be repeated or placed on top of another
// load without emptying whole tables.
void CarregaPagamentosResultados(platform::db::Connection &c)
{
    // Receivable 9311 of 300 is booked in February and received as 100 in March and 200 in April;
    // the extra 50 is of type 'C', so counting it would exceed the title. The March 100 exists
    // both as receipt 93111 and as movement 9312, joined in TB_CTAREC_BAIXA_MOVTO, and adding both
    // would count it twice. Payable 9321 mirrors this: 200 + 150 + 150 = 500, plus a 'C' row of
    // 300. The two 150s share a date, so merging equal rows would lose one. Movements 9313, 9314,
    // 9324 and 9325 have no link to any title.
    for (const char *s : {
             "delete from TB_CTAREC_BAIXA_MOVTO where ID_MOVTO between 9310 and 9339",
             "delete from TB_CTAPAG_BAIXA_MOVTO where ID_MOVTO between 9310 and 9339",
             "delete from TB_CTAREC_MOVTO where ID_MOVTO between 9310 and 9339",
             "delete from TB_CTAPAG_MOVTO where ID_MOVTO between 9310 and 9339",
             "delete from TB_CTAREC_BAIXA where ID_CTAREC = 9311",
             "delete from TB_CTAPAG_BAIXA where ID_CTAPAG in (9321, 9322)",
             "delete from TB_CONTA_RECEBER where ID_CTAREC = 9311",
             "delete from TB_CONTA_PAGAR where ID_CTAPAG in (9321, 9322)",
             "delete from TB_MOVDIARIO where ID_MOVTO between 9310 and 9339",
             "delete from TB_PLANO_CONTAS where ID_CTAPLA in (931, 932, 933)",
             "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (931, "
             "'3.09.01.01.93', '3.09.01.01', 'RECEITA RECEBIDA', 'A')",
             "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (932, "
             "'4.09.01.01.93', '4.09.01.01', 'DESPESA PAGA', 'A')",
             "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (933, "
             "'1.09.01.01.93', '1.09.01.01', 'ATIVO DO ANO', 'A')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9311, 'VENDA A PRAZO', 931, 'C', 300, '2024-02-10')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9312, 'RECEBIMENTO', 931, 'C', 100, '2024-03-05')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9313, 'RECEITA AVULSA', 931, 'C', 40, '2024-05-20')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9314, 'AJUSTE', 931, 'D', 15, '2024-05-21')",
             "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, TIP_CTAREC) "
             "values (9311, 'R9311', '2024-02-10', '2024-03-10', 300, 'N')",
             "insert into TB_CTAREC_MOVTO (ID_CTAREC, ID_MOVTO) values (9311, 9311)",
             "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) values "
             "(93111, '2024-03-05', 100, 9311, 'P')",
             "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) values "
             "(93112, '2024-04-07', 200, 9311, 'T')",
             "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) values "
             "(93113, '2024-04-08', 50, 9311, 'C')",
             "insert into TB_CTAREC_BAIXA_MOVTO (ID_MOVTO, ID_BAIXA) values (9312, 93111)",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9321, 'COMPRA A PRAZO', 932, 'D', 500, '2024-01-15')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9322, 'PAGAMENTO', 932, 'D', 200, '2024-02-10')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9323, 'ESTORNO DE ENTRADA', 932, 'D', 70, '2024-03-01')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9324, 'DESPESA AVULSA', 932, 'D', 60, '2024-07-01')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9325, 'Pgto doc. 123', 932, 'D', 99, '2024-07-02')",
             "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
             "(9331, 'APORTE', 933, 'D', 1000, '2024-03-01')",
             "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG) "
             "values (9321, 'P9321', '2024-01-15', '2024-02-15', 500, 'N')",
             "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG) "
             "values (9322, 'P9322', '2024-03-01', '2024-03-02', 70, 'E')",
             "insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (9321, 9321)",
             "insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (9322, 9323)",
             "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
             "(93211, '2024-02-10', 200, 9321, 'P')",
             "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
             "(93212, '2024-06-10', 150, 9321, 'P')",
             "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
             "(93213, '2024-06-10', 150, 9321, 'T')",
             "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
             "(93214, '2024-06-11', 300, 9321, 'C')",
             "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
             "(93221, '2024-03-02', 70, 9322, 'T')",
             "insert into TB_CTAPAG_BAIXA_MOVTO (ID_MOVTO, ID_BAIXA) values (9322, 93211)"})
        ExecutaNoLivro(c, QLatin1String(s));
    // This loader does not pass through CarregaPlanoContasMes, so this is its single call, and
    // without it the movements above would miss the step that the other ledger loads end with.
    ContrapartidaDosAvulsos(c);
}

} // namespace tavil::testes::relatorios
