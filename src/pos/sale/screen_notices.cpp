/*
 * Two independent database lookups that keep nothing between calls: one trims the status text
 * before comparing it, the other stops at the first row found.
 */
#include "pos/sale/screen_notices.h"

#include "platform/db/query.h"
#include "pos/sale_data/le_documento_venda.h"

namespace tavil::pos {

bool NFCeDaVendaAutorizada(platform::db::Connection &conexao, int idNFVenda)
{
    return LinhaNFCeVenda(conexao, idNFVenda).status.trimmed() == QLatin1String("100");
}

bool ConexaoItauCadastrada(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 1 from TB_CONFIG_CONEXAOITAU"));
    q.open();
    return !q.eof();
}

} // namespace tavil::pos
