#pragma once

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// Installs the sales report forms in the form registry (by their class names), on the main connection.
void InstalaRelatoriosVendas();

} // namespace tavil::backoffice
