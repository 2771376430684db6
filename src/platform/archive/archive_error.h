#pragma once

#include <stdexcept>

#include <QString>

namespace tavil::platform::archive {

// A zip file that cannot be written, read or extracted; the message is meant for the user.
class ArchiveError : public std::runtime_error
{
public:
    explicit ArchiveError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tavil::platform::archive
