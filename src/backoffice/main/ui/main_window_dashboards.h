#pragma once

// Installs the dashboards in the form registry with the main window's context: the logged-in employee,
// the cash account, the quantity mask, the screen size the main window uses, its dashboardAtivo,
// bIniciou and bdeactive, and its menu items' state (the classic dashboard's areas). A dashboard made
// for an owner outside a main window gets the default context.
namespace tavil::backoffice {

void InstalaDashboardsJanelaPrincipal();

} // namespace tavil::backoffice
