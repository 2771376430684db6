#pragma once

#include <QString>

#include <map>
#include <vector>

#include "platform/core/currency.h"

// The values a returned sale line brings into the purchase item that gives it back: the sale's price, and
// every tax value of the line scaled to the quantity returned.
namespace tavil::backoffice::purchase_returns {

using platform::Currency;

// A sale-document line as sold: quantity, unit price, the item's ICMS CST and CSOSN, whether the product is
// a service (type 9), and its values by column name (VLR_DESC, VLR_ICMS, VLR_ICMS_ST...).
struct TLinhaVendaOrigem
{
    Currency QTD_ITEM, VLR_UNIT;
    QString CST, CSOSN;
    bool servico = false;
    std::map<QString, Currency> valores;
};

// The purchase item's values for `quantidade` returned: VLR_TOTAL (the price less the returned part of the
// discount) and VLR_TOTPROD (VLR_TOTSERV for a service) to 2 decimals; the line's taxes, bases, discount,
// freight, insurance, expenses and retentions in proportion; the substitution (VLR_ICMS_ST, VLR_BC_ICMS_ST,
// VLR_BC_ICMS_ST_DG in proportion, POR_BC_ICMS_ST as sold) only when the CST is not 060 and the CSOSN not
// 500.
std::map<QString, Currency> ValoresDevolvidos(const TLinhaVendaOrigem &linha, Currency quantidade);

// A coupon line's discount for `quantidade` returned: the whole discount when everything sold comes back.
Currency DescontoCupomDevolvido(Currency qtdVendida, Currency desconto, Currency quantidade);

// The items whose lots must be split by hand, as the closing message reads them: "3, 5 e 8".
QString ListaItensAjustar(const std::vector<int> &itens);

} // namespace tavil::backoffice::purchase_returns
