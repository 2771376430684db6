#pragma once

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice {

// The natural person's further data of the customer record ("Dados Adicionais - Pessoa Física": birth,
// parents, job, income, admission, dependants, home, birthplace and spouse), dataset "ClientePF"; empty
// dates print blank. `exibir` false keeps the block hidden.
void DadosPessoaFisica(platform::report::Report &r, platform::db::Connection &conexao, int id, bool exibir);

} // namespace tavil::backoffice
