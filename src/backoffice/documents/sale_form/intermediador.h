#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The marketplace intermediaries (TB_INTERMED_MKTPLACE): a customer with a CNPJ and the seller's name or
// profile on its platform. Written in a transaction of their own on the connection given, under the logged-in
// user's rights.
namespace tavil::backoffice::sale_form {

// Stores one intermediary: `idIntermed` above 0 updates that row, otherwise inserts a new one; a customer id
// of 0 or less is stored as null. Returns the id; a failure rolls back and raises.
int Gravar_Intermediador(platform::db::Connection &conexao, int idIntermed, int idCliente,
                         const QString &identUsuario);

// The message refusing a customer whose document is not a CNPJ (empty when it is one).
QString RecusaIntermediador(const QString &cpfCnpj);

// The registered intermediaries of active customers found by a text: digits below 6 by customer id, 6 and
// more by CNPJ, otherwise (or when nothing was found) by the name's start. Fields ID_CLIENTE, NOME,
// CPF_CNPJ, ID_INTERMED, IDENT_USUARIO.
void BuscaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                        const QString &texto);
// The registered intermediary of an id (active customer), in the same fields.
void CarregaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                          int idIntermed);

} // namespace tavil::backoffice::sale_form
