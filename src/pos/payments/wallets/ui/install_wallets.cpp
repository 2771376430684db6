/*
 * Ties each ShiPay window's name to a function that creates it, so that other code can open the
 * window by name.
 */
#include "pos/payments/wallets/ui/install_wallets.h"

#include "pos/payments/wallets/ui/apresentacao_shipay.h"
#include "pos/payments/wallets/ui/config_shipay.h"
#include "pos/payments/wallets/ui/pag_shipay.h"
#include "pos/payments/wallets/ui/transacoes_shipay.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::shipay {

void InstalaFormulariosShiPay()
{
    // The name is the lookup key, so it must match the callers' text letter by letter. The
    // creators pass only the owner, which leaves the connection at its null default; ownership
    // follows Qt's parent rule.
    shared::RegistraFormulario(QStringLiteral("TFPagShipay"),
                               [](QWidget *dono) -> QWidget * { return new TFPagShipay(dono); });
    shared::RegistraFormulario(QStringLiteral("TFConfigShiPay"),
                               [](QWidget *dono) -> QWidget * { return new TFConfigShiPay(dono); });
    shared::RegistraFormulario(QStringLiteral("TFTransacoesShiPay"),
                               [](QWidget *dono) -> QWidget * { return new TFTransacoesShiPay(dono); });
    shared::RegistraFormulario(QStringLiteral("TFApresetacaoShipay"),
                               [](QWidget *dono) -> QWidget * { return new TFApresetacaoShipay(dono); });
}

} // namespace tavil::pos::shipay
