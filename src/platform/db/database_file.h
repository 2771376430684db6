#pragma once

#include "platform/db/connection.h"

namespace tavil::platform::db {

struct DatabaseFileOptions
{
    int pageSize = 16384;
    // On: a page write reaches the disk before the engine goes on. Off only for a database that is
    // thrown away after use (the tests'): its commits then cost no disk sync.
    bool forcedWrites = true;
};

// Creates a database file (dialect 3, default character set UTF8) with the options and leaves it
// closed. Fails when the file exists.
void createDatabaseFile(const ConnectionParams &params, const DatabaseFileOptions &options);

} // namespace tavil::platform::db
