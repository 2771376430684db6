#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The bank accounts' movement views ("Movimento Geral", "Movimento desta conta"), the bank movements'
// reconciliation entries and cleared/uncleared filters, and the fixed filters of the daily movement and of
// the cash.
class TMenusBancosBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
    // "Movimento desta conta": an active current account's movements ("Não há dados a exibir." without one).
    void MenuItemMovimentoDestaCtaClick();
    // The account in use set (0: every account) and the movements' module opened for it in this window's
    // place.
    void AbreMovimentoConta(int conta, const QString &banco);
};

} // namespace tavil::backoffice
