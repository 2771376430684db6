#pragma once

#include <optional>

#include <QString>
#include <QVariant>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::items {
class IHospedeItem;
}

// Wholesale prices of the invoice's lines after a line was deleted: the lines left of the deleted line's
// product are priced again on the quantity that remains.
namespace tavil::backoffice::sale_form {

using platform::Currency;

// The product's prices read when a line of it is deleted: the sale price (that of a price period covering
// today, else the product's), the wholesale price, the wholesale quantity and the wholesale kind.
struct TPrecosAtacadoProduto
{
    Currency prcVenda;
    Currency prcAtacado;
    Currency qtdAtacado;
    int tpPrcAtacado = 0;
};
// None when the product is not active or not found.
std::optional<TPrecosAtacadoProduto> LePrecosAtacadoProduto(platform::db::Connection &conexao,
                                                            int idIdentificador);

// The live lines of the host whose column `campo` equals `chave` priced again at the quantity they add up
// to, on the prices of product `idIdentificador` (read only when such lines are left). Nothing changes while
// that quantity still reaches the wholesale quantity of a kind-0 product. Each line's wholesale part is taken
// in order; its price is replaced only when it is the wholesale price, the price its earlier wholesale part
// gave, or a price table's (a price typed by the user is kept), the invoice's price table then following; its
// wholesale part and kind are written (cleared when none). The current line is kept.
void PrecificaAtacadoAposExclusao(items::IHospedeItem &hospede, platform::db::Connection &conexao,
                                  const QString &campo, const QVariant &chave, int idIdentificador);

} // namespace tavil::backoffice::sale_form
