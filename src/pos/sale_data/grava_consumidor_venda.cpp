/*
 * Inserts the one row that keeps a sale's consumer, within the transaction of the caller, who also
 * decides on the commit. It is a plain insert and does not replace a consumer already stored.
 */
#include "pos/sale_data/grava_consumidor_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

void GravaConsumidorVenda(platform::db::Transaction &transacao, int idNFVenda,
                          const TConsumidorVendaPdv &consumidor)
{
    platform::db::Query q(
        transacao.connection(),
        QStringLiteral("insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, CPF_CNPJ, EMAIL, ID_PV_CADASTRO) "
                       "values (:ID_NFVENDA, :NOME, :CPF_CNPJ, :EMAIL, :ID_PV_CADASTRO)"),
        &transacao);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.param(QStringLiteral("NOME")).setString(consumidor.nome);
    q.param(QStringLiteral("CPF_CNPJ")).setString(consumidor.cpfCnpj);
    q.param(QStringLiteral("EMAIL")).setString(consumidor.email);
    // Only a positive id counts as a registration; 0 or a negative one becomes null, so the column
    // does not hold an id that refers to nothing.
    if (consumidor.idPvCadastro > 0)
        q.param(QStringLiteral("ID_PV_CADASTRO")).setInteger(consumidor.idPvCadastro);
    else
        q.param(QStringLiteral("ID_PV_CADASTRO")).setNull();
    q.execute();
}

} // namespace tavil::pos
