#pragma once

#include "platform/core/scramble.h"

// The reversible, digits-only form in which passwords are stored lives in platform/core (the INI-secret
// cipher reads it too); the routines keep their names here.
namespace tavil::shared {

using platform::DesembaralhaTexto;
using platform::EmbaralhaTexto;

} // namespace tavil::shared
