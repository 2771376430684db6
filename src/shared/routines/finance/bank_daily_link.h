#pragma once

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The link of a daily movement to the bank movement it mirrors (TB_BANCO_MOVDIARIO).
namespace tavil::shared {

// Writes the link in the caller's transaction, retried on deadlocks (200 times, 50 ms apart); any other
// failure shows "Não foi possível gravar na tabela de movimento diário do banco.\rReinicie o sistema e tente
// novamente." (error) and answers false.
bool GravaVinculoMovDiarioBanco(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                int idMovto, int idMovBco);

} // namespace tavil::shared
