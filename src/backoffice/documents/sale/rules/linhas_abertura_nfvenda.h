#pragma once

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::backoffice::sale {
struct TDadosNFVenda;
}

// The lines of a recorded invoice as the window opens it (for a change or a clone).
namespace tavil::backoffice::sale_form {

class TValorUnitarioAbertura;

// What the loading of the lines leaves for the header.
struct TLinhasAbertura
{
    platform::Currency frete, seguro, desconto, despesa; // the sums of the lines
    int maiorNumero = 0;                                 // the highest NUM_ITEM
    bool cloneComLote = false;                           // a cloned line sold by lot came with quantity 0
};

// Appends every line of invoice `idNFVenda` to `cdsNFV_Item`, read in `t`, with its ICMS, IPI, ST, PIS,
// COFINS, FCP, ISS, interstate-sharing, export, weapon, observation, return and origin rows (a line saved
// again is written whole from them): "X" for a change, "I" for a clone (`clone`), whose lines sold by lot
// come with quantity 0. The unit price comes from `valorUnitario`; an invoice converted from managerial
// coupons completes its lines' ST for the customer's (`idCliente`) state and keeps their original prices.
// Each line's ICMS base before the add-ons the settings put in it goes to `memBC`.
TLinhasAbertura CarregaLinhasGravadas(sale::TDadosNFVenda &dados, platform::db::Connection &conexao,
                                      platform::db::Transaction &t, int idNFVenda, bool clone, int idCliente,
                                      TValorUnitarioAbertura &valorUnitario);

} // namespace tavil::backoffice::sale_form
