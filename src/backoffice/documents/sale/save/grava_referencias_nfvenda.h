#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace tavil::platform::db {
class Transaction;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// What a sale invoice refers to, as its save writes it (the NF-e reads it through V_NFVENDA_VINCULO).
namespace tavil::backoffice::sale_save {

// The invoice `idNFVenda` refers to the store's invoice `idNFComplementada`, which it complements ("2"),
// adjusts ("3") or returns ("4"): linked once, unless a live invoice already refers to it; `infAdicFisco`,
// when not empty, is its information for the tax authority (one row per invoice). A database error is the
// save's failure.
void GravaComplementoNFVenda(platform::db::Transaction &t, int idNFVenda, int idNFComplementada,
                             const QString &finalidade, const QString &infAdicFisco);

// The references typed by hand of the invoice `idNFVenda` (the rows of `referencias`, its
// CDSNFVENDA_VINCULO_MANUAL), each under its key (a new one takes the next of its generator), the state
// stored as its numeric code; those marked "D" deleted. Answers the row number and key of each new one.
std::vector<std::pair<int, int>>
GravaReferenciasManuaisNFVenda(platform::db::Transaction &t, int idNFVenda,
                               platform::dataset::ClientDataSet &referencias);

} // namespace tavil::backoffice::sale_save
