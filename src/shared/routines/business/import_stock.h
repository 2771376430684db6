#pragma once

#include "platform/core/currency.h"

namespace tavil::shared {

// The stock check of an order line brought into a sale (the back office invoice and the point of sale alike;
// products that are neither services nor composed).
struct TVerificacaoEstoque
{
    bool recusado = false;        // the import's demand exceeds stock plus what can be dismantled
    bool perguntaReserva = false; // the line passes but eats into reserved stock: the reservation question
};

// `demanda`: the product's quantity over every document of this import so far; `desmontar`: the quantity
// its dismantling record can add.
TVerificacaoEstoque VerificaEstoqueItemDAV(platform::Currency qtdAtual, platform::Currency qtdReservada,
                                           platform::Currency desmontar, platform::Currency demanda,
                                           platform::Currency qtdItem);

} // namespace tavil::shared
