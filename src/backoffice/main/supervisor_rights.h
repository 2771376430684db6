#pragma once

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// The supervisor (employee 0) has complete access with reports ("11110000") in every module of the back
// office: the modules without a TB_FUNC_MODULO row of employee 0 get one; rows already there are kept as
// they are. Runs in a transaction of its own, committed; answers how many rows it added. Database errors
// reach the caller; a database without the table is left alone (0).
int GaranteDireitosSupervisor(platform::db::Connection &conexao);

} // namespace tavil::backoffice
