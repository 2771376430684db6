/*
 * Builds a Firebird root folder inside a data folder and points this process's client at it. The
 * preparation writes the engine's configuration, links the installed files it finds and copies the
 * character-set library, leaving alone what is already right; a step that fails throws DbError.
 * The switch then only sets two environment variables, so it has to come before the client library
 * starts; later it can just tell whether the root in use is the one asked for.
 */
#include "platform/db/firebird_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/db/db_error.h"
#include "platform/db/firebird_api.h"
#include "platform/ini/ini_file.h"

namespace tavil::platform::db {

namespace {

// The text goes through QString::arg and Latin-1, so %1 must stay its only placeholder and its
// characters must exist in Latin-1.
const char *const kConf =
    "# Written by the Tavil set-up: the embedded engine shares the database files of this\n"
    "# data folder with the other programs of this machine.\n"
    "ServerMode = SuperClassic\n"
    "Providers = Remote, Engine12, Loopback\n"
    "# Pages of each attachment's cache ([FB] CACHE_PAGINAS of the folder's tavil.ini).\n"
    "DefaultDbCachePages = %1\n";

// The cache pages of the folder's settings: [FB] CACHE_PAGINAS when it is a positive number.
int cachePages(const QString &dataFolder)
{
    const int pages = IniFile(QDir(dataFolder).filePath(QStringLiteral("tavil.ini")))
                          .ReadInteger(QStringLiteral("FB"), QStringLiteral("CACHE_PAGINAS"), 0);
    // Zero and negative numbers fall back as well: 500 stays 500, while 0 or -5 gives 2048.
    return pages > 0 ? pages : kDefaultCachePages;
}

// Files linked from the installed Firebird: the first existing candidate wins.
struct LinkedFile
{
    const char *name;
    const char *candidates[2];
};

const LinkedFile kLinked[] = {
    {"databases.conf",
     {"/etc/firebird/3.0/databases.conf", "/usr/lib/x86_64-linux-gnu/firebird/3.0/databases.conf"}},
    {"plugins.conf",
     {"/etc/firebird/3.0/plugins.conf", "/usr/lib/x86_64-linux-gnu/firebird/3.0/plugins.conf"}},
    {"fbtrace.conf",
     {"/etc/firebird/3.0/fbtrace.conf", "/usr/lib/x86_64-linux-gnu/firebird/3.0/fbtrace.conf"}},
    {"firebird.msg",
     {"/usr/lib/x86_64-linux-gnu/firebird/3.0/firebird.msg", "/usr/share/firebird/3.0/firebird.msg"}},
};

// The character sets' configuration, which the engine reads from the root's intl folder.
const LinkedFile kIntlConf = {
    "fbintl.conf",
    {"/etc/firebird/3.0/fbintl.conf", "/usr/lib/x86_64-linux-gnu/firebird/3.0/intl/fbintl.conf"}};

// Returns an empty string when no candidate exists; the callers then skip the link instead of
// failing. A candidate that is a dangling link counts as missing.
QString installedFile(const LinkedFile &f)
{
    for (const char *c : f.candidates) {
        if (c && QFileInfo::exists(QString::fromLatin1(c)))
            return QString::fromLatin1(c);
    }
    return {};
}

// Compares the bytes first, so an unchanged configuration is not rewritten. QSaveFile puts the new
// text in place only at commit(), so a reader finds the old file or the new one, not half of one.
void writeConf(const QString &path, int pages)
{
    const QByteArray conf = QString::fromLatin1(kConf).arg(pages).toLatin1();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == conf)
        return;
    existing.close();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(conf) < 0 || !out.commit())
        throw DbError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

void linkFile(const QString &link, const QString &target)
{
    const QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == target)
        return;
    // A dangling link answers false to exists(), so isSymLink() is asked too; QFile::link fails
    // while the name is taken.
    if (info.exists() || info.isSymLink())
        QFile::remove(link);
    if (!QFile::link(target, link))
        throw DbError(QStringLiteral("Não foi possível criar o vínculo %1 -> %2").arg(link, target));
}

// The character-set module: the configuration names it as the root's intl/fbintl. The engine refuses a module
// reached through a symbolic link ("CHARACTER SET WIN1252 is not installed"), so the library is copied, once
// and again only when the installed one changes; its configuration is linked beside it.
const char *const kIntlFolder = "/usr/lib/x86_64-linux-gnu/firebird/3.0/intl";

void prepareIntl(const QString &root)
{
    const QString installed = QString::fromLatin1(kIntlFolder) + QStringLiteral("/libfbintl.so");
    const QFileInfo origem(installed);
    if (!origem.exists())
        return;
    const QString pasta = root + QStringLiteral("/intl");
    if (!QDir().mkpath(pasta))
        throw DbError(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    const QString copia = pasta + QStringLiteral("/libfbintl.so");
    const QFileInfo atual(copia);
    // Equal size alone is not enough: a copy older than the installed library is replaced too. A
    // link left in its place also counts as outdated.
    if (!atual.exists() || atual.isSymLink() || atual.size() != origem.size() ||
        atual.lastModified() < origem.lastModified()) {
        // The copy is made under another name, so a failed one leaves the present library
        // untouched. QFile::copy and QFile::rename both refuse an existing destination, hence the
        // removals before them.
        const QString temporaria = copia + QStringLiteral(".novo");
        QFile::remove(temporaria);
        if (!QFile::copy(installed, temporaria)) {
            QFile::remove(temporaria);
            throw DbError(QStringLiteral("Não foi possível copiar %1 para %2").arg(installed, pasta));
        }
        QFile::remove(copia);
        if (!QFile::rename(temporaria, copia))
            throw DbError(QStringLiteral("Não foi possível copiar %1 para %2").arg(installed, pasta));
    }
    const QString conf = installedFile(kIntlConf);
    if (!conf.isEmpty())
        linkFile(pasta + QStringLiteral("/fbintl.conf"), conf);
}

} // namespace

QString firebirdRootFor(const QString &dataFolder)
{
    return QDir::cleanPath(QDir(dataFolder).absoluteFilePath(QStringLiteral("firebird")));
}

QString prepareFirebirdRoot(const QString &dataFolder)
{
    const QString root = firebirdRootFor(dataFolder);
    // mkpath also creates the missing parents, so this one call makes the root that the steps
    // below write into.
    if (!QDir().mkpath(root + QStringLiteral("/lock")))
        throw DbError(QStringLiteral("Não foi possível criar a pasta %1").arg(root));
    writeConf(root + QStringLiteral("/firebird.conf"), cachePages(dataFolder));
    for (const LinkedFile &f : kLinked) {
        const QString target = installedFile(f);
        if (!target.isEmpty())
            linkFile(root + QLatin1Char('/') + QLatin1String(f.name), target);
    }
    prepareIntl(root);
    return root;
}

bool useFirebirdRoot(const QString &rootFolder)
{
    // Cleaned in the same way as in firebirdRootFor, because the comparison below is one of plain
    // text: "/dados/firebird/" must equal "/dados/firebird".
    const QString root = QDir::cleanPath(QDir(rootFolder).absolutePath());
    if (fb::clientStarted())
        return qEnvironmentVariable("FIREBIRD") == root;
    qputenv("FIREBIRD", QFile::encodeName(root));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(root + QStringLiteral("/lock")));
    return true;
}

bool useDataFolderFirebird(const QString &dataFolder)
{
    // The folder is refreshed even when the client already runs with another root and the answer
    // is false.
    return useFirebirdRoot(prepareFirebirdRoot(dataFolder));
}

} // namespace tavil::platform::db
