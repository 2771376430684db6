#pragma once

#include <optional>

#include <QString>
#include <QVariant>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Query;
}

// The column values of the registrations (customers, suppliers) as their records hold them: texts as
// QString, dates as QDate, keys as integers, money as Currency plain text; a missing value is null.
namespace tavil::shared {

// Binds a column value as the registration forms' parameters do: a null or empty text (or empty bytes) is
// null, dates and numbers keep their type.
void AtribuiValorCadastro(platform::db::Query &consulta, const QString &nome, const QVariant &valor);

// A column value as money: null, an empty or unreadable text give nothing.
std::optional<platform::Currency> ValorComoMoeda(const QVariant &valor);

// The current row's column `coluna` as a registration record holds it (see above).
QVariant ValorDoCadastro(const platform::db::Query &consulta, const QString &coluna);

} // namespace tavil::shared
