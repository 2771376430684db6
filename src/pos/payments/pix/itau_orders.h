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
bool CancelaPedidoItau(platform::db::Connection &conexao, const QString &orderId);

// Why a row may not be cancelled or refunded (empty: it may).
QString RecusaCancelamentoItau(const TLinhaPedidoItau &linha);
QString RecusaEstornoItau(const TLinhaPedidoItau &linha);

} // namespace tavil::pos::pix
