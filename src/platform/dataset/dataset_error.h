#pragma once

#include <stdexcept>

#include <QString>

namespace tavil::platform::dataset {

// A dataset operation that cannot be done (wrong state, bad value for a field, a row that another
// user changed before it was written back). The text is the one shown to the user.
class DataSetError : public std::runtime_error
{
public:
    explicit DataSetError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The silent abort: ends the current operation (an event handler refusing a post, a validation step
// that already showed its own message) without any message.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace tavil::platform::dataset
