#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The registers of the store (TB_PDV) as the register form edits them: a number, a responsible employee
// and a status; registers created here always keep cash movements (regime "F").
namespace tavil::pos {

struct TCadastroCaixa
{
    bool existe = false;
    int idFuncionario = 0;
    bool ativo = true;
};

// The number a new register gets: the highest plus one, 1 for an empty table.
int ProximoNumeroCaixa(platform::db::Connection &conexao);

TCadastroCaixa LeCadastroCaixa(platform::db::Connection &conexao, int idPdv);

// Saves in one transaction: an existing register (`idPdv` > 0) gets the employee and the status (register
// 1 stays active); a new one (`idPdv` 0) is inserted active with regime "F" under the number read again
// inside the transaction. Answers the register's number; a database error propagates (rolled back).
int GravaCadastroCaixa(platform::db::Connection &conexao, int idPdv, int idFuncionario, bool ativo);

} // namespace tavil::pos
