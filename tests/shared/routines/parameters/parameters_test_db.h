#pragma once

#include "platform/db/connection.h"

#include <QString>

#include <initializer_list>

// The database of the parameter tests: one per test binary, built from the project's build script.
namespace paramtest {

tavil::platform::db::Connection &conexao();
// Runs one statement with no result and commits it.
void executa(const QString &sql);
// Deletes every row of the tables.
void esvazia(std::initializer_list<const char *> tabelas);
// Reads one value (the first column of the first row) as text; empty when there is no row.
QString valor(const QString &sql);
// Counts the rows of a select.
int conta(const QString &sql);

} // namespace paramtest
