#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The state an interstate sale's ICMS sharing (DIFAL) goes to.
namespace tavil::shared {

// The customer's state, or the state of the delivery that takes the goods of a customer of the issuer's
// state to another (`destino`, the invoice's destination state; abroad never counts).
QString UFDestinoPartilha(const QString &ufEmitente, const QString &ufCliente, const QString &destino);

// The same for a recorded sale invoice: the issuer's state, its customer's, and the state of the delivery
// address it was recorded with (ENDERECO_ENTREGA "S" and its complementary address). Read in `transacao`
// (none: a read-only one of its own); empty when the invoice is not found.
QString UFDestinoPartilhaVenda(platform::db::Connection &conexao, int idNFVenda,
                               platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
