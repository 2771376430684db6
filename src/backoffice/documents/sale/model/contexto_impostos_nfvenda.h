#pragma once

#include <vector>

#include "backoffice/documents/sale/model/impostos_nfvenda.h"

namespace tavil::platform::db {
class Connection;
}

// Reads the tax context of one run of the sale invoice's tax computation: a few queries in one read-only
// snapshot (settings, issuer, customer, carrier, nature, products and their stock rows, tax indicators,
// rate codes with their per-state bases, fuel rows, the CFOPs the run may ask about and the interstate
// rates), never one per line. A failed read raises platform::db::DbError with the database's message.
namespace tavil::backoffice::sale {

TContextoImpostos CarregaContextoImpostos(platform::db::Connection &conexao,
                                          const TCabecalhoImpostos &cabecalho,
                                          const std::vector<TLinhaImpostos> &linhas,
                                          const TEstadoImpostos &estado);

// The settings keys the context reads from TB_PARAMETRO (shared rows).
const QStringList &ChavesParametrosImpostos();

} // namespace tavil::backoffice::sale
