/*
 * Maps field types to a few storage kinds and lets the kind drive what a field does with a value:
 * conversion on the way in, text on the way out, and comparison. The values live in the dataset; a
 * field reads them by its index and writes them through setCurrentValue. Conversion settles the Qt
 * type on entry, so textOf and compareValues choose their branch from the field type and not from
 * the variant. The typed setters skip the conversion when the value is already of the field's
 * kind.
 */
#include "platform/dataset/field.h"

#include <QRegularExpression>

#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"

namespace tavil::platform::dataset {

using Storage = ValueStorage;

// A type without a case of its own is held as bytes, so a new type with text or number behaviour
// must be listed here. Conversion, display, comparison and the provider's parameter binding all
// follow this choice.
ValueStorage valueStorage(FieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
    case ftGuid:
        return Storage::Text;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
        return Storage::Integer;
    case ftFloat:
    case ftSingle:
    case ftExtended:
        return Storage::Real;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return Storage::Money;
    case ftDate:
        return Storage::Date;
    case ftTime:
        return Storage::Time;
    case ftDateTime:
    case ftTimeStamp:
        return Storage::DateTime;
    case ftBoolean:
        return Storage::Boolean;
    default:
        return Storage::Bytes;
    }
}

namespace {

// A number typed as shown, with "." grouping the thousands ("1.234,56"), read without the grouping.
QString withoutGrouping(const QString &text)
{
    // Dots count as grouping only when exactly three digits follow each of them and at most three
    // stand before the first: "1.234,56" becomes "1234,56" and "1.234" becomes "1234", while "1.5"
    // and "1234.567" pass unchanged.
    static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    return grouped.match(text).hasMatch() ? QString(text).remove(QLatin1Char('.')) : text;
}

// `kind` is a Portuguese fragment set into the sentence: "abc" with "inteiro" gives "'abc' não é
// um valor inteiro válido."
[[noreturn]] void invalidValue(const QString &text, const char *kind)
{
    throw DataSetError(QStringLiteral("'%1' não é um valor %2 válido.").arg(text, QString::fromUtf8(kind)));
}

} // namespace

// m_index stays -1 here; ClientDataSet, a friend, is the one that can set it, and values are read
// by that index.
Field::Field(ClientDataSet *dataSet, QString fieldName, FieldType type, int size)
    : m_dataSet(dataSet), m_name(std::move(fieldName)), m_type(type), m_size(size)
{
}

int Field::displayWidth() const
{
    if (m_displayWidth > 0)
        return m_displayWidth;
    switch (valueStorage(m_type)) {
    case Storage::Text:
        // A text field is as wide as its size, kept within 1 to 60: size 200 gives 60 and size 0
        // gives 1.
        return isBlob() ? 10 : qBound(1, m_size, 60);
    case Storage::Date:
        return 10;
    case Storage::DateTime:
        return 19;
    case Storage::Time:
        return 8;
    case Storage::Boolean:
        return 5;
    default:
        return 12;
    }
}

bool Field::isNumeric() const
{
    const Storage s = valueStorage(m_type);
    return s == Storage::Integer || s == Storage::Real || s == Storage::Money;
}

bool Field::isText() const
{
    // Narrower than Storage::Text: memos and GUIDs are held as text but do not count here.
    return m_type == ftString || m_type == ftFixedChar || m_type == ftWideString || m_type == ftFixedWideChar;
}

bool Field::isBlob() const
{
    // Goes by type, not by storage: a memo is held as text and is still a blob. That exempts it
    // from the size limit and makes the provider bind it as a text blob.
    switch (m_type) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftWideMemo:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
        return true;
    default:
        return false;
    }
}

QVariant Field::value() const
{
    return m_dataSet->currentValue(m_index);
}

const QVariant &Field::stored() const
{
    // The reference points at the dataset's own value; the readers below use it at once and do not
    // keep it.
    return m_dataSet->currentValueRef(m_index);
}

bool Field::isNull() const
{
    return !stored().isValid();
}

void Field::setValue(const QVariant &value)
{
    // The conversion runs before the dataset is called, so a value that fails to convert leaves
    // the record as it was.
    m_dataSet->setCurrentValue(*this, convert(value));
}

QVariant Field::convert(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // Blank text clears a field that does not hold text: two spaces become null in an ftInteger
    // field but stay two spaces in an ftString field of sufficient size.
    if (isText && valueStorage(m_type) != Storage::Text && text.trimmed().isEmpty())
        return {};
    switch (valueStorage(m_type)) {
    case Storage::Text: {
        QString s = value.toString();
        // Text that is too long is cut without an error: size 5 keeps "ABCDE" of "ABCDEFG". A size
        // of 0 means no limit.
        if (m_size > 0 && !isBlob() && s.size() > m_size)
            s.truncate(m_size);
        return s;
    }
    case Storage::Integer: {
        if (isText) {
            std::int64_t v = 0;
            if (!TryStrToInt64(text.trimmed(), &v))
                invalidValue(text, "inteiro");
            return qint64(v);
        }
        // Currency is a user type to QVariant, so it is recognised by its metatype and unpacked
        // explicitly.
        if (value.metaType() == QMetaType::fromType<Currency>())
            return qint64(value.value<Currency>().units());
        return value.toLongLong();
    }
    case Storage::Real: {
        if (isText) {
            double v = 0;
            if (!TryStrToFloat(withoutGrouping(text.trimmed()), &v))
                invalidValue(text, "de ponto flutuante");
            return v;
        }
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value.value<Currency>().toDouble();
        return value.toDouble();
    }
    case Storage::Money: {
        // A Currency passes through untouched and never takes the way over double, which cannot
        // hold most decimal fractions exactly.
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value;
        if (isText) {
            Currency c;
            if (!TryStrToCurr(withoutGrouping(text.trimmed()), &c))
                invalidValue(text, "de ponto flutuante");
            return QVariant::fromValue(c);
        }
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QVariant::fromValue(Currency::fromDouble(value.toDouble()));
        // What is neither Currency, text nor floating point is read as a whole number.
        return QVariant::fromValue(Currency(value.toLongLong()));
    }
    case Storage::Date:
        if (isText) {
            TDateTime d;
            if (!TryStrToDate(text.trimmed(), &d))
                invalidValue(text, "de data");
            return d.date();
        }
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        return value.toDate();
    case Storage::Time:
        if (isText) {
            TDateTime d;
            if (!TryStrToTime(text.trimmed(), &d))
                invalidValue(text, "de hora");
            return d.time();
        }
        return value.toTime();
    case Storage::DateTime:
        if (isText) {
            TDateTime d;
            if (!TryStrToDateTime(text.trimmed(), &d))
                invalidValue(text, "de data e hora");
            return d.toDateTime();
        }
        // A date without a time counts as midnight at the start of that day.
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        return value.toDateTime();
    case Storage::Boolean:
        if (isText) {
            const QString t = text.trimmed().toUpper();
            // Unlike numbers and dates, an unknown text is no error: "s", "True" and "1" are true,
            // while "N", "0" or "X" are false.
            return t == QLatin1String("TRUE") || t == QLatin1String("S") || t == QLatin1String("1");
        }
        return value.toBool();
    case Storage::Bytes:
        return value.toByteArray();
    }
    return value;
}

QString Field::textOf(const QVariant &v, const QString &mask) const
{
    // Null gives an empty text whatever the mask. The mask itself matters only to numbers, dates
    // and times; text, booleans and bytes ignore it.
    if (!v.isValid())
        return {};
    switch (valueStorage(m_type)) {
    case Storage::Text:
        return v.toString();
    case Storage::Integer:
        return mask.isEmpty() ? QString::number(v.toLongLong()) : FormatFloat(mask, double(v.toLongLong()));
    case Storage::Real:
        return mask.isEmpty() ? FloatToStr(v.toDouble()) : FormatFloat(mask, v.toDouble());
    case Storage::Money:
        return mask.isEmpty() ? CurrToStr(v.value<Currency>()) : FormatFloat(mask, v.value<Currency>());
    case Storage::Date: {
        const TDateTime d = TDateTime::fromDate(v.toDate());
        return mask.isEmpty() ? DateToStr(d) : FormatDateTime(mask, d);
    }
    case Storage::Time: {
        const TDateTime d = TDateTime::fromTime(v.toTime());
        return mask.isEmpty() ? TimeToStr(d) : FormatDateTime(mask, d);
    }
    case Storage::DateTime: {
        const TDateTime d = TDateTime::fromDateTime(v.toDateTime());
        return mask.isEmpty() ? DateTimeToStr(d) : FormatDateTime(mask, d);
    }
    case Storage::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Storage::Bytes:
        // Only ftBlob shows the placeholder; the other types held as bytes are shown as UTF-8
        // text.
        return m_type == ftBlob ? QStringLiteral("(BLOB)") : QString::fromUtf8(v.toByteArray());
    }
    return v.toString();
}

QString Field::asString() const
{
    return textOf(stored(), QString());
}

// A value of the field's own kind is stored as setValue converts it, without the conversion.
void Field::setAsString(const QString &text)
{
    if (valueStorage(m_type) != Storage::Text) {
        setValue(text);
        return;
    }
    // The same cut as in convert(), with which it must stay in step so that both ways store the
    // same text.
    m_dataSet->setCurrentValue(*this,
                               m_size > 0 && !isBlob() && text.size() > m_size ? text.left(m_size) : text);
}

void Field::setAsInteger(qint64 value)
{
    // For another kind convert() does the work: 5 set on a money field is stored as a Currency of
    // 5.
    if (valueStorage(m_type) != Storage::Integer) {
        setValue(value);
        return;
    }
    m_dataSet->setCurrentValue(*this, QVariant(value));
}

void Field::setAsCurrency(Currency value)
{
    if (valueStorage(m_type) != Storage::Money) {
        setValue(QVariant::fromValue(value));
        return;
    }
    m_dataSet->setCurrentValue(*this, QVariant::fromValue(value));
}

qint64 Field::asInteger() const
{
    const QVariant &v = stored();
    // Null reads as 0, as in asFloat, so only isNull() tells it from a stored zero.
    if (!v.isValid())
        return 0;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().units();
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant &v = stored();
    if (!v.isValid())
        return 0;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

Currency Field::asCurrency() const
{
    const QVariant &v = stored();
    if (!v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    // Whole numbers go straight to Currency, since a double holds them exactly only up to 2^53.
    if (valueStorage(m_type) == Storage::Integer)
        return Currency(v.toLongLong());
    return Currency::fromDouble(v.toDouble());
}

QDate Field::asDate() const
{
    // A null gives an invalid QDate. A date with a time loses the time.
    const QVariant &v = stored();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant &v = stored();
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

bool Field::asBoolean() const
{
    return stored().toBool();
}

int compareValues(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive)
{
    // A null against a value gives 0 - 1 = -1, so nulls come first, and two nulls are equal. An
    // empty text is a value and sorts after null.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (valueStorage(type)) {
    case Storage::Text:
        // Callers should test only the sign, as the result need not be -1 or 1. The order is by
        // character code, not by language, so "É" comes after "Z".
        return a.toString().compare(b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case Storage::Integer:
        return cmp(a.toLongLong(), b.toLongLong());
    case Storage::Real:
        return cmp(a.toDouble(), b.toDouble());
    case Storage::Money:
        return cmp(a.value<Currency>(), b.value<Currency>());
    case Storage::Date:
        return cmp(a.toDate(), b.toDate());
    case Storage::Time:
        return cmp(a.toTime(), b.toTime());
    case Storage::DateTime:
        return cmp(a.toDateTime(), b.toDateTime());
    case Storage::Boolean:
        return cmp(int(a.toBool()), int(b.toBool()));
    case Storage::Bytes:
        return cmp(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

} // namespace tavil::platform::dataset
