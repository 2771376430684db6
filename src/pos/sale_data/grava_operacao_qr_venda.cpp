/*
 * Records a paid QR operation in two steps: first on its own, with sale key 0, then tied to the
 * real sale inside the transaction that records it. Form 12 uses one table and any other form the
 * other, so both steps must be given the same form. The operation number is what joins them.
 */
#include "pos/sale_data/grava_operacao_qr_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;

void GravaOperacaoQrVenda(platform::db::Connection &conexao, int forma, qint64 operacao,
                          const QString &referencia, qint64 idNumPag)
{
    platform::db::Transaction t(conexao);
    Query existe(conexao,
                 forma == 12
                     ? QStringLiteral("select count(*) from TB_NFVENDA_MERCADOPAGO where ID_OPERACAO = :K")
                     : QStringLiteral("select count(*) from TB_NFVENDA_BANCRYP where ID_OPERACAO = :K"),
                 &t);
    existe.param(QStringLiteral("K")).setString(QString::number(operacao));
    existe.open();
    // A repeated call for the same operation ends here, so no second row is inserted and a sale
    // already linked is not reset to 0. The commit just closes the transaction that did the
    // reading.
    if (existe.field(0).asInteger() > 0) {
        t.commit();
        return;
    }
    existe.close();
    Query q(conexao,
            forma == 12 ? QStringLiteral("insert into TB_NFVENDA_MERCADOPAGO (ID_OPERACAO, ID_NFVENDA, "
                                         "EXTER_REF, ID_NUMPAG) values (:ID, 0, :REF, 0)")
                        : QStringLiteral("insert into TB_NFVENDA_BANCRYP (ID_OPERACAO, ID_NFVENDA, "
                                         "COIN_ADDR, PAYMENT_ID) values (:ID, 0, :REF, :PAG)"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(operacao);
    q.param(QStringLiteral("REF")).setString(referencia);
    // Only the second insert has a :PAG parameter; for form 12 ID_NUMPAG is written as a literal 0
    // and idNumPag is ignored.
    if (forma != 12)
        q.param(QStringLiteral("PAG")).setInteger(idNumPag);
    q.execute();
    t.commit();
}

// Replaces the 0 left by GravaOperacaoQrVenda. An operation that was never recorded matches no row
// and nothing signals it. A rollback by the caller undoes only the link, since the record was
// committed earlier.
void VinculaOperacaoQrVenda(platform::db::Transaction &transacao, int forma, qint64 operacao, int idNFVenda)
{
    Query q(transacao.connection(),
            forma == 12
                ? QStringLiteral("update TB_NFVENDA_MERCADOPAGO set ID_NFVENDA = :V where ID_OPERACAO = :ID")
                : QStringLiteral("update TB_NFVENDA_BANCRYP set ID_NFVENDA = :V where ID_OPERACAO = :ID"),
            &transacao);
    q.param(QStringLiteral("V")).setInteger(idNFVenda);
    q.param(QStringLiteral("ID")).setInteger(operacao);
    q.execute();
}

} // namespace tavil::pos
