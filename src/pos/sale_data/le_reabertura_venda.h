#pragma once

// What the issued-sales window weighs before it reopens a recorded till sale, read from the sale's rows with
// bound values: the register movement it was rung up in, its instalments already received and the freight,
// insurance and other costs of its totals row.

#include <optional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

namespace tavil::pos {

// Whether the register movement the sale `idNFVenda` was rung up in is closed; false for a sale of no
// movement.
bool CaixaDaVendaFechado(platform::db::Connection &conexao, int idNFVenda);

// A settlement of one of the sale's instalments, with the means of the payment the instalment came from
// (MEIO_PAGTO, "17" PIX); one per settlement, so an instalment received twice counts twice.
struct TRecebimentoParcelaVendaPdv
{
    int idContaReceber = 0;
    QString meio;

    bool operator==(const TRecebimentoParcelaVendaPdv &) const = default;
};
std::vector<TRecebimentoParcelaVendaPdv> RecebimentosParcelasVenda(platform::db::Connection &conexao,
                                                                   int idNFVenda);

// The freight, insurance and other costs of the sale's totals row (TB_NFVENDA_TOT); none when the database
// has no such table or the sale no row.
struct TAcrescimosVendaPdv
{
    platform::Currency frete;
    platform::Currency seguro;
    platform::Currency outrasDespesas;

    bool operator==(const TAcrescimosVendaPdv &) const = default;
};
std::optional<TAcrescimosVendaPdv> LeAcrescimosVenda(platform::db::Connection &conexao, int idNFVenda);

} // namespace tavil::pos
