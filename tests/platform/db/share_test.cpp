#include <gtest/gtest.h>

#include <QProcess>

#include "db_test_env.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"

using namespace tavil::platform::db;

// Two processes work on one embedded database file at the same time (the data folder's Firebird root
// runs the engine in SuperClassic mode).
TEST(EmbeddedSharing, SecondProcessAttachesWhileThisOneIsAttached)
{
    Connection mine(dbtest::params());
    mine.open();
    Query del(mine, QStringLiteral("delete from T_VALUES where ID = 900"));
    del.execute();

    QProcess probe;
    probe.start(QStringLiteral(TAVIL_DB_SHARE_PROBE),
                {firebirdRootFor(dbtest::dataFolder()), dbtest::databasePath(), QStringLiteral("900")});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(probe.exitCode(), 0) << err.toStdString();
    EXPECT_GE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toInt(), 2);

    Query q(mine, QStringLiteral("select NOME from T_VALUES where ID = 900"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("NOME").asString(), QStringLiteral("outro processo"));
}
