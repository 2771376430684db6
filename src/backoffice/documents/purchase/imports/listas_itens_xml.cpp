/*
 * Reads the four look-up lists of the item table from the database, one query per list. A single
 * reader serves them all, with a flag that selects the composed text of the units.
 */
#include "backoffice/documents/purchase/imports/listas_itens_xml.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

namespace {

QString conversorTexto(const platform::db::Field &f)
{
    if (f.isNull())
        return QString();
    // Zeros are cut only while a point remains, so whole numbers keep theirs: 12.5000 becomes
    // "12,5" and 100.0000 becomes "100".
    QString t = QString::number(f.asDouble(), 'f', 4);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', u',');
}

// Columns 1 and 2 are read only when `unidade` is set, because the code queries select a single
// column. A unit "CX" described as "CAIXA" with converter 12 shows as "CAIXA CX 12".
QVector<TOpcaoLookupXml> le(platform::db::Connection &conexao, const QString &sql, bool unidade)
{
    QVector<TOpcaoLookupXml> lista;
    platform::db::Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next()) {
        const QString v = q.field(0).asString().trimmed();
        lista.append({v, unidade ? q.field(1).asString().trimmed() + QLatin1Char(' ') + v + QLatin1Char(' ') +
                                       conversorTexto(q.field(2))
                                 : v});
    }
    return lista;
}

} // namespace

TListasItensXml LeListasItensXml(platform::db::Connection &conexao)
{
    TListasItensXml l;
    l.unidades = le(conexao,
                    QStringLiteral("select UNIDADE, DESCRICAO, CONVERSOR from TB_UNI_MEDIDA "
                                   "where coalesce(STATUS, 'A') = 'A' order by UNIDADE"),
                    true);
    l.csts = le(conexao, QStringLiteral("select CST from TB_CST_SIS order by CST"), false);
    l.csosns = le(conexao, QStringLiteral("select CSOSN from TB_CSOSN_SIS order by CSOSN"), false);
    l.cfops =
        le(conexao, QStringLiteral("select CFOP from TB_CFOP_SIS where CFOP < '3999' order by CFOP"), false);
    return l;
}

} // namespace tavil::backoffice
