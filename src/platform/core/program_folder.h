#pragma once

#include <QString>

namespace tavil::platform {

// The program folder (tavil.ini, logs, templates): the executable's folder, unless the environment
// variable TAVIL_DIR names another. Always without a trailing separator.
QString programFolder();

// Overrides the program folder for this process (tests); an empty text restores the rule above.
void setProgramFolder(const QString &folder);

// Where a file the installation ships beside its programs is found (a sibling program, the dashboard's
// "css", "js" and "fonts" folders): beside the running executable when it is there, else in the program
// folder (which TAVIL_DIR may move to a data folder). The result is the path in the executable's folder
// when it exists in neither, so a message names the place the installation puts it.
QString installedFile(const QString &name);

// Overrides the running executable's folder for installedFile (tests that run a program's body inside
// themselves: the folder of that program); an empty text restores the running executable's.
void setExecutableFolder(const QString &folder);

} // namespace tavil::platform
