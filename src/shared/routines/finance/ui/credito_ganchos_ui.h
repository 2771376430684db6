#pragma once

namespace tavil::shared {

// Connects the store-credit routines to their windows: the receipt printer (one TdmRelReciboCredCli that
// lives until the program ends; the A4 receipt) and the PIX key chooser (TFApresentaChavePIX).
void InstalaGanchosCredito();

} // namespace tavil::shared
