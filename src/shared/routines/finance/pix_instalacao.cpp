#include "shared/routines/finance/pix_instalacao.h"

#include "shared/routines/db/installation_serial.h"

namespace tavil::shared {

ConfiguracaoPix ConfiguracaoPixInstalacao(platform::db::Connection &conexao)
{
    platform::db::Connection *c = &conexao;
    return LeConfiguracaoPix([c] { return SerialInstalacao(*c); });
}

} // namespace tavil::shared
