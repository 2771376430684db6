#pragma once

#include <QString>

namespace tavil::shared {

// False when the text holds a character refused in texts bound for XML (" & < > | ¢ £ § ¨ ª ¬ ° ² ³ ¹ º ×).
// Characters above U+00FF pass.
bool ValidaCaracteresTexto(const QString &texto);
// One of those characters.
bool CaractereRecusadoTexto(QChar c);

} // namespace tavil::shared
