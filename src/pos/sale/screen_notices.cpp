#include "pos/sale/screen_notices.h"

#include "platform/db/query.h"

namespace tavil::pos {

bool NFCeDaVendaAutorizada(platform::db::Connection &conexao, int idNFVenda)
{
    platform::db::Query q(conexao, QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("100");
}

bool ConexaoItauCadastrada(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 1 from TB_CONFIG_CONEXAOITAU"));
    q.open();
    return !q.eof();
}

} // namespace tavil::pos
