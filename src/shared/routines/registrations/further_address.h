#pragma once

#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The further addresses of customers (TB_CLI_END_CMPL) and suppliers (TB_FOR_END_CMPL): both tables have
// the same address columns and differ only in their key and owner columns.
namespace tavil::shared {

// A further address: type 1 billing (one at most), 2 delivery.
struct TEnderecoComplementar
{
    int idEndCmpl = 0; // ID_CLI_END_CMPL / ID_FOR_END_CMPL; 0: not stored yet
    int idTipoEnd = 2;
    QString cep;
    QString tipo;
    QString logradouro;
    QString numero;
    QString bairro;
    QString complemento;
    int idCidade = 0;
    QString cidade; // municipality name, shown
    QString uf;     // its state, shown

    bool operator==(const TEnderecoComplementar &) const = default;
};

// Whose further addresses are read.
enum class DonoEndereco { Cliente, Fornecedor };

// Every further address of the customer or supplier, both types, in key order, with the municipality's
// name and state. Database errors rise.
std::vector<TEnderecoComplementar> LeEnderecosComplementares(platform::db::Connection &conexao,
                                                             DonoEndereco dono, int id);

// Deletes the billing address (type 1) of the customer or supplier at once, in a transaction of its own
// (the forms' "Excluir", which a later "Cancelar" does not undo). Database errors rise.
void ExcluiEnderecoCobranca(platform::db::Connection &conexao, DonoEndereco dono, int id);

// The customer's billing address that boletos, their remittances and the other billing documents carry:
// its first further address of type 1 (the lowest key), standing only when it has a street; otherwise the
// registration address stands. The condition picks that row as `alias` for the customer `cliente` (a
// column or parameter name of the caller's own fixed text, never outside input).
QString CondicaoEnderecoCobranca(const QString &alias, const QString &cliente);
// Whether the row the condition picked stands as the billing address: it has a street.
bool EnderecoCobrancaValido(const QString &logradouro);

} // namespace tavil::shared
