#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The post-dated cheques' "Arquivo" entries (deposit, return, settlement in cash, history, collection),
// enabled by the current cheque's state and the employee's rights, and the situation filters.
class TMenusChequesBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
};

} // namespace tavil::backoffice
