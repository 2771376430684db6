#pragma once

#include <QByteArray>

#include "standins/sefaz_regras_valores.h"

struct _xmlNode;

namespace tavil::test {

// The authority's rules on what one NFe element as received declares, apart from its arithmetic: a
// complement or return without its reference (254, 321), a return paid (871), a return CFOP outside a
// return and another CFOP in one (328, 327); an NFC-e that is not internal (707), an interstate
// operation to the issuer's own state (772) and an item's CFOP of another destination than idDest's (733,
// 732); the NF-e's billing group (895, 896, 857, 894, 867, 872);
// the NFC-e's items (740, 741, 766, 383, 742, 743) and transport (753, 754). Read from the XML alone.
SefazRecusa RegrasDoDocumentoNFe(const _xmlNode *nfe);
// The same over a document's text (an NFe element, or a text that holds one, such as nfeProc).
SefazRecusa RegrasDoDocumentoNFe(const QByteArray &xml);

} // namespace tavil::test
