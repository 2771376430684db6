#pragma once

// The test database as the issuer's tests use it: the main connection (also ConexaoPrincipal), a statement
// run and committed, one value and a count read.

#include <QString>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test::emissor {

inline platform::db::Connection &conexao()
{
    auto &tdb = TestDatabase::instance();
    shared::ConexaoPrincipal = &tdb.connection();
    return tdb.connection();
}

inline void exec(const QString &sql)
{
    platform::db::Transaction t(conexao());
    platform::db::Query q(conexao(), sql, &t);
    q.execute();
    t.commit();
}

inline int contagem(const QString &sql)
{
    platform::db::Transaction t(conexao());
    platform::db::Query q(conexao(), sql, &t);
    q.open();
    return q.field(0).asInteger();
}

// The shared row's value of a parameter.
inline QString valor(const QString &chave)
{
    return shared::LeParametro(conexao(), chave, 0, true);
}

} // namespace tavil::test::emissor
