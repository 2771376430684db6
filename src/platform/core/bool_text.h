#pragma once

#include <QString>

// The program-wide texts of the boolean values: "True"/"False" until the program sets its own (the back
// office sets "SIM"/"NÃO" at start-up).
namespace tavil::platform {

void DefineTextosBooleanos(const QString &falso, const QString &verdadeiro);
// The text of the value: the program's texts, or "-1"/"0" without them (`usaTextos` false).
QString BoolToStr(bool valor, bool usaTextos = true);

} // namespace tavil::platform
