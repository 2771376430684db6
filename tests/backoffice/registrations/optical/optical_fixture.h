/*
 * Prepares the database and the message recorder shared by the optical tests. SetUp points the
 * global connection at the test database, empties the tables and inserts the base rows, and the
 * static helpers then work through that same global. The helpers are therefore usable only between
 * SetUp and TearDown, which sets the pointer back to null.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// Customers 1 "ANA" and 2 "BETO", seller 3 "CARLA", doctor 4 "DR. DIAS" (line 41) and a few prescriptions
// added by each test.
class OpticalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // Must come before any exec(), because conexao() dereferences this pointer without
        // checking it.
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_OTICARECEITA", "TB_CLIENTE", "TB_FORNECEDOR", "TB_FUNC_PAPEL", "TB_FUNCIONARIO",
                         "TB_PARCELAMENTO", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        // Rows that others refer to go in first: the employee before its role, and each stock item
        // before its identifier.
        for (const char *sql :
             {"insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (1, 'ANA', 'A')",
              "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (2, 'BETO', 'A')",
              "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (3, 'CARLA', 'A')",
              "insert into TB_FUNC_PAPEL values (3, 1)",
              "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS, ID_RAMO) values (4, 'DR. DIAS', 'A', 41)",
              "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO) values (1, '3X CARTAO')",
              "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (10, 'LENTE CR39')",
              "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (10, 10)",
              "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (11, 'ARMACAO METAL')",
              "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 11)"})
            exec(QString::fromUtf8(sql));
        // Installed after the base rows are in, so the recorded texts come from the test itself.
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

    // A prescription of `cliente` with the given dates (ISO text or "null") and situation.
    static void receita(int id, int cliente, const char *reagendamento, const char *vencimento, int situacao,
                        const char *dtReceita = "2024-03-01", int vendedor = 3)
    {
        // Dates are pasted into the SQL as text: 2024-03-12 gains quotes, while the word null
        // stays bare so that the column becomes NULL.
        auto data = [](const char *d) {
            return QString::fromLatin1(d) == QLatin1String("null")
                       ? QStringLiteral("null")
                       : QStringLiteral("'%1'").arg(QString::fromLatin1(d));
        };
        // Each arg() call fills the lowest marker still left, so the calls must keep the order of
        // the numbers. Marker 7 appears twice, which gives DT_RECEITA and DT_INCLUSAO the same
        // date. Doctor, instalment plan, lens, frame and amounts are fixed and match the rows from
        // SetUp. The id also becomes the number, padded to six digits, so 1 is stored as 000001.
        exec(QStringLiteral(
                 "insert into TB_OTICARECEITA (ID_OTICARECEITA, NUM_RECEITA, ID_CLIENTE, REAGENDAMENTO, "
                 "VENCIMENTO, ID_SITUACAO, DT_RECEITA, DT_INCLUSAO, ID_VENDEDOR, ID_MEDICO, ID_PARCELA, "
                 "VLR_LENTE, VLR_ARMACAO, DESCONTO, ID_LENTE, ID_ARMACAO, IMPORTADO) values (%1, '%2', %3, "
                 "%4, %5, %6, %7, %7, %8, 4, 1, 100, 50, 15, 10, 11, 'N')")
                 .arg(id)
                 .arg(QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')))
                 .arg(cliente)
                 .arg(data(reagendamento), data(vencimento))
                 .arg(situacao)
                 .arg(data(dtReceita))
                 .arg(vendedor));
    }

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
