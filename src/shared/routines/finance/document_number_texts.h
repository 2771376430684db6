#pragma once

#include <QString>

#include "shared/routines/text/numbers.h"

// The number, series and model texts that the histories of postings and audit rows use.
namespace tavil::shared {

// The number as nine digits (at least), "/", the series text as given and, when asked, "/" and the extra
// text: 123, "1", true, "55" gives "000000123/1/55".
inline QString FormataNumeroSerieDocumento(int numero, const QString &serie, bool incluiExtra,
                                           const QString &extra)
{
    return FormataNumeroSerieTexto(numero, serie, extra, incluiExtra);
}

// The number as nine digits (at least), "/", the series as three digits and, when asked, "/" and the model
// as two digits: 123, 1, true, 65 gives "000000123/001/65".
inline QString FormataNumeroSerieModelo(int numero, int serie, bool incluiModelo, int modelo)
{
    return FormataNumeroSerie(numero, serie, modelo, incluiModelo);
}

} // namespace tavil::shared
