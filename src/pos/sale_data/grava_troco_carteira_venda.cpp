/*
 * Draws a key from the generator, inserts the row under it and hands the key back, with both
 * statements bound to the caller's transaction so that the row stands or falls with the caller's
 * commit.
 */
#include "pos/sale_data/grava_troco_carteira_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

int GravaTrocoCarteiraVenda(platform::db::Transaction &transacao, int idNFVenda,
                            const TTrocoCarteiraVendaPdv &troco)
{
    platform::db::Query chave(
        transacao.connection(),
        QStringLiteral("select next value for GEN_NFVENDA_TROCO_SIMPLES_ID from RDB$DATABASE"), &transacao);
    chave.open();
    // Firebird generators stand outside transaction control, so a rollback after this point leaves
    // a gap in the keys and never frees the number for reuse.
    const int id = chave.field(0).asInteger();
    platform::db::Query q(
        transacao.connection(),
        QStringLiteral("insert into TB_NFVENDA_TROCO_SIMPLES (ID_TROCO, ID_NFVENDA, CPF, VALOR, "
                       "TIPO_OPERACAO) values (:ID, :VENDA, :CPF, :VALOR, :OPERACAO)"),
        &transacao);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("VENDA")).setInteger(idNFVenda);
    q.param(QStringLiteral("CPF")).setString(troco.cpf);
    q.param(QStringLiteral("VALOR")).setCurrency(troco.valor);
    q.param(QStringLiteral("OPERACAO")).setString(troco.operacao);
    q.execute();
    return id;
}

} // namespace tavil::pos
