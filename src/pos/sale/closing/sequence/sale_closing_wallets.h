#pragma once

#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::pos {
class TGravacaoVenda;
}

// What the closing gives the wallet and change-to-wallet windows and what it reads back from them.
namespace tavil::pos::fechamento {

// One line of a wallet order's product list (product 0 is the balancing line).
struct TLinhaShiPay
{
    int idIdentificador = 0;
    platform::Currency qtde;
    platform::Currency valor;
};

// The product list of a wallet order of `valorPagamento`: the items at their net unit price (the item's
// discount and a share of the header's discount taken off) until the next would exceed the payment, then
// a balancing line of quantity 1 with what is left (negative when rounding left the list above it). The
// listed total is the payment's value.
std::vector<TLinhaShiPay> ListaProdutosShiPay(TGravacaoVenda &g, platform::Currency valorPagamento);

// A wallet order as the wallet window takes it and answers it.
struct TPedidoShiPay
{
    platform::Currency valor;
    int idNFVenda = 0; // the sale's id, or a new one that only identifies the order
    int idCliente = 0;
    QString cliente, email, cpf;
    std::vector<TLinhaShiPay> produtos;
    // The answer of a paid order.
    QString idOrdem, qrCodeText, status, meioPagamento;
};

// A change-to-wallet charge: the charge window takes the value and offers the customer's CPF.
struct TCobrancaTrocoSimples
{
    platform::Currency valor;
    QString cpf; // offered (11 digits or empty); the one typed after OK
};

// A QR payment of Mercado Pago or Bancryp as its window takes it and answers it.
struct TPagamentoQr
{
    platform::Currency valor;
    // The answer of a paid one.
    qint64 idOperacao = 0;
    QString externalRef; // Mercado Pago
    QString sequenceId;  // Bancryp
    qint64 idNumPag = 0; // Bancryp
};

} // namespace tavil::pos::fechamento
