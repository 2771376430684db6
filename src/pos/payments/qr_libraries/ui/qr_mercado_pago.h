#pragma once

#include "pos/payments/qr_libraries/mercado_pago_qr.h"
#include "pos/payments/qr_libraries/ui/qr_dialog_base.h"

class QLabel;

namespace tavil::pos::qr {

// "Mercado pago" QR payment (payment form 12). The caller sets VALOR_TOTAL and CAIXA_EXTERNAL_ID and calls
// Executar: the order is created before the dialog shows (an error is raised as EPagamentoQr and the dialog
// does not open), then the payment is searched every 5 s until found (mrOk with ID_OPERACAO and EXTERNAL_REF)
// or "CANCELAR" (mrCancel). A search error stops the searching and leaves only "CANCELAR".
class TfrmQrMercadoPag : public TfrmQrBase
{
    Q_OBJECT
public:
    TfrmQrMercadoPag(TConfigMercadoPago config, platform::db::Connection &conexao, QWidget *parent = nullptr);

    double VALOR_TOTAL = 0;
    QString CAIXA_EXTERNAL_ID;
    qint64 ID_OPERACAO = 0;
    QString EXTERNAL_REF;
    qint64 ID_NUMPAG = 0; // not filled here

    // Creates the order and starts the searching (what the dialog does as it opens).
    void Abrir();
    // Abrir, then the dialog modally; the modal result.
    int Executar();

private:
    void buscaPagamento();
    TPedidoQrMercadoPago m_pedido;
    QLabel *m_codOk;
};

} // namespace tavil::pos::qr
