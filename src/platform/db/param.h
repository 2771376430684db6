#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::platform::db {

// The value bound to one ":NAME" of a query. A parameter that was never set is sent as NULL.
// Each setter sends the value in its own exact type and the server converts it to the column's type
// (a Currency goes as a NUMERIC with four decimals, so NUMERIC/DECIMAL columns get it exactly).
class Param
{
public:
    enum class Kind {
        Null,
        String,
        Integer,
        Currency,
        Double,
        Date,
        Time,
        DateTime,
        Boolean,
        TextBlob,
        Blob
    };

    explicit Param(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }

    void setNull() { m_kind = Kind::Null; }
    void setString(const QString &value); // an empty text is sent as '' (not NULL)
    void setInteger(qint64 value);
    void setCurrency(Currency value);
    void setDouble(double value);
    void setDate(const QDate &value);         // an invalid date is NULL
    void setTime(const QTime &value);         // an invalid time is NULL
    void setDateTime(const QDateTime &value); // the wall-clock date and time; invalid is NULL
    void setDateTime(TDateTime value);
    void setBoolean(bool value); // BOOLEAN columns get it as such, numeric ones as 1/0
    void setTextBlob(const QString &value);
    void setBlob(const QByteArray &value);

    // Stored value (by kind).
    const QString &text() const { return m_text; }
    const QByteArray &bytes() const { return m_bytes; }
    qint64 integer() const { return m_int; }
    double real() const { return m_double; }
    const QDate &date() const { return m_date; }
    const QTime &time() const { return m_time; }

private:
    QString m_name;
    Kind m_kind = Kind::Null;
    QString m_text;
    QByteArray m_bytes;
    qint64 m_int = 0;
    double m_double = 0;
    QDate m_date;
    QTime m_time;
};

} // namespace tavil::platform::db
