#pragma once

#include <QString>

namespace tavil::platform::db {

// The embedded engine shares a database file between processes only in the SuperClassic server mode;
// the engine's default mode (Super) locks the file to the first process. Each data folder therefore
// gets a Firebird root folder of its own ("<data folder>/firebird") holding:
//   firebird.conf  our own: ServerMode = SuperClassic, providers Remote, Engine12, Loopback, and the
//                  pages of each attachment's cache: [FB] CACHE_PAGINAS of the folder's tavil.ini, else
//                  kDefaultCachePages;
//   databases.conf, plugins.conf, fbtrace.conf, fbintl.conf, firebird.msg
//                  links to the installed Firebird (/etc/firebird/3.0 and the library folder);
//   lock/          the lock, event and monitor files shared by every process of this data folder.
// Plugins, character sets and the security database stay where the installed Firebird keeps them.
//
// Call useFirebirdRoot() before the first database call of the process (before any Connection is
// opened): the client library reads FIREBIRD and FIREBIRD_LOCK only once, when it starts.

// The cache of an attachment, in pages (16 KB each): 2048 pages, 32 MB. In SuperClassic mode every
// attachment has a cache of its own, and the engine's default for it (256 pages, 4 MB) holds less than the
// indexes of a store's day (docs/db.md).
inline constexpr int kDefaultCachePages = 2048;

// The root folder of a data folder ("<dataFolder>/firebird").
QString firebirdRootFor(const QString &dataFolder);

// Creates or refreshes the root folder inside `dataFolder` and returns its path. Idempotent: run
// twice, it changes nothing. Throws DbError when a file cannot be written.
QString prepareFirebirdRoot(const QString &dataFolder);

// Points this process's Firebird client at `rootFolder` (FIREBIRD) and its lock folder
// (FIREBIRD_LOCK = rootFolder/lock). Returns false, changing nothing, when the client library has
// already started with another root.
bool useFirebirdRoot(const QString &rootFolder);

// prepareFirebirdRoot + useFirebirdRoot for a data folder. Returns false as useFirebirdRoot does.
bool useDataFolderFirebird(const QString &dataFolder);

} // namespace tavil::platform::db
