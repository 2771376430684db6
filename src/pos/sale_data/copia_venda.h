#pragma once

// The copy of a recorded till sale's rows into a new sale, in the caller's transaction: every column the
// table has (read from the database's catalogue), so a column added later is copied too.

#include <vector>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The column names of `tabela` in their position order, without those of `excluir`, read from the
// database's catalogue (the table's name bound) and each written as a quoted identifier, joined by ", ".
QString ListaCamposTabela(platform::db::Connection &c, const QString &tabela, const QStringList &excluir);

// The header of `origem` under the key `nova` with the number, series and model given, the server's date as
// emission date, status "E" and the default complement; then the consumer named on it.
void CopiaCabecalhoVenda(platform::db::Transaction &transacao, int nova, int origem, int numero,
                         const QString &serie, const QString &modelo);

// The keys of the sale's items, in the order they were recorded.
std::vector<int> ChavesItensVenda(platform::db::Transaction &transacao, int idNFVenda);

// The item `origem` under the key `novoItem` of the sale `novaVenda`, with its lots.
void CopiaItemVenda(platform::db::Transaction &transacao, int novoItem, int novaVenda, int origem);

// The serials of the item `origem` on the item `novoItem`.
void CopiaSeriaisItemVenda(platform::db::Transaction &transacao, int novoItem, int origem);

// The sale leaves now: its exit date and time are the server's.
void MarcaSaidaVenda(platform::db::Transaction &transacao, int idNFVenda);

} // namespace tavil::pos
