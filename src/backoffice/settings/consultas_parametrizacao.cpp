/*
 * Reads company facts and sale-invoice series over the connection it is given and caches nothing
 * between calls; the two company reads absorb a database error, while the series read lets it
 * through.
 */
#include "backoffice/settings/consultas_parametrizacao.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"

namespace tavil::backoffice {

using platform::db::Query;

int TConsultasParametrizacao::RamoEmpresa() const
{
    try {
        Query q(m_conexao, QStringLiteral("select ID_RAMO from TB_EMITENTE"));
        q.open();
        if (!q.eof())
            return q.field(0).asInteger();
    } catch (const platform::db::DbError &) {
    }
    // Reached without a row as well as after a caught error, so the 0 does not tell the caller
    // which of the two happened.
    return 0;
}

shared::TOpcaoSimples TConsultasParametrizacao::OpcaoSimplesEmpresa() const
{
    try {
        return shared::OpcaoSimplesEmitente(m_conexao);
    } catch (const platform::db::DbError &) {
    }
    return shared::TOpcaoSimples::SemEmpresa;
}

QList<TSerieModeloNFe> TConsultasParametrizacao::SeriesNFe() const
{
    QList<TSerieModeloNFe> series;
    // NF_MODELO is compared as text because 'NS' is among its values. A row whose NF_MODELO is
    // null is left out too, since <> on null is not true in SQL.
    Query q(m_conexao,
            QStringLiteral("select NVG.ID_SERMOD, NVG.NF_SERIE, NVG.NF_MODELO from TB_NFVENDA_GEN_ID NVG "
                           "where NVG.NF_STATUS = 'A' and NVG.NF_MODELO <> '65' and NVG.NF_MODELO <> 'NS' "
                           "and NVG.NF_MODELO <> '59' order by NVG.ID_SERMOD"));
    for (q.open(); !q.eof(); q.next())
        series.push_back({q.field(QStringLiteral("ID_SERMOD")).asInteger(),
                          q.field(QStringLiteral("NF_SERIE")).asString(),
                          q.field(QStringLiteral("NF_MODELO")).asString()});
    return series;
}

} // namespace tavil::backoffice
