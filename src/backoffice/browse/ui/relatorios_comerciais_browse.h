#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The "&Relatórios" items of the commercial reports: commissions, ABC curves, the salesperson ranking, orders
// and quotations, pre-sales, sales by customer, the card sales and the shipping desk's deliveries and load
// list. The listed ids reach the forms as `identificadores` and the browse's filter text as
// `filtrosRelatorio`.
class TRelatoriosComerciaisBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
};

} // namespace tavil::backoffice
