#pragma once

#include "platform/db/param.h"
#include "platform/db/query.h"

namespace tavil::platform::db {

// Binds the value a column holds in the current row to a parameter, in the column's own type (NULL stays
// NULL; NUMERIC/DECIMAL as a Currency).
inline void bindFieldValue(Param &param, const Field &field)
{
    if (field.isNull()) {
        param.setNull();
        return;
    }
    switch (field.info().type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        param.setInteger(field.asInt64());
        break;
    case ColumnType::Numeric:
        param.setCurrency(field.asCurrency());
        break;
    case ColumnType::Float:
    case ColumnType::Double:
        param.setDouble(field.asDouble());
        break;
    case ColumnType::Date:
        param.setDate(field.asDate());
        break;
    case ColumnType::Time:
        param.setTime(field.asTime());
        break;
    case ColumnType::DateTime:
        param.setDateTime(field.asDateTime());
        break;
    case ColumnType::Boolean:
        param.setBoolean(field.asBoolean());
        break;
    case ColumnType::TextBlob:
        param.setTextBlob(field.asString());
        break;
    case ColumnType::Blob:
        param.setBlob(field.asBytes());
        break;
    default:
        param.setString(field.asString());
        break;
    }
}

} // namespace tavil::platform::db
