#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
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

// The seller's identification on the intermediary's platform: at most this many characters.
inline constexpr int kTamanhoIdentUsuario = 60;

// The message refusing a customer whose document is not a CNPJ (empty when it is one): the invoice
// dialog's text, or with `cadastro` the registration's.
QString RecusaIntermediador(const QString &cpfCnpj, bool cadastro = false);

// The registered intermediaries of active customers found by a text: digits below 6 by customer id, 6 and
// more by CNPJ, otherwise (or when nothing was found) by the name's start. Fields ID_CLIENTE, NOME,
// CPF_CNPJ, ID_INTERMED, IDENT_USUARIO.
void BuscaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                        const QString &texto);
// The registered intermediary of an id (active customer), in the same fields.
void CarregaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                          int idIntermed);
// Active customers for the registration, found by a text: digits below 6 by id, 6 and more by CNPJ or CPF
// (formatted as stored), otherwise (or when nothing was found) by the name's start, by name. Fields
// ID_CLIENTE, NOME, CPF_CNPJ.
void BuscaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                               const QString &texto);
// The active customer of an id, in the same fields.
void CarregaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                                 int idCliente);

} // namespace tavil::shared
