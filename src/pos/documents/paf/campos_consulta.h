#pragma once

#include "platform/core/currency.h"
#include "platform/db/query.h"

#include <QString>

// The generator's reads of a row: a column as text, and as a value (0 when null).
namespace tavil::pos::paf_campos {

inline QString texto(const platform::db::Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asString();
}

inline platform::Currency valor(const platform::db::Query &q, const char *campo)
{
    const auto f = q.field(QLatin1String(campo));
    return f.isNull() ? platform::Currency() : f.asCurrency();
}

} // namespace tavil::pos::paf_campos
