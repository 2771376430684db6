#pragma once

#include "backoffice/registrations/products/product_save_step.h"

// The rows of one identifier in the product save: the goods row, the photos added before the product
// existed, the similar products, the lots, the serials and the promotional price with its weekdays.
namespace tavil::backoffice::gravacao_produto {

class TGravadorLinhasIdentificador : public TEtapaGravacaoProduto
{
public:
    using TEtapaGravacaoProduto::TEtapaGravacaoProduto;

    void gravaFotosPendentes(const TItemProduto &item);
    // Inserts or updates the goods row (TB_EST_PRODUTO) of the identifier.
    void gravaLinhaBens(TItemProduto &item, bool insere);
    void gravaSimilares(TItemProduto &item);
    void gravaLotes(TItemProduto &item);
    void gravaSeriais(TItemProduto &item);
    // The promotional price and weekdays of the identifier the form showed at OK.
    void gravaPrecoPromocional(const TItemProduto &item);
};

} // namespace tavil::backoffice::gravacao_produto
