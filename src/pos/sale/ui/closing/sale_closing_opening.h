#pragma once

#include <functional>

#include "pos/sale/ui/closing/closing_hub_form.h"

class QDialog;

namespace tavil::pos {
class TFormPrincipal;
class TVendaPdv;
} // namespace tavil::pos

// F3 on the sale screen with a sale rung up: a sale of 0 is offered for discarding; otherwise the advances
// are checked, the payments emptied, the header's discounts (and, unless the sale is reopened, freight,
// insurance and expenses) zeroed, the day's promotions and the wholesale prices applied (not to a CFOP 5949
// shipment tied to a receivable; an accepted payment-restricted promotion restricts the hub to cards) and
// the closing hub shown modally. Leaving the hub puts the screen's total
// back to what the items give.
namespace tavil::pos::fechamento {

struct TAberturaFechamento
{
    TGanchosFechamento ganchos;
    std::function<int(QDialog &)> executaModal = [](QDialog &d) { return d.exec(); };
    // How the receipt reaches the customer, as chosen before the closing (the sale screen's "Cliente"): the
    // hub starts from it and hands its own choices back when it closes.
    TDadosEnvio *envio = nullptr;
    // Finishing straight after a restaurant import: the customer step and the CFOP 5949 rules are skipped.
    bool importacaoDireta = false;
};

// False when nothing was shown (no open sale, the advances refused) or the zero sale was discarded.
bool FinalizaVendaTela(TFormPrincipal &tela, TVendaPdv &venda, bool rapido, const TAberturaFechamento &abertura);

} // namespace tavil::pos::fechamento
