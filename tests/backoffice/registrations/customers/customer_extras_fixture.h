/*
 * Adds the tables, customers and store name that the contact, SMS, object and prescription tests
 * need to the shared customer fixture. SetUp empties its own tables, hands over to the base, then
 * inserts its rows. The base step publishes the connection that exec uses, so exec can run only
 * between the base SetUp and the base TearDown.
 */
#pragma once

#include "customers_fixture.h"

namespace tavil::test {

// The customers' fixture with the contacts, SMS, objects and prescriptions emptied first, and two
// customers: 1 "MARIA" (CPF 529.982.247-25, mobile 11 98765-4321) and 12 "JOSÉ".
class CustomerExtrasTest : public CustomersTest
{
protected:
    void SetUp() override
    {
        TestDatabase::instance().emptyTables({"TB_CLI_CONT_AGENDADO", "TB_SMS", "TB_OS",
                                              "TB_OS_OBJETO_CONTRATO", "TB_OS_OBJETO", "TB_OS_TIPO_OBJETO",
                                              "TB_OTICARECEITA", "TB_EST_TAB_PRECO", "TB_EST_PRODUTO",
                                              "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_FORNECEDOR"});
        CustomersTest::SetUp();
        // A trigger left by an interrupted run would make later customer writes fail. The error is
        // ignored because the trigger is normally absent.
        exec("drop trigger TESTE_FALHA_CLIENTE", true);
        exec("drop trigger TESTE_FALHA_CONTATO", true);
        // The TB_CLIENTE row goes in before its TB_CLI_PF row, and the update needs the
        // TB_EMITENTE row that the base SetUp inserted.
        for (const char *sql : {"insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, DDD_CELUL, FONE_CELUL, "
                                "CONTATO, END_CEP, ID_CIDADE, "
                                "ID_PAIS, END_LOGRAD, END_NUMERO, END_BAIRRO) values (1, 'MARIA', 'A', '11', "
                                "'98765-4321', 'Maria', "
                                "'01001-000', 3550308, 1058, 'RUA A', '1', 'CENTRO')",
                                "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '529.982.247-25')",
                                "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (12, 'JOSÉ', 'A')",
                                "update TB_EMITENTE set NOME_FANTA = 'ÓTICA CENTRAL'"})
            exec(sql);
    }

    void TearDown() override
    {
        // These drops come before the base TearDown, which sets the shared connection pointer to
        // null.
        exec("drop trigger TESTE_FALHA_CLIENTE", true);
        exec("drop trigger TESTE_FALHA_CONTATO", true);
        CustomersTest::TearDown();
    }
};

} // namespace tavil::test
