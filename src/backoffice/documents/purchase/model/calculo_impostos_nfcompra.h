#pragma once

#include "backoffice/documents/purchase/model/impostos_nfcompra.h"

// The purchase invoice's tax and total computation on plain rows (what TFormNFCompra.CalculaImpostos
// does on its datasets): the spreads, every tax of every item, the header totals as sums of the items,
// the generated lines of the fixed complementary text, the freight-payer rule as notices and the
// reconciliation with a supplier XML. Nothing here reads the database: the context comes loaded.
namespace tavil::backoffice::purchase {

class TCalculoImpostosNFCompra
{
public:
    explicit TCalculoImpostosNFCompra(const TContextoCompra &contexto) : m_ctx(contexto) {}

    // The whole run. `numItemAtual` is the item current when the run starts (0: the first).
    TResultadoCompra CalculaImpostos(std::vector<TLinhaCompra> linhas, TCabecalhoCompra cabecalho,
                                     const TEstadoCompra &estado, int numItemAtual = 0) const;

    // Goods (true) or a service: ID_TIPO_ITEM other than 9, or the product's type when empty.
    bool ItemNaoEhServico(const TLinhaCompra &linha) const;

private:
    const TContextoCompra &m_ctx;
};

// Whether the box at `posicao` (1 = leftmost of `digitos` binary digits) of a base code is ticked.
bool BitDoCodigo(int codigo, int digitos, int posicao);

} // namespace tavil::backoffice::purchase
