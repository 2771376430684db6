#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

// A field of the invoice's datasets as the save reads it: a null field reads empty, 0 or no date.
namespace tavil::backoffice::sale_save::campos {

// The same of a field found once (the current record of its dataset).
inline QString texto(const platform::dataset::Field &f)
{
    return f.isNull() ? QString() : f.asString();
}

inline int inteiro(const platform::dataset::Field &f)
{
    return f.isNull() ? 0 : int(f.asInteger());
}

inline QString texto(const platform::dataset::ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(campo);
    return f.isNull() ? QString() : f.asString();
}

inline int inteiro(const platform::dataset::ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(campo);
    return f.isNull() ? 0 : int(f.asInteger());
}

inline platform::Currency valor(const platform::dataset::ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(campo);
    return f.isNull() ? platform::Currency() : f.asCurrency();
}

inline QDate data(const platform::dataset::ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(campo);
    return f.isNull() ? QDate() : f.asDate();
}

} // namespace tavil::backoffice::sale_save::campos
