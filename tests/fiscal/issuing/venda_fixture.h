#pragma once

#include "../../platform/xml/certificado_teste.h"
#include "support/test_database.h"

namespace tavil::testes::issuing {

// The fixture sale 100 (number 123, series 1, 2025-03-05): two items (CST 00 and 60), three instalments,
// a carrier and a card payment, an issuer in SP and a consumer customer; the NF-e parameters with the
// test certificate as a PFX file. `itensExtras` more items of the first product (for the benchmark).
void PreparaVendaExemplo(test::TestDatabase &tdb, const CertificadoTeste &cert, int itensExtras = 0);
// The same on the database of `c` (another server's).
void PreparaVendaExemplo(platform::db::Connection &c, const CertificadoTeste &cert, int itensExtras = 0);

// The store's entry document of purchase 200 (number 124, series 1) from a rural producer of Paraná: its
// NF-e row 300 (TIPO "0"), as the purchase save writes it.
void PreparaCompraProdutorPR(platform::db::Connection &c);

// A pending copy of the fixture sale (sale 100, its items, carrier, payment and NF-e row) as sale `idVenda`,
// number `numero` of series 1.
void CopiaVendaExemplo(platform::db::Connection &conexao, int idVenda, int numero);

} // namespace tavil::testes::issuing
