// Second process of the sharing test: attaches to the database file given on the command line while the
// test process keeps its own attachment open, writes a row, and prints how many user attachments the
// database has.
#include <cstdio>

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"

using namespace tavil::platform::db;

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FIREBIRD_ROOT DATABASE ID\n", argv[0]);
        return 2;
    }
    try {
        useFirebirdRoot(QString::fromLocal8Bit(argv[1]));
        ConnectionParams p;
        p.database = QString::fromLocal8Bit(argv[2]);
        Connection c(p);
        c.open();
        Query ins(c, QStringLiteral("insert into T_VALUES (ID, NOME) values (:ID, :NOME)"));
        ins.param("ID").setInteger(QString::fromLocal8Bit(argv[3]).toLongLong());
        ins.param("NOME").setString(QStringLiteral("outro processo"));
        ins.execute();
        Query count(c, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
        count.open();
        std::printf("%d\n", count.field(0).asInteger());
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
}
