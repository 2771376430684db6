#pragma once

#include <QString>

#include "platform/db/connection.h"

// The attachment of the user reports and of the data export: a database user in the role RELATORIO_SQL, which
// may read the tables and views but none of the stored secrets (db/script.sql, SP_PERMISSOES_RELATORIO). The
// embedded engine takes the user TAVIL_RELATORIO by name. A server keeps one user per database
// (UsuarioRelatorio), so that the databases of one server never share a password: the update of a database
// sets its user's to a random one and keeps it enciphered among that database's settings ("RELATORIO-SENHA",
// a row the role cannot read; docs/secrets.md).
namespace tavil::shared {

inline const QString kUsuarioRelatorio = QStringLiteral("TAVIL_RELATORIO");
inline const QString kPapelRelatorio = QStringLiteral("RELATORIO_SQL");
inline const QString kParametroSenhaRelatorio = QStringLiteral("RELATORIO-SENHA");

// The report user of the database of `conexao`: TAVIL_RELATORIO on the embedded engine; on a server
// "TAVIL_REL_" and 16 hexadecimal digits of the digest of the database's file as the server names it (the
// same at every station, another for every database of the server).
QString UsuarioRelatorio(platform::db::Connection &conexao);

// The parameters of a report attachment to the database of `programa` (the program's own attachment, open:
// the server's password is read through it). Raises platform::ESegredo when the password cannot be read.
platform::db::ConnectionParams ParametrosConexaoRelatorio(platform::db::Connection &programa);

// Run by the update of the database (as its administrator): the role's grants brought up to date
// (SP_PERMISSOES_RELATORIO) and, on a server, the database's report user made or given a new random
// password, kept in "RELATORIO-SENHA", and granted the role; the earlier version's server-wide user
// TAVIL_RELATORIO loses the role in the database and is dropped from the server. Raises DbError or
// platform::ESegredo.
void PreparaUsuarioRelatorio(platform::db::Connection &administrador);

} // namespace tavil::shared
