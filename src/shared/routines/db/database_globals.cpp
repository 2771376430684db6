#include "shared/routines/db/database_globals.h"

#include "platform/db/db_error.h"

namespace tavil::shared {

platform::db::Connection *ConexaoPrincipal = nullptr;
platform::db::Transaction *TransacaoLeitura = nullptr;
QString UsuarioBanco;

platform::db::Connection &ConexaoOuPrincipal(platform::db::Connection *conexao)
{
    if (conexao)
        return *conexao;
    if (!ConexaoPrincipal)
        throw platform::db::DbError(QStringLiteral("Conexão principal não definida."));
    return *ConexaoPrincipal;
}

} // namespace tavil::shared
