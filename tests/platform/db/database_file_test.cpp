#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db_test_env.h"
#include "platform/db/database_file.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"

using namespace tavil::platform::db;

namespace {

struct EstadoBanco
{
    int escritaForcada = -1;
    int paginasCache = -1;
};

EstadoBanco estadoDe(const QString &arquivo)
{
    ConnectionParams p = dbtest::params();
    p.database = arquivo;
    Connection c(p);
    c.open();
    Query q(c, QStringLiteral("select MON$FORCED_WRITES, MON$PAGE_BUFFERS from MON$DATABASE"));
    q.open();
    return {q.field(0).asInteger(), q.field(1).asInteger()};
}

QString confDe(const QString &pasta)
{
    QFile f(firebirdRootFor(pasta) + QStringLiteral("/firebird.conf"));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}

} // namespace

// A database keeps forced writes unless it is made to be thrown away; every attachment of the data folder
// gets the cache of its settings.
TEST(DatabaseFile, ForcedWritesStayOnUnlessTheDatabaseIsThrownAway)
{
    const QString producao = QDir(dbtest::dataFolder()).filePath(QStringLiteral("producao.fdb"));
    const QString descartavel = QDir(dbtest::dataFolder()).filePath(QStringLiteral("descartavel.fdb"));
    ConnectionParams p = dbtest::params();
    p.database = producao;
    Connection::createDatabase(p);
    p.database = descartavel;
    createDatabaseFile(p, {16384, /*forcedWrites=*/false});

    const EstadoBanco a = estadoDe(producao);
    EXPECT_EQ(a.escritaForcada, 1);
    EXPECT_EQ(a.paginasCache, kDefaultCachePages);
    const EstadoBanco b = estadoDe(descartavel);
    EXPECT_EQ(b.escritaForcada, 0);
    EXPECT_EQ(b.paginasCache, kDefaultCachePages);
    EXPECT_EQ(estadoDe(dbtest::databasePath()).escritaForcada, 0);
    QFile::remove(producao);
    QFile::remove(descartavel);
}

TEST(FirebirdRoot, TheCacheComesFromTheFoldersSettings)
{
    const struct
    {
        const char *ini;
        int paginas;
    } casos[] = {
        {nullptr, kDefaultCachePages},
        {"[FB]\r\nDATABASE=/dados/tavil.fdb\r\n", kDefaultCachePages},
        {"[FB]\r\nCACHE_PAGINAS=4096\r\n", 4096},
        {"[FB]\r\nCACHE_PAGINAS=0\r\n", kDefaultCachePages},
        {"[FB]\r\nCACHE_PAGINAS=muitas\r\n", kDefaultCachePages},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ini ? c.ini : "sem tavil.ini");
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        if (c.ini) {
            QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.ini);
        }
        prepareFirebirdRoot(pasta.path());
        const QString conf = confDe(pasta.path());
        EXPECT_TRUE(conf.contains(QStringLiteral("\nDefaultDbCachePages = %1\n").arg(c.paginas)))
            << conf.toStdString();
        EXPECT_TRUE(conf.contains(QStringLiteral("\nServerMode = SuperClassic\n")));
        // run again, the folder stays as it is
        prepareFirebirdRoot(pasta.path());
        EXPECT_EQ(confDe(pasta.path()), conf);
    }
}

// The engine of the data folder has the character sets of its module: a text in WIN1252 compares under the
// Portuguese collation (case and accents aside), as a database of an earlier installation declares its
// columns.
TEST(FirebirdRoot, TheCharacterSetModuleIsFoundUnderTheDataFolder)
{
    Connection c(dbtest::params());
    c.open();
    Query q(c, QStringLiteral(
                   "select case when cast('AÇÃO' as varchar(10) character set WIN1252) collate WIN_PTBR "
                   "= cast('acao' as varchar(10) character set WIN1252) then 1 else 0 end "
                   "from RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    EXPECT_TRUE(
        QFileInfo::exists(firebirdRootFor(dbtest::dataFolder()) + QStringLiteral("/intl/libfbintl.so")));
}
