#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The "&Relatórios" items of the receivables, payables, customer and cash reports of the modules; each needs
// its registered form (disabled with the hint until installed).
class TRelatoriosFinanceirosBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
};

} // namespace tavil::backoffice
