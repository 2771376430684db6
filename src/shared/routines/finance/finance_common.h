#pragma once

#include <QDate>
#include <QString>

#include "platform/core/datetime.h"

#include <functional>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Small helpers the finance routines share (internal to the folder).
namespace tavil::shared::financeiro {

// The date of `data`, the server's date on `conexao` when it is 0.
QDate DataOuServidor(platform::db::Connection &conexao, platform::TDateTime data);
// The server's date and its time of day as "HH:nn".
QDate DataServidor(platform::db::Connection &conexao);
QString HoraServidor(platform::db::Connection &conexao);
// The same, read in the caller's transaction (left open).
QDate DataServidor(platform::db::Transaction &transacao);
QString HoraServidor(platform::db::Transaction &transacao);
// The server's time of day as "HH:mm:ss".
QString HoraServidorComSegundos(platform::db::Connection &conexao);
// A dd/mm/yyyy text as a date; an empty text gives an invalid date; any other text throws EConvertError.
QDate DataDoTexto(const QString &texto);
// A chart-of-accounts parameter (CTA_*) as an id: 0 when empty or not a number.
int ContaDoParametro(platform::db::Connection &conexao, const QString &informacao);
// The same, read in the caller's transaction (left open); a failed read goes to the caller.
int ContaDoParametro(platform::db::Transaction &transacao, const QString &informacao);

// Takes the write lock of one row (`select <coluna> from <tabela> where <coluna> = :ID with lock`; both
// names come from the code) in the caller's transaction, so that a second station settling the same title
// waits until the first one's transaction ends. When the first one committed a change of the row the lock
// meets an update conflict: `jaBaixada` (a read in the same read-committed transaction, which then sees
// the other's settlement) decides; true answers true at once, else the lock is tried again (a few times,
// then the conflict rises). Answers whether the title was found settled while waiting.
bool TravaTitulo(platform::db::Transaction &transacao, const QString &tabela, const QString &coluna, int id,
                 const std::function<bool()> &jaBaixada);

} // namespace tavil::shared::financeiro
