// The purchase's cost-centre split (cdsCC) as the shared split rules see it, for the checks and the writer.
#pragma once

#include <optional>
#include <vector>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "shared/routines/finance/cost_centres.h"

namespace tavil::backoffice::purchase_save {

// cdsCC's rows as a split, and back (cdsCC emptied and refilled).
shared::TRateioCentroCustos RateioDoCdsCC(platform::dataset::ClientDataSet &cc);
void RateioParaCdsCC(const shared::TRateioCentroCustos &rateio, platform::dataset::ClientDataSet &cc);
// The items' chart accounts and totals.
std::vector<shared::TItemCentroCustos> ItensCentroCustos(platform::dataset::ClientDataSet &itens);
// The split as it is written, for a purchase chart account above 0 (none: no rows): per item, shares that do
// not close at 100 % recomputed with their values, or values off the accounts' totals recomputed; otherwise,
// with the account holding centres, shares that do not add up to exactly 100 recomputed (equal shares over
// the account's centres) with all values, or values off the total recomputed; an account without centres: no
// rows. Read in `transacao` when one is given.
std::optional<shared::TRateioCentroCustos> RecalculaRateio(platform::db::Connection &conexao,
                                                           purchase::TDadosNFCompra &dados, int idPlanoContas,
                                                           platform::db::Transaction *transacao = nullptr);

} // namespace tavil::backoffice::purchase_save
