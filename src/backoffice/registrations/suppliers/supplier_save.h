#pragma once

#include <optional>

#include <QString>

#include "backoffice/registrations/customers/customer_checks.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/suppliers/supplier_record.h"

// The supplier's save without widgets: the checks in their order (a refusal names its message and the
// control to focus; questions and notices go through the registrations' interaction, as the customer's),
// then every row of the supplier in ONE transaction: the main row, its additional row, the product codes
// changed in the grid, the vehicles, all further addresses and the audit row of a rename. Any failing
// statement rolls all of it back and leaves the record as typed.
namespace tavil::backoffice {

// The state-registration check of the supplier (also run when the IE field is left).
bool ValidaIEFornecedor(const TCadastroFornecedor &fornecedor, const TContextoChecagemCliente &contexto);

// Every check of the save; nothing when it may go on. A refused rename takes the loaded name back.
std::optional<FalhaCliente> ValidaCadastroFornecedor(TCadastroFornecedor &fornecedor,
                                                     const TContextoChecagemCliente &contexto);

// Writes the supplier. On success the record takes its key, its new address keys and its vehicles' and
// codes' stored state; on failure it stays as it was and `mensagens` holds "Não foi possível gravar os
// dados.".
TResultadoGravacaoCliente GravaFornecedor(TCadastroFornecedor &fornecedor,
                                          const TContextoGravacaoCliente &contexto);

// The leave check of the state list: with a state other than "EX" and a CEP with digits outside that state's
// range, the warning "Estado errado para o CEP: <cep>" and the CEP's state in `uf`; nothing otherwise.
std::optional<QString> ChecaUFDoCEP(QString &uf, const QString &cep);

// --- vehicles (the "Veículos" page) ---

// The row checks before a vehicle row is kept: the plate keeps digits and upper-case letters only, the
// state is upper-cased; a state that is neither empty nor valid gives "UF inválido.". A loaded row becomes
// "changed". False (with the message) when the row must stay in edit.
bool ConfirmaVeiculo(TVeiculoFornecedor &veiculo, EstadoLinhaFornecedor estadoAnterior, QString *mensagem);
// Removes a vehicle: a new row leaves memory, a stored one is marked deleted (hidden until the save).
void ExcluiVeiculo(TCadastroFornecedor &fornecedor, size_t indice);
// The vehicles the grid shows (not deleted), as indices into `veiculos`.
std::vector<size_t> VeiculosVisiveis(const TCadastroFornecedor &fornecedor);

} // namespace tavil::backoffice
