#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The receivables' and payables' entries whose work the finance subsystem installs: receiving and paying,
// their reversals and receipts, the bearers, the automatic receiving, the boletos of the marked
// receivables, the printed documents, the collection e-mail and the SMS reminder of the current receivable;
// and the customer's or supplier's history, the totals of the marked accounts and the status filters of both
// lists.
class TMenusContasBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
};

} // namespace tavil::backoffice
