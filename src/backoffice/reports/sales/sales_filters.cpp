/*
 * Gives the sales reports their filter lists, SQL fragments and parameter binding. Natures, series
 * and models are read from the database for the option lists, and the ids chosen there come back
 * as text conditions or as batches for a statement. Ids are written into the SQL as plain
 * integers, while other values are bound by name, which happens only for names the statement
 * contains.
 */
#include "backoffice/reports/sales/sales_filters.h"

#include <QRegularExpression>

#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

QString TextoSemDadosRelatorio()
{
    return QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.");
}

QList<TNaturezaVenda> NaturezasVenda(platform::db::Connection &conexao, const QStringList &digitos)
{
    QStringList inicio;
    // Each digit gets its own parameter, so two digits give "(CFOP starting with :D0) or (CFOP
    // starting with :D1)". The parentheses around the joined list make the STATUS test apply to
    // all of them. At least one digit is expected.
    for (int i = 0; i < digitos.size(); ++i)
        inicio << QStringLiteral("(CFOP starting with :D%1)").arg(i);
    const QString sql = QStringLiteral("select ID_NATOPE, DESCRICAO, CFOP from TB_NAT_OPERACAO where (%1) "
                                       "and STATUS = 'A' order by CFOP, ID_NATOPE")
                            .arg(inicio.join(QStringLiteral(" or ")));
    Query q(conexao, sql);
    for (int i = 0; i < digitos.size(); ++i)
        q.param(QStringLiteral("D%1").arg(i)).setString(digitos[i]);
    QList<TNaturezaVenda> r;
    for (q.open(); !q.eof(); q.next())
        r.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

QString ListaInteiros(const QList<int> &ids)
{
    QStringList t;
    for (int id : ids)
        t << QString::number(id);
    return t.join(QLatin1Char(','));
}

QString CondicaoNaturezas(const QString &coluna, const QList<int> &ids)
{
    // SQL has no empty "in ()" list, so an empty choice becomes a false condition. Both forms
    // start with " and" and must follow an existing condition.
    if (ids.isEmpty())
        return QStringLiteral(" and 1 = 2 ");
    return QStringLiteral(" and %1 in(%2)").arg(coluna, ListaInteiros(ids));
}

QList<QList<int>> LotesIdentificadores(const QList<int> &ids, int tamanho)
{
    QList<QList<int>> lotes;
    // For 3200 ids and a size of 1500 the batches hold 1500, 1500 and 200, as mid() stops at the
    // end of the list. The size must be positive for the loop to advance.
    for (int i = 0; i < ids.size(); i += tamanho)
        lotes.append(ids.mid(i, tamanho));
    return lotes;
}

QList<int> IdentificadoresDe(const QVariantList &valores)
{
    QList<int> r;
    for (const QVariant &v : valores) {
        bool ok = false;
        // The conversion decides what counts as an integer: the text "12" passes as 12, while
        // "abc" or an invalid value clears ok and is dropped.
        const int id = v.toInt(&ok);
        if (ok)
            r.append(id);
    }
    return r;
}

QVariantList ValoresDe(const QList<int> &ids)
{
    QVariantList v;
    for (int id : ids)
        v << id;
    return v;
}

QString NaturezaCupomRegistrado(platform::db::Connection &conexao)
{
    // The comparison starts at the second character, so 5929 and 6929 both match whatever their
    // first digit.
    Query q(conexao, QStringLiteral("select first 1 DESCRICAO from TB_NAT_OPERACAO where "
                                    "substring(cast(cfop as char(4)) from 2 for 4) = '929'"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QStringList SeriesVenda(platform::db::Connection &conexao)
{
    QStringList r{QStringLiteral("-")};
    Query q(conexao, QStringLiteral("select distinct NF_SERIE from TB_NFVENDA_GEN_ID "
                                    "where coalesce(NF_MODELO, '') <> 'NS' order by NF_SERIE"));
    // "distinct" compares the stored values, but trimming can make two of them equal, so the
    // trimmed text is checked again before it is added.
    for (q.open(); !q.eof(); q.next())
        if (!r.contains(q.field(0).asString().trimmed()))
            r << q.field(0).asString().trimmed();
    return r;
}

QStringList ModelosVenda(platform::db::Connection &conexao, bool gerenciais)
{
    QStringList r{QStringLiteral("-")};
    Query q(conexao, QStringLiteral("select distinct NF_MODELO from TB_NFVENDA_GEN_ID "
                                    "where coalesce(NF_MODELO, '') <> 'NS' order by NF_MODELO"));
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed();
    // A "GR" already among the stored models keeps its sorted place; otherwise it is added at the
    // end.
    if (gerenciais && !r.contains(QStringLiteral("GR")))
        r << QStringLiteral("GR");
    return r;
}

void AtribuiValores(Query &consulta, const QString &sql, const QMap<QString, QVariant> &valores)
{
    // Values whose name is absent from the statement are skipped, so one map can serve statements
    // that use different parameters.
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        static const QRegularExpression fim(QStringLiteral("[A-Za-z0-9_]"));
        const QString marca = QLatin1Char(':') + it.key();
        bool presente = false;
        for (qsizetype p = sql.indexOf(marca, 0, Qt::CaseInsensitive); p >= 0;
             p = sql.indexOf(marca, p + 1, Qt::CaseInsensitive)) {
            const qsizetype depois = p + marca.size();
            // The name must end here, or a shorter name would match inside a longer one: "D" is
            // found in ":DI", but the "I" after it rejects the match and the search goes on.
            if (depois >= sql.size() || !fim.match(sql.mid(depois, 1)).hasMatch()) {
                presente = true;
                break;
            }
        }
        if (!presente)
            continue;
        auto &p = consulta.param(it.key());
        const QVariant &v = it.value();
        // The type of the variant picks the setter. Anything other than a date or an integer is
        // bound as text, including doubles and booleans.
        if (v.metaType().id() == QMetaType::QDate)
            p.setDate(v.toDate());
        else if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
            p.setInteger(v.toLongLong());
        else
            p.setString(v.toString());
    }
}

} // namespace tavil::backoffice
