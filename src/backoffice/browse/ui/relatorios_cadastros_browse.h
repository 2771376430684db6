#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The "&Relatórios" items of the registration modules that open a report on the current record or on the
// whole table: the customer's history, contacts, birthdays, agreements, e-mails sent and renegotiations, the
// price changes of the products, and the salary and discount totals of the employees and discounts. Each
// report waits in the form registry; an item whose report is not installed stays disabled.
class TRelatoriosCadastrosBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
};

} // namespace tavil::backoffice
