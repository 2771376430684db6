#pragma once

// The writers of one sale's document rows that the issue calls while it sends, each in the caller's
// transaction: the NFC-e row's access key, the sale's link to the offline contingency it was issued in, the
// NFC-e row's mark of a stock movement still to make, and the SAT record's open device session.

#include <optional>

#include <QString>

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The access key of the sale's NFC-e row.
void GravaChaveNFCe(platform::db::Transaction &transacao, int idNFVenda, const QString &chave);
// The sale issued in offline contingency `idContingencia`.
void GravaVinculoContingencia(platform::db::Transaction &transacao, int idNFVenda, int idContingencia);
// The NFC-e row's mark of an authorised document whose stock movement failed and is still to make.
void MarcaEstoquePendenteNFCe(platform::db::Transaction &transacao, int idNFVenda, bool pendente);
// The device session the SAT record of the sale waits on (none: the session is over).
void GravaSessaoSAT(platform::db::Transaction &transacao, int idNFVenda, std::optional<int> sessao);

} // namespace tavil::pos
