/*
 * Holds the process-wide set of steps for after a sale is saved, and separately marks a sale's
 * payment transactions as confirmed.
 */
#include "backoffice/documents/sale_save/apos_gravacao_nfvenda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::sale_save {

namespace {

// Built on first use, so it is ready even for calls made during static initialisation.
TEtapasAposGravacaoNFVenda &etapasInstaladas()
{
    static TEtapasAposGravacaoNFVenda etapas;
    return etapas;
}

} // namespace

TEtapasAposGravacaoNFVenda DefineEtapasAposGravacaoNFVenda(TEtapasAposGravacaoNFVenda etapas)
{
    // After the swap, etapas holds the previous set, which the caller can install again later.
    std::swap(etapasInstaladas(), etapas);
    return etapas;
}

const TEtapasAposGravacaoNFVenda &EtapasAposGravacaoNFVenda()
{
    return etapasInstaladas();
}

// Only rows still at 'N' change, so a repeated call returns 0.
int ConfirmaTransacoesPagamento(platform::db::Connection &conexao, int idNFVenda)
{
    platform::db::Transaction t(conexao);
    platform::db::Query q(conexao,
                          QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = 'S' "
                                         "where ID_NFVENDA = :ID and TRANSACAO_CONFIRMADA = 'N'"),
                          &t);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.execute();
    const int n = int(q.rowsAffected());
    t.commit();
    return n;
}

} // namespace tavil::backoffice::sale_save
