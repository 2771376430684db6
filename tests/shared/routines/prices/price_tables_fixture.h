/*
 * Inserts one row into TB_EST_TAB_PRECO with bound parameters and returns the id the caller chose,
 * so a test can name the table in later checks. The amounts arrive as text and are turned into
 * Currency before binding.
 */
#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

// Price tables written straight into the test database.
namespace tavil::test {

// The id is not generated, so the caller must pick one not yet in the table. Leaving out status
// stores 'A'.
inline int InsereTabelaPreco(platform::db::Connection &conexao, int id, const QString &descricao,
                             int operacao, int alterar, const QString &percentual,
                             const QString &qtdAcima = {}, const QString &status = QStringLiteral("A"))
{
    platform::db::Query q(
        conexao, QStringLiteral("insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, "
                                "ALTERAR, VL_OPERACAO, QTD_ACIMA) values (:ID, :D, :S, :O, :A, :V, :Q)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("D")).setString(descricao);
    q.param(QStringLiteral("S")).setString(status);
    q.param(QStringLiteral("O")).setInteger(operacao);
    q.param(QStringLiteral("A")).setInteger(alterar);
    platform::Currency v;
    platform::Currency::tryParse(percentual, &v);
    q.param(QStringLiteral("V")).setCurrency(v);
    // An empty quantity is stored as null, not as zero, which keeps "no quantity given" distinct
    // from a quantity of 0.
    if (qtdAcima.isEmpty()) {
        q.param(QStringLiteral("Q")).setNull();
    } else {
        platform::Currency m;
        platform::Currency::tryParse(qtdAcima, &m);
        q.param(QStringLiteral("Q")).setCurrency(m);
    }
    q.execute();
    return id;
}

} // namespace tavil::test
