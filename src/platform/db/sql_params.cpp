/*
 * Turns named markers into "?" in one left-to-right pass, recording the name behind each "?" so
 * that values can be bound by position. Two anchored patterns look at the start of the text first
 * and decide whether it is scanned whole, up to a block's body, or not at all. The scan then takes
 * one token per turn and copies everything but markers unchanged. A separate check accepts names
 * fit to be written into a statement.
 */
#include "platform/db/sql_params.h"

#include <QRegularExpression>

namespace tavil::platform::db {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool declaresRoutineBody(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*(CREATE\\s+OR\\s+ALTER|CREATE|ALTER|RECREATE)\\s+(PROCEDURE|TRIGGER|FUNCTION|PACKAGE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool isExecuteBlock(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

} // namespace

ParsedSql parseSqlParams(const QString &sql)
{
    ParsedSql out;
    if (declaresRoutineBody(sql)) {
        // Both lists stay empty, so the caller sees a statement without parameters.
        out.sql = sql;
        return out;
    }
    const bool block = isExecuteBlock(sql);
    const qsizetype n = sql.size();
    out.sql.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // String literal or quoted identifier: copied whole ('' and "" are escapes inside).
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote is stepped over as a pair: in 'a'':B' the scan goes on past
                    // the middle quotes, and :B stays text.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Takes in the closing quote; an unterminated literal has j == n already, and the
            // clamp keeps it there.
            j = qMin(j + 1, n);
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        // Words are taken whole, so the AS test below cannot match inside CAST or ALIAS.
        if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i);
            out.sql += word;
            i = j;
            // The body of an EXECUTE BLOCK starts at its first AS: the rest is the server's.
            if (block && word.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
                out.sql += sql.mid(i);
                break;
            }
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 2;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // Upper-casing makes names case-insensitive: ":id + :Id" becomes "? + ?", with
            // positions ID, ID and names ID.
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            out.positions << name;
            if (!out.names.contains(name))
                out.names << name;
            out.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

// Stricter than a marker's name: ASCII only, and no leading underscore.
bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return identifier.match(name).hasMatch();
}

} // namespace tavil::platform::db
