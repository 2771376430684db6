#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace tavil::platform::db {
class Query;
}

// A condition that selects exactly a list of integer ids: each run of two or more consecutive ids as
// "<coluna> between :<p>A<n> and :<p>B<n>", the ids of no run in groups of at most 1,500 as
// "<coluna> in (:<p>I<n>_<m>, ...)", all joined by " or " and put in parentheses; every id a bound value.
namespace tavil::shared {

struct TCondicaoIdentificadores
{
    QString SQL; // empty for no id
    QList<QPair<QString, QVariant>> Parametros;
};

// `coluna` must be a plain (optionally qualified) SQL name; anything else raises std::invalid_argument.
TCondicaoIdentificadores CondicaoIdentificadores(const QString &coluna, QList<int> ids,
                                                 const QString &prefixo = QStringLiteral("ID"),
                                                 int tamanhoGrupo = 1500);
// The runs the condition is made of: (first, last) per run, first == last for an id of no run.
QList<QPair<int, int>> FaixasIdentificadores(QList<int> ids);
void VinculaCondicaoIdentificadores(platform::db::Query &consulta, const TCondicaoIdentificadores &condicao);

} // namespace tavil::shared
