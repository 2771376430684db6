#pragma once

#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The card administrators without widgets (TB_CARTAO_ADMINISTRADORA): the customer that stands for each
// one (found by code, by document or by the start of the name), the checks of a save, the writer and the
// tables whose rows forbid a delete. Every value is bound.
namespace tavil::backoffice {

// A customer found for an administrator.
struct TClienteAdministradora
{
    int id = 0;
    QString nome;
    QString cpfCnpj; // as stored (laid out or not)
};

// The grid's list: CODIGO (the key), DESCRICAO, ID_CLIENTE, TAXA_CREDITO, TAXA_DEBITO and the customer's
// NOME, ordered by the description.
QString SqlListaAdministradoras();

// The search of the customer field: a text of digits only searches the active customer of that code (fewer
// than 6 digits) or of that document (6 or more: laid out as a CNPJ with 14 digits, else as a CPF,
// compared with both documents); when nothing was found that way (or the text is not all digits), the
// active customers whose name starts with the text (any letter case), by name. A blank text finds nothing.
std::vector<TClienteAdministradora> BuscaClientesAdministradora(platform::db::Connection &conexao,
                                                                const QString &texto);
// The customer of that id (any status); id 0 when there is none.
TClienteAdministradora ClienteAdministradora(platform::db::Connection &conexao, int idCliente);

// Whether the document has the 14 digits of a CNPJ (the other characters do not count).
bool DocumentoEhCnpj(const QString &cpfCnpj);

// Messages of the save.
QString MensagemAdministradoraSemCliente();     // "É necessário vincular um cliente a uma administradora."
QString MensagemAdministradoraDuplicada();      // "Administradora já cadastrada"
QString MensagemAdministradoraClienteSemCnpj(); // the customer has no CNPJ

// True when another administrator (key other than `id`; 0 for a new one) has exactly this description.
bool AdministradoraDuplicada(platform::db::Connection &conexao, const QString &descricao, int id);

struct TAdministradora
{
    int id = 0; // 0: new (the database takes GEN_TB_CARTAO_ADMINISTRADORA_ID)
    QString descricao;
    int idCliente = 0; // 0: none
    platform::Currency taxaCredito;
    platform::Currency taxaDebito;
};

// Inserts (id 0) or updates the administrator, committed at once. Errors rise.
void GravaAdministradora(platform::db::Connection &conexao, const TAdministradora &administradora);

// True when coupons ("Cupons"), point-of-sale card payments ("NFCe") or POS-terminal sales ("Venda POS"),
// checked in this order, refer to the administrator; the first one found is named in the warning
// "Existem lançamentos referentes a este cadastro na tabela: <name>." (a check that could not run refuses
// too). Runs on the main connection.
bool AdministradoraTemLancamentos(int id);

} // namespace tavil::backoffice
