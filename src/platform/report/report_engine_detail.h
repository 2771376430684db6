/*
 * Turns loosely typed QVariant values into what the layout needs: text keys, running totals and a
 * three-way order, next to small tests on bands and objects. The value helpers look at the stored
 * type first, so that money stays in Currency where it can and goes through double only when mixed
 * with other numbers. None of them keeps state; the caller hands in the totals to be changed.
 */
#pragma once

#include <QString>
#include <QVariant>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_template.h"

// Small helpers shared by the files of the layout engine.
namespace tavil::platform::report::engine_detail {

inline bool isDataKind(BandKind kind)
{
    return kind == BandKind::MasterData || kind == BandKind::DetailData;
}

// Bands of the page frame do not count as content: a page holding only them is still empty.
inline bool isFrameKind(BandKind kind)
{
    return kind == BandKind::ReportTitle || kind == BandKind::PageHeader || kind == BandKind::ColumnHeader ||
           kind == BandKind::ColumnFooter || kind == BandKind::PageFooter;
}

// Builds a key from the stored value, not from its display form: Currency by its raw number, a
// date and time by 17 significant digits, enough to keep two different doubles apart. Null and an
// empty string give the same empty key.
inline QString keyText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QString::number(v.value<Currency>().raw());
    if (v.metaType() == QMetaType::fromType<TDateTime>())
        return QString::number(v.value<TDateTime>().value(), 'g', 17);
    return v.toString();
}

// The template of a text or custom object; nullptr for the other kinds.
inline QString *templateOf(ReportObject &object)
{
    if (object.kind() == ObjectKind::Text)
        return &static_cast<TextObject &>(object).text;
    if (object.kind() == ObjectKind::Custom)
        return &static_cast<CustomObject &>(object).value;
    return nullptr;
}

// A bare name gets brackets, so Client becomes [Client] and parses as an expression; text that
// already holds a bracket passes unchanged.
inline QString conditionTemplate(const QString &condition)
{
    return condition.contains(u'[') ? condition : u'[' + condition.trimmed() + u']';
}

inline QString missingField(const QString &name)
{
    return QStringLiteral("Campo não encontrado: %1.").arg(name);
}

// A value to add to a total: Currency for exact amounts and integers, double for the rest.
inline void addValue(const QVariant &v, bool *useDouble, Currency *sum, double *dsum)
{
    // The double total takes exact amounts as well, because one inexact value makes
    // aggregateValue() use dsum alone: Currency 10, then 2.5 as double, leaves sum at 10 and dsum
    // at 12.5.
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        *sum += v.value<Currency>();
        *dsum += v.value<Currency>().toDouble();
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        *sum += Currency(v.toLongLong());
        *dsum += double(v.toLongLong());
        return;
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok) {
        *useDouble = true;
        *dsum += d;
    }
}

// Returns -1, 0 or 1. Values with no order between them give 0, so they replace neither a minimum
// nor a maximum.
inline int compareForTotals(const QVariant &a, const QVariant &b)
{
    const bool aNum = isNumberValue(a), bNum = isNumberValue(b);
    if (aNum && bNum) {
        const bool money = a.metaType() == QMetaType::fromType<Currency>() &&
                           b.metaType() == QMetaType::fromType<Currency>();
        if (money)
            return a.value<Currency>() < b.value<Currency>()
                       ? -1
                       : (b.value<Currency>() < a.value<Currency>() ? 1 : 0);
        auto d = [](const QVariant &v) {
            return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toDouble()
                                                                   : v.toDouble();
        };
        return d(a) < d(b) ? -1 : (d(b) < d(a) ? 1 : 0);
    }
    return QVariant::compare(a, b) == QPartialOrdering::Less
               ? -1
               : (QVariant::compare(a, b) == QPartialOrdering::Greater ? 1 : 0);
}

} // namespace tavil::platform::report::engine_detail
