#pragma once

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The treasury tables emptied down to the standard chart (accounts of 200 and on removed; the tests write
// theirs below 500, the generator's start), three banks of the reference list, two cost centres and the
// account settings CTA_CAIXA (5).
class TreasuryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_MOVDIARIO", "TB_PLANO_CONTAS_CC",
                         "TB_CENTRO_CUSTOS", "TB_PARCELAMENTO", "TB_BANCO_CTA", "TB_BANCO_SIS",
                         "TB_PLANO_CONTAS_SPED_SIS", "TB_CONTA_PAGAR", "TB_CONTA_RECEBER"});
        for (const char *sql :
             {"update TB_PLANO_CONTAS set ID_CONTA_INT = null", "delete from TB_PLANO_CONTAS_INTERNO",
              "delete from TB_PLANO_CONTAS where ID_CTAPLA >= 200",
              "delete from TB_CONTA_PORTADOR where ID_PORTADOR > 19",
              // the keys the tests write themselves stay below the generators'
              "alter sequence GEN_TB_PLANO_CONTAS_ID restart with 500",
              "alter sequence GEN_TB_BANCO_CTA_ID restart with 100",
              "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '001', 'Banco do Brasil "
              "S.A.')",
              "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (2, '341', 'Itaú Unibanco S.A.')",
              "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (3, '237', 'Banco Bradesco S.A.')",
              "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (1, 'ADM', "
              "'Administrativo', "
              "'A')",
              "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (2, 'VND', 'Vendas', "
              "'A')",
              "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
              "ID_FUNCIONARIO) "
              "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'CTA_CAIXA', '5', 'Conta Caixa', 0) matching "
              "(INFORMACAO, "
              "ID_FUNCIONARIO)"})
            exec(QString::fromUtf8(sql));
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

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
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    // An analytic account under the group, with the given code and id.
    static void conta(int id, const QString &codigo, const QString &descricao)
    {
        exec(QStringLiteral(
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO) values (%1, "
                 "'%2', '%3', '%4')")
                 .arg(id)
                 .arg(codigo, codigo.left(codigo.lastIndexOf(QLatin1Char('.'))), descricao));
    }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
