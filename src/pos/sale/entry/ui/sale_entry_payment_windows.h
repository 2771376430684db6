#pragma once

#include <functional>

#include "pos/closing/sequence/sale_closing_sequence.h"

class QDialog;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The windows of the payments the closing takes from a bank or a QR service, over the hub: the bank
// connection's PIX window (TfrmPagamentoPIX) with the order's value and QR image. Hooks already set are
// kept (tests set their own).
void GanchosJanelasPagamento(fechamento::TGanchosSequencia &g, QWidget &hub, platform::db::Connection &conexao,
                             const std::function<int(QDialog &)> &executaModal);

} // namespace tavil::pos
