#pragma once

#include <QString>

#include "platform/core/currency.h"

// The service-order (DAV-OS) import's line choice and its message when nothing came in.
namespace tavil::pos {

// A service line (item type 9) comes in only when NFCE_CONSIDERA_SERVICO_DAV is "S"; goods always.
bool LinhaOsImportavel(int idTipoItem, bool importarServicos);

// "Nenhum item do DAV-OS foi importado.", with the services sentence when the order has no parts value
// and services are not imported.
QString MensagemNenhumItemOs(platform::Currency vlrPecas, bool importarServicos);

} // namespace tavil::pos
