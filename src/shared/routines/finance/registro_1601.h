#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Register 1601 of the SPED (payments through intermediaries): with GERAR_REGISTRO_1601 "S", a deposit, PIX
// or transfer goes through an instalment plan whose bank account has a financial agent. The sale invoice's
// recording and the point of sale's instalment dialog check it alike.
namespace tavil::shared {

// "Depósito Bancário", "Pagamento Instantâneo (PIX)" or "Transf. bancária, Carteira Digital".
bool PagamentoBancario1601(const QString &descricaoForma);

// Whether the active plan `idParcela` has an active bank account with a financial agent.
bool PlanoTemAgenteFinanceiro(platform::db::Connection &conexao, int idParcela);

// The refusal shown when it has not.
QString MensagemPlanoSemAgente1601();

} // namespace tavil::shared
