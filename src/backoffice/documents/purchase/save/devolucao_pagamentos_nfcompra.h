// What a purchase that returns a customer's sale needs of the sale's money: the question whether what the
// customer paid stays as store credit, the store credit's receivable, and how the sale was paid.
#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::backoffice::purchase_save {

// False without asking for an amount not above 0 or a customer id not above 0; otherwise "Deseja deixar o
// valor de <amount, two decimals>, já pago pelo cliente de crédito na loja?" (caption "Atenção"): true on Yes.
bool PerguntaManterCreditoLoja(int idCliente, platform::Currency valor);

// The store credit of a return recorded as a settled receivable of 0,00 (shared::GravaContaReceberCredito-
// Devolucao with the customers' document code), for the returned sale numbered `numeroVenda`; its id, 0 or
// less when refused.
int GravaContaReceberCreditoDevolucao(platform::db::Transaction &transacao, int idCliente, int idCredito,
                                      const QString &numeroVenda);

// How a sale was paid, summed by the fiscal code of its payments: at term (5, 15 to 18), credit card (3),
// debit card (4), at sight (every other code), and what was paid with store credit ("Crédito Loja").
struct TPagamentosVenda
{
    int idNFVenda = 0;
    platform::Currency prazo, credito, debito, vista, creditoLoja;
};
TPagamentosVenda AbrePagamentosVenda(platform::db::Connection &conexao, int idNFVenda,
                                     platform::db::Transaction *transacao = nullptr);

} // namespace tavil::backoffice::purchase_save
