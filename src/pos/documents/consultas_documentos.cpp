/*
 * Reads the cancellation events of one environment over a borrowed connection and returns them as
 * a list sorted by document and event.
 */
#include "pos/documents/consultas_documentos.h"

#include "platform/db/query.h"

namespace tavil::pos {

using platform::db::Query;

QList<TEventoCancelamento> TConsultasDocumentos::Cancelamentos(const QString &ambiente) const
{
    Query q(m_conexao,
            QStringLiteral("select ID_CANCELA, STATUS, STATUS_DES, ID_NFE, PROTOCOLO, DH_AUT, CORRECAO_D "
                           "from V_NFE_CANC where AMBIENTE = :AMBIENTE order by ID_NFE, ID_CANCELA"));
    q.param(QStringLiteral("AMBIENTE")).setString(ambiente);
    QList<TEventoCancelamento> eventos;
    // The values fill TEventoCancelamento by position, so the select's column order and the
    // struct's member order must change together. No row gives an empty list.
    for (q.open(); !q.eof(); q.next())
        eventos.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                           q.field(2).asString().trimmed(), q.field(3).asString().trimmed(),
                           q.field(4).asString().trimmed(),
                           q.field(5).isNull() ? QDateTime() : q.field(5).asDateTime(),
                           q.field(6).asString()});
    return eventos;
}

} // namespace tavil::pos
