#pragma once

#include <stdexcept>
#include <vector>

#include <QString>

namespace tavil::platform::db {

// The one error type of the data layer. Every failure reported by the Firebird client (and every misuse
// of this layer, such as an unknown parameter or field name) is raised as a DbError.
//
// message(): the engine's full text, one line per status entry, joined with "\n", as the engine's own
// tools print it ("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 9").
// Callers that look for words in it use contains(), which ignores case ("DEADLOCK" finds "deadlock").
class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, std::vector<long> gdsCodes = {}, int sqlCode = 0, QString sqlState = {});

    const QString &message() const { return m_message; }
    // The error codes of the status vector (isc_* numbers), the first being the main one. Empty for
    // errors raised by this layer itself.
    const std::vector<long> &gdsCodes() const { return m_codes; }
    long gdsCode() const { return m_codes.empty() ? 0 : m_codes.front(); }
    bool hasCode(long code) const;
    int sqlCode() const { return m_sqlCode; }
    const QString &sqlState() const { return m_sqlState; }

    // Case-insensitive search in the message.
    bool contains(const QString &text) const;

    // The connection to the database is gone (network failure, server or database shut down,
    // attachment killed): the caller may close and reopen the connection.
    bool isLostConnection() const;
    // A write conflict with another transaction (deadlock, update conflict, lock conflict or timeout).
    bool isDeadlock() const;
    // A unique or primary key violation.
    bool isUniqueViolation() const;
    // A write tried inside a read-only transaction.
    bool isReadOnlyViolation() const;
    // The statement was stopped by Connection::cancelOperation.
    bool isCancelled() const;

private:
    QString m_message;
    std::vector<long> m_codes;
    int m_sqlCode = 0;
    QString m_sqlState;
};

// True when `message` holds `text`, ignoring case: the form callers use on error texts.
bool errorTextContains(const QString &message, const QString &text);

} // namespace tavil::platform::db
