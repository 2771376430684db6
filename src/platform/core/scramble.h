#pragma once

#include <QString>

// The reversible, digits-only form in which passwords are stored (tavil.ini PASSWORD / PASSWORDS,
// service passwords among the parameters, employees' passwords). It keeps a password from being read
// at a glance; it is not a cipher.
namespace tavil::platform {

// One five-character piece per character, the piece of the last character first: the value
// code x 37 - 11 x position (1-based), zero-filled to five characters with a minus sign in front
// ("-0123"). Exact for texts whose characters are below U+0A8E and that are shorter than about 900
// characters (every typed password). An empty text gives an empty text.
QString EmbaralhaTexto(const QString &texto);

// The inverse. Characters beyond the last whole piece are ignored; a text shorter than one piece
// gives an empty text; a damaged piece stops the reading and the characters restored so far (the end
// of the plain text) are returned. Never throws.
QString DesembaralhaTexto(const QString &texto);

} // namespace tavil::platform
