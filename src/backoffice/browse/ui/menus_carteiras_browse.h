#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The wallet sub-menus of the "Arquivo" menus, rebuilt each time the menu opens: "Boleto de Cobrança" of the
// receivables (the wallets a boleto can be issued on) and "Configuração de Boleto de Cobrança" of the bank
// accounts (the account's wallets, a separator and the bank's wallets still to create). Each item carries its
// wallet in the property "Tag" and hands it to the main window.
class TMenusCarteirasBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
};

} // namespace tavil::backoffice
