#pragma once

#include "shared/routines/bank_api/pix_client.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// The PIX charge service's settings of this installation: tavil.ini [PIX] with the installation
// identifier (RDB$SUP.NSE_TAVIL) read from the database when a call asks for it.
ConfiguracaoPix ConfiguracaoPixInstalacao(platform::db::Connection &conexao);

} // namespace tavil::shared
