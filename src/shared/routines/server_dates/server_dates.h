#pragma once

#include "platform/core/datetime.h"

#include <QString>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// The date routines that read the database server's clock (the calendar routines without a database are
// in shared/routines/text/dates.h).
namespace tavil::shared {

// The database server's clock: the statement that reads it, and the value of one kind from its result:
// 'D' the server's date, 'H' its time of day in whole seconds (no date part), any other kind its date
// and time; no row gives the workstation's date and time, whatever the kind.
QString SqlRelogioServidor();
platform::TDateTime ValorRelogioServidor(const platform::db::Query &consulta, QChar tipo);

// Date and time texts for SQL statements and screens. "Today" is the database server's clock on the
// given connection (the workstation's clock when the server cannot be read).
// The date as "yyyy-mm-dd"; 0 stands for the server's date.
QString FormataDataBanco(platform::db::Connection &conexao, platform::TDateTime data);
// The time as "HH:nn"; -1 stands for the server's time of day (0 is midnight).
QString FormataHoraBanco(platform::db::Connection &conexao, platform::TDateTime hora);
// "dd/mm/yyyy HH:nn"; 0 stands for the server's date and time.
QString FormataDataHoraBanco(platform::db::Connection &conexao, platform::TDateTime dataHora);
// A typed date written back as "dd/mm/yyyy" (throws EConvertError when it is no date); an empty text
// gives the server's date when asked, otherwise an empty text.
QString FormataDataTexto(platform::db::Connection &conexao, const QString &texto, bool dataServidorSeVazio);

// Checks a typed date against the server's date: at most `diasAntes` days before it and `diasDepois`
// days after it (-1: no limit). A text that is no date shows "Data inválida" whatever `mostraMensagens`
// says; the limit messages only with `mostraMensagens`. Errors reading the server's date rise.
bool ValidaDataDigitada(platform::db::Connection &conexao, const QString &texto, int diasAntes,
                        int diasDepois, bool mostraMensagens);

} // namespace tavil::shared
