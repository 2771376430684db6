/*
 * Turns one instalment of the sale into a receivable by passing its fields to the shared finance
 * routine in the caller's transaction.
 */
#include "pos/sale_data/grava_parcela_venda.h"

#include "shared/routines/finance/receivables.h"

namespace tavil::pos {

int GravaParcelaVenda(platform::db::Transaction &transacao, int idNFVenda, const TParcelaVendaPdv &p)
{
    // The 0 in the key's place asks for a new receivable, which is why `p.id` is not passed.
    return shared::GravaContaReceber(
        transacao, 0, p.idCliente, p.idPortador, p.idContaPlanoOrigem, p.idVendedor, p.documento, p.historico,
        QStringLiteral("N"), p.referencia, p.emissao, p.vencimento, p.valor, idNFVenda, p.nsu,
        p.numeroPagamento, p.idContaBancaria, QString(), p.idTipoCliente, p.idVenda);
}

} // namespace tavil::pos
