#pragma once

#include <functional>

#include "pos/sale/closing/sequence/sale_closing_sequence.h"

class QDialog;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The windows of the payments the closing takes from a bank or a QR service, over the hub: the Mercado Pago
// QR window (the register's external id: the emitter's CNPJ digits, "CX" and the register), the Bancryp QR
// window, and the bank connection's PIX window (TfrmPagamentoPIX) with the order's value and QR image.
// Hooks already set are kept (tests set their own). `arquivoEstacao`: the station's INI file.
void GanchosJanelasPagamento(fechamento::TGanchosSequencia &g, QWidget &hub, platform::db::Connection &conexao,
                             const std::function<int(QDialog &)> &executaModal, const QString &arquivoEstacao,
                             int idPdv);

} // namespace tavil::pos
