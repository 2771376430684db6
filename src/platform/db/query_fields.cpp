/*
 * Turns the raw bytes of a query's current row into Qt, Currency and TDateTime values. Query::Impl
 * holds the state that fields share: the row buffer, the offsets into it, the column types and a
 * cache of blob contents. A Field is just a query pointer and a column index, so a conversion
 * tests for NULL, finds the bytes through Impl and chooses a decoding by column type. Many
 * conversions build on another one, as asInteger() does on asInt64() and asTime() on asDateTime().
 * Reading a value needs an open query standing on a row, and blob contents not yet cached also
 * need a transaction.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <QMetaType>

#include "platform/db/query_impl.h"

namespace tavil::platform::db {

using namespace Firebird;

namespace {

// Copies the value out with memcpy because a column's place in the row buffer is a plain byte
// address, which a cast pointer of type T could not be relied on to read (alignment and aliasing).
template <typename T> T get(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Gives 1 for zero or a negative n. The largest power a qint64 holds is 10^18, so n must not
// exceed 18.
qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The stored integer of a SMALLINT, INTEGER or BIGINT column (NUMERIC/DECIMAL before its scale).
qint64 scaledRaw(unsigned sqlType, const unsigned char *p)
{
    if (sqlType == SQL_SHORT)
        return get<short>(p);
    if (sqlType == SQL_LONG)
        return get<ISC_LONG>(p);
    // Every other type is read as 64 bits, so callers pass only columns stored as one of the three
    // integers.
    return get<ISC_INT64>(p);
}

// A stored date counts days from 17 November 1858 (day 2,400,001 of the Julian day count), in the
// Gregorian calendar throughout, as QDate counts them.
QDate toDate(ISC_DATE d)
{
    constexpr qint64 kPrimeiroDia = 2400001;
    return QDate::fromJulianDay(qint64(d) + kPrimeiroDia);
}

QTime toTime(ISC_TIME t)
{
    unsigned h = 0, mi = 0, s = 0, frac = 0;
    // The fraction comes in ten-thousandths of a second and QTime wants milliseconds: 1234 becomes
    // 123, the last digit dropped.
    fb::util()->decodeTime(t, &h, &mi, &s, &frac);
    return QTime(int(h), int(mi), int(s), int(frac / 10));
}

// "123.4500" -> "123.45"; "-0.5000" -> "-0.5"; scale 0 -> "123".
QString scaledToText(qint64 value, int scale)
{
    if (scale <= 0)
        return QString::number(value);
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit a qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const quint64 divisor = quint64(pow10(scale));
    // The remainder loses its leading zeros as a number, so they are put back before the trailing
    // ones are cut. Raw 10500 at scale 4 leaves 500, padded to "0500" and cut to "05", giving
    // "1.05"; without the padding it would read "1.5".
    QString frac = QString::number(magnitude % divisor).rightJustified(scale, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString text = QString::number(magnitude / divisor);
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    // The sign is added last, from the stored value, because the whole part alone would lose it:
    // raw -5000 at scale 4 has a whole part of 0 and must give "-0.5".
    return negative ? QLatin1Char('-') + text : text;
}

QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

// Tries each format in turn against the whole trimmed text and takes the first that fits. Slashed
// dates are read day first, so "05/03/2024" is 5 March, and a format without a time gives
// midnight. Text that fits none gives an invalid QDateTime, which the caller must test.
QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
                               "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "dd.MM.yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return {};
}

// Being noreturn, it can end a switch branch of a function that returns a value, with no dummy
// return after it.
[[noreturn]] void conversionError(const FieldInfo &f, const char *what)
{
    throw DbError(QStringLiteral("O campo %1 não pode ser lido como %2.").arg(f.name, QLatin1String(what)));
}

} // namespace

// --- Impl field access -----------------------------------------------------------------------------

const unsigned char *Query::Impl::data(int index) const
{
    // The buffer may hold no meaningful row before opening or after the last row, so this test
    // precedes every access. The index itself is not checked here.
    if (!open || eof)
        throw DbError(QStringLiteral("Não há registro corrente."));
    return row.data() + offsets[size_t(index)];
}

bool Query::Impl::isNull(int index) const
{
    if (!open || eof)
        throw DbError(QStringLiteral("Não há registro corrente."));
    // Each column has a 16-bit indicator apart from its value; nonzero means NULL.
    return get<short>(row.data() + nullOffsets[size_t(index)]) != 0;
}

QByteArray Query::Impl::readBlob(int index) const
{
    // The cache is looked at before the transaction, so a blob already read stays available after
    // its transaction is gone.
    auto &cached = blobCache[size_t(index)];
    if (cached)
        return *cached;
    ISC_QUAD id = get<ISC_QUAD>(data(index));
    // The row holds only the blob's id, and the contents must be fetched in a transaction. The
    // caller's has priority, then the query's own, then the scope's; with none of them the read
    // raises.
    Transaction *tr = transaction      ? transaction
                      : ownTransaction ? ownTransaction.get()
                                       : scopeTransaction.get();
    if (!tr)
        throw DbError(QStringLiteral("O conteúdo do campo %1 não está mais disponível.")
                          .arg(fields[size_t(index)].name));
    IAttachment *att = connection.attachment();
    ITransaction *tra = tr->handle();
    QByteArray out;
    IBlob *blob = fb::guarded([&](auto *s) { return att->openBlob(s, tra, &id, 0, nullptr); });
    try {
        char buffer[32768];
        for (;;) {
            unsigned got = 0;
            const int r =
                fb::guarded([&](auto *s) { return blob->getSegment(s, sizeof buffer, buffer, &got); });
            // RESULT_SEGMENT means the segment was longer than the buffer and its remainder comes
            // with the next call, so both results carry data. A segment of 80000 bytes arrives as
            // 32768, 32768 and 14464. Any other result ends the loop.
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                break;
            out.append(buffer, qsizetype(got));
        }
        fb::guarded([&](auto *s) { blob->close(s); });
    } catch (...) {
        // A successful close() also releases the blob interface, so release() belongs to the
        // failure path alone.
        blob->release();
        throw;
    }
    // Stored only once the whole blob has been read and closed, so a failure halfway leaves no
    // partial contents in the cache.
    cached = out;
    return out;
}

// Fetches the current row's blobs ahead of need, while a transaction is still there; later reads
// are then served from the cache. NULL columns are skipped because they have no blob to open.
void Query::Impl::cacheBlobs()
{
    for (int i = 0; i < int(fields.size()); ++i) {
        if (sqlTypes[size_t(i)] == SQL_BLOB && !isNull(i))
            readBlob(i);
    }
}

// --- Field -----------------------------------------------------------------------------------------

const FieldInfo &Field::info() const
{
    // Reads the column description, not the row, so it works without a current row. The reference
    // belongs to the query.
    return m_query->d->fields[size_t(m_index)];
}

bool Field::isNull() const
{
    return m_query->d->isNull(m_index);
}

// The view points into the row buffer, so it must be used or copied before the row changes.
// Callers test for NULL first, as this method does not.
QByteArrayView Field::storedText() const
{
    const Query::Impl &d = *m_query->d;
    const unsigned char *p = d.data(m_index);
    const char *text = reinterpret_cast<const char *>(p);
    switch (d.sqlTypes[size_t(m_index)]) {
    case SQL_VARYING:
        // A VARCHAR starts with a two-byte length, and its text follows.
        return QByteArrayView(text + 2, qsizetype(get<ISC_USHORT>(p)));
    case SQL_TEXT: {
        qsizetype size = qsizetype(d.lengths[size_t(m_index)]);
        if (info().charSet != 1) { // CHAR is padded with blanks (OCTETS with zero bytes, kept)
            while (size > 0 && text[size - 1] == ' ')
                --size;
        }
        // A CHAR of blanks only gives size 0 with a non-null pointer. Callers therefore test
        // data(), not the size, to tell an empty text from a column stored otherwise.
        return QByteArrayView(text, size);
    }
    default:
        return {};
    }
}

// Returns bytes of its own, unlike storedText(). Columns that are neither text nor blob give their
// asString() form in UTF-8.
QByteArray Field::asBytes() const
{
    const Query::Impl &d = *m_query->d;
    if (d.isNull(m_index))
        return {};
    const unsigned char *p = d.data(m_index);
    switch (d.sqlTypes[size_t(m_index)]) {
    case SQL_BLOB:
        return d.readBlob(m_index);
    case SQL_VARYING:
        return QByteArray(reinterpret_cast<const char *>(p) + 2, get<ISC_USHORT>(p));
    case SQL_TEXT: {
        QByteArray b(reinterpret_cast<const char *>(p), qsizetype(d.lengths[size_t(m_index)]));
        if (info().charSet != 1) { // CHAR is padded with blanks (OCTETS with zero bytes, kept)
            while (b.endsWith(' '))
                b.chop(1);
        }
        return b;
    }
    default:
        return asString().toUtf8();
    }
}

QString Field::asSharedString(QHash<QByteArray, QString> &kept) const
{
    const Query::Impl &d = *m_query->d;
    const FieldInfo &f = info();
    if (d.isNull(m_index) || (f.type != ColumnType::String && f.type != ColumnType::FixedString))
        return asString();
    const QByteArrayView text = storedText();
    if (!text.data())
        return asString();
    // The lookup key borrows the row's bytes, so a text met before costs no allocation.
    const auto it = kept.constFind(QByteArray::fromRawData(text.data(), text.size()));
    if (it != kept.constEnd())
        return *it;
    QString value = f.charSet == 1 ? QString::fromLatin1(text) : QString::fromUtf8(text);
    // The inserted key owns a copy of its bytes, since a borrowed one would change with the row
    // buffer. Once the map is full, the texts in it are still shared and new ones are simply
    // decoded.
    if (kept.size() < 4096) // a bound for a column whose texts do not repeat after all
        kept.insert(text.toByteArray(), value);
    return value;
}

QString Field::asString() const
{
    const Query::Impl &d = *m_query->d;
    if (d.isNull(m_index))
        return {};
    const unsigned char *p = d.data(m_index);
    const FieldInfo &f = info();
    switch (f.type) {
    case ColumnType::String:
    case ColumnType::FixedString: {
        // decoded where the row lies, the bytes asBytes() gives without copying them first
        const QByteArrayView text = storedText();
        if (!text.data())
            return f.charSet == 1 ? QString::fromLatin1(asBytes()) : QString::fromUtf8(asBytes());
        // Character set 1 (OCTETS) maps each byte to one character through Latin-1, as its bytes
        // need not be valid UTF-8.
        return f.charSet == 1 ? QString::fromLatin1(text) : QString::fromUtf8(text);
    }
    case ColumnType::TextBlob:
    case ColumnType::Blob:
        return f.charSet == 1 && f.type != ColumnType::TextBlob ? QString::fromLatin1(asBytes())
                                                                : QString::fromUtf8(asBytes());
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return QString::number(asInt64());
    case ColumnType::Numeric: {
        const qint64 raw = scaledRaw(d.sqlTypes[size_t(m_index)], p);
        return scaledToText(raw, f.scale);
    }
    case ColumnType::Float:
    case ColumnType::Double:
        // Fifteen significant digits hide binary noise, so 0.1 reads "0.1"; very large or small
        // values come out in exponent form.
        return QString::number(asDouble(), 'g', 15);
    case ColumnType::Date:
        return dateText(asDate());
    case ColumnType::Time:
        return timeText(asTime());
    case ColumnType::DateTime: {
        const QDateTime dt = asDateTime();
        return dateText(dt.date()) + QLatin1Char(' ') + timeText(dt.time());
    }
    case ColumnType::Boolean:
        return asBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnType::Null:
    case ColumnType::Unknown:
        break;
    }
    return {};
}

qint64 Field::asInt64() const
{
    const Query::Impl &d = *m_query->d;
    if (d.isNull(m_index))
        return 0;
    const unsigned char *p = d.data(m_index);
    const FieldInfo &f = info();
    switch (f.type) {
    case ColumnType::SmallInt:
        return get<short>(p);
    case ColumnType::Integer:
        return get<ISC_LONG>(p);
    case ColumnType::BigInt:
        return get<ISC_INT64>(p);
    case ColumnType::Numeric:
        return asCurrency().units();
    case ColumnType::Float:
    case ColumnType::Double:
        // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(asDouble()));
    case ColumnType::Boolean:
        return asBoolean() ? 1 : 0;
    case ColumnType::String:
    case ColumnType::FixedString:
    case ColumnType::TextBlob: {
        bool ok = false;
        // The whole text must be an integer, so "12.5" and an empty text raise, while a NULL has
        // already returned 0.
        const qint64 v = asString().trimmed().toLongLong(&ok);
        if (!ok)
            conversionError(f, "inteiro");
        return v;
    }
    default:
        conversionError(f, "inteiro");
    }
}

int Field::asInteger() const
{
    const qint64 v = asInt64();
    // The test comes before the narrowing: 3000000000 raises here instead of turning negative.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        conversionError(info(), "inteiro de 32 bits");
    return int(v);
}

Currency Field::asCurrency() const
{
    const Query::Impl &d = *m_query->d;
    if (d.isNull(m_index))
        return {};
    const unsigned char *p = d.data(m_index);
    const FieldInfo &f = info();
    switch (f.type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return Currency(static_cast<long long>(asInt64()));
    case ColumnType::Numeric: {
        const qint64 raw = scaledRaw(d.sqlTypes[size_t(m_index)], p);
        try { // a value past the money range is an error, never a wrapped-around amount
            // Currency's raw value counts ten-thousandths, so fewer decimals are scaled up
            // exactly: 12.34 at scale 2 is raw 1234, times 100 gives 123400. The product is formed
            // in 128 bits because it may exceed 64.
            if (f.scale <= 4)
                return Currency::fromRaw(
                    roundedQuotient(__int128(raw) * pow10(4 - f.scale), 1, RoundingMode::Truncate));
            // More than four decimals must be rounded, a tie going to the even digit: 1.23445 at
            // scale 5 is raw 123445, divided by 10 gives 12344.5, kept as 12344, or 1.2344.
            return Currency::fromRaw(roundedQuotient(raw, pow10(f.scale - 4), RoundingMode::HalfEven));
        } catch (const std::overflow_error &) {
            conversionError(f, "valor");
        }
    }
    case ColumnType::Float:
    case ColumnType::Double:
        return Currency::fromDouble(asDouble());
    case ColumnType::String:
    case ColumnType::FixedString:
    case ColumnType::TextBlob: {
        Currency c;
        if (!Currency::tryParse(asString().trimmed(), &c))
            conversionError(f, "valor");
        return c;
    }
    default:
        conversionError(f, "valor");
    }
}

double Field::asDouble() const
{
    const Query::Impl &d = *m_query->d;
    if (d.isNull(m_index))
        return 0;
    const unsigned char *p = d.data(m_index);
    const FieldInfo &f = info();
    switch (f.type) {
    case ColumnType::Float:
        return get<float>(p);
    case ColumnType::Double:
        return get<double>(p);
    case ColumnType::Numeric: {
        const qint64 raw = scaledRaw(d.sqlTypes[size_t(m_index)], p);
        // The result is the nearest double, not the exact decimal; asCurrency() is the one for
        // exact amounts.
        return double(raw) / double(pow10(f.scale));
    }
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::Boolean:
        return double(asInt64());
    case ColumnType::Date:
    case ColumnType::Time:
    case ColumnType::DateTime:
        return asTDateTime().value();
    case ColumnType::String:
    case ColumnType::FixedString:
    case ColumnType::TextBlob: {
        bool ok = false;
        // A decimal comma is accepted, so "12,5" gives 12.5. Thousands separators are not:
        // "1.234,5" becomes "1.234.5" and raises.
        const double v = asString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            conversionError(f, "número");
        return v;
    }
    default:
        conversionError(f, "número");
    }
}

QDateTime Field::asDateTime() const
{
    const Query::Impl &d = *m_query->d;
    if (d.isNull(m_index))
        return {};
    const unsigned char *p = d.data(m_index);
    const FieldInfo &f = info();
    switch (f.type) {
    case ColumnType::Date:
        return QDateTime(toDate(get<ISC_DATE>(p)), QTime(0, 0));
    case ColumnType::Time:
        // A time alone has no day, so it is placed on TDateTime's epoch day.
        return QDateTime(TDateTime::epoch(), toTime(get<ISC_TIME>(p)));
    case ColumnType::DateTime: {
        const auto ts = get<ISC_TIMESTAMP>(p);
        return QDateTime(toDate(ts.timestamp_date), toTime(ts.timestamp_time));
    }
    case ColumnType::String:
    case ColumnType::FixedString: {
        const QDateTime dt = parseDateTime(asString());
        if (!dt.isValid())
            conversionError(f, "data");
        return dt;
    }
    case ColumnType::Float:
    case ColumnType::Double:
        return TDateTime(asDouble()).toDateTime();
    default:
        conversionError(f, "data");
    }
}

QDate Field::asDate() const
{
    // A date column's day as it is stored, without the local clock's date and time around it.
    const Query::Impl &d = *m_query->d;
    if (!d.isNull(m_index) && info().type == ColumnType::Date)
        return toDate(get<ISC_DATE>(d.data(m_index)));
    // Other types go through asDateTime(), so a timestamp loses its time and a NULL gives an
    // invalid date.
    return asDateTime().date();
}

// Not through QDateTime::isValid(): a local time skipped by a daylight-saving change is "invalid" there
// but is a value all the same.
QTime Field::asTime() const
{
    // NULL is tested on the column itself, because an invalid QDateTime would not tell it from a
    // skipped local time.
    return isNull() ? QTime() : asDateTime().time();
}

TDateTime Field::asTDateTime() const
{
    if (isNull())
        return TDateTime();
    const QDateTime dt = asDateTime();
    // Passes date and time separately, so a skipped local time still keeps the value that was
    // stored.
    return TDateTime::fromDateTime(dt.date(), dt.time());
}

bool Field::asBoolean() const
{
    const Query::Impl &d = *m_query->d;
    if (d.isNull(m_index))
        return false;
    const FieldInfo &f = info();
    switch (f.type) {
    case ColumnType::Boolean:
        return *d.data(m_index) != 0;
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::Numeric:
        return asCurrency() != Currency();
    case ColumnType::String:
    case ColumnType::FixedString: {
        const QString t = asString().trimmed().toUpper();
        // The comparison ignores case and outer blanks. Other texts, such as "N" or an empty one,
        // read as false without an error.
        return t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("S") ||
               t == QLatin1String("Y") || t == QLatin1String("1");
    }
    default:
        conversionError(f, "lógico");
    }
}

namespace {

// A number kept as a variant still reads as text (the plain form, "18.5") and as a double where a
// caller asks the variant for them.
void registraConversoesCurrency()
{
    // The static initializer runs once per process, even with several threads, so the converters
    // are not registered again on later calls.
    static const bool registradas = [] {
        // A raw value always has four decimals, hence the fixed scale: raw 185000 gives "18.5".
        QMetaType::registerConverter<Currency, QString>(
            [](const Currency &c) { return scaledToText(c.raw(), 4); });
        QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
        return true;
    }();
    (void)registradas;
}

} // namespace

QVariant Field::asVariant() const
{
    // Must come first: the typed reads below turn a NULL into 0, false or an empty text, and the
    // variant would then look like a real value.
    if (isNull())
        return {};
    switch (info().type) {
    case ColumnType::Numeric:
        // An exact number, never a text whose decimal point the reader would take for its own format.
        if (info().scale <= 4) {
            // The converters must be registered before anyone asks the variant for text or a
            // double, so this is done just before the first such variant is handed out.
            registraConversoesCurrency();
            return QVariant::fromValue(asCurrency());
        }
        // Currency keeps four decimals, so a finer scale goes out as a double: 1.234567 keeps its
        // last digits, at the price of binary precision.
        return asDouble();
    case ColumnType::String:
    case ColumnType::FixedString:
    case ColumnType::TextBlob:
        return asString();
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return asInt64();
    case ColumnType::Float:
    case ColumnType::Double:
        return asDouble();
    case ColumnType::Date:
        return asDate();
    case ColumnType::Time:
        return asTime();
    case ColumnType::DateTime:
        return asDateTime();
    case ColumnType::Boolean:
        return asBoolean();
    case ColumnType::Blob:
        return asBytes();
    case ColumnType::Null:
    case ColumnType::Unknown:
        break;
    }
    return {};
}

} // namespace tavil::platform::db
