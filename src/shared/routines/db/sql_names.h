#pragma once

#include <QString>

namespace tavil::shared {

// Table, column, generator and procedure names that the routines put into SQL text come from the code;
// this refuses anything else (a name must start with a letter and hold only letters, digits, "_" and
// "$", at most 63 characters) with a DbError, so a name can never carry SQL. Returns the name.
const QString &NomeSql(const QString &nome);

// A name read from the system tables, quoted as an SQL identifier ("TB_X"; inner quotes doubled), so it
// is used exactly as the database keeps it.
QString IdentificadorSql(const QString &nome);

} // namespace tavil::shared
