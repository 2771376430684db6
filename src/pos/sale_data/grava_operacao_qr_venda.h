#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The record of a paid QR payment (form 12 Mercado Pago: TB_NFVENDA_MERCADOPAGO with its external
// reference; form 13 Bancryp: TB_NFVENDA_BANCRYP with its coin address and payment), written before the
// sale is recorded (no sale yet) in a transaction of its own, committed at once, so the payment is kept even
// when the sale is given up. An operation already recorded is left as it is.
void GravaOperacaoQrVenda(platform::db::Connection &conexao, int forma, qint64 operacao,
                          const QString &referencia, qint64 idNumPag);

// In the recording's transaction: the QR payment's record takes the sale `idNFVenda`.
void VinculaOperacaoQrVenda(platform::db::Transaction &transacao, int forma, qint64 operacao, int idNFVenda);

} // namespace tavil::pos
