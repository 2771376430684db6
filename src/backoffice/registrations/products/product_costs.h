#pragma once

#include "backoffice/registrations/products/product_checks.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Recalcular custo médio do produto": an employee with restricted rights on the stock module is asked
// for the supervisor's password first; the current goods row's average cost is replayed by the database
// from 0 and, when it differs, the user is asked whether to take it. True when PRC_MEDIO changed in the
// record (the save stores it).
bool RecalculaCustoMedioProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                const QString &permissoesEstoque, TInteracaoProduto &interacao);

} // namespace tavil::backoffice
