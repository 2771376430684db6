#pragma once

// Copies a supplier into the customers and a customer into the suppliers, so that a sale to a supplier
// or a purchase from a customer can name the same person in the other registration. Each copy writes its
// rows in one transaction of the main connection and answers the new id (0 when nothing was copied).
namespace tavil::shared {

// The active supplier as a new customer: asks first when a customer already has its CNPJ/CPF and then
// whether to register it; a company (14-digit CNPJ) gets its company data, a person its CPF, identity and
// extras; the supplier's further addresses come along and its rich-text observation arrives as plain
// text (what is written: GravaFornecedorComoCliente). A failed write rolls everything back and shows "Não
// foi possível gravar os dados.".
int CopiaFornecedorParaCliente(int idFornecedor);

// The customer as a new supplier with its extras and further addresses, all rows written together (what is
// written: GravaClienteComoFornecedor): asks first when a supplier
// already has its CNPJ/CPF, and, with `pergunta`, whether to register it (and then tells the success). A
// failed write rolls every row back and shows "Não foi possível gravar os dados.".
int CopiaClienteParaFornecedor(int idCliente, bool pergunta);

} // namespace tavil::shared
