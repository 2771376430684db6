/*
 * Brings one shared test database to a known treasury state before each test and offers helpers
 * that write accounts and build movements for it. The base fixture points the global connection at
 * that database, clears and reseeds the tables, then installs the message hook. The SQL helpers
 * all go through that global, so they work only between its being set in SetUp and cleared in
 * TearDown. The derived fixture runs the base setup first and adds bank accounts, chart accounts
 * and today's date, on which its movement builders rely.
 */
#pragma once

#include <gtest/gtest.h>

#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/cash_movement.h"
#include "platform/core/currency.h"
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
    // The clearing is done here and not in TearDown, so a test starts from the same rows even when
    // the one before it failed halfway.
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // Must come before the loop below, because exec() reaches the database by dereferencing
        // this global.
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_MOVDIARIO", "TB_PLANO_CONTAS_CC",
                         "TB_CENTRO_CUSTOS", "TB_PARCELAMENTO", "TB_BANCO_CTA", "TB_BANCO_SIS",
                         "TB_PLANO_CONTAS_SPED_SIS", "TB_CONTA_PAGAR", "TB_CONTA_RECEBER"});
        // The order counts: accounts drop their ID_CONTA_INT links before the internal accounts
        // are deleted. TB_PARAMETRO is not emptied above, so CTA_CAIXA is written with "update or
        // insert", which overwrites the row of an earlier test and does not add a second one.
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

    // Static, so lambdas in a test can call it without a fixture object.
    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    // First column of the first row as text. A query without rows answers "<nenhum>", so a failed
    // comparison shows that the row was missing.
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

// An amount typed the Brazilian way ("999.999.999,01").
inline platform::Currency reais(const char *texto)
{
    // EXPECT and not ASSERT, as a function that returns a value cannot use ASSERT. Text that does
    // not parse marks the test as failed, but the test goes on with whatever c holds.
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromUtf8(texto), &c)) << texto;
    return c;
}

// For the movements: two bank accounts (1 "BANCO A" on chart 201, 2 "BANCO B" on chart 202), two
// counterparts (301 "FORNECEDOR X", 302 "RECEITA Y") and no audit rows.
class TreasuryMovementsTest : public TreasuryTest
{
protected:
    void SetUp() override
    {
        // Has to run first: it sets the connection and removes accounts from 200 on, which frees
        // the keys 201 to 302 inserted below.
        TreasuryTest::SetUp();
        exec(QStringLiteral("delete from TB_FUNC_AUDITORIA_SIS"));
        conta(201, QStringLiteral("1.01.01.02.01"), QStringLiteral("BANCO A"));
        conta(202, QStringLiteral("1.01.01.02.02"), QStringLiteral("BANCO B"));
        conta(301, QStringLiteral("4.09.09.09.01"), QStringLiteral("FORNECEDOR X"));
        conta(302, QStringLiteral("3.09.09.09.01"), QStringLiteral("RECEITA Y"));
        for (int i = 1; i <= 2; ++i)
            exec(QStringLiteral(
                     "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO, STATUS) values (%1, %2, "
                     "'BANCO %3', 'A')")
                     .arg(i)
                     .arg(200 + i)
                     .arg(QChar(u'A' + (i - 1))));
        // Today is asked of the database, not of the local clock, so it agrees with the
        // current_date used in the SQL of these fixtures.
        platform::db::Query q(conexao(), QStringLiteral("select current_date from rdb$database"));
        q.open();
        hoje = q.field(0).asDate();
    }

    // A missing row also gives 0, because "<nenhum>" does not convert; use le() where the two must
    // be told apart.
    static int numero(const QString &sql) { return le(sql).toInt(); }
    // A movement of bank account `conta` against chart account `destino`, dated today.
    backoffice::TMovimentoBancario entrada(const QString &historico, const char *valor, int conta = 1,
                                           int destino = 301)
    {
        backoffice::TMovimentoBancario m;
        m.idConta = conta;
        m.historico = historico;
        m.valor = reais(valor);
        // Usually a chart account key such as 301, whereas idConta is a bank account key; the
        // transfer tests pass bank account 2 here.
        m.idContaDestino = destino;
        m.emissao = m.preDatada = m.recebimentoPagamento = hoje;
        return m;
    }
    // The cash's exit of `valor` into bank account 1 (its chart account 201), "Depósito do caixa", today.
    backoffice::TMovimentoCaixa depositoDoCaixa(const char *valor)
    {
        backoffice::TMovimentoCaixa m;
        m.modoCaixa = true;
        // The direction lies in this flag; the amount itself stays positive.
        m.entrada = false;
        m.idContaSaida = 201;
        m.historicoSaida = QStringLiteral("Depósito do caixa");
        m.valor = reais(valor);
        m.data = m.dataReal = hoje;
        return m;
    }

    // The reconciliation's account 1: last reconciled ten days ago, 1.000,00 cleared before (SD_BANCO),
    // then +500 "Depósito 1", −200 "Cheque 9" and −40 "Cheque 10" uncleared (keys 2, 3, 4).
    static void movimentosAConciliar(int diasPreDataCheque9 = -4)
    {
        // Keys 1 to 4 are fixed, so call this once per test, while the movements table holds none
        // of them.
        exec(QStringLiteral("update TB_BANCO_CTA set DT_ULTCONC = current_date - 10 where ID_CONTA = 1"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, HISTORICO, DT_MOVTO, "
            "DT_PREDATA, DT_COMPENS) values (1, 1, 1000, 'Saldo', current_date - 20, current_date "
            "- 20, current_date - 15)"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, HISTORICO, DT_MOVTO, "
            "DT_PREDATA) values (2, 1, 500, 'Depósito 1', current_date - 5, current_date - 5)"));
        // The offset is added to today: the default -4 equals the movement's own date, while 5
        // would date the cheque five days ahead.
        exec(
            QStringLiteral("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, HISTORICO, DT_MOVTO, "
                           "DT_PREDATA) values (3, 1, -200, 'Cheque 9', current_date - 4, current_date + %1)")
                .arg(diasPreDataCheque9));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, HISTORICO, DT_MOVTO, "
            "DT_PREDATA) values (4, 1, -40, 'Cheque 10', current_date - 3, current_date - 3)"));
    }

    // SP_CONCILIACAO made to fail (the save's safety net), and put back.
    static void procedimentoFalha()
    {
        // Replaces the procedure in the database itself, and neither SetUp nor TearDown puts it
        // back. A test that calls this must reach procedimentoRestaura() even when it fails, or
        // later tests meet the exception.
        exec(QStringLiteral("create or alter procedure SP_CONCILIACAO (ID_CONTA integer) as begin exception "
                            "EX_TIPO_LACTO_INVALIDO; end"));
    }
    static void procedimentoRestaura()
    {
        // SD_TALAO sums every movement, SD_BANCO the cleared ones, SD_REAL the cleared ones plus
        // uncleared exits. For the rows of movimentosAConciliar() that is 1260, 1000 and 760 (1000
        // - 200 - 40). The coalesce gives 0 for an account without movements.
        exec(QStringLiteral(
            "create or alter procedure SP_CONCILIACAO (ID_CONTA INTEGER) as begin update TB_BANCO_CTA C set "
            "SD_TALAO = (select coalesce(sum(M.VALOR), 0) from TB_BANCO_CTA_MOVTO M where M.ID_CONTA = "
            "C.ID_CONTA), SD_BANCO = (select coalesce(sum(M.VALOR), 0) from TB_BANCO_CTA_MOVTO M where "
            "M.ID_CONTA = C.ID_CONTA and M.DT_COMPENS is not null), SD_REAL = (select coalesce(sum(M.VALOR), "
            "0) "
            "from TB_BANCO_CTA_MOVTO M where M.ID_CONTA = C.ID_CONTA and (M.DT_COMPENS is not null or "
            "M.VALOR < "
            "0)) where C.ID_CONTA = :ID_CONTA; end"));
    }

    QDate hoje;
};

} // namespace tavil::test
