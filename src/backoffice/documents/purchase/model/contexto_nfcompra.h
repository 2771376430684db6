#pragma once

#include <vector>

#include <QStringList>

#include "backoffice/documents/purchase/model/impostos_nfcompra.h"

namespace tavil::platform::db {
class Connection;
}

// Reads the tax context of one run of the purchase invoice's tax computation: a few statements in one
// read-only snapshot (settings, emitter, supplier and carrier, nature, the items' products, the rate codes
// of the nature and the products with their per-state rows, the return test of the document's CFOP),
// never one per item. A failed read raises platform::db::DbError with the database's message. The import
// declarations are the form's own rows (TDadosNFCompra::Declaracoes), not read here.
namespace tavil::backoffice::purchase {

TContextoCompra CarregaContextoCompra(platform::db::Connection &conexao, const TCabecalhoCompra &cabecalho,
                                      const std::vector<TLinhaCompra> &linhas, const TEstadoCompra &estado);

// The settings keys the context reads from TB_PARAMETRO (shared rows).
const QStringList &ChavesParametrosCompra();

} // namespace tavil::backoffice::purchase
