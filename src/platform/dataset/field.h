#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/field_type.h"

namespace tavil::platform::dataset {

class ClientDataSet;

// The Qt type a field's value is held in (see Field).
enum class ValueStorage { Text, Integer, Real, Money, Date, Time, DateTime, Boolean, Bytes };
ValueStorage valueStorage(FieldType type);

// Where a field's value comes from.
enum class FieldKind { Data, Calculated, Lookup };

// How the provider uses a field when it writes changes back.
enum ProviderFlag : int {
    pfInUpdate = 0x1, // written in inserts and updates
    pfInWhere = 0x2,  // (kept for callers; the provider locates rows by their key fields)
    pfInKey = 0x4,    // part of the key that locates the row
    pfHidden = 0x8
};

// One column of a dataset: its name, type, size and formats, and the value of the dataset's current
// record. Values are held as QVariant of a fixed Qt type per field type: QString (ftString, ftFixedChar,
// ftWideString, ftMemo, ftWideMemo), qint64 (ftSmallint, ftInteger, ftLargeint, ftWord, ftAutoInc),
// double (ftFloat, ftSingle, ftExtended), Currency (ftCurrency, ftBCD, ftFMTBcd), QDate (ftDate), QTime
// (ftTime), QDateTime (ftDateTime, ftTimeStamp), bool (ftBoolean), QByteArray (ftBlob and the rest).
// A null value is an invalid QVariant.
class Field
{
public:
    Field(ClientDataSet *dataSet, QString fieldName, FieldType type, int size);

    ClientDataSet *dataSet() const { return m_dataSet; }
    int index() const { return m_index; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    // Characters of a text field; decimals of a BCD field.
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    FieldKind fieldKind() const { return m_kind; }
    void setFieldKind(FieldKind kind) { m_kind = kind; }

    // The title a grid shows (the field name when none was set).
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    // Masks of FormatFloat / FormatDateTime used for showing and for editing (empty: plain text).
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &mask) { m_displayFormat = mask; }
    const QString &editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &mask) { m_editFormat = mask; }
    int displayWidth() const;
    void setDisplayWidth(int characters) { m_displayWidth = characters; }
    bool required() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // The table column behind the field (set by the provider from the query's description).
    const QString &origin() const { return m_origin; }
    void setOrigin(const QString &column) { m_origin = column; }
    const QString &relation() const { return m_relation; }
    void setRelation(const QString &table) { m_relation = table; }
    int providerFlags() const { return m_providerFlags; }
    void setProviderFlags(int flags) { m_providerFlags = flags; }
    bool isKey() const { return m_providerFlags & pfInKey; }
    // A free number the forms use to mark fields (1 and 2: never shown by a stored column layout).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    bool isNumeric() const;
    bool isText() const; // ftString, ftFixedChar, ftWideString
    bool isBlob() const; // blobs and memos
    bool isDataField() const { return m_kind == FieldKind::Data; }

    // The value of the current record (of the edit buffer while editing or inserting).
    QVariant value() const;
    // Sets the value; the dataset must be in edit or insert state. The value is converted to the
    // field's type; a value that cannot be converted throws DataSetError.
    void setValue(const QVariant &value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    QString asString() const; // the editing text: numbers with ",", dates "dd/mm/yyyy"
    void setAsString(const QString &text);
    qint64 asInteger() const;
    void setAsInteger(qint64 value);
    double asFloat() const;
    void setAsFloat(double value) { setValue(value); }
    Currency asCurrency() const;
    void setAsCurrency(Currency value);
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;

    // Text shown when not editing (display format applied) and text put into an edit control.
    QString displayText() const { return textOf(value(), m_displayFormat); }
    QString editText() const { return textOf(value(), m_editFormat.isEmpty() ? QString() : m_editFormat); }
    // The text of a stored value, with a mask (FormatFloat for numbers, FormatDateTime for dates).
    QString textOf(const QVariant &value, const QString &mask) const;
    // Converts a value (or a text, read in the Brazilian form) to the field's storage type.
    QVariant convert(const QVariant &value) const;

private:
    friend class ClientDataSet;

    // The value of the current record where it is held (read without a copy).
    const QVariant &stored() const;

    ClientDataSet *m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_index = -1;
    FieldKind m_kind = FieldKind::Data;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editFormat;
    int m_displayWidth = 0;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_origin;
    QString m_relation;
    int m_providerFlags = pfInUpdate | pfInWhere;
    int m_tag = 0;
};

// Compares two stored values of the same field type (nulls first); used by sorting and locating.
int compareValues(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive = false);

} // namespace tavil::platform::dataset
