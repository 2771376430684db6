#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

// The outcome of the last InutilizaNumeroNFe: a refusal text, or the authority's status, " - " and reason.
extern QString MensagemInutilizacao;

// Voids one unused NF-e number of a series and model at the authority and records it: the number gets a
// sale row with status "X" and an NF-e row with status 102 and the voiding's id (an existing sale of the
// number, "E" or "I", is cancelled in the database first). The NF-e rows made here carry the environment
// the number was voided in (TB_NFE.AMBIENTE "1" production, "2" homologation). Refused without sending: an
// NF-e already authorised, cancelled or voided, and a number above the series' next number. 563 (voided
// already) is recorded the same way. True when the authority voided the number (102); a later failed database
// step is shown and rolled back.
bool InutilizaNumeroNFe(platform::db::Connection &conexao, int numero, int serie, int modelo,
                        const QString &justificativa, bool mostraMensagens);

} // namespace tavil::fiscal
