#pragma once

namespace tavil::platform::db {
class Connection;
}

// The supplier and the carrier of a supplier's NF-e: found by CNPJ or, when the user agrees, registered
// from the document (each registration its own transaction, through the supplier save).
namespace tavil::backoffice {

class TModeloXmlCompra;

// Looks the issuer up among the active suppliers that are not carriers (by the CNPJ as shown, masked as
// the registration keeps it); when absent asks "Fornecedor da NFe não encontrado..." and on Yes registers
// it. Sets IdFornecedorXML (empty when neither found nor registered).
void VerificaFornecedor(platform::db::Connection &conexao, TModeloXmlCompra &modelo);

// The same for the carrier among V_TRANSPORTADORAS; nothing when the document names no carrier CNPJ. Sets
// vTransportadora.
void VerificaTransportadora(platform::db::Connection &conexao, TModeloXmlCompra &modelo);

} // namespace tavil::backoffice
