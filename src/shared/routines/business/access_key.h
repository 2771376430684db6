#pragma once

#include <QString>

namespace tavil::shared {

// Whether a 44-digit access key of an electronic fiscal document is well formed: year 10 to 50, month 1 to
// 12, a valid CNPJ in positions 7-20 (or CPF in 10-20), model 55, 57, 67, 65, 59 or 66 and the modulo-11
// check digit. Never raises; callers show "Chave de acesso NFe/CT-e inválida" on false.
bool ValidaChaveAcesso(const QString &chave);

} // namespace tavil::shared
