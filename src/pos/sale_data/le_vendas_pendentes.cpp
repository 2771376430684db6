#include "pos/sale_data/le_vendas_pendentes.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;

std::vector<QDateTime> EmissoesContingenciaSemResposta(platform::db::Transaction &transacao)
{
    Query q(transacao.connection(),
            QStringLiteral("select nf.DT_EMISSAO, nf.HR_SAIDA from TB_NFCE_NFVENDA_CONTING nc "
                           "join TB_NFVENDA nf on nf.ID_NFVENDA = nc.ID_NFVENDA "
                           "left join TB_NFE n on n.ID_NFVENDA = nc.ID_NFVENDA "
                           "where nf.STATUS = 'E' and coalesce(trim(n.STATUS), '') = ''"),
            &transacao);
    std::vector<QDateTime> emissoes;
    for (q.open(); !q.eof(); q.next())
        emissoes.emplace_back(q.field(QStringLiteral("DT_EMISSAO")).asDate(),
                              q.field(QStringLiteral("HR_SAIDA")).isNull()
                                  ? QTime(0, 0)
                                  : q.field(QStringLiteral("HR_SAIDA")).asTime());
    return emissoes;
}

int VendaDoPagamento(platform::db::Transaction &transacao, qint64 idNumPag)
{
    Query q(transacao.connection(),
            QStringLiteral(
                "select first 1 nf.ID_NFVENDA from TB_NFVENDA_FMAPAGTO_NFCE fm inner join TB_NFVENDA nf "
                "on nf.ID_NFVENDA = fm.ID_NFVENDA where fm.ID_NUMPAG = :PAG"),
            &transacao);
    q.param(QStringLiteral("PAG")).setInteger(idNumPag);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

} // namespace tavil::pos
