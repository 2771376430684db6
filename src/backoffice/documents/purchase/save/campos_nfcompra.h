#pragma once

#include <QDate>
#include <QTime>
#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

// Small readers of the purchase's dataset fields, shared by the checks and the writer.
namespace tavil::backoffice::purchase_save::campos {

inline QString texto(const platform::dataset::ClientDataSet &ds, const char *nome)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.value().toString();
}
inline int inteiro(const platform::dataset::ClientDataSet &ds, const char *nome)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? 0 : f.value().toInt();
}
inline platform::Currency moeda(const platform::dataset::ClientDataSet &ds, const char *nome)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? platform::Currency() : f.asCurrency();
}
inline QDate data(const platform::dataset::ClientDataSet &ds, const char *nome)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QDate() : f.asDate();
}
// A time field, holding a time or a date and time (null: an invalid time).
inline QTime hora(const platform::dataset::ClientDataSet &ds, const char *nome)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(nome));
    if (f.isNull())
        return QTime();
    const QVariant v = f.value();
    return v.typeId() == QMetaType::QTime ? v.toTime() : v.toDateTime().time();
}
// The item's recording status (first character of STATUSGRAVACAO).
inline QChar status(const platform::dataset::ClientDataSet &itens)
{
    const QString s = texto(itens, "STATUSGRAVACAO").trimmed();
    return s.isEmpty() ? QLatin1Char('I') : s.at(0).toUpper();
}

} // namespace tavil::backoffice::purchase_save::campos
