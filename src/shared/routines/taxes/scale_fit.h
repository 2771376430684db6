#pragma once

#include <QString>

#include "platform/core/currency.h"

// The price and quantity of a weighed product whose scale label carries the total to pay.
namespace tavil::shared {

// The answer: 0 in a field means the caller keeps its own value.
struct AjusteBalanca
{
    platform::Currency quantidade;
    platform::Currency preco;
};

// q x p rounded to cents, halves away from zero, computed exactly.
platform::Currency ValorBalanca(platform::Currency quantidade, platform::Currency preco);

// Finds a quantity and/or unit price, in the decimals of CasasDecimaisQtde and CasasDecimaisPreco, whose
// product rounded to cents is the label total `total`: one step up or down of each first, then a walk of
// the price towards the total (at most 1,001 steps); an inexact or failed walk writes an audit row.
void AjustaPrecoQuantidadeBalanca(const QString &codigo, AjusteBalanca &resposta, platform::Currency total,
                                  platform::Currency preco, platform::Currency quantidade);

} // namespace tavil::shared
