/*
 * Decides by arithmetic alone whether an order line is refused or needs the reservation question.
 */
#include "import_stock.h"

namespace tavil::shared {

using platform::Currency;

TVerificacaoEstoque VerificaEstoqueItemDAV(Currency qtdAtual, Currency qtdReservada, Currency desmontar,
                                           Currency demanda, Currency qtdItem)
{
    TVerificacaoEstoque r;
    r.recusado = demanda > qtdAtual + desmontar;
    // With stock 10, 4 reserved, nothing to dismantle and a demand of 8, a line of 8 passes but
    // exceeds the free 6, so the question is asked.
    r.perguntaReserva = !r.recusado && qtdItem > qtdAtual + desmontar - qtdReservada;
    return r;
}

} // namespace tavil::shared
