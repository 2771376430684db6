/*
 * Turns a query result into rows held in memory, so that columns can be read by name once the
 * query is gone. LeLinhas converts each field by its column type and stores it through `define`;
 * the getters then convert the stored value to the type asked for and fall back to an empty or
 * zero value. The remaining functions run a statement inside the caller's transaction and hand
 * back its rows, whole or keyed by a column.
 */
#include "fiscal/issuing/linha_dados.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::fiscal {

using platform::Currency;

QString TLinhaDados::texto(const QString &coluna) const
{
    // `define` stores names in upper case, so the lookup must do the same: "id_nfe" and "ID_NFE"
    // reach the same value.
    const QVariant v = m_valores.value(coluna.toUpper());
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toPlainString();
    return v.toString();
}

Currency TLinhaDados::valor(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toUpper());
    if (v.isNull())
        return Currency();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    // Text, as LeLinhas stores for column types without a case of their own, is parsed here; text
    // that does not parse gives the default Currency.
    Currency c;
    if (Currency::tryParse(v.toString(), &c))
        return c;
    return Currency();
}

int TLinhaDados::inteiro(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toUpper());
    if (v.isNull())
        return 0;
    // The fraction is dropped, not rounded: 12.90 gives 12. Text must be a whole number instead: "
    // 12 " gives 12, but "12.5" gives 0.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return int(v.value<Currency>().raw() / Currency::Scale);
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

QDate TLinhaDados::data(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toUpper());
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime TLinhaDados::hora(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toUpper());
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

TLinhas LeLinhas(platform::db::Query &query)
{
    using platform::db::ColumnType;
    TLinhas linhas;
    // The query must be open already; reading starts at its current row and leaves it at the end.
    while (!query.eof()) {
        TLinhaDados l;
        for (int i = 0; i < query.fieldCount(); ++i) {
            const platform::db::Field f = query.field(i);
            QVariant v;
            if (!f.isNull()) {
                switch (f.info().type) {
                case ColumnType::Numeric:
                    v = QVariant::fromValue(f.asCurrency());
                    break;
                case ColumnType::Date:
                    v = f.asDate();
                    break;
                case ColumnType::Time:
                    v = f.asTime();
                    break;
                case ColumnType::DateTime:
                    v = f.asDateTime();
                    break;
                case ColumnType::Float:
                case ColumnType::Double:
                    // Kept as Currency so that `valor` and `inteiro` treat it like a Numeric
                    // column; precision beyond Currency's is lost.
                    v = QVariant::fromValue(Currency::fromDouble(f.asDouble()));
                    break;
                default:
                    v = f.asString();
                    break;
                }
            }
            // A NULL is stored too, as an empty variant, so `tem` is true for it. Of two columns
            // with the same name the later one stays.
            l.define(f.name(), v);
        }
        linhas.push_back(std::move(l));
        query.next();
    }
    return linhas;
}

TLinhas Linhas(platform::db::Connection &conexao, platform::db::Transaction &transacao, const QString &sql,
               qint64 id)
{
    platform::db::Query q(conexao, sql, &transacao);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return LeLinhas(q);
}

TLinhaDados PrimeiraLinha(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                          const QString &sql, qint64 id)
{
    TLinhas l = Linhas(conexao, transacao, sql, id);
    // The statement is read to its end even though one row is kept; `vazia()` on the result tells
    // that there was none.
    return l.empty() ? TLinhaDados() : l.front();
}

QHash<qint64, TLinhaDados> LinhaPorChave(platform::db::Connection &conexao,
                                         platform::db::Transaction &transacao, const QString &sql, qint64 id,
                                         const QString &coluna)
{
    QHash<qint64, TLinhaDados> h;
    for (TLinhaDados &l : Linhas(conexao, transacao, sql, id))
        h.insert(l.inteiro(coluna), std::move(l));
    return h;
}

QHash<qint64, TLinhas> LinhasPorChave(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                      const QString &sql, qint64 id, const QString &coluna)
{
    QHash<qint64, TLinhas> h;
    for (TLinhaDados &l : Linhas(conexao, transacao, sql, id))
        h[l.inteiro(coluna)].push_back(std::move(l));
    return h;
}

} // namespace tavil::fiscal
