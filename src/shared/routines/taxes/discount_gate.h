#pragma once

#include "platform/core/currency.h"

// The business's own permission gates of discounts and of the supervisor role.
namespace tavil::shared {

// True when the discount may be applied: always with the gate off (SENHA_GERENTE_NFV not "S"), for a
// discount or percentage that is not positive, or up to the ceiling SENHA_GERENTE_NFV_TETO (a negative
// ceiling never asks); above it, when the supervisor confirms with the password.
bool AutorizaDescontoGerente(platform::Currency desconto, platform::Currency total);

// True when the logged-in employee is active and holds the supervisor role (5).
bool UsuarioEhSupervisor();

} // namespace tavil::shared
