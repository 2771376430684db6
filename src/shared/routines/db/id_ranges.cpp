/*
 * Turns a list of integer ids into a compact SQL condition plus the values to bind to it.
 * FaixasIdentificadores sorts the ids and folds them into runs; CondicaoIdentificadores writes the
 * runs as ranges and gathers the single ids into groups. Set the SQL text on the query first, then
 * call VinculaCondicaoIdentificadores, which fills in the parameters by the names generated here.
 */
#include "shared/routines/db/id_ranges.h"

#include <algorithm>
#include <stdexcept>

#include <QRegularExpression>
#include <QStringList>

#include "platform/db/query.h"

namespace tavil::shared {

QList<QPair<int, int>> FaixasIdentificadores(QList<int> ids)
{
    // Both steps below need sorted ids: unique drops only adjacent duplicates, and a run grows
    // only at its end. For example 7, 3, 4, 4, 5 gives (3,5) and (7,7).
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QList<QPair<int, int>> faixas;
    for (int id : ids) {
        // Widened to 64 bits because adding 1 to the largest int would overflow.
        if (!faixas.isEmpty() && qint64(faixas.last().second) + 1 == id)
            faixas.last().second = id;
        else
            faixas.append({id, id});
    }
    return faixas;
}

TCondicaoIdentificadores CondicaoIdentificadores(const QString &coluna, QList<int> ids,
                                                 const QString &prefixo, int tamanhoGrupo)
{
    // The column and the prefix become part of the SQL text, so both are checked here; the ids
    // travel only as parameters.
    static const QRegularExpression nome(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!nome.match(coluna).hasMatch() || !nome.match(prefixo).hasMatch() || tamanhoGrupo < 1)
        throw std::invalid_argument("CondicaoIdentificadores: invalid column or prefix");
    TCondicaoIdentificadores c;
    QStringList partes;
    QList<int> soltos;
    int n = 0;
    for (const auto &[primeiro, ultimo] : FaixasIdentificadores(std::move(ids))) {
        if (primeiro == ultimo) {
            soltos.append(primeiro);
            continue;
        }
        // Numbering starts at 0 in each call, so two conditions in one statement need different
        // prefixes to keep their parameters apart.
        const QString a = QStringLiteral("%1A%2").arg(prefixo).arg(n),
                      b = QStringLiteral("%1B%2").arg(prefixo).arg(n);
        ++n;
        partes << QStringLiteral("%1 between :%2 and :%3").arg(coluna, a, b);
        c.Parametros.append({a, primeiro});
        c.Parametros.append({b, ultimo});
    }
    // With 3 single ids and a group size of 2, group 0 takes two ids, group 1 takes one, and the
    // loop ends at g = 2 because 4 is not below 3.
    for (qsizetype g = 0; g * tamanhoGrupo < soltos.size(); ++g) {
        QStringList nomes;
        for (qsizetype i = g * tamanhoGrupo; i < std::min<qsizetype>(soltos.size(), (g + 1) * tamanhoGrupo);
             ++i) {
            const QString p = QStringLiteral("%1I%2_%3").arg(prefixo).arg(g).arg(i - g * tamanhoGrupo);
            nomes << QLatin1Char(':') + p;
            c.Parametros.append({p, soltos.at(i)});
        }
        partes << QStringLiteral("%1 in (%2)").arg(coluna, nomes.join(QStringLiteral(", ")));
    }
    // With no ids the SQL stays empty, not a condition that matches nothing; the caller has to
    // handle that case.
    if (!partes.isEmpty())
        c.SQL = QLatin1Char('(') + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return c;
}

void VinculaCondicaoIdentificadores(platform::db::Query &q, const TCondicaoIdentificadores &c)
{
    for (const auto &[nome, valor] : c.Parametros)
        q.param(nome).setInteger(valor.toInt());
}

} // namespace tavil::shared
