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

} // namespace tavil::platform::db
