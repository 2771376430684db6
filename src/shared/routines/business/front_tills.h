#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// A till of the store's front (TB_PDV with REGIME 'F') and the employee it is given to.
struct TCaixaFrente
{
    int id = 0;
    int idFuncionario = 0; // 0 when none is given
    QString funcionario;   // the employee's name, trimmed; empty when TB_FUNCIONARIO has none for it
    bool temFuncionario = false;
    bool ativo = false; // STATUS 'A'
};

// The front tills by number; with `soAtivos`, only the active ones.
QList<TCaixaFrente> CaixasFrente(platform::db::Connection &conexao, bool soAtivos);

} // namespace tavil::shared
