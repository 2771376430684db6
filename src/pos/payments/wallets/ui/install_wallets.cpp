#include "pos/payments/wallets/ui/install_wallets.h"

#include "pos/payments/wallets/ui/pag_shipay.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::shipay {

void InstalaFormulariosShiPay()
{
    shared::RegistraFormulario(QStringLiteral("TFPagShipay"),
                               [](QWidget *dono) -> QWidget * { return new TFPagShipay(dono); });
}

} // namespace tavil::pos::shipay
