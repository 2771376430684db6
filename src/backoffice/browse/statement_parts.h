#pragma once

#include <QString>

#include "backoffice/browse/browse_filter.h"

// Small pieces the module statements share.
namespace tavil::backoffice::partes {

// A quick filter: the text begins with "TEMPORÁRIO"; its name follows the first eleven characters.
inline bool ehRapido(const QString &filtro)
{
    return filtro.startsWith(QStringLiteral("TEMPORÁRIO"));
}

inline QString nomeRapido(const QString &filtro)
{
    return filtro.mid(11);
}

// The tenth character of a search's kind ("1" and "2": the detail grids).
inline QChar decimo(const QString &filtro)
{
    return filtro.size() > 9 ? filtro[9] : QChar();
}

// " DESC" after the order unless it holds one already.
inline QString desc(const QString &ordem)
{
    return ordem.contains(QLatin1String(" DESC")) ? QString() : QStringLiteral(" DESC");
}

// The key as a tie-break of an order of one column, or as the whole order.
inline QString comChave(const QString &ordem, const QString &chave)
{
    if (ordem.isEmpty())
        return QStringLiteral(" order by ") + chave + QLatin1Char(' ');
    if (!ordem.contains(QLatin1Char(',')))
        return ordem + QStringLiteral(", ") + chave + QLatin1Char(' ');
    return ordem;
}

inline ComandoBrowse comando(const TCondicaoSQL &c)
{
    return ComandoBrowse{c.SQL, c.Parametros, false};
}

} // namespace tavil::backoffice::partes
