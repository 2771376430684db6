/*
 * Prepares the database for the supplier tests and gives them a valid record and a checked save.
 * SetUp runs on top of the customers' fixture, fornecedor() builds a record in memory, and grava()
 * validates it and writes it, so a test can start from a stored supplier in two calls.
 */
#pragma once

#include "../customers/customers_fixture.h"
#include "backoffice/registrations/suppliers/supplier_record.h"
#include "backoffice/registrations/suppliers/supplier_save.h"

namespace tavil::test {

// The customers' database and answers, with the supplier tables emptied, a carrier line of business and a
// few products.
class SuppliersTest : public CustomersTest
{
protected:
    // The triggers are dropped before the rest, as one left by an interrupted test would refuse
    // writes in the next. Tables that refer to suppliers or products are emptied ahead of
    // TB_FORNECEDOR and TB_ESTOQUE.
    void SetUp() override
    {
        CustomersTest::SetUp();
        exec("drop trigger TESTE_FALHA_ENDERECO_FORNEC", true);
        exec("drop trigger TESTE_FALHA_ESTOQUE_FORNEC", true);
        exec("delete from TB_NFCOMPRA", true);
        TestDatabase::instance().emptyTables({"TB_ESTOQUE_FORNECEDOR", "TB_VEICULO_CLIENTE_FORNECEDOR",
                                              "TB_FOR_END_CMPL", "TB_FOR_ADICIONAL", "TB_FORNECEDOR_LOG",
                                              "TB_FORNECEDOR", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        // Supplier codes refer to the identifiers and not to the products: 101 leads to ARROZ and
        // 102 to FEIJAO.
        for (const char *sql :
             {"insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'ARROZ')",
              "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, 'FEIJAO')",
              "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (101, 1)",
              "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (102, 2)",
              "update or insert into TB_RAMO_SIS (ID_RAMO, DESCRICAO) values (34, 'Transportadora') "
              "matching (ID_RAMO)"})
            exec(sql);
    }
    void TearDown() override
    {
        exec("drop trigger TESTE_FALHA_ENDERECO_FORNEC", true);
        exec("drop trigger TESTE_FALHA_ESTOQUE_FORNEC", true);
        CustomersTest::TearDown();
    }

    backoffice::TContextoGravacaoCliente gravacao() { return {&conexao(), 2, "2024.1", {}, {}}; }

    // State, CEP and city agree with one another, so a test that changes one value meets just the
    // check it is after.
    backoffice::TCadastroFornecedor fornecedor(const char *nome = "DISTRIBUIDORA ALFA LTDA")
    {
        auto f = backoffice::NovoFornecedor(conexao());
        f.define("NOME", nome);
        f.define("CNPJ", kCnpj);
        f.define("END_CEP", "01310-100");
        f.define("END_LOGRAD", "Paulista");
        f.define("ID_CIDADE", 3550308);
        f.uf = "SP";
        return f;
    }

    // Checks and saves as OK does; the key used.
    int grava(backoffice::TCadastroFornecedor &f)
    {
        // The record is passed by reference because checking can change it and saving fills in its
        // key. A refusal fails the test and returns 0, hence the callers' ASSERT_GT.
        const auto ctx = contexto();
        const auto falha = backoffice::ValidaCadastroFornecedor(f, ctx);
        EXPECT_FALSE(falha) << (falha ? falha->mensagem.toStdString() : std::string());
        if (falha)
            return 0;
        const auto r = backoffice::GravaFornecedor(f, gravacao());
        EXPECT_TRUE(r.gravou) << r.mensagens.join(" | ").toStdString();
        return r.gravou ? r.id : 0;
    }
};

} // namespace tavil::test
