#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "db_test_env.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"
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

// The data folder's engine takes each attachment as the user it names: a user granted nothing is refused
// the database's tables and its role is not given, never taken for the database's owner. (The engine's boot
// mode, which would keep its log in the data folder, makes every attachment SYSDBA: it is never switched on.)
TEST(EmbeddedSharing, AnAttachmentHoldsOnlyItsUsersRights)
{
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("FIREBIRD_BOOT_BUILD"));
    ConnectionParams p = dbtest::params();
    p.user = QStringLiteral("SEM_DIREITOS");
    p.role = QStringLiteral("RDB$ADMIN");
    Connection intruso(p);
    intruso.open();
    {
        Query quem(intruso,
                   QStringLiteral("select current_user, current_role, A.MON$AUTH_METHOD from "
                                  "MON$ATTACHMENTS A where A.MON$ATTACHMENT_ID = current_connection"));
        quem.open();
        ASSERT_FALSE(quem.eof());
        EXPECT_EQ(quem.field(0).asString().trimmed(), QStringLiteral("SEM_DIREITOS"));
        EXPECT_EQ(quem.field(1).asString().trimmed(), QStringLiteral("NONE"));
        EXPECT_NE(quem.field(2).asString().trimmed(), QStringLiteral("bootBuild"));
    }
    Query le(intruso, QStringLiteral("select count(*) from T_VALUES"));
    try {
        le.open();
        ADD_FAILURE() << "a user granted nothing read the table";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("T_VALUES")) ||
                    e.message().contains(QStringLiteral("permiss"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
}

// A database inside the data folder is named from it ("tavil.fdb"), so a copied or moved folder opens its
// own; an absolute path an earlier installation wrote, and a server's text, name what they say.
TEST(DatabaseLocation, ADatabaseInsideTheDataFolderIsNamedRelativeToIt)
{
    const QString pasta = QStringLiteral("/srv/loja/dados");
    struct
    {
        QString texto;
        QString abre;
    } lidos[] = {
        {QStringLiteral("tavil.fdb"), QStringLiteral("/srv/loja/dados/tavil.fdb")},
        {QStringLiteral(" bases/tavil.fdb "), QStringLiteral("/srv/loja/dados/bases/tavil.fdb")},
        {QStringLiteral("/srv/antiga/tavil.fdb"), QStringLiteral("/srv/antiga/tavil.fdb")},
        {QStringLiteral("servidor:/dados/tavil.fdb"), QStringLiteral("servidor:/dados/tavil.fdb")},
        {QStringLiteral("servidor/3051:/dados/tavil.fdb"), QStringLiteral("servidor/3051:/dados/tavil.fdb")},
        {QStringLiteral("C:\\Tavil\\tavil.fdb"), QStringLiteral("C:\\Tavil\\tavil.fdb")},
        {QString(), QString()}};
    for (const auto &c : lidos)
        EXPECT_EQ(databaseInFolder(c.texto, pasta), c.abre) << c.texto.toStdString();
    struct
    {
        QString banco;
        QString texto;
    } gravados[] = {
        {QStringLiteral("/srv/loja/dados/tavil.fdb"), QStringLiteral("tavil.fdb")},
        {QStringLiteral("/srv/loja/dados/bases/../tavil.fdb"), QStringLiteral("tavil.fdb")},
        {QStringLiteral("/srv/loja/dados2/tavil.fdb"), QStringLiteral("/srv/loja/dados2/tavil.fdb")},
        {QStringLiteral("servidor:/srv/loja/dados/tavil.fdb"),
         QStringLiteral("servidor:/srv/loja/dados/tavil.fdb")}};
    for (const auto &c : gravados) {
        EXPECT_EQ(databaseTextFor(c.banco, pasta), c.texto) << c.banco.toStdString();
        EXPECT_EQ(QDir::cleanPath(databaseInFolder(databaseTextFor(c.banco, pasta), pasta)),
                  QDir::cleanPath(c.banco));
    }
}
