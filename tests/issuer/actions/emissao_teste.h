#pragma once

#include <QString>

#include "../../fiscal/issuing/venda_fixture.h"

namespace tavil::test {
class SefazStandIn;
class TestPki;
} // namespace tavil::test

namespace tavil::testes {

// The fixture sale ready to be issued against the stand-in: the main connection set, the sale prepared,
// the correction letters, cancellations and conversions emptied, the data folder as program folder (its
// log/ cleared), the NF-e settings pointed at the stand-in, the sale's fiscal operations moving stock, stock
// on hand and series 1 of model 55 with next number 130. The data folder.
QString PreparaEmissaoNFe(test::TestDatabase &tdb, const CertificadoTeste &cert, const test::TestPki &pki,
                          const test::SefazStandIn &sefaz, const QString &schemas);

} // namespace tavil::testes
