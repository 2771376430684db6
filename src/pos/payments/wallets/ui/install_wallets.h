#pragma once

namespace tavil::pos::shipay {

// Installs the ShiPay windows in the form registry ("TFPagShipay"), on the main connection.
void InstalaFormulariosShiPay();

} // namespace tavil::pos::shipay
