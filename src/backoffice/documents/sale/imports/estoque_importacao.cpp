/*
 * Decides whether an item is refused for lack of stock or needs the reservation question.
 */
#include "estoque_importacao.h"

namespace tavil::backoffice::sale_imports {

using platform::Currency;

TVerificacaoEstoque VerificaEstoqueItemDAV(Currency qtdAtual, Currency qtdReservada, Currency desmontar,
                                           Currency demanda, Currency qtdItem)
{
    TVerificacaoEstoque r;
    r.recusado = demanda > qtdAtual + desmontar;
    // Stock 10, desmontar 2, reserved 5: an item above 7 asks.
    r.perguntaReserva = !r.recusado && qtdItem > qtdAtual + desmontar - qtdReservada;
    return r;
}

} // namespace tavil::backoffice::sale_imports
