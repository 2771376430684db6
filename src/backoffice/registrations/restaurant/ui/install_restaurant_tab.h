#pragma once

namespace tavil::backoffice {

// Installs the "Restaurante" tab in every product form made afterwards (only while the restaurant module
// is on).
void InstalaAbaRestaurante();

} // namespace tavil::backoffice
