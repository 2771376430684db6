#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/core/field_type.h"

namespace tavil::platform::db {
class Param;
}

namespace tavil::shared {

// Values of the columns of a table object, held as QVariant: converted to a column type as datasets
// convert them (texts read in the Brazilian form), and bound to statement parameters by type.

// The value in the Qt type of a column of that type (ftWord, the CHAR columns, as text); invalid stays
// invalid. A text that is not a valid value raises DataSetError.
QVariant converterValor(const QVariant &valor, platform::FieldType tipo);

// Binds the value as the column's type wants it (ftWord as text, a BLOB as text when `subType` is not
// 0); an invalid value binds NULL. A type without a bound form raises "Tipo Field não implementado".
void vincularValor(platform::db::Param &parametro, platform::FieldType tipo, int subType,
                   const QVariant &valor);

// Typed readings of any value (a dataset value or one set on a column); invalid gives the default.
qint64 valorInt64(const QVariant &valor);
double valorFloat(const QVariant &valor);
QString valorString(const QVariant &valor);
QDateTime valorDateTime(const QVariant &valor, const QDateTime &padrao);

} // namespace tavil::shared
