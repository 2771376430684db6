/*
 * Sorts an engine failure into the kinds callers react to, such as a lost connection or a write
 * conflict, by looking for known codes among those the error carries. An error built from a
 * message alone has no codes, so the code tests are false for it.
 */
#include "platform/db/db_error.h"

#include <algorithm>

#include <ibase.h>
#include <iberror.h>

namespace tavil::platform::db {

DbError::DbError(const QString &message, std::vector<long> gdsCodes, int sqlCode, QString sqlState)
    : std::runtime_error(message.toStdString()), m_message(message), m_codes(std::move(gdsCodes)),
      m_sqlCode(sqlCode), m_sqlState(std::move(sqlState))
{
}

// Searches the whole list, not just the main code, since the telling code may come later, as an
// update conflict listed after a deadlock.
bool DbError::hasCode(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DbError::contains(const QString &text) const
{
    return errorTextContains(m_message, text);
}

bool DbError::isLostConnection() const
{
    static const long lost[] = {isc_network_error,      isc_net_read_err,   isc_net_write_err,
                                isc_lost_db_connection, isc_conn_lost,      isc_att_shutdown,
                                isc_shutdown,           isc_net_connect_err};
    return std::any_of(std::begin(lost), std::end(lost), [this](long c) { return hasCode(c); });
}

bool DbError::isReadOnlyViolation() const
{
    return hasCode(isc_read_only_trans);
}

bool DbError::isCancelled() const
{
    return hasCode(isc_cancelled);
}

// The text test still recognises a conflict whose message says "deadlock" when none of the listed
// codes is present.
bool DbError::isDeadlock() const
{
    return hasCode(isc_deadlock) || hasCode(isc_update_conflict) || hasCode(isc_lock_conflict) ||
           hasCode(isc_lock_timeout) || contains(QStringLiteral("deadlock"));
}

bool DbError::isUniqueViolation() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool errorTextContains(const QString &message, const QString &text)
{
    return message.contains(text, Qt::CaseInsensitive);
}

} // namespace tavil::platform::db
