#pragma once

#include <cstdint>

#include <QString>

#include "platform/core/convert_error.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// Texts of numbers, dates and times in the system's fixed Brazilian forms, whatever the machine's locale:
// short date "dd/mm/yyyy", long time "hh:nn:ss", date separator "/", time separator ":", decimal
// separator "," and thousands separator ".".
namespace tavil::platform {

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandSeparator = u'.';
inline constexpr QChar DateSeparator = u'/';
inline constexpr QChar TimeSeparator = u':';
inline constexpr const char16_t *ShortDateFormat = u"dd/mm/yyyy";
inline constexpr const char16_t *LongDateFormat = u"dddd, d' de 'mmmm' de 'yyyy";
inline constexpr const char16_t *ShortTimeFormat = u"hh:nn";
inline constexpr const char16_t *LongTimeFormat = u"hh:nn:ss";

// Day and month names as the Brazilian regional settings give them (index 1..7 from Sunday, 1..12).
QString ShortDayName(int dayOfWeek);
QString LongDayName(int dayOfWeek);
QString ShortMonthName(int month);
QString LongMonthName(int month);

// --- numbers --------------------------------------------------------------------------------------

// Formats a number with a display mask: "0" digit, "#" optional digit, "." the decimal point (written
// ","), "," anywhere asks for thousands grouping (written "."), "E+"/"E-"/"e+"/"e-" followed by "0"s
// for scientific form, text in single or double quotes and any other character copied as it stands,
// and up to three sections "positive;negative;zero" (an empty section falls back to the first).
// The value is rounded half away from zero on its decimal expansion (doubles are taken at 15
// significant digits, so 2.675 formats as "2,68" with "0.00"); a value that rounds to zero is shown
// as zero, without a minus sign. An empty mask gives FloatToStr.
QString FormatFloat(const QString &mask, double value);
QString FormatFloat(const QString &mask, Currency value);
inline QString FormatCurr(const QString &mask, Currency value)
{
    return FormatFloat(mask, value);
}

// Shortest general form: up to 15 significant digits (19 for Currency), no thousands separator,
// scientific ("1,5E20", "1E-6") only when the fixed form would not fit.
QString FloatToStr(double value);
QString CurrToStr(Currency value);

// Parsing. Numbers: optional blanks, a sign, digits with "," as the decimal separator and an optional
// exponent ("1,5E3"); no thousands separators. Integers: optional leading blanks, a sign, decimal
// digits or hexadecimal after "$" / "0x". The Try forms return false and leave *out alone on failure;
// the plain forms throw EConvertError; the Def forms return the default.
bool TryStrToFloat(const QString &text, double *out);
// Money texts are read exactly: digits past the fourth decimal are rounded half away from zero (or by
// `mode`), and a value beyond the money range is refused like any other bad text.
bool TryStrToCurr(const QString &text, Currency *out);
bool TryStrToCurr(const QString &text, Currency *out, RoundingMode mode);
bool TryStrToInt(const QString &text, int *out);
bool TryStrToInt64(const QString &text, std::int64_t *out);
double StrToFloat(const QString &text);
Currency StrToCurr(const QString &text);
int StrToInt(const QString &text);
std::int64_t StrToInt64(const QString &text);
double StrToFloatDef(const QString &text, double defaultValue);
Currency StrToCurrDef(const QString &text, Currency defaultValue);
int StrToIntDef(const QString &text, int defaultValue);
std::int64_t StrToInt64Def(const QString &text, std::int64_t defaultValue);

// --- dates and times ------------------------------------------------------------------------------

// Formats a date-time with a mask: d dd ddd dddd ddddd(short date) dddddd(long date), m mm mmm mmmm
// (minutes when right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t (short time) tt (long time),
// c (short date, and the long time when not midnight), am/pm a/p ampm (12-hour clock), "/" and ":",
// quoted literals; other characters stand as written. An empty mask is "c".
QString FormatDateTime(const QString &mask, TDateTime value);

QString DateToStr(TDateTime value);     // "dd/mm/yyyy"
QString TimeToStr(TDateTime value);     // "hh:nn:ss"
QString DateTimeToStr(TDateTime value); // "dd/mm/yyyy", plus " hh:nn:ss" when the time is not midnight

// Dates "d/m/y" or "d/m" (this year); a year of one or two digits falls in the 100 years that start
// 50 years before this year. Times "h:n", "h:n:s", "h:n:s,z" (or ".z"), optionally followed by AM/PM.
// Date-times: a date, optionally followed by blanks and a time, or a time alone.
bool TryStrToDate(const QString &text, TDateTime *out);
bool TryStrToTime(const QString &text, TDateTime *out);
bool TryStrToDateTime(const QString &text, TDateTime *out);
TDateTime StrToDate(const QString &text);
TDateTime StrToTime(const QString &text);
TDateTime StrToDateTime(const QString &text);
TDateTime StrToDateDef(const QString &text, TDateTime defaultValue);
TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue);
TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue);

} // namespace tavil::platform
