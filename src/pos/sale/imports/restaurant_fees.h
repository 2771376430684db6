#pragma once

#include <QString>

#include "platform/core/currency.h"

// The service fee of a restaurant table shown in the card mode (tables only, no document kinds).
namespace tavil::pos {

using platform::Currency;

struct TTaxaCartao
{
    Currency taxa;    // the fee shown and charged
    QString legenda;  // sTxServico: "Taxa de Serviço:" or, from the percentage, "Taxa de  10%:"
    QString rotulo;   // lbTaxaServico: "Taxa de Serviço: R$ 10,00 - Total: R$ 110,00"; empty when no fee
};

// `txServico` the card's document fee; `vlrAdicional` its additional value; `total` the consumption and
// `totalServico` its service lines; `parametro` PREVENDA_TAXA_SERVICO as typed. A fee of its own wins;
// else a parameter with digits gives additional + (total − services) × percentage / 100, rounded to 2
// decimals (halves away from zero); else no fee.
TTaxaCartao TaxaServicoCartao(Currency txServico, Currency vlrAdicional, Currency total, Currency totalServico,
                              const QString &parametro);

} // namespace tavil::pos
