#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::pix {

// Refunds a PIX order of the Itaú connection: the token renewed, DELETE /order/<id>/refund, then the order
// read again and its state (status, dates) written to TB_PEDIDO_CONEXAO_ITAU in a transaction of its own.
// A failure is shown ("Erro ao Estornar Registro..." / "Erro ao atualizar lista...") and writes nothing.
// Returns whether the order's state was written.
bool EstornaPedidoPixItau(platform::db::Connection &conexao, const QString &orderId);

} // namespace tavil::pos::pix
