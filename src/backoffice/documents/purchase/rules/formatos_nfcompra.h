#pragma once

namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

namespace tavil::backoffice::purchase_form {

// The display and edit formats of the purchase's datasets, set each time they are (re)opened: the header's
// dates "dd/mm/yyyy", entry time "hh:nn:ss" and weights ",0.0000"; the items' unit price ",0.0000", total,
// IPI/PIS/COFINS/ICMS rates, ICMS value and base share ",0.00", ICMS base and IPI value in the price mask and
// the quantity in the quantity mask of the program; the payables' value ",0.00" and due date "dd/mm/yyyy".
void AplicaFormatosNFCompra(purchase::TDadosNFCompra &dados);

} // namespace tavil::backoffice::purchase_form
