#pragma once

#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "support/test_database.h"

#include <initializer_list>

namespace tavil::test::importacao {

// "29,00" as a Currency.
inline platform::Currency C(const char *texto)
{
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// Empties the tables (children first) and runs the fixture's statements on the test database.
inline void PreparaBase(const QStringList &tabelas, std::initializer_list<const char *> comandos)
{
    auto &tdb = TestDatabase::instance();
    tdb.emptyTables(tabelas);
    for (const char *sql : comandos) {
        platform::db::Query q(tdb.connection(), QString::fromUtf8(sql));
        q.execute();
    }
}

} // namespace tavil::test::importacao
