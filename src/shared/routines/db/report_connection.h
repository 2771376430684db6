#pragma once

#include <QString>

#include "platform/db/connection.h"

// The attachment of the user reports and of the data export: the database user TAVIL_RELATORIO in the role
// RELATORIO_SQL, which may read the tables and views but none of the stored secrets (db/script.sql,
// SP_PERMISSOES_RELATORIO). The embedded engine takes the user by name; a server checks its password, which
// the update of the database sets to a random one and keeps enciphered among the settings
// ("RELATORIO-SENHA", a row the role cannot read; docs/secrets.md).
namespace tavil::shared {

inline const QString kUsuarioRelatorio = QStringLiteral("TAVIL_RELATORIO");
inline const QString kPapelRelatorio = QStringLiteral("RELATORIO_SQL");
inline const QString kParametroSenhaRelatorio = QStringLiteral("RELATORIO-SENHA");

// The parameters of a report attachment to the database of `programa` (the program's own attachment, open:
// the server's password is read through it). Raises platform::ESegredo when the password cannot be read.
platform::db::ConnectionParams ParametrosConexaoRelatorio(platform::db::Connection &programa);

// Run by the update of the database (as its administrator): the role's grants brought up to date
// (SP_PERMISSOES_RELATORIO) and, on a server, the report user made or given a new random password, kept in
// "RELATORIO-SENHA". Raises DbError or platform::ESegredo.
void PreparaUsuarioRelatorio(platform::db::Connection &administrador);

} // namespace tavil::shared
