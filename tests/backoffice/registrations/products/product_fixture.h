#pragma once

#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include <QStringList>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// Answers of the checks' questions from a script, recording what was asked.
class InteracaoRoteirizada : public backoffice::TInteracaoProduto
{
public:
    // Used up from the front, one per question. Answers left over stay for the next check unless
    // the test replaces the object.
    std::deque<bool> respostas; // then Yes
    bool senhaAceita = true;
    QStringList perguntas, avisos;
    int pedidosSenha = 0;

    bool pergunta(const QString &texto, const QString &) override
    {
        // Recorded before the answer is chosen, so a question answered by default shows up as
        // well.
        perguntas << texto;
        if (respostas.empty())
            return true;
        // Copied out first, because pop_front destroys the element.
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    bool senhaSupervisor() override
    {
        // Counts requests, whether or not the password is then accepted.
        ++pedidosSenha;
        return senhaAceita;
    }
    // The message kind is dropped, so tests can compare the text of a notice but not its kind.
    void informa(const QString &texto, platform::MessageKind) override { avisos << texto; }
};

// The test database as the main connection with the product tables emptied, a company and an employee.
class ProductTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // Comes before any exec below, since conexao() reads through this pointer.
        shared::ConexaoPrincipal = &tdb.connection();
        // Tables not named here, such as TB_FUNCIONARIO, TB_UNI_MEDIDA and TB_EST_GRUPO, keep
        // their rows between tests.
        tdb.emptyTables({"TB_EST_PRODUTO_LOCAIS_HIST",
                         "TB_NFV_ITEM_LOCAIS",
                         "TB_NFC_ITEM_LOCAIS",
                         "TB_EST_PRODUTO_LOCAIS",
                         "TB_ESTOQUE_LOCAIS",
                         "TB_NFV_ITEM",
                         "TB_NFC_ITEM",
                         "TB_LOTE",
                         "TB_EST_SERIAL",
                         "TB_EST_SIMILAR",
                         "TB_EST_FOTO",
                         "TB_ESTOQUE_PRECOS_DIAS",
                         "TB_ESTOQUE_PRECOS",
                         "TB_EST_PRC_VENDA_HISTORICO",
                         "TB_EST_SALDO_ALTERADO",
                         "TB_EST_ADICIONAL",
                         "TB_EST_FORNECEDOR",
                         "TB_EST_INDEXADOR",
                         "TB_EST_SERVICO",
                         "TB_EST_PRODUTO",
                         "TB_EST_IDENTIFICADOR",
                         "TB_ESTOQUE",
                         "TB_EST_PROD_NIVEL1",
                         "TB_EST_PROD_NIVEL2",
                         "TB_FUNC_AUDITORIA_SIS",
                         "TB_FUNC_MODULO",
                         "TB_EMITENTE",
                         "TB_PARAMETRO"});
        // The employee table is not emptied, so the row may exist already and a plain insert could
        // collide with it. Key 1 is the employee that contexto() saves as.
        exec(QStringLiteral(
            "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, NOME) values (1, 'A', 'ANA') "
            "matching (ID_FUNCIONARIO)"));
        exec(QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME) values (1, '11.222.333/0001-81', "
            "'LOJA TESTE')"));
        // Creates COR 1 and COR 2, TAM 1 and TAM 2; arg replaces both places of %1, so key and
        // description agree.
        for (int i = 1; i <= 2; ++i) {
            exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (%1, 'COR %1')")
                     .arg(i));
            exec(QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (%1, 'TAM %1')")
                     .arg(i));
        }
        // Keys typed above stay below the generators' next keys.
        exec(QStringLiteral("alter sequence GEN_TB_EST_PROD_NIVEL1_ID restart with 100"));
        exec(QStringLiteral("alter sequence GEN_TB_EST_PROD_NIVEL2_ID restart with 100"));
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        // Lets go of the message hook installed at the end of SetUp, before the connection is
        // withdrawn.
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    // Usable only between SetUp and TearDown; outside them the pointer is null.
    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        // Reads the first column of the first row. The marker sets a query without rows apart from
        // one that returned an empty text.
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }
    // Gives 0 when there is no row, because the marker text does not convert to a number.
    static int conta(const QString &sql) { return le(sql).toInt(); }

    // A new goods product that passes every check.
    static backoffice::TCadastroProduto produtoValido(const QString &descricao = QStringLiteral("ARROZ 5KG"))
    {
        // Begins with the defaults of a new product, so fields not set below can depend on
        // products saved earlier in the same test.
        auto c = backoffice::NovoProduto(conexao(), 2, false);
        c.estoque.descricao = descricao;
        // Set explicitly because the checks refuse a product whose item type is left at -1.
        c.estoque.idTipoItem = 0;
        c.estoque.prcVenda = platform::Currency(25);
        c.atual().cst = QStringLiteral("000");
        c.atual().codNcm = QStringLiteral("10063021");
        return c;
    }

    backoffice::TContextoGravacaoProduto contexto() const
    {
        backoffice::TContextoGravacaoProduto ctx;
        ctx.conexao = &conexao();
        ctx.idFuncionario = 1;
        ctx.build = QStringLiteral("2024.1.76.0");
        // Keeps the wait for a locked record down to one second, so a conflict shows up quickly in
        // a test.
        ctx.esperaBloqueioSegundos = 1;
        return ctx;
    }

    // Not const, unlike contexto(), because it hands out a pointer to the interaction that the
    // checks write to. Stock rights keep their default until a test sets them.
    backoffice::TContextoChecagemProduto contextoChecagem()
    {
        backoffice::TContextoChecagemProduto ctx;
        ctx.conexao = &conexao();
        ctx.interacao = &interacao;
        return ctx;
    }

    // Held for the length of the test, from the end of SetUp to the start of TearDown.
    std::shared_ptr<RecordingMessageHook> hook;
    InteracaoRoteirizada interacao;
};

} // namespace tavil::test
