#pragma once

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
}

// What a product costs: the average cost recalculated by the database, the weighted average of a product
// identifier when goods come in, and the cost of a composed product from its components. In the caller's
// transaction (see postings.h). Quantities are exact decimals like money.
namespace tavil::shared {

// The highest average cost that is stored: 999.999.999,00.
inline constexpr platform::Currency kCustoMedioMaximo = platform::Currency(999999999);

// The average cost SP_RECALCULA_CUSTO_MEDIO replays for the identifier from `custoInicial`; 0 for an
// identifier of 0 or less, no answer or an answer not above 0.
platform::Currency RecalculaCustoMedio(platform::db::Transaction &transacao, int idIdentificador,
                                       platform::Currency custoInicial);

// Stores the identifier's new average cost (TB_EST_PRODUTO.PRC_MEDIO), taking `quantidadeSaida` out of
// QTD_ATUAL when it is not 0: recalculated by the database, or the weighted average of the stock (at its
// average cost, or at `custoUnitario` when that is 0) and `quantidadeAdicionada` at `custoUnitario`, to
// four decimals; a negative average is stored as 0, and so is an average that cannot be computed (no
// stock row, total quantity 0, no recalculated answer above 0). An average above kCustoMedioMaximo is
// not stored: an audit row "Tentativa de gravação do preço médio (<cost>) acima do valor máximo." is
// written instead (type 2, in a transaction of its own so that it stays).
void AtualizaEstoqueCustoMedio(platform::db::Transaction &transacao, int idIdentificador, bool recalcula,
                               platform::Currency quantidadeSaida, platform::Currency custoUnitario,
                               platform::Currency quantidadeAdicionada);

// Sets PRC_CUSTO of every stock item of the identifier to the cost: `custo` when above 0; when exactly 0
// the sum over the composition's lines of quantity x the component's cost (its stock item's PRC_CUSTO,
// or the line's PRC_CUSTO_UNITARIO when `custoDasLinhas`), each product to four decimals; 0 for a
// negative cost (the components are not read). Answers the cost, also when the update failed (it is then
// undone and not reported).
platform::Currency AtualizaCustoComposicao(platform::db::Transaction &transacao, int idComposicao,
                                           int idIdentificador, platform::Currency custo,
                                           bool custoDasLinhas);

} // namespace tavil::shared
