#pragma once

// How the sale's writers bind what the value holds as "none": a key of 0 and an empty text are stored as
// null.

#include <QString>

#include "platform/db/query.h"

namespace tavil::pos {

inline void InteiroPositivoOuNulo(platform::db::Param &p, int valor)
{
    if (valor > 0)
        p.setInteger(valor);
    else
        p.setNull();
}

inline void TextoOuNulo(platform::db::Param &p, const QString &valor)
{
    if (valor.isEmpty())
        p.setNull();
    else
        p.setString(valor);
}

} // namespace tavil::pos
