#pragma once

#include <QDate>
#include <QString>

#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
}

// Small helpers the finance routines share (internal to the folder).
namespace tavil::shared::financeiro {

// The date of `data`, the server's date on `conexao` when it is 0.
QDate DataOuServidor(platform::db::Connection &conexao, platform::TDateTime data);
// The server's date and its time of day as "HH:nn".
QDate DataServidor(platform::db::Connection &conexao);
QString HoraServidor(platform::db::Connection &conexao);
// A dd/mm/yyyy text as a date; an empty text gives an invalid date; any other text throws EConvertError.
QDate DataDoTexto(const QString &texto);
// A chart-of-accounts parameter (CTA_*) as an id: 0 when empty or not a number.
int ContaDoParametro(platform::db::Connection &conexao, const QString &informacao);

} // namespace tavil::shared::financeiro
