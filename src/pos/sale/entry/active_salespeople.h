#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The salespeople a sale may be opened for: the active employees in the salesperson role.
namespace tavil::pos {

struct TVendedorAtivo
{
    int id = 0;
    QString nome; // trimmed
};

// The active employees (TB_FUNCIONARIO, STATUS "A") with role 2 of a system role, by name.
QList<TVendedorAtivo> VendedoresAtivos(platform::db::Connection &conexao);

} // namespace tavil::pos
