#pragma once

#include <cstdint>

// The C interface of the QR payment libraries the till loads at run time (docs/payments-libraries.md).
// Every text is UTF-8 and ends with a zero; a returned text belongs to the library and stays valid until
// the library's next call (the caller copies it at once). A null result reads as an empty text.
extern "C" {

// Mercado Pago library (libmercadopagoqr.so).
using TMpDeletaPedido = const char *(*)(const char *token, const char *externalId);
using TMpImagemQR = const char *(*)(const char *token, const char *nome, const char *externalId);
using TMpBuscaQrJaExistente = const char *(*)(const char *token, const char *externalId);
using TMpEnviaProdutos = const char *(*)(const char *userId, const char *token, const char *pedido,
                                         const char *externalId);
using TMpConsultaPagamento = const char *(*)(const char *token, const char *externalReference);

// Bancryp library (libbancryp.so).
using TBcIniciaPagamento = const char *(*)(const char *url, const char *apiKey, const char *secret,
                                           int64_t sequencia, double valor);
using TBcConsultaPagamento = const char *(*)(const char *url, const char *apiKey, const char *secret,
                                             int64_t paymentId);
}
