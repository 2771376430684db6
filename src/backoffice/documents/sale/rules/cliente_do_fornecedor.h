#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::sale_form {

// The customer a document typed in the customer panel stands for when no customer has it: the active
// supplier with that CNPJ/CPF (as typed, or with its mask when it has 11 or 14 digits) copied into a new
// customer, the copy asking its questions (shared::CopiaFornecedorParaCliente). 0 when no supplier has it
// or nothing was copied.
int ClienteDoFornecedor(platform::db::Connection &conexao, const QString &texto);

} // namespace tavil::backoffice::sale_form
