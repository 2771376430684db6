/*
 * Answers questions about the recorded sales of a document model, each statement running in the
 * caller's transaction, which nothing here commits. DocumentosHomologacaoNFCe lists the
 * homologation rows and TiraChaveHomologacao rewrites the key of one of them. A cancelled sale's
 * row drops out of the list once rewritten; a row of a sale not cancelled stays in it.
 */
#include "pos/sale_data/le_vendas_modelo.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;

int ContaVendasModelo(platform::db::Transaction &transacao, const QString &modelo)
{
    Query q(transacao.connection(),
            QStringLiteral("select count(ID_NFVENDA) as NUMREG from TB_NFVENDA where NF_MODELO = :M"),
            &transacao);
    q.param(QStringLiteral("M")).setString(modelo);
    q.open();
    // A count without grouping gives one row even when no sale matches, so no eof test is needed.
    return q.field(0).asInteger();
}

std::optional<int> UltimoNumeroSerie(platform::db::Transaction &transacao, const QString &serie,
                                     const QString &modelo)
{
    Query q(transacao.connection(),
            QStringLiteral("select max(NF_NUMERO) from TB_NFVENDA where NF_SERIE = :S and NF_MODELO = :M"),
            &transacao);
    q.param(QStringLiteral("S")).setString(serie);
    q.param(QStringLiteral("M")).setString(modelo);
    q.open();
    // max over no rows still gives a row, holding null: the null test is what detects a series
    // without sales.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return int(q.field(0).asInteger());
}

std::vector<TDocumentoHomologacaoVenda> DocumentosHomologacaoNFCe(platform::db::Transaction &transacao)
{
    // A null STATUS counts as not cancelled, and "is distinct from" keeps a cancelled row whose
    // ID_NFE is null, which "<>" would drop.
    Query q(transacao.connection(),
            QStringLiteral("select nfv.STATUS, nfe.ID_REGISTRO, nfv.ID_NFVENDA from TB_NFVENDA nfv "
                           "inner join TB_NFE nfe on nfe.ID_NFVENDA = nfv.ID_NFVENDA "
                           "where nfv.NF_MODELO = '65' and nfe.AMBIENTE = '2' and "
                           "(coalesce(nfv.STATUS, '') <> 'C' or "
                           "nfe.ID_NFE is distinct from cast(nfe.ID_REGISTRO as varchar(47))) "
                           "order by nfv.ID_NFVENDA, nfe.ID_REGISTRO"),
            &transacao);
    std::vector<TDocumentoHomologacaoVenda> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {int(q.field(2).asInteger()), int(q.field(1).asInteger()), q.field(0).asString().trimmed()});
    return r;
}

void TiraChaveHomologacao(platform::db::Transaction &transacao, int idRegistro)
{
    platform::db::Query u(
        transacao.connection(),
        QStringLiteral("update TB_NFE set ID_NFE = :ID_NFE where ID_REGISTRO = :ID_REGISTRO"), &transacao);
    // The same text the listing compares with: row 812 gets "812", equal to its cast ID_REGISTRO.
    u.param(QStringLiteral("ID_NFE")).setString(QString::number(idRegistro));
    u.param(QStringLiteral("ID_REGISTRO")).setInteger(idRegistro);
    u.execute();
}

} // namespace tavil::pos
