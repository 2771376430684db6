#pragma once

#include <QChar>
#include <QString>

#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The database server's clock on a connection of the data module, read with the statement and the row
// reading of the date routines (SqlRelogioServidor, ValorRelogioServidor).
namespace tavil::shared {

// Kind 'D': the server's date; 'H': its time of day in whole seconds (no date part); anything else: date
// and time. On `conexao` (ConexaoPrincipal when null), through AbreConsulta: when the server cannot be
// read the result is the workstation's current date and time, whatever the kind.
platform::TDateTime LeDataHoraServidor(platform::db::Connection *conexao, QChar tipo);

// The same read with a plain open: errors go to the caller (no row: the workstation's date and time).
platform::TDateTime DataHoraServidor(platform::db::Connection *conexao, QChar tipo);
// The same read in the caller's transaction (left open).
platform::TDateTime DataHoraServidor(platform::db::Transaction &transacao, QChar tipo);

// The date as "yyyy-mm-dd"; 0 means the server's date.
QString DataSQL(platform::db::Connection *conexao, platform::TDateTime data);
// The time as "hh:nn"; -1 means the server's time.
QString HoraSQL(platform::db::Connection *conexao, platform::TDateTime hora);

} // namespace tavil::shared
