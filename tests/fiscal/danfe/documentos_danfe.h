#pragma once

#include <QString>

#include "fiscal/nfe/model/nfe_document_tree.h"

namespace tavil::fiscal {
class TFscNFe;
class TFscNFeDANFEFR;
} // namespace tavil::fiscal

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
// Links the DANFE component to the NF-e one, its PDFs into `pasta`, the portrait layout, no preview
// (with the application the engine measures texts with).
void PreparaDanfe(fiscal::TFscNFeDANFEFR &danfe, fiscal::TFscNFe &nfe, const QString &pasta);

} // namespace tavil::testes::danfe
