#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// ICMS tax-situation codes, tax-benefit codes, the Simples Nacional regime and its monthly ICMS rate.
namespace tavil::shared {

// True for an ICMS CST of exactly 3 characters: the origin 0 to 8, then one of the tax situations 00, 02,
// 10, 15, 20, 30, 40, 41, 50, 51, 53, 60, 61, 70, 90.
bool ValidaCSTICMS(const QString &cst);

// The tax-benefit code (COD_BENEFICIO) of a sale item from the rows of TB_COD_BENEFICIO in `codigos`
// (its CFOP and one flag column "CST_xx" per tax situation). The item's own code is the non-contributor's
// when `indicadorDestinatario` is "9", else the contributor's. With `porCfop` 1 the code is that of the
// last row of the CFOP (alone or in a list ";5102;5405;") flagged "S" for the tax situation, empty when
// none; otherwise the item's own code, unless its row exists with a flag other than "S" (empty). Without
// a CST or a dataset: the item's own code. The dataset's filter stays set.
QString DefineCodigoBeneficio(platform::dataset::ClientDataSet *codigos, const QString &cst,
                              const QString &cfop, const QString &codigoContribuinte,
                              const QString &codigoNaoContribuinte, int porCfop,
                              const QString &indicadorDestinatario);

// True when the issuing company (V_EMITENTE) is in the Simples Nacional (SIMPLES "S"); false when it is
// not, has no row or cannot be read.
bool EmitenteSimplesNacional();

// Asks the Simples Nacional ICMS rate of the server's current month and stores it (TB_ICMS_SIMPLES);
// returns the rate typed, or 0 when cancelled, invalid ("Alíquota inválida\r...") or not asked. Without
// `pergunta` (at start-up) a month that already has its rate is not asked again.
platform::Currency AliquotaICMSSimplesMes(platform::db::Connection *conexao, bool pergunta);

} // namespace tavil::shared
