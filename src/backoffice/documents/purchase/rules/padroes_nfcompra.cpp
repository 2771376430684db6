/*
 * Hands out one record by reference, created on the first call, so what one caller writes the next
 * one reads.
 */
#include "backoffice/documents/purchase/rules/padroes_nfcompra.h"

namespace tavil::backoffice::purchase_form {

TPadroesNFCompra &PadroesNFCompra()
{
    static TPadroesNFCompra padroes;
    return padroes;
}

} // namespace tavil::backoffice::purchase_form
