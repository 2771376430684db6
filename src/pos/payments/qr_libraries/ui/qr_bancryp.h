#pragma once

#include "pos/payments/qr_libraries/bancryp_qr.h"
#include "pos/payments/qr_libraries/ui/qr_dialog_base.h"

class QLabel;
class QWidget;

namespace tavil::pos::qr {

// "Bancryp" QR payment (payment form 13). The caller sets VALOR_TOTAL and shows the dialog modally: one
// second after it opens (`tmGeraQr`) the payment is started and its QR image, quotation, transaction id,
// address and value are shown (`pnResultado`); then the payment is searched every 5 s until paid (mrOk with
// ID_OPERACAO and ID_NUMPAG) or "CANCELAR" (mrCancel). A search error is shown and the searching goes on.
class TfrmQrBancryp : public TfrmQrBase
{
    Q_OBJECT
public:
    TfrmQrBancryp(TConfigBancryp config, platform::db::Connection &conexao, QWidget *parent = nullptr);

    double VALOR_TOTAL = 0;
    qint64 ID_OPERACAO = 0;
    qint64 ID_NUMPAG = 0;
    QString SEQUENCE_ID; // not filled here

protected:
    void showEvent(QShowEvent *e) override;

private:
    void geraQr();
    void buscaPagamento();
    TPagamentoBancryp m_pagamento;
    QTimer *m_tmGeraQr;
    QWidget *m_pnResultado;
    QLabel *m_lbCoins, *m_lbCotacao, *m_lbIdTransacao, *m_lbAdr, *m_lvValorReal;
    bool m_iniciado = false;
};

} // namespace tavil::pos::qr
