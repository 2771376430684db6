#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The supervisor password kept in the column PWD of RDB$SUP, as a salted PBKDF2-SHA256 digest
// (password_hash.h) of the text "SUPERVISOR" followed by the password, upper-cased and taken as
// Windows-1252 bytes: the same password typed in lower or upper case is accepted alike.
namespace tavil::shared {

// The bytes the digest is taken over.
QByteArray TextoSenhaSupervisor(const QString &senha);
// The value to store in RDB$SUP.PWD for `senha`.
QString HashSenhaSupervisor(const QString &senha);
// Reads the row of RDB$SUP on `conexao` (the main connection when null) and checks the password against
// its PWD: false without a row, without the column or when the reading fails. Shows nothing. The MD5 value
// (32 hexadecimal digits) of an older database is accepted too, and replaced by the salted form at once.
bool SenhaSupervisorCorreta(const QString &senha, platform::db::Connection *conexao = nullptr);

} // namespace tavil::shared
