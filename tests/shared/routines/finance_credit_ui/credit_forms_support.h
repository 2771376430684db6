#pragma once

#include <QString>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"

// Statements on the main connection for the credit window tests.
namespace tavil::test::credito {

inline void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// The first column of the first row; "<sem linha>" without rows.
inline QString valor(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    return q.eof() ? QStringLiteral("<sem linha>") : q.field(0).asString();
}

} // namespace tavil::test::credito
