#pragma once

#include <functional>

#include "pos/sale/closing/sequence/sale_closing_payment_windows.h"

class QDialog;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::pos::fechamento {
class TFormFechamentoPagamento;
}

namespace tavil::pos {

// The windows in which the closing takes a payment, over the sale screen's hub: the hub's instalment dialog
// (with every setting of the hub: the other companies' limit, the store-credit timer, the promissory note,
// the PIX QR code of an integrated account), the wallet window (the station told once to the service, kept
// in `shipayEnviado`), the Mercado Pago QR window (the register's external id: the emitter's CNPJ digits,
// "CX" and the register), the Bancryp QR window, and the bank connection's PIX window with the order's value
// and QR image. `arquivoEstacao`: the station's INI file.
class TJanelasPagamentoTela : public fechamento::IJanelasPagamento
{
public:
    TJanelasPagamentoTela(fechamento::TFormFechamentoPagamento &hub, platform::db::Connection &conexao,
                          std::function<int(QDialog &)> executaModal, QString arquivoEstacao, int idPdv,
                          bool &shipayEnviado);

    bool LancaParcelamento(const QString &descricao, TParcelasAbertas &parcelas, platform::Currency valor,
                           int idControle) override;
    bool PagaShiPay(fechamento::TPedidoShiPay &pedido) override;
    bool PagaQrMercadoPago(fechamento::TPagamentoQr &pagamento) override;
    bool PagaQrBancryp(fechamento::TPagamentoQr &pagamento) override;
    bool PagaPixBanco(const QString &orderId, platform::Currency valor, const QString &qrCodeBase64) override;

private:
    fechamento::TFormFechamentoPagamento &m_hub;
    platform::db::Connection &m_conexao;
    std::function<int(QDialog &)> m_executaModal;
    QString m_arquivoEstacao;
    int m_idPdv;
    bool &m_shipayEnviado;
};

} // namespace tavil::pos
