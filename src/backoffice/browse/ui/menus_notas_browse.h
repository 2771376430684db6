#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The sale and purchase invoice modules' entries their installed actions do (printing, DANFE, the entry
// and return invoices) and their fixed period filters ("Do dia", "Últimas", "Todas").
class TMenusNotasBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
};

} // namespace tavil::backoffice
