#pragma once

// The sale rows of a voided document number: the sale that carries a number, the placeholder a voided
// number leaves (a header with STATUS "X" and no items) and its writing, in the caller's transaction.

#include <QString>

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

// The first sale (by key) that carries number `numero` of the series and model; 0 when none.
int VendaComNumero(platform::db::Transaction &transacao, int numero, const QString &serie,
                   const QString &modelo);

// Whether the sale `idNFVenda` is the placeholder of a voided number: its header voided ("X") with no item.
bool VendaInutilizadaSemItens(platform::db::Transaction &transacao, int idNFVenda);

// Writes the placeholder of the voided number `numero` of the series and model under the key `idNFVenda`:
// a voided header of today, without customer, nature, items or payments.
void GravaVendaInutilizada(platform::db::Transaction &transacao, int idNFVenda, int numero,
                           const QString &serie, const QString &modelo);

} // namespace tavil::pos
