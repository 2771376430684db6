#pragma once

#include <QString>

#include "backoffice/finance/banks/perfil_cnab240.h"

namespace tavil::backoffice::bankfiles {

// The CNAB 240 profile of a wallet: the profile of the first remittance path of its bank's file that takes
// the wallet's type and CNAB field; null when that path is another writer's or no path takes it.
const TPerfilCnab240 *PerfilCnab240(const QString &codBanco, const QString &tipoCart, const QString &cnab);

} // namespace tavil::backoffice::bankfiles
