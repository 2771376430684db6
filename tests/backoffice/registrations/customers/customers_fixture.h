/*
 * Gives the customer tests a known database state and short helpers to run and read SQL. SetUp
 * publishes the test connection through shared::ConexaoPrincipal, clears and refills the tables,
 * then sets the logged employee and installs the message hook; TearDown undoes the global part.
 * The helpers reach the database through that global pointer, so they work only between the two.
 * Questions and warnings raised by the checks go to a scripted interaction object, which tests can
 * inspect afterwards.
 */
#pragma once

#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include "backoffice/registrations/customers/customer_checks.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "support/recording_message_hook.h"
#include "support/scripted_answers.h"
#include "support/test_database.h"

namespace tavil::test {

// Answers of the save's questions, recorded.
class InteracaoRoteirizada : public backoffice::TInteracaoCliente, public RespostasRoteirizadas
{
public:
    // Warnings in the order they were given; they need no answer, so none is scripted for them.
    QStringList avisos;
    QStringList enderecosAbertos;

    // Only the question's text is matched with the script; the other two arguments are ignored.
    bool pergunta(const QString &texto, const QString &, bool) override { return responde(texto); }
    bool senhaSupervisor() override { return senha(); }
    void informa(const QString &texto, platform::MessageKind) override { avisos << texto; }
    void abreEndereco(const QString &endereco) override { enderecosAbertos << endereco; }
};

// The test database as the main connection with the customer tables emptied, a store in São Paulo, a few
// municipalities, employees 1 "ANA" (supervisor) and 2 "BRUNO" (user and seller), 3 "CAIO" (seller).
class CustomersTest : public ::testing::Test
{
protected:
    // Both documents have correct check digits, so they pass the checks. For this CPF the first
    // weighted sum is 295, and 2950 mod 11 gives the 2 of "25".
    static constexpr const char *kCpf = "529.982.247-25";
    static constexpr const char *kCnpj = "11.222.333/0001-81";

    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // Has to come before the first exec, which dereferences this pointer.
        shared::ConexaoPrincipal = &tdb.connection();
        exec("drop trigger TESTE_FALHA_REFERENCIA", true);
        // Tables that hold a customer's or employee's details are listed ahead of TB_CLIENTE and
        // TB_FUNCIONARIO, the rows they belong to.
        tdb.emptyTables({"TB_CASHBACK_CLI",  "TB_CASHBACK",           "TB_CTAREC_BAIXA",
                         "TB_CONTA_RECEBER", "TB_CLI_REFERENCIA",     "TB_CLI_END_CMPL",
                         "TB_CLI_ADICIONAL", "TB_CLI_PF_ADICIONAIS",  "TB_CLI_PF",
                         "TB_CLI_PJ",        "TB_OUTROS_CONTATOS",    "TB_CLIENTE_LOG",
                         "TB_CLIENTE",       "TB_FUNC_AUDITORIA_SIS", "TB_FUNC_PAPEL",
                         "TB_FUNCIONARIO",   "TB_PARAMETRO",          "TB_MULTI_EMPRESA",
                         "TB_EMITENTE",      "TB_CIDADE_SIS"});
        exec("alter sequence GEN_TB_CLIENTE_ID restart with 0");
        for (const char *sql :
             {"insert into TB_CIDADE_SIS values (3550308, 'São Paulo', 'SP')",
              "insert into TB_CIDADE_SIS values (3509502, 'Campinas', 'SP')",
              "insert into TB_CIDADE_SIS values (3304557, 'Rio de Janeiro', 'RJ')",
              "insert into TB_CIDADE_SIS values (9999999, 'Exterior', 'EX')",
              "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, END_CEP, ID_CIDADE) values "
              "(1, '99.888.777/0001-66', 'LOJA', '01001-000', 3550308)",
              "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (1, 'ANA', 'A')",
              "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (2, 'BRUNO', 'A')",
              "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (3, 'CAIO', 'A')",
              "insert into TB_FUNC_PAPEL values (1, 5)", "insert into TB_FUNC_PAPEL values (2, 4)",
              "insert into TB_FUNC_PAPEL values (2, 1)", "insert into TB_FUNC_PAPEL values (3, 1)"})
            exec(sql);
        shared::CodigoFuncionarioLogado = 2;
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        // Needs the connection, so it comes before the pointer is cleared.
        exec("drop trigger TESTE_FALHA_REFERENCIA", true);
        hook.reset();
        shared::CodigoFuncionarioLogado = 0;
        shared::ConexaoPrincipal = nullptr;
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    // With ignoraErro set, a failing statement is dropped silently, which suits removing a trigger
    // that may not exist. Otherwise the exception goes on and fails the test.
    static void exec(const QString &sql, bool ignoraErro = false)
    {
        try {
            platform::db::Query q(conexao(), sql);
            q.execute();
        } catch (const std::exception &) {
            if (!ignoraErro)
                throw;
        }
    }

    // Reads the first column of the first row. "<nenhum>" marks a query with no rows, so that it
    // can't be mistaken for an empty value.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    // Text that isn't a number becomes 0, and so does a query with no rows; use le where that
    // difference matters.
    static int conta(const QString &sql) { return le(sql).toInt(); }

    // The context of the save with the database's answers and the scripted questions.
    backoffice::TContextoChecagemCliente contexto()
    {
        // The context is given the address of interacao, so it must not be used after the fixture
        // is gone.
        auto ctx = backoffice::ContextoChecagemDoSistema(conexao(), &interacao);
        return ctx;
    }

    InteracaoRoteirizada interacao;
    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
