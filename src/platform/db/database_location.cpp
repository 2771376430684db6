/*
 * Splits a database text into host, port and path, or records why it was refused, and builds the
 * client's connect string back from those parts. Two further functions convert between a file name
 * relative to a data folder and an absolute path. All of this is work on text: nothing checks that
 * the file or server exists, so a valid location can still fail to open.
 */
#include "platform/db/database_location.h"

#include <QDir>
#include <QRegularExpression>

namespace tavil::platform::db {

QString DatabaseLocation::connectString() const
{
    switch (kind) {
    case Embedded:
        return path;
    case Server:
        return host + (port.isEmpty() ? QString() : QLatin1Char('/') + port) + QLatin1Char(':') + path;
    case Invalid:
        break;
    }
    return {};
}

DatabaseLocation parseDatabaseLocation(const QString &text)
{
    DatabaseLocation loc;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        loc.error = QStringLiteral("Caminho do banco de dados vazio.");
        return loc;
    }
    // Tested before the host rule below, which would otherwise take "C:/data/tavil.fdb" for a path
    // on a host named "C".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    if (drive.match(t).hasMatch()) {
        loc.error =
            QStringLiteral("Caminho do banco de dados com unidade de disco do Windows: \"%1\".").arg(t);
        return loc;
    }
    // In "server/3051:/data/tavil.fdb" the first slash is at 6 and the colon at 11; the single
    // slash before the colon marks a port.
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    // A colon before the first path separator (other than the "host/port" one) separates the server.
    const bool hasHost = colon > 0 && !t.startsWith(QLatin1Char('/')) &&
                         (slash < 0 || slash > colon || t.left(colon).count(QLatin1Char('/')) == 1);
    if (hasHost) {
        QString server = t.left(colon);
        loc.path = t.mid(colon + 1);
        const qsizetype portSep = server.indexOf(QLatin1Char('/'));
        if (portSep >= 0) {
            loc.port = server.mid(portSep + 1);
            server = server.left(portSep);
        }
        loc.host = server;
        // "server:" ends here with an empty path. The host is already filled by then, so callers
        // must go by kind, which is still Invalid.
        if (loc.host.isEmpty() || loc.path.isEmpty()) {
            loc.error = QStringLiteral("Local do banco de dados inválido: \"%1\".").arg(t);
            return loc;
        }
        loc.kind = DatabaseLocation::Server;
        return loc;
    }
    if (!t.startsWith(QLatin1Char('/'))) {
        loc.error = QStringLiteral("O caminho do banco de dados deve ser absoluto: \"%1\".").arg(t);
        return loc;
    }
    loc.kind = DatabaseLocation::Embedded;
    loc.path = t;
    return loc;
}

namespace {

// A path of a file with no server and no drive, not starting at the root.
bool isRelativeFile(const QString &t)
{
    return !t.isEmpty() && !t.startsWith(QLatin1Char('/')) && !t.contains(QLatin1Char(':')) &&
           !t.contains(QLatin1Char('\\'));
}

} // namespace

QString databaseInFolder(const QString &text, const QString &folder)
{
    const QString t = text.trimmed();
    if (!isRelativeFile(t) || folder.isEmpty())
        return t;
    return QDir::cleanPath(QDir(folder).absoluteFilePath(t));
}

QString databaseTextFor(const QString &database, const QString &folder)
{
    const QString t = database.trimmed();
    if (folder.isEmpty() || !t.startsWith(QLatin1Char('/')))
        return t;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(t);
    // The added slash keeps "/data2/tavil.fdb" from counting as inside "/data";
    // "/data/sub/tavil.fdb" passes and becomes "sub/tavil.fdb".
    if (!path.startsWith(base + QLatin1Char('/')))
        return t;
    return path.mid(base.size() + 1);
}

} // namespace tavil::platform::db
