#pragma once

namespace tavil::pos::shipay {

// Installs the ShiPay windows in the form registry ("TFPagShipay", "TFConfigShiPay", "TFTransacoesShiPay",
// "TFApresetacaoShipay"), on the main connection.
void InstalaFormulariosShiPay();

} // namespace tavil::pos::shipay
