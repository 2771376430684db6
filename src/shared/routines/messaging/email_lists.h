#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The e-mail addresses of a customer, a supplier and their other contacts, gathered into one list of
// addresses joined by ";". A list grown here may end with ";" and hold an empty entry (";;"); repeated
// addresses stay. Database errors rise.
namespace tavil::shared {

// With `proprios`, the customer's contact and additional e-mails (appended as they come, no separator put
// before them); then the active other contacts of the customer.
void EmailsCliente(QString &lista, platform::db::Connection &conexao, bool proprios, int idCliente);
// The same with the supplier's invoice and contact e-mails and the supplier's other contacts.
void EmailsFornecedor(QString &lista, platform::db::Connection &conexao, bool proprios, int idFornecedor);
// The e-mails of the active other contacts of an owner: `chave` (any case) names the owner's column,
// "ID_CLIENTE" or "ID_FORNECEDOR"; another key raises "Parâmetro Tabela inválido. Esperado ID_CLIENTE ou
// ID_FORNECEDOR.". A ";" is put after a non-empty list that lacks it, then the contacts' e-mails and a
// final ";".
void EmailsOutrosContatos(QString &lista, platform::db::Connection &conexao, int idDono,
                          const QString &chave);
// Only the supplier's other contacts.
void EmailsContatosFornecedor(QString &lista, platform::db::Connection &conexao, int idFornecedor);

} // namespace tavil::shared
