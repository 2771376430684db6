#include "shared/persistence/schema/valor_field.h"

#include "platform/core/currency.h"
#include "platform/dataset/field.h"
#include "platform/db/param.h"
#include "shared/persistence/schema/ddl_types.h"

namespace tavil::shared {

using namespace platform;

namespace {

// The dataset type that holds a column type's values.
FieldType tipoArmazenado(FieldType tipo)
{
    return tipo == ftWord ? ftFixedChar : tipo;
}

// The dataset type a bare value naturally has, for readings without a column.
FieldType tipoNatural(const QVariant &valor)
{
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return ftCurrency;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        return ftString;
    }
}

} // namespace

QVariant converterValor(const QVariant &valor, FieldType tipo)
{
    const dataset::Field campo(nullptr, QString(), tipoArmazenado(tipo), 0);
    return campo.convert(valor);
}

void vincularValor(db::Param &parametro, FieldType tipo, int subType, const QVariant &valor)
{
    const QVariant v = valor.isValid() ? converterValor(valor, tipo) : QVariant();
    if (!v.isValid()) {
        switch (tipo) {
        case ftString:
        case ftWord:
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
        case ftFloat:
        case ftCurrency:
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp:
        case ftBlob:
            parametro.setNull();
            return;
        default:
            throw EPersistencia(QStringLiteral("Tipo Field não implementado"));
        }
    }
    switch (tipo) {
    case ftString:
    case ftWord:
        parametro.setString(v.toString());
        return;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        parametro.setInteger(v.toLongLong());
        return;
    case ftFloat:
        parametro.setDouble(v.toDouble());
        return;
    case ftCurrency:
        parametro.setCurrency(v.value<Currency>());
        return;
    case ftDate:
        parametro.setDate(v.toDate());
        return;
    case ftTime:
        parametro.setTime(v.toTime());
        return;
    case ftDateTime:
    case ftTimeStamp:
        parametro.setDateTime(v.toDateTime());
        return;
    case ftBlob:
        if (subType != 0)
            parametro.setTextBlob(valor.toString());
        else
            parametro.setBlob(v.toByteArray());
        return;
    default:
        throw EPersistencia(QStringLiteral("Tipo Field não implementado"));
    }
}

qint64 valorInt64(const QVariant &valor)
{
    if (!valor.isValid())
        return 0;
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>().units();
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return qint64(valor.toDouble());
    return converterValor(valor, ftLargeint).toLongLong();
}

double valorFloat(const QVariant &valor)
{
    if (!valor.isValid())
        return 0;
    return converterValor(valor, ftFloat).toDouble();
}

QString valorString(const QVariant &valor)
{
    if (!valor.isValid())
        return {};
    const dataset::Field campo(nullptr, QString(), tipoNatural(valor), 0);
    return campo.textOf(campo.convert(valor), QString());
}

QDateTime valorDateTime(const QVariant &valor, const QDateTime &padrao)
{
    if (!valor.isValid())
        return padrao;
    const QVariant v = converterValor(valor, ftDateTime);
    return v.isValid() ? v.toDateTime() : padrao;
}

} // namespace tavil::shared
