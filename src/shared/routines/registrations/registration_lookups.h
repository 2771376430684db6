#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}

// Small answers about registrations: names of customers and suppliers, a customer's mobile number,
// cities, the address of a postal code (CEP), a company customer made on the fly and the guard of the
// services that take only a CNPJ. Every read runs on the main connection with its values bound; a
// missing row or a failed read answers empty (the failure is reported by the query routines).
namespace tavil::shared {

// NOME of the customer / supplier; empty when there is none.
QString NomeCliente(int idCliente);
QString NomeFornecedor(int idFornecedor);
// The customer's NOME as stored, on the connection given; nothing when there is no such customer. A failed
// read raises.
std::optional<QString> NomeCliente(platform::db::Connection &conexao, int idCliente);

// The customer's mobile area code and number joined by MontaNumeroCelular.
QString CelularCliente(int idCliente);
// The trimmed area code followed by the trimmed number when both are filled and the number starts with
// "8" or "9" (a mobile); otherwise empty.
QString MontaNumeroCelular(const QString &ddd, const QString &numero);

// State (SIGLA_UF), name, and state followed directly by name of a city id; empty when there is none.
QString UFDaCidade(const QString &idCidade);
QString NomeCidade(const QString &idCidade);
QString UfNomeCidade(const QString &idCidade);
// The same answer as UfNomeCidade, read through the data module's read-only transaction.
QString UFNomeCidade(const QString &idCidade);
// The municipalities of a state (id, name) by name, on the connection given.
std::vector<std::pair<int, QString>> MunicipiosDaUF(platform::db::Connection &conexao, const QString &uf);
// The state of a city on the connection given, trimmed; nothing when there is no such city.
std::optional<QString> UFDaCidade(platform::db::Connection &conexao, int idCidade);

// Widths of the parts of the postal-code answer: street type 15, street 35, district 35, city 30 (its
// first seven characters are the city id), state 2, area code 2: 119 characters in all.
inline constexpr int kTamanhoHistoricoCEP = 119;
inline constexpr int kInicioCidadeHistoricoCEP = 85; // 0-based start of the city part

// The address of a postal code from the registrations already made (V_HIST_CEP), laid out in the fixed
// widths above; without a row for the code, the city, state and area code of the city's generic code
// (the first five characters + "-000") after 85 blanks; otherwise (or on a failed read) empty.
QString HistoricoCEP(const QString &cep);

// Puts the dataset in edit state when it is in neither edit nor insert, then, when the CEP shown in
// END_CEP is filled and does not end in "000", sets ID_CIDADE to the city id of HistoricoCEP(cep) when
// that answers something. Street type, street and district are not touched.
void PreencheCidadePeloCEP(const QString &cep, platform::dataset::ClientDataSet &cadastro);

// A new company customer (Brazil, 1058) with its CNPJ, written in a read-committed transaction of its own
// on the connection given (null: the main connection); the new id. Any error rolls back and rises.
int InsereClientePJ(const QString &nome, const QString &cnpj, platform::db::Connection *conexao = nullptr);

// By the count of the text's digits: 14 true (a CNPJ), 0 or more than 14 false; 11 raises "Serviço
// disponível apenas para CNPJ.", any other count "CNPJ inválido." (std::runtime_error).
bool ExigeCnpj(const QString &documento);

} // namespace tavil::shared
