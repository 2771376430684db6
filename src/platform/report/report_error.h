#pragma once

#include <stdexcept>

#include <QString>

namespace tavil::platform::report {

// A report that cannot be defined, prepared or written; the message is meant for the user.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tavil::platform::report
