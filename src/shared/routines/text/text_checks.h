#pragma once

#include <QString>

namespace tavil::shared {

// False when the text holds a character refused in texts bound for XML (" & < > | ¢ £ § ¨ ª ¬ ° ² ³ ¹ º ×).
// Characters above U+00FF pass.
bool ValidaCaracteresTexto(const QString &texto);
// One of those characters.
bool CaractereRecusadoTexto(QChar c);

// A truth value as the settings store it: a non-zero integer ("1", "-1") or "true" (any case) is true;
// anything else is false.
bool TextoVerdadeiro(const QString &valor);

} // namespace tavil::shared
