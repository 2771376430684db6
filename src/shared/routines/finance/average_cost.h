#pragma once

#include <optional>

#include <QDate>
#include <QString>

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

// The weighted average cost: `quantidade` in stock at `custoAtual` plus goods worth `valorEntrada` for
// `quantidadeEntrada`, that is (quantidade x custoAtual + valorEntrada) / (quantidade + quantidadeEntrada) to
// four decimals, then to `casas` decimals when fewer; a negative average is 0; none when the total quantity
// is 0. The caller decides which stock quantity and which current cost count.
std::optional<platform::Currency> MediaPonderadaCusto(platform::Currency quantidade,
                                                      platform::Currency custoAtual,
                                                      platform::Currency valorEntrada,
                                                      platform::Currency quantidadeEntrada, int casas = 4);

// Who signs the audit row of an average above the maximum: the program's build and the employee.
struct AutorCustoMedio
{
    QString build;
    int idFuncionario = 0;
};

// Stores `medio` as the identifier's PRC_MEDIO, also taking `quantidadeSaida` out of QTD_ATUAL when it is not
// 0 and setting ULT_COMPRA when `ultimaCompra` is valid (retried on deadlock). An average above
// kCustoMedioMaximo is not stored: the audit row "Tentativa de gravação do preço médio (<cost>) acima do
// valor máximo." is written instead (type 2, in a transaction of its own so that it stays), signed by `autor`
// or, without one, by the running program and the logged-in employee. Answers whether the average was stored.
bool GravaCustoMedio(platform::db::Transaction &transacao, int idIdentificador, platform::Currency medio,
                     platform::Currency quantidadeSaida = platform::Currency(),
                     const QDate &ultimaCompra = QDate(), const AutorCustoMedio *autor = nullptr);

// The average cost SP_RECALCULA_CUSTO_MEDIO replays for the identifier from `custoInicial`; 0 for an
// identifier of 0 or less, no answer or an answer not above 0.
platform::Currency RecalculaCustoMedio(platform::db::Transaction &transacao, int idIdentificador,
                                       platform::Currency custoInicial);

// Stores the identifier's new average cost (TB_EST_PRODUTO.PRC_MEDIO), taking `quantidadeSaida` out of
// QTD_ATUAL when it is not 0 (GravaCustoMedio): recalculated by the database, or MediaPonderadaCusto of the
// stock (at its average cost, or at `custoUnitario` when that is 0) and `quantidadeAdicionada` at
// `custoUnitario`; an average that cannot be computed (no stock row, total quantity 0, no recalculated answer
// above 0) is stored as 0.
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
