#pragma once

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

// The resend of a sale's CF-e left unsent (the issued-sales resend loop): with the SAT device on this
// station (TCFeDados::bSatLocal) TSat.EnviarVenda of register 0 on `conexao` (the coupon's numeroCaixa is
// "000"; the device's own routine reports its failures; an exception of it is ignored here), else the
// SAT-sharing server's Sat_EnviaCFe with register `iNumCaixa` (its answer text is not shown; nothing is sent
// when the server cannot be reached).
// `cTotalVenda` as for EnviarVenda (0 skips the total check). Never raises.
void ReenviaCFe(int iIDNFVenda, platform::Currency cTotalVenda, int iNumCaixa,
                platform::db::Connection &conexao);

} // namespace tavil::pos::sat
