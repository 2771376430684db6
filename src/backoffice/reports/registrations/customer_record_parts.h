#pragma once

class QDate;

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

// The closing note on managerial documents pending authorisation, shown when they count as sales.
void NotaDocumentosGerenciais(platform::report::Report &r, bool exibir);

// Whether the customer's period holds sale items of both ordinary and managerial ("GR") documents (not
// cancelled or voided): their managerial lines then print grey.
bool TemDocumentosNormaisEGerenciais(platform::db::Connection &conexao, int id, const QDate &inicial,
                                     const QDate &final);

} // namespace tavil::backoffice
