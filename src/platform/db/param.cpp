#include "platform/db/param.h"

namespace tavil::platform::db {

void Param::setString(const QString &value)
{
    m_kind = Kind::String;
    m_text = value;
}

void Param::setInteger(qint64 value)
{
    m_kind = Kind::Integer;
    m_int = value;
}

void Param::setCurrency(Currency value)
{
    m_kind = Kind::Currency;
    m_int = value.raw();
}

void Param::setDouble(double value)
{
    m_kind = Kind::Double;
    m_double = value;
}

void Param::setDate(const QDate &value)
{
    m_kind = value.isValid() ? Kind::Date : Kind::Null;
    m_date = value;
}

void Param::setTime(const QTime &value)
{
    m_kind = value.isValid() ? Kind::Time : Kind::Null;
    m_time = value;
}

void Param::setDateTime(const QDateTime &value)
{
    // A local time skipped by a daylight-saving change is an invalid QDateTime that still holds its
    // date and time: it is written as the clock read it.
    m_kind = value.date().isValid() && value.time().isValid() ? Kind::DateTime : Kind::Null;
    m_date = value.date();
    m_time = value.time();
}

void Param::setDateTime(TDateTime value)
{
    setDateTime(value.toDateTime());
}

void Param::setBoolean(bool value)
{
    m_kind = Kind::Boolean;
    m_int = value ? 1 : 0;
}

void Param::setTextBlob(const QString &value)
{
    m_kind = Kind::TextBlob;
    m_text = value;
}

void Param::setBlob(const QByteArray &value)
{
    m_kind = Kind::Blob;
    m_bytes = value;
}

} // namespace tavil::platform::db
