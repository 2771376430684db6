#pragma once

#include <QVariantList>

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The "&Relatórios" items of the chart-of-accounts reports and the small listings of the modules; each
// needs its registered form (disabled with the hint until installed).
class TRelatoriosContabeisBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;

private:
    // Every listed row (every row read), in the list's order, as a map of its columns by name: what the
    // reports over the browse's rows work on (a copy: the list and its cursor are left as they are).
    QVariantList linhasListadas();
};

} // namespace tavil::backoffice
