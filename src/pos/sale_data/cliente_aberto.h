#pragma once

// The open sale's customer: the registered customer the header names and the consumer the receipt names
// (the recorded value's `TConsumidorVendaPdv`), with what only the open sale keeps beside them.

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos {

struct TClienteAberto : TConsumidorVendaPdv
{
    int idCliente = 0;     // the registered customer (0: none); the header's customer
    int idCashback = 0;    // the customer's cash-back programme (0: none)
    QString celular;       // where the receipt's link is sent
    bool atacado = false;  // buys at wholesale prices
    QString perfilDeRisco; // the customer's risk letter as registered ("S": no sale on term)

    bool deRisco() const { return perfilDeRisco.trimmed() == QLatin1String("S"); }

    bool operator==(const TClienteAberto &) const = default;
};

} // namespace tavil::pos
