#pragma once

#include <QString>

namespace tavil::platform::db {

// Where a DATABASE text of tavil.ini points:
//   "/data/tavil.fdb"             a file opened in-process by the embedded engine;
//   "server:/data/tavil.fdb"      a Firebird server (default port);
//   "server/3051:/data/tavil.fdb" a Firebird server on another port.
// A single letter before ':' ("C:\Tavil\tavil.fdb") is a Windows drive, not a host: such a text is
// invalid here, and so is a relative path or an empty text.
struct DatabaseLocation
{
    enum Kind { Invalid, Embedded, Server };
    Kind kind = Invalid;
    QString host;  // server only
    QString port;  // server only; empty means the default port
    QString path;  // the file path (on the server for Server)
    QString error; // why the text is invalid (Portuguese, for the user)

    bool isValid() const { return kind != Invalid; }
    // The text the client library takes.
    QString connectString() const;
};

DatabaseLocation parseDatabaseLocation(const QString &text);

// A data folder's tavil.ini names a database inside the folder by its path relative to the folder
// ("tavil.fdb"), so that a copied or moved folder opens its own database; an absolute path (as earlier
// installations wrote) or a server's text names what it says.
// The text the client takes for the DATABASE text of `folder`'s tavil.ini.
QString databaseInFolder(const QString &text, const QString &folder);
// The DATABASE text that names `database` from `folder`'s tavil.ini: relative for a file inside the
// folder, the text itself otherwise.
QString databaseTextFor(const QString &database, const QString &folder);

} // namespace tavil::platform::db
