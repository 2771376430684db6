#pragma once

#include <QString>

namespace tavil::platform::db {

// The words a user is shown for a failure of the engine to reach or open a database, read from the
// engine's text (DbError::message()): a file this user may not open, a missing file, a file that is no
// database or is cut short, a server that cannot be reached or that refuses the user. The engine's own
// (English) text is never part of them. Empty for any other failure.
QString engineFailureWords(const QString &engineText);
// engineFailureWords, or "O banco de dados não pôde ser aberto." for a failure it has no words for.
QString engineOpenFailureText(const QString &engineText);

} // namespace tavil::platform::db
