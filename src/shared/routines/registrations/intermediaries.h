#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The marketplace intermediaries (TB_INTERMED_MKTPLACE): a customer with a CNPJ and the seller's name or
// profile on its platform. Shared by the back office's invoices and the point of sale's import of orders
// from delivery platforms; written on the connection given, under the logged-in user's rights.
namespace tavil::shared {

// Stores one intermediary in a read-committed transaction of its own: `idIntermed` above 0 updates that
// row, otherwise a new id from GEN_TB_INTERMED_MKTPLACE_ID is inserted; a customer id of 0 or less is
// stored as null. Returns the id; a failure rolls back and rises.
int Gravar_Intermediador(platform::db::Connection &conexao, int idIntermed, int idCliente,
                         const QString &identUsuario);

// The id of the intermediary whose customer has the CNPJ (digits or formatted) and whose seller
// identification is `identUsuario`; a missing customer (a company named `nome`) and a missing intermediary
// are created. Never rises: on a failure an audit row is written, the user is told, and the answer is 0.
int RetornarInd_Intermed(platform::db::Connection &conexao, const QString &nome, const QString &cnpj,
                         const QString &identUsuario);

} // namespace tavil::shared
