#pragma once

#include <optional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The wallet's number range (TB_BANCO_CARTEIRA.FAIXA_ATU up to FAIXA_FIM), taken atomically: one short
// statement of its own, committed at once, advances the position and answers the number, so two stations
// never compose the same nosso número. A number taken is consumed even when its boleto is never saved.
namespace tavil::backoffice::boleto {

// How a bank reads the range position F.
enum class TUsoFaixa {
    Atual,   // the number is F, the position becomes F+1
    Proximo, // the number is F+1, the position becomes F+1
};

// Takes the next number of the wallet. With `confere` the range must not be exhausted (F below
// FAIXA_FIM; a wallet without a row counts as exhausted): nothing is taken and the result is empty when it
// is. Without `confere` a wallet without a row gives F = 0 and advances nothing. Raises DbError when the
// database cannot be reached (a write conflict with another station is retried).
std::optional<qint64> AlocaNumeroFaixa(platform::db::Connection &conexao, int idCarteira, TUsoFaixa uso,
                                       bool confere);

} // namespace tavil::backoffice::boleto
