#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale/closing/sequence/sale_closing_wallets.h"
#include "pos/sale_data/parcela_aberta.h"

// The windows in which the closing takes a payment before the recording.
namespace tavil::pos::fechamento {

// The instalment dialog and the windows of the payment services (the wallet, the QR services, the bank
// connection's PIX). A sequence handed none says "Ainda não disponível nesta versão" for a payment that needs
// one, and the confirmation stops.
class IJanelasPagamento
{
public:
    virtual ~IJanelasPagamento() = default;
    // The instalment dialog over the form's instalments (`idControle`: the PIX row's): true when confirmed.
    virtual bool LancaParcelamento(const QString &descricao, TParcelasAbertas &parcelas,
                                   platform::Currency valor, int idControle) = 0;
    // The wallet window over the order: true when paid, with its answer filled.
    virtual bool PagaShiPay(TPedidoShiPay &pedido) = 0;
    // The QR windows of Mercado Pago (its QR-code integration) and Bancryp over the payment: true when paid,
    // with its answer filled; an exception is shown (unless "aborted") and stops.
    virtual bool PagaQrMercadoPago(TPagamentoQr &pagamento) = 0;
    virtual bool PagaQrBancryp(TPagamentoQr &pagamento) = 0;
    // The bank connection's PIX window over a stored order: its id, value and QR image (base64); true when
    // the order was paid.
    virtual bool PagaPixBanco(const QString &orderId, platform::Currency valor,
                              const QString &qrCodeBase64) = 0;
};

} // namespace tavil::pos::fechamento
