/*
 * Two single-statement updates that repoint a recorded sale, one table for each way a sale is tied
 * to a register; both run on the connection with no transaction named.
 */
#include "pos/sale_data/grava_vinculo_caixa_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::pos {

void MudaMovimentoDaVenda(platform::db::Connection &conexao, int idNFVenda, int idPdvMov)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("update TB_PDV_VENDA set ID_PDV_MOV = :ID_PDV_MOV where ID_NFVENDA = :ID_NFVENDA"));
    q.param(QStringLiteral("ID_PDV_MOV")).setInteger(idPdvMov);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    // A sale with no row in this table matches nothing, and the affected count is not looked at
    // here.
    q.execute();
}

void MudaCaixaDaVendaDireta(platform::db::Connection &conexao, int idNFVenda, int idPdv)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("update TB_PDV_VENDA_DIRETA set ID_PDV = :ID_PDV where ID_NFVENDA = :ID_NFVENDA"));
    q.param(QStringLiteral("ID_PDV")).setInteger(idPdv);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.execute();
}

} // namespace tavil::pos
