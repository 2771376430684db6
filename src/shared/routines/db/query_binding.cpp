/*
 * Runs statements written with positional marks on a query class that binds by name.
 * PreparaConsulta rewrites the marks and binds the values in order; CarregaDataSet uses it, opens
 * the query and copies the rows into a client dataset through a temporary provider.
 */
#include "shared/routines/db/query_binding.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::shared {

void PreparaConsulta(platform::db::Query &query, const QString &sql, const QVariantList &valores)
{
    QString texto;
    int n = 0;
    bool aspas = false;
    // A mark inside a quoted literal is kept: in "A = 'x?' and B = ?" only the second becomes :P0.
    // A doubled quote inside a literal flips the flag twice and so leaves it unchanged.
    for (const QChar c : sql) {
        if (c == u'\'')
            aspas = !aspas;
        if (c == u'?' && !aspas)
            texto += QStringLiteral(":P%1").arg(n++);
        else
            texto += c;
    }
    query.setSql(texto);
    // Values beyond the number of marks are ignored, and marks beyond the number of values are
    // left unbound.
    for (int i = 0; i < n && i < valores.size(); ++i) {
        platform::db::Param &p = query.param(QStringLiteral("P%1").arg(i));
        const QVariant &v = valores.at(i);
        // Tested before the types, since a null QVariant can still carry a type and would be bound
        // as 0 or empty text. Types not listed below, such as bool, are bound as text.
        if (!v.isValid() || v.isNull())
            p.setNull();
        else if (v.canConvert<platform::Currency>() &&
                 v.metaType() == QMetaType::fromType<platform::Currency>())
            p.setCurrency(v.value<platform::Currency>());
        else if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
            p.setInteger(v.toLongLong());
        else if (v.metaType().id() == QMetaType::Double)
            p.setDouble(v.toDouble());
        else if (v.metaType().id() == QMetaType::QDate)
            p.setDate(v.toDate());
        else if (v.metaType().id() == QMetaType::QTime)
            p.setTime(v.toTime());
        else if (v.metaType().id() == QMetaType::QDateTime)
            p.setDateTime(v.toDateTime());
        else
            p.setString(v.toString());
    }
}

void CarregaDataSet(platform::db::Connection &conexao, platform::dataset::ClientDataSet &destino,
                    const QString &sql, const QVariantList &valores)
{
    platform::db::Query q(conexao);
    PreparaConsulta(q, sql, valores);
    q.open();
    platform::dataset::Provider provedor(conexao);
    destino.close();
    // The provider is local to this call, so both the normal and the failing path detach it before
    // it is destroyed; otherwise the dataset would keep a dangling pointer.
    destino.setProvider(&provedor);
    try {
        provedor.fetchFrom(destino, q);
    } catch (...) {
        destino.setProvider(nullptr);
        throw;
    }
    provedor.endFetch();
    destino.setProvider(nullptr);
}

} // namespace tavil::shared
