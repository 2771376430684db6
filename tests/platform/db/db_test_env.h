#pragma once

#include <QString>

#include "platform/db/connection.h"

// One database for the whole test binary: a temporary data folder with its Firebird root and an
// empty database holding the tables these tests use.
namespace dbtest {

const QString &dataFolder();
const QString &databasePath();
tavil::platform::db::ConnectionParams params();

} // namespace dbtest
