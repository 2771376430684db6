#pragma once

#include <QString>

namespace tavil::platform {

// The program folder (tavil.ini, logs, templates): the executable's folder, unless the environment
// variable TAVIL_DIR names another. Always without a trailing separator.
QString programFolder();

// Overrides the program folder for this process (tests); an empty text restores the rule above.
void setProgramFolder(const QString &folder);

} // namespace tavil::platform
