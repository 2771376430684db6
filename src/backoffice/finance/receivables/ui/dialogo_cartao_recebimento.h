#pragma once

namespace tavil::backoffice::contas {

// The card data of a receiving settled by card ("Recebimento - POS": operation, brand, administrator and
// authorisation of the payment made on the card terminal), asked for the list total before the posting;
// installed by TavilStore and by TavilCfe's "Receber Contas".
void InstalaDialogoCartaoRecebimento();

} // namespace tavil::backoffice::contas
