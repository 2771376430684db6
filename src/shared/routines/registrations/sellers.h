#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

struct TVendedor
{
    int id = 0;
    QString nome;
};

// The salespeople (V_FUNC_VENDEDOR) in name order.
QList<TVendedor> Vendedores(platform::db::Connection &conexao);

} // namespace tavil::shared
