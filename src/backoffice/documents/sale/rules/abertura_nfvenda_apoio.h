#pragma once

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"

#include <QString>
#include <QVariant>

// Reading a recorded invoice's columns into the window's datasets (the opening's own helpers).
namespace tavil::backoffice::sale_form::abertura {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

inline QString Texto(const Query &q, const char *campo)
{
    const int i = q.fieldIndex(QString::fromLatin1(campo));
    return i < 0 || q.field(i).isNull() ? QString() : q.field(i).asString().trimmed();
}

inline int Inteiro(const Query &q, const char *campo)
{
    const int i = q.fieldIndex(QString::fromLatin1(campo));
    return i < 0 || q.field(i).isNull() ? 0 : q.field(i).asInteger();
}

inline Currency Moeda(const Query &q, const char *campo)
{
    const int i = q.fieldIndex(QString::fromLatin1(campo));
    return i < 0 || q.field(i).isNull() ? Currency() : q.field(i).asCurrency();
}

inline bool Nulo(const Query &q, const char *campo)
{
    const int i = q.fieldIndex(QString::fromLatin1(campo));
    return i < 0 || q.field(i).isNull();
}

inline void Define(ClientDataSet &ds, const QString &campo, const QVariant &valor)
{
    if (auto *f = ds.findField(campo))
        f->setValue(valor);
}

inline void Define(ClientDataSet &ds, const char *campo, const QVariant &valor)
{
    Define(ds, QString::fromLatin1(campo), valor);
}

// A stored value for a dataset field: a NUMERIC column as money (its plain text "0.4" would be read by
// the locale's decimal separator), anything else as it comes.
inline QVariant ValorGravado(const platform::db::Field &f)
{
    if (f.info().type == platform::db::ColumnType::Numeric && !f.isNull())
        return QVariant::fromValue(f.asCurrency());
    return f.asVariant();
}

inline Currency MoedaDs(const ClientDataSet &ds, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asCurrency() : Currency();
}

} // namespace tavil::backoffice::sale_form::abertura
