/*
 * Starts the setup program as a child process on temporary folders and checks its exit code, its
 * output and the files and database it leaves. The helpers run the program, read whole files and
 * list the schema by name. The tests take such a picture after one run and compare it after
 * another. Only the first test opens the database itself, and it does so after the first run,
 * because that run makes both the database and the Firebird configuration the connection needs.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"

using namespace tavil::platform;
using namespace tavil::platform::db;

namespace {

// Blocks until the program ends and answers its exit code, or -1 when it did not start or crashed.
// Each string passed is overwritten on every run, so a reused one holds the last run's text only;
// after a failed start it keeps what it had.
int runSetup(const QString &folder, QString *errors = nullptr, QString *output = nullptr)
{
    QProcess p;
    // The folder goes as one list element with no shell between, so a path with spaces arrives as
    // a single argument.
    p.start(QStringLiteral(TAVIL_SETUP_BIN), {folder});
    if (!p.waitForFinished(-1))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A missing file and an empty one both give an empty array, so a comparison with QByteArray()
// accepts either.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists the names of relations, procedures and triggers. The names are trimmed of the padding
// Firebird gives them, and the sort by the first column gives two calls the same order, so the
// lists compare with ==.
QStringList schema(Connection &c)
{
    QStringList out;
    Query q(c, QStringLiteral(
                   "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                   "union all select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES "
                   "union all select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where "
                   "coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                   "order by 1"));
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).asString();
    return out;
}

// The build of the newest section of the build script ("[yyyy.nnn.nn]").
QString newestScriptBuild()
{
    const QString text = QString::fromUtf8(fileBytes(QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql")));
    // MultilineOption lets ^ match at the start of each line, not just of the text; the capture
    // leaves the brackets out.
    static const QRegularExpression section(QStringLiteral("^\\[(\\d{4}\\.\\d{3}\\.\\d{2})\\]"),
                                            QRegularExpression::MultilineOption);
    QString newest;
    for (auto it = section.globalMatch(text); it.hasNext();)
        newest = qMax(newest, it.next().captured(1));
    return newest;
}

} // namespace

TEST(TavilSetup, CreatesTheDataFolderOnceAndThenChangesNothing)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The folder does not exist yet, and its name has spaces and an accent, so the run must create
    // it and carry such a path through.
    const QString folder = tmp.filePath(QStringLiteral("dados com espaço"));
    QString errors;
    ASSERT_EQ(runSetup(folder, &errors), 0) << errors.toStdString();

    const QString ini = folder + QStringLiteral("/tavil.ini");
    const QString fdb = QDir(folder).absoluteFilePath(QStringLiteral("tavil.fdb"));
    ASSERT_TRUE(QFile::exists(ini));
    ASSERT_TRUE(QFile::exists(fdb));
    IniFile settings(ini);
    // named from the folder: a copy of the folder opens its own database
    EXPECT_EQ(settings.ReadString(QStringLiteral("FB"), QStringLiteral("DATABASE")),
              QStringLiteral("tavil.fdb"));

    ASSERT_TRUE(useDataFolderFirebird(folder));
    const QString newestBuild = newestScriptBuild();
    // Without this check, an unreadable script and an empty BUILD_BD would compare equal and pass.
    ASSERT_FALSE(newestBuild.isEmpty());
    ConnectionParams p;
    p.database = fdb;
    Connection c(p);
    c.open();
    {
        // The inner count comes along in the same row, so a single fetch shows both the build and
        // that the table has exactly one row.
        Query sup(c, QStringLiteral(
                         "select BUILD_BD, SENTRY, (select count(*) from RDB$SUP) as LINHAS from RDB$SUP"));
        sup.open();
        EXPECT_EQ(sup.field("BUILD_BD").asString(), newestBuild);
        EXPECT_EQ(sup.field("LINHAS").asInteger(), 1);
    }
    const QStringList objects = schema(c);
    EXPECT_TRUE(objects.contains(QStringLiteral("TB_PARAMETRO")));
    EXPECT_TRUE(objects.contains(QStringLiteral("SP_POST_EVENT")));
    // Both files are read before the second run, as the comparison needs their earlier bytes.
    const QByteArray iniBefore = fileBytes(ini);
    const QByteArray confBefore = fileBytes(folder + QStringLiteral("/firebird/firebird.conf"));

    // Second run, while this process keeps the database open: nothing changes.
    ASSERT_EQ(runSetup(folder, &errors), 0) << errors.toStdString();
    EXPECT_EQ(fileBytes(ini), iniBefore);
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/firebird/firebird.conf")), confBefore);
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/supporttavil.log")), QByteArray());
    EXPECT_EQ(schema(c), objects);
    // Aggregates answer one row whatever the table holds, so a second row added by the rerun would
    // show as a count of 2.
    Query rows(c, QStringLiteral("select count(*), max(BUILD_BD) from RDB$SUP"));
    rows.open();
    EXPECT_EQ(rows.field(0).asInteger(), 1);
    EXPECT_EQ(rows.field(1).asString(), newestBuild);
}

TEST(TavilSetup, RefusesAnIniWithoutDatabase)
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The key is present but its value is empty; the run must end with code 1 and not fall back to
    // creating tavil.fdb.
    f.write("[FB]\r\nDATABASE=\r\n");
    f.close();
    QString errors;
    EXPECT_EQ(runSetup(tmp.path(), &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Caminho do banco de dados não encontrado")))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("tavil.fdb"))));
}

// A copied data folder opens its own database, even when the folder it was copied from lost its own; a
// tavil.ini of an earlier installation, which names the database by its absolute path, still opens the
// database it names.
TEST(TavilSetup, ACopiedDataFolderOpensItsOwnDatabase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString original = tmp.filePath(QStringLiteral("loja"));
    QString errors;
    QString output;
    ASSERT_EQ(runSetup(original, &errors), 0) << errors.toStdString();
    const QString copia = tmp.filePath(QStringLiteral("loja copiada"));
    QProcess cp;
    // The target must not exist yet: cp would otherwise put the folder inside it instead of making
    // it the copy.
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), original, copia});
    ASSERT_TRUE(cp.waitForFinished(-1));
    ASSERT_EQ(cp.exitCode(), 0);
    // With the original database gone, a copy that still pointed there would have to fail or
    // create a new one, and the checks below would show it.
    ASSERT_TRUE(QFile::remove(original + QStringLiteral("/tavil.fdb")));

    ASSERT_EQ(runSetup(copia, &errors, &output), 0) << errors.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("banco de dados criado"))) << output.toStdString();
    EXPECT_FALSE(QFile::exists(original + QStringLiteral("/tavil.fdb")));
    EXPECT_EQ(fileBytes(copia + QStringLiteral("/supporttavil.log")), QByteArray());

    // an earlier installation's tavil.ini: the absolute path of the copy's database
    const QString antiga = tmp.filePath(QStringLiteral("antiga"));
    ASSERT_TRUE(QDir().mkpath(antiga));
    QFile ini(antiga + QStringLiteral("/tavil.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The line is joined as bytes, with the path in the encoding of file names.
    ini.write("[FB]\r\nDATABASE=" + QFile::encodeName(copia) + "/tavil.fdb\r\n");
    ini.close();
    ASSERT_EQ(runSetup(antiga, &errors, &output), 0) << errors.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("banco de dados criado"))) << output.toStdString();
    EXPECT_FALSE(QFile::exists(antiga + QStringLiteral("/tavil.fdb")));
}
