#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// A lot of a product as the sale offers it (TB_LOTE); `validade` is null when the lot has no expiry.
struct TLoteProduto
{
    int id = 0;
    QString numero;
    QDate validade;
    int idProduto = 0;
    platform::Currency quantidade;
};

// Which of a product's lots are read, and in which order.
struct TFiltroLotes
{
    // Only lots with a quantity left and not expired on the server's date (a lot without expiry is kept).
    bool somenteDisponiveis = false;
    // The latest expiry first (lots written off by hand); otherwise the soonest first.
    bool validadeDecrescente = false;
};

// The product's lots by expiry.
std::vector<TLoteProduto> LotesDoProduto(platform::db::Connection &conexao, int idProduto,
                                         const TFiltroLotes &filtro);

} // namespace tavil::pos
