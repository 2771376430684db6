#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/payments/itau_pix/itau_documents.h"

namespace tavil::platform::db {
class Connection;
}

// The orders of the Itaú PIX connection at the till, without widgets: the poll of the payment dialog, the
// rows of the orders list, the refresh of its pending orders and the cancellation of one.
namespace tavil::pos::pix {

// An answer read into `estado`; false (with the reason) when it is empty or not an order.
bool LeRetornoPedidoItau(const QString &resposta, shared::pix::TRetornoPagPIX &estado, QString &erro);

// The service's order read with the stored token (GET /order/<id>); false with the reason when the request
// failed (APIEnv has shown it) or the answer is no order.
bool ConsultaPedidoItau(platform::db::Connection &conexao, const QString &orderId,
                        shared::pix::TRetornoPagPIX &estado, QString &erro);

// One poll of the payment dialog: true when the order is "approved", its state then written (in a
// transaction of its own). A failed poll has been shown and is not an approval.
bool PedidoItauAprovado(platform::db::Connection &conexao, const QString &orderId);

// The text of a stored status ("pending" -> "Pendente", ...); other statuses are shown as stored.
QString DescricaoStatusItau(const QString &status);

struct TLinhaPedidoItau
{
    QString nfNumero; // the sale's number; empty when the order has no issued sale
    int idNfVenda = 0;
    QString orderId;
    QString status;
    QString statusDesc;
    platform::Currency valor;
    QDate dtEmissao;
    QString orderref;
    platform::Currency totNf;
};

// Every order with its sale, newest first.
std::vector<TLinhaPedidoItau> ListaPedidosItau(platform::db::Connection &conexao);

// Brings the pending orders up to date: the token renewed, then each pending order read and its state
// written. A failure is shown ("Erro ao atualizar lista...", the wait popup closed) and stops the loop; the
// orders already written stay. Returns whether every pending order was read.
bool AtualizaPedidosPendentesItau(platform::db::Connection &conexao);

// Cancels a pending order (the token renewed, DELETE /order/<id>) and stores the status answered. A failure
// is shown ("Erro ao Cancelar Registro..."). Returns whether the status was written.
// `aviso` is the text before the error (the list's own by default).
bool CancelaPedidoItau(platform::db::Connection &conexao, const QString &orderId,
                       const QString &aviso = QStringLiteral("Erro ao Cancelar Registro. Verifique e tente novamente \rErro: "));

// A PIX order of `valor` at the till, as the closing places it: the reference a new GEN_TB_NFVENDA_ID value,
// one item "Produto", wallet "pix", sent with the stored token (POST /order); the answer stored in its
// TB_PEDIDO_CONEXAO_ITAU row (its key from GEN_TB_PEDIDO_CONEXAO_ITAU_ID, today, the QR image's base64) in a
// transaction of its own, so the order is kept even when the sale is given up. False when the service
// gave no order (APIEnv has shown why) or the row could not be written (shown).
bool CriaPedidoItau(platform::db::Connection &conexao, platform::Currency valor, shared::pix::TPIXRet &pedido);

// The stored order of `orderId`: its value and its QR image as base64 (false when there is no such row).
bool LePedidoItau(platform::db::Connection &conexao, const QString &orderId, platform::Currency &valor,
                  QString &qrCodeBase64);

// Why a row may not be cancelled or refunded (empty: it may).
QString RecusaCancelamentoItau(const TLinhaPedidoItau &linha);
QString RecusaEstornoItau(const TLinhaPedidoItau &linha);

} // namespace tavil::pos::pix
