#pragma once

#include <functional>

#include <QMap>
#include <QVariant>

#include "pos/sale/ui/closing/customer_dialog.h"

class QDialog;

namespace tavil::pos {
class TFormPrincipal;
}

// The sale screen's doors to the customer dialog: the "Cliente" icon during a sale, and the question
// before a sale when the store asks the customer first.
namespace tavil::pos::fechamento {

// What the sale screen tells the customer dialog about the station.
TContextoCliente ContextoClienteTela(const TFormPrincipal &tela);

// The "Cliente" icon over the open sale: the dialog, told whether the sale already names a customer;
// true when the cashier confirmed (the sale's customer rows written).
bool InformaClienteVenda(TFormPrincipal &tela, TGravacaoVenda &gravacao,
                         const std::function<int(QDialog &)> &executaModal, TDadosEnvio *envio = nullptr);

// Before the sale ("Informe o cliente para a venda"): the chosen registered customer's row of V_CLIENTES
// (its price-table columns among them); empty when the dialog was left or no registered customer was
// chosen. The customer row stays written (and posted) either way the dialog confirmed.
QMap<QString, QVariant> ClienteAntesDaVenda(TFormPrincipal &tela, TGravacaoVenda &gravacao,
                                            const std::function<int(QDialog &)> &executaModal);

} // namespace tavil::pos::fechamento
