#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The registration modules' own menu entries: the status filter of products, customers and suppliers, the
// fixed filters of customers and employees, the e-mail entries, the employees' extras, the registrations the
// stock and customer menus open and the stock menu's outside programs.
class TMenusCadastrosBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;

private:
    // "Ativos"/"Inativos": the status filter toggled, stored for the employee and applied.
    void alternaFiltroStatus(const QString &status);
};

} // namespace tavil::backoffice
