#pragma once

class QDate;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice {

struct TOpcoesFicha;

// "Gerenciamento de Cobranças": the active contacts on the customer's receivables due in the period, grouped
// by receivable, on a page of their own; printed only when there is a contact (`exibir` false: hidden).
void Cobrancas(platform::report::Report &r, platform::db::Connection &conexao, int id, const TOpcoesFicha &o,
               bool exibir);

// "E-mails enviados": the e-mails sent to the customer in the period, on a page of their own; printed only
// when there is one.
void EmailsEnviados(platform::report::Report &r, platform::db::Connection &conexao, int id,
                    const TOpcoesFicha &o, bool exibir);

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

// The customer's registration date (TB_CLIENTE.DT_CADASTRO), where the record's period starts; a null date
// for an unknown customer or one registered without it.
QDate DataCadastroCliente(platform::db::Connection &conexao, int id);

} // namespace tavil::backoffice
