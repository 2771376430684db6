#pragma once

#include <stdexcept>

#include <QString>

namespace tavil::platform {

// A text that is not a number, date or time in the expected form. The messages keep the wording that
// the global exception handler recognises ("'x' is not a valid floating point value", "... date" ...).
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tavil::platform
