#pragma once

#include <QString>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::db {
class Connection;
}

// The supplier-code parametrisation of the import window: the pair of the supplier's code (CPROD) and the
// product identifier stored in TB_ESTOQUE_FORNECEDOR with the taxes and unit chosen for the purchase, so the
// next document of the same supplier links the item at once.
namespace tavil::backoffice {

// Whether the active supplier of that CNPJ (kept masked or as digits) has its code `cprod` linked to the
// identifier.
bool ItemParametrizado(platform::db::Connection &conexao, const QString &cnpjFornecedor, const QString &cprod,
                       int idIdentificador);

// The questions of "Parametrizar" and "Parametrizar todos" (caption kTituloParametrizacao).
extern const QString kTituloParametrizacao;
extern const QString kPerguntaParametrizar;
extern const QString kPerguntaParametrizarTodos;

// Parametrises the row: nothing without a CPROD; "Fornecedor não cadastrado.\rPesquisa feita pelo CNPJ
// (arquivo XML)." when the document's supplier (EditCnpj) is not an active supplier; "Produto já
// parametrizado para esse fornecedor.\rProduto: " + the description when the link exists; otherwise the
// link is stored (its own statement, committed at once) and the row becomes situation 3 with
// COD_NO_FORNECEDOR = CPROD. A database error shows the driver's message and leaves the row as it was.
// True when a link was stored.
bool ParametrizaItem(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha);

// Every linked row (situation 2 or 3) without COD_NO_FORNECEDOR, in order; the number of links stored.
int ParametrizaTodos(platform::db::Connection &conexao, TModeloXmlCompra &modelo);

} // namespace tavil::backoffice
