#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::test {

// Runs DDL or a statement of the test on the connection, unless `exists` (a select counting rows) says
// the object is there already.
inline void executeUnless(platform::db::Connection &conn, const QString &exists, const QString &sql)
{
    if (!exists.isEmpty()) {
        platform::db::Query q(conn, exists);
        q.open();
        if (q.field(0).asInteger() > 0)
            return;
    }
    conn.executeImmediate(sql);
}

inline void ensureTable(platform::db::Connection &conn, const QString &name, const QString &ddl)
{
    executeUnless(
        conn, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'").arg(name),
        ddl);
}

inline void ensureSequence(platform::db::Connection &conn, const QString &name)
{
    executeUnless(
        conn, QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = '%1'").arg(name),
        QStringLiteral("create sequence %1").arg(name));
}

inline void exec(platform::db::Connection &conn, const QString &sql)
{
    platform::db::Query q(conn, sql);
    q.execute();
}

} // namespace tavil::test
