#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// A customer as the billing documents read it: the registration address and the collection address.
namespace tavil::backoffice {

// A customer's address parts (registration or collection address).
struct TEnderecoCliente
{
    bool existe = false;
    QString tipo, logradouro, numero, complemento, bairro, cep, cidade, uf;
};

struct TClienteCobranca
{
    int idCliente = 0;
    QString nome, cpf, cnpj, identidade, inscEstadual;
    TEnderecoCliente cadastro, cobranca; // cobranca: TB_CLI_END_CMPL of kind 1 with a street
};
TClienteCobranca LeClienteCobranca(platform::db::Connection &conexao, int idCliente);

} // namespace tavil::backoffice
