#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace tavil::backoffice {

// Creates the one-row system table RDB$SUP when the database has none, and its row when it is empty.
// The row starts with no build: the build script then runs whole.
void ensureSupportTable(platform::db::Connection &connection);

struct DataFolderSetup
{
    bool ok = false;
    QString message;      // why it failed (Portuguese, for the user)
    QString databasePath; // DATABASE of tavil.ini
    bool createdIni = false;
    bool createdDatabase = false;
};

// Brings a data folder to a working installation, changing nothing that is already there:
//   - the folder's Firebird root (see platform/db/firebird_root.h), used by this process;
//   - tavil.ini with section FB, DATABASE = the absolute path of <folder>/tavil.fdb, when missing;
//   - the database named by DATABASE, when it is a local file that does not exist (user SYSDBA,
//     `password`), with RDB$SUP and its row;
//   - the build script `scriptFile` run through the update runner (log <folder>/supporttavil.log).
// Must run before any other database call of the process. `forcedWrites` false makes a new database
// without forced writes: only for one that is thrown away after use (the tests').
DataFolderSetup setUpDataFolder(const QString &folder, const QString &scriptFile,
                                const QString &password = QString(), bool forcedWrites = true);

} // namespace tavil::backoffice
