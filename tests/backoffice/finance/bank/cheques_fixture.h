/*
 * Gives the cheque tests a known set of rows, a recorder for messages and short helpers for SQL.
 * SetUp points shared::ConexaoPrincipal at the test connection, empties and refills the tables and
 * then starts recording. A test registers cheques with cheque(), passes what deposito() builds to
 * the code under test and reads the outcome back with le(), numero(), linhas() and estado(). These
 * helpers reach the database through the shared pointer, so they work only until TearDown clears
 * it.
 */
#pragma once

// The post-dated cheques' test database: see ChequesTest.
#include <gtest/gtest.h>

#include "backoffice/finance/bank/cheques_deposito.h"
#include "backoffice/finance/bank/cheques_pre.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "support/cheque_band.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

// Declared in the global namespace beside QString, where GoogleTest's argument-dependent lookup
// finds it; a failed comparison then prints quoted text instead of raw bytes.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tavil::test {

using namespace backoffice;
using platform::Currency;
using platform::db::Query;

namespace cheques {

// A text that does not parse fails the test but does not stop it, so the caller still receives a
// Currency.
inline Currency reais(const char *t)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromUtf8(t), &c)) << t;
    return c;
}

} // namespace cheques

using namespace cheques;

// Banks 1 "001", 2 "341", 3 "104"; chart accounts 5 cash (CTA_CAIXA), 120 receivables (CTA_CTAS_RECEBER),
// 251 and 252 the chart accounts of bank accounts 10 and 11; customer 123 with a settled receivable 900.
class ChequesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        // Rows that point at others are emptied before the rows they point at, such as
        // TB_CTAREC_BAIXA before TB_CONTA_RECEBER; put a new table in the same order.
        tdb.emptyTables({"TB_CTAREC_CHEQUE_CP", "TB_CTAREC_CHEQUE_MOVTO", "TB_CTAREC_CHEQUE",
                         "TB_TEMP_MARCADO", "TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_CTAREC_MOVTO",
                         "TB_CTAREC_BAIXA", "TB_NFV_CTAREC", "TB_CTAREC_ADIC", "TB_CTAREC_BOLETO",
                         "TB_CONTA_RECEBER", "TB_MOVDIARIO", "TB_BANCO_CTA", "TB_BANCO_SIS", "TB_CLI_PF",
                         "TB_CLI_PJ", "TB_CLIENTE"});
        // TB_PLANO_CONTAS is not emptied, so just these three accounts are replaced, once the bank
        // accounts using 251 and 252 are gone. Account 5 is not inserted here: the chart must
        // already hold it.
        for (const char *sql : {
                 "delete from TB_PLANO_CONTAS where ID_CTAPLA in (120, 251, 252)",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (120, "
                 "'1.01.02.01.001', 'CONTAS A RECEBER', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (251, "
                 "'1.01.01.02.901', 'BANCO ITAU', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (252, "
                 "'1.01.01.02.902', 'BANCO CAIXA', 'A')",
                 "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '001', 'Banco do Brasil "
                 "S.A.')",
                 "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (2, '341', 'Itaú Unibanco "
                 "S.A.')",
                 "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (3, '104', 'Caixa Econômica')",
                 "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) values (10, 251, 'A', "
                 "'ITAU "
                 "CENTRO')",
                 "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) values (11, 252, 'A', "
                 "'CAIXA "
                 "FEDERAL')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE) values (123, 'MARIA DA SILVA', "
                 "'A', 0)",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, "
                 "TIP_CTAREC, ID_CLIENTE) values (900, 'V-900', 'Venda', current_date, current_date, 1500, "
                 "'D', 123)",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) values "
                 "(gen_id(GEN_TB_CTAREC_BAIXA_ID, 1), 900, current_date, 1500, 'B')",
             })
            exec(QString::fromUtf8(sql));
        // TB_PARAMETRO keeps its rows between tests. Matching on name and employee 0 overwrites
        // the same row on each run instead of adding another.
        for (const auto &[chave, valor] : {std::pair{"CTA_CAIXA", "5"}, std::pair{"CTA_CTAS_RECEBER", "120"}})
            exec(QStringLiteral(
                     "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
                     "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', '%1', 0) "
                     "matching (INFORMACAO, ID_FUNCIONARIO)")
                     .arg(QString::fromLatin1(chave), QString::fromLatin1(valor)));
        // Installed after the seeding, so mensagens() starts with nothing from it.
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
        Query q(conexao(), sql);
        q.execute();
    }
    // Gives the first column of the first row. "<nenhum>" tells a missing row apart from an empty
    // field.
    static QString le(const QString &sql)
    {
        Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString().trimmed();
    }
    // Text that is not a number becomes 0, "<nenhum>" included, so a missing row and a stored 0
    // look the same here.
    static int numero(const QString &sql) { return le(sql).toInt(); }
    // One string per row with the columns joined by a space, as in "C 5 1500"; no rows give an
    // empty list.
    static QStringList linhas(const QString &sql)
    {
        Query q(conexao(), sql);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList c;
            for (int i = 0; i < q.fieldCount(); ++i)
                c << q.field(i).asString().trimmed();
            r << c.join(QLatin1Char(' '));
        }
        return r;
    }
    // The old hook is released first; assigning straight away would install the new one while the
    // old still stood.
    void reinicia()
    {
        hook.reset();
        hook = RecordingMessageHook::install();
    }
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            r << e.text;
        return r;
    }

    // A registered cheque of 500,00 (or `valor`) paying receivable 900, marked for employee 3.
    int cheque(const char *num, const char *valor = "500")
    {
        TChequePre c;
        // The band differs between cheques by `num` alone, so a test must use each number once: a
        // band already registered is refused.
        EXPECT_TRUE(AplicaBanda(conexao(), banda("341", "1234", "018", num, "0000123456"), true, c));
        c.idContaReceber = 900;
        c.valor = reais(valor);
        c.emissao = QDate(2025, 3, 1);
        c.bomPara = QDate(2025, 4, 1);
        EXPECT_TRUE(GravaChequePre(conexao(), c));
        exec(QStringLiteral(
                 "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, 3, 25)")
                 .arg(c.id));
        return c.id;
    }
    // States as the tests reach them: 1 open, 2 deposited, 3 settled in cash, 4 returned, 5 in
    // collection, 6 written off. A cheque the view does not have gives 0.
    int estado(int id)
    {
        return numero(
            QStringLiteral("select ID_STATUS from V_CHEQUESPRE_BROWSE where ID_CHEQUE = %1").arg(id));
    }
    // Employee 3 is the one cheque() marks for. Cash settlement passes account 0, as no bank
    // account takes part.
    TDeposito deposito(TModoDeposito modo = TModoDeposito::Deposito, int conta = 10)
    {
        TDeposito d;
        d.modo = modo;
        d.idConta = conta;
        d.historico = QStringLiteral("Depósito cheques");
        d.idFuncionario = 3;
        return d;
    }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
