#include "shared/routines/finance/pix_instalacao.h"

#include "platform/db/query.h"

namespace tavil::shared {

ConfiguracaoPix ConfiguracaoPixInstalacao(platform::db::Connection &conexao)
{
    platform::db::Connection *c = &conexao;
    return LeConfiguracaoPix([c] {
        platform::db::Query q(*c, QStringLiteral("select first 1 NSE_TAVIL from RDB$SUP"));
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    });
}

} // namespace tavil::shared
