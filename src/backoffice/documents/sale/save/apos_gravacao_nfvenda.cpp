/*
 * Keeps the one installed set of steps for after a sale invoice's commit, and marks card payments
 * as confirmed in the database. Installing a set hands back the replaced one, so a caller can
 * restore it later. The two confirmations do not use the steps: each opens its own transaction on
 * the given connection, changes only rows still at 'N' and answers how many it changed.
 */
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::sale_save {

namespace {

TEtapasAposGravacaoNFVenda &etapasInstaladas()
{
    // Built at the first call, so a subsystem can install its steps even while other static
    // objects are being set up.
    static TEtapasAposGravacaoNFVenda etapas;
    return etapas;
}

} // namespace

TEtapasAposGravacaoNFVenda DefineEtapasAposGravacaoNFVenda(TEtapasAposGravacaoNFVenda etapas)
{
    std::swap(etapasInstaladas(), etapas);
    return etapas;
}

const TEtapasAposGravacaoNFVenda &EtapasAposGravacaoNFVenda()
{
    return etapasInstaladas();
}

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

int ConfirmaTransacoesPagamentoNSU(platform::db::Connection &conexao, const QStringList &nsus)
{
    int n = 0;
    platform::db::Transaction t(conexao);
    for (const QString &nsu : nsus) {
        if (nsu.trimmed().isEmpty())
            continue;
        platform::db::Query q(
            conexao,
            QStringLiteral(
                "update TB_NFVENDA_FMAPAGTO_NFCE P set P.TRANSACAO_CONFIRMADA = 'S' where "
                "P.ID_NFVENDA is not null and P.TRANSACAO_CONFIRMADA = 'N' and ((P.NUM_AUT = :NSU and "
                "P.FORMA_ENVIO = 1) or exists (select 1 from TB_NFCE_BANDEIRA B where B.ID_NUMPAG = "
                "P.ID_NUMPAG and B.NUM_AUT = :NSU_CARTAO and B.FORMA_ENVIO = 1))"),
            &t);
        q.param(QStringLiteral("NSU")).setString(nsu.trimmed());
        q.param(QStringLiteral("NSU_CARTAO")).setString(nsu.trimmed());
        q.execute();
        // A row turned to 'S' no longer matches, so an NSU listed twice counts its rows once: two
        // rows under it add 2, then 0.
        n += int(q.rowsAffected());
    }
    t.commit();
    return n;
}

} // namespace tavil::backoffice::sale_save
