#pragma once

#include <optional>

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Query;
}

// The column values of the registrations (customers, suppliers) as their records hold them: texts as
// QString, dates as QDate, keys as integers, money as a Currency or its plain text; a missing value is
// null.
namespace tavil::shared {

// Binds a column value as the registration forms' parameters do: a null or empty text (or empty bytes) is
// null, dates and numbers keep their type.
void AtribuiValorCadastro(platform::db::Query &consulta, const QString &nome, const QVariant &valor);

// A column value as money: null, an empty or unreadable text give nothing.
std::optional<platform::Currency> ValorComoMoeda(const QVariant &valor);

// A row's columns by name (upper case); a name met twice keeps its first value (the main row's key).
QVariantMap LinhaPorNome(const platform::db::Query &consulta);

} // namespace tavil::shared
