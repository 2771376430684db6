#pragma once

#include <QString>
#include <QVariant>

#include "platform/core/currency.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}

// Reading plain values out of the datasets of the line-item routines.
namespace tavil::backoffice::items {

// A stored number as Currency (null: 0).
platform::Currency ComoMoeda(const QVariant &valor);
// The value of a field of a visible row by name (null when the field is missing).
QVariant ValorLinha(const platform::dataset::ClientDataSet &ds, int row, const QString &campo);
// The current record's value of a field (0 / empty when the field is missing or null).
platform::Currency MoedaCampo(const platform::dataset::ClientDataSet &ds, const QString &campo);
QString TextoCampo(const platform::dataset::ClientDataSet &ds, const QString &campo);
int InteiroCampo(const platform::dataset::ClientDataSet &ds, const QString &campo);
// Sets a field when the dataset has it.
void DefineCampo(platform::dataset::ClientDataSet &ds, const QString &campo, const QVariant &valor);

} // namespace tavil::backoffice::items
