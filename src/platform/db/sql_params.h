#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {

// An SQL text with its ":NAME" markers turned into "?".
struct ParsedSql
{
    QString sql;           // the text sent to the server
    QStringList positions; // the parameter name of each "?", in order, upper case (a name may repeat)
    QStringList names;     // each distinct name once, in order of first use, upper case
};

// Finds ":NAME" markers (a letter or "_" after the colon, then letters, digits, "_" or "$") outside
// string literals, quoted identifiers and comments. Texts that declare routine bodies (CREATE/ALTER/
// RECREATE of PROCEDURE, TRIGGER, FUNCTION, PACKAGE) are left as they are, since their ":name" are the
// body's variables; in EXECUTE BLOCK only the header before the body's AS holds parameters.
ParsedSql parseSqlParams(const QString &sql);

// True for a plain SQL identifier that the code may put into a statement's text: a letter, then letters,
// digits, "_" or "$", at most 63 characters.
bool isPlainIdentifier(const QString &name);

} // namespace tavil::platform::db
