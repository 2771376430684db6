/*
 * Thin helpers over the one shared test database: they run a statement, empty tables, read a
 * single value or count rows, each through the same connection.
 */
#include "parameters_test_db.h"

#include "platform/db/query.h"

#include "support/test_database.h"

#include <QStringList>

namespace paramtest {

using tavil::platform::db::Connection;
using tavil::platform::db::Query;

Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    Query query(conexao(), sql);
    query.execute();
}

void esvazia(std::initializer_list<const char *> tabelas)
{
    QStringList nomes;
    for (const char *tabela : tabelas)
        nomes << QString::fromLatin1(tabela);
    tavil::test::TestDatabase::instance().emptyTables(nomes);
}

QString valor(const QString &sql)
{
    Query query(conexao(), sql);
    query.open();
    // A null column and a missing row both come back as empty text, so callers cannot tell them
    // apart.
    return query.eof() ? QString() : query.field(0).asString();
}

int conta(const QString &sql)
{
    Query query(conexao(), sql);
    int linhas = 0;
    // Counts by fetching each row, so any select works unchanged.
    for (query.open(); !query.eof(); query.next())
        ++linhas;
    return linhas;
}

} // namespace paramtest
