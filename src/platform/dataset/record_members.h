#pragma once

#include <initializer_list>
#include <optional>
#include <type_traits>

#include <QString>
#include <QVariant>

#include "platform/core/currency.h"
#include "platform/core/field_type.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

// Exchanging the current record of a dataset with the members of a plain row (a struct of Currency, text,
// int and optional members): the field list of an in-memory dataset, reading one field into a member and
// writing a member back only when its value changed.
namespace tavil::platform::dataset {

struct FieldDef
{
    const char *name;
    FieldType type;
    int size;
};

inline void defineFields(ClientDataSet &ds, const char *name, std::initializer_list<FieldDef> fields)
{
    ds.objectName = QString::fromLatin1(name);
    for (const auto &c : fields)
        ds.addField(QString::fromLatin1(c.name), c.type, c.size);
}

template <std::size_t N> void defineFields(ClientDataSet &ds, const char *name, const FieldDef (&fields)[N])
{
    ds.objectName = QString::fromLatin1(name);
    for (const auto &c : fields)
        ds.addField(QString::fromLatin1(c.name), c.type, c.size);
}

// Closes the dataset when open and opens it again empty with its structure.
inline void openEmpty(ClientDataSet &ds)
{
    if (ds.active())
        ds.close();
    ds.createDataSet();
}

inline void postIfEditing(ClientDataSet &ds)
{
    if (ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert)
        ds.post();
}

// The sum of a money field over the visible rows (nulls count 0; 0 when the field is missing).
inline Currency sumField(const ClientDataSet &ds, const QString &field)
{
    Currency s;
    const auto *f = ds.findField(field);
    if (!f || !ds.active())
        return s;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const QVariant v = ds.valueAt(i, f->index());
        if (v.isValid())
            s += v.value<Currency>();
    }
    return s;
}

// The write status of the lines of a document held in memory (field STATUSGRAVACAO): "I" a line added in
// this opening, "D" a recorded line deleted (hidden by the dataset's filter), anything else goes back as
// "U" when posted.
inline void useWriteStatus(ClientDataSet &ds)
{
    ds.beforePost = [](ClientDataSet &d) {
        auto &st = d.fieldByName(QStringLiteral("STATUSGRAVACAO"));
        const QString s = st.isNull() ? QString() : st.asString();
        if (s != QLatin1String("I") && s != QLatin1String("D"))
            st.setAsString(QStringLiteral("U"));
    };
    ds.setFilter([](const RecordView &r) {
        return r.value(QStringLiteral("STATUSGRAVACAO")).toString() != QLatin1String("D");
    });
}

// Deletes the current line: a line added in this opening is removed, a recorded one is marked "D".
inline void deleteLine(ClientDataSet &ds)
{
    if (!ds.active() || ds.isEmpty())
        return;
    ds.checkBrowseMode();
    if (ds.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString() == QLatin1String("I")) {
        ds.deleteRecord();
        return;
    }
    ds.edit();
    ds.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("D"));
    ds.post();
}

// Reads the current record's field `name` into `row.*member` (a null reads as 0 / empty / no value).
template <typename R, typename V> void readMember(const ClientDataSet &ds, const char *name, R &row, V member)
{
    const auto &f = ds.fieldByName(name);
    using T = std::remove_reference_t<decltype(row.*member)>;
    if constexpr (std::is_same_v<T, Currency>)
        row.*member = f.isNull() ? Currency() : f.asCurrency();
    else if constexpr (std::is_same_v<T, std::optional<Currency>>)
        row.*member = f.isNull() ? std::nullopt : std::optional<Currency>(f.asCurrency());
    else if constexpr (std::is_same_v<T, QString>)
        row.*member = f.isNull() ? QString() : f.asString();
    else if constexpr (std::is_same_v<T, int>)
        row.*member = f.isNull() ? 0 : int(f.asInteger());
    else
        row.*member = f.isNull() ? std::nullopt : std::optional<int>(int(f.asInteger()));
}

inline QVariant memberVariant(Currency v)
{
    return QVariant::fromValue(v);
}
inline QVariant memberVariant(const std::optional<Currency> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}
inline QVariant memberVariant(const QString &v)
{
    return v.isEmpty() ? QVariant() : QVariant(v);
}
inline QVariant memberVariant(int v)
{
    return QVariant(qint64(v));
}
inline QVariant memberVariant(const std::optional<int> &v)
{
    return v ? QVariant(qint64(*v)) : QVariant();
}

// Whether the stored value already equals `value` (a null text, amount or key reads as empty or 0 where
// the member has no null).
template <typename T> bool fieldEquals(const Field &f, const T &value)
{
    if constexpr (std::is_same_v<T, Currency>)
        return !f.isNull() && f.asCurrency() == value;
    else if constexpr (std::is_same_v<T, std::optional<Currency>>)
        return value ? (!f.isNull() && f.asCurrency() == *value) : f.isNull();
    else if constexpr (std::is_same_v<T, QString>)
        return (f.isNull() ? QString() : f.asString()) == value;
    else if constexpr (std::is_same_v<T, int>)
        return !f.isNull() && f.asInteger() == value;
    else
        return value ? (!f.isNull() && f.asInteger() == *value) : f.isNull();
}

// Writes `after.*member` into the current record's field `name` when it differs from `before.*member`
// and from what the field holds (the record goes into edit state only then).
template <typename R, typename V>
void writeMember(ClientDataSet &ds, const char *name, const R &before, const R &after, V member)
{
    if (before.*member == after.*member)
        return;
    auto &f = ds.fieldByName(name);
    if (fieldEquals(f, after.*member))
        return;
    if (ds.state() == DataSetState::Browse)
        ds.edit();
    f.setValue(memberVariant(after.*member));
}

} // namespace tavil::platform::dataset
