#pragma once

#include <QString>

#include "fiscal/nfe/model/nfe_document_tree.h"

// Documents printed by the DANFE tests: an authorised NF-e of the writer tests' company, and the
// variations the text rules and layouts are checked on.
namespace tavil::testes::danfe {

using fiscal::TNFe;

// Number 123, series 1, production, authorised (protocol 135240000012345 of 15/03/2024 10:21:05),
// `itens` items, totals summed, one cash payment.
TNFe NFeAutorizada(int itens = 1);
// The same with the key and the protocol's key rebuilt after the header changed.
void RefazChave(TNFe &nfe);
// An NFC-e (model 65) with its QR-code text, a recipient with CPF and address.
TNFe NFCeAutorizada();

} // namespace tavil::testes::danfe
