/*
 * Splits a text with bracketed expressions into parts and turns typed values into text under a
 * mask. parseTemplate looks up no values: it hands back names and masks, and finding the value for
 * formatValue is left to the caller. formatValue chooses the form by the value's type, with
 * dateMask or numberMask first taking off a leading kind letter. Masked doubles go through a cache
 * kept per thread, so it needs no lock.
 */
#include "platform/report/report_template.h"

#include <cstring>
#include <unordered_map>

#include <QHash>
#include <QRegularExpression>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"

namespace tavil::platform::report {

namespace {

const QRegularExpression &namePattern()
{
    // One dot and one final "#" are allowed: "Page#" and "dataset.FIELD" match, while "a.b.c",
    // "1X" and an empty name don't.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?#?$"));
    return re;
}

// "d" is not in the list: after a first "d" it may belong to the day itself, which dateMask
// settles by counting.
bool isDateMaskLetter(QChar c)
{
    return QStringLiteral("hHnNsSyYmMtTcCzZaA").contains(c);
}

// "#ddd/mm/yyyy" -> "dd/mm/yyyy", "#dhh:mm" -> "hh:mm": the leading "d" that names the kind of mask.
QString dateMask(const QString &mask)
{
    if (!mask.startsWith(u'd') || mask.size() < 2)
        return mask;
    if (isDateMaskLetter(mask.at(1)))
        return mask.mid(1);
    // Any other count leaves the mask whole: "d/m", "dd/mm" and "dddd" come back as they are.
    int ds = 0;
    while (ds < mask.size() && mask.at(ds) == u'd')
        ++ds;
    if (ds == 3) // "ddd" followed by a separator: kind letter and "dd"
        return mask.mid(1);
    return mask;
}

// The "n" goes only when a number mask character follows: "n0.00" becomes "0.00", but "nX" stays.
QString numberMask(const QString &mask)
{
    if (mask.size() >= 2 && (mask.at(0) == u'n' || mask.at(0) == u'N') &&
        QStringLiteral("#0,.").contains(mask.at(1)))
        return mask.mid(1);
    return mask;
}

// A number as a mask shows it, kept once formatted: a report formats the same quantities and prices on
// thousands of lines, and the text kept is shared by every line that shows it. The text depends only on the
// mask and the number (the separators are fixed).
QString maskedNumber(const QString &mask, double value)
{
    struct Key
    {
        QString mask;
        // Comparing the bits makes a match exact: 0.0 and -0.0 get separate entries, and a NaN
        // finds itself again, which == on doubles would not allow.
        quint64 bits;
        bool operator==(const Key &o) const { return bits == o.bits && mask == o.mask; }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &k) const noexcept { return qHash(k.mask, k.bits); }
    };
    thread_local std::unordered_map<Key, QString, KeyHash> cache;
    Key key{mask, 0};
    std::memcpy(&key.bits, &value, sizeof value);
    const auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // Texts handed out earlier survive the clearing, since each caller holds its own QString.
    if (cache.size() >= 20000) // a bound on what a long report keeps
        cache.clear();
    QString text = FormatFloat(numberMask(mask), value);
    cache.emplace(std::move(key), text);
    return text;
}

} // namespace

// Goes once from left to right, gathering literal text until an expression closes it off, so no
// literal part is empty and no two stand side by side. "Total: [VALOR #,##0.00]" gives the literal
// "Total: " and the expression VALOR with the mask ",##0.00": the first "#" only separates.
std::vector<TemplatePart> parseTemplate(const QString &text)
{
    std::vector<TemplatePart> parts;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // Without a closing bracket the rest of the text is literal.
        const int close = text.indexOf(u']', i + 1);
        if (close < 0) {
            literal += text.mid(i);
            break;
        }
        const QString inner = text.mid(i + 1, close - i - 1);
        QString name = inner.trimmed();
        QString mask;
        // The blank is part of the separator, so the "#" of "Page#" stays in the name. The mask is
        // not trimmed.
        const int hash = inner.indexOf(QStringLiteral(" #"));
        if (hash >= 0) {
            name = inner.left(hash).trimmed();
            mask = inner.mid(hash + 2);
        }
        // Only the bracket itself becomes literal and the scan resumes right after it, so in "[1
        // [X]" the inner [X] is still found as an expression.
        if (!namePattern().match(name).hasMatch()) {
            literal += u'[';
            ++i;
            continue;
        }
        if (!literal.isEmpty()) {
            parts.push_back({false, literal, QString()});
            literal.clear();
        }
        parts.push_back({true, name, mask});
        i = close + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({false, literal, QString()});
    return parts;
}

bool isSystemName(const QString &name)
{
    static const QStringList names{QStringLiteral("PAGE#"),      QStringLiteral("TOTALPAGES#"),
                                   QStringLiteral("DATE"),       QStringLiteral("TIME"),
                                   QStringLiteral("LINE#"),      QStringLiteral("PAGE"),
                                   QStringLiteral("TOTALPAGES"), QStringLiteral("LINE")};
    // The whole name is compared, in any letter case, so "dataset.DATE" is not a system name.
    return names.contains(name.toUpper());
}

bool isNumberValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        // Currency gets its type id at run time, so it can't be a case label.
        return value.metaType() == QMetaType::fromType<Currency>();
    }
}

QString formatValue(const QVariant &value, const QString &mask)
{
    // Comes first so that a null number shows as blank, not as 0.
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = value.value<Currency>();
        return mask.isEmpty() ? CurrToStr(c) : FormatFloat(numberMask(mask), c);
    }
    if (value.metaType() == QMetaType::fromType<TDateTime>()) {
        const TDateTime t = value.value<TDateTime>();
        return mask.isEmpty() ? DateTimeToStr(t) : FormatDateTime(dateMask(mask), t);
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        if (mask.isEmpty())
            return QString::number(value.toLongLong());
        // Scaled to Currency's raw units, a masked integer reaches FormatFloat without becoming a
        // double: 12 is passed as 12 * Scale.
        return FormatFloat(numberMask(mask), Currency::fromRaw(value.toLongLong() * Currency::Scale));
    case QMetaType::Double:
    case QMetaType::Float:
        return mask.isEmpty() ? FloatToStr(value.toDouble()) : maskedNumber(mask, value.toDouble());
    // Dates, times and date-times all become TDateTime, so one set of mask rules serves them.
    case QMetaType::QDate: {
        const TDateTime t = TDateTime::fromDate(value.toDate());
        return mask.isEmpty() ? DateToStr(t) : FormatDateTime(dateMask(mask), t);
    }
    case QMetaType::QTime: {
        const TDateTime t = TDateTime::fromTime(value.toTime());
        return mask.isEmpty() ? TimeToStr(t) : FormatDateTime(dateMask(mask), t);
    }
    case QMetaType::QDateTime: {
        const TDateTime t = TDateTime::fromDateTime(value.toDateTime());
        return mask.isEmpty() ? DateTimeToStr(t) : FormatDateTime(dateMask(mask), t);
    }
    // From here on the mask has no effect: booleans, byte arrays and texts ignore it.
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::QByteArray:
        return QString();
    default:
        return value.toString();
    }
}

} // namespace tavil::platform::report
