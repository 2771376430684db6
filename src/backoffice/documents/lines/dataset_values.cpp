/*
 * Reads dataset fields and variants as plain values, with a default in place of a missing or null
 * one. ValorLinha takes a row number, while the other field helpers work on the current record.
 */
#include "backoffice/documents/lines/dataset_values.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

namespace tavil::backoffice::items {

using platform::Currency;

Currency ComoMoeda(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    if (valor.metaType().id() == QMetaType::Int || valor.metaType().id() == QMetaType::LongLong)
        return Currency(valor.toLongLong());
    Currency c;
    if (valor.metaType().id() == QMetaType::QString && Currency::tryParse(valor.toString(), &c))
        return c;
    return Currency::fromDouble(valor.toDouble());
}

// The row number is passed on unchecked, so it must be a valid one.
QVariant ValorLinha(const platform::dataset::ClientDataSet &ds, int row, const QString &campo)
{
    const auto *f = ds.findField(campo);
    return f ? ds.valueAt(row, f->index()) : QVariant();
}

// Missing, null and stored 0 look alike to the caller.
Currency MoedaCampo(const platform::dataset::ClientDataSet &ds, const QString &campo)
{
    const auto *f = ds.findField(campo);
    return f && !f->isNull() ? f->asCurrency() : Currency();
}

QString TextoCampo(const platform::dataset::ClientDataSet &ds, const QString &campo)
{
    const auto *f = ds.findField(campo);
    return f && !f->isNull() ? f->asString() : QString();
}

int InteiroCampo(const platform::dataset::ClientDataSet &ds, const QString &campo)
{
    const auto *f = ds.findField(campo);
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

// A name the dataset lacks is skipped silently, so a misspelt field shows no error.
void DefineCampo(platform::dataset::ClientDataSet &ds, const QString &campo, const QVariant &valor)
{
    if (auto *f = ds.findField(campo))
        f->setValue(valor);
}

} // namespace tavil::backoffice::items
